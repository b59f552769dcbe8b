// The keyword readers of [PROFILE] and [SHEET] (formats/common/kw_read_blad.cpp)
// through the Ketmar keyword versions, and the sheet records of 9.7 and 9.8.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/versions.h"
#include "formats/ketmar/versions.h"
#include "kwreads.h"
#include "model/data.h"
#include "platform/errors.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using namespace testing::kwreads;
using testing::TextLines;

// ---- [PROFILE] ----

TEST(KwReadPatroon, ReadsAsManyFactorsAsTheSortSays) {
  // The text carries f1 to f290, all 0.5, so it runs past what a Sort of -289 takes. A factor that
  // reads back as 1.0 was therefore skipped, not absent from the file.
  std::string f;
  for (int i = 1; i <= 290; ++i) f += " f" + std::to_string(i) + ":0.5";
  for (const TVersionCase& v : kVersions) {
    // The first "#ProfileType" comes before any "#General" and belongs to no profile, so three
    // profiles are expected. "f1:0,25" has a decimal comma and must read as 0.25.
    auto r = ReadAs(v,
        "[PROFILE]\n"
        "#ProfileType Sort:24 f1:0.1\n"
        "#General GUID:{6D000000-0000-0000-0000-000000000001} Name:Quarter ProfileType:Q\n"
        "#ProfileType Sort:-289" + f + "\n"
        "#General Name:Day\n"
        "#ProfileType Sort:24 f1:0,25 f24:0.75 f25:0.5\n"
        "#General Name:Plain\n"
        "[]\n");
    ASSERT_EQ(r.Netwerk->PatroonLijst.size(), 3u) << (r.Errors.empty() ? "" : r.Errors[0]);
    const TPatroonType& q = *r.Netwerk->PatroonLijst[0]->PatroonType;
    EXPECT_EQ(r.Netwerk->PatroonLijst[0]->GUID, Guid("{6D000000-0000-0000-0000-000000000001}"));
    EXPECT_EQ(q.Naam, "Q");
    EXPECT_EQ(q.Soort, -289);
    EXPECT_EQ(q.f[288], 0.5);
    // The sign of Sort shifts the last factor read: -289 stops at f288, so f289 keeps 1.0, while
    // 24 reads f24 and leaves out only f25.
    EXPECT_EQ(q.f[289], 1.0);
    const TPatroonType& d = *r.Netwerk->PatroonLijst[1]->PatroonType;
    EXPECT_EQ(d.Soort, 24);
    EXPECT_EQ(d.f[1], 0.25);
    EXPECT_EQ(d.f[24], 0.75);
    EXPECT_EQ(d.f[25], 1.0);
    // The third profile has no "#ProfileType" record, and 300 is the sort it then holds.
    EXPECT_EQ(r.Netwerk->PatroonLijst[2]->PatroonType->Soort, 300);
    EXPECT_EQ(r.Failed, 0);
  }
}

TEST(KwReadPatroon, RejectsAnUnreadableFactor) {
  auto r = Read912("[PROFILE]\n#General Name:P GUID:{6D000000-0000-0000-0000-000000000009}\n"
                   "#ProfileType Sort:24 f3:abc\n");
  // The bad factor stands in a record after "#General", yet the whole profile goes, not just f3.
  EXPECT_TRUE(r.Netwerk->PatroonLijst.empty());
  EXPECT_EQ(r.Errors,
            std::vector<std::string>{"Profiel P {6D000000-0000-0000-0000-000000000009}: invalid value;"});
}

// ---- [SHEET] ----

TEST(KwReadSheet, GeneralIsExactAndNamelessSheetsAreNumberedPerSection) {
  for (const TVersionCase& v : kVersions) {
    auto r = ReadAs(v,
        "[SHEET]\n"
        "#general Name:Lower\n"
        "#Comment Text:orphan\n"
        "#General GUID:{5A000000-0000-0000-0000-000000000001} Color:$0000FF CoarseGridWidth:5 CoarseGridHeight:7\n"
        "#COMMENT Text:first line: with colon\n"
        "#Comment Text:\n"
        "#General Name:' '\n"
        "#General Name:''\n"
        "#General Name:Grid CoarseGridWidth:x\n"
        "#Comment Text:lost\n"
        "[]\n"
        "[SHEET]\n"
        "#General\n"
        "[]\n");
    // The four are the unnamed sheet, the ' ' and '' ones and the sheet of the second section.
    // "#general" starts no sheet, its comment is dropped without an error, and Grid is lost to its
    // width "x".
    ASSERT_EQ(r.Netwerk->SheetLijst.size(), 4u) << v.Tag;
    const TSheet& s = *r.Netwerk->SheetLijst[0];
    EXPECT_EQ(s.Naam, "Blad 1");
    EXPECT_EQ(s.GUID, Guid("{5A000000-0000-0000-0000-000000000001}"));
    EXPECT_EQ(s.Kleur, 0xFF);
    EXPECT_EQ(s.GrofRasterBreedte, 5);
    EXPECT_EQ(s.GrofRasterHoogte, 7);
    // "#COMMENT" is accepted although "#general" is not. The text runs on past its second colon,
    // and an empty "Text:" still adds a line.
    EXPECT_EQ(s.Commentaar, (TStringList{"first line: with colon", ""}));
    EXPECT_EQ(r.Netwerk->SheetLijst[1]->Naam, "Blad 2");
    EXPECT_TRUE(r.Netwerk->SheetLijst[1]->Commentaar.empty());
    EXPECT_EQ(r.Netwerk->SheetLijst[2]->Naam, "Blad 3");
    // Numbering restarts with each [SHEET] section, so two sheets of one network can both be
    // called "Blad 1".
    EXPECT_EQ(r.Netwerk->SheetLijst[3]->Naam, "Blad 1");
    ASSERT_EQ(r.Errors.size(), 1u);
    // Grid has no GUID in the text, so the test leaves the one in the message open: it checks the
    // start and the last 17 characters, the length of "}: invalid value;".
    EXPECT_EQ(r.Errors[0].rfind("Blad Grid {", 0), 0u) << r.Errors[0];
    EXPECT_EQ(r.Errors[0].substr(r.Errors[0].size() - 17), "}: invalid value;");
    EXPECT_EQ(r.Failed, 1);
  }
}

