// The [SELECTION] writer (formats/common/kw_write_groep.cpp) for the Dorv
// targets.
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

// Puts one node without a presentation and one drawn node in a selection, then compares the
// section for two targets. Only the drawn node gets an #Object record, and the selection's own
// GUID appears for D812 but not for D88.
TEST_F(DorvWriter, Selections) {
  TKnooppunt* Deleted = AddNode(10, nullptr);
  TKnooppunt* Live = AddNode(11, AddSheet(5));
  Net->SelectieLijst.push_back(std::make_unique<TSelectie>());
  TSelectie* S = Net->SelectieLijst.back().get();
  S->GUID = Guid(20);
  S->Naam = "sel";
  // The selection only refers to the nodes; Net->KnoopLijst owns them.
  S->KetmarObjecten = {Deleted, Live};
  EXPECT_EQ(Section(TargetOf(D88), WriteSelectionSection, *Net),
            "[SELECTION]\r\n#General Name:'sel' \r\n#Object GUID:'" + GuidText(11) + "' \r\n[]\r\n\r\n");
  EXPECT_EQ(Section(TargetOf(D812), WriteSelectionSection, *Net),
            "[SELECTION]\r\n#General GUID:'" + GuidText(20) + "' Name:'sel' \r\n#Object GUID:'" + GuidText(11) +
                "' \r\n[]\r\n\r\n");
  // With its only selection deleted, the section vanishes entirely, header and closing []
  // included.
  S->Deleted = true;
  EXPECT_EQ(Section(TargetOf(D812), WriteSelectionSection, *Net), "");
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
