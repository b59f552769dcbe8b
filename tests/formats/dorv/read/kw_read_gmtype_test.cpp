// The Dorv keyword [GM TYPE] section.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "entry/loadnetwerk.h"
#include "entry/versions.h"
#include "formats/dorv/versions.h"
#include "kwfiles.h"
#include "model/data.h"
#include "model/netutils.h"
#include "platform/errors.h"
#include "platform/guid.h"
#include "testsupport.h"
#include "typelib/sometypes.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::FixtureLines;
using testing::ReadWith;
using TStrings = std::vector<std::string>;
using testing::Strings;
using testing::kFixtureEntries;

TEST(DorvKwReadGMType, RecordsIndicatorsAndDefaultPower) {
  for (const auto &e : kFixtureEntries) {
    SCOPED_TRACE(e.Tag);
    const auto r = ReadWith(e.Entry, FixtureLines(std::string(e.Prefix) + "_gmtypes.dnf"));
    const TNetwerk &n = *r.Netwerk;
    EXPECT_EQ(Strings(r.Errors), TStrings{"GM-type D: invalid value;"});
    EXPECT_EQ(r.Failed, 1);
    ASSERT_EQ(n.GMTypeLijst.size(), 4u);

    const TGMType &a = *n.GMTypeLijst[0];
    EXPECT_EQ(a.Nr, 1);
    EXPECT_EQ(a.Naam, "A");
    // "wp" is a word of 8.8 only; "HP" is read in every group.
    EXPECT_EQ(a.Indicator, e.Dorv88 ? gmWP : gmBelasting);
    EXPECT_EQ(n.GMTypeLijst[1]->Indicator, gmWP);
    EXPECT_EQ(n.GMTypeLijst[3]->Indicator, e.Dorv88 ? gmKoken : gmBelasting);
    EXPECT_DOUBLE_EQ(a.DefaultP, e.Dorv88 ? 0 : 2.5);
    EXPECT_DOUBLE_EQ(a.DefaultCosPhi, 0.9);
    EXPECT_DOUBLE_EQ(a.Correlatie, 0.1);
    EXPECT_DOUBLE_EQ(a.Distribution[1].Gemiddelde, 1);
    EXPECT_DOUBLE_EQ(a.Distribution[1].StandaardDeviatie, 0.5);
    // "#GM2" before the first "#General" was ignored; "f97" is not read.
    EXPECT_DOUBLE_EQ(a.Distribution[2].Gemiddelde, 0);
    EXPECT_DOUBLE_EQ(a.Distribution[2].Werkdagfactoren[1], 0.1);
    EXPECT_DOUBLE_EQ(a.Distribution[2].Werkdagfactoren[96], 0.2);
    EXPECT_DOUBLE_EQ(a.Distribution[1].Werkdagfactoren[1], 0);
    EXPECT_DOUBLE_EQ(a.Distribution[4].Maandfactoren[12], 3);
    EXPECT_DOUBLE_EQ(a.TrendMaandfactoren[1], 1.5);

    // A built-in name with no values stays all zero: the library list these
    // builds complete from is empty.
    ASSERT_NE(FindBuiltinGMType("Koken"), nullptr);
    const TGMType &s = *n.GMTypeLijst[2];
    EXPECT_EQ(s.Naam, "Koken");
    EXPECT_EQ(s.Nr, 3);
    EXPECT_DOUBLE_EQ(s.DefaultCosPhi, 0);
    EXPECT_DOUBLE_EQ(s.Distribution[1].Gemiddelde, 0);
    EXPECT_DOUBLE_EQ(s.Distribution[1].Werkdagfactoren[1], 0);
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
