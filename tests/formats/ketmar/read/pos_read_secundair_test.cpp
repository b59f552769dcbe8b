// The Ketmar positional secondary objects of every positional version:
// measure fields, load switches, fuses, circuit breakers with their
// protection settings and blocking, and indicators.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "entry/versions.h"
#include "formats/common/kwwriter.h"
#include "formats/common/posreader.h"
#include "formats/ketmar/read/possections.h"
#include "formats/ketmar/versions.h"
#include "model/data.h"
#include "model/deleted.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "netdump.h"
#include "platform/errors.h"
#include "pos812mask.h"
#include "posrecords.h"
#include "postest.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::Named;
using testing::Repeat;
using testing::TextLines;
using testing::TReadResult;
using testing::PosFixture;
using testing::PosReadText;
using testing::Replaced;
using testing::ReadWith;

// ---- 8.6 to 8.8 ----

const TPosVersion* const kOldVersions[] = {&PositionalReadOf(K86), &PositionalReadOf(K87), &PositionalReadOf(K88)};

// Sections read one after the other over prepared number tables: sheet 1;
// node 1 at 10 kV, node 2 at 0.4 kV with a transformer load (reference
// "F2.1"), node 3 without voltage, node 250000 at 10 kV; line 1 from node 1
// to node 2, line 2 from node 1 to node 250000, line 3 from node 1 to node 3.
// Body holds the records of the first section, a header line before those
// of each next one.
struct TSecundairRead {
  using TSectionFn = void (*)(TPosReader&);

  TSecundairRead(const TPosVersion& Version, std::string_view Body, std::initializer_list<TSectionFn> Sections)
      : Lines(TextLines(Body)), Netwerk(testing::NewNetwerk()), R(Lines, *Netwerk, Errors, Failed, 0, Version) {
    TOwned<TSheet> sheet = CreateSheet(Netwerk.get());
    sheet->Nr = 1;
    R.Tables().SheetIndex.Set(1, sheet.get());
    Netwerk->SheetLijst.push_back(std::move(sheet));
    TKnooppunt* k1 = AddNode(1, 10);
    TKnooppunt* k2 = AddNode(2, 0.4);
    TKnooppunt* k3 = AddNode(250000, 10);
    TKnooppunt* k0 = AddNode(3, 0);
    TOwned<TTrafoBel> t = CreateTrafoBel(k2);
    t->SubNr = 1;
    k2->ElementLijst.push_back(std::move(t));
    AddLine(1, k1, k2);
    AddLine(2, k1, k3);
    AddLine(3, k1, k0);
    for (TSectionFn read : Sections) read(R);
  }
  TKnooppunt* AddNode(int32_t Nr, double Unom) {
    TOwned<TKnooppunt> k = CreateKnooppunt(Netwerk.get());
    k->Nr = Nr;
    k->Unom = Unom;
    R.Tables().KnoopIndex.Set(Nr, k.get());
    Netwerk->KnoopLijst.push_back(std::move(k));
    return Netwerk->KnoopLijst.back().get();
  }
  void AddLine(int32_t Nr, TKnooppunt* From, TKnooppunt* To) {
    TOwned<TVerbinding> v = CreateVerbinding(Netwerk.get(), From, To);
    v->Nr = Nr;
    R.Tables().VerbindingIndex.Set(Nr, v.get());
    Netwerk->TakLijst.push_back(std::move(v));
  }
  template <class T>
  T* Secundair(const std::string& Naam) {
    return Named<T>(Netwerk->SecundairLijst, Naam);
  }

  TTextLines Lines;
  testing::TNetwerkPtr Netwerk;
  TStringList Errors;
  uint8_t Failed = 0;
  TPosReader R;
};

// A breaker "#1" of the 8.6 to 8.8 layout on Host at Side, up to its 39th
// field.
std::string BreakerText(int Nr, const std::string& Host, int Side) {
  const std::string n = std::to_string(Nr);
  return "#1 " + n + " 0 0 VS" + n + " " + Host + " " + std::to_string(Side) +
         " 0.01 1 0 0.001 0.02 3 VSType 1 1 45 ST1 0 0 0 '' 0 0 0 '' 0 0 0 '' 1 SPT 0 '' 0 0 0 0 0 0";
}

const std::string kPresentation = "#9 1 10 5 0 0 1 1 0 0 10 Arial 0 0 0 0 0 0 0";

// The secondary headers are sections of every old version: a record whose
// host names nothing is refused by the kind's check, not as unknown data;
// [PROTECTION] of 8.6 to 8.8 too, not of 8.12.
TEST(PosRead88Secundair, SectionsOfEveryOldVersion) {
  const std::string body =
      "[MEASURE FIELD]\n#1 1 0 0 MV1 L9 1 0 '' '' 0 '' '' 0 '' ''\n"
      "[LOAD SWITCH]\n#1 1 0 0 LS1 L9 1 0 0 0 0 ''\n"
      "[FUSE]\n#1 1 0 0 Z1 L9 1 ''\n"
      "[CIRCUIT BREAKER]\n" + BreakerText(1, "L9", 1) + "\n"
      "[INDICATOR]\n#1 1 0 0 KV1 L9 1 100 1 0.1 20 0.2 1 0\n"
      "[PROTECTION]\n#1 1 0 0 '' 0 100 0.1 200 0.2 0.5\n#2 1\n";
  for (const auto& [tag, entry] : {std::pair{"K8.6", ReaderOf(K86)}, {"K8.7", ReaderOf(K87)},
                                   {"K8.8", ReaderOf(K88)}}) {
    TReadResult r = testing::ReadWith(entry, TextLines(std::string(tag) + "\nNETWORK\n" + body));
    ASSERT_EQ(r.Errors.size(), 5u) << tag;
    for (const std::string& e : r.Errors) EXPECT_TRUE(e.ends_with(": in-object niet toegekend; ")) << tag << e;
    EXPECT_EQ(r.Failed, 1);
  }
  TReadResult r = testing::ReadWith(ReaderOf(K812),
                                    TextLines("K8.12\nNETWORK\n[PROTECTION]\n#1 1 0 0 '' 0 100 0.1 200 0.2 0.5\n"));
  ASSERT_FALSE(r.Errors.empty());
  EXPECT_TRUE(r.Errors[0].starts_with("Onbekende gegevens:")) << r.Errors[0];
}

// Breaker "#1" ends with its 39th field; 8.8 reads the voltage protection's
// direction (clamped) and angle behind it while the line holds more, each
// optional; two TABs behind the last field (the first one ends the field)
// are an empty field there, a bad value. 8.7 and 8.6
// ignore what follows and keep the factory's direction 0 and angle 45.
TEST(PosRead88Secundair, BreakerRecord) {
  const struct {
    const TPosVersion* Version;
    std::string Tail;
    bool Accepted;
    int Richting;
    double RCA;
  } cases[] = {
      {&PositionalReadOf(K88), "", true, 0, 45},          {&PositionalReadOf(K88), " -1", true, -1, 45},
      {&PositionalReadOf(K88), " 1 30", true, 1, 30},     {&PositionalReadOf(K88), " 1 30 x", true, 1, 30},
      {&PositionalReadOf(K88), " 1 x", false, 1, 0},      {&PositionalReadOf(K88), "\t\t", false, 0, 45},
      {&PositionalReadOf(K87), " 1 30", true, 0, 45},     {&PositionalReadOf(K86), " 1 x", true, 0, 45},
      {&PositionalReadOf(K86), "\t\t", true, 0, 45},
  };
  for (const auto& c : cases) {
    TSecundairRead r(*c.Version, BreakerText(3, "L1", 1) + c.Tail + "\n", {pos::ReadCircuitBreakerSection});
    if (!c.Accepted) {
      ASSERT_EQ(r.Errors.size(), 1u) << TagOf(c.Version->Version) << c.Tail;
      EXPECT_TRUE(r.Errors[0].ends_with(": invalid value;")) << r.Errors[0];
      continue;
    }
    ASSERT_TRUE(r.Errors.empty()) << TagOf(c.Version->Version) << c.Tail << r.Errors[0];
    const TVermogenSchakelaar* vs = r.Secundair<TVermogenSchakelaar>("VS3");
    ASSERT_NE(vs, nullptr);
    EXPECT_EQ(vs->Spanning.Richting, c.Richting) << TagOf(c.Version->Version) << c.Tail;
    EXPECT_EQ(vs->Spanning.RCA, c.RCA) << TagOf(c.Version->Version) << c.Tail;
    EXPECT_TRUE(vs->Spanning.Aanwezig);
    EXPECT_EQ(vs->Spanning.Type_->Naam, "SPT");
    EXPECT_EQ(vs->ReserveTijd, 0.0);
    EXPECT_FALSE(vs->Onbalans.Aanwezig);
    EXPECT_FALSE(vs->Thermisch.Aanwezig);
  }
  // A record one field short is refused in every version.
  std::string shortRecord = BreakerText(3, "L1", 1);
  shortRecord.resize(shortRecord.size() - 2);
  for (const TPosVersion* v : kOldVersions) {
    TSecundairRead r(*v, shortRecord + "\n", {pos::ReadCircuitBreakerSection});
    ASSERT_EQ(r.Errors.size(), 1u) << TagOf(v->Version);
    EXPECT_TRUE(r.Errors[0].ends_with(": invalid value;")) << r.Errors[0];
  }
}

