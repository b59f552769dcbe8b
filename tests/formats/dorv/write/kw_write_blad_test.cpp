// The writers of [PROFILE] and [SHEET] (formats/common/kw_write_blad.cpp) for
// the Dorv targets.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entry/versions.h"
#include "formats/dorv/versions.h"
#include "formats/dorv/write/dwsections.h"
#include "dwwritetest.h"
#include "model/data.h"
#include "platform/errors.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using namespace testing::dwwrite;

// Fills a network through the DorvWriter fixture and compares the profile and sheet sections with
// literal text for each target in kTargets. Profiles must come out identical for all of them,
// while sheet colours depend on ColorMinusOneAsZero.
TEST_F(DorvWriter, ProfileValueCountsAndRangeError) {
  AddPatroon(30, -289);
  AddPatroon(31, 96);
  AddPatroon(32, 0);
  const std::string P = Section(TargetOf(D812), WriteProfileSection, *Net);
  EXPECT_NE(P.find("#ProfileType Sort:-289 f1:1 "), std::string::npos);
  // The line end in the pattern makes f288 the last value of its record, so Sort -289 gives 288
  // values; Sort 96 ends at f96.
  EXPECT_NE(P.find(" f288:1 \r\n"), std::string::npos);
  EXPECT_EQ(P.find(" f289:"), std::string::npos);
  EXPECT_NE(P.find(" f96:1 \r\n"), std::string::npos);
  EXPECT_NE(P.find("#ProfileType Sort:0 \r\n"), std::string::npos);
  for (const TKwTarget* T : kTargets) EXPECT_EQ(Section(*T, WriteProfileSection, *Net), P) << TagOf(T->Version);
  // Added last, because this one Sort makes the writer throw for the whole section.
  AddPatroon(33, 4000);
  for (const TKwTarget* T : kTargets) EXPECT_THROW(Section(*T, WriteProfileSection, *Net), ERangeError) << TagOf(T->Version);
}

TEST_F(DorvWriter, ColoursPerTarget) {
  TSheet* S = AddSheet(5);
  S->Kleur = -1;
  S->Commentaar = {"a: 'b'", ""};
  TSheet* Zero = AddSheet(6);
  // Colour 0 writes no Color field, so $00000000 can only stem from -1.
  Zero->Kleur = 0;
  for (const TKwTarget* T : kTargets) {
    const std::string Colour = T->ColorMinusOneAsZero ? "$00000000" : "$FFFFFFFF";
    EXPECT_EQ(Section(*T, WriteSheetSection, *Net),
              "[SHEET]\r\n#General GUID:'" + GuidText(5) + "' Color:" + Colour +
                  " \r\n#Comment Text:a: 'b'\r\n#Comment Text:\r\n#General GUID:'" + GuidText(6) + "' \r\n[]\r\n\r\n")
        << TagOf(T->Version);
  }
  // The loop takes its expectation from the flag itself; these lines pin the flag's value.
  EXPECT_FALSE(TargetOf(D88).ColorMinusOneAsZero);
  EXPECT_TRUE(TargetOf(D89).ColorMinusOneAsZero);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
