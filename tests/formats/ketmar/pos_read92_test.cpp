// The positional readers of Ketmar 9.2 and 9.3: the frame and the reference
// sink of parked numbers, the record differences from 9.5 and the finish
// steps only these versions have, and the fixtures of both versions read into
// the same network as the 9.5 layout of the same records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/common/posreader.h"
#include "formats/ketmar/read/possections.h"
#include "entry/versions.h"
#include "formats/ketmar/versions.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "netdump.h"
#include "postest.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::Named;
using testing::PosRead;
using testing::PosReadText;
using testing::Repeat;
using testing::Replaced;
using testing::TextLines;
using testing::TReadResult;
using TStrings = std::vector<std::string>;

template <class T>
T* FirstElement(const TNetwerk& N) {
  for (const auto& k : N.KnoopLijst)
    for (const auto& e : k->ElementLijst)
      if (IsExactly<T>(e.get())) return CheckedCast<T>(e.get());
  return nullptr;
}

// ---- Frame and sink ----

TEST(PosRead92Frame, TagsSkipped) {
  struct Case {
    const char* tag;
    std::string body;
    TStrings errors;
  };
  const Case cases[] = {
      {"K9.2", "k9.2\r\nK9.2A\r\n", {"Onbekende gegevens: K9.2A"}},
      {"K9.3", "k9.3a\r\nK9.3A\r\n", {}},
      {"K9.3", "K9.2\r\n", {"Onbekende gegevens: K9.2"}},
  };
  for (const Case& c : cases) {
    TReadResult r = PosRead(c.tag, c.body);
    EXPECT_EQ(r.Errors, c.errors) << c.tag << c.body;
    EXPECT_EQ(r.Failed, c.errors.empty() ? 0 : 1) << c.tag << c.body;
  }
}

// The sink of 9.2/9.3 parks bare numbers in the slots the number resolution
// reads; a list record replaces the list of an earlier one of its tag, where
// 9.5 adds role lines up.
TEST(PosRead92Frame, ReferenceSink) {
  TTextLines lines = TextLines("");
  testing::TNetwerkPtr n = testing::NewNetwerk();
  TStringList errors;
  uint8_t failed = 0;
  TOwned<TTrafo> t = CreateTrafo(n.get(), nullptr, nullptr);
  {
    TPosReader r(lines, *n, errors, failed, 0, PositionalReadOf(K93));
    ParkReference(r, *t, "meestertrafo", {false, 1}, 5);
    ParkReference(r, *t, "spanningsregelknooppunt", {true, 1}, 7);
    ParkReference(r, *t, "aardingsknooppunt1", {false, 2}, 0);
    for (const char* record : {"3", "4"}) {
      TPosRefList list(r, *t, "differentiaalbeveiligingvermogenschakelaar", 1);
      list.Add(record);
      list.Add("0");
    }
    ParkAccumulated(r, *t, "reservevermogenschakelaar", 2, "4");
    ParkAccumulated(r, *t, "reservevermogenschakelaar", 2, "7");
  }
  EXPECT_EQ(t->DevInt[1], 5);
  EXPECT_EQ(t->DevReal[1], 7.0);
  EXPECT_EQ(t->DevInt[2], 0);
  EXPECT_EQ(CheckedCast<TParkedLines>(t->DevObject[1].Parked.get())->Lines, (TStringList{"4", "0"}));
  EXPECT_EQ(t->DevString[2], " 4 7");

  TOwned<TTrafo> t95 = CreateTrafo(n.get(), nullptr, nullptr);
  {
    TPosReader r(lines, *n, errors, failed, 0, PositionalReadOf(K95));
    ParkReference(r, *t95, "meestertrafo", {false, 1}, 5);
    ParkReference(r, *t95, "aardingsknooppunt1", {false, 2}, 0);
    for (const char* record : {"3", "4"}) {
      TPosRefList list(r, *t95, "differentiaalbeveiligingvermogenschakelaar", 1);
      list.Add(record);
      list.Add("0");
    }
  }
  EXPECT_EQ(t95->DevInt[1], 0);
  EXPECT_EQ(CheckedCast<TParkedLines>(t95->DevObject[1].Parked.get())->Lines,
            (TStringList{"meestertrafo=5", "differentiaalbeveiligingvermogenschakelaar=3",
                         "differentiaalbeveiligingvermogenschakelaar=4"}));
}

// ---- Network-level sections ----

