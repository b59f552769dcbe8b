// The Ketmar positional element sections of every positional version: the
// element head and presentation, sources, machines, motor groups, loads,
// transformer loads, shunts, wind turbines, batteries and PV.
#include <gtest/gtest.h>

#include <cmath>
#include <exception>
#include <memory>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "entry/versions.h"
#include "formats/common/posreader.h"
#include "formats/ketmar/read/possections.h"
#include "formats/ketmar/versions.h"
#include "model/data.h"
#include "model/deleted.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "netdump.h"
#include "platform/Utils.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "pos812mask.h"
#include "posrecords.h"
#include "postest.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::PosFixture;
using testing::Repeat;
using testing::Replaced;
using testing::TReadResult;
using testing::ReadOverNodes89;
using testing::ReadCleanOverNodes89;
using testing::Transformers89;
using testing::ElementAt;
using testing::PosReadText;
using testing::ReadClean;
using TPairs = std::vector<std::pair<std::string, std::string>>;
using testing::PosRead;
using testing::ReadWith;
using testing::TextLines;
using TStrings = std::vector<std::string>;

// ---- 8.6 to 8.8 ----

// The first element of class T named Naam.
template <class T>
T* ElementNamed(const TNetwerk& Netwerk, const std::string& Naam) {
  for (const auto& k : Netwerk.KnoopLijst)
    for (const auto& e : k->ElementLijst)
      if (e->Naam == Naam) return CheckedCast<T>(e.get());
  return nullptr;
}

// The 8.9 network of the transformer sections and of every element kind
// read from the 8.8, 8.7 and 8.6 layouts (8.6's PV keeps the factory's Q
// curve and flag, which the reference is given after its read).
TEST(PosRead88TakElement, SameNetworkAsThe89Layout) {
  const TReadResult trafo89 = ReadCleanOverNodes89(PositionalReadOf(K89), Transformers89());
  for (const TPosVersion* v : {&PositionalReadOf(K88), &PositionalReadOf(K87), &PositionalReadOf(K86)}) {
    TReadResult r = ReadCleanOverNodes89(*v, Transformers89());
    EXPECT_EQ(testing::DumpNetwerk(*r.Netwerk), testing::DumpNetwerk(*trafo89.Netwerk)) << TagOf(v->Version);
    EXPECT_EQ(r.Netwerk->DwTrafoLijst.size(), 1u);
  }
  for (const std::string version : {"88", "87", "86"}) {
    const TPosVersion& v = version == "88" ? PositionalReadOf(K88) : version == "87" ? PositionalReadOf(K87) : PositionalReadOf(K86);
    std::string text = PosFixture("elements89.knf");
    const std::string reference = testing::ElementReference89(text, version);
    for (const testing::TLayoutChange& c : testing::ElementChanges89(version)) text = Replaced(text, {{c.From, c.To}});
    TReadResult ref = ReadCleanOverNodes89(PositionalReadOf(K89), reference);
    TReadResult r = ReadCleanOverNodes89(v, text);
    ASSERT_NE(r.Netwerk, nullptr);
    if (version == "86") testing::MaskPV86(*ref.Netwerk);
    const std::string dump = testing::DumpNetwerk(*r.Netwerk);
    const std::string expected = testing::DumpNetwerk(*ref.Netwerk);
    EXPECT_EQ(dump, expected) << version << testing::FirstDifference(dump, expected);
  }
}

// The fixtures of 8.6, 8.7 and 8.8 read through the whole readers as the
// 8.9 ones given what the older layouts leave: the node's installation
// before 8.8, and the element records above.
TEST(PosRead88TakElement, FixturesReadAsThe89Ones) {
  for (const std::string version : {"88", "87", "86"}) {
    const std::string reference = testing::ElementReference89(PosFixture("elements89.knf"), version);
    const std::pair<std::string, std::string> files[] = {{"branches89.knf", PosFixture("branches89.knf")},
                                                         {"elements89.knf", reference}};
    for (const auto& [name, text] : files) {
      const std::string file = Replaced(name, {{"89", version}});
      TReadResult r = testing::PosReadText(PosFixture(file));
      ASSERT_TRUE(r.Errors.empty()) << file << ": " << r.Errors[0];
      EXPECT_EQ(r.Failed, 0);
      TReadResult ref = testing::PosReadText(text);
      ASSERT_TRUE(ref.Errors.empty()) << ref.Errors[0];
      const TOwned<TKnooppunt> fresh = CreateKnooppunt(ref.Netwerk.get());
      for (const auto& k : ref.Netwerk->KnoopLijst)
        if (version != "88") k->Installatie = fresh->Installatie;
      if (version == "86" && name == "elements89.knf") testing::MaskPV86(*ref.Netwerk);
      const std::string dump = testing::DumpNetwerk(*r.Netwerk);
      const std::string expected = testing::DumpNetwerk(*ref.Netwerk);
      EXPECT_EQ(dump, expected) << file << testing::FirstDifference(dump, expected);
    }
  }
}

// A network of the 8.9 element fixture's nodes (10 kV) and sheet with Body
// behind it, read as Version.
TReadResult ReadElements(const TPosVersion& Version, const std::string& Body) {
  const std::string text = PosFixture("elements89.knf");
  return ReadOverNodes89(Version, text.substr(0, text.find("\n[SOURCE]") + 1) + Body);
}

// The source's short-circuit powers from the node voltage; the synchronous
// motor's electrical powers made mechanical.
TEST(PosRead88TakElement, SourceAndSynchronousMotorPowers) {
  for (const TPosVersion* v : {&PositionalReadOf(K86), &PositionalReadOf(K87), &PositionalReadOf(K88)}) {
    TReadResult r = ReadElements(*v,
                                 "[SOURCE]\n#1 1 1 0 0 Bron 1 '' 0 0 0 0 0 1 0 20 18 22 0.1 3 0\n"
                                 "[SYNCHRONOUS MOTOR]\n#1 1 3 0 0 SMot 1 '' 0 0 0 0 0 1.0 0.9 0 0 0 0 0 4 0 ''\n"
                                 "#2 10 2 0.9 0.01 0.2 0.1 5" +
                                     Repeat("0", 18) + "\n");
    ASSERT_TRUE(r.Errors.empty()) << r.Errors[0];
    const auto* s = ElementNamed<TNetvoeding>(*r.Netwerk, "Bron");
    ASSERT_NE(s, nullptr);
    EXPECT_NEAR(s->Sk2nom, 346.41, 0.005) << TagOf(v->Version);
    EXPECT_NEAR(s->Sk2min, 311.77, 0.005);
    EXPECT_NEAR(s->Sk2max, 381.05, 0.005);
    const auto* m = ElementNamed<TSynMot>(*r.Netwerk, "SMot");
    ASSERT_NE(m, nullptr);
    EXPECT_DOUBLE_EQ(m->Pmech, 0.96);
    EXPECT_DOUBLE_EQ(m->SynMotType->Pmnom, 1.728);
  }
}

// The generator's Xdss: from Xd2sat before 8.8 (one field fewer), read in
// 8.8, where the 8.7 line is short. 8.6 gives Qref and four type fields as
// optional trailing fields: the TAB behind the last field is consumed with
// it, a second one leaves a rest that is not blank, so the next field is an
// empty token.
TEST(PosRead88TakElement, SynchronousGeneratorLayouts) {
  const std::string gen1 = "[SYNCHRONOUS GENERATOR]\n#1 2 1 0 0 Gen 1 '' 0 0 0 0 0 1 0 u";
  const std::string gen187 = gen1 + " 0.2 0.95 0 1 0 2 4 0 0 0 4 0 ''\n";
  const std::string gen186 = gen1 + " 0.95 0 1 0 2 4 0 0 0 4 0 ''";
  const std::string type32 = "#2 10 2 0.8 -1 1 0.01 0.18" + Repeat("0", 25) + "\n";
  TReadResult r87 = ReadElements(PositionalReadOf(K87), gen187 + type32);
  ASSERT_TRUE(r87.Errors.empty()) << r87.Errors[0];
  const auto* g = ElementNamed<TSynGen>(*r87.Netwerk, "Gen");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->SynGenType->Xdss, 0.18);
  EXPECT_EQ(g->Qref, 0.2);
  TReadResult r88 = ReadElements(PositionalReadOf(K88), gen187 + type32);
  ASSERT_EQ(r88.Errors.size(), 1u);
  EXPECT_TRUE(r88.Errors[0].ends_with(": invalid value;")) << r88.Errors[0];

  struct TCase {
    std::string Gen1;
    std::string Type;
    double Qref;
    double Nnom;
    bool Valid;
  };
  const std::string type28 = "#2 10 2 0.8 -1 1 0.01 0.18" + Repeat("0", 21);
  const TCase cases[] = {
      {gen186 + "\n", type28 + "\n", 0, 3000, true},
      {gen186 + " 0.3\n", type28 + " 1 5 1500\n", 0.3, 1500, true},
      {gen186 + "  \n", type28 + "   \n", 0, 3000, true},
      {gen186 + "\t\n", type28 + " 0\t\n", 0, 3000, true},
      {gen186 + "\t\t\n", type28 + "\n", 0, 3000, false},
      {gen186 + "\n", type28 + " 1\t\t\n", 0, 3000, false},
      {gen186 + " x\n", type28 + "\n", 0, 3000, false},
  };
  for (const TCase& c : cases) {
    TReadResult r = ReadElements(PositionalReadOf(K86), c.Gen1 + c.Type);
    EXPECT_EQ(r.Errors.empty(), c.Valid) << c.Gen1 << c.Type;
    if (!c.Valid) continue;
    const auto* g86 = ElementNamed<TSynGen>(*r.Netwerk, "Gen");
    ASSERT_NE(g86, nullptr);
    EXPECT_EQ(g86->Qref, c.Qref);
    EXPECT_EQ(g86->SynGenType->nnom, c.Nnom);
    EXPECT_EQ(g86->SynGenType->Ikd, 0.0);
    EXPECT_EQ(g86->SynGenType->Xdss, 0.18);
  }
}

