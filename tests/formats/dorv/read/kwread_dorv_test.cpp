// The Dorv keyword readers of 8.8 and of 8.9 to 8.12 on the shared core: the
// frame (skipped tags, unknown headers and tokens, the GUID flag), the header
// sections, selections and calculation cases, through the two reader entries
// and their fixtures under tests/data/dorv/kw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/loadutils.h"
#include "formats/common/kwsections.h"
#include "formats/dorv/read/kwheaders.h"
#include "entry/versions.h"
#include "formats/dorv/versions.h"
#include "platform/errors.h"
#include "platform/guid.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::FixtureLines;
using testing::ReadWith;
using testing::TextLines;
using TStrings = std::vector<std::string>;
using TEntry = TReaderEntry;

constexpr const char* kG1 = "{0B8D8B2C-6F4A-4C8E-9B1D-2A3C4D5E6F70}";
constexpr const char* kG2 = "{1B8D8B2C-6F4A-4C8E-9B1D-2A3C4D5E6F71}";
// The GUID of a built-in load behaviour, which every read registers.
constexpr const char* kBuiltinGedrag = "{0993B8C8-033F-4345-AF80-FDB160F0427D}";

TGUID Guid(const char* Text) {
  TGUID g{};
  if (!TryParseGUID(Text, g)) ADD_FAILURE() << "no GUID: " << Text;
  return g;
}

TStrings Strings(const TStringList& List) { return TStrings(List.begin(), List.end()); }

TStrings SelectionNames(const TNetwerk& N) {
  TStrings names;
  for (const auto& s : N.SelectieLijst) names.push_back(s->Naam);
  return names;
}

// ---- The frame ----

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

// ---- Header sections ----

// [PROPERTIES] to [VARIABLES] of one fixture, read as 8.9 and as 8.8: only
// 8.9 reads "#Network", whose empty "PreviousState" counts as a missing GUID.
TEST(DorvKwReadHeaders, PropertiesCommentsHyperlinksVariables) {
  const TTextLines lines89 = FixtureLines("dorv/kw/d89_headers.dnf");
  const TTextLines lines88 = FixtureLines("dorv/kw/d88_headers.dnf");
  ASSERT_GT(lines89.size(), 10u);
  ASSERT_GT(lines88.size(), 10u);
  const struct {
    TEntry Entry;
    const TTextLines& Lines;
    bool NetworkRead;
  } cases[] = {{ReaderOf(D89), lines89, true}, {ReaderOf(D88), lines88, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.NetworkRead ? "8.9" : "8.8");
    testing::TReadResult r;
    r.Netwerk = testing::NewNetwerk();
    const TGUID guidBefore = r.Netwerk->GUID;
    const TGUID previousBefore = r.Netwerk->VorigeStaat;
    c.Entry(c.Lines, *r.Netwerk, r.Errors, r.Warnings, r.Failed, nullptr, 0);
    EXPECT_EQ(r.Failed, 0);
    EXPECT_TRUE(r.Errors.empty());
    const TNetwerk& n = *r.Netwerk;
    const TNetwerkEigenschappen& e = *n.Eigenschappen;
    EXPECT_EQ(n.Valuta, "EUR");
    if (c.NetworkRead) {
      EXPECT_EQ(n.GUID, Guid(kG1));
      EXPECT_EQ(n.Staat, Guid(kG2));
      EXPECT_EQ(n.VorigeStaat, previousBefore);
      EXPECT_FALSE(e.GUIDInNetworkFile);
    } else {
      EXPECT_EQ(n.GUID, guidBefore);
      EXPECT_NE(n.Staat, Guid(kG2));
      EXPECT_TRUE(e.GUIDInNetworkFile);
    }
    // The second "#General" overwrites only what it holds; a malformed date,
    // "Ask" or "Always" is passed over.
    EXPECT_EQ(e.Klant, "Tweede");
    EXPECT_EQ(e.Plaats, "Arnhem");
    EXPECT_EQ(e.Project, "P1");
    EXPECT_EQ(e.Status, "concept");
    EXPECT_EQ(e.Door, "me");
    EXPECT_EQ(e.Datum, 45000);
    EXPECT_FALSE(e.HistorieVragen);
    EXPECT_TRUE(e.HistorieAltijd);
    EXPECT_EQ(Strings(e.OnzichtbareKenmerken), (TStrings{"a"}));
    EXPECT_EQ(Strings(e.Historie), (TStrings{"b"}));
    EXPECT_EQ(Strings(e.Gebruikers), (TStrings{"", "u1", "u2"}));
    // The indented header ended [PROPERTIES].
    EXPECT_EQ(Strings(n.Commentaar), (TStrings{"a: b", "  two  'kept'"}));
    EXPECT_EQ(Strings(n.Hyperlinks), (TStrings{"http://example.org/a", ""}));
    EXPECT_EQ(Strings(n.Variabelen), (TStrings{"v = 1"}));
  }
}

