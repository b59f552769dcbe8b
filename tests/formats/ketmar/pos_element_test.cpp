// The positional element sections of Ketmar 9.4 and 9.5: the start of every
// element record, the element presentation, the element finish (checks,
// grid feeds, kind and sub-number on the node), sources, synchronous and
// asynchronous machines, motor groups, loads, transformer loads, shunt
// elements, wind turbines, batteries and PV.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "entry/versions.h"
#include "formats/ketmar/versions.h"
#include "model/data.h"
#include "model/deleted.h"
#include "model/nieuw.h"
#include "platform/errors.h"
#include "netdump.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::ReadWith;
using testing::TextLines;
using testing::TReadResult;
using TStrings = std::vector<std::string>;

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