// Start over an autotransformer: 8.8 scales the current ratio by the square
// of the start voltage over the node voltage (7/10 x 7/10 x 6 = 2.94, one
// decimal: 2.9) before the check turns the start into a soft starter; 8.7
// gives no voltages and keeps the ratio of its record.
TEST(PosRead88TakElement, AutotransformerStart) {
  const std::string type = "#2 10 0.2 0.1 6 2 0.85 95 1.25 0.86 95 0.75 0.81 95 0.5 0.75 94 0.25 0.54 90" +
                           Repeat("0", 13) + Repeat("0", 7) + "\n";
  struct TCase {
    const TPosVersion* Version;
    std::string Record;
    double IaInom;
  };
  const TCase cases[] = {
      {&PositionalReadOf(K88), " 0.1 3 5 0 0 0 7 0 0 0 '' ''\n", 2.9},
      {&PositionalReadOf(K87), " 0.1 3 5 0 0 0 '' ''\n", 5},
      {&PositionalReadOf(K86), " 0.1 3 4.5 0 0 0 '' ''\n", 4.5},
  };
  for (const TCase& c : cases) {
    TReadResult r =
        ReadElements(*c.Version, "[ASYNCHRONOUS MOTOR]\n#1 2 1 0 0 AMot 1 '' 0 0 0 0 0" + c.Record + type);
    ASSERT_TRUE(r.Errors.empty()) << TagOf(c.Version->Version) << r.Errors[0];
    const auto* m = ElementNamed<TAsynMot>(*r.Netwerk, "AMot");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->IaInom, c.IaInom) << TagOf(c.Version->Version);
    EXPECT_EQ(m->Aansluitwijze, 1);
    EXPECT_TRUE(m->Notitie.ends_with("Aansluitwijze omgezet naar softstarter met Ia/Inom=" +
                                     FloatToText(c.IaInom) + " ."))
        << m->Notitie;
  }
  // The 8.8 line read as 8.7 takes the start voltage for the type name.
  TReadResult r = ReadElements(PositionalReadOf(K87), "[ASYNCHRONOUS MOTOR]\n#1 2 1 0 0 AMot 1 '' 0 0 0 0 0" +
                                                 cases[0].Record + type);
  const auto* m = ElementNamed<TAsynMot>(*r.Netwerk, "AMot");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->AsynMotType->Naam, "7");
}

// The generation mix of 8.7 and 8.8 loads: a line per figure that is not 0,
// in the writers' number format; 8.6 has none. 8.6's load ends in optional
// fields, a present bad one (or an empty token behind two TABs) rejects it.
TEST(PosRead88TakElement, LoadLayouts) {
  const std::string head = "[LOAD]\n#1 3 1 0 0 L 1 '' 0 0 0 0 0 10 5 0 0 0.3 0.3 0.3 0.3 0.4 0.4 0 0 0";
  for (const TPosVersion* v : {&PositionalReadOf(K87), &PositionalReadOf(K88)}) {
    TReadResult r = ReadElements(*v, head + " 0 0 0 0 1 2 3 0 1500 2.5 0 0 H ''\n");
    ASSERT_TRUE(r.Errors.empty()) << r.Errors[0];
    const auto* l = ElementNamed<TBelasting>(*r.Netwerk, "L");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->MAVRO, (TStringList{"Hre=1500", "Wind=2.5"})) << TagOf(v->Version);
  }
  struct TCase {
    std::string Tail;
    bool Valid;
    int32_t N;
  };
  const TCase cases[] = {
      {" 1 2 3 H ''", true, 0},
      {" 1 2 3 H '' 1 2", true, 0},
      {" 1 2 3 H '' 0 0 0 0 0 1 0.5 0.5 0", true, 1},
      {" 1 2 3 H '' x", false, 0},
      {" 1 2 3 H '' 0 0 0 0 0 1\t", true, 1},
      {" 1 2 3 H '' 0 0 0 0 0 1\t\t", false, 0},
      {" 1 2 3", true, 0},
  };
  for (const TCase& c : cases) {
    TReadResult r = ReadElements(PositionalReadOf(K86), head + c.Tail + "\n");
    EXPECT_EQ(r.Errors.empty(), c.Valid) << c.Tail;
    if (!c.Valid) continue;
    const auto* l = ElementNamed<TBelasting>(*r.Netwerk, "L");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->N, c.N) << c.Tail;
    EXPECT_TRUE(l->MAVRO.empty());
  }
}

// The transformer load: harmonics only in 8.8 (a "#3" of 8.7 is ignored);
// 8.6 ends in optional numbers, without generation mix.
TEST(PosRead88TakElement, TransformerLoadLayouts) {
  const std::string head = "[TRANSFORMERLOAD]\n#1 3 1 0 0 T 1 '' 0 0 0 0 0 0.1 0.05 0 0 0 1 2 3";
  const std::string records = "#2 TT 0.4 10 0.4 4 3 1 d yn 5 1 2.5 -2 0 2\n#3" + Repeat("2", 24) + Repeat("0", 24) + "\n";
  struct TCase {
    const TPosVersion* Version;
    std::string Tail;
    bool Valid;
    double Percentage;
    size_t Mavro;
  };
  const TCase cases[] = {
      {&PositionalReadOf(K88), " 0 4 0 0 0 T1 2 H\n", true, 2, 1},
      {&PositionalReadOf(K87), " 0 4 0 0 0 T1 2\n", true, 0, 1},
      {&PositionalReadOf(K86), " T1 2\n", true, 0, 0},
      {&PositionalReadOf(K86), " T1 2 1 2 3 4 5\n", true, 0, 0},
      {&PositionalReadOf(K86), " T1 2 1 x\n", false, 0, 0},
      {&PositionalReadOf(K86), " T1 40000\n", false, 0, 0},
  };
  for (const TCase& c : cases) {
    TReadResult r;
    try {
      r = ReadElements(*c.Version, head + c.Tail + records);
    } catch (const std::exception&) {
      EXPECT_FALSE(c.Valid) << c.Tail;
      continue;
    }
    EXPECT_EQ(r.Errors.empty(), c.Valid) << TagOf(c.Version->Version) << c.Tail;
    if (!c.Valid) continue;
    const auto* t = ElementNamed<TTrafoBel>(*r.Netwerk, "T");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->HarmonischenType->Percentages[3], c.Percentage) << TagOf(c.Version->Version);
    EXPECT_EQ(t->MAVRO.size(), c.Mavro) << TagOf(c.Version->Version);
    EXPECT_EQ(t->TrafoType->Naam, "T1");
    EXPECT_EQ(t->Trapstand, 2);
  }
}

// The PV inverter's "#2": 8.6 gives seven numbers not kept behind the power
// factor (five fields are too few); 8.7 the curve in powers and an optional
// flag.
TEST(PosRead88TakElement, PVInverterLayouts) {
  const std::string head = "[PV]\n#1 4 1 0 0 P 1 '' 0 0 0 0 0 1 0 52 5 1 180 30 0 0 0 0 0 0 ''\n";
  TReadResult r86 = ReadElements(PositionalReadOf(K86), head + "#2 2 R 0.8 0 -0.95\n");
  ASSERT_EQ(r86.Errors.size(), 1u);
  EXPECT_TRUE(r86.Errors[0].ends_with(": invalid value;")) << r86.Errors[0];
  TReadResult r87 = ReadElements(PositionalReadOf(K87), head + "#2 2 R 0.8 0 -0.95 0.95 1 1 0 1 0 1.03 -0.5 1.05 -1\n");
  ASSERT_TRUE(r87.Errors.empty()) << r87.Errors[0];
  const auto* pv = ElementNamed<TPV>(*r87.Netwerk, "P");
  ASSERT_NE(pv, nullptr);
  EXPECT_TRUE(pv->Inverter.Qregeling.GeenPgeenQ);
  EXPECT_TRUE(pv->Inverter.Qregeling.Inductief);
  EXPECT_EQ(pv->Inverter.Qregeling.Cosref, 0.95);
  EXPECT_EQ(pv->Inverter.Qregeling.Curve.Output[1], 0.5);
  EXPECT_EQ(pv->Inverter.Qregeling.Curve.Output[5], -0.5);
}

// A wind turbine's "#11" without rated power: Ik x Unom of 1 x 0.4 gives the
// bound 10 (the check then lifts Pnom with its note line, and writes none for
// Ik/Inom); before any "#2" (0/0) the factory's ratio stays. 8.9 keeps the
// ratio in both cases.
TEST(PosRead88TakElement, WindTurbineIkWithoutRatedPower) {
  const std::string text = PosFixture("elements89.knf");
  const std::string head =
      Replaced(text.substr(0, text.find("\n[SOURCE]") + 1), {{"#1 4 0 0 N4 '' '' 10 ", "#1 4 0 0 N4 '' '' 0.4 "}});
  const std::string w1 = "[WINDTURBINE]\n#1 4 1 0 0 W 1 '' 0 0 0 0 0 10 0.9 0 0 W1\n";
  const std::string type = "#2 0 0 0.4 0 0 0 0 0 0 0 0 0 3 12 25\n";
  struct TCase {
    const TPosVersion* Version;
    std::string Records;
    double IkInom;
  };
  const TOwned<TWindturbine> fresh = CreateWindturbine(nullptr);
  const TCase cases[] = {
      {&PositionalReadOf(K88), type + "#11 1\n", 10},
      {&PositionalReadOf(K86), type + "#11 -1\n", 0},
      {&PositionalReadOf(K87), "#11 1\n" + type, fresh->WindturbineType->IkInom},
      {&PositionalReadOf(K89), type + "#11 1\n", fresh->WindturbineType->IkInom},
  };
  for (const TCase& c : cases) {
    TReadResult r = ReadOverNodes89(*c.Version, head + w1 + c.Records);
    ASSERT_TRUE(r.Errors.empty()) << TagOf(c.Version->Version) << r.Errors[0];
    const auto* w = ElementNamed<TWindturbine>(*r.Netwerk, "W");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->WindturbineType->IkInom, c.IkInom) << TagOf(c.Version->Version);
    EXPECT_EQ(w->WindturbineType->Pnom, 1e-4);
    EXPECT_NE(w->Notitie.find("Pnom"), std::string::npos) << w->Notitie;
    EXPECT_EQ(w->Notitie.find("Ik/Inom"), std::string::npos) << w->Notitie;
  }
}

// ---- 8.9 to 8.11 ----

// The 8.12 element fixture with what an older version cannot give set to
// what its reader leaves.
std::string Elements812As(const std::string& Version) {
  return testing::MaskElements812(PosFixture("elements812.knf"), Version);
}

TEST(PosRead811Elements, SameElementsAsThe812Layout) {
  for (const std::string v : {"811", "810", "89"}) {
    TReadResult ref = ReadClean(Elements812As(v), "8.12 for " + v);
    TReadResult r = ReadClean(PosFixture("elements" + v + ".knf"), v);
    ASSERT_NE(r.Netwerk, nullptr);
    if (v != "811") testing::MaskSourcePowers(*ref.Netwerk, *r.Netwerk, 1);
    const std::string dump = testing::DumpNetwerk(*r.Netwerk);
    const std::string expected = testing::DumpNetwerk(*ref.Netwerk);
    EXPECT_EQ(dump, expected) << v << testing::FirstDifference(dump, expected);
    // "#11" alone gives the current ratio: 0.2 x 10 x sqrt(3) / 2 = 1.73.
    const TWindturbine* w = ElementAt<TWindturbine>(*r.Netwerk, 4, "W");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->WindturbineType->IkInom, 1.7) << v;
    EXPECT_EQ(w->WindturbineType->R_X, 0.5) << v;
    const TPV* pv = ElementAt<TPV>(*r.Netwerk, 4, "P");
    ASSERT_NE(pv, nullptr);
    EXPECT_EQ(pv->Inverter.PUregeling.Aanwezig, v == "811") << v;
    EXPECT_EQ(pv->Inverter.Qregeling.Curve.Output[5], -0.5) << v;
  }
}

