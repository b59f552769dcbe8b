// The Dorv keyword header sections: properties, cases and the sheets they
// name.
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
using testing::EndsWith;
using testing::Read87;
using testing::ReadWith;
using TEntry = TReaderEntry;
using testing::kG1;
using testing::kG2;
using testing::Guid;

// ---- 8.6 ----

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

// ---- 8.7 ----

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

// ---- 8.8 to 8.12 ----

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

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
