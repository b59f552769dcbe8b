// The section order of the Ketmar targets: the sections 9.7 to 9.9 build
// from a network of one object each, on one thread, on several and in
// slices, and every row of the order through a network of every kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "entry/versions.h"
#include "formats/common/kwwriter.h"
#include "formats/ketmar/versions.h"
#include "kwwriteolder.h"
#include "model/data.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using namespace testing::kwolder;

TEST_F(KwOlder, SectionOrderOfTheBuiltSections) {
  const std::vector<std::string> Built = {
      "[PROPERTIES]", "[COMMENTS]", "[HYPERLINKS]", "[VARIABLES]", "[SHEET]",    "[NODE]",     "[RAILSYSTEM]",
      "[PROFILE]",    "[LOADBEHAVIOUR]", "[GROWTH]", "[SELECTION]", "[VARIANT]", "[SCENARIO]", "[CASE]"};
  std::vector<std::string> Expected;
  for (const std::string& H : OlderOrder)
    if (std::find(Built.begin(), Built.end(), H) != Built.end()) Expected.push_back(H);
  for (const TKwTarget* T : OlderTargets) {
    std::string One;
    std::string Many;
    std::string Sliced;
    ComposeKeywordNetwerk(*Net, false, *T, 1, One);
    ComposeKeywordNetwerk(*Net, false, *T, 6, Many);
    ComposeKeywordNetwerk(*Net, false, *T, 4, Sliced, 1);
    EXPECT_EQ(Headers(One), Expected) << TagOf(T->Version);
    EXPECT_EQ(One, Many) << TagOf(T->Version);
    EXPECT_EQ(One, Sliced) << TagOf(T->Version);
    // The selection has no GUID before 9.11; a scenario value is a number.
    const std::string NodeGuid = GUIDToString(Node->GUID);
    EXPECT_NE(One.find("[SELECTION]\r\n#General Name:'S' \r\n#Object GUID:'" + NodeGuid + "' \r\n[]"),
              std::string::npos);
    EXPECT_NE(One.find("#ScenarioItem KetmarObject:'" + NodeGuid + "' Attribute:0 Value:0.5 \r\n"),
              std::string::npos);
  }
  // Under the variant flag no [VARIANT] and no [SCENARIO].
  std::string Flagged;
  ComposeKeywordNetwerk(*Net, true, TargetOf(K97), 1, Flagged);
  EXPECT_EQ(Flagged.find("[VARIANT]"), std::string::npos);
  EXPECT_EQ(Flagged.find("[SCENARIO]"), std::string::npos);
}

// The 46 rows through a network of every kind: 9.10 writes them in the same
// order, with [PROFILEINFO] after [VARIABLES] and [GENERATOR] for the second
// [LOAD]; the older targets write exactly the 46 rows.
TEST(KwOlderOrder, EveryRowThroughAFullNetwork) {
  TFixedSeam Clock;
  TSeamOverride Use{Clock};
  testing::TReadResult Full = testing::ReadWith(ReaderOf(K912), testing::FixtureLines("ketmar/full/full_912.knf"));
  ASSERT_TRUE(Full.Netwerk);
  ASSERT_EQ(Full.Failed, 0);
  std::string Text;
  ComposeKeywordNetwerk(*Full.Netwerk, false, TargetOf(K910), 1, Text);
  std::vector<std::string> Rows;
  for (const std::string& H : Headers(Text))
    if (H != "[PROFILEINFO]" && H != "[PROFILEFILES]") Rows.push_back(H == "[GENERATOR]" ? "[LOAD]" : H);
  EXPECT_EQ(Rows, OlderOrder);
  for (const TKwTarget* T : OlderTargets) {
    std::string Older;
    ComposeKeywordNetwerk(*Full.Netwerk, false, *T, 4, Older);
    EXPECT_EQ(Headers(Older), OlderOrder) << TagOf(T->Version);
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