// The records of a breaker in the old layout: the types of the current
// protections by their sorts (sort 1 of seven values, 11 to 15 of six, 21 of
// ten and e divided by a positive m, 31 of two, 41 kept without values);
// "#53" and "#54" are no records of these versions; the 18-field
// presentation.
TEST(PosRead88Secundair, ProtectionSettings) {
  const std::string head = BreakerText(3, "L1", 1) + "\n";
  const struct {
    std::string Record;
    bool Accepted;
  } records[] = {
      {"#4 ST2k 400 1 1.2 0.5 2 0.2 5 0.05 0.95", true},
      {"#4 ST2k 400 1 1.2 0.5 2 0.2 5 0.05", false},
      {"#5 AT1k 100 11 1.2 2 0.3 3 0.1 0.5", true},
      {"#5 AT1k 100 15 1.2 2 0.3 3 0.1", false},
      {"#52 AT2k 100 21 1.2 2 0.3 3 0.1 2 0.02 0.14 0 1 10", true},
      {"#52 AT2k 100 21 1.2 2 0.3 3 0.1 2 0.02 0.14 0 1", false},
      {"#3 ST1k 400 31 1.2 0.5", true},
      {"#3 ST1k 400 41 x y", true},
      {"#53 x\n#54 x", true},
      {kPresentation, true},
      {"#9 1 10 0 0 1 1 0 0 10 Arial 0 0 0 0 0 0 0", false},
  };
  for (const TPosVersion* v : kOldVersions)
    for (const auto& c : records) {
      TSecundairRead r(*v, head + c.Record + "\n", {pos::ReadCircuitBreakerSection});
      if (c.Accepted) {
        EXPECT_TRUE(r.Errors.empty()) << TagOf(v->Version) << c.Record << r.Errors[0];
      } else {
        ASSERT_EQ(r.Errors.size(), 1u) << TagOf(v->Version) << c.Record;
        EXPECT_TRUE(r.Errors[0].ends_with(": invalid value;")) << r.Errors[0];
      }
    }

  TSecundairRead r(PositionalReadOf(K88),
                   head +
                       "#3 ST1k 400 41 x y\n"
                       "#4 ST2k 400 1 1.2 0.5 2 0.2 5 0.05 0.9\n"
                       "#5 AT1k 100 11 1.2 2 0.3 3 0.1 0.5\n"
                       "#52 AT2k 100 21 1.2 2 0.3 3 0.1 2 0.02 0.14 0 1 10\n"
                       "#53 OTk 100 31 1.2 0.5\n" +
                       kPresentation + "\n",
                   {pos::ReadCircuitBreakerSection});
  ASSERT_TRUE(r.Errors.empty()) << r.Errors[0];
  const TVermogenSchakelaar& vs = *r.Secundair<TVermogenSchakelaar>("VS3");
  EXPECT_EQ(vs.Stroom1.Type_->InstellingSoort, 41);
  EXPECT_EQ(vs.Stroom1.Type_->Igroot, 0.0);
  EXPECT_EQ(vs.Stroom2.Type_->Afval, 0.9);
  EXPECT_EQ(vs.Stroom2.Type_->Tgrootst, 0.05);
  const TStroomType& sort11 = *vs.Aard1.Type_;
  EXPECT_EQ(sort11.Tgroot, 0.0);
  EXPECT_EQ(sort11.m, 0.5);
  EXPECT_EQ(sort11.Afval, 0.95);
  EXPECT_EQ(sort11.Treset, 0.0);
  EXPECT_DOUBLE_EQ(vs.Aard2.Type_->e, 5.0);
  EXPECT_EQ(vs.Aard2.Type_->Afval, 0.95);
  EXPECT_EQ(vs.Onbalans.Type_->InstellingSoort, 0);
  EXPECT_EQ(vs.Onbalans.Type_->Igroot, 0.0);
  ASSERT_EQ(vs.Presentaties.size(), 1u);

  // With m 0 or negative e stays as read.
  for (const char* m : {"0", "-2"}) {
    TSecundairRead rm(PositionalReadOf(K86),
                      head + "#52 AT2k 100 21 1.2 2 0.3 3 0.1 " + m + " 0.02 0.14 0 1 10\n",
                      {pos::ReadCircuitBreakerSection});
    ASSERT_TRUE(rm.Errors.empty()) << m << rm.Errors[0];
    EXPECT_EQ(rm.Secundair<TVermogenSchakelaar>("VS3")->Aard2.Type_->e, 10.0) << m;
  }
}

// [PROTECTION] over two breakers at 10 kV and 0.4 kV: each gets the other
// as measuring point and the current stages scaled from the lowest voltage
// to its own (100 becomes 4 at 10 kV, stays 100 at 0.4 kV), the times and
// k1 unchanged; "#1" has ten fields, so its type name is only the distinct
// "Type" values of its extra lines.
TEST(PosRead88Secundair, ProtectionGroups) {
  const std::string breakers = BreakerText(3, "L1", 1) + "\n" + BreakerText(5, "L1", 2) + "\n";
  const std::string protection =
      "[PROTECTION]\n#1 12 0 0 '' 0 100 0.1 200 0.2 0.5 NAAM\n#2 3 5\n#9 x\n"
      "#8 Type=DIFF1\n#8 !type=DIFF1\n#8 Type=DIFF2\n";
  for (const TPosVersion* v : kOldVersions) {
    TSecundairRead r(*v, breakers + protection, {pos::ReadCircuitBreakerSection, pos::ReadProtectionSection});
    ASSERT_TRUE(r.Errors.empty()) << TagOf(v->Version) << r.Errors[0];
    const TVermogenSchakelaar* vs3 = r.Secundair<TVermogenSchakelaar>("VS3");
    const TVermogenSchakelaar* vs5 = r.Secundair<TVermogenSchakelaar>("VS5");
    ASSERT_TRUE(vs3 != nullptr && vs5 != nullptr);
    for (const auto& [vs, other, dIgroot] : {std::tuple{vs3, vs5, 4.0}, {vs5, vs3, 100.0}}) {
      const TBeveiligingDifferentiaal& d = vs->Differentiaal;
      EXPECT_TRUE(d.Aanwezig) << TagOf(v->Version);
      EXPECT_FALSE(d.Actief);
      EXPECT_EQ(d.Type_.Naam, "DIFF1;DIFF2") << TagOf(v->Version);
      EXPECT_DOUBLE_EQ(d.Type_.dIgroot, dIgroot) << TagOf(v->Version);
      EXPECT_DOUBLE_EQ(d.Type_.dIgroter, dIgroot * 2) << TagOf(v->Version);
      EXPECT_EQ(d.Type_.Tgroot, 0.1);
      EXPECT_EQ(d.Type_.Tgroter, 0.2);
      EXPECT_EQ(d.k1, 0.5);
      ASSERT_EQ(d.AndereMeetpunten.size(), 1u);
      EXPECT_EQ(d.AndereMeetpunten[0], other);
      EXPECT_EQ(vs->Bijzonderheden.size(), 3u);
    }
  }
  // Without a voltage at the node of one breaker (line 3 ends at such a
  // node) its stages stay as read; the other's are scaled by the lowest
  // voltage, 0.
  TSecundairRead zero(PositionalReadOf(K88), BreakerText(3, "L1", 1) + "\n" + BreakerText(7, "L3", 2) +
                                       "\n[PROTECTION]\n#1 12 0 0 '' 0 100 0.1 200 0.2 0.5\n#2 3 7\n",
                      {pos::ReadCircuitBreakerSection, pos::ReadProtectionSection});
  ASSERT_TRUE(zero.Errors.empty()) << zero.Errors[0];
  EXPECT_EQ(zero.Secundair<TVermogenSchakelaar>("VS7")->Differentiaal.Type_.dIgroot, 100.0);
  EXPECT_EQ(zero.Secundair<TVermogenSchakelaar>("VS3")->Differentiaal.Type_.dIgroot, 0.0);

  // A bad field of "#1" is the one message of the record.
  TSecundairRead bad(PositionalReadOf(K88), breakers + "[PROTECTION]\n#1 12 0 0 '' 0 100 0.1 200 0.2\n#2 3 5\n",
                     {pos::ReadCircuitBreakerSection, pos::ReadProtectionSection});
  ASSERT_EQ(bad.Errors.size(), 1u);
  EXPECT_EQ(bad.Errors[0], "Differentiaalbeveiliging 12: invalid value;");
  EXPECT_FALSE(bad.Secundair<TVermogenSchakelaar>("VS3")->Differentiaal.Aanwezig);
}

// A measure field takes the place of a host's terminal only: two on side 2
// of one transformer load and two on one node are all kept, a second one at
// side 1 of a line is refused; a node numbered above 199999 has its field
// too. "#6" is no record of these versions.
TEST(PosRead88Secundair, MeasureFieldOccupancy) {
  const std::string body =
      "#1 1 0 0 MV1 F2.1 2 0 '' '' 1 '' '' 0 '' ''\n"
      "#6 metingen.csv kolom1\n"
      "#1 2 0 0 MV2 F2.1 2 0 '' '' 1 '' '' 0 '' ''\n"
      "#1 3 0 0 MV3 N1 0 0 '' '' 1 '' '' 0 '' ''\n"
      "#1 4 0 0 MV4 N1 0 0 '' '' 1 '' '' 0 '' ''\n"
      "#1 5 0 0 MV5 L2 2 0 '' '' 1 '' '' 0 '' ''\n"
      "#1 6 0 0 MV6 L1 1 0 '' '' 1 '' '' 0 '' ''\n"
      "#1 7 0 0 MV7 L1 1 0 '' '' 1 '' '' 0 '' ''\n";
  for (const TPosVersion* v : kOldVersions) {
    TSecundairRead r(*v, body, {pos::ReadMeasureFieldSection});
    ASSERT_EQ(r.Errors.size(), 1u) << TagOf(v->Version);
    EXPECT_TRUE(r.Errors[0].starts_with("Meetveld MV7")) << r.Errors[0];
    EXPECT_TRUE(r.Errors[0].ends_with(": reeds meetveld in veld; ")) << r.Errors[0];
    EXPECT_EQ(r.Failed, 1);
    EXPECT_EQ(r.Netwerk->SecundairLijst.size(), 6u) << TagOf(v->Version);
    EXPECT_TRUE(r.Secundair<TMeetveld>("MV1")->Metingenbestanden.empty()) << TagOf(v->Version);
  }
  // 8.9 refuses the second at the transformer load's side 2 as well.
  TSecundairRead r89(PositionalReadOf(K89), body, {pos::ReadMeasureFieldSection});
  ASSERT_EQ(r89.Errors.size(), 2u);
  EXPECT_TRUE(r89.Errors[0].starts_with("Meetveld MV2")) << r89.Errors[0];
  EXPECT_EQ(r89.Secundair<TMeetveld>("MV1")->Metingenbestanden.size(), 1u);
}

// Load switches, fuses and indicators read as in 8.9: each takes its place
// in the field of a line end, a second one there is refused, a node above
// 199999 has its field.
TEST(PosRead88Secundair, SwitchesFusesIndicators) {
  const std::string body =
      "#1 1 0 0 LS1 L1 1 1 0 0.01 2 LSType\n#2 LSK 10 630 40 40 16 1\n" + kPresentation +
      "\n#1 2 0 0 LS2 L2 2 0 1 0.01 2 ''\n#1 3 0 0 LS3 L1 1 0 0 0 0 ''\n"
      "[FUSE]\n#1 1 0 0 Z1 L1 2 ZType\n#2 ZK 0.4 100 1" +
      Repeat("100 10", 16) +
      "\n#1 2 0 0 Z2 L1 2 ''\n"
      "[INDICATOR]\n#1 1 0 0 KV1 L2 2 100 1 0.1 20 0.2 1 0\n#1 2 0 0 KV2 L2 2 100 1 0.1 20 0.2 1 0\n";
  for (const TPosVersion* v : kOldVersions) {
    TSecundairRead r(*v, body,
                     {pos::ReadLoadSwitchSection, pos::ReadFuseSection, pos::ReadIndicatorSection});
    ASSERT_EQ(r.Errors.size(), 3u) << TagOf(v->Version);
    EXPECT_TRUE(r.Errors[0].ends_with(": reeds schakelaar in veld; ")) << r.Errors[0];
    EXPECT_TRUE(r.Errors[1].ends_with(": reeds beveiliging in veld; ")) << r.Errors[1];
    EXPECT_TRUE(r.Errors[2].ends_with(": reeds kortsluitverklikker in veld; ")) << r.Errors[2];
    EXPECT_EQ(r.Netwerk->SecundairLijst.size(), 4u) << TagOf(v->Version);
    const TLastSchakelaar* ls1 = r.Secundair<TLastSchakelaar>("LS1");
    ASSERT_NE(ls1, nullptr);
    EXPECT_EQ(ls1->LastSchakelaarType->Inom, 630.0);
    EXPECT_EQ(ls1->Presentaties.size(), 1u);
    EXPECT_EQ(r.Secundair<TSmeltVeiligheid>("Z1")->SmeltveiligheidType->t[16], 10.0);
  }
}