TEST(DorvKwReadHeaders, ProfileAndMeasurementFilesFrom89On) {
  auto r = ReadWith(ReaderOf(D89), FixtureLines("dorv/kw/d811_files.dnf"));
  EXPECT_EQ(r.Failed, 0);
  EXPECT_TRUE(r.Errors.empty());
  // Only "FileName:" as written names a file; the name runs to the line end.
  EXPECT_EQ(Strings(r.Netwerk->Profielbestanden), (TStrings{"C:\\profielen\\winter 2024.csv"}));
  EXPECT_EQ(Strings(r.Netwerk->Metingbestanden), (TStrings{"metingen.csv"}));

  auto r88 = ReadWith(ReaderOf(D88), testing::WithFirstLine(FixtureLines("dorv/kw/d811_files.dnf"), "D8.8"));
  EXPECT_EQ(r88.Failed, 1);
  EXPECT_TRUE(r88.Netwerk->Profielbestanden.empty());
  EXPECT_EQ(r88.Errors.front(), "Onbekende gegevens: [PROFILEFILES]");
}

// ---- Calculation cases ----

TEST(DorvKwReadCase, UnknownCodeDropsItsContent) {
  auto r = ReadWith(ReaderOf(D88), FixtureLines("dorv/kw/d88_case.dnf"));
  EXPECT_EQ(r.Failed, 0);
  EXPECT_TRUE(r.Errors.empty());
  const auto& cases = r.Netwerk->Cases;
  ASSERT_EQ(cases.size(), 2u);
  // The code is compared upper-cased; a malformed date leaves 0.
  EXPECT_EQ(cases[0]->Berekening, CodeToBerekening("LF"));
  EXPECT_NE(cases[0]->Berekening, bGeen);
  EXPECT_EQ(cases[0]->Naam, "Loadflow");
  EXPECT_EQ(cases[0]->Datum, 0);
  EXPECT_EQ(Strings(cases[0]->Strings), (TStrings{"first", ""}));
  EXPECT_EQ(cases[1]->Berekening, CodeToBerekening("SC"));
  EXPECT_EQ(cases[1]->Datum, 45000);
  EXPECT_TRUE(cases[1]->Strings.empty());
}

// ---- Selections ----

