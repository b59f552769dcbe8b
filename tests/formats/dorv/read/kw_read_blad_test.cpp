// The Dorv keyword profiles and sheets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "entry/loadnetwerk.h"
#include "entry/versions.h"
#include "formats/dorv/versions.h"
#include "kwfiles.h"
#include "model/data.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "platform/errors.h"
#include "platform/guid.h"
#include "testsupport.h"
#include "typelib/sometypes.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::Read86;
using testing::NodePresentation;
using testing::EndsWith;
using testing::FixtureLines;
using testing::ReadWith;
using testing::TextLines;
using TStrings = std::vector<std::string>;
using testing::Strings;
using testing::kFixtureEntries;

// ---- 8.6 ----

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

// ---- 8.8 to 8.12 ----

TEST(DorvKwReadSheet, NamesCommentsAndSheetsMadeForPresentations) {
  for (const auto &e : kFixtureEntries) {
    SCOPED_TRACE(e.Tag);
    const auto r = ReadWith(e.Entry, FixtureLines(std::string(e.Prefix) + "_sheets.dnf"));
    const TNetwerk &n = *r.Netwerk;
    EXPECT_EQ(Strings(r.Errors), TStrings{"Blad Bad {5A000000-0000-4000-8000-000000000003}: invalid value;"});
    EXPECT_EQ(r.Failed, 1);
    // Nameless sheets count per section; "#general" in another case starts
    // no sheet. The node's presentation made a sheet for a GUID not read yet
    // (named by its position), and the later record of that GUID adds a
    // second sheet, which the presentation does not take.
    TStrings names;
    for (const auto &s : n.SheetLijst) names.push_back(s->Naam);
    EXPECT_EQ(names, (TStrings{"Blad 1", "Blad 2", "Blad 3", "Blad 1", "Blad 5", "Late"}));
    EXPECT_EQ(n.SheetLijst[0]->Kleur, 0xFF0000);
    EXPECT_EQ(n.SheetLijst[2]->GrofRasterBreedte, 10);
    // The comment after an accepted sheet, as written; none before the first
    // sheet or after a rejected one.
    EXPECT_EQ(Strings(n.SheetLijst[0]->Commentaar), TStrings{"  kept  as written "});
    size_t comments = 0;
    for (const auto &s : n.SheetLijst) comments += s->Commentaar.size();
    EXPECT_EQ(comments, 1u);
    const TSheet *made = n.SheetLijst[4].get();
    EXPECT_EQ(n.KnoopLijst.at(0)->Presentaties.at(0)->Sheet, made);
    EXPECT_EQ(made->GUID, n.SheetLijst[5]->GUID);

    // A colour that is no integer ends the conversion: no "invalid value;".
    EXPECT_THROW(ReadWith(e.Entry, TextLines(std::string(e.Tag) + "\r\nNETWORK\r\n[SHEET]\r\n#General Color:x\r\n")),
                 EConvertError);
  }
}

TEST(DorvKwReadProfile, FactorCountsByKind) {
  for (const auto &e : kFixtureEntries) {
    SCOPED_TRACE(e.Tag);
    const auto r = ReadWith(e.Entry, FixtureLines(std::string(e.Prefix) + "_profiles.dnf"));
    const TNetwerk &n = *r.Netwerk;
    // -5000 reads up to f3456 (P3's bad factor is read) and leaves the kind
    // to the check (P4).
    ASSERT_EQ(r.Errors.size(), 2u) << ::testing::PrintToString(Strings(r.Errors));
    EXPECT_EQ(r.Errors[0], "Profiel P3 {6A000000-0000-4000-8000-000000000003}: invalid value;");
    EXPECT_TRUE(r.Errors[1].starts_with("Profiel P4 {6A000000-0000-4000-8000-000000000004}: ")) << r.Errors[1];
    EXPECT_NE(r.Errors[1].find("Onbekend soort"), std::string::npos) << r.Errors[1];
    ASSERT_EQ(n.PatroonLijst.size(), 3u);

    // -96 fills 96 factors and leaves the rest at 1; a type name of two
    // double quotes stays the name.
    const TPatroonType &t1 = *n.PatroonLijst[0]->PatroonType;
    EXPECT_EQ(t1.Naam, "\"\"");
    EXPECT_EQ(t1.Soort, -96);
    EXPECT_DOUBLE_EQ(t1.f[96], 0.5);
    EXPECT_DOUBLE_EQ(t1.f[97], 1);
    // -289 reads 288 factors and keeps its kind.
    const TPatroonType &t2 = *n.PatroonLijst[1]->PatroonType;
    EXPECT_EQ(t2.Soort, -289);
    EXPECT_DOUBLE_EQ(t2.f[288], 0.5);
    // Without "Sort" the kind of a new profile (300) gives the count.
    const TPatroonType &t5 = *n.PatroonLijst[2]->PatroonType;
    EXPECT_EQ(t5.Soort, 300);
    EXPECT_DOUBLE_EQ(t5.f[300], 0.5);
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
