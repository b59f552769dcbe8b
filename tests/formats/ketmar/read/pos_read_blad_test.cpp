// The Ketmar positional profiles and sheets.
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "entry/loadutils.h"
#include "entry/loadutils_oud.h"
#include "entry/versions.h"
#include "formats/common/posreader.h"
#include "formats/ketmar/read/possections.h"
#include "formats/ketmar/versions.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "netdump.h"
#include "platform/errors.h"
#include "posrecords.h"
#include "postest.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::PosRead;
using testing::Repeat;
using testing::TReadResult;
using TStrings = std::vector<std::string>;
using testing::Read94;
using testing::Read95;
using testing::ReadBoth;
using testing::Masked;
using testing::ProfileLine;

// ---- 8.15 to 9.1 ----

TEST(PosRead91Records, Sheets) {
  // Five fields follow "#1": number, name, colour and two raster sizes. That is a complete 8.15
  // record but one short for 9.0 and 9.1, so the same text serves as the good case and the bad
  // one.
  const std::string five = "[SHEET]\r\n#1 1 '' 255 20 20\r\n#2 een\r\n";
  TReadResult r815 = PosRead("K8.15", five);
  ASSERT_TRUE(r815.Errors.empty());
  ASSERT_EQ(r815.Netwerk->SheetLijst.size(), 1u);
  const TSheet& s = *r815.Netwerk->SheetLijst[0];
  // The name in the record is empty; the reader fills in "Blad " and a count.
  EXPECT_EQ(s.Naam, "Blad 1");
  EXPECT_EQ(s.Kleur, 255);
  EXPECT_EQ(s.GrofRasterBreedte, 20);
  EXPECT_EQ(s.GrofRasterHoogte, 20);
  EXPECT_EQ(s.Commentaar, TStringList{"een"});
  for (const char* tag : {"K9.0", "K9.1"}) {
    TReadResult r = PosRead(tag, five);
    ASSERT_EQ(r.Errors.size(), 1u) << tag;
    // Only the end is compared, as the text before it names the object with a GUID.
    EXPECT_TRUE(r.Errors[0].ends_with(": invalid value;")) << r.Errors[0];
    EXPECT_TRUE(r.Netwerk->SheetLijst.empty());
    // The fourth field is read and dropped.
    TReadResult six = PosRead(tag, "[SHEET]\r\n#1 1 '' 255 7 20 30\r\n");
    // Of 7, 20 and 30 behind the colour, the 7 is the dropped one, so the width is 20 and the
    // height 30.
    ASSERT_TRUE(six.Errors.empty()) << tag;
    EXPECT_EQ(six.Netwerk->SheetLijst[0]->GrofRasterBreedte, 20);
    EXPECT_EQ(six.Netwerk->SheetLijst[0]->GrofRasterHoogte, 30);
  }
}

// Profiles: 8.15 reads at most 1000 factors, the later ones keep 1.0.
TEST(PosRead91Records, ProfileFactors) {
  for (const auto& [tag, read] : {std::pair{"K8.15", 1000}, {"K9.0", 1728}, {"K9.1", 1728}}) {
    // The count in "#2" is negative here, and its absolute value is the number of factors that
    // follow.
    TReadResult r = PosRead(tag, "[PROFILE]\r\n#1 1 P ''\r\n#2 -1728" + Repeat("0.5", 1728) + "\r\n");
    ASSERT_TRUE(r.Errors.empty()) << tag;
    const TPatroonType& t = *r.Netwerk->PatroonLijst[0]->PatroonType;
    // Factors are stored from index 1, so f[1000] is the last one 8.15 fills and f[1001] the first
    // it leaves at 1.0.
    EXPECT_EQ(t.f[1000], 0.5) << tag;
    EXPECT_EQ(t.f[1001], read > 1000 ? 0.5 : 1.0) << tag;
    EXPECT_EQ(t.f[1728], read > 1000 ? 0.5 : 1.0) << tag;
  }
  // 3456 factors are announced and only 1000 given: no error in 8.15, because it stops at 1000
  // before the line runs out.
  TReadResult most = PosRead("K8.15", "[PROFILE]\r\n#1 1 P ''\r\n#2 -3456" + Repeat("0.5", 1000) + "\r\n");
  EXPECT_TRUE(most.Errors.empty());
  EXPECT_EQ(most.Netwerk->PatroonLijst[0]->PatroonType->f[3456], 1.0);
}

