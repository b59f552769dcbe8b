// The Dorv keyword frame (tag, words skipped, unknown data, GUIDs) and whole
// networks of every keyword version.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "entry/loadutils.h"
#include "entry/versions.h"
#include "formats/common/kwsections.h"
#include "formats/dorv/read/kwheaders.h"
#include "formats/dorv/versions.h"
#include "kwfiles.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "platform/errors.h"
#include "platform/guid.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::FixtureLines;
using testing::Strings;
using TStrings = std::vector<std::string>;
using testing::Read86;
using testing::NodeNamed;
using testing::BranchNamed;
using testing::NodePresentation;
using testing::Read87;
using testing::ElementAt;
using testing::ReadWith;
using testing::TextLines;
using TEntry = TReaderEntry;

// ---- 8.6 ----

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

// ---- 8.7 ----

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

// ---- 8.8 to 8.12 ----

TEST(DorvKwReadFrame, TagAndNetworkOnlyGiveAnEmptyNetwork) {
  const struct {
    TEntry Entry;
    const char* Fixture;
  } cases[] = {{ReaderOf(D88), "dorv/kw/d88_empty.dnf"}, {ReaderOf(D89), "dorv/kw/d812_empty.dnf"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Fixture);
    const TTextLines lines = FixtureLines(c.Fixture);
    ASSERT_GE(lines.size(), 2u);
    const auto r = ReadWith(c.Entry, lines);
    const TNetwerk& n = *r.Netwerk;
    EXPECT_EQ(Strings(r.Errors), TStrings{});
    EXPECT_EQ(r.Failed, 0);
    EXPECT_TRUE(n.Eigenschappen->GUIDInNetworkFile);
    EXPECT_EQ(n.SelectieLijst.size() + n.Cases.size() + n.Commentaar.size() + n.SheetLijst.size(), 0u);
  }
}

TEST(DorvKwReadFrame, SkippedTagsAndReportedTokens) {
  const struct {
    TEntry Entry;
    const char* Text;
    TStrings Errors;
  } cases[] = {
      // A repeated tag line and a lower-case "network" are skipped (8.8
      // upper-cases the word first).
      {ReaderOf(D88), "D8.8\r\nNETWORK\r\nd8.8\r\nnetwork\r\nD8.8 trailing text\r\n", {}},
      // 8.9-8.12 skip the tags of all three ignoring case; another
      // product version's tag is unknown data.
      {ReaderOf(D89), "D8.12\r\nNETWORK\r\nd8.9a\r\nD8.9\r\nd8.11\r\nD8.12\r\nD8.8\r\n",
       {"Onbekende gegevens: D8.8"}},
      {ReaderOf(D88), "D8.8\r\nNETWORK\r\nD8.9\r\n", {"Onbekende gegevens: D8.9"}},
      // An unknown header, and the first token of each record line under it.
      {ReaderOf(D88), "D8.8\r\nNETWORK\r\n[foo]\r\n#General Name:x\r\n#Object GUID:y\r\n",
       {"Onbekende gegevens: [FOO]", "Onbekende gegevens: #GENERAL", "Onbekende gegevens: #OBJECT"}},
      {ReaderOf(D89), "D8.12\r\nNETWORK\r\n[foo]\r\n#General Name:x\r\n#Object GUID:y\r\n",
       {"Onbekende gegevens: [foo]", "Onbekende gegevens: #General", "Onbekende gegevens: #Object"}},
      // A header of a later group, and a section no Dorv version has.
      {ReaderOf(D88), "D8.8\r\nNETWORK\r\n[PROFILEFILES]\r\n#File FileName:a.csv\r\n",
       {"Onbekende gegevens: [PROFILEFILES]", "Onbekende gegevens: #FILE"}},
      {ReaderOf(D89), "D8.9\r\nNETWORK\r\n[NETWORKOPTIONS]\r\n", {"Onbekende gegevens: [NETWORKOPTIONS]"}},
      // "[]" is passed over; a lower-case header is read; a record line that
      // begins with a blank and '*' is reported at the top level.
      {ReaderOf(D88), "D8.8\r\nNETWORK\r\n[]\r\n[comments]\r\n#Comment Text:x\r\n[]\r\n *x\r\n",
       {"Onbekende gegevens: *X"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    auto r = ReadWith(c.Entry, TextLines(c.Text));
    EXPECT_EQ(Strings(r.Errors), c.Errors);
    EXPECT_EQ(r.Failed, c.Errors.empty() ? 0 : 1);
  }
}

// A point list of blanks gives one point (0, 0) in the groups that read
// while the text is not empty (8.8, 8.9-8.12), none in 8.7.
TEST(DorvKwReadFrame, PointListsByGroup) {
  const struct {
    const TKwReadVersion& Version;
    const char* Value;
    size_t Points;
    double LastX, LastY;
  } cases[] = {
      {KeywordReadOf(D88), "'{ }'", 1, 0, 0},
      {KeywordReadOf(D89), "'{ }'", 1, 0, 0},
      {KeywordReadOf(D87), "'{ }'", 0, 0, 0},
      {KeywordReadOf(D89), "'{}'", 0, 0, 0},
      {KeywordReadOf(D88), "", 0, 0, 0},
      {KeywordReadOf(D89), "'{(1 2) (3,5 4) }'", 2, 3.5, 4},
      // An odd count ends with Y 0.
      {KeywordReadOf(D88), "'{(1 2) (3) }'", 2, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(TagOf(c.Version.Version)) + " " + c.Value);
    TFieldDict fields;
    ParseRecordFields(std::string("Coordinates:") + c.Value, fields);
    TGeoSerie serie;
    ReadCoordinates(fields, serie, c.Version.PointsUntilEmpty);
    ASSERT_EQ(serie.size(), c.Points);
    if (c.Points == 0) continue;
    EXPECT_EQ(serie.back()->X, c.LastX);
    EXPECT_EQ(serie.back()->Y, c.LastY);
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
