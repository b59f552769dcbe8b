// The Dorv keyword reader of file version 8.7: the 8.8 section readers with
// the rows and guards of 8.7, through the 8.7 entry. The frame and header
// sections, the KEY=value calculation cases, sheets and node presentations,
// the branch and connection keys of 8.7, the numbers 8.7 writes for
// enumerations, and one file with every section and object kind this reader
// reads (fixtures under tests/data/dorv/kw/d87_*).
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
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::FixtureLines;
using testing::Strings;
using testing::TextLines;
using TStrings = std::vector<std::string>;

testing::TReadResult Read87(const TTextLines& Lines) { return testing::ReadWith(ReaderOf(D87), Lines); }
testing::TReadResult Read87(std::string_view Text) { return Read87(TextLines(Text)); }

constexpr std::string_view kSheet = "Sheet:{D0000000-0000-4000-8000-000000000020}";
constexpr std::string_view kN1 = "{D0000000-0000-4000-8000-000000000031}";
constexpr std::string_view kN2 = "{D0000000-0000-4000-8000-000000000032}";

// An 8.7 file with GM types 1 (cos phi 0.95) and 2 (none), one sheet,
// nodes N1 and N2 of 0.4 kV drawn on it, then Body.
std::string File87(std::string_view Body) {
  const std::string s(kSheet);
  return "D8.7\r\nNETWORK\r\n[GM TYPE]\r\n#General Number:1 GMtype:A CosPhi:0.95\r\n#General Number:2 GMtype:B\r\n"
         "[]\r\n[NODE]\r\n#General GUID:" + std::string(kN1) + " Name:N1 Unom:0.4\r\n#Presentation " + s +
         " X:100 Y:100\r\n#General GUID:" + std::string(kN2) + " Name:N2 Unom:0.4\r\n#Presentation " + s +
         " X:300 Y:100\r\n[]\r\n" + std::string(Body);
}

// A home on N2 with the "#General" keys Keys, then Records, drawn.
std::string Home87(std::string_view Keys, std::string_view Records) {
  return File87("[HOME]\r\n#General Node:" + std::string(kN2) + " GUID:{D0000000-0000-4000-8000-000000000061} Name:H " +
                std::string(Keys) + "\r\n" + std::string(Records) + "#Presentation " + std::string(kSheet) +
                " X:320 Y:140\r\n[]\r\n");
}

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

template <class T>
const T& ElementAt(const TNetwerk& N, std::string_view Node, size_t Index = 0) {
  const TKnooppunt& k = NodeNamed(N, Node);
  if (k.ElementLijst.size() <= Index) throw std::runtime_error("no element at " + std::string(Node));
  return *CheckedCast<T>(k.ElementLijst[Index].get());
}

// ---- The frame and the header sections ----

TEST(DorvKwRead87Frame, TagNetworkAndEmptyHeadersLoadEmpty) {
  const auto r = Read87(FixtureLines("dorv/kw/d87_empty.dnf"));
  EXPECT_EQ(Strings(r.Errors), TStrings{});
  EXPECT_EQ(r.Failed, 0);
  EXPECT_TRUE(r.Netwerk->Eigenschappen->GUIDInNetworkFile);
  EXPECT_TRUE(r.Netwerk->SheetLijst.empty() && r.Netwerk->KnoopLijst.empty() && r.Netwerk->Cases.empty());
}

