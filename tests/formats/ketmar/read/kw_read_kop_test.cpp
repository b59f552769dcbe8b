// The keyword readers of the header sections: properties, comments,
// hyperlinks, variables, network options, file lists and calculation cases,
// in the keyword versions that have them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/ketmar/read/kwreader.h"
#include "formats/ketmar/read/kwsections.h"
#include "formats/ketmar/read/kwheaders.h"
#include "entry/versions.h"
#include "formats/ketmar/versions.h"
#include "kwreads.h"
#include "model/nieuw.h"
#include "platform/errors.h"
#include "platform/guid.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::FixtureLines;
using testing::ReadWith;
using testing::TextLines;
using TStrings = std::vector<std::string>;

using testing::kwreads::Guid;
using testing::kwreads::k97;
using testing::kwreads::k98;
using testing::kwreads::kVersions;
using testing::kwreads::ReadAs;
using testing::kwreads::ReadBoth;
using testing::kwreads::TVersionCase;

testing::TReadResult Read912(std::string_view Text) { return ReadWith(ReaderOf(K912), TextLines(Text)); }

// ---- The frame through these sections ----

TEST(KwReadKopFrame, TagAndNetworkOnly) {
  auto r = Read912("K9.12\r\nNETWORK\r\n");
  EXPECT_EQ(r.Failed, 0);
  EXPECT_TRUE(r.Errors.empty());
  EXPECT_TRUE(r.Netwerk->Eigenschappen->GUIDInNetworkFile);
  EXPECT_TRUE(r.Netwerk->Cases.empty());
  EXPECT_TRUE(r.Netwerk->Commentaar.empty());
  EXPECT_TRUE(r.Netwerk->RailsysteemLijst.empty());
}

TEST(KwReadKopFrame, HeadersAndStrayRecords) {
  struct Case {
    const char* text;
    TStrings errors;
    TStrings comments;
  };
  const Case cases[] = {
      // Lower-case header.
      {"K9.12\nNETWORK\n[comments]\n#comment Text:a\n[]\n", {}, {"a"}},
      // Blanks inside the brackets: no header; it ends the section before it
      // and is reported as CutToken gives it, and so is each line after it.
      {"K9.12\nNETWORK\n[COMMENTS]\n#Comment Text:a\n[ NODE ]\n#Comment Text:b\n",
       {"Onbekende gegevens: [ NODE ]", "Onbekende gegevens: #Comment"},
       {"a"}},
      // A record after "[]" belongs to no section.
      {"K9.12\nNETWORK\n[COMMENTS]\n#Comment Text:a\n[]\n#General Calculation:LF\n",
       {"Onbekende gegevens: #General"},
       {"a"}},
  };
  for (const Case& c : cases) {
    auto r = Read912(c.text);
    EXPECT_EQ(r.Errors, c.errors) << c.text;
    EXPECT_EQ(r.Failed, c.errors.empty() ? 0 : 1) << c.text;
    EXPECT_EQ(r.Netwerk->Commentaar, c.comments) << c.text;
    EXPECT_TRUE(r.Netwerk->Cases.empty()) << c.text;
  }
}

// ---- Header sections ----

void ExpectHeaderFixture(const testing::TReadResult& r) {
  const TNetwerk& n = *r.Netwerk;
  const TNetwerkEigenschappen& e = *n.Eigenschappen;
  EXPECT_EQ(r.Failed, 0);
  EXPECT_TRUE(r.Errors.empty());
  EXPECT_TRUE(e.GUIDInNetworkFile);
  EXPECT_EQ(n.Valuta, "EUR");
  EXPECT_EQ(n.GUID, Guid("{11111111-1111-1111-1111-111111111111}"));
  EXPECT_EQ(n.VorigeStaat, Guid("{22222222-2222-2222-2222-222222222222}"));
  EXPECT_EQ(n.Staat, Guid("{33333333-3333-3333-3333-333333333333}"));
  EXPECT_EQ(e.Klant, "Net Co");
  EXPECT_EQ(e.Plaats, "Arnhem");
  EXPECT_EQ(e.Regio, "");
  EXPECT_DOUBLE_EQ(e.Datum, 45000.25);
  EXPECT_EQ(e.Project, "P1");
  EXPECT_EQ(e.Omschrijving, "d e");
  EXPECT_EQ(e.Versie, "7");
  EXPECT_EQ(e.Status, "draft");
  EXPECT_EQ(e.Door, "me");
  EXPECT_EQ(e.OnzichtbareKenmerken, TStrings{"a"});  // the run stops at the missing Property1
  EXPECT_TRUE(e.HistorieVragen);
  EXPECT_FALSE(e.HistorieAltijd);                // "maybe" is skipped
  EXPECT_EQ(e.Historie, TStrings{"x"});          // the empty Text0 is passed over
  EXPECT_EQ(e.Gebruikers, (TStrings{"", "u"}));  // users keep empty values
  EXPECT_EQ(n.Commentaar, (TStrings{" a b ", "", "no colon here"}));
  EXPECT_EQ(n.Hyperlinks, (TStrings{"http://x.org/a b", ""}));
  EXPECT_EQ(n.Variabelen, TStrings{"v = 1:2"});
  EXPECT_EQ(n.Opties->WinterPatroonInfo, "w 'q' 1");
  EXPECT_EQ(n.Opties->HogeTaktiekPatroonInfo, "h LowTacticsProfileItems:l");
  EXPECT_EQ(n.Opties->LageTaktiekPatroonInfo, "low 2");
  EXPECT_EQ(n.Profielbestanden, TStrings{"C:\\p\\a b.csv"});
  EXPECT_EQ(n.Metingbestanden, TStrings{"m.csv"});
}