// 8.9 and 8.10 multiply the short-circuit powers by the node voltage and the
// square root of 3, 8.11 stores them as read; a product beyond the range of
// a number is a bad value.
TEST(PosRead811Elements, SourcePowers) {
  const std::string from = "1 0 1000 900 1100 0.1";
  for (const std::string v : {"89", "810", "811"}) {
    TReadResult r = ReadClean(Replaced(PosFixture("elements" + v + ".knf"), {{from, "1 0 300 200 400 0.1"}}), v);
    const TNetvoeding* s = ElementAt<TNetvoeding>(*r.Netwerk, 1, "Bron");
    ASSERT_NE(s, nullptr);
    const double f = v == "811" ? 1.0 : 10 * std::sqrt(3.0);
    EXPECT_NEAR(s->Sk2nom, 300 * f, 1e-9) << v;
    EXPECT_NEAR(s->Sk2min, 200 * f, 1e-9) << v;
    EXPECT_NEAR(s->Sk2max, 400 * f, 1e-9) << v;
    if (v == "89") {
      EXPECT_NEAR(s->Sk2nom, 5196.15, 0.005);
    }
  }
  TReadResult r = PosReadText(Replaced(PosFixture("elements810.knf"), {{from, "1 0 1e308 900 1e308 0.1"}}));
  ASSERT_EQ(r.Errors.size(), 1u);
  EXPECT_NE(r.Errors[0].find("invalid value;"), std::string::npos) << r.Errors[0];
  EXPECT_EQ(r.Failed, 1);
}

// The PV inverter's Q kind: a checked 8-bit store in 8.9 and 8.10, read and
// not kept in 8.11 (behind the control selector and its curve).
TEST(PosRead811Elements, PVQKind) {
  const struct {
    const char* File;
    std::string From;
    std::string To;
    int Soort;
    bool PU;
    bool PI;
  } cases[] = {
      {"elements810.knf", "R 0.8 0 -0.95", "R 0.8 2 -0.95", 2, false, false},
      {"elements89.knf", "R 0.8 0 -0.95", "R 0.8 1 -0.95", 1, false, false},
      {"elements811.knf", "1.15 0 0 -0.95", "1.15 0 2 -0.95", 0, true, false},
      {"elements811.knf", "R 0.8 1 0.95", "R 0.8 2 0.95", 0, false, true},
      // Another selector passes over ten tokens of any kind.
      {"elements811.knf", "R 0.8 1 0.95 1 1 1", "R 0.8 0 x 1 1 1", 0, false, false},
  };
  for (const auto& c : cases) {
    TReadResult r = ReadClean(Replaced(PosFixture(c.File), {{c.From, c.To}}), c.File + std::string(" ") + c.To);
    const TPV* pv = ElementAt<TPV>(*r.Netwerk, 4, "P");
    ASSERT_NE(pv, nullptr);
    EXPECT_EQ(pv->Inverter.Qregeling.Soort, c.Soort) << c.File << c.To;
    EXPECT_EQ(pv->Inverter.PUregeling.Aanwezig, c.PU) << c.File << c.To;
    EXPECT_EQ(pv->Inverter.PIregeling.Aanwezig, c.PI) << c.File << c.To;
    EXPECT_TRUE(pv->Inverter.Qregeling.Inductief);
  }
  EXPECT_THROW(PosReadText(Replaced(PosFixture("elements810.knf"), {{"R 0.8 0 -0.95", "R 0.8 200 -0.95"}})),
               ERangeError);
}

// One record of a fixture changed: what each version takes and rejects.
TEST(PosRead811Elements, RecordDifferences) {
  const struct {
    const char* File;
    std::string From;
    std::string To;
    const char* Error;  // empty: read without errors
  } cases[] = {
      // The transformer load of 28 fields: the 8.12 line is read shifted.
      {"elements811.knf", " 0 1 2 3 0 0 0 0 0 T1", " 0 0.2 0.1 0 0.3 1 2 3 0 0 0 0 0 T1", "invalid value;"},
      // The motor's field 18 is a number, even though it is not kept.
      {"elements810.knf", "0.1 3 5 0 0 10 6", "0.1 3 5 0 0 x 6", "invalid value;"},
      // The wind turbine's "#11" is one number: more is ignored, no "#12".
      {"elements811.knf", "#11 0.2\n", "#11 0.2 x\n#12 x\n", ""},
      {"elements89.knf", "#11 0.2\n", "#11 x\n", "invalid value;"},
      // No active filter before 8.13: "#3" of a capacitor is passed over.
      {"elements89.knf", "[SHUNTCOIL]", "#3 x\n[SHUNTCOIL]", ""},
      // The 8.9 and 8.10 PV inverter has no control selector: its line in
      // 8.11 is read shifted and its last Q point taken for the Q kind.
      {"elements811.knf", "R 0.8 1 0.95 1 1 1 1.05 0.5 1.1 0 1.15 0 0 -0.95 1", "R 0.8 0 -0.95 1", "invalid value;"},
  };
  for (const auto& c : cases) {
    const std::string text = PosFixture(c.File);
    ASSERT_NE(text.find(c.From), std::string::npos) << c.File << c.From;
    TReadResult r = PosReadText(Replaced(text, {{c.From, c.To}}));
    if (*c.Error == 0) {
      EXPECT_TRUE(r.Errors.empty()) << c.File << c.To << r.Errors[0];
      EXPECT_EQ(r.Failed, 0) << c.File << c.To;
    } else {
      ASSERT_FALSE(r.Errors.empty()) << c.File << c.To;
      EXPECT_NE(r.Errors[0].find(c.Error), std::string::npos) << r.Errors[0];
      EXPECT_EQ(r.Failed, 1) << c.File << c.To;
    }
  }
  // Without a rated power the wind turbine's current ratio keeps the
  // factory's.
  TReadResult r = ReadClean(Replaced(PosFixture("elements811.knf"), {{"#2 0 2 10 0", "#2 0 0 10 0"}}), "Pnom 0");
  const TWindturbine* w = ElementAt<TWindturbine>(*r.Netwerk, 4, "W");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->WindturbineType->IkInom, 1.0);
}

// ---- 8.12 to 8.14 ----

std::string Masked815(const char* Version) { return testing::MaskElements815(PosFixture("elements815.knf"), Version); }

// The same elements in the 8.12, 8.13, 8.14 and 8.15 layouts give equal
// dumps, once the 8.15 file gives what an older version cannot as the
// reader leaves it.
TEST(PosRead812Elements, SameElementsAsThe815Layout) {
  for (const char* v : {"814", "813", "812"}) {
    TReadResult r815 = ReadClean(Masked815(v), std::string("8.15 masked for ") + v);
    TReadResult r = ReadClean(PosFixture(std::string("elements") + v + ".knf"), v);
    ASSERT_NE(r.Netwerk, nullptr);
    EXPECT_EQ(testing::DumpNetwerk(*r.Netwerk), testing::DumpNetwerk(*r815.Netwerk)) << v;
  }
}

// What the fixtures hold: the values each version derives its own way.
TEST(PosRead812Elements, DerivedValues) {
  for (const char* v : {"814", "813", "812"}) {
    TReadResult r = ReadClean(PosFixture(std::string("elements") + v + ".knf"), v);
    const TNetwerk& n = *r.Netwerk;
    const TWindturbine* w = ElementAt<TWindturbine>(n, 4, "W");
    ASSERT_NE(w, nullptr) << v;
    // Q outputs 1 0 0 -0.5 -1 of a type of Pnom 2.
    EXPECT_EQ(w->Inverter.Qregeling.Curve.Output[1], 0.5) << v;
    EXPECT_EQ(w->Inverter.Qregeling.Curve.Output[4], -0.25) << v;
    EXPECT_TRUE(w->Inverter.Qregeling.Inductief) << v;
    EXPECT_EQ(w->Inverter.Qregeling.Soort, 1) << v;
    EXPECT_EQ(w->WindturbineType->IkInom, 1.7) << v;
    EXPECT_EQ(w->WindturbineType->WindCuttingOut, 25.0) << v;
    const TPV* pv = ElementAt<TPV>(n, 4, "P");
    ASSERT_NE(pv, nullptr);
    EXPECT_EQ(pv->Inverter.Qregeling.Curve.Output[5], -0.5) << v;
    const TAsynMot* m = ElementAt<TAsynMot>(n, 2, "AMot");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->CosOmvormer, 0.9) << v;
    EXPECT_EQ(m->HarmonischenType->Percentages[49], 5.0) << v;
    EXPECT_EQ(m->HarmonischenType->Hoeken[49], 98.0) << v;
    EXPECT_EQ(m->HarmonischenType->Percentages[51], 0.0) << v;
    const TAsynMot* g = ElementAt<TAsynMot>(n, 2, "Groep");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Pmech, 100.0) << v;
    EXPECT_EQ(g->Aantal, 3) << v;
    const TSynGen* gen = ElementAt<TSynGen>(n, 2, "Gen");
    ASSERT_NE(gen, nullptr);
    EXPECT_EQ(gen->IsochroneRegeling, std::string(v) != "812") << v;
    EXPECT_EQ(gen->Pnom_, std::string(v) == "812" ? 0.0 : 2.0) << v;
    const TCondensator* c = ElementAt<TCondensator>(n, 3, "C");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->ActiefFilter.Percentages[51], 100.0) << v;
    EXPECT_EQ(c->ActiefFilter.Percentages[49], std::string(v) == "812" ? 100.0 : 20.0) << v;
  }
}

