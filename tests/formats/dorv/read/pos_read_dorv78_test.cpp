// The Dorv positional readers of 7.8, 7.9, 7.10 and 7.11 on the positional
// core: the frame (tags, the sections these versions do not have) and the
// node "#1" whose tail differs per version.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/dorv/read/pos_dorv7_versions.h"
#include "formats/dorv/read/readers.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::ReadWith;
using testing::TextLines;
using testing::TReadResult;
using TStrings = std::vector<std::string>;

using TVersion = testing::TD7Version;
constexpr const TVersion& k78 = testing::kD78;
constexpr const TVersion& k79 = testing::kD79;
constexpr const TVersion& k710 = testing::kD710;
constexpr const TVersion& k711 = testing::kD711;
constexpr const auto& kOld = testing::kD7Old;

TReadResult Read(const TVersion& V, const std::string& Body) {
  return ReadWith(V.Entry, TextLines(std::string(V.Tag) + "\nNETWORK\n" + Body));
}

// A node "#1" of 21 fields, the last its GY; Tail follows it.
std::string Node(const std::string& Nr, const std::string& Tail) {
  return "#1 " + Nr + " 39000.75 K" + Nr + " S ID 0.4 1 TN 1 0 0 0 0 0 0 1 1 1 1 0 0" + Tail + "\n";
}

TEST(DorvPosRead78, TagsAndSectionsTheseVersionsDoNotHave) {
  for (const TVersion& v : kOld) {
    // The tag in either form and "NETWORK" in any case are passed over.
    const TReadResult r = Read(v, std::string(v.Tag) + "a\nnetwork\n[]\n");
    EXPECT_EQ(r.Errors, TStrings{}) << v.Tag;
    EXPECT_EQ(r.Failed, 0) << v.Tag;
    for (const char* header : {"[VARIABLES]", "[GM TYPE]", "[LINE]", "[SYNCHRONOUS MOTOR]", "[CABLE HEATPUMP]"}) {
      const TReadResult u = Read(v, std::string(header) + "\n#1 1\n");
      EXPECT_EQ(u.Errors, (TStrings{"Onbekende gegevens: " + std::string(header), "Onbekende gegevens: #1"}))
          << v.Tag << " " << header;
      EXPECT_EQ(u.Failed, 1) << v.Tag << " " << header;
    }
  }
  EXPECT_EQ(Read(k79, "D7.8\n").Errors, TStrings{"Onbekende gegevens: D7.8"});
  // Load switches came with 7.10.
  for (const TVersion& v : {k78, k79})
    EXPECT_EQ(Read(v, "[LOAD SWITCH]\n#1 1\n").Errors,
              (TStrings{"Onbekende gegevens: [LOAD SWITCH]", "Onbekende gegevens: #1"}))
        << v.Tag;
}

TEST(DorvPosRead78, NodeTailPerVersion) {
  struct Case {
    const TVersion* V;
    const char* Tail;
    bool Accepted;
    double Faalfrequentie;
  };
  const Case cases[] = {
      // Without the final Boolean every version rejects the node.
      {&k78, "", false, 0}, {&k79, "", false, 0}, {&k710, "", false, 0}, {&k711, "", false, 0},
      // Any valid Boolean word, not kept; 7.8 and 7.9 have no failure
      // frequency, so a token behind the Boolean is passed over.
      {&k78, " ONWAAR", true, 0}, {&k79, " 1 0,5", true, 0}, {&k78, " ja", false, 0},
      // 7.10 reads it only when the line goes on; 7.11 requires it.
      {&k710, " True", true, 0}, {&k710, " True 0,5", true, 0.5}, {&k710, " True x", false, 0},
      {&k711, " True", false, 0}, {&k711, " True 0.25", true, 0.25},
  };
  for (const Case& c : cases) {
    const TReadResult r = Read(*c.V, "[NODE]\n" + Node("7", c.Tail));
    const std::string what = std::string(c.V->Tag) + " '" + c.Tail + "'";
    if (!c.Accepted) {
      ASSERT_EQ(r.Errors.size(), 1u) << what;
      EXPECT_TRUE(r.Errors[0].starts_with("Knooppunt K7 ") && r.Errors[0].ends_with(": invalid value;"))
          << what << ": " << r.Errors[0];
      EXPECT_TRUE(r.Netwerk->KnoopLijst.empty()) << what;
      EXPECT_EQ(r.Failed, 1) << what;
      continue;
    }
    EXPECT_EQ(r.Errors, TStrings{}) << what;
    ASSERT_EQ(r.Netwerk->KnoopLijst.size(), 1u) << what;
    const TKnooppunt& k = *r.Netwerk->KnoopLijst[0];
    EXPECT_EQ(k.Nr, 7) << what;
    EXPECT_EQ(k.Revisiedatum, 39000) << what;
    EXPECT_EQ(k.Faalfrequentie, c.Faalfrequentie) << what;
    EXPECT_EQ(k.Creatietijd, 0.0) << what;
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