TEST(DorvKwRead87Frame, UnknownWordsReportedUpperCased) {
  const struct {
    const char* Text;
    TStrings Errors;
  } cases[] = {
      // An unknown header and the first token of each of its records.
      {"D8.7\r\nNETWORK\r\n[foo]\r\n#General Name:x\r\n#Object GUID:y\r\n",
       {"Onbekende gegevens: [FOO]", "Onbekende gegevens: #GENERAL", "Onbekende gegevens: #OBJECT"}},
      // The tag of another version; the sections of the later groups.
      {"D8.7\r\nd8.7A\r\nD8.8\r\n", {"Onbekende gegevens: D8.8"}},
      {"D8.7\r\n[profilefiles]\r\n", {"Onbekende gegevens: [PROFILEFILES]"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    const auto r = Read87(c.Text);
    EXPECT_EQ(Strings(r.Errors), c.Errors);
    EXPECT_EQ(r.Failed, 1);
  }
}

// Node presentations without "Sheet", a selection "#Object" without "GUID",
// a load with an empty "Profile" and a transformer with an empty
// "ControlNode" look nothing up: the file loads, with GUIDs missing.
TEST(DorvKwRead87Frame, EmptyGuidsAreNeverLookedUp) {
  const auto r = Read87(FixtureLines("dorv/kw/d87_empty_guids.dnf"));
  EXPECT_EQ(Strings(r.Errors), TStrings{});
  EXPECT_EQ(r.Failed, 0);
  const TNetwerk& n = *r.Netwerk;
  EXPECT_FALSE(n.Eigenschappen->GUIDInNetworkFile);
  ASSERT_EQ(n.SheetLijst.size(), 1u);  // the one sheet under the empty GUID
  EXPECT_EQ(BranchNamed<TTrafo>(n, "Trafo").SpanningsRegeling.RegelKnooppunt, nullptr);
  EXPECT_EQ(ElementAt<TBelasting>(n, "Kast").Patroon, CreateBelasting(nullptr)->Patroon);  // the factory's
  ASSERT_EQ(n.SelectieLijst.size(), 1u);
  ASSERT_EQ(n.SelectieLijst[0]->KetmarObjecten.size(), 1u);
  EXPECT_EQ(n.SelectieLijst[0]->KetmarObjecten[0], &NodeNamed(n, "Kast"));
}

// [CASE] as KEY=value lines: "CALCULATION" with a known code starts a case,
// "NAME" and "DATE" in any case set it, every other line with "=" is kept
// whole; "#Invisible" stops at the first missing index; sheets are named by
// the counter and their comments trimmed.
TEST(DorvKwRead87Headers, CasesPropertiesAndSheets) {
  const auto r = Read87(FixtureLines("dorv/kw/d87_headers.dnf"));
  EXPECT_EQ(Strings(r.Errors), TStrings{});
  EXPECT_EQ(r.Failed, 0);
  const TNetwerk& n = *r.Netwerk;
  const struct {
    TBerekening Kind;
    const char* Naam;
    TDateTime Datum;
    TStrings Lines;
  } expected[] = {
      // "CALCULATION=XX" leaves no case: "NAME=a" sets nothing.
      {CodeToBerekening("LF"), "b", 0, {"FOO=bar"}},
      {CodeToBerekening("LF"), "", 0, {}},
      {CodeToBerekening("LF"), "c", 45000, {}},
      {CodeToBerekening("SC"), "d", 0, {"  Opt = 1 "}},
  };
  ASSERT_EQ(n.Cases.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(n.Cases[i]->Berekening, expected[i].Kind);
    EXPECT_NE(n.Cases[i]->Berekening, bGeen);
    EXPECT_EQ(n.Cases[i]->Naam, expected[i].Naam);
    EXPECT_EQ(n.Cases[i]->Datum, expected[i].Datum);
    EXPECT_EQ(Strings(n.Cases[i]->Strings), expected[i].Lines);
  }
  EXPECT_EQ(Strings(n.Eigenschappen->OnzichtbareKenmerken), (TStrings{"a", "b"}));
  ASSERT_EQ(n.SheetLijst.size(), 3u);
  EXPECT_EQ(n.SheetLijst[0]->Naam, "Blad 1");
  EXPECT_EQ(n.SheetLijst[1]->Naam, "A");
  EXPECT_EQ(n.SheetLijst[2]->Naam, "Blad 2");
  EXPECT_EQ(Strings(n.SheetLijst[0]->Commentaar), (TStrings{"\xC3\xA9\xC3\xA9n"}));
}

// ---- Nodes and branches ----

TEST(DorvKwRead87Nodes, StyleKeptAndBarSizeBeyond16BitsRaises) {
  const std::string s(kSheet);
  const auto node = [&](std::string_view Presentation) {
    return "D8.7\r\n[NODE]\r\n#General GUID:" + std::string(kN1) + " Name:N1 Unom:10\r\n#Presentation " + s + " " +
           std::string(Presentation) + "\r\n";
  };
  const auto r = Read87(node("X:0 Y:0 Style:3 Symbol:1 Size:3"));
  EXPECT_EQ(r.Failed, 0);
  const TKnooppuntPresentatie& p = *CheckedCast<TKnooppuntPresentatie>(NodeNamed(*r.Netwerk, "N1").Presentaties[0].get());
  EXPECT_EQ(p.Stijl, 3);
  EXPECT_EQ(p.Grootte, 4);
  // 8.8 takes the same size as a bad value; 8.7 ends the load.
  EXPECT_THROW(Read87(node("Symbol:1 Size:32767")), ERangeError);
  const auto bad = Read87(node("Style:300"));
  EXPECT_EQ(Strings(bad.Errors), TStrings{"Knooppunt N1 () " + std::string(kN1) + ": invalid value;"});
}

TEST(DorvKwRead87Branches, LinkCableAndConnectionKeys) {
  const std::string s(kSheet);
  const std::string drawn = "#Presentation " + s + " Style:2 FirstCorners:'{(100 100) }' SecondCorners:'{(300 100) }'\r\n";
  const std::string nodes = "Node1:" + std::string(kN1) + " Node2:" + std::string(kN2);
  const auto r = Read87(File87(
      "[LINK]\r\n#General GUID:{D0000000-0000-4000-8000-000000000041} " + nodes +
      " Name:L SwitchState2_H3:False ProtectionType1_h1:F\r\n#FuseType1_h1 Inom:63\r\n" + drawn +
      "[CABLE]\r\n#General GUID:{D0000000-0000-4000-8000-000000000042} " + nodes +
      " Name:C k1_4:7 k2_5:6 k1_L1:9 LoadrateMax:80\r\n#CablePart Length:10 CableType:K\r\n"
      "#CableType Unom:0.4 R_c:0.206 X_c:0.08 Inom0:250 R_c/R_n:1\r\n"
      "#CableConnections FirstDistance:10 RemainingDistance:5\r\n"
      "#CableConnection Name:A k1:2 k2:3 k3:1 k_L1:9 Sort:3\r\n"
      "#CableConnections\r\n#CableConnection Name:B\r\n" + drawn + "[]\r\n"));
  EXPECT_EQ(Strings(r.Errors), TStrings{});
  const TNetwerk& n = *r.Netwerk;
  // The link: its H switches, no protection.
  const TLink& link = BranchNamed<TLink>(n, "L");
  EXPECT_FALSE(link.Sec_s_h3);
  EXPECT_EQ(link.First_h_Beveiligingtype[1], nullptr);
  EXPECT_EQ(link.Presentaties[0]->Stijl, 2);
  // The cable: conductor numbers by position, N and PE included.
  const TKabel& cable = BranchNamed<TKabel>(n, "C");
  EXPECT_EQ(cable.First_k[gN], 7);
  EXPECT_EQ(cable.Sec_k[gPE], 6);
  EXPECT_EQ(cable.First_k[gL1], 1);
  EXPECT_EQ(cable.EigenBmax, CreateKabel(nullptr, nullptr, nullptr)->EigenBmax);
  ASSERT_EQ(cable.Aansluitingen.size(), 2u);
  EXPECT_EQ(cable.Aansluitingen[0]->ResterendeAfstand, 0);
  const TAansluiting& a = *cable.Aansluitingen[0]->Aansluiting;
  EXPECT_EQ(a.k[1], 2);
  EXPECT_EQ(a.k[2], 3);
  EXPECT_EQ(a.k[3], 1);
  EXPECT_EQ(a.Soort, asOV);
  EXPECT_EQ(cable.Aansluitingen[1]->Aansluiting->Soort, asCombi);
}

// ---- Connections and elements: the numbers of 8.7 ----

TEST(DorvKwRead87Homes, PhasesGMAndEnumerationNumbers) {
  const auto home = [](std::string_view Keys, std::string_view Records) { return Read87(Home87(Keys, Records)); };
  {
    // "Phases" 2: "P1" only; 4: the phase values only.
    const auto two = home("Phases:2", "#Load P1:3 Pa:7\r\n#GM GMTypeNumber:1 P:1\r\n");
    ASSERT_EQ(Strings(two.Errors), TStrings{});
    const TAansluiting& a2 = ElementAt<TAansluiting>(*two.Netwerk, "N2");
    EXPECT_EQ(a2.Belasting.P1, 3);
    EXPECT_EQ(a2.Belasting.Pa, 0);
    EXPECT_EQ(a2.Belasting.GedragSoort, bgI);
    const auto four = home("Phases:4", "#Load P1:3 Pa:7 BehaviourSort:2\r\n#GM GMTypeNumber:1 P:1\r\n");
    const TAansluiting& a4 = ElementAt<TAansluiting>(*four.Netwerk, "N2");
    EXPECT_EQ(a4.Belasting.P1, 0);
    EXPECT_EQ(a4.Belasting.Pa, 7);
    EXPECT_EQ(a4.Belasting.GedragSoort, bgY);
  }
  {
    // The cos phi of the type unless "Cos" gives one; four phases whatever
    // the record says; the low bytes as they come.
    const auto r = home("Sort:257",
                        "#GM GMTypeNumber:1 P:1 Phases:2\r\n#GM GMTypeNumber:2 P:1 Cos:0.8\r\n"
                        "#Heatpump HouseType:4\r\n#HEMS Regime:9\r\n#Generation BehaviourSort:257\r\n");
    ASSERT_EQ(Strings(r.Errors), TStrings{});
    const TAansluiting& a = ElementAt<TAansluiting>(*r.Netwerk, "N2");
    ASSERT_EQ(a.GMs.size(), 2u);
    const double cos[] = {0.95, 0.8};
    for (size_t i = 0; i < 2; ++i) {
      const TGM& gm = *CheckedCast<TGM>(a.GMs[i].get());
      EXPECT_DOUBLE_EQ(gm.CosPhi, cos[i]) << i;
      EXPECT_EQ(gm.KleinApparaatFasen, 4) << i;
    }
    EXPECT_EQ(a.Soort, asKV);
    EXPECT_EQ(a.Warmtepomp.Soort, 0);  // missing: 0, not the factory's kind
    EXPECT_EQ(a.Warmtepomp.Woningtype, 4);
    EXPECT_EQ(static_cast<int>(a.HEMS.Regime), 9);
    EXPECT_EQ(a.Opwekking.GedragSoort, bgS);
  }
  {
    // A GM item of an unknown number has no type, cos phi 1, four phases,
    // and the home's check rejects it.
    const auto r = home("", "#GM GMTypeNumber:7 P:1\r\n");
    ASSERT_EQ(r.Errors.size(), 1u);
    EXPECT_NE(r.Errors[0].find("GM-type niet toegekend"), std::string::npos) << r.Errors[0];
    EXPECT_EQ(r.Failed, 1);
  }
  for (const char* bad : {"Sort:x", "#Heatpump Sort:x", "#HEMS Regime:1.5", "#Load BehaviourSort:I"}) {
    SCOPED_TRACE(bad);
    const bool record = bad[0] == '#';
    const auto r = home(record ? "" : bad, record ? std::string(bad) + "\r\n#GM GMTypeNumber:1\r\n" : "#GM GMTypeNumber:1\r\n");
    ASSERT_EQ(r.Errors.size(), 1u);
    EXPECT_NE(r.Errors[0].find(": invalid value;"), std::string::npos) << r.Errors[0];
  }
}

TEST(DorvKwRead87Elements, LoadBehaviourNumberAndGMTypeIndicator) {
  const struct {
    const char* Keys;
    TBelastingGedragSoort Kind;
    bool Bad;
  } loads[] = {{"LoadBehaviourNumber:2", bgY, false},
               {"", bgI, false},
               {"LoadBehaviourNumber:x", bgI, true},
               {"BehaviourSort:S", bgI, false}};  // the word key of 8.8 is not read
  for (const auto& l : loads) {
    SCOPED_TRACE(l.Keys);
    const auto r = Read87(File87("[LOAD]\r\n#General Node:" + std::string(kN2) +
                                 " GUID:{D0000000-0000-4000-8000-000000000055} Name:Last Pa:0.01 " + l.Keys +
                                 "\r\n#Presentation " + std::string(kSheet) + " X:320 Y:140\r\n"));
    if (l.Bad) {
      ASSERT_EQ(r.Errors.size(), 1u);
      EXPECT_TRUE(r.Errors[0].ends_with("{D0000000-0000-4000-8000-000000000055}: invalid value;")) << r.Errors[0];
      continue;
    }
    ASSERT_EQ(Strings(r.Errors), TStrings{});
    EXPECT_EQ(ElementAt<TBelasting>(*r.Netwerk, "N2").GedragSoort, l.Kind);
  }
  const auto g = Read87("D8.7\r\n[GM TYPE]\r\n#General Number:1 GMtype:A Indicator:9\r\n"
                        "#General Number:2 GMtype:B Indicator:wp DefaultP:3\r\n#General Number:3 GMtype:C\r\n");
  EXPECT_EQ(Strings(g.Errors), TStrings{"GM-type B: invalid value;"});
  ASSERT_EQ(g.Netwerk->GMTypeLijst.size(), 2u);
  EXPECT_EQ(static_cast<int>(g.Netwerk->GMTypeLijst[0]->Indicator), 9);
  EXPECT_EQ(g.Netwerk->GMTypeLijst[1]->Indicator, gmBelasting);
}

// ---- Texts, frames and legends ----

// The frame kind and the line styles as 8.7 writes them: numbers. A kind is
// its low byte without a range test; one that is no number, like a missing
// one, keeps the factory's rectangle. A corner text of blanks gives no corner.
TEST(DorvKwRead87Drawings, FrameSortAndStylesAreNumbers) {
  const struct {
    const char* Presentation;
    int Soort;
    int Stijl;
    size_t Hoeken;
  } frames[] = {
      {"Sort:7 Style:3 FirstCorners:'{ }'", 7, 3, 0},
      {"Sort:abc", ksRechtHoek, 0, 0},
      {"FirstCorners:'{(110 200) }'", ksRechtHoek, 0, 1},
      {"Sort:259 Style:-2", 3, -2, 0},
  };
  for (const auto& f : frames) {
    SCOPED_TRACE(f.Presentation);
    const auto r = Read87("D8.7\r\n[FRAME]\r\n#General Name:K\r\n#Presentation " + std::string(kSheet) + " " +
                          f.Presentation + "\r\n");
    ASSERT_EQ(Strings(r.Errors), TStrings{});
    ASSERT_EQ(r.Netwerk->KaderLijst.size(), 1u);
    const auto& p = *CheckedCast<TKaderPresentatie>(r.Netwerk->KaderLijst[0]->Presentaties.at(0).get());
    EXPECT_EQ(static_cast<int>(p.Soort), f.Soort);
    EXPECT_EQ(p.Stijl, f.Stijl);
    EXPECT_EQ(p.Hoeken.size(), f.Hoeken);
  }
  // A style word or a style beyond 8 bits is a bad value, in frames and legends.
  for (const char* section : {"[FRAME]\r\n#General Name:K\r\n", "[LEGEND]\r\n#General\r\n"}) {
    for (const char* style : {"Style:dash", "Style:300"}) {
      SCOPED_TRACE(std::string(section) + style);
      const auto r = Read87(std::string("D8.7\r\n") + section + "#Presentation " + style + "\r\n");
      ASSERT_EQ(r.Errors.size(), 1u);
      EXPECT_TRUE(r.Errors[0].ends_with(": invalid value;")) << r.Errors[0];
    }
  }
}

// Legends: kept with 1..9 rows and columns and their numeric style, rejected
// by their check outside (never clamped); text lines as in 8.8.
TEST(DorvKwRead87Drawings, LegendsAndTexts) {
  const auto r = Read87("D8.7\r\n[LEGEND]\r\n#General Rows:0\r\n#General Rows:9 Columns:9\r\n#Cell Row:12\r\n"
                        "#Text  een\r\n#Presentation Style:4\r\n#General Columns:10\r\n"
                        "[TEXT]\r\n#General\r\n#Line Text:'a:b'\r\n#General\r\n#Line Text:  \r\n");
  const TNetwerk& n = *r.Netwerk;
  ASSERT_EQ(n.LegendaLijst.size(), 1u);
  const TLegenda& l = *n.LegendaLijst[0];
  EXPECT_EQ(l.Rijen, 9);
  ASSERT_EQ(l.Cellen.size(), 1u);
  EXPECT_EQ(l.Cellen[0]->Tekst, TStringList{" een"});
  EXPECT_EQ(CheckedCast<TLegendaPresentatie>(l.Presentaties.at(0).get())->Stijl, 4);
  ASSERT_EQ(n.TekstLijst.size(), 1u);
  EXPECT_EQ(n.TekstLijst[0]->Tekst, TStringList{"'a:b'"});
  // Rows 0, columns 10 and a text of blanks: three check messages.
  ASSERT_EQ(r.Errors.size(), 3u);
  EXPECT_NE(r.Errors[2].find("Tekst leeg;"), std::string::npos) << r.Errors[2];
  EXPECT_EQ(r.Failed, 1);
}

// ---- A whole file ----

// Every section and object kind the reader reads, every object drawn: it
// loads with no error and keeps every object.
TEST(DorvKwRead87Network, EveryKindLoads) {
  const auto r = Read87(FixtureLines("dorv/kw/d87_network.dnf"));
  EXPECT_EQ(Strings(r.Errors), TStrings{});
  EXPECT_EQ(r.Failed, 0);
  const TNetwerk& n = *r.Netwerk;
  const testing::TCounts counts = testing::CountObjects(n);
  EXPECT_EQ(counts.at("nodes"), 3);
  EXPECT_EQ(counts.at("branches"), 5);
  EXPECT_EQ(counts.at("elements at Station"), 2);
  EXPECT_EQ(counts.at("elements at Kast"), 4);
  EXPECT_EQ(counts.at("elements at Huis"), 5);
  EXPECT_EQ(counts.at("cases"), 1);
  EXPECT_EQ(counts.at("profiles"), 1);
  EXPECT_EQ(counts.at("texts"), 1);
  EXPECT_EQ(counts.at("frames"), 1);
  EXPECT_EQ(counts.at("legends"), 1);
  EXPECT_EQ(n.Cases[0]->Naam, "Loadflow");
  EXPECT_EQ(Strings(n.Cases[0]->Strings), TStrings{"Option=1"});
  EXPECT_EQ(BranchNamed<TTrafo>(n, "Trafo").SpanningsRegeling.RegelKnooppunt, &NodeNamed(n, "Huis"));
  for (const auto& t : n.TakLijst)
    for (const auto& p : t->Presentaties) EXPECT_FALSE(p->Deleted) << t->Naam;
  const auto& frame = *CheckedCast<TKaderPresentatie>(n.KaderLijst[0]->Presentaties.at(0).get());
  EXPECT_EQ(frame.Soort, ksEllips);
  EXPECT_EQ(frame.Stijl, 2);
  EXPECT_EQ(frame.Hoeken.size(), 3u);
  EXPECT_EQ(n.LegendaLijst[0]->Presentaties.at(0)->Stijl, 3);
  for (const auto* list : {&n.TekstLijst[0]->Presentaties, &n.KaderLijst[0]->Presentaties,
                           &n.LegendaLijst[0]->Presentaties})
    EXPECT_EQ(list->at(0)->Sheet, n.SheetLijst.at(0).get());
  ASSERT_EQ(n.SelectieLijst.size(), 1u);
  EXPECT_EQ(n.SelectieLijst[0]->KetmarObjecten.size(), 2u);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