// One record of a fixture changed: what each version takes and rejects.
TEST(PosRead812Elements, RecordDifferences) {
  const std::string gen813 = "1 0 u 0 0.95 0 1 0 2 4 0 0 0 4 2 0 '' 1";
  const std::string grp = "#2 10 200 0.1 5 2 0.85 95 1.25 0.86 95 0.75 0.81 95 0.5 0.75 94 0.25 0.54 90";
  const struct {
    const char* File;
    std::string From;
    std::string To;
    std::string Error;  // empty: read without errors
  } cases[] = {
      // 8.13: a word where the isochronous control stands is no error.
      {"elements813.knf", gen813, "1 0 u 0 0.95 0 1 0 2 4 0 0 0 4 2 0 '' x", ""},
      // 8.12 has two generator fields fewer than 8.14: the 8.14 line is
      // read shifted and fails.
      {"elements812.knf", "1 0 u 0 0.95 0 1 0 2 4 0 0 0 4 0 ''", "1 0 1 u 0 0.95 0 1 0 2 4 0 0 0 4 2 0 ''",
       "invalid value;"},
      // The source ends at its profile; the 8.15 powers are not read and its
      // harmonics record is no tag of the section.
      {"elements814.knf", "1 0 1000 900 1100 0.1 3 0\n", "1 0 1000 900 1100 0.1 3 0\n#3 x\n", ""},
      {"elements814.knf", "1 0 1000 900 1100 0.1 3 0\n", "1 0 1000 900 1100 0.1 3\n", "invalid value;"},
      // A 8.14 group type stopping inside its tail fails; 8.13 does not read
      // behind the part-load points.
      {"elements814.knf", grp + "\n", grp + " 0 0\n", "invalid value;"},
      {"elements813.knf", grp + " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n", grp + " x\n", ""},
      // 8.12: the motor's trailing power factor may be missing.
      {"elements812.knf", "0 '' '' 0.9\n", "0 '' ''\n", ""},
      // Harmonics of 48 values: 47 fail.
      {"elements814.knf", "#3 1 1 1", "#3 1 1", "invalid value;"},
      // The active filter: 26 values in 8.13, none in 8.12 (the record is
      // passed over).
      {"elements813.knf", "#3 0 1 50", "#3 0 50", "invalid value;"},
      {"elements812.knf", "[SHUNTCOIL]", "#3 x\n[SHUNTCOIL]", ""},
      // 8.13 "#11" needs its R/X, 8.12 not.
      {"elements813.knf", "#11 0.2 0.2", "#11 0.2", "invalid value;"},
      {"elements812.knf", "#11 0.2 0.2", "#11 0.2", ""},
      // 8.14 wind turbines have no "#5", "#7" and "#11".
      {"elements814.knf", "W1\n", "W1\n#5 x\n#7 x\n#11 x\n", ""},
      // 8.13 batteries and PV without the current ratio: an 8.14 "#2" is
      // read shifted.
      {"elements813.knf", "#2 1 '' ''", "#2 1 x ''", ""},
      {"elements813.knf", "#2 2 R 0.8", "#2 2 1.1 R 0.8", "invalid value;"},
  };
  for (const auto& c : cases) {
    const std::string text = PosFixture(c.File);
    ASSERT_NE(text.find(c.From), std::string::npos) << c.File << c.From;
    TReadResult r = PosReadText(Replaced(text, {{c.From, c.To}}));
    if (c.Error.empty()) {
      EXPECT_TRUE(r.Errors.empty()) << c.File << c.To << r.Errors[0];
      EXPECT_EQ(r.Failed, 0) << c.File << c.To;
    } else {
      ASSERT_FALSE(r.Errors.empty()) << c.File << c.To;
      EXPECT_NE(r.Errors[0].find(c.Error), std::string::npos) << r.Errors[0];
      EXPECT_EQ(r.Failed, 1) << c.File << c.To;
    }
  }
}

// The 8.13 wind turbine's current ratio: 0.5 x 0.4 x sqrt(3) / 0.2 = 1.73
// gives 1.7; without a rated power the ratio stays as it was (the factory's
// 1) and the Q outputs are 0. A "#12" before any "#2" divides by the
// factory's Pnom 0 and so stores 0 as well.
TEST(PosRead812Elements, WindTurbineRatios) {
  const std::string type = "#2 0 2 10 0 0 0 0 0 0 0 0 0 3 12 25\n";
  const struct {
    TPairs Pairs;
    double IkInom;
    double Output1;  // of a Q curve output 1
  } cases[] = {
      {{{"#2 0 2 10 0", "#2 0 0.2 0.4 0"}, {"#11 0.2 0.2", "#11 0.5 0.2"}}, 1.7, 0.75},
      {{{"#2 0 2 10 0", "#2 0 0 0.4 0"}, {"#11 0.2 0.2", "#11 0.5 0.2"}}, 1.0, 0.0},
      {{{type, ""}, {"#9 1 1200 40", type + "#9 1 1200 40"}}, 1.0, 0.0},
  };
  for (const auto& c : cases) {
    TReadResult r = ReadClean(Replaced(PosFixture("elements813.knf"), c.Pairs), "8.13 wind turbine");
    const TWindturbine* w = ElementAt<TWindturbine>(*r.Netwerk, 4, "W");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->WindturbineType->IkInom, c.IkInom);
    // 1 / 0.2 is 5, which the check brings back to its bound 0.75.
    EXPECT_EQ(w->Inverter.Qregeling.Curve.Output[1], c.Output1);
    EXPECT_EQ(w->Inverter.Qregeling.Curve.Output[2], 0.0);
  }
}

// A quotient beyond the range of a number is never stored: the Q output of
// -1e308 over a Pnom of 0.5, the current ratio of 1e308 x 10 x sqrt(3) / 2
// reject the wind turbine as an invalid value.
TEST(PosRead812Elements, QuotientsBeyondRange) {
  const struct {
    const char* File;
    TPairs Pairs;
  } cases[] = {
      {"elements814.knf", {{"W1\n#2 2 10", "W1\n#2 0.5 10"}, {"1.05 -1\n", "1.05 -1e308\n"}}},
      {"elements813.knf", {{"#11 0.2 0.2", "#11 1e308 0.2"}}},
  };
  for (const auto& c : cases) {
    TReadResult r = PosReadText(Replaced(PosFixture(c.File), c.Pairs));
    ASSERT_EQ(r.Errors.size(), 1u) << c.File;
    EXPECT_NE(r.Errors[0].find("invalid value;"), std::string::npos) << r.Errors[0];
    EXPECT_EQ(r.Failed, 1);
  }
}

// An 8.13 generator without its trailing Boolean is not isochronous; a
// transformer load's tap position beyond 16 bits ends the read with the
// range error, as in 8.15.
TEST(PosRead812Elements, GeneratorAndTapPosition) {
  TReadResult r = ReadClean(Replaced(PosFixture("elements813.knf"),
                                     {{"4 2 0 '' 1\n", "4 2 0\n"}}),
                            "8.13 generator");
  const TSynGen* gen = ElementAt<TSynGen>(*r.Netwerk, 2, "Gen");
  ASSERT_NE(gen, nullptr);
  EXPECT_FALSE(gen->IsochroneRegeling);
  for (const char* v : {"812", "813", "814"})
    EXPECT_THROW(PosReadText(Replaced(PosFixture(std::string("elements") + v + ".knf"), {{"T1 2 ''", "T1 40000 ''"}})),
                 ERangeError)
        << v;
}

// ---- 8.15 to 9.1 ----

// A sheet and node 1, drawn, in the layout of Tag, then Sections.
std::string Body(const std::string& Tag, const std::string& Sections) {
  const std::string node = Repeat("0", Tag == "K8.15" ? 16 : Tag == "K9.0" ? 18 : 19);
  std::string sheet = Tag == "K8.15" ? "[SHEET]\r\n#1 1 Net 0 100 100\r\n" : "[SHEET]\r\n#1 1 Net 0 0 100 100\r\n";
  return sheet + "[NODE]\r\n#1 1 0 0 N1 '' '' 10 1 '' ''" + node +
         "\r\n#9 1 0 0 1 0 1 1 0 0 10 Arial" + Repeat("0", 12) + "\r\n" + Sections;
}

// The lead run of an element "#1" on node 1: 12 fields, the non-preferent
// flag as NietPreferent gives it (empty: none).
std::string Lead(const std::string& Sub, const std::string& Naam, const std::string& NietPreferent) {
  return "#1 1 " + Sub + " 0 0 " + Naam + " 1 ''" + Repeat("0", 5) + (NietPreferent.empty() ? "" : " " + NietPreferent);
}
const std::string kDrawn = "\r\n#9 1 0 40 1 1 1 1 0 10 Arial" + Repeat("0", 10) + "\r\n";

template <class T>
T* FirstElement(TReadResult& R) {
  return CheckedCast<T>(R.Netwerk->KnoopLijst.at(0)->ElementLijst.at(0).get());
}
TNetvoeding* Source(TReadResult& R) { return FirstElement<TNetvoeding>(R); }

// 9.0 reads the non-preferent flag unless the file's tag is "K9.0A": the same
// record is one field out of step under the other tag.
TEST(PosRead91Elements, NonPreferentFollowsTheTag) {
  const std::string withoutFlag = "[SOURCE]\r\n" + Lead("1", "B", "") + " 1 0 100 90 110 0.1 3 0 0 0 0 0" + kDrawn;
  for (const char* tag : {"K9.0", "K9.0A"}) {
    TReadResult r = testing::ReadWith(ReaderOf(K90),
                                      testing::TextLines(std::string(tag) + "\r\nNETWORK\r\n" + Body("K9.0", withoutFlag)));
    if (std::string(tag) == "K9.0A") {
      ASSERT_TRUE(r.Errors.empty()) << r.Errors[0];
      EXPECT_FALSE(Source(r)->NietPreferent);
      EXPECT_EQ(Source(r)->Uref, 1);
      EXPECT_EQ(Source(r)->Sk2nom, 100);
    } else {
      // Uref taken as the flag, the profile number missing: a bad value.
      ASSERT_EQ(r.Errors.size(), 1u);
      EXPECT_NE(r.Errors[0].find("invalid value;"), std::string::npos);
    }
  }
  TReadResult r = PosRead("K9.1", Body("K9.1", "[SOURCE]\r\n" + Lead("1", "B", "1") +
                                                  " 1 0 100 90 110 0.1 3 0.5 2 0 0 0" + kDrawn));
  ASSERT_TRUE(r.Errors.empty()) << r.Errors[0];
  EXPECT_TRUE(Source(r)->NietPreferent);
  EXPECT_EQ(Source(r)->Smin, 0.5);
  EXPECT_EQ(Source(r)->Smax, 2);
}

// An 8.15 source has no Pmin and Pmax, and its harmonics are the odd orders.
TEST(PosRead91Elements, Source815OddHarmonics) {
  std::string harm = "#3 10 5" + Repeat("0", 47) + " 7" + Repeat("0", 48);
  TReadResult r = PosRead("K8.15", Body("K8.15", "[SOURCE]\r\n" + Lead("1", "B", "") +
                                                     " 1 0 100 90 110 0.1 3 0 0 0" + kDrawn + harm + "\r\n"));
  ASSERT_TRUE(r.Errors.empty()) << r.Errors[0];
  const THarmonischenType& h = *Source(r)->HarmonischenType;
  EXPECT_EQ(h.Percentages[3], 10);
  EXPECT_EQ(h.Percentages[5], 5);
  EXPECT_EQ(h.Percentages[2], 0);
  EXPECT_EQ(h.Percentages[4], 0);
  EXPECT_EQ(h.Hoeken[3], 7);
}