// The secundair89 network in the 8.6, 8.7 and 8.8 layouts reads into the
// same dump once the fields a layout lacks are masked; the breakers'
// blocking, reserve and take-along references are resolved after the read.
TEST(PosRead88Secundair, SameNetworkAsThe89Layout) {
  for (const char* v : {"86", "87", "88"}) {
    TReadResult r89 = testing::PosReadText(testing::MaskSecundair89(testing::PosFixture("secundair89.knf"), v));
    ASSERT_TRUE(r89.Errors.empty()) << v << r89.Errors[0];
    TReadResult r = testing::PosReadText(testing::PosFixture(std::string("secundair") + v + ".knf"));
    ASSERT_TRUE(r.Errors.empty()) << v << r.Errors[0];
    EXPECT_EQ(r.Failed, 0);
    EXPECT_EQ(r.Netwerk->SecundairLijst.size(), 12u) << v;
    EXPECT_EQ(testing::DumpNetwerk(*r.Netwerk), testing::DumpNetwerk(*r89.Netwerk)) << v;
    const TVermogenSchakelaar* vs3 = Named<TVermogenSchakelaar>(r.Netwerk->SecundairLijst, "VS3");
    ASSERT_NE(vs3, nullptr);
    EXPECT_FALSE(vs3->MeeneemSchakelaars.empty());
    EXPECT_EQ(vs3->BlokkeerBeveiligingen.size(), 1u);
  }
}

// A [PROTECTION] section behind the breakers of the fixture: its "#1" ends
// after ten fields (an eleventh is not the type name), so the name is the
// "Type=" value of its extra line; 8.9 reads the eleventh field as the name.
TEST(PosRead88Secundair, ProtectionSectionOfTheFile) {
  for (const char* v : {"86", "87", "88", "89"}) {
    std::string text = testing::PosFixture(std::string("secundair") + v + ".knf");
    const std::string eol = text.find("\r\n") == std::string::npos ? "\n" : "\r\n";
    text += "[PROTECTION]" + eol + "#1 1 0 0 '' 0 100 0.1 200 0.2 0.5 D" + eol + "#2 3 5" + eol + "#8 Type=DIFF1" + eol;
    TReadResult r = testing::PosReadText(text);
    ASSERT_TRUE(r.Errors.empty()) << v << r.Errors[0];
    const TVermogenSchakelaar* vs3 = Named<TVermogenSchakelaar>(r.Netwerk->SecundairLijst, "VS3");
    const TVermogenSchakelaar* vs5 = Named<TVermogenSchakelaar>(r.Netwerk->SecundairLijst, "VS5");
    ASSERT_TRUE(vs3 != nullptr && vs5 != nullptr);
    EXPECT_TRUE(vs3->Differentiaal.Aanwezig) << v;
    EXPECT_EQ(vs3->Differentiaal.Type_.Naam, std::string(v) == "89" ? "D" : "DIFF1") << v;
    EXPECT_EQ(vs5->Differentiaal.Type_.dIgroot, 100.0) << v;
    ASSERT_EQ(vs5->Differentiaal.AndereMeetpunten.size(), 1u);
    EXPECT_EQ(vs5->Differentiaal.AndereMeetpunten[0], vs3);
  }
}

// Two measure fields at side 2 of the transformer load of the element
// fixture (node 3, sub-number 1): both kept in 8.8, the second refused in
// 8.9, where they take the same place at the stand-in node 0.
TEST(PosRead88Secundair, MeasureFieldsOfATransformerLoadInTheFile) {
  for (const char* v : {"88", "89"}) {
    std::string text = testing::PosFixture(std::string("elements") + v + ".knf");
    const std::string eol = text.find("\r\n") == std::string::npos ? "\n" : "\r\n";
    text += "[MEASURE FIELD]" + eol + "#1 1 0 0 MV1 F3.1 2 0 '' '' 1 '' '' 0 '' ''" + eol +
            "#1 2 0 0 MV2 F3.1 2 0 '' '' 1 '' '' 0 '' ''" + eol;
    TReadResult r = testing::PosReadText(text);
    if (std::string(v) == "88") {
      EXPECT_TRUE(r.Errors.empty()) << r.Errors[0];
      EXPECT_EQ(r.Netwerk->SecundairLijst.size(), 2u);
    } else {
      ASSERT_EQ(r.Errors.size(), 1u);
      EXPECT_TRUE(r.Errors[0].starts_with("Meetveld MV2")) << r.Errors[0];
      EXPECT_TRUE(r.Errors[0].ends_with(": reeds meetveld in veld; ")) << r.Errors[0];
      EXPECT_EQ(r.Netwerk->SecundairLijst.size(), 1u);
    }
  }
}

// ---- 8.9 to 8.11 ----

TVermogenSchakelaar* Breaker(const TReadResult& R, const std::string& Naam) {
  return Named<TVermogenSchakelaar>(R.Netwerk->SecundairLijst, Naam);
}

std::string Fixture(const std::string& Version) { return PosFixture("secundair" + Version + ".knf"); }

// The 8.12 fixture with the fields the older layout lacks at what that
// layout leaves.
std::string Masked812(const std::string& Version) { return testing::MaskSecundair812(Fixture("812"), Version); }

// The same network in the 8.9, 8.10, 8.11 and 8.12 layouts gives equal
// dumps; the side selector of the transfer trip is parked and derived in
// each, every slot 0 afterwards.
TEST(PosRead811Secundair, SameNetworkAsThe812Layout) {
  for (const char* v : {"811", "810", "89"}) {
    TReadResult r812 = PosReadText(Masked812(v));
    ASSERT_TRUE(r812.Errors.empty()) << v << r812.Errors[0];
    TReadResult r = PosReadText(Fixture(v));
    ASSERT_TRUE(r.Errors.empty()) << v << r.Errors[0];
    EXPECT_EQ(r.Failed, 0);
    EXPECT_EQ(r.Netwerk->SecundairLijst.size(), 12u) << v;
    EXPECT_EQ(testing::DumpNetwerk(*r.Netwerk), testing::DumpNetwerk(*r812.Netwerk)) << v;
    const TVermogenSchakelaar* vs = Breaker(r, "VS3");
    ASSERT_NE(vs, nullptr) << v;
    EXPECT_FALSE(vs->MeeneemSchakelaars.empty()) << v;
    for (const auto& s : r.Netwerk->SecundairLijst) EXPECT_EQ(s->DevInt[1], 0) << v << s->Naam;
  }
}

// One record of a fixture changed: what each version takes and rejects.
TEST(PosRead811Secundair, RecordDifferences) {
  const std::string vs3 = "SPT 1 1 DT 1 OT 1 1 1 0";
  const std::string vs3At89 = "SPT 1 DT 1 OT 1 1 0";
  const std::string sort1 = "#4 ST2k 400 1 1.2 0.5 2 0.2 5 0.05 0.95";
  const std::string sort11At811 = "#5 AT1k 100 11 1.2 2 0.3 3 0.1 0.5 1 0.95 0.1 2";
  const std::string sort11At810 = "#5 AT1k 100 11 1.2 2 0.3 3 0.1 0.5 0.95 0.1 1";
  const struct {
    const char* Version;
    std::string From;
    std::string To;
    bool Accepted;
  } cases[] = {
      // A secondary presentation of 17 fields in 8.9, of 18 in 8.10.
      {"89", "#9 1 10 5 0 0 1 1 0 0 10 Arial 0 0 0 0 0 0 0", "#9 1 10 0 0 1 1 0 0 10 Arial 0 0 0 0 0 0 0", false},
      {"89", "#9 1 10 5 0 0 1 1 0 0 10 Arial 0 0 0 0 0 0 0", "#9 1 10 x 0 0 1 1 0 0 10 Arial 0 0 0 0 0 0 0", false},
      {"810", "#9 1 10 0 0 1 1 0 0 10 Arial 0 0 0 0 0 0 0", "#9 1 10 5 0 0 1 1 0 0 10 Arial 0 0 0 0 0 0 0", false},
      // Breaker "#1": 44 fields in 8.9 (no differential flags), 46 later.
      {"89", vs3At89, vs3, false},
      {"810", vs3, vs3At89, false},
      {"811", vs3, vs3At89, false},
      // "#55" to "#57" are no records of 8.9.
      {"89", "#6 SPTk", "#55 x\r\n#56 x\r\n#57 x\r\n#6 SPTk", true},
      // "#56": breaker numbers in 8.10, references in 8.11.
      {"810", "#56 0 7 4", "#56 0 7 4 %5", false},
      {"811", "#56 0 7 4 %5", "#56 %5 7", true},
      // Sort 1: no reset time before 8.11, optional there.
      {"89", sort1, sort1 + " x", true},
      {"810", sort1, sort1 + " x", true},
      {"811", sort1 + " 0.1", sort1, true},
      {"811", sort1 + " 0.1", sort1 + " x", false},
      // Sorts 11 to 15: in 8.11 the reset method optional, in 8.10 the
      // proportional flag, in 8.9 nothing behind the reset time.
      {"811", sort11At811, "#5 AT1k 100 11 1.2 2 0.3 3 0.1 0.5 1 0.95 0.1", true},
      {"811", sort11At811, "#5 AT1k 100 11 1.2 2 0.3 3 0.1 0.5 1 0.95", false},
      {"810", sort11At810, "#5 AT1k 100 12 1.2 2 0.3 3 0.1 0.5 0.95 0.1", true},
      {"810", sort11At810, "#5 AT1k 100 12 1.2 2 0.3 3 0.1 0.5 0.95 0.1 x", false},
      {"89", "#5 AT1k 100 11 1.2 2 0.3 3 0.1 0.5 0.95 0.1", "#5 AT1k 100 11 1.2 2 0.3 3 0.1 0.5 0.95 0.1 x", true},
      {"89", "#5 AT1k 100 11 1.2 2 0.3 3 0.1 0.5 0.95 0.1", "#5 AT1k 100 11 1.2 2 0.3 3 0.1 0.5 0.95", false},
  };
  for (const auto& c : cases) {
    std::string from = c.From, to = c.To;
    std::string text = Fixture(c.Version);
    if (text.find("\r\n") == std::string::npos) {
      std::erase(from, '\r');
      std::erase(to, '\r');
    }
    TReadResult r = PosReadText(Replaced(text, {{from, to}}));
    if (c.Accepted) {
      EXPECT_TRUE(r.Errors.empty()) << c.Version << " " << c.To << r.Errors[0];
      EXPECT_EQ(r.Failed, 0) << c.Version << " " << c.To;
    } else {
      ASSERT_EQ(r.Errors.size(), 1u) << c.Version << " " << c.To;
      EXPECT_TRUE(r.Errors[0].ends_with(": invalid value;")) << r.Errors[0];
      EXPECT_EQ(r.Failed, 1) << c.Version << " " << c.To;
    }
  }
}