TEST(KwReadKopHeader, FixtureInBothVersions) {
  const TTextLines lines = FixtureLines("ketmar/kw/header_912.knf");
  ASSERT_FALSE(lines.empty());
  ExpectHeaderFixture(ReadWith(ReaderOf(K912), lines));
  ExpectHeaderFixture(ReadWith(ReaderOf(K911), testing::WithFirstLine(lines, "K9.11")));
}

// 9.10 keeps the winter profile items under [PROFILEINFO] and knows the
// profile files; 9.9 knows neither, so both sections are unknown data there.
TEST(KwReadKopHeader, ProfileSectionsOf910) {
  const TTextLines lines = FixtureLines("ketmar/kw/header_910.knf");
  ASSERT_FALSE(lines.empty());
  for (const char* tag : {"K9.10", "K9.9"}) {
    const bool v910 = std::string(tag) == "K9.10";
    auto r = ReadWith(v910 ? ReaderOf(K910) : ReaderOf(K99), testing::WithFirstLine(lines, tag));
    const TNetwerk& n = *r.Netwerk;
    EXPECT_EQ(n.GUID, Guid("{11111111-1111-1111-1111-111111111111}")) << tag;
    EXPECT_EQ(n.Eigenschappen->Gebruikers, (TStrings{"", "u"}));
    EXPECT_EQ(n.Commentaar, (TStrings{" a b ", "", "no colon here"}));
    EXPECT_EQ(n.Variabelen, TStrings{"v = 1:2"});
    EXPECT_EQ(n.Opties->HogeTaktiekPatroonInfo, "");
    if (v910) {
      EXPECT_TRUE(r.Errors.empty());
      EXPECT_TRUE(n.Eigenschappen->GUIDInNetworkFile);
      // The value is taken raw behind the exact prefix, quotes and all.
      EXPECT_EQ(n.Opties->WinterPatroonInfo, "'a b' c");
      EXPECT_EQ(n.Profielbestanden, TStrings{"C:\\p\\a b.csv"});
    } else {
      EXPECT_EQ(r.Errors, (TStrings{"Onbekende gegevens: [PROFILEINFO]", "Onbekende gegevens: #GENERAL",
                                    "Onbekende gegevens: #GENERAL", "Onbekende gegevens: #GENERAL",
                                    "Onbekende gegevens: [PROFILEFILES]", "Onbekende gegevens: #FILE",
                                    "Onbekende gegevens: #FILE"}));
      EXPECT_EQ(r.Failed, 1);
      EXPECT_EQ(n.Opties->WinterPatroonInfo, "");
      EXPECT_TRUE(n.Profielbestanden.empty());
    }
  }
}