// Motor powers: the electrical power times 0.96; the type's apparent power
// times its power factor and 0.96. 9.0 gives four numbers behind the motor's
// own fields, the autotransformer start in every version.
TEST(PosRead91Elements, MotorsAndAutotransformerStart) {
  TReadResult r = PosRead("K9.1", Body("K9.1", "[SYNCHRONOUS MOTOR]\r\n" + Lead("1", "M", "0") +
                                                  " 100 0.9 0 0 0 0 0 0 0 ''" + kDrawn +
                                                  "#2 10 100 0.9" + Repeat("0", 22) + "\r\n"));
  ASSERT_TRUE(r.Errors.empty()) << r.Errors[0];
  TSynMot* m = FirstElement<TSynMot>(r);
  EXPECT_DOUBLE_EQ(m->Pmech, 96);
  EXPECT_DOUBLE_EQ(m->SynMotType->Pmnom, 86.4);
  for (const char* tag : {"K9.0", "K8.15"}) {
    const std::string np = std::string(tag) == "K9.0" ? "0" : "";
    const std::string type =
        "#2 10 0.2 0.1 6 2 0.85 95 1.25 0.86 95 0.75 0.81 95 0.5 0.75 94 0.25 0.54 90" + Repeat("0", 20);
    TReadResult a = PosRead(tag, Body(tag, "[ASYNCHRONOUS MOTOR]\r\n" + Lead("1", "A", np) +
                                               " 0.1 3 1 5 0 0 10 6 0 0 0 '' ''" + kDrawn + type + "\r\n"));
    ASSERT_TRUE(a.Errors.empty()) << tag << a.Errors[0];
    TAsynMot* am = FirstElement<TAsynMot>(a);
    EXPECT_DOUBLE_EQ(am->IaInom, 2.2) << tag;
    EXPECT_EQ(am->Aansluitwijze, 1) << tag;
  }
}

// The generation mix of 8.15 and 9.0 loads: only values not 0, as MAVRO
// lines. 9.0 reads the impedance flag leniently; 9.1 requires it.
TEST(PosRead91Elements, LoadGenerationMixAndImpedance) {
  const std::string load = " 10 5 0 0 1 1 1 1 1 1 0 0 0 0 0 0 0 0 0 0";
  TReadResult r = PosRead("K9.0", Body("K9.0", "[LOAD]\r\n" + Lead("1", "L", "0") + load + " 0 0 3 0 0 H" + kDrawn));
  ASSERT_TRUE(r.Errors.empty()) << r.Errors[0];
  TBelasting* l = FirstElement<TBelasting>(r);
  EXPECT_EQ(l->MAVRO, (TStringList{"Wind=3"}));
  EXPECT_FALSE(l->HarmonischeImpedantie);
  TReadResult mix = PosRead("K8.15", Body("K8.15", "[LOAD]\r\n" + Lead("1", "L", "") + load +
                                                       " 12.5 0 0 0 0.25 H ''" + kDrawn));
  ASSERT_TRUE(mix.Errors.empty()) << mix.Errors[0];
  EXPECT_EQ(FirstElement<TBelasting>(mix)->MAVRO, (TStringList{"Zonnepanelen=12.5", "WKK=0.25"}));
  EXPECT_TRUE(FirstElement<TBelasting>(mix)->HarmonischeImpedantie);
  TReadResult k91 = PosRead("K9.1", Body("K9.1", "[LOAD]\r\n" + Lead("1", "L", "0") + load + " H" + kDrawn));
  ASSERT_EQ(k91.Errors.size(), 1u);
  EXPECT_NE(k91.Errors[0].find("invalid value;"), std::string::npos);
}

// The second harmonics set of an 8.15 load counts only when its own set is
// all zero.
TEST(PosRead91Elements, Load815SecondHarmonics) {
  const std::string head = "[LOAD]\r\n" + Lead("1", "L", "") + " 10 5 0 0 1 1 1 1 1 1 0 0 0 0 0 0 0 0 0 0" +
                           Repeat("0", 5) + " H Tweede" + kDrawn;
  const std::string second = "#4 4" + Repeat("0", 97) + "\r\n";
  for (const bool ownValues : {false, true}) {
    const std::string own = "#3 " + std::string(ownValues ? "9" : "0") + Repeat("0", 97) + "\r\n";
    TReadResult r = PosRead("K8.15", Body("K8.15", head + own + second));
    ASSERT_TRUE(r.Errors.empty()) << r.Errors[0];
    const THarmonischenType& h = *FirstElement<TBelasting>(r)->HarmonischenType;
    EXPECT_EQ(h.Percentages[3], ownValues ? 9 : 4);
    EXPECT_EQ(h.Naam, ownValues ? "H" : "Tweede");
  }
}

// The Q control's negative factor is inductive; a battery's control kind 2
// leaves the note and is no error.
TEST(PosRead91Elements, InvertersAndBatteries) {
  const std::string inv = " 0" + Repeat("1", 10) + " 0" + Repeat("0", 10) + " 0 0 0 1 -0.9 1" + Repeat("0", 10);
  TReadResult w = PosRead("K9.1", Body("K9.1", "[WINDTURBINE]\r\n" + Lead("1", "W", "0") + " 1 10 1 0 80 ''" +
                                                  kDrawn + "#3" + inv + "\r\n"));
  ASSERT_TRUE(w.Errors.empty()) << w.Errors[0];
  EXPECT_DOUBLE_EQ(FirstElement<TWindturbine>(w)->Inverter.Qregeling.Cosref, 0.9);
  EXPECT_TRUE(FirstElement<TWindturbine>(w)->Inverter.Qregeling.Inductief);
  TReadResult old = PosRead("K8.15", Body("K8.15", "[WINDTURBINE]\r\n" + Lead("1", "W", "") + " 1 10 1 0 80 ''" +
                                                       kDrawn + "#12 2" + Repeat("1", 10) + " 1 -0.95 1" +
                                                       Repeat("0", 10) + "\r\n"));
  ASSERT_TRUE(old.Errors.empty()) << old.Errors[0];
  EXPECT_FALSE(FirstElement<TWindturbine>(old)->Inverter.PUregeling.Aanwezig);
  EXPECT_EQ(FirstElement<TWindturbine>(old)->Inverter.Qregeling.Soort, 1);
  EXPECT_TRUE(FirstElement<TWindturbine>(old)->Inverter.Qregeling.Inductief);
  TReadResult a = PosRead("K9.1", Body("K9.1", "[ACCU]\r\n" + Lead("1", "A", "0") + " 0.5 50 0 10 0 ''" + kDrawn +
                                                  "#2 1 1.1 '' '' 2" + Repeat("1", 20) + "\r\n"));
  ASSERT_TRUE(a.Errors.empty()) << a.Errors[0];
  EXPECT_EQ(a.Failed, 0);
  EXPECT_EQ(FirstElement<TAccu>(a)->Notitie, "P(t)-regeling is vervallen. Gebruik een profiel hiervoor.");
  EXPECT_FALSE(FirstElement<TAccu>(a)->Inverter.PUregeling.Aanwezig);
}

// The same elements in the 8.15, 9.0, 9.1 and 9.2 layouts: equal dumps, with
// what a layout lacks masked in the 9.2 network.
TEST(PosRead91Elements, SameNetworkAsTheNewerLayout) {
  for (const char* base : {"machines", "loads"}) {
    for (const char* v : {"91", "90", "815"}) {
      std::string text92 = testing::PosFixture(std::string(base) + "92.knf");
      const bool old = std::string(v) != "91";
      if (std::string(base) == "loads") {
        text92 = Replaced(text92, {{"#13 0.5 1 0.75 1 1 1 1.25 0.5 1.5 0\r\n", ""}});
        if (old) text92 = Replaced(text92, {{"#4 M1\r\n#4 M2", "#4 Zonnepanelen=1.5\r\n#4 Wind=3"}});
        if (std::string(v) == "815")
          text92 = Replaced(text92, {{"#12 0.9 1 0.95 1 1 1 1.05 0.5 1.1 0\r\n", ""},
                                     {"1 2 3 H 0", "1 2 3 H 1"},
                                     {"#2 1 1.1 '' '' 1", "#2 1 1.1 '' '' 0"}});
      }
      TReadResult r92 = PosReadText(text92);
      ASSERT_TRUE(r92.Errors.empty()) << r92.Errors[0];
      for (auto& k : r92.Netwerk->KnoopLijst) {
        for (auto& e : k->ElementLijst) {
          if (auto* s = dynamic_cast<TNetvoeding*>(e.get()); s != nullptr && std::string(v) == "815")
            for (int n = 2; n <= 100; n += 2) s->HarmonischenType->Percentages[n] = 0;
          if (auto* m = dynamic_cast<TAsynMot*>(e.get()); m != nullptr && std::string(v) == "815")
            for (int n = 2; n <= 100; n += 2) m->HarmonischenType->Percentages[n] = 0;
        }
      }
      TReadResult r = PosReadText(testing::PosFixture(std::string(base) + v + ".knf"));
      ASSERT_TRUE(r.Errors.empty()) << base << v << r.Errors[0];
      EXPECT_EQ(r.Failed, 0);
      EXPECT_EQ(testing::DumpNetwerk(*r.Netwerk), testing::DumpNetwerk(*r92.Netwerk)) << base << v;
    }
  }
}

// ---- 9.2 and 9.3 ----

template <class T>
T* FirstElement(const TNetwerk& N) {
  for (const auto& k : N.KnoopLijst)
    for (const auto& e : k->ElementLijst)
      if (IsExactly<T>(e.get())) return CheckedCast<T>(e.get());
  return nullptr;
}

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

// ---- 9.4 and 9.5 ----

std::string Zeros(int N) {
  std::string s;
  for (int i = 0; i < N; ++i) s += i == 0 ? "0" : " 0";
  return s;
}

// Nodes 1 and 2 on sheet 1, node 3 on no sheet.
std::string Nodes() {
  std::string s = "[SHEET]\n#1 1 Net 0 0 100 100\n[NODE]\n";
  for (const char* nr : {"1", "2", "3"}) {
    s += std::string("#1 ") + nr + " 45000 0 0 0 N" + nr + " '' '' 10 1 '' '' " + Zeros(19) + "\n";
    if (nr[0] != '3') s += "#9 1 0 0 1 0 1 1 0 0 10 Arial " + Zeros(12) + "\n";
  }
  return s;
}