// What the optional fields leave: the 8.11 reset time and method as read or
// as they were, the 8.10 proportional flag as read or False.
TEST(PosRead811Secundair, OptionalTrailingFields) {
  const std::string sort1 = "#4 ST2k 400 1 1.2 0.5 2 0.2 5 0.05 0.95";
  TReadResult r = PosReadText(Replaced(Fixture("811"), {{sort1 + " 0.1", sort1}}));
  EXPECT_EQ(Breaker(r, "VS3")->Stroom2.Type_->Treset, 0.0);
  r = PosReadText(Fixture("811"));
  EXPECT_EQ(Breaker(r, "VS3")->Stroom2.Type_->Treset, 0.1);
  EXPECT_EQ(Breaker(r, "VS3")->Aard1.Type_->Resetmethode, 2);
  EXPECT_TRUE(Breaker(r, "VS3")->Aard1.Type_->Uproportioneel);

  r = PosReadText(Fixture("810"));
  const TStroomType& t810 = *Breaker(r, "VS3")->Aard1.Type_;
  EXPECT_TRUE(t810.Uproportioneel);
  EXPECT_EQ(t810.Afval, 0.95);
  EXPECT_EQ(t810.Treset, 0.1);
  EXPECT_EQ(t810.Resetmethode, 0);
  r = PosReadText(Replaced(Fixture("810"), {{"0.5 0.95 0.1 1", "0.5 0.95 0.1"}}));
  EXPECT_FALSE(Breaker(r, "VS3")->Aard1.Type_->Uproportioneel);
  // 8.10 names the other measuring points by number: breakers 7 and 4.
  std::vector<std::string> names;
  for (const auto* s : Breaker(r, "VS3")->Differentiaal.AndereMeetpunten) names.push_back(s->Naam);
  EXPECT_EQ(names, (std::vector<std::string>{"VS7", "VS4"}));
}

// Sort 21: up to 8.10 e is divided by a positive m; sort 41: 8.9 takes it
// as sort 0, the later versions keep it; neither reads more.
TEST(PosRead811Secundair, FormulaSortsOfTheOldLayouts) {
  const std::string from = "#53 OTk 100 31 1.2 0.5";
  const struct {
    const char* Version;
    const char* M;
    const char* E;
    double Expected;
  } sort21[] = {
      {"89", "0.5", "0.2", 0.4},  {"810", "0.5", "0.2", 0.4}, {"811", "0.5", "0.2", 0.2},
      {"89", "0", "0.2", 0.2},    {"810", "0", "0.2", 0.2},   {"811", "0", "0.2", 0.2},
      {"810", "-0.5", "0.2", 0.2},
  };
  for (const auto& c : sort21) {
    const std::string to = std::string("#53 OTk 100 21 1 2 0.3 3 0.1 ") + c.M + " 0.02 0.14 0 1 " + c.E + " 0.95 0.1";
    TReadResult r = PosReadText(Replaced(Fixture(c.Version), {{from, to}}));
    ASSERT_TRUE(r.Errors.empty()) << c.Version << r.Errors[0];
    const TStroomType& t = *Breaker(r, "VS3")->Onbalans.Type_;
    EXPECT_DOUBLE_EQ(t.e, c.Expected) << c.Version << " m " << c.M;
    EXPECT_EQ(t.Treset, 0.1) << c.Version;
  }
  // A quotient beyond the range of a number is a bad value, never stored.
  TReadResult r =
      PosReadText(Replaced(Fixture("810"), {{from, "#53 OTk 100 21 1 2 0.3 3 0.1 1e-300 0 0 0 1 1e300 0.95 0.1"}}));
  ASSERT_EQ(r.Errors.size(), 1u);
  EXPECT_TRUE(r.Errors[0].ends_with(": invalid value;")) << r.Errors[0];

  for (const auto& [version, soort] : {std::pair{"89", 0}, {"810", 41}, {"811", 41}}) {
    r = PosReadText(Replaced(Fixture(version), {{from, "#53 OTk 100 41 x y"}}));
    ASSERT_TRUE(r.Errors.empty()) << version << r.Errors[0];
    const TStroomType& t = *Breaker(r, "VS3")->Onbalans.Type_;
    EXPECT_EQ(t.InstellingSoort, soort) << version;
    EXPECT_EQ(t.Igroot, 0.0) << version;
  }
}

// The 8.9 breakers carry no differential flags, so a [PROTECTION] group
// behind them reaches them: two 10 kV breakers, each the other's measuring
// point, with the settings unscaled.
TEST(PosRead811Secundair, ProtectionReachesThe89Breakers) {
  std::string text = Fixture("89");
  const std::string eol = text.find("\r\n") == std::string::npos ? "\n" : "\r\n";
  text += "[PROTECTION]" + eol + "#1 1 0 0 '' 0 100 0.1 200 0.2 0.5 D" + eol + "#2 3 5" + eol;
  TReadResult r = PosReadText(text);
  ASSERT_TRUE(r.Errors.empty()) << r.Errors[0];
  const TVermogenSchakelaar* vs3 = Breaker(r, "VS3");
  const TVermogenSchakelaar* vs5 = Breaker(r, "VS5");
  ASSERT_TRUE(vs3 != nullptr && vs5 != nullptr);
  EXPECT_TRUE(vs3->Differentiaal.Aanwezig);
  EXPECT_FALSE(vs3->Differentiaal.Actief);
  EXPECT_EQ(vs3->Differentiaal.Type_.Naam, "D");
  EXPECT_EQ(vs3->Differentiaal.Type_.dIgroot, 100.0);
  EXPECT_EQ(vs5->Differentiaal.k1, 0.5);
  ASSERT_EQ(vs3->Differentiaal.AndereMeetpunten.size(), 1u);
  EXPECT_EQ(vs3->Differentiaal.AndereMeetpunten[0], vs5);
}

// The measure-field section read over number tables that already hold node
// 2 with a transformer load (sub-number 1, reference "F2.1").
struct TMeetveldRead {
  TMeetveldRead(const TPosVersion& Version, std::string_view Body)
      : Lines(TextLines(Body)), Netwerk(testing::NewNetwerk()), R(Lines, *Netwerk, Errors, Failed, 0, Version) {
    TOwned<TKnooppunt> k = CreateKnooppunt(Netwerk.get());
    k->Nr = 2;
    k->Unom = 10;
    TOwned<TTrafoBel> t = CreateTrafoBel(k.get());
    t->SubNr = 1;
    k->ElementLijst.push_back(std::move(t));
    R.Tables().KnoopIndex.Set(2, k.get());
    Netwerk->KnoopLijst.push_back(std::move(k));
    pos::ReadMeasureFieldSection(R);
  }
  TTextLines Lines;
  testing::TNetwerkPtr Netwerk;
  TStringList Errors;
  uint8_t Failed = 0;
  TPosReader R;
};

// Up to 8.11 a measure field at side 2 of a transformer load takes its
// place at the stand-in node 0: a second one there is refused, one at side 1
// is not. From 8.12 on only a terminal's place is taken, so both stay.
TEST(PosRead811Secundair, MeasureFieldsAtTheLowVoltageSide) {
  const std::string body =
      "#1 3 0 0 MV3 F2.1 2 0 '' '' 1 '' '' 0 '' ''\n"
      "#1 4 0 0 MV4 F2.1 2 0 '' '' 1 '' '' 0 '' ''\n"
      "#1 5 0 0 MV5 F2.1 1 0 '' '' 1 '' '' 0 '' ''\n";
  for (const TPosVersion* v : {&PositionalReadOf(K89), &PositionalReadOf(K810), &PositionalReadOf(K811)}) {
    TMeetveldRead r(*v, body);
    ASSERT_EQ(r.Errors.size(), 1u) << TagOf(v->Version);
    EXPECT_TRUE(r.Errors[0].starts_with("Meetveld MV4")) << r.Errors[0];
    EXPECT_TRUE(r.Errors[0].ends_with(": reeds meetveld in veld; ")) << r.Errors[0];
    EXPECT_EQ(r.Failed, 1) << TagOf(v->Version);
    EXPECT_EQ(r.Netwerk->SecundairLijst.size(), 2u) << TagOf(v->Version);
  }
  TMeetveldRead r812(PositionalReadOf(K812), body);
  EXPECT_TRUE(r812.Errors.empty()) << r812.Errors[0];
  EXPECT_EQ(r812.Netwerk->SecundairLijst.size(), 3u);
}

// ---- 8.12 to 8.14 ----

// The names of the breakers a list of entries names, in order.
template <class TEntries, class TMember>
std::vector<std::string> Names(const TEntries& Entries, TMember Member) {
  std::vector<std::string> names;
  for (const auto& e : Entries) names.push_back((e.*Member)->Naam);
  return names;
}

// The 8.15 fixture without its transformer load (and the measure fields at
// it), with the fields the older layout lacks at what that layout leaves.
std::string Masked815(const std::string& Version) {
  const std::vector<std::pair<std::string, std::string>> masks = {
      {"[TRANSFORMERLOAD]\n#1 2 1 0 0 T 1 '' 0 0 0 0 0 0.1 0.05 0 0 0 0.2 0.1 0 0.3 1 2 3 0 0 0 0 0 T1 0 ''\n"
       "#2 TT 0.4 10 0.4 4 3 1 d yn 5 1 2.5 -2 0 2\n#9 1 240 50 1 1 1 1 0 10 Arial 0 0 0 0 0 0 0 0 0 0\n",
       ""},
      {"#1 3 0 0 MV3 F2.1 2 0 '' '' 1 '' '' 0 '' ''\n#9 1 10 0 0 1 1 0 0 10 Arial 0 0 0 0 0 0 0\n", ""},
      {"#1 4 0 0 MV4 F2.1 2 0 '' '' 1 '' '' 0 '' ''\n#9 1 10 0 0 1 1 0 0 10 Arial 0 0 0 0 0 0 0\n", ""},
  };
  std::string text = PosFixture("secundair815.knf");
  std::erase(text, '\r');
  return testing::MaskSecundair815(Replaced(text, masks), Version);
}

