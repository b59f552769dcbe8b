// The Dorv keyword branch sections: links, cables, connections, transformers
// and their loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "entry/loadnetwerk.h"
#include "entry/versions.h"
#include "formats/dorv/read/kwtypes.h"
#include "formats/dorv/versions.h"
#include "formats/dorv/write/dwsections.h"
#include "kwfiles.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "platform/errors.h"
#include "platform/guid.h"
#include "platform/seam.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::Strings;
using TStrings = std::vector<std::string>;
using testing::Read86;
using testing::NodeNamed;
using testing::BranchNamed;
using testing::File86;
using testing::EndsWith;
using testing::kDrawn;
using testing::Read87;
using testing::kFile87Sheet;
using testing::kFile87N1;
using testing::kFile87N2;
using testing::File87;
using testing::FixtureLines;
using testing::ReadWith;
using testing::TextLines;
using testing::WithFirstLine;
using TEntry = TReaderEntry;

// ---- 8.6 ----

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

// ---- 8.7 ----

TEST(DorvKwRead87Branches, LinkCableAndConnectionKeys) {
  const std::string s(kFile87Sheet);
  const std::string drawn = "#Presentation " + s + " Style:2 FirstCorners:'{(100 100) }' SecondCorners:'{(300 100) }'\r\n";
  const std::string nodes = "Node1:" + std::string(kFile87N1) + " Node2:" + std::string(kFile87N2);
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

// ---- 8.8 to 8.12 ----

const struct {
  TEntry Entry;
  const char *Tag;
} kEntries[] = {{ReaderOf(D88), "D8.8"}, {ReaderOf(D89), "D8.9"}, {ReaderOf(D89), "D8.12"}};

// A fixture (written with the tag "D8.12") read with every entry and tag.
std::vector<testing::TReadResult> ReadEveryWay(const std::string &Fixture) {
  const TTextLines lines = FixtureLines("dorv/kw/" + Fixture);
  EXPECT_FALSE(lines.empty()) << Fixture;
  std::vector<testing::TReadResult> out;
  for (const auto &e : kEntries) out.push_back(ReadWith(e.Entry, WithFirstLine(lines, e.Tag)));
  return out;
}

// The branch sections as the D8.12 writer gives them, creation times left
// out (the factories give each new object its own): two reads that give the
// same objects give the same text.
std::string BranchText(const TNetwerk &N) {
  TKwWriter W(TargetOf(D812), false);
  for (const int32_t kind : {Link, Kabel, Trafo, SpecialTrafo, SmoorSpoel}) WriteBranches(W, N, kind);
  return std::regex_replace(W.Out, std::regex("CreationTime:[0-9.]+ "), "");
}

template <class T>
const T &Branch(const TNetwerk &N, size_t I) {
  return *CheckedCast<T>(N.TakLijst.at(I).get());
}

template <class T>
const T *ProtectionAs(const TDorvHBeveiligingen &Slots, int32_t I) {
  return IsA<T>(Slots[I].get()) ? CheckedCast<T>(Slots[I].get()) : nullptr;
}

class DorvKwReadBranch : public ::testing::Test {
 protected:
  testing::TFixedClockSeam Clock;
  TSeamOverride Use{Clock};

  // Reads the fixture every way, checks that every way gives the same errors
  // and objects, and returns the read of the last way.
  testing::TReadResult Read(const std::string &Fixture, const TStrings &Errors) {
    auto reads = ReadEveryWay(Fixture);
    const std::string first = BranchText(*reads[0].Netwerk);
    for (size_t i = 0; i < reads.size(); ++i) {
      SCOPED_TRACE(kEntries[i].Tag);
      EXPECT_EQ(Strings(reads[i].Errors), Errors);
      EXPECT_EQ(reads[i].Failed, Errors.empty() ? 0 : 1);
      EXPECT_EQ(BranchText(*reads[i].Netwerk), first);
    }
    return std::move(reads.back());
  }
};

TEST_F(DorvKwReadBranch, LinksSwitchesProtectionsAndPresentations) {
  const auto r = Read("d812_links.dnf",
                      {"Link L3 {1A000000-0000-4000-8000-000000000003} van ? naar N2: eerste knooppunt niet toegekend; ",
                       "Link L4 {1A000000-0000-4000-8000-000000000004}: N1 - N2: invalid value;"});
  const TNetwerk &n = *r.Netwerk;
  ASSERT_EQ(n.TakLijst.size(), 3u);

  // No switch keys: the eighteen switches of both sides stay closed.
  const TLink &l1 = Branch<TLink>(n, 0);
  EXPECT_EQ(l1.Naam, "L1");
  for (const bool s : {l1.First_s_L1, l1.First_s_L2, l1.First_s_L3, l1.First_s_N, l1.First_s_PE, l1.Sec_s_L1,
                       l1.Sec_s_L2, l1.Sec_s_L3, l1.Sec_s_N, l1.Sec_s_PE, l1.First_s_h1, l1.First_s_h2,
                       l1.First_s_h3, l1.First_s_h4, l1.Sec_s_h1, l1.Sec_s_h2, l1.Sec_s_h3, l1.Sec_s_h4})
    EXPECT_TRUE(s);
  for (int32_t i = 1; i <= 4; ++i) {
    EXPECT_EQ(l1.First_h_Beveiligingtype[i], nullptr);
    EXPECT_EQ(l1.Sec_h_Beveiligingtype[i], nullptr);
  }

  // Presentations: corners snapped to the grid; one without second corners,
  // one on a sheet where the nodes are not drawn and one without "Sheet"
  // (the sheet of the empty GUID; '{ }' gives one corner (0, 0)) are kept,
  // deleted and unplaced.
  ASSERT_EQ(l1.Presentaties.size(), 4u);
  const auto *p = CheckedCast<TTakPresentatie>(l1.Presentaties[0].get());
  EXPECT_FALSE(p->Deleted);
  EXPECT_FALSE(p->Unplaced);
  EXPECT_EQ(p->Kleur, 255);
  EXPECT_EQ(p->Dikte, 2);
  EXPECT_EQ(p->TekstStijl, 1);
  EXPECT_EQ(p->FirstStringsX, 7);
  EXPECT_EQ(p->NotitieY, -3);
  EXPECT_TRUE(p->SecVlagOmgekeerd);
  ASSERT_EQ(p->FirstHoeken.size(), 2u);
  EXPECT_EQ(p->FirstHoeken[0]->X, 100);
  EXPECT_EQ(p->FirstHoeken[0]->Y, 200);
  EXPECT_EQ(p->FirstHoeken[1]->X, 140);
  EXPECT_EQ(p->FirstHoeken[1]->Y, 260);
  EXPECT_EQ(p->FirstKnooppuntPresentatie, n.KnoopLijst[0]->Presentaties[0].get());
  EXPECT_EQ(p->SecKnooppuntPresentatie, n.KnoopLijst[1]->Presentaties[0].get());
  for (size_t i = 1; i < 4; ++i) {
    SCOPED_TRACE(i);
    const auto *q = CheckedCast<TTakPresentatie>(l1.Presentaties[i].get());
    EXPECT_TRUE(q->Deleted);
    EXPECT_TRUE(q->Unplaced);
  }
  const auto *noSheet = CheckedCast<TTakPresentatie>(l1.Presentaties[3].get());
  ASSERT_NE(noSheet->Sheet, nullptr);
  EXPECT_EQ(noSheet->Sheet->GUID, TGUID{});
  ASSERT_EQ(noSheet->FirstHoeken.size(), 1u);
  EXPECT_EQ(noSheet->FirstHoeken[0]->X, 0);
  // An odd count of numbers ends with Y 0.
  ASSERT_EQ(noSheet->SecHoeken.size(), 1u);
  EXPECT_EQ(noSheet->SecHoeken[0]->X, 40);
  EXPECT_EQ(noSheet->SecHoeken[0]->Y, 0);

  const TLink &l2 = Branch<TLink>(n, 1);
  EXPECT_FALSE(l2.First_s_L2);
  EXPECT_FALSE(l2.Sec_s_h4);
  EXPECT_TRUE(l2.Sec_s_h3);
  EXPECT_EQ(Strings(l2.Bijzonderheden), TStrings{"note one"});
  // "F1" made a fuse type, which "#CurrentType2_h3" released for a
  // current-protection type of that name.
  const auto *s3 = ProtectionAs<TStroomType>(l2.Sec_h_Beveiligingtype, 3);
  ASSERT_NE(s3, nullptr);
  EXPECT_EQ(s3->Naam, "F1");
  EXPECT_EQ(s3->InstellingSoort, 1);
  EXPECT_DOUBLE_EQ(s3->Inom, 50);
  EXPECT_DOUBLE_EQ(s3->Tgroot, 0.5);
  EXPECT_DOUBLE_EQ(s3->m, 0);
  // Fuse, current, fuse: the last record alone fills the fuse type.
  const auto *f1 = ProtectionAs<TSmeltveiligheidType>(l2.First_h_Beveiligingtype, 1);
  ASSERT_NE(f1, nullptr);
  EXPECT_EQ(f1->Naam, "");
  EXPECT_DOUBLE_EQ(f1->Inom, 16);
  EXPECT_DOUBLE_EQ(f1->I[1], 0);
  EXPECT_DOUBLE_EQ(f1->t[2], 2);
  // Two double quotes name no type, but a record names its type with them.
  const auto *f2 = ProtectionAs<TSmeltveiligheidType>(l2.First_h_Beveiligingtype, 2);
  ASSERT_NE(f2, nullptr);
  EXPECT_EQ(f2->Naam, "\"\"");
  EXPECT_DOUBLE_EQ(f2->Inom, 20);
  // A name without record: a fuse type holding only the name.
  const auto *f4 = ProtectionAs<TSmeltveiligheidType>(l2.First_h_Beveiligingtype, 4);
  ASSERT_NE(f4, nullptr);
  EXPECT_EQ(f4->Naam, "G4");
  EXPECT_DOUBLE_EQ(f4->Inom, 0);
  EXPECT_EQ(l2.First_h_Beveiligingtype[3], nullptr);

  // Two links with one GUID are both linked; the first keeps the GUID.
  const TLink &l5 = Branch<TLink>(n, 2);
  EXPECT_EQ(l5.Naam, "L5");
  EXPECT_EQ(l5.GUID, l2.GUID);
  ASSERT_EQ(n.KnoopLijst[1]->FirstTakken.size(), 1u);
  EXPECT_EQ(n.KnoopLijst[1]->FirstTakken[0], &l5);
  EXPECT_EQ(n.KnoopLijst[0]->FirstTakken.size(), 2u);
}

TEST_F(DorvKwReadBranch, CablesPartsTypesAndGeo) {
  const auto r = Read("d812_cables.dnf", {"Kabel C2 {2A000000-0000-4000-8000-000000000002} van N1 naar N2: geen kabeldelen; ",
                                          "Kabel C3 {2A000000-0000-4000-8000-000000000003} van N1 naar N2: meerdere kabeldelen; ",
                                          "Kabel C4 {2A000000-0000-4000-8000-000000000004}: N1 - N2: invalid value;",
                                          "Kabel C5 {2A000000-0000-4000-8000-000000000005}: N1 - N2: invalid value;"});
  const TNetwerk &n = *r.Netwerk;
  ASSERT_EQ(n.TakLijst.size(), 1u);
  const TKabel &k = Branch<TKabel>(n, 0);
  EXPECT_TRUE(k.Nieuw);
  EXPECT_DOUBLE_EQ(k.EigenBmax, 80);
  EXPECT_EQ(k.First_k[gL2], 3);
  EXPECT_EQ(k.Sec_k[gH4], -2);
  EXPECT_EQ(k.First_k[gN], 4);  // no keys for N and PE
  EXPECT_EQ(k.First_k[gPE], 5);
  ASSERT_EQ(k.Kabeldelen.size(), 1u);
  const TKabeldeel &d = *k.Kabeldelen[0];
  EXPECT_DOUBLE_EQ(d.Lengte, 100);
  EXPECT_EQ(d.Parallel, 1);  // not read
  const TKabeltype &t = *d.Kabeltype;
  EXPECT_EQ(t.Naam, "K1");
  EXPECT_DOUBLE_EQ(t.Unom, 0.4);  // the later cable's early "#CableType" is not applied here
  EXPECT_DOUBLE_EQ(t.Prijs, 3);
  EXPECT_DOUBLE_EQ(t.x_gg_t, 0.2);
  EXPECT_DOUBLE_EQ(t.Nul, 1.5);
  EXPECT_DOUBLE_EQ(t.TR, 7);
  EXPECT_DOUBLE_EQ(t.R, 0);
  ASSERT_EQ(d.GeoSerie.size(), 2u);
  EXPECT_DOUBLE_EQ(d.GeoSerie[1]->Y, 4);
  ASSERT_EQ(k.GeoSeriesLijst.size(), 2u);
  EXPECT_EQ(k.GeoSeriesLijst[0].size(), 1u);
  EXPECT_EQ(k.GeoSeriesLijst[1].size(), 2u);
  // A connection group among the cable's records: the unnumbered
  // "#FuseType" after it is the connection's, the numbered protection
  // record after it still the cable's.
  ASSERT_EQ(k.Aansluitingen.size(), 1u);
  EXPECT_EQ(k.Aansluitingen[0]->EersteAfstand, 10);
  EXPECT_EQ(k.Aansluitingen[0]->Aantal, 2);
  const TAansluiting &a = *k.Aansluitingen[0]->Aansluiting;
  EXPECT_EQ(a.Naam, "H1");
  EXPECT_FALSE(a.s_L2);
  ASSERT_TRUE(IsA<TSmeltveiligheidType>(a.Beveiligingtype.get()));
  EXPECT_DOUBLE_EQ(CheckedCast<TSmeltveiligheidType>(a.Beveiligingtype.get())->Inom, 1);
  const auto *s = ProtectionAs<TStroomType>(k.First_h_Beveiligingtype, 1);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Naam, "P1");
  EXPECT_DOUBLE_EQ(s->Igroot, 5);
}