// The common start of "#1": node, sub-number, ..., name, switch state.
std::string Start(int Node, int SubNr, const std::string& Name = "E") {
  return "#1 " + std::to_string(Node) + " " + std::to_string(SubNr) + " 45000 0 0 0 " + Name + " 1 '' " + Zeros(6);
}
std::string Drawn(int Sheet = 1) {
  return "#9 " + std::to_string(Sheet) + " 30 50 1 1 1 1 0 10 Arial " + Zeros(10) + "\n";
}

const std::string kSource = " 1 0 1000 900 1100 0.1 1 0 0 0 0 0\n";
const std::string kSynGen = " 1 0 0 C 0 0.95 0 1 0 0 0 0 0 0 0 0 0 0 ''\n#2 10 2 0.8 -1 1 0.01 0.2 " + Zeros(26) + "\n";
const std::string kSynMot = " 100 0.9 0 0 0 0 0 0 0 ''\n#2 10 1000 0.9 " + Zeros(22) + "\n";
const std::string kAsynMot = " 0.1 0 0 0 0 1 5 0 0 0 '' ''\n";
const std::string kMotorGroup = " 7 1 100 0 ''\n";
// The type records up to their flags; the generator's two flags and the
// motor's three come before the two curve flags.
const std::string kAsynGenTypeHead = "#2 10 0.2 0.1 5 2 0.85 1.25 0.86 0.75 0.81 0.5 0.75 0.25 0.54 " + Zeros(9);
const std::string kAsynMotTypeHead =
    "#2 10 0.2 0.1 5 2 0.85 95 1.25 0.86 95 0.75 0.81 95 0.5 0.75 94 0.25 0.54 90 " + Zeros(8);

TReadResult Read95(const std::string& Body) {
  return ReadWith(ReaderOf(K95), TextLines("K9.5\nNETWORK\n" + Nodes() + Body));
}

// The body behind the nodes, read by the reader of the version tag.
TReadResult ReadTagged(std::string_view Tag, const std::string& Body) {
  return ReadWith(Tag == "K9.4" ? ReaderOf(K94) : ReaderOf(K95),
                  TextLines(std::string(Tag) + "\nNETWORK\n" + Nodes() + Body));
}

TStrings Masked(const TStringList& Errors) {
  static const std::regex kGuid("\\{[0-9A-F-]{36}\\}");
  TStrings out;
  for (const std::string& e : Errors) out.push_back(std::regex_replace(e, kGuid, "{G}"));
  return out;
}

size_t ElementCount(const TNetwerk& N, int32_t Node) {
  return N.KnoopLijst.at(static_cast<size_t>(Node - 1))->ElementLijst.size();
}

// Which elements the finish keeps: grid feeds one per node unless the first
// counts as deleted, identity by exact kind and sub-number.
TEST(PosReadElement, FinishOfElements) {
  struct Case {
    std::string body;
    size_t kept;  // on node 1
    TStrings errors;
  };
  const Case cases[] = {
      {"[SOURCE]\n" + Start(1, 1) + kSource + Drawn() + Start(1, 2) + kSource, 1,
       {"Netvoeding E {G} aan N1: reeds spanningsregelende element(en) aan knooppunt; "}},
      // The first source has no presentation: it counts as deleted.
      {"[SOURCE]\n" + Start(1, 1) + kSource + Start(1, 1) + kSource, 1,
       {"Netvoeding N1.E {G}: double number;"}},
      {"[SOURCE]\n" + Start(1, 1) + kSource + Start(1, 2) + kSource, 2, {}},
      // A synchronous generator and motor are of different kinds.
      {"[SYNCHRONOUS GENERATOR]\n" + Start(1, 1) + kSynGen + "[SYNCHRONOUS MOTOR]\n" + Start(1, 1) + kSynMot, 2, {}},
      // An asynchronous motor and a motor group are both kind 5.
      {"[ASYNCHRONOUS MOTOR]\n" + Start(1, 1) + kAsynMot + "[ASYNCHRONOUS MOTORGROUP]\n" + Start(1, 1) + kMotorGroup,
       1, {"Asynchrone motor N1.E {G}: double number;"}},
      // A node never read: the check refuses it.
      {"[SYNCHRONOUS MOTOR]\n" + Start(9, 1) + kSynMot, 0, {"Synchrone motor E {G} aan ?: knooppunt niet toegekend; "}},
      // Fewer than 198 numbers, a curve flag without its block, a record
      // that ends after the node.
      {"[SOURCE]\n" + Start(1, 1) + kSource + "#4 1 2 3\n", 0, {"Netvoeding N1.E {G}: invalid value;"}},
      {"[ASYNCHRONOUS MOTOR]\n" + Start(1, 1) + kAsynMot + kAsynMotTypeHead + " 0 0 0 1 0\n",
       0, {"Asynchrone motor N1.E {G}: invalid value;"}},
      {"[SOURCE]\n#1 1\n", 0, {"Netvoeding N1. {G}: invalid value;"}},
  };
  for (const Case& c : cases) {
    TReadResult r = Read95(c.body);
    EXPECT_EQ(Masked(r.Errors), c.errors) << c.body;
    EXPECT_EQ(r.Failed, c.errors.empty() ? 0 : 1) << c.body;
    EXPECT_EQ(ElementCount(*r.Netwerk, 1), c.kept) << c.body;
  }
}

// "#9": snapped position, a sheet made on demand, and the presentations that
// cannot be drawn beside their node.
TEST(PosReadElement, Presentations) {
  struct Case {
    int node;
    int sheet;
    bool placed;
  };
  const Case cases[] = {{1, 1, true}, {1, 12, false}, {1, 0, false}, {3, 1, false}};
  for (const Case& c : cases) {
    TReadResult r = Read95("[SYNCHRONOUS MOTOR]\n" + Start(c.node, 1) + kSynMot + Drawn(c.sheet));
    ASSERT_EQ(r.Errors, TStringList{}) << c.sheet;
    const auto& e = r.Netwerk->KnoopLijst.at(static_cast<size_t>(c.node - 1))->ElementLijst.at(0);
    const auto* p = CheckedCast<TElementPresentatie>(e->Presentaties.at(0).get());
    EXPECT_EQ(p->Unplaced, !c.placed) << c.sheet;
    EXPECT_EQ(p->Deleted, !c.placed) << c.sheet;
    EXPECT_EQ(p->X, 40);
    EXPECT_EQ(p->Y, 60);
    EXPECT_EQ(p->Lettertype, "Arial");
    EXPECT_EQ(p->KnooppuntPresentatie != nullptr, c.placed) << c.sheet;
    EXPECT_EQ(IsElementDeleted(e.get()), !c.placed) << c.sheet;
  }
  // Sheet 12 was made, named by its number, and stays.
  TReadResult r = Read95("[SYNCHRONOUS MOTOR]\n" + Start(9, 1) + kSynMot + Drawn(12));
  ASSERT_EQ(r.Netwerk->SheetLijst.size(), 2u);
  EXPECT_EQ(r.Netwerk->SheetLijst[1]->Naam, "Blad 12");
}

// The fixtures hold every kind of this reader, drawn, with the forward
// references; 9.4 and 9.5 give the same network.
TEST(PosReadElement, Fixtures) {
  TReadResult r94 = ReadWith(ReaderOf(K94), testing::FixtureLines("ketmar/pos/machines94.knf"));
  TReadResult r = ReadWith(ReaderOf(K95), testing::FixtureLines("ketmar/pos/machines95.knf"));
  ASSERT_EQ(r.Errors, TStringList{});
  EXPECT_EQ(r94.Errors, TStringList{});
  EXPECT_EQ(testing::DumpNetwerk(*r94.Netwerk), testing::DumpNetwerk(*r.Netwerk));
  const TNetwerk& n = *r.Netwerk;
  ASSERT_EQ(n.KnoopLijst.size(), 4u);
  TKnooppunt* n4 = n.KnoopLijst[3].get();

  const auto& bron = *CheckedCast<TNetvoeding>(n.KnoopLijst[0]->ElementLijst.at(0).get());
  EXPECT_EQ(bron.Sk2nom, 1000);
  EXPECT_EQ(bron.HarmonischenType->Percentages[100], 1);
  EXPECT_EQ(bron.HarmonischenType->Hoeken[2], 0);
  EXPECT_EQ(bron.R[100], 1);
  EXPECT_EQ(bron.X[2], 0);

  const auto& node2 = n.KnoopLijst[1]->ElementLijst;
  ASSERT_EQ(node2.size(), 2u);
  const auto& gen = *CheckedCast<TSynGen>(node2[0].get());
  EXPECT_EQ(gen.Regeling, sgrU);  // "u"
  EXPECT_EQ(gen.QgrensTaktiek, 2);
  EXPECT_EQ(gen.RegelKnooppunt, n4);
  EXPECT_EQ(gen.AardingsKnooppunt, n4);
  EXPECT_EQ(gen.PQgrens[1][10], 10);
  EXPECT_EQ(gen.PQgrens[2][10], 5);
  const auto& mot = *CheckedCast<TSynMot>(node2[1].get());
  EXPECT_EQ(mot.Pmech, 100 * 0.96);
  EXPECT_EQ(mot.SynMotType->Pmnom, 1000 * 0.9 * 0.96);
  EXPECT_DOUBLE_EQ(mot.SynMotType->Pmnom, 864);
  EXPECT_EQ(mot.AardingsKnooppunt, n4);
  EXPECT_EQ(mot.SynMotType->Rendement, 96);  // the factory's efficiency

  const auto& node3 = n.KnoopLijst[2]->ElementLijst;
  ASSERT_EQ(node3.size(), 3u);
  // Generator: only the electrical curve.
  const auto& agen = *CheckedCast<TAsynGen>(node3[0].get());
  EXPECT_EQ(agen.AsynGenType->TmechChar[1][10], 0);
  EXPECT_EQ(agen.AsynGenType->TelChar[1][10], 10);
  EXPECT_EQ(agen.AsynGenType->TelChar[2][10], 20);
  // Motor: both curves; the soft start of connection 3 by its check.
  const auto& amot = *CheckedCast<TAsynMot>(node3[1].get());
  EXPECT_EQ(amot.AsynMotType->TmechChar[2][1], 2);
  EXPECT_EQ(amot.AsynMotType->TelChar[1][10], 10);
  EXPECT_EQ(amot.Aansluitwijze, 1);
  EXPECT_FALSE(amot.Notitie.empty());
  EXPECT_EQ(amot.Aantal, 1);
  EXPECT_EQ(amot.HarmonischenType->Percentages[2], 1);
  // Motor group: none counted is one, open; half the rated power.
  const auto& groep = *CheckedCast<TAsynMot>(node3[2].get());
  EXPECT_EQ(groep.Aantal, 1);
  EXPECT_FALSE(groep.Closed);
  EXPECT_EQ(groep.Pmech, 100);
  EXPECT_EQ(groep.HarmonischenType->Naam, "");
  EXPECT_EQ(groep.HarmonischenType->Percentages[2], 0);
}