// The same network in the 8.12, 8.13, 8.14 and 8.15 layouts gives equal
// dumps; the load switch at node 250000 is kept in each.
TEST(PosRead812Secundair, SameNetworkAsThe815Layout) {
  for (const char* v : {"814", "813", "812"}) {
    TReadResult r815 = PosReadText(Masked815(v));
    ASSERT_TRUE(r815.Errors.empty()) << v << r815.Errors[0];
    TReadResult r = PosReadText(PosFixture(std::string("secundair") + v + ".knf"));
    ASSERT_TRUE(r.Errors.empty()) << v << r.Errors[0];
    EXPECT_EQ(r.Failed, 0);
    EXPECT_EQ(r.Netwerk->SecundairLijst.size(), 12u) << v;
    EXPECT_EQ(testing::DumpNetwerk(*r.Netwerk), testing::DumpNetwerk(*r815.Netwerk)) << v;
    const TLastSchakelaar* ls = Named<TLastSchakelaar>(r.Netwerk->SecundairLijst, "LS3");
    ASSERT_NE(ls, nullptr) << v;
    EXPECT_EQ(GetSecundairKnooppunt(ls, nullptr)->Nr, 250000) << v;
    const TVermogenSchakelaar* vs = Breaker(r, "VS3");
    EXPECT_EQ(vs->Differentiaal.Type_.dId, 20.0) << v;
    EXPECT_EQ(vs->Aard1.Type_->Id, 20.0) << v;
    EXPECT_EQ(vs->SpontaanFrequentie, 0.01) << v;
  }
}

// 8.12 takes along by protection group after the references are resolved:
// the side selector 0 both groups of the breaker, 1 its host's, -1 its
// node's, any other value nothing; every selector slot is 0 afterwards. The
// groups are numbered only when some breaker takes along. 8.13 derives
// nothing: without "#13" its breaker takes none along.
TEST(PosRead812Secundair, TransferTripFromProtectionGroups) {
  // VS5 moved beside VS3 on line 2 (the host's group), the load switch there
  // to line 4; VS4 and VS7 sit in the group of VS3's node.
  const std::string text =
      Replaced(PosFixture("secundair812.knf"), {{"LS3 L2 2", "LS3 L4 2"}, {"VS5 L4 1", "VS5 L2 2"}});
  const std::string selector = "1 1 1 0 0.1 1 1 0.2";
  const struct {
    const char* Selector;
    std::vector<std::string> Taken;
  } cases[] = {{"0", {"VS4", "VS7", "VS5"}}, {"1", {"VS5"}}, {"-1", {"VS4", "VS7"}}, {"2", {}}};
  for (const auto& c : cases) {
    TReadResult r = PosReadText(Replaced(text, {{selector, std::string("1 1 1 ") + c.Selector + " 0.1 1 1 0.2"}}));
    ASSERT_TRUE(r.Errors.empty()) << c.Selector << r.Errors[0];
    const TVermogenSchakelaar* vs = Breaker(r, "VS3");
    EXPECT_EQ(Names(vs->MeeneemSchakelaars, &TMeeneemSchakelaar::MeeneemSchakelaar), c.Taken) << c.Selector;
    for (const auto& s : r.Netwerk->SecundairLijst) EXPECT_EQ(s->DevInt[1], 0) << c.Selector << s->Naam;
    EXPECT_GT(r.Netwerk->KnoopLijst[0]->GroepInt, 0) << c.Selector;
  }
  // Without a breaker that takes along, no group is numbered.
  TReadResult r = PosReadText(Replaced(text, {{selector, "1 1 0 0 0.1 1 1 0.2"}}));
  ASSERT_TRUE(r.Errors.empty()) << r.Errors[0];
  EXPECT_TRUE(Breaker(r, "VS3")->MeeneemSchakelaars.empty());
  for (const auto& k : r.Netwerk->KnoopLijst) EXPECT_EQ(k->GroepInt, 0) << k->Naam;

  r = PosReadText(Replaced(PosFixture("secundair813.knf"), {{"#13 7\n", ""}}));
  ASSERT_TRUE(r.Errors.empty()) << r.Errors[0];
  EXPECT_TRUE(Breaker(r, "VS3")->Meeneem);
  EXPECT_TRUE(Breaker(r, "VS3")->MeeneemSchakelaars.empty());
}

// "#11": groups of three numbers from 8.13 on, single numbers in 8.12 (both
// indexes 0); an entry whose breaker is not in the file is dropped.
TEST(PosRead812Secundair, BlockingEntries) {
  const std::vector<std::pair<std::string, std::string>> renumbered = {{"#1 7 0 0 VS7", "#1 17 0 0 VS7"},
                                                                       {"#1 5 0 0 VS5", "#1 18 0 0 VS5"}};
  struct Entry {
    int16_t Index;
    std::string Naam;
    int16_t Other;
  };
  const struct {
    const char* File;
    const char* From;
    std::vector<Entry> Entries;
  } cases[] = {
      {"secundair814.knf", "#11 3 4 1\n#11 1 7 2", {{3, "VS7", 1}, {4, "VS5", 2}}},
      {"secundair813.knf", "#11 3 4 1\n#11 1 7 2", {{3, "VS7", 1}, {4, "VS5", 2}}},
      {"secundair812.knf", "#11 3\n#11 7", {{0, "VS3", 0}, {0, "VS7", 0}, {0, "VS4", 0}, {0, "VS5", 0}}},
  };
  for (const auto& c : cases) {
    auto pairs = renumbered;
    pairs.push_back({c.From, "#11 3 17 1 4 18 2"});
    TReadResult r = PosReadText(Replaced(PosFixture(c.File), pairs));
    ASSERT_TRUE(r.Errors.empty()) << c.File << r.Errors[0];
    const auto& got = Breaker(r, "VS3")->BlokkeerBeveiligingen;
    ASSERT_EQ(got.size(), c.Entries.size()) << c.File;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].BeveiligingIndex, c.Entries[i].Index) << c.File << i;
      EXPECT_EQ(got[i].BlokkeerSchakelaar->Naam, c.Entries[i].Naam) << c.File << i;
      EXPECT_EQ(got[i].BlokkeerBeveiligingIndex, c.Entries[i].Other) << c.File << i;
    }
  }
}

// One record of a fixture changed: what each version takes and rejects.
TEST(PosRead812Secundair, RecordDifferences) {
  const std::string d814 = "#55 DTk 1 0.2 0.1 2 0.05 1 20 0.5 1 0.5 0.5 0.5";
  const std::string d813 = "#55 DTk 1 0.2 0.1 2 0.05 1 20 0.5 1";
  const std::string d812 = "#55 DTk 0.2 0.1 2 0.05 0.5 1";
  const std::string sort1 = "#4 ST2k 400 1 1.2 0.5 2 0.2 5 0.05 0.95 0.1";
  const std::string indicator = "KV1 L1 1 100 1 0.1 20 0.2 1 0";
  const struct {
    const char* File;
    std::string From;
    std::string To;
    bool Accepted;
  } cases[] = {
      // "#55" of 13 fields in 8.14, whose k2 to k4 may each be missing; 10
      // in 8.13; 7 in 8.12.
      {"secundair814.knf", d814, "#55 DTk 1 0.2 0.1 2 0.05 1 20 0.5 1 0.5", true},
      {"secundair814.knf", d814, d813, true},
      {"secundair814.knf", d814, "#55 DTk 1 0.2 0.1 2 0.05 1 20 0.5", false},
      {"secundair813.knf", d813, "#55 DTk 1 0.2 0.1 2 0.05 1 20 0.5", false},
      {"secundair812.knf", d812, "#55 DTk 0.2 0.1 2 0.05 0.5", false},
      // Sort 41 reads nothing more in 8.12, ten values from 8.13 on.
      {"secundair812.knf", sort1, "#4 ST2k 400 41", true},
      {"secundair813.knf", sort1, "#4 ST2k 400 41", false},
      // An indicator "#1" of 13 fields.
      {"secundair812.knf", indicator, "KV1 L1 1 100 1 0.1 20 0.2 1", false},
      {"secundair814.knf", indicator, "KV1 L1 1 100 1 0.1 20 0.2 1", false},
      // The 8.12 side selector is a number; 8.12 knows no "#13".
      {"secundair812.knf", "1 1 1 0 0.1 1 1 0.2", "1 1 1 x 0.1 1 1 0.2", false},
      {"secundair812.knf", "#12 4 5", "#13 x\n#12 4 5", true},
  };
  for (const auto& c : cases) {
    TReadResult r = PosReadText(Replaced(PosFixture(c.File), {{c.From, c.To}}));
    if (c.Accepted) {
      EXPECT_TRUE(r.Errors.empty()) << c.File << c.To << r.Errors[0];
      EXPECT_EQ(r.Failed, 0) << c.File << c.To;
    } else {
      ASSERT_EQ(r.Errors.size(), 1u) << c.File << c.To;
      EXPECT_TRUE(r.Errors[0].ends_with(": invalid value;")) << r.Errors[0];
      EXPECT_EQ(r.Failed, 1) << c.File << c.To;
    }
  }
  // What the accepted short records leave: 8.14 k3 and k4 keep their
  // defaults, 8.13 reads no k past the release.
  TReadResult r =
      PosReadText(Replaced(PosFixture("secundair814.knf"), {{d814, "#55 DTk 1 0.2 0.1 2 0.05 1 20 0.5 1 3"}}));
  EXPECT_EQ(Breaker(r, "VS3")->Differentiaal.k2, 3.0);
  EXPECT_EQ(Breaker(r, "VS3")->Differentiaal.k3, 0.0);
  r = PosReadText(Replaced(PosFixture("secundair813.knf"), {{d813, d813 + " 3 3 3"}}));
  EXPECT_EQ(Breaker(r, "VS3")->Differentiaal.k2, 0.0);
  EXPECT_TRUE(Breaker(r, "VS3")->Differentiaal.Vrijgave);
}

