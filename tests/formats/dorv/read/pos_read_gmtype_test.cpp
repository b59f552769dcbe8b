// The Dorv positional [GM TYPE] section.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "entry/versions.h"
#include "formats/common/kwwriter.h"
#include "formats/dorv/read/pos_dorv7_versions.h"
#include "formats/dorv/read/posdump_dorv.h"
#include "formats/dorv/read/possections.h"
#include "formats/dorv/versions.h"
#include "formats/dorv/write/dwsections.h"
#include "platform/errors.h"
#include "platform/seam.h"
#include "pos_v8_0.h"
#include "pos_v8_3_types.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

// ---- 8.0 to 8.2 ----

namespace v8_0 {

using namespace testing::v8_0;

TEST(DorvPosReadOld, ProfileCountsAndGMIndicator) {
  const auto values = [](int N) {
    std::string s;
    for (int i = 0; i < N; ++i) s += " 0.5";
    return s;
  };
  EXPECT_EQ(Read(k82, "[PROFILE]\n#1 1 P T\n#2 -24" + values(23) + "\n").Failed, 1);
  const TReadResult ok = Read(k82, "[PROFILE]\n#1 1 P T\n#2 -24" + values(25) + "\n");
  EXPECT_EQ(ok.Errors, TStrings{});
  // No mapping of -289: 289 values are read.
  EXPECT_EQ(Read(k80, "[PROFILE]\n#1 1 P T\n#2 -289" + values(288) + "\n").Failed, 1);
  EXPECT_EQ(Read(k80, "[PROFILE]\n#1 1 P T\n#2 -289" + values(289) + "\n").Errors, TStrings{});
  // The GM type carries the integer after the indicator; 256 is stored as 0.
  const TReadResult gm = Read(k81, "[GM TYPE]\n#1 1 G 256 7 0.9 0.3\n");
  EXPECT_EQ(gm.Errors, TStrings{});
  ASSERT_EQ(gm.Netwerk->GMTypeLijst.size(), 1u);
  EXPECT_EQ(static_cast<int>(gm.Netwerk->GMTypeLijst[0]->Indicator), 0);
  EXPECT_EQ(gm.Netwerk->GMTypeLijst[0]->DefaultCosPhi, 0.9);
}

}  // namespace v8_0

// ---- 8.3 to 8.5 ----

namespace v8_3_types {

using namespace testing::v8_3_types;

// A GM-type "#1" of 8.4 and 8.5; 8.3 has one more integer after the
// indicator.
std::string GMHead(const TVersion& V, const std::string& Nr, const std::string& Indicator = "2") {
  return "#1 " + Nr + " Laadpaal " + Indicator + (V.Tag == std::string("D8.3") ? " 17" : "") + " 0.95 0.3\n";
}

TEST(DorvPosReadGMType, RecordsOfEachVersion) {
  for (const TVersion& v : {k83, k84, k85}) {
    const std::string body = "[GM TYPE]\n" + GMHead(v, "4", "9") + "#31 2.5 0.25\n#32" + Values(96, "0.1") +
                             "\n#33" + Values(96, "0.2") + "\n#34" + Values(12, "0.3") + "\n#52" +
                             Values(96, "1.1") + "\n#53" + Values(96, "1.2") + "\n#54" + Values(12, "1.3") +
                             "\n#15 9\n#51 9\n";
    TReadResult r = Read(v, body);
    EXPECT_EQ(r.Errors, TStringList{}) << v.Tag;
    ASSERT_EQ(r.Netwerk->GMTypeLijst.size(), 1u) << v.Tag;
    const TGMType& g = *r.Netwerk->GMTypeLijst[0];
    EXPECT_EQ(g.Nr, 4);
    EXPECT_EQ(g.Naam, "Laadpaal");
    // The indicator's byte is kept as it stands.
    EXPECT_EQ(static_cast<int>(g.Indicator), 9);
    EXPECT_EQ(g.DefaultCosPhi, 0.95);
    EXPECT_EQ(g.Correlatie, 0.3);
    EXPECT_EQ(g.Distribution[3].Gemiddelde, 2.5);
    EXPECT_EQ(g.Distribution[3].StandaardDeviatie, 0.25);
    EXPECT_EQ(g.Distribution[3].Werkdagfactoren[96], 0.1);
    EXPECT_EQ(g.Distribution[3].Weekenddagfactoren[1], 0.2);
    EXPECT_EQ(g.Distribution[3].Maandfactoren[12], 0.3);
    EXPECT_EQ(g.Distribution[1].Gemiddelde, 0.0);
    EXPECT_EQ(g.TrendWerkdagfactoren[96], 1.1);
    EXPECT_EQ(g.TrendWeekenddagfactoren[96], 1.2);
    EXPECT_EQ(g.TrendMaandfactoren[12], 1.3);
    EXPECT_EQ(g.DefaultP, 0.0);
  }
}

TEST(DorvPosReadGMType, Rejections) {
  const struct {
    TVersion V;
    std::string Body;
    TStrings Errors;
  } cases[] = {
      {k85, GMHead(k85, "5") + GMHead(k85, "5"), {"GM-type Laadpaal: double number;"}},
      {k84, GMHead(k84, "5") + "#12" + Values(95) + "\n", {"GM-type Laadpaal: invalid value;"}},
      {k85, GMHead(k85, "5") + "#12" + Values(97) + "\n", {}},
      // The 8.3 head with the five fields of 8.4 and 8.5 lacks its last one.
      {k83, GMHead(k84, "5"), {"GM-type Laadpaal: invalid value;"}},
  };
  for (const auto& c : cases) {
    TReadResult r = Read(c.V, "[GM TYPE]\n" + c.Body);
    EXPECT_EQ(r.Errors, c.Errors) << c.Body;
    EXPECT_EQ(r.Failed, c.Errors.empty() ? 0 : 1) << c.Body;
  }
  // Number 0 passes the double-number test, then is the range error.
  EXPECT_THROW(Read(k85, "[GM TYPE]\n" + GMHead(k85, "0")), ERangeError);
}

}  // namespace v8_3_types

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
