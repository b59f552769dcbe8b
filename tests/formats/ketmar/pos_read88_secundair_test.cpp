// The secondary sections of the Ketmar positional readers 8.6, 8.7 and 8.8:
// the sections known to the three versions, the breaker record of 39 fields
// (8.8 with the voltage protection's direction and angle behind it), the
// current-protection sorts of the old layout, the [PROTECTION] groups with
// their type names from the extra lines, and the measure-field occupancy of
// a host's terminals only, mostly read over number tables that already
// hold the hosts; and the secondary fixture of 8.9 in the three layouts.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "formats/ketmar/read/possections.h"
#include "entry/versions.h"
#include "formats/ketmar/versions.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "netdump.h"
#include "pos812mask.h"
#include "postest.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::Named;
using testing::Repeat;
using testing::TextLines;
using testing::TReadResult;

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
std::string Breaker(int Nr, const std::string& Host, int Side) {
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
      "[CIRCUIT BREAKER]\n" + Breaker(1, "L9", 1) + "\n"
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
    TSecundairRead r(*c.Version, Breaker(3, "L1", 1) + c.Tail + "\n", {pos::ReadCircuitBreakerSection});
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
  std::string shortRecord = Breaker(3, "L1", 1);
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
  const std::string head = Breaker(3, "L1", 1) + "\n";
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
  const std::string breakers = Breaker(3, "L1", 1) + "\n" + Breaker(5, "L1", 2) + "\n";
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
  TSecundairRead zero(PositionalReadOf(K88), Breaker(3, "L1", 1) + "\n" + Breaker(7, "L3", 2) +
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

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