// A presentation that names a sheet no [SHEET] record gave makes one, named
// by its position; a later [SHEET] record with that GUID adds a second sheet
// that no reference finds.
TEST(KwReadSheet, AnUnknownSheetGuidMakesASheet) {
  for (const TVersionCase& v : kVersions) {
    // No section is closed with "[]" here; the next header or the end of the text ends it.
    auto r = ReadAs(v,
                    "[SHEET]\n#General GUID:{5A000000-0000-0000-0000-000000000001} Name:Main\n"
                    "[NODE]\n#General Name:N Unom:1\n#Presentation Sheet:{5A000000-0000-0000-0000-000000000009}\n"
                    "#General Name:M Unom:1\n#Presentation Sheet:{5A000000-0000-0000-0000-000000000009}\n"
                    "[SHEET]\n#General GUID:{5A000000-0000-0000-0000-000000000009} Name:Late\n");
    EXPECT_TRUE(r.Errors.empty()) << v.Tag;
    const auto& sheets = r.Netwerk->SheetLijst;
    ASSERT_EQ(sheets.size(), 3u) << v.Tag;
    // Main is already in the list, so the sheet made for node N is number 2. Node M names the same
    // GUID and must reuse it.
    EXPECT_EQ(sheets[1]->Naam, "Blad 2");
    EXPECT_EQ(sheets[1]->GUID, Guid("{5A000000-0000-0000-0000-000000000009}"));
    EXPECT_EQ(sheets[1]->Kleur, 0xF0F0F0);
    EXPECT_EQ(sheets[2]->Naam, "Late");
    ASSERT_EQ(r.Netwerk->KnoopLijst.size(), 2u);
    // Comparing pointers shows that both nodes share the made sheet. Comparing GUIDs would not,
    // since Late has the same one.
    for (const auto& k : r.Netwerk->KnoopLijst) EXPECT_EQ(k->Presentaties[0]->Sheet, sheets[1].get());
  }
}

TEST(KwReadSheet, ColourThatIsNoNumberEndsTheRead) {
  auto n = testing::NewNetwerk();
  TStringList errors, warnings;
  uint8_t failed = 0;
  // A bad colour leaves the reader as an exception, whereas a bad grid width costs only its sheet
  // and adds an error.
  EXPECT_THROW(ReaderOf(K911)(TextLines(std::string(kHead911) + "[SHEET]\n#General Name:S Color:red\n"),
                                     *n, errors, warnings, failed, nullptr, 0),
               EConvertError);
}

// 9.7 compares the sheet's "#General" in any letter case and trims its
// comment lines; 9.8 compares exactly and keeps the comment as written.
TEST(KwReadOld9798, SheetTagAndCommentPerVersion) {
  const std::string body =
      "[SHEET]\n#general GUID:{5A000000-0000-0000-0000-000000000001} Name:Low\n"
      "#General GUID:{5A000000-0000-0000-0000-000000000002} Name:Main\n"
      "#Comment Text:  two blanks after  \n#Comment Text:\t\n[]\n";
  auto r97 = ReadAs(k97, body);
  ASSERT_EQ(r97.Netwerk->SheetLijst.size(), 2u);
  EXPECT_EQ(r97.Netwerk->SheetLijst[0]->Naam, "Low");
  // The line holding only a tab is trimmed to nothing but still counts as a comment line.
  EXPECT_EQ(r97.Netwerk->SheetLijst[1]->Commentaar, (TStringList{"two blanks after", ""}));
  auto r98 = ReadAs(k98, body);
  ASSERT_EQ(r98.Netwerk->SheetLijst.size(), 1u);
  // This is the sheet that 9.7 has at index 1; 9.8 passes over "#general" without an error, so
  // Main moves to index 0.
  EXPECT_EQ(r98.Netwerk->SheetLijst[0]->Naam, "Main");
  EXPECT_EQ(r98.Netwerk->SheetLijst[0]->Commentaar, (TStringList{"  two blanks after  ", "\t"}));
  EXPECT_TRUE(r97.Errors.empty());
  EXPECT_TRUE(r98.Errors.empty());
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
