// The Dorv positional growths.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "entry/versions.h"
#include "formats/common/kwwriter.h"
#include "formats/dorv/read/pos_dorv7_versions.h"
#include "formats/dorv/read/posdump_dorv.h"
#include "formats/dorv/read/possections.h"
#include "formats/dorv/versions.h"
#include "formats/dorv/write/dwsections.h"
#include "model/nieuw.h"
#include "platform/errors.h"
#include "platform/seam.h"
#include "pos_v7_12.h"
#include "pos_v7_8.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

// ---- 7.8 to 7.11 ----

namespace v7_8 {

using namespace testing::v7_8;

// The four versions read the header sections alike: before 8.3 there is no
// region and no history saving, and every repeated list line is kept.
TEST(DorvPosRead78, HeaderSectionsGrowthsAndProfiles) {
  const std::string body =
      "[OPTIONS]\ncurrency=EUR\n[PROPERTIES]\ncustomer=Jan\nDESCRIPTION=a=b\nREGION=Noord\nSAVEHISTORY=True\n"
      "ASKHISTORY=1\nDATE=45000,5\nINVISIBLE=x\nINVISIBLE=x\nUSER=Piet\nUSER=piet\nHISTORY=h\n"
      "[COMMENT]\neen\n\n* ster\n[HYPERLINKS]\nh\n"
      "[CASE]\nNAME=Weg\ncalculation=LF\nName = Case 1\nDATE=45000\nRESULT=ok\nCALCULATION=XX\nNAME=Niet\n"
      "[LOADGROWTH]\n#1 5 Groei5 2 E\n#1 6 Lin 2 l\n#1 7 Geen\n"
      "[PROFILE]\n#1 1 P1 \"\"\n#2 -24" + Repeated(" 0.5", 24) + "\n#1 2 P2 Typ\n";
  for (const TVersion& v : kOld) {
    const TReadResult r = Read(v, body);
    // Only the growth without a rate is rejected.
    ASSERT_EQ(r.Errors.size(), 1u) << v.Tag << "\n" << Messages(r);
    EXPECT_TRUE(r.Errors[0].ends_with(": invalid value;")) << r.Errors[0];
    const TNetwerk& n = *r.Netwerk;
    EXPECT_EQ(n.Valuta, "EUR") << v.Tag;
    const TNetwerkEigenschappen& e = *n.Eigenschappen;
    EXPECT_EQ(e.Klant, "Jan");
    EXPECT_EQ(e.Omschrijving, "a=b");
    EXPECT_EQ(e.Regio, "") << v.Tag;
    EXPECT_FALSE(e.HistorieAltijd) << v.Tag;
    EXPECT_TRUE(e.HistorieVragen);
    EXPECT_EQ(e.Datum, 45000.5);
    EXPECT_EQ(e.OnzichtbareKenmerken, (TStrings{"x", "x"})) << v.Tag;
    EXPECT_EQ(e.Gebruikers, (TStrings{"Piet", "piet"})) << v.Tag;
    EXPECT_EQ(e.Historie, TStrings{"h"});
    EXPECT_EQ(n.Commentaar, (TStrings{"een", "", "* ster"}));
    EXPECT_EQ(n.Hyperlinks, TStrings{"h"});
    ASSERT_EQ(n.Cases.size(), 1u) << v.Tag;
    EXPECT_EQ(n.Cases[0]->Naam, "Case 1");
    EXPECT_EQ(n.Cases[0]->Datum, 45000);
    EXPECT_EQ(n.Cases[0]->Strings, TStrings{"RESULT=ok"});
    ASSERT_EQ(n.GroeiLijst.size(), 2u) << v.Tag;
    EXPECT_EQ(n.GroeiLijst[0]->Schaling.at(3), 1.061);
    EXPECT_EQ(n.GroeiLijst[1]->Schaling.at(3), 1.06);
    // A profile keeps the values of its file: no type is completed.
    ASSERT_EQ(n.PatroonLijst.size(), 2u) << v.Tag;
    const TPatroonType& t1 = *n.PatroonLijst[0]->PatroonType;
    EXPECT_EQ(t1.Naam, "\"\"");
    EXPECT_EQ(t1.Soort, -24);
    EXPECT_EQ(t1.f[24], 0.5);
    EXPECT_EQ(t1.f[25], 1.0);
    EXPECT_EQ(n.PatroonLijst[1]->PatroonType->Soort, 300);
  }
  // A history question that is no Boolean ends the read.
  for (const TVersion& v : kOld) EXPECT_THROW(Read(v, "[PROPERTIES]\nASKHISTORY=ja\n"), EConvertError) << v.Tag;
}

}  // namespace v7_8

// ---- 7.12 to 7.15 ----