TEST(KwReadKopHeader, UnreadableAndMissingValuesAreSkipped) {
  for (const char* tag : {"K9.12", "K9.11", "K9.10", "K9.9"}) {
    const auto entry = std::string(tag) == "K9.12"   ? ReaderOf(K912)
                       : std::string(tag) == "K9.11" ? ReaderOf(K911)
                       : std::string(tag) == "K9.10" ? ReaderOf(K910)
                                                     : ReaderOf(K99);
    auto r = ReadWith(entry, TextLines(std::string(tag) +
        "\nNETWORK\n[PROPERTIES]\n#General Date:soon Customer:c\n#Network "
        "GUID:{11111111-1111-1111-1111-111111111111} State:{33333333-3333-3333-3333-333333333333}\n"
        "#History Ask:1 Always:x\n#History Ask:nope\n"));
    EXPECT_EQ(r.Failed, 0);
    EXPECT_TRUE(r.Errors.empty());
    EXPECT_DOUBLE_EQ(r.Netwerk->Eigenschappen->Datum, 0);
    EXPECT_EQ(r.Netwerk->Eigenschappen->Klant, "c");
    EXPECT_TRUE(r.Netwerk->Eigenschappen->HistorieVragen);
    // A missing PreviousState counts as a missing GUID.
    EXPECT_FALSE(r.Netwerk->Eigenschappen->GUIDInNetworkFile) << tag;
  }
}

// ---- [CASE] ----

TEST(KwReadKopCase, UnknownCalculationSwallowsItsContent) {
  for (const auto& r : ReadBoth("[CASE]\n"
                                "#Content Text:orphan\n"
                                "#General Calculation:lf Name:'c 1' Date:45000.5\n#Content Text:'line 1'\n#Content\n"
                                "#General Calculation:ZZZ Name:gone\n#Content Text:lost\n"
                                "#General Name:nocode\n#Content Text:lost too\n"
                                "#General Calculation:SC Name:'c 1' Date:later\n#Content Text:kept\n[]\n")) {
    EXPECT_EQ(r.Failed, 0);
    EXPECT_TRUE(r.Errors.empty());
    const auto& cases = r.Netwerk->Cases;
    ASSERT_EQ(cases.size(), 2u);
    EXPECT_EQ(cases[0]->Berekening, bLF);
    EXPECT_EQ(cases[0]->Naam, "c 1");
    EXPECT_DOUBLE_EQ(cases[0]->Datum, 45000.5);
    EXPECT_EQ(cases[0]->Strings, (TStrings{"line 1", ""}));
    EXPECT_EQ(cases[1]->Berekening, bKRT);
    EXPECT_EQ(cases[1]->Naam, "c 1");
    EXPECT_DOUBLE_EQ(cases[1]->Datum, 0);
    EXPECT_EQ(cases[1]->Strings, TStrings{"kept"});
  }
}

// ---- 9.7 and 9.8 ----

// Neither version has the "#Network" record: the network keeps the GUIDs it
// was made with and no GUID miss is counted, whatever the line holds.
TEST(KwReadOld9798, NetworkRecordIsPassedOver) {
  const std::string body =
      "[PROPERTIES]\n#Network GUID:{11111111-0000-4000-8000-000000000001} State:{11111111-0000-4000-8000-000000000003}\n"
      "#General Customer:C\n[]\n";
  for (const TVersionCase& v : {k97, k98}) {
    SCOPED_TRACE(v.Tag);
    auto r = ReadAs(v, body);
    EXPECT_TRUE(r.Errors.empty());
    EXPECT_NE(r.Netwerk->GUID, Guid("{11111111-0000-4000-8000-000000000001}"));
    EXPECT_NE(r.Netwerk->Staat, Guid("{11111111-0000-4000-8000-000000000003}"));
    EXPECT_EQ(r.Netwerk->Eigenschappen->Klant, "C");
    EXPECT_TRUE(r.Netwerk->Eigenschappen->GUIDInNetworkFile);
  }
  auto r99 = ReadAs(kVersions[0], body);
  EXPECT_EQ(r99.Netwerk->GUID, Guid("{11111111-0000-4000-8000-000000000001}"));
}

// [CASE]: a "#General" without a known calculation leaves no case, so its
// content is passed over; a "#Content" without "Text" adds an empty line.
// 9.7 takes every line, blank and comment lines too, which changes nothing.
TEST(KwReadOld9798, CaseSection) {
  const std::string body =
      "[CASE]\n#General Name:none\n#Content Text:lost\n"
      "#General Calculation:LF Name:c1\n\n* remark\n#Content\n#content Text:'two words'\n[]\n";
  for (const TVersionCase& v : {k97, k98}) {
    SCOPED_TRACE(v.Tag);
    auto r = ReadAs(v, body);
    EXPECT_TRUE(r.Errors.empty());
    ASSERT_EQ(r.Netwerk->Cases.size(), 1u);
    EXPECT_EQ(r.Netwerk->Cases[0]->Naam, "c1");
    EXPECT_EQ(r.Netwerk->Cases[0]->Strings, (TStringList{"", "two words"}));
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