// Nameless selections count from 1 in each section, and a Dorv selection is
// never dropped: an empty one whose name is taken is kept.
TEST(DorvKwReadSelection, NamelessCountPerSectionAndNoneDropped) {
  auto r = ReadWith(ReaderOf(D89), FixtureLines("dorv/kw/d812_selection.dnf"));
  EXPECT_EQ(r.Failed, 0);
  EXPECT_TRUE(r.Errors.empty());
  EXPECT_EQ(SelectionNames(*r.Netwerk),
            (TStrings{"Selectie 1", "Selectie 2", "Eigen", "Selectie 3", "Selectie 1"}));
  for (const auto& s : r.Netwerk->SelectieLijst) EXPECT_TRUE(s->KetmarObjecten.empty());
  // 8.12 reads the selection's own GUID: the nameless ones have none.
  EXPECT_FALSE(r.Netwerk->Eigenschappen->GUIDInNetworkFile);

  auto r88 = ReadWith(ReaderOf(D88), testing::WithFirstLine(FixtureLines("dorv/kw/d812_selection.dnf"), "D8.8"));
  EXPECT_EQ(SelectionNames(*r88.Netwerk), SelectionNames(*r.Netwerk));
  EXPECT_TRUE(r88.Netwerk->Eigenschappen->GUIDInNetworkFile);
}

// An object of the GUID dictionary that is no network object ends the read
// with the invalid-cast error.
TEST(DorvKwReadSelection, ObjectThatIsNoNetworkObjectRaises) {
  for (const TEntry entry : {ReaderOf(D88), ReaderOf(D89)}) {
    const std::string text = std::string(entry == ReaderOf(D88) ? "D8.8" : "D8.12") +
                             "\r\nNETWORK\r\n[SELECTION]\r\n#General Name:S\r\n#Object GUID:" + kBuiltinGedrag +
                             "\r\n";
    EXPECT_THROW(ReadWith(entry, TextLines(text)), EInvalidCast);
  }
}

// The section on the core, with a dictionary the test fills: a sheet under
// the empty GUID (what a presentation without "Sheet" registers) is never
// looked up, a sheet under its own GUID raises, an unregistered GUID is
// skipped and the same object twice is held twice.
class DorvKwSelectionSection : public ::testing::Test {
 protected:
  testing::TNetwerkPtr Net = testing::NewNetwerk();
  TTextLines Lines;
  TStringList Errors;
  uint8_t Failed = 0;

  void Run(std::string_view Text, void (*Register)(TKwReader&, TNetwerk&)) {
    Lines = TextLines(Text);
    TKwReader R(Lines, *Net, Errors, Failed, 0, KeywordReadOf(D89));
    Register(R, *Net);
    ReadSelectionSection(R);
  }
};

TEST_F(DorvKwSelectionSection, EmptyGuidIsNeverALookUp) {
  Run("#General Name:S\r\n#Object\r\n#Object GUID:\r\n#Object GUID:no-guid\r\n[]\r\n",
      [](TKwReader& R, TNetwerk& N) { SheetByGuid(R.Guids, N, EmptyGUID); });
  ASSERT_EQ(Net->SelectieLijst.size(), 1u);
  EXPECT_TRUE(Net->SelectieLijst[0]->KetmarObjecten.empty());
  EXPECT_EQ(Failed, 0);
}

TEST_F(DorvKwSelectionSection, SheetGuidRaises) {
  EXPECT_THROW(Run(std::string("#General Name:S\r\n#Object GUID:") + kG1 + "\r\n",
                   [](TKwReader& R, TNetwerk& N) { SheetByGuid(R.Guids, N, Guid(kG1)); }),
               EInvalidCast);
}

TEST_F(DorvKwSelectionSection, UnregisteredSkippedAndRepeatsKept) {
  Run(std::string("#General Name:S\r\n#Object GUID:") + kG1 + "\r\n#Object GUID:" + kG2 + "\r\n#Object GUID:" + kG1 +
          "\r\n",
      [](TKwReader& R, TNetwerk& N) {
        TOwned<TKnooppunt> k = CreateKnooppunt(&N);
        k->GUID = Guid(kG1);
        EnterGuidObject(R.Guids, k->GUID, k.get());
        N.KnoopLijst.push_back(std::move(k));
      });
  ASSERT_EQ(Net->SelectieLijst.size(), 1u);
  const auto& objects = Net->SelectieLijst[0]->KetmarObjecten;
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0], Net->KnoopLijst[0].get());
  EXPECT_EQ(objects[1], Net->KnoopLijst[0].get());
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