TEST(PosRead92Sections, ProfilesSelectionsVariants) {
  // A profile of sort -289 reads 289 factors here, 288 in 9.5.
  const std::string profile = "[PROFILE]\r\n#1 1 P ''\r\n#2 -289" + Repeat("0.5", 288) + " 0.25\r\n";
  for (const char* tag : {"K9.2", "K9.3", "K9.5"}) {
    TReadResult r = PosRead(tag, profile);
    ASSERT_EQ(r.Netwerk->PatroonLijst.size(), 1u) << tag;
    EXPECT_EQ(r.Netwerk->PatroonLijst[0]->PatroonType->f[289] == 0.25, std::string(tag) != "K9.5") << tag;
  }
  // Two empty selections of one name: both kept here, one in 9.5.
  for (const auto& [tag, count] : {std::pair{"K9.2", 2u}, {"K9.3", 2u}, {"K9.5", 1u}}) {
    TReadResult r = PosRead(tag, "[SELECTION]\r\n#1 S\r\n#1 S\r\n");
    EXPECT_EQ(r.Netwerk->SelectieLijst.size(), count) << tag;
  }
  // A variant of four fields keeps two, without message; a quote stays.
  for (const char* tag : {"K9.2", "K9.3"}) {
    TReadResult r = PosRead(tag, "[VARIANT]\r\n#1 V'1 'd MESSAGE: m' boodschap S1\r\n[SCENARIO]\r\n#1 S d m V\r\n");
    EXPECT_TRUE(r.Errors.empty()) << tag;
    ASSERT_EQ(r.Netwerk->VariantLijst.size(), 1u) << tag;
    const TVariant& v = *r.Netwerk->VariantLijst[0];
    EXPECT_EQ(v.Naam, "V'1");
    EXPECT_EQ(v.Omschrijving, "d MESSAGE: m");
    EXPECT_EQ(v.Melding, "");
    EXPECT_EQ(v.Scenarios, "");
    ASSERT_EQ(r.Netwerk->ScenarioLijst.size(), 1u) << tag;
    EXPECT_EQ(r.Netwerk->ScenarioLijst[0]->Melding, "");
    EXPECT_EQ(r.Netwerk->ScenarioLijst[0]->Varianten, "");
  }
}

// ---- Nodes and lines ----

const std::string kNode = "[NODE]\r\n#1 1 45000 0 0 0 N1 '' '' 10 1 '' ''" + Repeat("0", 19) + "\r\n";

TEST(PosRead92Nodes, IconAndPresentation) {
  const std::string body = "[SHEET]\r\n#1 1 Net 0 0 100 100\r\n" + kNode + "#6 icoon 255 0 1 2\r\n" +
                           "#9 1 0 0 1 0 1 1 0 0 10 Arial" + Repeat("0", 10) + " 7 8\r\n";
  TReadResult r92 = PosRead("K9.2", body);
  TReadResult r93 = PosRead("K9.3", body);
  ASSERT_EQ(r92.Netwerk->KnoopLijst.size(), 1u);
  ASSERT_EQ(r93.Netwerk->KnoopLijst.size(), 1u);
  const TKnooppunt& k92 = *r92.Netwerk->KnoopLijst[0];
  const TKnooppunt& k93 = *r93.Netwerk->KnoopLijst[0];
  EXPECT_EQ(k92.Icoon.Tekst, "");
  EXPECT_EQ(k92.Icoon.Grootte, 1);
  EXPECT_EQ(k93.Icoon.Tekst, "icoon");
  EXPECT_EQ(k93.Icoon.Grootte, 2);
  EXPECT_EQ(CheckedCast<TKnooppuntPresentatie>(k92.Presentaties[0].get())->IcoonX, 0);
  EXPECT_EQ(CheckedCast<TKnooppuntPresentatie>(k93.Presentaties[0].get())->IcoonX, 7);
}

