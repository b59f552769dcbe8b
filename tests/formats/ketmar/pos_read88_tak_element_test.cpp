// The transformer and element sections of the positional readers of Ketmar
// 8.6, 8.7 and 8.8: the 8.9 fixture networks in the older layouts read into
// equal dumps, and the records these versions read their own way (the
// generator's missing Xdss and 8.6's optional fields, the motor without the
// autotransformer step before 8.8, the load and transformer load without
// generation mix or harmonics, the old PV Q control, the wind turbine "#11"
// without rated power). The sheet and node sections of the fixtures are read
// by the 8.9 reader, the rest by the version under test over the same number
// tables.
#include <gtest/gtest.h>

#include <cmath>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/ketmar/read/possections.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "netdump.h"
#include "pos812mask.h"
#include "platform/Utils.h"
#include "platform/text.h"
#include "postest.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::Named;
using testing::PosFixture;
using testing::Repeat;
using testing::Replaced;
using testing::TReadResult;

// The main loop of a positional read over the sections of R's version.
void ReadSections(TPosReader& R) {
  std::string line, word;
  while (NextTopWord(R, line, word)) {
    word = AsciiUpperCase(word);
    if (word == "NETWORK" || word == "[]" || word.starts_with("K8.")) continue;
    bool handled = false;
    for (const TPosSection& e : R.Version.Sections) {
      if (R.FileVersion() < e.First || R.FileVersion() > e.Last || word != e.Header) continue;
      e.Reader(R);
      handled = true;
      break;
    }
    if (!handled) R.Fail("Onbekende gegevens: " + word);
  }
}

// A fixture text read: its lines up to the first section behind [NODE] by
// the 8.9 reader, the rest by Version over the same number tables, then
// Version's steps after the last line.
TReadResult ReadOverNodes89(const TPosVersion& Version, const std::string& Text) {
  const size_t nodes = Text.find("\n[NODE]");
  const size_t rest = Text.find("\n[", nodes + 1);
  EXPECT_NE(rest, std::string::npos);
  const TTextLines head = testing::TextLines(Text.substr(0, rest + 1));
  const TTextLines body = testing::TextLines(Text.substr(rest + 1));
  TReadResult r;
  r.Netwerk = testing::NewNetwerk();
  TPosReader r89(head, *r.Netwerk, r.Errors, r.Failed, 0, PositionalReadOf(K89));
  ReadSections(r89);
  TPosReader R(body, *r.Netwerk, r.Errors, r.Failed, 0, Version);
  R.Indexen = std::move(r89.Indexen);
  ReadSections(R);
  for (const TPosAfterStep step : Version.AfterRead)
    RunAfterReadStep(step, R.Indexen, *r.Netwerk, r.Warnings, nullptr);
  return r;
}

TReadResult ReadClean(const TPosVersion& Version, const std::string& Text) {
  TReadResult r = ReadOverNodes89(Version, Text);
  EXPECT_TRUE(r.Errors.empty()) << TagOf(Version.Version) << ": " << (r.Errors.empty() ? "" : r.Errors[0]);
  EXPECT_EQ(r.Failed, 0) << TagOf(Version.Version);
  return r;
}

// A fixture with the sections named left out (record lines included).
std::string WithoutSections(const std::string& Text, const std::vector<std::string>& Headers) {
  std::string out;
  bool skip = false;
  for (size_t at = 0; at < Text.size();) {
    size_t end = Text.find('\n', at);
    end = end == std::string::npos ? Text.size() : end + 1;
    const std::string_view line(Text.data() + at, end - at);
    if (line.starts_with("[")) {
      skip = false;
      for (const std::string& h : Headers) skip = skip || line.starts_with(h);
    }
    if (!skip) out += line;
    at = end;
  }
  return out;
}

// The 8.9 branch fixture with only the transformer sections behind its
// nodes.
std::string Transformers89() {
  return WithoutSections(PosFixture("branches89.knf"), {"[LINE]", "[CABLE]", "[RAILSYSTEM]", "[MUTUAL]"});
}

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
  const TReadResult trafo89 = ReadClean(PositionalReadOf(K89), Transformers89());
  for (const TPosVersion* v : {&PositionalReadOf(K88), &PositionalReadOf(K87), &PositionalReadOf(K86)}) {
    TReadResult r = ReadClean(*v, Transformers89());
    EXPECT_EQ(testing::DumpNetwerk(*r.Netwerk), testing::DumpNetwerk(*trafo89.Netwerk)) << TagOf(v->Version);
    EXPECT_EQ(r.Netwerk->DwTrafoLijst.size(), 1u);
  }
  for (const std::string version : {"88", "87", "86"}) {
    const TPosVersion& v = version == "88" ? PositionalReadOf(K88) : version == "87" ? PositionalReadOf(K87) : PositionalReadOf(K86);
    std::string text = PosFixture("elements89.knf");
    const std::string reference = testing::ElementReference89(text, version);
    for (const testing::TLayoutChange& c : testing::ElementChanges89(version)) text = Replaced(text, {{c.From, c.To}});
    TReadResult ref = ReadClean(PositionalReadOf(K89), reference);
    TReadResult r = ReadClean(v, text);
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

// The transformer band of the three versions: lower and upper voltage give
// the set point and dead band, the two-winding transformer keeps them as
// its first load-dependent limits.
TEST(PosRead88TakElement, ControlBand) {
  for (const TPosVersion* v : {&PositionalReadOf(K86), &PositionalReadOf(K87), &PositionalReadOf(K88)}) {
    TReadResult r = ReadClean(*v, Replaced(Transformers89(), {{" 3 1 2 3 0.375 0.4375 0 0 2\n",
                                                                " 3 1 1 3 10.5 11.5 0 0 2\n"}}));
    const auto* t = Named<TTrafo>(r.Netwerk->TakLijst, "T1");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->SpanningsRegeling.Uset, 11.0) << TagOf(v->Version);
    EXPECT_EQ(t->SpanningsRegeling.Uband, 1.0) << TagOf(v->Version);
    EXPECT_TRUE(t->SpanningsRegeling.EigenAanwezig);
    EXPECT_EQ(t->SpanningsRegeling.Belastingafhankelijk[1].Umin[1], 10.5);
    EXPECT_EQ(t->SpanningsRegeling.Belastingafhankelijk[1].Umax[1], 11.5);
  }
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

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
