// The Dorv positional profiles and sheets.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "entry/versions.h"
#include "formats/common/kwwriter.h"
#include "formats/dorv/read/pos_dorv7_versions.h"
#include "formats/dorv/read/posdump_dorv.h"
#include "formats/dorv/read/possections.h"
#include "formats/dorv/versions.h"
#include "formats/dorv/write/dwsections.h"
#include "model/calc.h"
#include "model/nieuw.h"
#include "platform/errors.h"
#include "platform/seam.h"
#include "pos_v7_12.h"
#include "pos_v8_3.h"
#include "pos_v8_3_types.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

// ---- 7.12 to 7.15 ----

namespace v7_12 {

using namespace testing::v7_12;

TEST(DorvPosRead7, SheetOfFiveFields) {
  const TReadResult r = Read(k712, "[SHEET]\n#1 4 Net 255 10 20 99\n#2 Opmerking\n");
  EXPECT_EQ(r.Errors, TStrings{});
  ASSERT_EQ(r.Netwerk->SheetLijst.size(), 1u);
  const TSheet& s = *r.Netwerk->SheetLijst[0];
  EXPECT_EQ(s.Kleur, 255);
  EXPECT_EQ(s.GrofRasterBreedte, 10);
  EXPECT_EQ(s.GrofRasterHoogte, 20);
  EXPECT_EQ(s.Commentaar, TStrings{"Opmerking"});
  ExpectOneInvalid(Read(k715, "[SHEET]\n#1 4 Net 255 10\n"), "four fields");
}

}  // namespace v7_12

// ---- 8.3 to 8.5 ----

namespace v8_3 {

using namespace testing::v8_3;

TEST(DorvPosReadSheet, NamesCommentsAndTests) {
  TReadResult r = Read85(
      "[SHEET]\n#1 1 '' 0 0 100 100\n#2 eerste  \n  #2 x\n#2\n#1 2 A 15790320 0 200 300\n#1 3 ' ' 0 0 100 100\n"
      "#1 2 Dubbel 0 0 100 100\n#2 weg\n#1 4 Pi'et 0 0 100 100\n#1 5 Kort 0 0\n");
  const auto& sheets = r.Netwerk->SheetLijst;
  ASSERT_EQ(sheets.size(), 3u);
  EXPECT_EQ(sheets[0]->Naam, "Blad 1");
  EXPECT_EQ(sheets[1]->Naam, "A");
  EXPECT_EQ(sheets[2]->Naam, "Blad 2");
  EXPECT_EQ(sheets[0]->Commentaar, (TStrings{"eerste  ", "x", ""}));
  EXPECT_EQ(sheets[1]->Kleur, 15790320);
  EXPECT_EQ(sheets[1]->GrofRasterHoogte, 300);
  EXPECT_TRUE(sheets[1]->Commentaar.empty());
  // Checked without repair: a quote rejects the sheet.
  EXPECT_EQ(Masked(r.Errors), (TStrings{"Blad Dubbel {G}: double number;", "Blad Pi'et {G}: Naam bevat quote(s); ",
                                        "Blad Kort {G}: invalid value;"}));
  EXPECT_EQ(r.Failed, 1);
  EXPECT_THROW(Read83("[SHEET]\n#1 10000 a 0 0 1 1\n"), ERangeError);
  EXPECT_THROW(Read83("[SHEET]\n#1 0 a 0 0 1 1\n"), ERangeError);
}

}  // namespace v8_3

namespace v8_3_types {

using namespace testing::v8_3_types;

TStrings Masked(const TStringList& Errors) {
  static const std::regex kGuid("\\{[0-9A-F-]{36}\\}");
  TStrings out;
  for (const std::string& e : Errors) out.push_back(std::regex_replace(e, kGuid, "{G}"));
  return out;
}

TEST(DorvPosReadProfile, ValueCountPerVersion) {
  const struct {
    TVersion V;
    std::string Soort;
    int Count;
    TStrings Errors;
  } cases[] = {
      // 8.5 maps -289 to 288 values, 8.4 and 8.3 read 289.
      {k85, "-289", 288, {}},
      {k84, "-289", 288, {"Profiel P {G}: invalid value;"}},
      {k83, "-289", 288, {"Profiel P {G}: invalid value;"}},
      {k83, "-289", 289, {}},
      {k85, "-96", 96, {}},
      {k84, "300", 300, {}},
      // Kind 0 reads nothing, and the line may end after it.
      {k83, "0", 0, {}},
  };
  for (const auto& c : cases) {
    TReadResult r = Read(c.V, "[PROFILE]\n#1 7 P Typ\n#2 " + c.Soort + Values(c.Count) + "\n");
    EXPECT_EQ(Masked(r.Errors), c.Errors) << c.V.Tag << " " << c.Soort << " " << c.Count;
    if (!c.Errors.empty()) continue;
    ASSERT_EQ(r.Netwerk->PatroonLijst.size(), 1u);
    const TPatroon& p = *r.Netwerk->PatroonLijst[0];
    EXPECT_EQ(p.Nr, 7);
    EXPECT_EQ(p.PatroonType->Naam, "Typ");
    EXPECT_EQ(p.PatroonType->Soort, testing::IntOf(c.Soort));
    if (c.Count > 0) {
      EXPECT_EQ(p.PatroonType->f[c.Count], 0.5);
    }
    // Values beyond the count keep 1.0.
    EXPECT_EQ(p.PatroonType->f[c.Count + 1], 1.0);
  }
}

TEST(DorvPosReadProfile, BuiltInAndTakenNumbers) {
  for (const char* nr : {"0", "-1", "-2"}) {
    TReadResult r = Read(k85, std::string("[PROFILE]\n#1 ") + nr + " P T\n#2 0\n");
    EXPECT_EQ(Masked(r.Errors), TStrings{"Profiel P {G}: double number;"}) << nr;
    EXPECT_EQ(r.Failed, 1);
  }
  TReadResult twice = Read(k84, "[PROFILE]\n#1 3 A T\n#2 0\n#1 3 B T\n#2 0\n");
  EXPECT_EQ(Masked(twice.Errors), TStrings{"Profiel B {G}: double number;"});
  ASSERT_EQ(twice.Netwerk->PatroonLijst.size(), 1u);
  EXPECT_EQ(twice.Netwerk->PatroonLijst[0]->Naam, "A");
  // A "#2" before any "#1" is ignored.
  EXPECT_EQ(Read(k83, "[PROFILE]\n#2 5\n").Errors, TStringList{});
  // Beyond the table: appended, then the range error ends the call.
  EXPECT_THROW(Read(k85, "[PROFILE]\n#1 1000 P T\n#2 0\n"), ERangeError);
}

}  // namespace v8_3_types

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