TEST(PosRead92Nodes, JointYearFromType) {
  const std::pair<const char*, const char*> cases[] = {
      {"'joint 1975'", "1975"}, {"'joint (1968) 2003'", "2003"}, {"joint-1968", "1968"},
      {"2101", ""},             {"19755", ""},                   {"1975b", ""},
  };
  std::string nodes = "[NODE]\r\n";
  for (const char* nr : {"1", "2"})
    nodes += std::string("#1 ") + nr + " 45000 0 0 0 N" + nr + " '' '' 10 1 '' ''" + Repeat("0", 19) + "\r\n";
  for (const auto& [type, jaar] : cases) {
    // A fourth and fifth token (the 9.5 year and failure rate) are not read.
    TReadResult r = PosRead("K9.3", nodes + "[LINE]\r\n#1 1 45000 0 0 0 1 2 V1 1 1 '' '' 0 '' '' 0 0 0 0 0 0\r\n" +
                                     "#2 0.1 0.1 0 0 0 0 200 0 0 10 40 80 160 1 deel\r\n#4 5 52 " + type +
                                     " 1990 0.5\r\n");
    const TVerbinding* v = Named<TVerbinding>(r.Netwerk->TakLijst, "V1");
    ASSERT_NE(v, nullptr) << type << (r.Errors.empty() ? "" : r.Errors[0]);
    ASSERT_EQ(v->Moffen.size(), 1u) << type;
    EXPECT_EQ(v->Moffen[0]->Jaar, jaar) << type;
    EXPECT_EQ(v->Moffen[0]->Faalfrequentie, 0) << type;
  }
}

// ---- Fixtures: the 9.2 and 9.3 layouts against the 9.5 one ----

// The machines: both versions read the network of the 9.5 file, whose source
// "#4" they have no record for (ignored, no message).
TEST(PosRead92Fixtures, Machines) {
  TReadResult r95 = PosReadText(Replaced(testing::PosFixture("machines95.knf"), {{"#4 1 1 1", "#99 1 1 1"}}));
  ASSERT_TRUE(r95.Errors.empty()) << r95.Errors[0];
  for (const char* name : {"machines92.knf", "machines93.knf"}) {
    TReadResult r = PosReadText(testing::PosFixture(name));
    EXPECT_EQ(r.Failed, 0) << name;
    EXPECT_TRUE(r.Errors.empty()) << name;
    EXPECT_EQ(testing::DumpNetwerk(*r.Netwerk), testing::DumpNetwerk(*r95.Netwerk)) << name;
    EXPECT_EQ(FirstElement<TNetvoeding>(*r.Netwerk)->R[2], 0) << name;
  }
}

// The autotransformer start of a 9.2 motor: (5 / 10)² × 6 = 1.5, and the
// check turns connection 3 into 1.
TEST(PosRead92Fixtures, AutotransformerStart) {
  const std::string text = Replaced(testing::PosFixture("machines92.knf"), {{"0 0 0 10 10 0 0 0 '' ''", "0 0 0 10 5 0 0 0 '' ''"},
                                                                {"#2 10 0.2 0.1 5 2 0.85 95", "#2 10 0.2 0.1 6 2 0.85 95"}});
  TReadResult r = PosReadText(text);
  ASSERT_TRUE(r.Errors.empty()) << r.Errors[0];
  const TAsynMot* m = nullptr;
  for (const auto& k : r.Netwerk->KnoopLijst)
    for (const auto& e : k->ElementLijst)
      if (IsExactly<TAsynMot>(e.get()) && e->Naam == "AMot") m = CheckedCast<TAsynMot>(e.get());
  ASSERT_NE(m, nullptr);
  EXPECT_DOUBLE_EQ(m->IaInom, 1.5);
  EXPECT_EQ(m->Aansluitwijze, 1);
}

// The asynchronous machines' trailing earthing of 9.3 never flags; the five
// motor numbers do.
TEST(PosRead92Fixtures, AsynchronousEarthing) {
  const std::string gen = "0.1 0 '' 0 0 0\r\n";
  TReadResult ok = PosReadText(Replaced(testing::PosFixture("machines93.knf"), {{gen, "0.1 0 '' 1 abc 0.5\r\n"}}));
  EXPECT_TRUE(ok.Errors.empty());
  const TAsynGen* g = FirstElement<TAsynGen>(*ok.Netwerk);
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->N);
  EXPECT_EQ(g->Re, 0);
  EXPECT_EQ(g->Xe, 0.5);
  TReadResult cut = PosReadText(Replaced(testing::PosFixture("machines93.knf"), {{gen, "0.1 0 ''\r\n"}}));
  EXPECT_TRUE(cut.Errors.empty());
  TReadResult bad = PosReadText(Replaced(testing::PosFixture("machines93.knf"), {{"0 0 0 10 10 0 0 0 '' ''", "0 0 0 10 x 0 0 0 '' ''"}}));
  ASSERT_EQ(bad.Errors.size(), 1u);
  EXPECT_TRUE(bad.Errors[0].starts_with("Asynchrone motor N3.AMot {")) << bad.Errors[0];
  EXPECT_TRUE(bad.Errors[0].ends_with("}: invalid value;")) << bad.Errors[0];
}