TEST_F(DorvKwReadBranch, TransformersSpecialTransformersAndCoils) {
  const auto r = Read("d812_trafos.dnf",
                      {"Transformator T2 {3A000000-0000-4000-8000-000000000002}: N1 - N2: invalid value;",
                       "Transformator T3 {3A000000-0000-4000-8000-000000000003}: N1 - N2: invalid value;",
                       "Transformator T4 {3A000000-0000-4000-8000-000000000004}: N1 - N2: invalid value;",
                       "Transformator T5 {3A000000-0000-4000-8000-000000000005} van N1 naar ?: tweede knooppunt niet "
                       "toegekend; ",
                       "Speciale transformator S3 {4A000000-0000-4000-8000-000000000003}: N1 - N2: invalid value;",
                       "Speciale transformator S4 {4A000000-0000-4000-8000-000000000004}: N1 - N2: invalid value;",
                       // Sort 5 is no kind, which the check rejects.
                       "Speciale transformator S5 {4A000000-0000-4000-8000-000000000005} van N1 naar N2: geen soort; "});
  const TNetwerk &n = *r.Netwerk;
  ASSERT_EQ(n.TakLijst.size(), 4u);

  const TTrafo &t1 = Branch<TTrafo>(n, 0);
  EXPECT_TRUE(t1.s_N_PE);
  EXPECT_DOUBLE_EQ(t1.Ra, 3);
  EXPECT_DOUBLE_EQ(t1.Trapstand, 2);
  EXPECT_EQ(t1.Klok_, 5);
  EXPECT_DOUBLE_EQ(t1.EigenBmax, 90);
  const TTrafoSpanningsRegeling &s = t1.SpanningsRegeling;
  EXPECT_TRUE(s.EigenAanwezig);
  EXPECT_EQ(s.Status, 2);
  EXPECT_EQ(s.Meetzijde, 1);
  EXPECT_DOUBLE_EQ(s.Uset, 10.5);
  EXPECT_TRUE(s.Terugc);
  EXPECT_EQ(s.InstellingSoort, 2);
  // The control node of a later [NODE] section, set after the read.
  ASSERT_NE(s.RegelKnooppunt, nullptr);
  EXPECT_EQ(s.RegelKnooppunt->Naam, "N9");
  EXPECT_EQ(s.Belastingafhankelijk[1].Pmin[1], 5);
  EXPECT_DOUBLE_EQ(s.Belastingafhankelijk[1].Umax[1], 1.2);
  EXPECT_EQ(s.Belastingafhankelijk[1].Pmin[2], 0);  // only the first values
  const TTrafotype &tt = *t1.TrafoType;
  EXPECT_EQ(tt.Naam, "TT");
  EXPECT_DOUBLE_EQ(tt.Unom1, 10);
  EXPECT_EQ(tt.Schak1, sYN);
  EXPECT_EQ(tt.Schak2, sGeen);
  EXPECT_EQ(tt.Klok, 11);
  EXPECT_EQ(tt.Tapmin, -2);
  EXPECT_TRUE(tt.Regelbaar);
  EXPECT_DOUBLE_EQ(tt.C1, 0);  // not read in these versions
  EXPECT_DOUBLE_EQ(tt.Ukmin, 0);

  const TSpecialTrafo &s1 = Branch<TSpecialTrafo>(n, 1);
  EXPECT_DOUBLE_EQ(s1.Ra, 4);
  EXPECT_DOUBLE_EQ(s1.Trapstand, 3);
  EXPECT_DOUBLE_EQ(s1.Trapstand_b, 3);
  EXPECT_DOUBLE_EQ(s1.Trapstand_c, 3);
  EXPECT_TRUE(s1.SpanningsRegeling.EigenAanwezig);
  EXPECT_EQ(s1.SpanningsRegeling.Status, 1);
  EXPECT_EQ(s1.SpanningsRegeling.Pmin[1], 5);
  EXPECT_DOUBLE_EQ(s1.SpanningsRegeling.Umax[1], 1.6);
  EXPECT_EQ(s1.SpanningsRegeling.Pmin[2], 0);
  const TSpecialTrafotype &st = *s1.SpecialTrafoType;
  EXPECT_EQ(st.Soort, stAxa);
  EXPECT_EQ(st.ShortNaam, "st");
  EXPECT_DOUBLE_EQ(st.Z0RUkmax, 4);
  EXPECT_EQ(st.Tapmin, -3);
  EXPECT_DOUBLE_EQ(st.Ki, 0);

  // No "TapPosition": the three tap fields keep the factory's one value.
  const TSpecialTrafo &s2 = Branch<TSpecialTrafo>(n, 2);
  EXPECT_DOUBLE_EQ(s2.Trapstand_b, s2.Trapstand);
  EXPECT_DOUBLE_EQ(s2.Trapstand_c, s2.Trapstand);
  EXPECT_EQ(s2.SpanningsRegeling.Status, 0);
  EXPECT_EQ(s2.SpecialTrafoType->Soort, stSpaarYd11);

  // The coil reads no "FailureFrequency" and no control.
  const TSmoorSpoel &c = Branch<TSmoorSpoel>(n, 3);
  EXPECT_EQ(c.SmoorSpoelType->Naam, "RC");
  EXPECT_DOUBLE_EQ(c.SmoorSpoelType->X2, 6);
  EXPECT_DOUBLE_EQ(c.SmoorSpoelType->Ik2s, 7);
}

