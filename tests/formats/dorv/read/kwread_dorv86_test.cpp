// The Dorv keyword reader of file version 8.6: the section readers of the
// later versions in the core's read by number, through the 8.6 entry. The
// frame and the sections of later versions, the header sections and KEY=value
// calculation cases, sheets, nodes, branches with their node numbers and the
// transformer's parked control node, profiles, elements by node and sub
// number, homes and the connections along cables, GM types and selections,
// texts, frames and legends, secondary objects, and one file with every
// section and object kind (fixtures under tests/data/dorv/kw/d86_*).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "entry/versions.h"
#include "formats/dorv/versions.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "platform/errors.h"
#include "platform/guid.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::FixtureLines;
using testing::Strings;
using testing::TextLines;
using TStrings = std::vector<std::string>;

testing::TReadResult Read86(const TTextLines& Lines) { return testing::ReadWith(ReaderOf(D86), Lines); }
testing::TReadResult Read86(std::string_view Text) { return Read86(TextLines(Text)); }

const TKnooppunt& NodeNamed(const TNetwerk& N, std::string_view Naam) {
  for (const auto& k : N.KnoopLijst)
    if (k->Naam == Naam) return *k;
  throw std::runtime_error("no node " + std::string(Naam));
}

template <class T>
const T& BranchNamed(const TNetwerk& N, std::string_view Naam) {
  for (const auto& t : N.TakLijst)
    if (t->Naam == Naam) return *CheckedCast<T>(t.get());
  throw std::runtime_error("no branch " + std::string(Naam));
}

const TKnooppuntPresentatie& NodePresentation(const TNetwerk& N, std::string_view Naam) {
  return *CheckedCast<TKnooppuntPresentatie>(NodeNamed(N, Naam).Presentaties.at(0).get());
}

// Sheet 1 and nodes 1 (N1) and 2 (N2) of 0.4 kV drawn on it, then Body.
std::string File86(std::string_view Body) {
  return "D8.6\r\nNETWORK\r\n[SHEET]\r\n#General Number:1 Name:S\r\n[NODE]\r\n"
         "#General Number:1 GUID:{D0000000-0000-4000-8000-000000000031} Name:N1 Unom:0.4\r\n"
         "#Presentation SheetNumber:1 X:100 Y:100\r\n"
         "#General Number:2 GUID:{D0000000-0000-4000-8000-000000000032} Name:N2 Unom:0.4\r\n"
         "#Presentation SheetNumber:1 X:300 Y:100\r\n[]\r\n" +
         std::string(Body);
}

bool EndsWith(const std::string& Text, std::string_view Tail) { return Text.ends_with(Tail); }

// ---- The frame and the sections of later versions ----

TEST(DorvKwRead86Frame, TagAndNetworkLoadEmptyWithEveryGuid) {
  const auto r = Read86(FixtureLines("dorv/kw/d86_empty.dnf"));
  EXPECT_EQ(Strings(r.Errors), TStrings{});
  EXPECT_EQ(r.Failed, 0);
  EXPECT_TRUE(r.Netwerk->Eigenschappen->GUIDInNetworkFile);
  EXPECT_TRUE(r.Netwerk->SheetLijst.empty() && r.Netwerk->KnoopLijst.empty());
}