// A current-protection type of a formula sort: 8.12 reads ten values behind
// the sort, 8.13 and 8.14 eleven, the seventh being Id.
TEST(PosRead812Secundair, FormulaSortId) {
  const std::string from = "#53 OTk 100 31 1.2 0.5";
  const std::string to = "#53 OTk 100 12 1 2 3 4 5 6 1 1 0.9 2 1";
  TReadResult r = PosReadText(Replaced(PosFixture("secundair812.knf"), {{from, to}}));
  ASSERT_TRUE(r.Errors.empty()) << r.Errors[0];
  const TStroomType& t12 = *Breaker(r, "VS3")->Onbalans.Type_;
  EXPECT_EQ(t12.m, 6.0);
  EXPECT_EQ(t12.Id, 20.0);
  EXPECT_EQ(t12.Treset, 0.9);
  EXPECT_EQ(t12.Resetmethode, 2);
  r = PosReadText(Replaced(PosFixture("secundair814.knf"), {{from, to}}));
  ASSERT_TRUE(r.Errors.empty()) << r.Errors[0];
  const TStroomType& t14 = *Breaker(r, "VS3")->Onbalans.Type_;
  EXPECT_NE(t14.Id, 20.0);
  EXPECT_EQ(t14.Afval, 0.9);
  EXPECT_EQ(t14.Treset, 2.0);
  EXPECT_EQ(t14.Resetmethode, 1);
}

// ---- 8.15 to 9.1 ----

// The secondary objects of the three layouts: the breaker's protection
// flags (8.15 one flag for present and active, no info text before 9.1),
// the transfer-trip entries (one number with own index 0 before 9.1), the
// third current transformer of 9.1 and the 8.15 indicator without the earth
// pick-up voltage.
TEST(PosRead91Secondaries, ThreeLayouts) {
  for (const char* v : {"91", "90", "815"}) {
    TReadResult r = PosReadText(testing::PosFixture(std::string("secundair") + v + ".knf"));
    ASSERT_TRUE(r.Errors.empty()) << v << r.Errors[0];
    EXPECT_EQ(r.Failed, 0);
    const std::string version = v;
    auto* vs3 = testing::Named<TVermogenSchakelaar>(r.Netwerk->SecundairLijst, "VS3");
    auto* vs7 = testing::Named<TVermogenSchakelaar>(r.Netwerk->SecundairLijst, "VS7");
    ASSERT_NE(vs3, nullptr);
    EXPECT_EQ(vs3->Stroom1.Info, version == "91" ? "stroom een" : "") << v;
    EXPECT_TRUE(vs3->Stroom2.Aanwezig);
    EXPECT_EQ(vs3->Stroom2.Actief, version == "815") << v;
    EXPECT_EQ(vs3->Spanning.Richting, -1);
    ASSERT_EQ(vs3->MeeneemSchakelaars.size(), 1u) << v;
    EXPECT_EQ(vs3->MeeneemSchakelaars[0].BeveiligingIndex, version == "91" ? 1 : 0) << v;
    EXPECT_EQ(vs3->MeeneemSchakelaars[0].MeeneemSchakelaar, vs7);
    EXPECT_EQ(vs3->Stroom2.Type_->Igroot, 1.2);
    auto* mv1 = testing::Named<TMeetveld>(r.Netwerk->SecundairLijst, "MV1");
    EXPECT_EQ(mv1->StroomMeetTrafo[3].Aanwezig, version == "91") << v;
    auto* kv1 = testing::Named<TVerklikker>(r.Netwerk->SecundairLijst, "KV1");
    EXPECT_EQ(kv1->AardSpanning, version == "815" ? 0 : 0.3) << v;
    EXPECT_EQ(kv1->AardResponsTijd, 0.2) << v;
  }
}

// ---- 9.2 and 9.3 ----

// Secondaries: under the 9.3 header the 9.5 objects, with "#6" ending after
// Tgroter and the list records "#56" of a node and "#11" of a breaker
// counting only the last; 9.2 without vector surge and "#58".
TEST(PosRead92Fixtures, Secondaries) {
  TReadResult r95 = PosReadText(Replaced(testing::PosFixture("secundair95.knf"), {{"11 1 12 0.5 3 2", "11 1 12 0.5"}}));
  ASSERT_TRUE(r95.Errors.empty()) << r95.Errors[0];
  TReadResult r93 = PosReadText(testing::PosFixture("secundair93.knf"));
  EXPECT_TRUE(r93.Errors.empty());
  EXPECT_EQ(testing::DumpNetwerk(*r93.Netwerk), testing::DumpNetwerk(*r95.Netwerk));

  // The node's two "#56" records: 9.3 keeps the breakers of the last, 9.5
  // those of both (breaker 3 twice).
  const std::string text93 = testing::PosFixture("secundair93.knf");
  TReadResult as95 = PosReadText(Replaced(text93, {{"K9.3", "K9.5"}}));
  EXPECT_EQ(r93.Netwerk->KnoopLijst[0]->DifferentiaalBeveiliging.VermogenSchakelaars.size(), 3u);
  EXPECT_EQ(as95.Netwerk->KnoopLijst[0]->DifferentiaalBeveiliging.VermogenSchakelaars.size(), 4u);
  // Both "#11" records count in 9.5: one more blocking entry.
  const TVermogenSchakelaar* v93 = Named<TVermogenSchakelaar>(r93.Netwerk->SecundairLijst, "VS3");
  const TVermogenSchakelaar* v95as = Named<TVermogenSchakelaar>(as95.Netwerk->SecundairLijst, "VS3");
  ASSERT_NE(v93, nullptr);
  ASSERT_NE(v95as, nullptr);
  EXPECT_EQ(v95as->BlokkeerBeveiligingen.size(), v93->BlokkeerBeveiligingen.size() + 1);

  TReadResult r92 = PosReadText(testing::PosFixture("secundair92.knf"));
  ASSERT_TRUE(r92.Errors.empty()) << r92.Errors[0];
  EXPECT_EQ(r92.Netwerk->SecundairLijst.size(), r95.Netwerk->SecundairLijst.size());
  const TVermogenSchakelaar* v92 = Named<TVermogenSchakelaar>(r92.Netwerk->SecundairLijst, "VS3");
  const TVermogenSchakelaar* v95 = Named<TVermogenSchakelaar>(r95.Netwerk->SecundairLijst, "VS3");
  ASSERT_NE(v92, nullptr);
  ASSERT_NE(v95, nullptr);
  EXPECT_FALSE(v92->Vectorsprong.Aanwezig);
  EXPECT_EQ(v92->Vectorsprong.dPhigroot, 0);
  EXPECT_EQ(v92->Meeneem, v95->Meeneem);
  EXPECT_EQ(v92->ReserveTijd, v95->ReserveTijd);
  EXPECT_EQ(v92->BlokkeerBeveiligingen.size(), v95->BlokkeerBeveiligingen.size());
  EXPECT_EQ(v92->ReserveSchakelaars.size(), v95->ReserveSchakelaars.size());
  const TStroomType& o = *v92->Onbalans.Type_;
  EXPECT_EQ(o.Igroot, 1.2);
  EXPECT_EQ(o.m, 0.5);
  EXPECT_EQ(o.Igroter, 2);
  EXPECT_EQ(o.Tgroter, 0.3);
}

// Setting sort 31 of only Igroot and m: complete in 9.2, a bad value in 9.3.
TEST(PosRead92Fixtures, ShortSort31) {
  const std::pair<const char*, std::string> cases[] = {{"secundair92.knf", "31 1.2 0.5 2 0.3"},
                                                        {"secundair93.knf", "31 1.2 2 0.3 0.5"}};
  for (const auto& [name, from] : cases) {
    TReadResult r = PosReadText(Replaced(testing::PosFixture(name), {{from, "31 1.2 0.5"}}));
    const bool v92 = std::string(name) == "secundair92.knf";
    EXPECT_EQ(r.Errors.empty(), v92) << name;
    EXPECT_EQ(Named<TVermogenSchakelaar>(r.Netwerk->SecundairLijst, "VS3") != nullptr, v92) << name;
  }
}

// ---- 9.4 and 9.5 ----

std::string Zeros(int N) {
  std::string s;
  for (int i = 0; i < N; ++i) s += " 0";
  return s;
}

const std::string kPres = "#9 1 10 0 0 1 1 0 0 10 Arial 0 0 0 0 0 0 0\n";

// Nodes 1, 2 and 250000 drawn on sheet 1; lines 1 and 3 from node 1 to 2,
// line 2 from node 2 to 250000; a transformer load on node 2.
std::string Network() {
  std::string s = "[SHEET]\n#1 1 Net 0 0 100 100\n[NODE]\n";
  for (const char* nr : {"1", "2", "250000"})
    s += std::string("#1 ") + nr + " 45000 0 0 0 N" + nr + " '' '' 10 1 '' ''" + Zeros(19) +
         "\n#9 1 0 0 1 0 1 1 0 0 10 Arial" + Zeros(12) + "\n";
  s += "[LINE]\n";
  for (const char* line : {"1 1 2", "2 2 250000", "3 1 2"})
    s += std::string("#1 ") + line[0] + " 45000 0 0 0 " + (line + 2) + " V" + line[0] +
         " 1 1 '' '' 0 '' '' 0 0 0 0 0 0\n#2 0.1 0.1 0 0.3 0.3 0 200 0 0 10 40 80 160 1000 d\n"
         "#9 1 0 1 1 0 0 10 Arial" +
         Zeros(15) + " # 0 0 ## 200 0\n";
  s += "[TRANSFORMERLOAD]\n#1 2 1 45000 0 0 0 T 1 ''" + Zeros(6) +
       " 0.1 0.05 0 0 0 0.2 0.1 0 0.3 0 1 2 3 T1 0 ''\n#2 TT 0.4 10 0.4 4 3 1 d yn 5 1 1 -2 0 2\n"
       "#9 1 40 50 1 1 1 1 0 10 Arial" +
       Zeros(10) + "\n";
  return s;
}

std::string Head(const std::string& Nr, const std::string& Name, const std::string& Host, int Side) {
  return "#1 " + Nr + " 45000 0 0 0 " + Name + " " + Host + " " + std::to_string(Side);
}
std::string Meetveld(const std::string& Nr, const std::string& Host, int Side) {
  return "[MEASURE FIELD]\n" + Head(Nr, "MV" + Nr, Host, Side) + " 1 '' '' 0 '' '' 0 '' '' 0 '' ''\n" + kPres;
}
std::string LoadSwitch(const std::string& Nr, const std::string& Host, int Side) {
  return "[LOAD SWITCH]\n" + Head(Nr, "LS" + Nr, Host, Side) + " 0 0 0 0 ''\n" + kPres;
}
std::string Fuse(const std::string& Nr, const std::string& Host, int Side) {
  return "[FUSE]\n" + Head(Nr, "Z" + Nr, Host, Side) + " ''\n" + kPres;
}
std::string Indicator(const std::string& Nr, const std::string& Host, int Side) {
  return "[INDICATOR]\n" + Head(Nr, "KV" + Nr, Host, Side) + " 100 1 0.1 20 0.3 0.2 1 0\n" + kPres;
}
// A breaker with every protection absent; Records follow its "#1".
std::string Breaker(const std::string& Nr, const std::string& Host, int Side, const std::string& Records = "") {
  std::string s = "[CIRCUIT BREAKER]\n" + Head(Nr, "VS" + Nr, Host, Side) + Zeros(8) + " ''";
  for (int i = 0; i < 5; ++i) s += " 0 0 '' 0 0 ''";
  s += " 0 0 '' 0 0 '' '' 0 0 '' '' 0 0 '' 0 0 '' 0 0 ''" + Zeros(5) + "\n";
  return s + Records + kPres;
}