// The asynchronous type records hold as many fields as their two curve
// flags ask for; the last seven always land in the equivalent circuit.
TEST(PosReadElement, AsynchronousCurveFlags) {
  const std::string curve = "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 ";
  for (const bool mech : {false, true}) {
    for (const bool el : {false, true}) {
      const std::string flags = std::string(mech ? "1 " : "0 ") + (el ? "1 " : "0 ");
      const std::string curves = (mech ? curve : "") + (el ? curve : "");
      const std::string circuit = "0.5 0.6 0.7 0.8 0.9 1.1 1.2";
      TReadResult r = Read95("[ASYNCHRONOUS GENERATOR]\n" + Start(1, 1) + " 0.1 0 0 0 0 ''\n" + kAsynGenTypeHead +
                             " 0 0 " + flags + curves + circuit + "\n[ASYNCHRONOUS MOTOR]\n" + Start(1, 1) + kAsynMot +
                             kAsynMotTypeHead + " 0 0 0 " + flags + curves + circuit + "\n");
      ASSERT_EQ(r.Errors, TStringList{}) << mech << el;
      const auto& els = r.Netwerk->KnoopLijst[0]->ElementLijst;
      ASSERT_EQ(els.size(), 2u);
      const TAsynGenType& g = *CheckedCast<TAsynGen>(els[0].get())->AsynGenType;
      const TAsynMotType& m = *CheckedCast<TAsynMot>(els[1].get())->AsynMotType;
      EXPECT_EQ(g.TmechChar[2][10], mech ? 20 : 0);
      EXPECT_EQ(m.TelChar[1][1], el ? 1 : 0);
      EXPECT_EQ(g.Rs, 0.5);
      EXPECT_EQ(g.Xr2l, 1.2);
      EXPECT_EQ(m.Rs, 0.5);
      EXPECT_EQ(m.Xr2l, 1.2);
    }
  }
}

// Role numbers 0 keep nothing; a motor group without type record has no
// power.
TEST(PosReadElement, ZeroReferencesAndEmptyGroup) {
  TReadResult r = Read95("[SYNCHRONOUS GENERATOR]\n" + Start(1, 1) + kSynGen + "[ASYNCHRONOUS MOTORGROUP]\n" +
                         Start(2, 1) + " 7 4 50 0 ''\n");
  ASSERT_EQ(r.Errors, TStringList{});
  const auto& gen = *CheckedCast<TSynGen>(r.Netwerk->KnoopLijst[0]->ElementLijst.at(0).get());
  EXPECT_EQ(gen.RegelKnooppunt, nullptr);
  EXPECT_EQ(gen.AardingsKnooppunt, nullptr);
  const auto& groep = *CheckedCast<TAsynMot>(r.Netwerk->KnoopLijst[1]->ElementLijst.at(0).get());
  EXPECT_EQ(groep.Aantal, 4);
  EXPECT_TRUE(groep.Closed);
  EXPECT_EQ(groep.Pmech, 0);
}

// With the option byte "#9" makes no presentation but keeps the element
// undeleted: a first source so marked holds the node's voltage control.
TEST(PosReadElement, OptionByteKeepsElementsUndeleted) {
  TReadResult r;
  r.Netwerk = testing::NewNetwerk();
  ReaderOf(K95)(TextLines("K9.5\nNETWORK\n" + Nodes() + "[SOURCE]\n" + Start(1, 1) + kSource + Drawn() +
                                 "#10 note\n" + Start(1, 2) + kSource),
                       *r.Netwerk, r.Errors, r.Warnings, r.Failed, nullptr, 1);
  EXPECT_EQ(Masked(r.Errors),
            TStrings{"Netvoeding E {G} aan N1: reeds spanningsregelende element(en) aan knooppunt; "});
  ASSERT_EQ(ElementCount(*r.Netwerk, 1), 1u);
  const TElement& e = *r.Netwerk->KnoopLijst[0]->ElementLijst[0];
  EXPECT_TRUE(e.ForceUndeleted);
  EXPECT_TRUE(e.Presentaties.empty());
  EXPECT_TRUE(e.Notitie.empty());
}

// The generator's control letter in any case; any other text keeps the
// power-factor control without error.
TEST(PosReadElement, ControlLetters) {
  const std::pair<const char*, TSynGenRegeling> cases[] = {
      {"u", sgrU}, {"Q", sgrQ}, {"c", sgrCos}, {"X", sgrCos}, {"''", sgrCos}};
  for (const auto& [letter, regeling] : cases) {
    std::string body = kSynGen;
    body.replace(body.find(" C "), 3, std::string(" ") + letter + " ");
    TReadResult r = Read95("[SYNCHRONOUS GENERATOR]\n" + Start(1, 1) + body);
    ASSERT_EQ(r.Errors, TStringList{}) << letter;
    EXPECT_EQ(CheckedCast<TSynGen>(r.Netwerk->KnoopLijst[0]->ElementLijst.at(0).get())->Regeling, regeling) << letter;
  }
}

// Load "#1" behind the common start: powers, phase shares, behaviour 5
// (never read), growth -1, profile 0, earthing through node 4 (read later),
// consumers, harmonics name, harmonic impedance.
const std::string kLoad = " 10 5 1 0 0.2 0.3 0.3 0.3 0.5 0.4 5 -1 0 2 0.1 0.2 4 7 8 9 H1 1\n";

std::string Numbers(int From, int To) {
  std::string s;
  for (int i = From; i <= To; ++i) s += " " + std::to_string(i);
  return s;
}

// Controls, harmonics, outside-system lines, the earthing node further on,
// and what rejects or keeps a second load on the node.
TEST(PosReadElement, Loads) {
  const std::string later = "[NODE]\n#1 4 45000 0 0 0 N4 '' '' 10 1 '' '' " + Zeros(19) + "\n";
  for (const char* tag : {"K9.4", "K9.5"}) {
    TReadResult r = ReadTagged(
        tag, "[LOAD]\n#12" + Numbers(1, 10) + "\n" + Start(1, 1) + kLoad + "#12 0.9 1 0.95 1 1 1 1.05 0.5 1.1 0" +
                 "\n#13 49 1 49.5 1 50 1 50.5 0.5 51 0\n#14" + Numbers(11, 20) + " 5\n#4  A 1 \t\n#4   \n#4 B\n#3" +
                 Numbers(1, 198) + "\n" + Drawn() + Start(1, 1, "F") + kLoad + Start(2, 1) + kLoad + "#14" +
                 Numbers(1, 10) + "\n" + Start(1, 2, "G") + " 1 0 0 0 1 1 1 1 1 1 0 0 0 0 0 0 0 0 0 0 '' 0\n" + later);
    EXPECT_EQ(Masked(r.Errors), (TStrings{"Belasting N1.F {G}: double number;", "Belasting N2.E {G}: invalid value;"}));
    EXPECT_EQ(r.Failed, 1);
    ASSERT_EQ(ElementCount(*r.Netwerk, 1), 2u);
    EXPECT_EQ(ElementCount(*r.Netwerk, 2), 0u);
    const auto& l = *CheckedCast<TBelasting>(r.Netwerk->KnoopLijst[0]->ElementLijst[0].get());
    EXPECT_EQ(l.P, 10);
    EXPECT_TRUE(l.Asymmetrisch);
    EXPECT_EQ(l.fp[1], 0.2);
    EXPECT_EQ(l.fq[3], 0.4);
    EXPECT_NE(l.Gedrag, nullptr);  // the check's default for an unknown number
    EXPECT_NE(l.Groei, nullptr);
    EXPECT_EQ(l.N, 2);
    EXPECT_EQ(l.AardingsKnooppunt, r.Netwerk->KnoopLijst.at(3).get());
    EXPECT_EQ(l.Kleinverbruikers, 9);
    EXPECT_TRUE(l.HarmonischeImpedantie);
    EXPECT_TRUE(l.PUregeling.Aanwezig);
    EXPECT_EQ(l.PUregeling.Curve.Input[5], 1.1);
    EXPECT_EQ(l.PUregeling.Curve.Output[4], 0.5);
    EXPECT_TRUE(l.Pfregeling.Aanwezig);
    EXPECT_EQ(l.Pfregeling.Curve.Input_Hz[5], 51);  // Hz, as read
    EXPECT_TRUE(l.PIregeling.Aanwezig);
    EXPECT_EQ(l.PIregeling.Meetvelden[1], nullptr);  // no measure field 5 was read
    EXPECT_EQ(l.MAVRO, (TStringList{"A 1", "B"}));
    ASSERT_NE(l.HarmonischenType, nullptr);
    EXPECT_EQ(l.HarmonischenType->Naam, "H1");
    EXPECT_EQ(l.HarmonischenType->Percentages[2], 1);
    EXPECT_EQ(l.HarmonischenType->Percentages[100], 99);
    EXPECT_EQ(l.HarmonischenType->Hoeken[100], 198);
    // No harmonics name, no record; earthing node 0 keeps none.
    const auto& g = *CheckedCast<TBelasting>(r.Netwerk->KnoopLijst[0]->ElementLijst[1].get());
    EXPECT_EQ(g.HarmonischenType, nullptr);
    EXPECT_EQ(g.AardingsKnooppunt, nullptr);
    EXPECT_FALSE(g.PUregeling.Aanwezig);
  }
}