TEST(DorvKwRead86Frame, WordsSkippedAndUnknownDataReported) {
  const struct {
    const char* Text;
    TStrings Errors;
  } cases[] = {
      // The tags and "NETWORK" in any case; "[node]" opens the node section.
      {"D8.6\r\nd8.6a\r\nnetwork\r\n[node]\r\n#General Number:1 Name:N Unom:10\r\n", {}},
      // An unknown header and the upper-cased tag of each of its records.
      {"D8.6\r\n[FOO]\r\n#General Name:x\r\n#Extra y\r\n",
       {"Onbekende gegevens: [FOO]", "Onbekende gegevens: #GENERAL", "Onbekende gegevens: #EXTRA"}},
      // The sections of a later version: unknown data, never read by the
      // keys of a later version.
      {"D8.6\r\n[PROFILEFILES]\r\n#General Number:1\r\n",
       {"Onbekende gegevens: [PROFILEFILES]", "Onbekende gegevens: #GENERAL"}},
      {"D8.6\r\nD8.7\r\n", {"Onbekende gegevens: D8.7"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    const auto r = Read86(c.Text);
    EXPECT_EQ(Strings(r.Errors), c.Errors);
    EXPECT_EQ(r.Failed, c.Errors.empty() ? 0 : 1);
    EXPECT_TRUE(r.Netwerk->SelectieLijst.empty());
  }
  EXPECT_EQ(Read86(cases[0].Text).Netwerk->KnoopLijst.size(), 1u);
}

// ---- Header sections, calculation cases and sheets ----

TEST(DorvKwRead86Headers, PropertiesCasesAndSheets) {
  const auto r = Read86(FixtureLines("dorv/kw/d86_headers.dnf"));
  const TNetwerk& n = *r.Netwerk;
  // Only the second sheet numbered 1 is reported.
  ASSERT_EQ(r.Errors.size(), 1u);
  EXPECT_TRUE(r.Errors[0].starts_with("Blad Dubbel {")) << r.Errors[0];
  EXPECT_TRUE(EndsWith(r.Errors[0], "}: double number;")) << r.Errors[0];
  // Every "Property" value, only the "Text" values that are not empty; a
  // "Date" of x leaves the date.
  EXPECT_EQ(Strings(n.Eigenschappen->OnzichtbareKenmerken), (TStrings{"", "x"}));
  EXPECT_EQ(Strings(n.Eigenschappen->Historie), TStrings{"y"});
  EXPECT_EQ(n.Eigenschappen->Klant, "Klant");
  EXPECT_EQ(n.Eigenschappen->Datum, testing::NewNetwerk()->Eigenschappen->Datum);
  // "CALCULATION=XX" leaves no case for "NAME=a"; a line without "=" is
  // dropped; "name" sets the name in any case.
  ASSERT_EQ(n.Cases.size(), 2u);
  EXPECT_EQ(n.Cases[0]->Naam, "b");
  EXPECT_EQ(n.Cases[0]->Berekening, CodeToBerekening("LF"));
  EXPECT_EQ(Strings(n.Cases[0]->Strings), TStrings{});
  EXPECT_EQ(n.Cases[1]->Naam, "c");
  // Nameless sheets counted per section; the comment of the rejected sheet
  // is ignored, the others trimmed.
  ASSERT_EQ(n.SheetLijst.size(), 3u);
  EXPECT_EQ(n.SheetLijst[0]->Naam, "Blad 1");
  EXPECT_EQ(n.SheetLijst[1]->Naam, "Blad 2");
  EXPECT_EQ(n.SheetLijst[2]->Naam, "Blad 1");
  EXPECT_EQ(n.SheetLijst[2]->Nr, 3);
  EXPECT_TRUE(n.SheetLijst[1]->Commentaar.empty());
  EXPECT_EQ(Strings(n.SheetLijst[2]->Commentaar), TStrings{"drie"});
  // Sheets read no GUID: none missed.
  EXPECT_TRUE(n.Eigenschappen->GUIDInNetworkFile);
}

TEST(DorvKwRead86Sheets, PresentationMakesTheSheetItsNumberNames) {
  const auto r = Read86(
      "D8.6\r\n[NODE]\r\n#General Number:1 GUID:{D0000000-0000-4000-8000-000000000031} Name:N Unom:10\r\n"
      "#Presentation SheetNumber:5 X:0 Y:0\r\n[SHEET]\r\n#General Number:5 Name:Vijf\r\n#General Number:6 Name:Zes\r\n");
  ASSERT_EQ(r.Errors.size(), 1u);
  EXPECT_TRUE(r.Errors[0].starts_with("Blad Vijf {") && EndsWith(r.Errors[0], ": double number;")) << r.Errors[0];
  const TNetwerk& n = *r.Netwerk;
  ASSERT_EQ(n.SheetLijst.size(), 2u);
  EXPECT_EQ(n.SheetLijst[0]->Naam, "Blad 5");
  EXPECT_EQ(n.SheetLijst[0]->Kleur, 0xF0F0F0);
  EXPECT_EQ(NodePresentation(n, "N").Sheet, n.SheetLijst[0].get());
  EXPECT_EQ(n.SheetLijst[1]->Naam, "Zes");
}

// ---- Nodes ----

TEST(DorvKwRead86Nodes, PresentationKeysAndNumbers) {
  const auto node = [](std::string_view General, std::string_view Presentation) {
    return Read86("D8.6\r\n[SHEET]\r\n#General Number:1\r\n[NODE]\r\n#General Name:N Unom:10 " + std::string(General) +
                  "\r\n#Presentation " + std::string(Presentation) + "\r\n");
  };
  {
    const auto r = node("Number:1", "SheetNumber:1 Symbol:1 Size:5 Style:3 Font:''");
    ASSERT_EQ(Strings(r.Errors), TStrings{});
    const TKnooppuntPresentatie& p = NodePresentation(*r.Netwerk, "N");
    EXPECT_EQ(p.Grootte, 6);
    EXPECT_EQ(p.Stijl, 3);
    EXPECT_EQ(p.Lettertype, "Arial");
    EXPECT_FALSE(p.Deleted || p.Unplaced);
    EXPECT_EQ(NodeNamed(*r.Netwerk, "N").Nr, 1);
  }
  {
    // Without a sheet the presentation is kept, marked; the node too.
    const auto r = node("Number:1", "X:0 Y:0");
    ASSERT_EQ(Strings(r.Errors), TStrings{});
    const TKnooppuntPresentatie& p = NodePresentation(*r.Netwerk, "N");
    EXPECT_TRUE(p.Deleted && p.Unplaced);
    EXPECT_EQ(p.Sheet, nullptr);
  }
  for (const auto& [General, Presentation] :
       {std::pair{"Number:x", "SheetNumber:1"}, std::pair{"Number:1", "SheetNumber:x"}}) {
    const auto r = node(General, Presentation);
    ASSERT_EQ(r.Errors.size(), 1u) << General << Presentation;
    EXPECT_TRUE(EndsWith(r.Errors[0], ": invalid value;")) << r.Errors[0];
    EXPECT_TRUE(r.Netwerk->KnoopLijst.empty());
  }
  // A bar size past 16 bits, and a number 0 or outside the table once the
  // node passes its check, end the load with the range error.
  EXPECT_THROW(node("Number:1", "SheetNumber:1 Symbol:1 Size:32767"), ERangeError);
  EXPECT_THROW(node("", "SheetNumber:1"), ERangeError);
  EXPECT_THROW(node("Number:300000", "SheetNumber:1"), ERangeError);
}

TEST(DorvKwRead86Nodes, TwoSectionsShareOneTable) {
  const auto r = Read86(File86("[NODE]\r\n#General Number:2 GUID:{D0000000-0000-4000-8000-000000000039} Name:N3\r\n"));
  ASSERT_EQ(Strings(r.Errors),
            TStrings{"Knooppunt N3 () {D0000000-0000-4000-8000-000000000039}: double number;"});
  EXPECT_EQ(r.Netwerk->KnoopLijst.size(), 2u);
}

// ---- Branches ----

const std::string kDrawn = "#Presentation SheetNumber:1 FirstCorners:'{(100 100) }' SecondCorners:'{(300 100) }'\r\n";

TEST(DorvKwRead86Branches, NodesByNumberAndCorners) {
  // Nodes known when the link is read; the corners snapped to the grid.
  const auto r = Read86(File86("[LINK]\r\n#General Number:1 NodeNumber1:1 NodeNumber2:2 Name:L\r\n"
                               "#Presentation SheetNumber:1 Font:'' FirstCorners:'{(109 110) (-110 0) }' "
                               "SecondCorners:'{ }'\r\n"));
  ASSERT_EQ(Strings(r.Errors), TStrings{});
  const TLink& link = BranchNamed<TLink>(*r.Netwerk, "L");
  EXPECT_EQ(link.FirstKnoop, &NodeNamed(*r.Netwerk, "N1"));
  EXPECT_EQ(link.SecKnoop, &NodeNamed(*r.Netwerk, "N2"));
  const TTakPresentatie& p = *CheckedCast<TTakPresentatie>(link.Presentaties.at(0).get());
  ASSERT_EQ(p.FirstHoeken.size(), 2u);
  EXPECT_EQ(p.FirstHoeken[0]->X, 100);
  EXPECT_EQ(p.FirstHoeken[0]->Y, 120);
  EXPECT_EQ(p.FirstHoeken[1]->X, -120);
  ASSERT_EQ(p.SecHoeken.size(), 1u);  // a text of blanks: one corner (0, 0)
  EXPECT_EQ(p.Lettertype, "Arial");

  const struct {
    const char* Body;
    const char* Message;  // in the last message
  } rejected[] = {
      // A node of a later section is not found: the check's message.
      {"[LINK]\r\n#General Number:1 NodeNumber1:3 NodeNumber2:2 Name:L\r\n[NODE]\r\n#General Number:3 Name:N3 Unom:0.4\r\n",
       "knooppunt niet toegekend;"},
      {"[LINK]\r\n#General Number:1 NodeNumber1:1 NodeNumber2:1 Name:L\r\n", "van- en naar-knooppunt gelijk;"},
      {"[LINK]\r\n#General Number:x NodeNumber1:1 NodeNumber2:2 Name:L\r\n", ": invalid value;"},
      // A repeated number, across sections; the cable's parts go with it.
      {"[CABLE]\r\n#General Number:7 NodeNumber1:1 NodeNumber2:2 Name:C\r\n#CablePart Length:1 CableType:K\r\n"
       "#CableType Unom:0.4 R_c:0.2 X_c:0.08 Inom0:250\r\n[CABLE]\r\n"
       "#General Number:7 NodeNumber1:1 NodeNumber2:2 Name:D\r\n#CablePart Length:1 CableType:K\r\n"
       "#CableType Unom:0.4 R_c:0.2 X_c:0.08 Inom0:250\r\n",
       ": double number;"},
  };
  for (const auto& c : rejected) {
    SCOPED_TRACE(c.Body);
    const auto b = Read86(File86(c.Body));
    ASSERT_EQ(b.Errors.size(), 1u) << ::testing::PrintToString(b.Errors);
    EXPECT_NE(b.Errors.back().find(c.Message), std::string::npos) << b.Errors.back();
    EXPECT_EQ(b.Failed, 1);
  }
  // A link without "Number" passes its check and ends the load.
  EXPECT_THROW(Read86(File86("[LINK]\r\n#General NodeNumber1:1 NodeNumber2:2 Name:L\r\n")), ERangeError);
}

TEST(DorvKwRead86Branches, ControlNodeParkedUntilTheLastLine) {
  const auto trafo = [](std::string_view Control) {
    return Read86(File86("[TRANSFORMER]\r\n#General Number:1 NodeNumber1:1 NodeNumber2:2 Name:T LoadrateMax:80\r\n"
                         "#VoltageControl " + std::string(Control) + "\r\n#TransformerType Snom:0.4 Unom1:0.4 "
                         "Unom2:0.4 Uk:4 Pk:4\r\n" + kDrawn +
                         "[NODE]\r\n#General Number:3 Name:N3 Unom:0.4\r\n#Presentation SheetNumber:1\r\n"));
  };
  const auto later = trafo("ControlNodeNumber:3");
  ASSERT_EQ(Strings(later.Errors), TStrings{});
  const TTrafo& t = BranchNamed<TTrafo>(*later.Netwerk, "T");
  EXPECT_EQ(t.SpanningsRegeling.RegelKnooppunt, &NodeNamed(*later.Netwerk, "N3"));
  EXPECT_EQ(t.EigenBmax, CreateTrafo(nullptr, nullptr, nullptr)->EigenBmax);  // no "LoadrateMax" in 8.6
  EXPECT_EQ(t.DevObject[1].Parked, nullptr);  // the parked lines are released
  for (const char* none : {"ControlNodeNumber:0", "", "ControlNodeNumber:9", "ControlNode:3"}) {
    SCOPED_TRACE(none);
    const auto r = trafo(none);
    ASSERT_EQ(Strings(r.Errors), TStrings{});
    EXPECT_EQ(BranchNamed<TTrafo>(*r.Netwerk, "T").SpanningsRegeling.RegelKnooppunt, nullptr);
  }
  const auto bad = trafo("ControlNodeNumber:x");
  ASSERT_EQ(bad.Errors.size(), 1u);
  EXPECT_TRUE(EndsWith(bad.Errors[0], ": invalid value;")) << bad.Errors[0];
  EXPECT_TRUE(bad.Netwerk->TakLijst.empty());
}

// ---- Profiles ----

TEST(DorvKwRead86Profiles, NumbersAndFactors) {
  // "Sort" 5000 reads f1 to f3456 (a bad f3456 is a bad value, a bad f3457
  // is not read and the check rejects the kind); "Sort" 0 reads none.
  const auto r = Read86(
      "D8.6\r\n[PROFILE]\r\n#General Number:1 Name:A GUID:{D0000000-0000-4000-8000-000000000010}\r\n"
      "#ProfileType Sort:24 f24:2\r\n#General Number:2 Name:B\r\n#ProfileType Sort:0 f1:x\r\n"
      "#General Number:3 Name:C\r\n#ProfileType Sort:5000 f3456:x\r\n"
      "#General Number:4 Name:D\r\n#ProfileType Sort:5000 f3457:x\r\n"
      "#General Number:0 Name:Nul\r\n#General Number:-2 Name:Min\r\n");
  ASSERT_EQ(r.Errors.size(), 4u) << ::testing::PrintToString(r.Errors);
  const struct {
    const char* Start;
    const char* End;
  } messages[] = {{"Profiel C {", ": invalid value;"},
                  {"Profiel D {", "maximaal 300; "},
                  {"Profiel Nul {", ": double number;"},
                  {"Profiel Min {", ": double number;"}};
  for (size_t i = 0; i < std::size(messages); ++i) {
    EXPECT_TRUE(r.Errors[i].starts_with(messages[i].Start)) << r.Errors[i];
    EXPECT_TRUE(EndsWith(r.Errors[i], messages[i].End)) << r.Errors[i];
  }
  const TNetwerk& n = *r.Netwerk;
  ASSERT_EQ(n.PatroonLijst.size(), 2u);
  const TPatroon& a = *n.PatroonLijst[0];
  EXPECT_EQ(a.PatroonType->f[24], 2);
  EXPECT_NE(GUIDToString(a.GUID), "{D0000000-0000-4000-8000-000000000010}");  // no GUID read
  EXPECT_EQ(n.PatroonLijst[1]->PatroonType->Soort, 0);
  EXPECT_TRUE(n.Eigenschappen->GUIDInNetworkFile);
  EXPECT_THROW(Read86("D8.6\r\n[PROFILE]\r\n#General Number:1000 Name:X\r\n"), ERangeError);
}

// ---- Elements, homes, cable connections, GM types and selections ----

template <class T>
const T* ElementNamed(const TKnooppunt& K, std::string_view Naam) {
  for (const auto& e : K.ElementLijst)
    if (e->Naam == Naam) return CheckedCast<T>(e.get());
  return nullptr;
}

bool Has(const std::string& Text, std::string_view Part) { return Text.find(Part) != std::string::npos; }

// One file of every element kind by node and sub number, GM types by number
// and selections by short reference (tests/data/dorv/kw/d86_elements.dnf).
TEST(DorvKwRead86Elements, NodeAndSubNumber) {
  const auto r = Read86(FixtureLines("dorv/kw/d86_elements.dnf"));
  const TNetwerk& n = *r.Netwerk;
  // The second GM type numbered 3; a second source on a node; a source out of
  // range (checked without repair); a second load with node and sub number
  // of one kept before; a home whose "#GM" names GM type 0.
  ASSERT_EQ(r.Errors.size(), 5u) << ::testing::PrintToString(r.Errors);
  EXPECT_EQ(r.Errors[0], "GM-type Dubbel: double number;");
  EXPECT_TRUE(Has(r.Errors[1], "Bron2") && Has(r.Errors[1], "reeds spanningsregelende element(en) aan knooppunt;"))
      << r.Errors[1];
  EXPECT_TRUE(Has(r.Errors[2], "Bron3") && Has(r.Errors[2], "Umin te klein")) << r.Errors[2];
  EXPECT_TRUE(Has(r.Errors[3], "L2") && EndsWith(r.Errors[3], ": double number;")) << r.Errors[3];
  EXPECT_TRUE(Has(r.Errors[4], "H2") && Has(r.Errors[4], "GM-type niet toegekend")) << r.Errors[4];
  EXPECT_EQ(r.Failed, 1);

  const TKnooppunt& n1 = NodeNamed(n, "N1");
  const TKnooppunt& n2 = NodeNamed(n, "N2");
  const TPatroon* dag = n.PatroonLijst.at(0).get();
  // A source and a load with node and sub number 1 are both kept.
  const auto* bron = ElementNamed<TNetvoeding>(n1, "Bron");
  const auto* l3 = ElementNamed<TBelasting>(n1, "L3");
  ASSERT_TRUE(bron != nullptr && l3 != nullptr);
  EXPECT_EQ(bron->SubNr, 1);
  EXPECT_EQ(bron->Patroon, dag);
  EXPECT_EQ(bron->Presentaties.at(0)->Lettertype, "Arial");
  EXPECT_FALSE(bron->Presentaties.at(0)->Deleted);
  // On a sheet where its node is not drawn: kept, marked.
  EXPECT_TRUE(l3->Presentaties.at(0)->Deleted && l3->Presentaties.at(0)->Unplaced);
  EXPECT_EQ(l3->GedragSoort, bgI);
  const auto* l1 = ElementNamed<TBelasting>(n2, "L1");
  ASSERT_NE(l1, nullptr);
  EXPECT_EQ(l1->GedragSoort, bgY);
  EXPECT_EQ(l1->Patroon, dag);

  // The home: "$4142" decoded, no address, one phase, no heat pump in 8.6,
  // the GM item of type 3 with its cos phi (no "Cos" key in 8.6).
  const auto* home = ElementNamed<TAansluiting>(n2, "AB");
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->Adres, "");
  EXPECT_EQ(home->Soort, asOV);
  EXPECT_EQ(home->HEMS.Regime, hrAverechts);
  EXPECT_DOUBLE_EQ(home->Belasting.P1, 2);
  EXPECT_DOUBLE_EQ(home->Belasting.Pa, 0);
  EXPECT_EQ(home->Patroon, dag);
  EXPECT_FALSE(home->Warmtepomp.Aanwezig);
  ASSERT_EQ(home->GMs.size(), 1u);
  const TGM& gm = *CheckedCast<TGM>(home->GMs[0].get());
  ASSERT_NE(gm.GMtype, nullptr);
  EXPECT_EQ(gm.GMtype->Naam, "Koelkast");
  EXPECT_DOUBLE_EQ(gm.CosPhi, 0.9);
  EXPECT_EQ(gm.KleinApparaatFasen, 4);
  EXPECT_DOUBLE_EQ(gm.P, 1.5);

  const auto* accu = ElementNamed<TAccu>(n2, "Accu");
  const auto* pv = ElementNamed<TPV>(n2, "Zon");
  ASSERT_TRUE(accu != nullptr && pv != nullptr);
  EXPECT_DOUBLE_EQ(accu->Inverter.Qregeling.Cosref, 0.95);
  EXPECT_EQ(accu->Patroon, dag);
  EXPECT_DOUBLE_EQ(pv->Breedtegraad, 5.1);
  EXPECT_TRUE(pv->Inverter.PUregeling.Aanwezig);

  // The connections along the cable: the first distance kept at 50, the
  // name as written, the address decoded, the fuse type without name.
  const TKabel& cable = BranchNamed<TKabel>(n, "Kabel");
  ASSERT_EQ(cable.Aansluitingen.size(), 1u);
  const TKabelAansluiting& g = *cable.Aansluitingen[0];
  EXPECT_EQ(g.EersteAfstand, 50);
  EXPECT_EQ(g.Aantal, 2);
  EXPECT_EQ(g.Aansluiting->Naam, "$4142");
  EXPECT_EQ(g.Aansluiting->Adres, "AB");
  EXPECT_DOUBLE_EQ(g.Aansluiting->Belasting.P1, 1);
  const auto* fuse = dynamic_cast<const TSmeltveiligheidType*>(g.Aansluiting->Beveiligingtype.get());
  ASSERT_NE(fuse, nullptr);
  EXPECT_EQ(fuse->Naam, "");
  ASSERT_EQ(g.Aansluiting->GMs.size(), 1u);
  EXPECT_EQ(CheckedCast<TGM>(g.Aansluiting->GMs[0].get())->GMtype, gm.GMtype);

  // GM types: f97 of a work-day record and f13 of a month record not read.
  ASSERT_EQ(n.GMTypeLijst.size(), 1u);
  const TGMType& t = *n.GMTypeLijst[0];
  EXPECT_EQ(t.Indicator, gmApparaat);
  EXPECT_DOUBLE_EQ(t.Distribution[1].Werkdagfactoren[96], 0.25);
  EXPECT_DOUBLE_EQ(t.Distribution[2].Maandfactoren[12], 0.7);

  // Selections: nameless ones counted per section; a node of a later section
  // is not found; an element by node and sub number, a cable by number, an
  // unknown number skipped.
  ASSERT_EQ(n.SelectieLijst.size(), 2u);
  EXPECT_EQ(n.SelectieLijst[0]->Naam, "Selectie 1");
  EXPECT_TRUE(n.SelectieLijst[0]->KetmarObjecten.empty());
  EXPECT_EQ(n.SelectieLijst[1]->Naam, "Selectie 1");
  EXPECT_EQ(n.SelectieLijst[1]->KetmarObjecten,
            (std::vector<TKetmarObject*>{const_cast<TKnooppunt*>(&n1), const_cast<TBelasting*>(l1),
                                         const_cast<TKabel*>(&cable)}));
}

TEST(DorvKwRead86Elements, NumbersOutsideTheTables) {
  // A GM type without "Number" that passes its check ends the load with the
  // range error; an element without node is rejected by its check.
  EXPECT_THROW(Read86("D8.6\r\n[GM TYPE]\r\n#General GMtype:G\r\n"), ERangeError);
  const auto r = Read86(File86("[LOAD]\r\n#General Number:9 SubNumber:1 Name:L Pa:1\r\n"));
  ASSERT_EQ(r.Errors.size(), 1u);
  EXPECT_TRUE(Has(r.Errors[0], "knooppunt niet toegekend;")) << r.Errors[0];
  // A home's "#GM" names only a GM type accepted before it.
  const auto later = Read86(File86("[HOME]\r\n#General Number:2 SubNumber:1 Name:H\r\n#GM GMTypeNumber:3\r\n"
                                   "[GM TYPE]\r\n#General Number:3 GMtype:G CosPhi:0.9\r\n"));
  ASSERT_EQ(later.Errors.size(), 1u);
  EXPECT_TRUE(Has(later.Errors[0], "GM-type niet toegekend")) << later.Errors[0];
}

// ---- Texts ----

TEST(DorvKwRead86Texts, NumbersAndBareLines) {
  const auto r = Read86(File86("[TEXT]\r\n#General Number:5\r\n# eine  Zeile\r\n#Line Text:b\r\n"
                               "#Presentation SheetNumber:1 X:10 Y:10 Font:''\r\n"
                               "#General Number:5\r\n#Line Text:c\r\n#General Number:6\r\n"));
  ASSERT_EQ(r.Errors.size(), 2u) << ::testing::PrintToString(r.Errors);
  EXPECT_TRUE(EndsWith(r.Errors[0], ": double number;")) << r.Errors[0];
  EXPECT_TRUE(Has(r.Errors[1], "Tekst leeg;")) << r.Errors[1];
  const TNetwerk& n = *r.Netwerk;
  ASSERT_EQ(n.TekstLijst.size(), 1u);
  const TTekst& t = *n.TekstLijst[0];
  EXPECT_EQ(t.Nr, 5);
  ASSERT_EQ(t.Tekst.size(), 2u);
  EXPECT_EQ(t.Tekst[1], "b");
  EXPECT_NE(t.Tekst[0].find("eine  Zeile"), std::string::npos) << t.Tekst[0];
  EXPECT_EQ(t.Presentaties.at(0)->Lettertype, "Arial");
  EXPECT_EQ(t.Presentaties.at(0)->Sheet, n.SheetLijst.at(0).get());
  // A text numbered 0 that passes its check ends the load.
  EXPECT_THROW(Read86(File86("[TEXT]\r\n#General\r\n#Line Text:a\r\n")), ERangeError);
}

// ---- Frames and legends ----

// Frames and legends by number: the kind and the line styles as numbers (the
// 8.7 rows), the corners snapped to the grid, the file number kept and
// tested across sections; a number 0 that passes the check ends the load.
TEST(DorvKwRead86Drawings, FramesAndLegendsByNumber) {
  const struct {
    const char* Presentation;
    int Soort;
    int Stijl;
  } frames[] = {
      {"Sort:2 Style:3", ksAfbeelding, 3},
      {"Sort:7", 7, 0},  // stored as it comes
      {"", ksRechtHoek, 0},
  };
  for (const auto& f : frames) {
    SCOPED_TRACE(f.Presentation);
    const auto r = Read86(File86(std::string("[FRAME]\r\n#General Number:4 Name:K\r\n#Presentation SheetNumber:1 "
                                             "FirstCorners:'{(10 10) }' Font:'' ") +
                                 f.Presentation + "\r\n"));
    ASSERT_EQ(Strings(r.Errors), TStrings{});
    ASSERT_EQ(r.Netwerk->KaderLijst.size(), 1u);
    const TKader& k = *r.Netwerk->KaderLijst[0];
    EXPECT_EQ(k.Nr, 4);
    const auto& p = *CheckedCast<TKaderPresentatie>(k.Presentaties.at(0).get());
    EXPECT_EQ(static_cast<int>(p.Soort), f.Soort);
    EXPECT_EQ(p.Stijl, f.Stijl);
    EXPECT_EQ(p.Sheet, r.Netwerk->SheetLijst.at(0).get());
    EXPECT_EQ(p.Lettertype, "Arial");
    ASSERT_EQ(p.Hoeken.size(), 1u);
    EXPECT_EQ(p.Hoeken[0]->X, 20);
    EXPECT_EQ(p.Hoeken[0]->Y, 20);
  }

  const auto r = Read86(File86("[LEGEND]\r\n#General Number:3 Rows:2 Columns:2\r\n#Cell Row:1 Column:1\r\n"
                               "#Text  een\r\n#Presentation SheetNumber:1 X1:0 Y1:0 X2:100 Y2:100 Style:4\r\n"
                               "[LEGEND]\r\n#General Number:3 Rows:1 Columns:1\r\n"
                               "[FRAME]\r\n#General Number:3 Name:K\r\n#General Number:3 Name:L\r\n"));
  ASSERT_EQ(r.Errors.size(), 2u) << ::testing::PrintToString(r.Errors);
  EXPECT_TRUE(EndsWith(r.Errors[0], ": double number;")) << r.Errors[0];
  EXPECT_TRUE(Has(r.Errors[1], "L") && EndsWith(r.Errors[1], ": double number;")) << r.Errors[1];
  const TNetwerk& n = *r.Netwerk;
  ASSERT_EQ(n.LegendaLijst.size(), 1u);
  const TLegenda& l = *n.LegendaLijst[0];
  EXPECT_EQ(l.Nr, 3);
  EXPECT_EQ(l.Cellen.at(0)->Tekst, TStringList{" een"});
  const auto& lp = *CheckedCast<TLegendaPresentatie>(l.Presentaties.at(0).get());
  EXPECT_EQ(lp.Stijl, 4);
  EXPECT_EQ(lp.Sheet, n.SheetLijst.at(0).get());
  ASSERT_EQ(n.KaderLijst.size(), 1u);  // each kind its own table
  EXPECT_EQ(n.KaderLijst[0]->Naam, "K");

  EXPECT_THROW(Read86(File86("[FRAME]\r\n#General Name:K\r\n")), ERangeError);
  EXPECT_THROW(Read86(File86("[LEGEND]\r\n#General Number:10000 Rows:1 Columns:1\r\n")), ERangeError);
}

// ---- Secondary objects ----

// N1 and N2 of File86, node 250000 (N3), link 1 from N1 to N2 and link 2 from
// N2 to N3, and a load on N2 with sub number 1, all drawn; then Sections.
std::string HostFile86(std::string_view Sections) {
  return File86("[NODE]\r\n#General Number:250000 Name:N3 Unom:0.4\r\n#Presentation SheetNumber:1 X:500 Y:100\r\n"
                "[LINK]\r\n#General Number:1 NodeNumber1:1 NodeNumber2:2 Name:L1\r\n" + kDrawn +
                "#General Number:2 NodeNumber1:2 NodeNumber2:250000 Name:L2\r\n" +
                "#Presentation SheetNumber:1 FirstCorners:'{(300 100) }' SecondCorners:'{(500 100) }'\r\n"
                "[LOAD]\r\n#General Number:2 SubNumber:1 Name:B Pa:1\r\n#Presentation SheetNumber:1 X:300 Y:140\r\n" +
                std::string(Sections));
}

// A secondary record numbered Nr, named Naam, in InObject Host at Side; a
// measure field gets a current measuring transformer.
std::string Sec86(int Nr, std::string_view Naam, std::string_view Host, int Side) {
  return "#General Number:" + std::to_string(Nr) + " Name:" + std::string(Naam) + " InObject:" + std::string(Host) +
         " Side:" + std::to_string(Side) + " CurrentMeasureTransformer1Present:true\r\n";
}

// The field test on the field lists of the number tables, keyed by the
// node's number and the host: one list per kind of field for the whole read.
TEST(DorvKwRead86Secondaries, FieldListsByNodeNumberAndHost) {
  const std::string fuse = "[FUSE]\r\n";
  const std::string sw = "[LOAD SWITCH]\r\n";
  const std::string cb = "[CIRCUIT BREAKER]\r\n";
  const std::string mf = "[MEASURE FIELD]\r\n";
  const struct {
    const char* Name;
    std::string Sections;
    TStrings Linked;        // the names in SecundairLijst, in order
    std::string ErrorPart;  // a text the one error holds; empty: no error
  } rows[] = {
      {"FuseAndLoadSwitchAtOneEnd", fuse + Sec86(1, "Z", "I1", 1) + sw + Sec86(1, "S", "I1", 1), {"Z", "S"}, ""},
      {"SecondFuseAtOneEnd", fuse + Sec86(1, "Z1", "I1", 1) + Sec86(2, "Z2", "I1", 1), {"Z1"},
       ": reeds beveiliging in veld; "},
      {"BreakerAtAnEndWithALoadSwitch", sw + Sec86(1, "S", "I1", 1) + cb + Sec86(1, "V", "I1", 1), {"S"},
       ": reeds schakelaar in veld; "},
      {"BreakerAtAnEndWithOnlyAFuse", fuse + Sec86(1, "Z", "I1", 1) + cb + Sec86(1, "V", "I1", 1), {"Z"},
       ": reeds beveiliging in veld; "},
      {"FuseAfterABreaker", cb + Sec86(1, "V", "I1", 1) + fuse + Sec86(1, "Z", "I1", 1), {"V"},
       ": reeds beveiliging in veld; "},
      {"FusesAtBothSides", fuse + Sec86(1, "Z1", "I1", 1) + Sec86(2, "Z2", "I1", 2), {"Z1", "Z2"}, ""},
      // One node, two hosts: two fields.
      {"FusesOfTwoBranchesAtOneNode", fuse + Sec86(1, "Z1", "I1", 2) + Sec86(2, "Z2", "I2", 1), {"Z1", "Z2"}, ""},
      {"SecondMeasureFieldOnAnElement", mf + Sec86(1, "M1", "B2.1", 1) + Sec86(2, "M2", "B2.1", 1), {"M1"},
       ": reeds meetveld in veld; "},
      {"TwoMeasureFieldsOnANode", mf + Sec86(1, "M1", "N2", 0) + Sec86(2, "M2", "N2", 0), {"M1", "M2"}, ""},
      {"FuseAtANodeNumbered250000", fuse + Sec86(1, "Z", "I2", 2), {"Z"}, ""},
      {"LoadSwitchesNumbered150000And150001", sw + Sec86(150000, "S1", "I1", 1) + Sec86(150001, "S2", "I2", 1),
       {"S1", "S2"}, ""},
      {"SameNumberInTwoSections", fuse + Sec86(7, "Z1", "I1", 1) + fuse + Sec86(7, "Z2", "I1", 2), {"Z1"},
       ": double number;"},
      // An unknown reference leaves no host: the check's message.
      {"UnknownInObject", fuse + Sec86(1, "Z", "I9", 1), {}, "in-object niet toegekend;"},
      {"ElementOfAnUnknownSubNumber", mf + Sec86(1, "M", "B2.2", 1), {}, "in-object niet toegekend;"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    const auto r = Read86(HostFile86(row.Sections));
    if (row.ErrorPart.empty()) {
      EXPECT_EQ(Strings(r.Errors), TStrings{});
    } else {
      ASSERT_EQ(r.Errors.size(), 1u) << ::testing::PrintToString(r.Errors);
      EXPECT_TRUE(Has(r.Errors[0], row.ErrorPart)) << r.Errors[0];
    }
    TStrings linked;
    for (const auto& s : r.Netwerk->SecundairLijst) linked.push_back(s->Naam);
    EXPECT_EQ(linked, row.Linked);
  }
}

// The number, the host by short reference, the presentation by sheet number
// beside its host's with an empty font in Arial; numbers outside a kind's
// table end the load once the object passes its check.
TEST(DorvKwRead86Secondaries, NumbersHostsAndPresentations) {
  const auto r = Read86(HostFile86("[MEASURE FIELD]\r\n#General Number:99999 Name:M InObject:B2.1 Side:1 "
                                   "CurrentMeasureTransformer1Present:true\r\n"
                                   "#Presentation SheetNumber:1 Distance:20 Font:''\r\n"
                                   "[FUSE]\r\n#General Number:3 Name:Z InObject:I2 Side:2\r\n#Presentation\r\n"));
  ASSERT_EQ(Strings(r.Errors), TStrings{});
  const TNetwerk& n = *r.Netwerk;
  ASSERT_EQ(n.SecundairLijst.size(), 2u);
  const auto& m = *CheckedCast<TMeetveld>(n.SecundairLijst[0].get());
  EXPECT_EQ(m.Nr, 99999);
  EXPECT_EQ(m.KetmarObject, ElementNamed<TBelasting>(NodeNamed(n, "N2"), "B"));
  const auto& p = *m.Presentaties.at(0);
  EXPECT_EQ(p.Sheet, n.SheetLijst.at(0).get());
  EXPECT_EQ(p.Lettertype, "Arial");
  EXPECT_FALSE(p.Deleted);
  const auto& z = *CheckedCast<TSmeltVeiligheid>(n.SecundairLijst[1].get());
  EXPECT_EQ(z.Nr, 3);
  EXPECT_EQ(z.KetmarObject, &BranchNamed<TLink>(n, "L2"));
  EXPECT_TRUE(z.Presentaties.at(0)->Deleted && z.Presentaties.at(0)->Unplaced);  // no sheet: kept, marked

  for (const char* body : {"[FUSE]\r\n#General Number:150000 Name:Z InObject:I1 Side:1\r\n",
                           "[CIRCUIT BREAKER]\r\n#General Number:100000 Name:V InObject:I1 Side:1\r\n",
                           "[MEASURE FIELD]\r\n#General Number:100000 Name:M InObject:N1 Side:0 "
                           "CurrentMeasureTransformer1Present:true\r\n",
                           "[LOAD SWITCH]\r\n#General Number:200000 Name:S InObject:I1 Side:1\r\n",
                           "[LOAD SWITCH]\r\n#General Name:S InObject:I1 Side:1\r\n"}) {
    SCOPED_TRACE(body);
    EXPECT_THROW(Read86(HostFile86(body)), ERangeError);
  }
}

// ---- A whole file ----

// Every section and object kind of 8.6, every object drawn: it loads with no
// error, the control node of a later [NODE] section found.
TEST(DorvKwRead86Network, EveryKindLoads) {
  const auto r = Read86(FixtureLines("dorv/kw/d86_network.dnf"));
  EXPECT_EQ(Strings(r.Errors), TStrings{});
  EXPECT_EQ(r.Failed, 0);
  const TNetwerk& n = *r.Netwerk;
  const testing::TCounts counts = testing::CountObjects(n);
  EXPECT_EQ(counts.at("nodes"), 4);
  EXPECT_EQ(counts.at("branches"), 5);
  EXPECT_EQ(counts.at("cases"), 1);
  EXPECT_EQ(counts.at("profiles"), 1);
  EXPECT_EQ(counts.at("elements at Station"), 2);
  EXPECT_EQ(counts.at("elements at Kast"), 4);
  EXPECT_EQ(counts.at("elements at Huis"), 5);
  EXPECT_EQ(counts.at("selections"), 1);
  EXPECT_EQ(counts.at("texts"), 1);
  EXPECT_EQ(counts.at("frames"), 1);
  EXPECT_EQ(counts.at("legends"), 1);
  EXPECT_EQ(counts.at("secondaries"), 1);
  EXPECT_EQ(n.SelectieLijst[0]->KetmarObjecten.size(), 2u);
  EXPECT_EQ(n.GMTypeLijst.size(), 1u);
  EXPECT_TRUE(n.Eigenschappen->GUIDInNetworkFile);  // sheets and profiles read none, so miss none
  EXPECT_EQ(BranchNamed<TTrafo>(n, "Trafo").SpanningsRegeling.RegelKnooppunt, &NodeNamed(n, "Huis"));
  EXPECT_EQ(NodePresentation(n, "Station").Lettertype, "Arial");
  EXPECT_EQ(NodePresentation(n, "Kast").Grootte, 4);
  const TKabel& cable = BranchNamed<TKabel>(n, "Kabel");
  EXPECT_EQ(cable.First_k[gN], 7);
  ASSERT_EQ(cable.Kabeldelen.size(), 1u);
  ASSERT_EQ(cable.Aansluitingen.size(), 1u);
  EXPECT_EQ(CheckedCast<TGM>(cable.Aansluitingen[0]->Aansluiting->GMs.at(0).get())->GMtype, n.GMTypeLijst[0].get());
  for (const auto& k : n.KnoopLijst) {
    for (const auto& p : k->Presentaties) EXPECT_FALSE(p->Deleted) << k->Naam;
    for (const auto& e : k->ElementLijst)
      for (const auto& p : e->Presentaties) EXPECT_FALSE(p->Deleted) << e->Naam;
  }
  for (const auto& t : n.TakLijst)
    for (const auto& p : t->Presentaties) EXPECT_FALSE(p->Deleted) << t->Naam;
  // The fuse at the cable's first end, drawn beside it.
  const TSecundair& fuse = *n.SecundairLijst.at(0);
  EXPECT_EQ(fuse.KetmarObject, &cable);
  EXPECT_FALSE(fuse.Presentaties.at(0)->Deleted);
  EXPECT_EQ(CheckedCast<TKaderPresentatie>(n.KaderLijst.at(0)->Presentaties.at(0).get())->Soort, ksEllips);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