namespace v7_12 {

using namespace testing::v7_12;

std::vector<double> Scalings(const TVersion& V, const std::string& Record) {
  const TReadResult r = Read(V, "[LOADGROWTH]\n" + Record + "\n");
  EXPECT_EQ(r.Errors, TStrings{}) << Record;
  if (r.Netwerk->GroeiLijst.size() != 1) return {};
  return r.Netwerk->GroeiLijst[0]->Schaling;
}

TEST(DorvPosRead7, GrowthOfOneRate) {
  for (const TVersion& v : kAll) {
    const TReadResult r = Read(v, "[LOADGROWTH]\n#1 5 Groei5 2 E\n");
    ASSERT_EQ(r.Netwerk->GroeiLijst.size(), 1u) << v.Tag << Messages(r);
    const TGroei& g = *r.Netwerk->GroeiLijst[0];
    EXPECT_EQ(g.Nr, 5);
    EXPECT_EQ(g.Naam, "Groei5");
    ASSERT_EQ(g.Datum.size(), 31u);
    EXPECT_EQ(g.Datum[0], 45658);  // 1 January 2025
    EXPECT_EQ(g.Datum[1], 45658 + 365);
    EXPECT_EQ(g.Datum[30], 56615);  // 1 January 2055
    // Each entry rounds the running factor, never the previous entry.
    const std::vector<double> s = g.Schaling;
    ASSERT_EQ(s.size(), 31u);
    EXPECT_EQ(s[0], 1.0);
    EXPECT_EQ(s[1], 1.02);
    EXPECT_EQ(s[2], 1.04);
    EXPECT_EQ(s[3], 1.061);
    EXPECT_EQ(s[30], 1.811);
  }
  // Linear, in either case.
  for (const char* kind : {"L", "l"}) {
    const std::vector<double> s = Scalings(k713, std::string("#1 5 G 2 ") + kind);
    ASSERT_EQ(s.size(), 31u) << kind;
    EXPECT_EQ(s[3], 1.06);
    EXPECT_EQ(s[30], 1.6);
  }
  // A missing or unknown kind letter is exponential.
  EXPECT_EQ(Scalings(k712, "#1 5 G 2").at(30), 1.811);
  EXPECT_EQ(Scalings(k712, "#1 5 G 2 X").at(30), 1.811);
  // The check clamps into 0..10 without a message: 1.1^25 is beyond 10, 1.1^24
  // is not; -5 % linear is below 0 from the year 2046 on.
  const std::vector<double> strong = Scalings(k714, "#1 5 G 10 E");
  ASSERT_EQ(strong.size(), 31u);
  EXPECT_EQ(strong[24], 9.85);
  for (size_t j = 25; j <= 30; ++j) EXPECT_EQ(strong[j], 10.0) << j;
  const std::vector<double> falling = Scalings(k715, "#1 5 G -5 L");
  ASSERT_EQ(falling.size(), 31u);
  EXPECT_NEAR(falling[20], 0.0, 1e-12);
  for (size_t j = 21; j <= 30; ++j) EXPECT_EQ(falling[j], 0.0) << j;
}

TEST(DorvPosRead7, GrowthNumbersAndValues) {
  // The built-in numbers are taken.
  for (const char* nr : {"0", "-1", "-5", "-15"}) {
    const TReadResult r = Read(k712, "[LOADGROWTH]\n#1 " + std::string(nr) + " G 2 E\n");
    ASSERT_EQ(r.Errors.size(), 1u) << nr;
    EXPECT_NE(r.Errors[0].find(": double number;"), std::string::npos) << r.Errors[0];
  }
  const TReadResult twice = Read(k712, "[LOADGROWTH]\n#1 3 A 1 E\n#1 3 B 1 E\n");
  ASSERT_EQ(twice.Errors.size(), 1u);
  EXPECT_NE(twice.Errors[0].find("double number;"), std::string::npos);
  ASSERT_EQ(twice.Netwerk->GroeiLijst.size(), 1u);
  EXPECT_EQ(twice.Netwerk->GroeiLijst[0]->Naam, "A");
  ExpectOneInvalid(Read(k713, "[LOADGROWTH]\n#1 3 G\n"), "no rate");
  ExpectOneInvalid(Read(k713, "[LOADGROWTH]\n#1 3 G x E\n"), "bad rate");
  // A rate that compounds beyond the range of a number is no value.
  ExpectOneInvalid(Read(k713, "[LOADGROWTH]\n#1 3 G 1e300 E\n"), "huge rate");
  // Outside the table: appended, then the range error ends the call.
  EXPECT_THROW(Read(k714, "[LOADGROWTH]\n#1 1000 G 2 E\n"), ERangeError);
  // A second growth section finds the number taken.
  EXPECT_EQ(Read(k715, "[LOADGROWTH]\n#1 1 G 2 E\n[LOADGROWTH]\n#1 1 H 2 E\n").Errors.size(), 1u);
}

}  // namespace v7_12

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