TReadResult Read(std::string_view Tag, const std::string& Body) {
  return ReadWith(Tag == "K9.4" ? ReaderOf(K94) : ReaderOf(K95),
                  TextLines(std::string(Tag) + "\nNETWORK\n" + Network() + Body));
}

template <class T>
T* Secundair(const TNetwerk& N, const std::string& Naam) {
  for (const auto& s : N.SecundairLijst)
    if (s->Naam == Naam) return CheckedCast<T>(s.get());
  return nullptr;
}

// The field cases of the finish: which refusal (a message ending), or none.
TEST(PosReadSecundair, FieldTests) {
  struct Case {
    const char* Name;
    std::string Body;
    std::string Refused;  // the name refused, empty: all kept
    std::string Ending;
  } cases[] = {
      {"two switches at one end", LoadSwitch("1", "L1", 1) + LoadSwitch("2", "L1", 1), "LS2",
       ": reeds schakelaar in veld; "},
      {"a switch and a fuse at one end", LoadSwitch("1", "L1", 1) + Fuse("1", "L1", 1), "", ""},
      {"a breaker after a fuse", Fuse("1", "L1", 1) + Breaker("1", "L1", 1), "VS1", ": reeds beveiliging in veld; "},
      {"a breaker after a switch", LoadSwitch("1", "L1", 2) + Breaker("1", "L1", 2), "VS1",
       ": reeds schakelaar in veld; "},
      {"a fuse after a breaker", Breaker("1", "L1", 2) + Fuse("1", "L1", 2), "Z1", ": reeds beveiliging in veld; "},
      {"switches on both sides of a line", LoadSwitch("1", "L1", 1) + LoadSwitch("2", "L1", 2), "", ""},
      {"switches on two lines between the same nodes", LoadSwitch("1", "L1", 1) + LoadSwitch("2", "L3", 1), "", ""},
      {"two measure fields on a node", Meetveld("1", "N1", 0) + Meetveld("2", "N1", 0), "", ""},
      {"two measure fields at side 2 of a transformer load", Meetveld("1", "F2.1", 2) + Meetveld("2", "F2.1", 2), "",
       ""},
      {"two measure fields at side 1 of a line", Meetveld("1", "L1", 1) + Meetveld("2", "L1", 1), "MV2",
       ": reeds meetveld in veld; "},
      {"a measure field and an indicator at one end", Meetveld("1", "L1", 1) + Indicator("1", "L1", 1), "", ""},
      {"two indicators at one end", Indicator("1", "L1", 1) + Indicator("2", "L1", 1), "KV2",
       ": reeds kortsluitverklikker in veld; "},
      {"a switch at node 250000", LoadSwitch("1", "L2", 2) + LoadSwitch("2", "L2", 2), "LS2",
       ": reeds schakelaar in veld; "},
      {"an indicator on a node", Indicator("1", "N1", 0), "KV1", "in foutief objectsoort; "},
      {"a host later in the file", LoadSwitch("1", "L9", 1), "LS1", "in-object niet toegekend; "},
      {"a breaker as host", Breaker("1", "L1", 1) + LoadSwitch("1", "<1", 1), "LS1", "in foutief objectsoort; "},
  };
  for (const Case& c : cases) {
    for (const char* tag : {"K9.4", "K9.5"}) {
      TReadResult r = Read(tag, c.Body);
      if (c.Refused.empty()) {
        EXPECT_EQ(r.Errors, TStringList{}) << c.Name;
        continue;
      }
      ASSERT_EQ(r.Errors.size(), 1u) << c.Name;
      EXPECT_EQ(r.Failed, 1) << c.Name;
      const std::string& e = r.Errors[0];
      EXPECT_NE(e.find(c.Refused + " {"), std::string::npos) << c.Name << ": " << e;
      EXPECT_TRUE(e.ends_with(c.Ending)) << c.Name << ": " << e;
      EXPECT_EQ(Secundair<TSecundair>(*r.Netwerk, c.Refused), nullptr) << c.Name;
    }
  }
}

// Numbers: a load switch's table reaches 199999, the other kinds' 99999; a
// number taken is refused.
TEST(PosReadSecundair, Numbers) {
  TReadResult r = Read("K9.5", LoadSwitch("150000", "L1", 1));
  EXPECT_EQ(r.Errors, TStringList{});
  ASSERT_NE(Secundair<TLastSchakelaar>(*r.Netwerk, "LS150000"), nullptr);
  EXPECT_THROW(Read("K9.5", Fuse("150000", "L1", 1)), ERangeError);
  EXPECT_THROW(Read("K9.4", Breaker("100000", "L1", 1)), ERangeError);
  r = Read("K9.4", Indicator("1", "L1", 1) + Indicator("1", "L1", 2));
  ASSERT_EQ(r.Errors.size(), 1u);
  EXPECT_TRUE(r.Errors[0].ends_with(": double number;")) << r.Errors[0];
}

// Measure-field records: the transformer types, "#5" without its prefix
// ("Meting op", exact case), "#6" files, a short "#1".
TEST(PosReadSecundair, MeasureFieldRecords) {
  const std::string body = "[MEASURE FIELD]\n" + Head("1", "M", "L1", 1) +
                           " 1 f S 1 f1 S1 0 f2 S2 1 f3\n#2 10/0.1 0.5 30\n#3 a b 1 2 3 4 5\n#7 c d 6 7 8 9 10\n"
                           "#5 Meting op  veld 1 \n#5 Meting op\n#5 meting op x\n#5\n#6 f.csv k\n#6 g.csv\n" +
                           kPres;
  TReadResult r = Read("K9.5", body);
  ASSERT_EQ(r.Errors, TStringList{});
  const TMeetveld* m = Secundair<TMeetveld>(*r.Netwerk, "M");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->SpanningMeetTrafo.SpanningMeetTrafoType->Overzetverhouding, "10/0.1");
  EXPECT_EQ(m->StroomMeetTrafo[1].StroomMeetTrafoType->Tthermisch, 5);
  EXPECT_EQ(m->StroomMeetTrafo[3].StroomMeetTrafoType->Klasse, "d");
  EXPECT_EQ(m->StroomMeetTrafo[3].StroomMeetTrafoType->Naam, "");  // missing text: no bad value
  EXPECT_EQ(m->StroomMeetTrafo[3].Functie, "f3");
  EXPECT_EQ(m->Metingen, (TStringList{"veld 1", "", "meting op x"}));
  ASSERT_EQ(m->Metingenbestanden.size(), 2u);
  EXPECT_EQ(m->Metingenbestanden[1].FileNaam, "g.csv");
  EXPECT_EQ(m->Metingenbestanden[1].Kolom, "");
  // An indicator "#1" of 15 fields.
  r = Read("K9.4", "[INDICATOR]\n" + Head("1", "K", "L1", 1) + " 100 1 0.1 20 0.3 0.2 1\n" + kPres);
  ASSERT_EQ(r.Errors.size(), 1u);
  EXPECT_TRUE(r.Errors[0].ends_with(": invalid value;")) << r.Errors[0];
}

// The breaker's "#1" with its info texts up to a TAB, the current-protection
// type records by setting sort, "#6", "#7" zones, "#55" (its last flag
// optional in 9.4 only), "#57" and "#58" in both versions.
TEST(PosReadSecundair, BreakerRecords) {
  std::string head = "[CIRCUIT BREAKER]\n" + Head("1", "VS", "L1", 1) + " 1 0.5 1 1 0.1 0.2 3 1 T";
  head += " 0 1 twee woorden\t-1 30 A 0 0 '' 1 45 B";
  head += " 0 0\t\t0 0 C 0 0 '' 0 0 D";
  head += " 0 1 u\t-1 45 E 0 0 '' 0 0 '' F 0 0 '' G 0 0 '' 0 0 '' 0 0 '' 1 0.1 1 1 0.2\n";
  std::string sort0 = "#3 k 400 0.01 0.02 0";
  for (int i = 1; i <= 16; ++i) sort0 += " " + std::to_string(i * 100) + " 1";
  const std::string records = head + sort0 + "\n#4 k 400 0.01 0.02 31 1 2 0.3 0.5\n#5 k 1 0 0 5 9 9 9\n" +
                              "#52 k 1 0 0 12 1.1 2 0.3 3 0.1 0.5 20 1 0.95 0.1 -7\n" +
                              "#6 k 10 0 0 8 1 7 0.5 11 1 12 0.5 3\n" +
                              "#7 k 0 0 0 0 0 0 0 0 1 C 5 0 1 1 c 0 1 1 Mho 1 2 3 1 P" + Zeros(15) + " 3 0 4 5 6\n" +
                              "#55 D 0 0 1 0 0 0 0 1 20 1 2 3 4 1\n#57 0.3 0.2 %9\n#58 10 0.1\n" + kPres;
  for (const char* tag : {"K9.4", "K9.5"}) {
    TReadResult r = Read(tag, records);
    const bool v94 = std::string_view(tag) == "K9.4";
    // 9.5 requires the last flag of "#55".
    if (!v94) {
      ASSERT_EQ(r.Errors.size(), 1u) << tag;
      EXPECT_TRUE(r.Errors[0].ends_with(": invalid value;")) << r.Errors[0];
      continue;
    }
    ASSERT_EQ(r.Errors, TStringList{}) << tag;
    const TVermogenSchakelaar* v = Secundair<TVermogenSchakelaar>(*r.Netwerk, "VS");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Stroom1.Info, "twee woorden");
    EXPECT_EQ(v->Stroom1.Richting, -1);
    EXPECT_EQ(v->Aard1.Info, "");  // a TAB where the text begins
    EXPECT_EQ(v->Spanning.Richting, -1);
    EXPECT_EQ(v->Stroom1.Type_->I[16], 1600);
    EXPECT_EQ(v->Stroom2.Type_->Tgroter, 0.3);  // sort 31: I>>, T>> before m
    EXPECT_EQ(v->Stroom2.Type_->m, 0.5);
    EXPECT_EQ(v->Aard1.Type_->Igroot, 0);  // sort 5 reads nothing more
    EXPECT_EQ(v->Aard2.Type_->Resetmethode, -7);
    EXPECT_EQ(v->Spanning.Type_->Uegroot, 3);
    EXPECT_EQ(v->Spanning.Type_->Tegroot, 0);
    const TDistantieType& d = *v->Distantie.Type_;
    EXPECT_EQ(d.Zone[1].Karakteristiek, U'C');
    ASSERT_EQ(d.Zone[1].Punten.size(), 1u);
    EXPECT_EQ(d.Zone[1].Punten[0].Z, 5);
    // "c" reads no points: the next token is the earth-fault flag.
    EXPECT_EQ(d.Zone[2].Karakteristiek, U'c');
    EXPECT_TRUE(d.Zone[2].Punten.empty());
    EXPECT_EQ(d.t[2], 1);
    EXPECT_EQ(d.Zone[3].Karakteristiek, U'M');
    EXPECT_EQ(d.Zone[3].Punten[0].X, 2);
    EXPECT_EQ(d.Zone[3].AardfoutKarakteristiek, U'P');
    EXPECT_EQ(d.Zone[3].AardfoutPunten.size(), 5u);
    EXPECT_EQ(d.t[3], 3);
    EXPECT_FALSE(d.Zone[-1].Aanwezig);
    EXPECT_EQ(d.t[-1], 4);
    EXPECT_EQ(d.t[4], 5);
    EXPECT_EQ(d.t[0], 6);
    EXPECT_EQ(v->Differentiaal.k4, 4);
    EXPECT_TRUE(v->Differentiaal.Vrijgave);
    EXPECT_FALSE(v->Differentiaal.GeenEigenMeting);
    EXPECT_EQ(v->AardDifferentiaal.dIgroot, 0.3);
    EXPECT_EQ(v->AardDifferentiaal.AnderMeetpunt, nullptr);  // names nothing read
    EXPECT_EQ(v->Vectorsprong.dPhigroot, 10);
    EXPECT_EQ(v->Frequentie.Fgroot, 0);
  }
}

