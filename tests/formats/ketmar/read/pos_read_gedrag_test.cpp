// The Ketmar positional load behaviours and growths.
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "entry/loadutils_oud.h"
#include "entry/versions.h"
#include "formats/common/posreader.h"
#include "formats/ketmar/read/possections.h"
#include "formats/ketmar/versions.h"
#include "model/nieuw.h"
#include "netdump.h"
#include "platform/errors.h"
#include "posrecords.h"
#include "postest.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::TReadResult;
using TStrings = std::vector<std::string>;
using testing::Read94;
using testing::Read95;
using testing::ReadBoth;
using testing::Masked;
using testing::GrowthRecord;

// The two number refusals, Nul with 0 and Min with -3, share the wording used for a number already
// taken. Kort stops one field early and is an invalid value instead, and the "#2" line leaves no
// error.
TEST(PosReadGedrag, RecordsAndTests) {
  for (TReadResult& r :
       ReadBoth("[LOADBEHAVIOUR]\n#1 5 Huis 100 0\n#2 ignored\n#1 0 Nul 0 0\n#1 -3 Min 0 0\n#1 6 Kort 1\n"
                "#1 7 Hoog 120 -5\n")) {
    ASSERT_EQ(r.Netwerk->GedragLijst.size(), 2u);
    const TGedrag& g = *r.Netwerk->GedragLijst[0];
    EXPECT_EQ(g.Nr, 5);
    EXPECT_EQ(g.Naam, "Huis");
    EXPECT_EQ(g.ConstP, 100);
    // The check clamps in repair mode.
    EXPECT_EQ(r.Netwerk->GedragLijst[1]->ConstP, 100);
    EXPECT_EQ(r.Netwerk->GedragLijst[1]->ConstQ, 0);
    EXPECT_EQ(Masked(r.Errors), (TStrings{"Belastingsgedrag Nul {G}: double number;", "Belastingsgedrag Min {G}: double number;",
                                  "Belastingsgedrag Kort {G}: invalid value;"}));
    // Three records are refused, yet the count is 1: only the incomplete Kort counts as a failed
    // read, while a refused number is just reported.
    EXPECT_EQ(r.Failed, 1);
  }
}

TEST(PosReadGroei, ConvertedToDatedScalings) {
  for (TReadResult& r : ReadBoth("[LOADGROWTH]\n" + GrowthRecord(1, 2, "E") + GrowthRecord(2, -1, "l") +
                                 GrowthRecord(3, 2, "L", 60) + GrowthRecord(0, 2, "E"))) {
    ASSERT_EQ(r.Netwerk->GroeiLijst.size(), 2u);
    const TGroei& e = *r.Netwerk->GroeiLijst[0];
    ASSERT_EQ(e.Schaling.size(), 31u);
    // "E" compounds and rounds to three decimals: 1.02 squared is 1.0404, kept as 1.04, and the
    // third power 1.061208 is kept as 1.061, where linear growth would give 1.06.
    EXPECT_EQ(e.Schaling[0], 1.0);
    EXPECT_EQ(e.Schaling[1], 1.02);
    EXPECT_EQ(e.Schaling[2], 1.04);
    EXPECT_EQ(e.Schaling[3], 1.061);
    EXPECT_EQ(e.Datum.front(), 45658);
    // The first and last date lie 10957 days apart, thirty years with seven leap days, which fits
    // 31 yearly points.
    EXPECT_EQ(e.Datum.back(), 56615);
    const TGroei& l = *r.Netwerk->GroeiLijst[1];
    // A lower-case "l" is accepted as linear: -1 percent a year gives 0.99 and then 0.98, not the
    // compounded 0.9801.
    EXPECT_EQ(l.Schaling[1], 0.99);
    EXPECT_EQ(l.Schaling[2], 0.98);
    EXPECT_EQ(Masked(r.Errors), (TStrings{"Groei G3 {G}: invalid value;", "Groei G0 {G}: double number;"}));
  }
}

// A behaviour constant outside 8 bits, a number outside 1..999 on an object
// that passes its tests, a profile sort outside 16 bits: the range error.
TEST(PosReadGedrag, RangeFailures) {
  std::string growth = "[LOADGROWTH]\n#1 1000 G";
  // The record must be complete, because a short one would end as an invalid value in the error
  // list and never reach the number 1000.
  for (int i = 0; i < 61; ++i) growth += " 1";
  // The constant is signed: 120 in the first test still fits below 127 and is clamped to 100,
  // whereas 200 does not fit and throws before any clamping. The sort 40000 likewise passes 32767.
  for (const std::string& body : {std::string("[LOADBEHAVIOUR]\n#1 1000 Ver 0 0\n"),
                                  std::string("[LOADBEHAVIOUR]\n#1 1 Groot 200 0\n"), growth + "\n",
                                  std::string("[PROFILE]\n#1 1 P\n#2 40000\n")}) {
    for (auto* read : {Read94, Read95}) EXPECT_THROW(read(body), ERangeError) << body;
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