// ---- 9.4 and 9.5 ----

TEST(PosReadPatroon, FactorsPerVersion) {
  // 9.5 reads 288 factors for -289, 9.4 all 289.
  const std::string body = "[PROFILE]\n#1 1 P ''\n" + ProfileLine(-289, 289) + "#1 2 Q\n" + ProfileLine(3, 3) +
                           "#1 3 R\n" + ProfileLine(3, 2);
  TReadResult r94 = Read94(body);
  TReadResult r95 = Read95(body);
  for (TReadResult* r : {&r94, &r95}) {
    // P and Q stay. R announces 3 factors but gives 2, so it is rejected whole.
    ASSERT_EQ(r->Netwerk->PatroonLijst.size(), 2u);
    const TPatroonType& q = *r->Netwerk->PatroonLijst[1]->PatroonType;
    EXPECT_EQ(q.Soort, 3);
    EXPECT_EQ(q.f[3], 2.0);
    EXPECT_EQ(q.f[4], 1.0);
    EXPECT_EQ(Masked(r->Errors), TStrings{"Profiel R {G}: invalid value;"});
  }
  // The surplus 289th factor on the line is no error in 9.5; its slot keeps 1.0.
  EXPECT_EQ(r95.Netwerk->PatroonLijst[0]->PatroonType->f[288], 2.0);
  EXPECT_EQ(r95.Netwerk->PatroonLijst[0]->PatroonType->f[289], 1.0);
  EXPECT_EQ(r94.Netwerk->PatroonLijst[0]->PatroonType->f[289], 2.0);
  // "#2" before any "#1" is ignored; a reused number is taken.
  TReadResult again = Read95("[PROFILE]\n#2 3 5 5 5\n#1 1 P\n[PROFILE]\n#1 1 P\n");
  EXPECT_EQ(Masked(again.Errors), TStrings{"Profiel P {G}: double number;"});
  // 300 is what a profile without "#2" holds; had the stray record been kept for P, this would be
  // 3.
  EXPECT_EQ(again.Netwerk->PatroonLijst[0]->PatroonType->Soort, 300);
}

TEST(PosReadSheet, NamesCommentsAndTests) {
  const std::string body =
      "[SHEET]\n#1 5 Een 15790320 0 100 100\n#2 first line\n  #2 x\n#2\n#1 6 '' 0 0 100 100\n#1 7 '' 0 0\n"
      "#2 lost\n#1 5 Dubbel 0 0 100 100\n[SHEET]\n#1 8 '' 0 0 100 100\n";
  for (TReadResult& r : ReadBoth(body)) {
    // Sheets 5, 6 and 8 remain. Sheet 7 lacks its raster sizes and takes its "#2 lost" with it;
    // the second sheet 5 is a duplicate.
    ASSERT_EQ(r.Netwerk->SheetLijst.size(), 3u);
    const TSheet& s = *r.Netwerk->SheetLijst[0];
    EXPECT_EQ(s.Nr, 5);
    EXPECT_EQ(s.Kleur, 15790320);
    EXPECT_EQ(s.GrofRasterBreedte, 100);
    // An indented "#2" still counts as a record, and a bare one adds an empty line.
    EXPECT_EQ(s.Commentaar, (TStrings{"first line", "x", ""}));
    // Only unnamed sheets are counted: this is the second sheet of the section, yet it gets 1.
    EXPECT_EQ(r.Netwerk->SheetLijst[1]->Naam, "Blad 1");
    // The count restarts with the section.
    EXPECT_EQ(r.Netwerk->SheetLijst[2]->Naam, "Blad 1");
    // The rejected sheet 7 was already named "Blad 2" when its record failed, so the message shows
    // the made-up name behind the kind.
    EXPECT_EQ(Masked(r.Errors), (TStrings{"Blad Blad 2 {G}: invalid value;", "Blad Dubbel {G}: double number;"}));
  }
  // A number of 10000 ends the whole read with an exception, where the bad records above cost just
  // one message each.
  EXPECT_THROW(Read95("[SHEET]\n#1 10000 a 0 0 1 1\n"), ERangeError);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