// Short and out-of-range breaker records.
TEST(PosReadSecundair, BreakerRecordFailures) {
  std::string sort0 = "#3 k 400 0.01 0.02 0";
  for (int i = 1; i <= 31; ++i) sort0 += " 1";
  const struct {
    const char* Name;
    std::string Records;
  } bad[] = {
      {"sort 0 with 31 values", sort0 + "\n"},
      {"#6 of 11 values", "#6 k 10 0 0 8 1 7 0.5 11 1 12\n"},
      {"#7 without its last time", "#7 k 0 0 0 0 0 0 0 0 0 1 0 2 0 3 0 4 5\n"},
      {"#11 cut short", "#11 1 7\n"},
  };
  for (const auto& c : bad) {
    TReadResult r = Read("K9.5", Breaker("1", "L1", 1, c.Records));
    ASSERT_EQ(r.Errors.size(), 1u) << c.Name;
    EXPECT_TRUE(r.Errors[0].ends_with(": invalid value;")) << c.Name << ": " << r.Errors[0];
  }
  for (const char* records : {"#5 k 1 0 0 11 1 2 0.3 3 0.1 0.5 20 1 0.95 0.1 200\n",
                              "#5 k 1 0 0 15 1 2 0.3 3 0.1 0.5 20 1 0.95 0.1 -129\n",
                              "#7 k 0 0 0 0 0 0 0 0 1\n", "#7 k 0 0 0 0 0 0 0 0 1 M 1 2 3 1\n",
                              "#11 40000 1 2\n", "#13 1 1\n#13 -32769 1\n"})
    EXPECT_THROW(Read("K9.4", Breaker("1", "L1", 1, records)), ERangeError) << records;
  std::string head = "[CIRCUIT BREAKER]\n" + Head("1", "VS", "L1", 1) + Zeros(8) + " ''";
  for (int i = 0; i < 4; ++i) head += " 0 0 '' 0 0 ''";
  EXPECT_THROW(Read("K9.5", head + " 0 0 '' 128 0 ''\n"), ERangeError);
}

// The references of "#11", "#12", "#13" and "#56", resolved after the last
// line: later breakers are found, the lines of one breaker add up, a
// decimal token is a breaker, another token a reference ("$5" is fuse 5).
TEST(PosReadSecundair, BreakerReferences) {
  const std::string body = Fuse("5", "L3", 2) + Meetveld("4", "L3", 1) +
                           Breaker("3", "L1", 1,
                                   "#11 1 7 2 3 9 1\n#12 4 0\n#12 7\n#13 2 7\n#56 7 <4 $5 %4 0\n#57 1 2 %4\n") +
                           Breaker("4", "L1", 2) + Breaker("7", "L2", 1);
  for (const char* tag : {"K9.4", "K9.5"}) {
    TReadResult r = Read(tag, body);
    ASSERT_EQ(r.Errors, TStringList{}) << tag;
    const TNetwerk& N = *r.Netwerk;
    auto* v3 = Secundair<TVermogenSchakelaar>(N, "VS3");
    auto* v4 = Secundair<TVermogenSchakelaar>(N, "VS4");
    auto* v7 = Secundair<TVermogenSchakelaar>(N, "VS7");
    auto* z5 = Secundair<TSmeltVeiligheid>(N, "Z5");
    auto* m4 = Secundair<TMeetveld>(N, "MV4");
    ASSERT_EQ(v3->BlokkeerBeveiligingen.size(), 1u);  // no breaker 9
    EXPECT_EQ(v3->BlokkeerBeveiligingen[0].BeveiligingIndex, 1);
    EXPECT_EQ(v3->BlokkeerBeveiligingen[0].BlokkeerSchakelaar, v7);
    EXPECT_EQ(v3->BlokkeerBeveiligingen[0].BlokkeerBeveiligingIndex, 2);
    EXPECT_EQ(v3->ReserveSchakelaars, (TRefList<TVermogenSchakelaar>{v4, v7}));
    ASSERT_EQ(v3->MeeneemSchakelaars.size(), 1u);
    EXPECT_EQ(v3->MeeneemSchakelaars[0].MeeneemSchakelaar, v7);
    EXPECT_EQ(v3->Differentiaal.AndereMeetpunten, (TRefList<TSecundair>{v7, v4, z5, m4}));
    EXPECT_EQ(v3->AardDifferentiaal.AnderMeetpunt, m4);
    EXPECT_FALSE(v3->DevObject[1].Parked);
  }
  // "#56" naming a node: the invalid cast after the last line.
  EXPECT_THROW(Read("K9.5", Breaker("1", "L1", 1, "#56 N1\n")), EInvalidCast);
  // "#57" names only what was read before it.
  TReadResult r = Read("K9.5", Breaker("1", "L1", 1, "#57 1 2 <2\n") + Breaker("2", "L1", 2));
  ASSERT_EQ(r.Errors, TStringList{});
  EXPECT_EQ(Secundair<TVermogenSchakelaar>(*r.Netwerk, "VS1")->AardDifferentiaal.AnderMeetpunt, nullptr);
}

// The fixtures: every secondary kind, 9.4 and 9.5 give the same network.
TEST(PosReadSecundair, Fixtures) {
  TReadResult r94 = ReadWith(ReaderOf(K94), testing::FixtureLines("ketmar/pos/secundair94.knf"));
  TReadResult r95 = ReadWith(ReaderOf(K95), testing::FixtureLines("ketmar/pos/secundair95.knf"));
  ASSERT_EQ(r95.Errors, TStringList{});
  EXPECT_EQ(r94.Errors, TStringList{});
  EXPECT_EQ(testing::DumpNetwerk(*r94.Netwerk), testing::DumpNetwerk(*r95.Netwerk));
  const TNetwerk& N = *r95.Netwerk;
  EXPECT_EQ(N.SecundairLijst.size(), 14u);
  TKnooppunt* n1 = nullptr;
  for (const auto& k : N.KnoopLijst)
    if (k->Nr == 1) n1 = k.get();
  ASSERT_NE(n1, nullptr);
  EXPECT_EQ(n1->DifferentiaalBeveiliging.VermogenSchakelaars,
            (TRefList<TVermogenSchakelaar>{Secundair<TVermogenSchakelaar>(N, "VS7"),
                                           Secundair<TVermogenSchakelaar>(N, "VS3"),
                                           Secundair<TVermogenSchakelaar>(N, "VS4")}));
  const auto* v3 = Secundair<TVermogenSchakelaar>(N, "VS3");
  EXPECT_EQ(v3->Stroom1.Info, "stroom een");
  // "#12 4 5" then "#12 7": three reserve breakers in that order.
  EXPECT_EQ(v3->ReserveSchakelaars,
            (TRefList<TVermogenSchakelaar>{Secundair<TVermogenSchakelaar>(N, "VS4"),
                                           Secundair<TVermogenSchakelaar>(N, "VS5"),
                                           Secundair<TVermogenSchakelaar>(N, "VS7")}));
  for (const auto& s : N.SecundairLijst) {
    ASSERT_EQ(s->Presentaties.size(), 1u) << s->Naam;
    EXPECT_FALSE(s->Presentaties[0]->Deleted) << s->Naam;
  }
  // Written as K9.12 and read back: the same objects.
  std::string text;
  WriteKeywordNetwerk(N, false, TargetOf(K912), text);
  TReadResult back = ReadWith(ReaderOf(K912), TextLines(text));
  ASSERT_EQ(back.Errors, TStringList{});
  EXPECT_EQ(testing::CountObjects(*back.Netwerk), testing::CountObjects(N));
  EXPECT_EQ(testing::DumpNetwerk(*back.Netwerk), testing::DumpNetwerk(N));
}

// Every positional fixture, written as K9.12 and read back through the 9.12
// reader, holds the same objects: together they hold every section of both
// versions.
TEST(PosReadSecundair, EveryFixtureReadsBackFromK912) {
  for (const char* group : {"net", "branches", "loads", "machines", "secundair"}) {
    for (const char* v : {"94", "95"}) {
      const std::string name = std::string("ketmar/pos/") + group + v + ".knf";
      TReadResult r = ReadWith(std::string_view(v) == "94" ? ReaderOf(K94) : ReaderOf(K95),
                               testing::FixtureLines(name));
      ASSERT_EQ(r.Errors, TStringList{}) << name;
      std::string text;
      WriteKeywordNetwerk(*r.Netwerk, false, TargetOf(K912), text);
      TReadResult back = ReadWith(ReaderOf(K912), TextLines(text));
      ASSERT_EQ(back.Errors, TStringList{}) << name;
      EXPECT_EQ(testing::CountObjects(*back.Netwerk), testing::CountObjects(*r.Netwerk)) << name;
      const std::string a = testing::DumpNetwerk(*r.Netwerk), b = testing::DumpNetwerk(*back.Netwerk);
      EXPECT_EQ(a, b) << name << ": " << testing::FirstDifference(a, b);
    }
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