// Loads: P(f) inputs per unit of 50 Hz, the 9.2 capacitor of 27 fields, a
// battery "#11" ignored.
TEST(PosRead92Fixtures, Loads) {
  TReadResult r95 =
      PosReadText(Replaced(testing::PosFixture("loads95.knf"), {{"1.1 0\r\n", "1.1 0\r\n#13 25 1 37.5 1 50 1 62.5 0.5 75 0\r\n"}}));
  ASSERT_TRUE(r95.Errors.empty()) << r95.Errors[0];
  for (const char* name : {"loads92.knf", "loads93.knf"}) {
    TReadResult r = PosReadText(testing::PosFixture(name));
    EXPECT_TRUE(r.Errors.empty()) << name;
    EXPECT_EQ(testing::DumpNetwerk(*r.Netwerk), testing::DumpNetwerk(*r95.Netwerk)) << name;
  }
  TReadResult r = PosReadText(Replaced(testing::PosFixture("loads93.knf"), {{"#13 0.5 1", "#13 1.004 1"}}));
  EXPECT_NEAR(FirstElement<TBelasting>(*r.Netwerk)->Pfregeling.Curve.Input_Hz[1], 50.2, 1e-12);
}

TEST(PosRead92Fixtures, Network) {
  const std::string text93 = testing::PosFixture("net93.knf");
  TReadResult r93 = PosReadText(text93);
  TReadResult r92 = PosReadText(testing::PosFixture("net92.knf"));
  EXPECT_TRUE(r93.Errors.empty());
  EXPECT_TRUE(r92.Errors.empty());
  // Apart from the icon 9.2 ignores, one network.
  TReadResult plain = PosReadText(Replaced(text93, {{"#6 icoon 255 0 1 2\r\n", ""}}));
  EXPECT_EQ(testing::DumpNetwerk(*r92.Netwerk), testing::DumpNetwerk(*plain.Netwerk));
  EXPECT_EQ(r93.Netwerk->KnoopLijst[2]->Icoon.Tekst, "icoon");
  EXPECT_EQ(r93.Netwerk->VariantLijst[0]->Melding, "");
}

// Branches: 9.2 and 9.3 read these sections alike; the capacitances come from
// the extra lines, the booster loses its earthing, tap tables have three
// fields.
TEST(PosRead92Fixtures, Branches) {
  TReadResult r92 = PosReadText(testing::PosFixture("branches92.knf"));
  TReadResult r93 = PosReadText(testing::PosFixture("branches93.knf"));
  ASSERT_TRUE(r93.Errors.empty()) << r93.Errors[0];
  EXPECT_TRUE(r92.Errors.empty());
  EXPECT_EQ(testing::DumpNetwerk(*r92.Netwerk), testing::DumpNetwerk(*r93.Netwerk));
  const TTrafo* t1 = Named<TTrafo>(r93.Netwerk->TakLijst, "T1");
  const TTrafo* t2 = Named<TTrafo>(r93.Netwerk->TakLijst, "T2");
  ASSERT_NE(t1, nullptr);
  ASSERT_NE(t2, nullptr);
  EXPECT_EQ(t1->TrafoType->C1, 2.5);
  EXPECT_EQ(t1->TrafoType->C2, 0);  // two different values
  EXPECT_EQ(t1->TrafoType->C12, 0);
  EXPECT_EQ(t2->TrafoType->C1, 0);
  EXPECT_EQ(t1->SpanningsRegeling.MeesterTrafo, t2);
  const TSpecialTrafo* st = Named<TSpecialTrafo>(r93.Netwerk->TakLijst, "ST1");
  ASSERT_NE(st, nullptr);
  EXPECT_EQ(st->N, 1);
  ASSERT_EQ(st->Trapstand_Uk_Pk_Z0.size(), 2u);
  EXPECT_EQ(st->Trapstand_Uk_Pk_Z0[1].Uk, 2);
  EXPECT_EQ(st->Trapstand_Uk_Pk_Z0[1].Pk, 5);
  EXPECT_EQ(st->Trapstand_Uk_Pk_Z0[1].Z0, 0);
}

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

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