// Transformer loads (clamped taps, a type repaired by the check), shunt
// capacitors (the odd orders of the active filter), shunt and zigzag coils;
// identity is the exact kind.
TEST(PosReadElement, TransformerLoadsAndShunts) {
  const std::string trafoBel = " 0.1 0.05 0 0 0 0.2 0.1 0 0.3 0 1 2 3 T1 40000 ''\n";
  for (const char* tag : {"K9.4", "K9.5"}) {
    TReadResult r = ReadTagged(tag, "[TRANSFORMERLOAD]\n" + Start(1, 1) + trafoBel +
                         "#2 TT 0.4 10 0.4 4 3 1 d yn 5 1 2.5 -40000 0 40000\n#4 M\n" + Start(2, 1) + trafoBel +
                         "[SHUNTCAPACITOR]\n" + Start(1, 1) + " 0.5 10 0 0 0 0 0 1 0.9 1.1 0 0 0\n#3 0 5" +
                         Numbers(1, 49) + "\n[SHUNTCOIL]\n" + Start(1, 1) + " 0.6 10 0 0 0 0 0 1 0.9 1.1\n" +
                         "[ZIGZAGCOIL]\n" + Start(1, 1) + " 1 0.1 0.2 0 Z1\n#2 3 4\n");
    ASSERT_EQ(r.Errors, TStringList{});
    const auto& els = r.Netwerk->KnoopLijst[0]->ElementLijst;
    ASSERT_EQ(els.size(), 4u);
    const auto& t = *CheckedCast<TTrafoBel>(els[0].get());
    EXPECT_EQ(t.Belasting.P, 0.1);
    EXPECT_EQ(t.Opwekking.Q, 0.1);
    EXPECT_EQ(t.PV.Pnom, 0.3);
    EXPECT_EQ(t.Kleinverbruikers, 3);
    EXPECT_EQ(t.TrafoType->Naam, "T1");
    EXPECT_EQ(t.TrafoType->Unom1, 10);
    EXPECT_EQ(t.TrafoType->Schak1, sD);
    EXPECT_EQ(t.TrafoType->Schak2, sYN);
    EXPECT_EQ(t.TrafoType->Klok, 5);
    EXPECT_EQ(t.MAVRO, TStringList{"M"});
    // Without "#2" the type made without node is repaired to the node.
    const auto& t2 = *CheckedCast<TTrafoBel>(r.Netwerk->KnoopLijst[1]->ElementLijst.at(0).get());
    EXPECT_EQ(t2.TrafoType->Unom1, r.Netwerk->KnoopLijst[1]->Unom);
    const auto& c = *CheckedCast<TCondensator>(els[1].get());
    const auto fresh = CreateCondensator(nullptr);
    EXPECT_EQ(c.Q, 0.5);
    EXPECT_TRUE(c.SpanningsRegeling.Aan);
    EXPECT_EQ(c.ActiefFilter.Inom, 5);
    EXPECT_EQ(c.ActiefFilter.Percentages[3], 1);
    EXPECT_EQ(c.ActiefFilter.Percentages[99], 49);
    for (int n = 2; n <= 100; n += 2) EXPECT_EQ(c.ActiefFilter.Percentages[n], fresh->ActiefFilter.Percentages[n]) << n;
    const auto& s = *CheckedCast<TSpoel>(els[2].get());
    EXPECT_EQ(s.Q, 0.6);
    EXPECT_TRUE(s.Regeling);
    const auto& z = *CheckedCast<TNultrafo>(els[3].get());
    EXPECT_EQ(z.N, 1);
    EXPECT_EQ(z.Xe, 0.2);
    EXPECT_EQ(z.NulTrafoType->Naam, "Z1");
    EXPECT_EQ(z.NulTrafoType->X0, 4);
  }
}

// A wind turbine's task clamped to a byte and kept as read; the Q control's
// sign into its direction; the Q control kind by version.
TEST(PosReadElement, WindTurbines) {
  struct Case {
    const char* tag;
    const char* opgave;
    const char* soort;
    const char* cosref;
    int storedOpgave;
    int storedSoort;
    bool inductief;
  };
  const Case cases[] = {
      {"K9.5", "5", "1", "-0.95", 5, 1, true},     {"K9.5", "300", "1", "0.95", 127, 1, false},
      {"K9.4", "1", "258", "-0.95", 1, 2, true},   {"K9.4", "-300", "2", "0.95", 128, 2, false},
  };
  for (const Case& c : cases) {
    const std::string body = "[WINDTURBINE]\n" + Start(1, 1) + " " + c.opgave +
                             " 10 1 0 80 W1\n#2 2 0.69 1.1 0.1 3 12 25 30\n#11 " + c.soort + " " + c.cosref +
                             " 1" + Numbers(1, 10) + "\n#13" + Numbers(41, 50) + "\n#14" + Numbers(1, 10) + " 0 0 0\n";
    TReadResult r = ReadTagged(c.tag, body);
    ASSERT_EQ(r.Errors, TStringList{}) << body;
    const auto& w = *CheckedCast<TWindturbine>(r.Netwerk->KnoopLijst[0]->ElementLijst.at(0).get());
    EXPECT_EQ(static_cast<int>(w.Opgave), c.storedOpgave) << body;
    EXPECT_EQ(w.Inverter.Qregeling.Soort, c.storedSoort) << body;
    EXPECT_EQ(w.Inverter.Qregeling.Cosref, 0.95) << body;
    EXPECT_EQ(w.Inverter.Qregeling.Inductief, c.inductief) << body;
    EXPECT_TRUE(w.Inverter.Qregeling.GeenPgeenQ);
    EXPECT_EQ(w.Windsnelheid, 10);
    EXPECT_EQ(w.Ashoogte, 80);
    EXPECT_EQ(w.WindturbineType->Naam, "W1");
    EXPECT_EQ(w.WindturbineType->WindCuttedOut, 30);
    EXPECT_FALSE(w.Inverter.PUregeling.Aanwezig);
    EXPECT_TRUE(w.Inverter.Pfregeling.Aanwezig);
    EXPECT_EQ(w.Inverter.Pfregeling.Curve.Input_Hz[1], 41);
    EXPECT_TRUE(w.Inverter.PIregeling.Aanwezig);
  }
  // 9.5 stores the kind checked: 200 is a range error.
  EXPECT_THROW(Read95("[WINDTURBINE]\n" + Start(1, 1) + " 0 10 1 0 80 W1\n#11 200 0.9 0" + Numbers(1, 10) + "\n"),
               ERangeError);
}

// The battery's control kind picks the control "#12" fills; the retired
// P(t) control leaves a line in the note; the Q control's sign into its
// direction, read in "#2" by 9.4 and in "#11" by 9.5.
TEST(PosReadElement, Batteries) {
  const std::string points = "#12" + Numbers(1, 20) + " 0\n";
  const std::string q95 = "#11 1 -0.95 0" + Numbers(1, 10) + "\n";
  const std::string pt = "P(t)-regeling is vervallen. Gebruik een profiel hiervoor.";
  struct Case {
    const char* tag;
    std::string records;
    bool pu;
    bool pi;
    std::string note;
    int richting;
  };
  const Case cases[] = {
      {"K9.5", "#2 1 2 '' '' 1\n" + points + q95, true, false, "", 1},
      {"K9.5", "#2 1 2 '' '' 3\n" + points, false, true, "", 0},
      {"K9.5", "#2 1 2 '' '' 2\n" + points, false, false, pt, 0},
      {"K9.5", "#10 a\n#2 1 2 '' '' 2\n", false, false, "a\r\n" + pt, 0},
      {"K9.5", "#10 a\x14\n#2 1 2 '' '' 2\n", false, false, "a\r\n" + pt, 0},
      // Points before the control kind are not kept.
      {"K9.5", points + "#2 1 2 '' '' 1\n", true, false, "", 0},
      {"K9.4", "#2 1 2 '' '' -0.95 1\n" + points + q95, true, false, "", 1},
      {"K9.4", "#2 1 2 '' '' 0.95 3\n" + points, false, true, "", 0},
  };
  for (const Case& c : cases) {
    const std::string body = "[ACCU]\n" + Start(1, 1) + " 5 50 0 10 0 ''\n" + c.records;
    TReadResult r = ReadTagged(c.tag, body);
    ASSERT_EQ(r.Errors, TStringList{}) << body;
    const auto& a = *CheckedCast<TAccu>(r.Netwerk->KnoopLijst[0]->ElementLijst.at(0).get());
    EXPECT_EQ(a.Inverter.PUregeling.Aanwezig, c.pu) << body;
    EXPECT_EQ(a.Inverter.PIregeling.Aanwezig, c.pi) << body;
    // The check's adjustment lines follow.
    EXPECT_TRUE(a.Notitie.starts_with(c.note)) << body << a.Notitie;
    if (c.note.empty()) {
      EXPECT_EQ(a.Notitie.find("P(t)"), std::string::npos) << body;
    }
    EXPECT_EQ(a.Inverter.Qregeling.Richting, c.richting) << body;
    if (c.richting == 1) {
      EXPECT_EQ(a.Inverter.Qregeling.Cosref, 0.95) << body;
    }
    EXPECT_EQ(a.Inverter.Snom, 1);
    EXPECT_EQ(a.Capaciteit, 10);
  }
}

// PV: latitude before longitude, three panels, the harmonics name missing at
// the end of "#1" without error; the Q control's sign into Inductief, its
// kind 258 kept as its low byte by 9.4.
TEST(PosReadElement, PV) {
  for (const char* tag : {"K9.4", "K9.5"}) {
    for (const char* cosref : {"-0.95", "0.95"}) {
      const std::string kind = std::string_view(tag) == "K9.4" ? "258 " : "2 ";
      const std::string body = "[PV]\n" + Start(1, 1) + " 1 0 52 5" + Numbers(1, 9) + "\n#2 2 1.1 R 0.8\n#4" +
                               Numbers(1, 10) + "\n#11 " + kind + cosref + " 0" + Numbers(1, 10) + "\n#12" +
                               Numbers(1, 10) + "\n#14" + Numbers(1, 10) + " 0 0 0\n";
      TReadResult r = ReadTagged(tag, body);
      ASSERT_EQ(r.Errors, TStringList{}) << body;
      const auto& p = *CheckedCast<TPV>(r.Netwerk->KnoopLijst[0]->ElementLijst.at(0).get());
      EXPECT_EQ(p.Breedtegraad, 52);
      EXPECT_EQ(p.Lengtegraad, 5);
      EXPECT_EQ(p.Paneel[1].Pnom, 1);
      EXPECT_EQ(p.Paneel[3].Helling, 9);
      EXPECT_EQ(p.HarmonischenType->Naam, "");
      EXPECT_EQ(p.Inverter.Uuit, 0.8);
      EXPECT_EQ(p.Inverter.RendementType->Naam, "R");
      EXPECT_EQ(p.Inverter.RendementType->Output[5], 10);
      EXPECT_EQ(p.Inverter.Qregeling.Soort, 2);
      EXPECT_EQ(p.Inverter.Qregeling.Cosref, 0.95);
      EXPECT_EQ(p.Inverter.Qregeling.Inductief, cosref[0] == '-');
      EXPECT_TRUE(p.Inverter.PUregeling.Aanwezig);
      EXPECT_TRUE(p.Inverter.PIregeling.Aanwezig);
    }
  }
}

// The fixtures of loads, shunts and inverter elements: 9.4 and 9.5 give the
// same network.
TEST(PosReadElement, LoadFixtures) {
  TReadResult r94 = ReadWith(ReaderOf(K94), testing::FixtureLines("ketmar/pos/loads94.knf"));
  TReadResult r95 = ReadWith(ReaderOf(K95), testing::FixtureLines("ketmar/pos/loads95.knf"));
  ASSERT_EQ(r95.Errors, TStringList{});
  EXPECT_EQ(r94.Errors, TStringList{});
  EXPECT_EQ(testing::DumpNetwerk(*r94.Netwerk), testing::DumpNetwerk(*r95.Netwerk));
  EXPECT_EQ(ElementCount(*r95.Netwerk, 1), 5u);
  EXPECT_EQ(ElementCount(*r95.Netwerk, 2), 3u);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