std::string Nodes(bool WithSheet) {
  const std::string sheet = WithSheet ? "Sheet:{5A000000-0000-4000-8000-000000000001} " : "";
  return "[NODE]\r\n#General GUID:{0A000000-0000-4000-8000-000000000001} Name:N1 Unom:10\r\n#Presentation " + sheet +
         "X:0 Y:0\r\n#General GUID:{0A000000-0000-4000-8000-000000000002} Name:N2 Unom:0.4\r\n#Presentation " + sheet +
         "X:100 Y:0\r\n";
}

// A branch whose only presentation is unplaced fails the load; an empty
// "ControlNode" resolves to nothing, also where the nodes' presentations made
// the sheet of the empty GUID.
TEST(DorvKwReadBranchLoad, UnplacedBranchFailsAndEmptyControlNodeResolvesToNothing) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("norvath-dorv-tak-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string general =
      "#General GUID:{3A000000-0000-4000-8000-000000000001} Node1:{0A000000-0000-4000-8000-000000000001} "
      "Node2:{0A000000-0000-4000-8000-000000000002} Name:T1\r\n";
  const std::string placed = "#Presentation FirstCorners:'{(0 0) }' SecondCorners:'{(100 0) }'\r\n";
  const struct {
    std::string Records;
    int Result;
    TStrings Errors;
  } cases[] = {
      {general + "#Presentation FirstCorners:'{(0 0) }'\r\n", 2,
       {"Transformator T1 {3A000000-0000-4000-8000-000000000001}: N1 - N2: geen geplaatste presentatie; "}},
      {general + "#VoltageControl ControlNode:\r\n" + placed, 0, {}},
  };
  for (const auto &e : kEntries) {
    for (const auto &c : cases) {
      SCOPED_TRACE(std::string(e.Tag) + " " + c.Records);
      const std::string text =
          std::string(e.Tag) + "\r\nNETWORK\r\n" + Nodes(false) + "[TRANSFORMER]\r\n" + c.Records + "[]\r\n";
      const std::string path = (dir / "tak.dnf").string();
      std::ofstream(path, std::ios::binary) << text;
      TNetwerk *n = CreateNetwerk();
      TStringList errors, warnings;
      EXPECT_EQ(LoadNetwerk(*n, path, errors, warnings, nullptr, 0), c.Result);
      if (c.Result == 0) {
        const TTrafo &t = Branch<TTrafo>(*n, 0);
        EXPECT_EQ(t.SpanningsRegeling.RegelKnooppunt, nullptr);
      }
      FreeNetwerk(n);
      EXPECT_EQ(Strings(errors), c.Errors);
    }
  }
  std::filesystem::remove_all(dir);
}

// A node GUID that names an object of another class ends the read with the
// invalid-cast error.
TEST(DorvKwReadBranchLoad, NodeOfAnotherClassRaisesInvalidCast) {
  const std::string text = "D8.12\r\nNETWORK\r\n" + Nodes(true) +
                           "[LINK]\r\n#General GUID:{1A000000-0000-4000-8000-000000000001} "
                           "Node1:{0A000000-0000-4000-8000-000000000001} Node2:{0A000000-0000-4000-8000-000000000002}\r\n"
                           "#General GUID:{1A000000-0000-4000-8000-000000000002} "
                           "Node1:{1A000000-0000-4000-8000-000000000001} Node2:{0A000000-0000-4000-8000-000000000002}\r\n"
                           "[]\r\n";
  EXPECT_THROW(ReadWith(ReaderOf(D89), TextLines(text)), EInvalidCast);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
