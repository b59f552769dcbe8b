// The Dorv [NODE] section: its records per target, deletion and a
// presentation without a sheet.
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

TEST_F(DorvWriter, NodeRecords) {
  TSheet* Sheet = AddSheet(5);
  TKnooppunt* K = AddNode(40, Sheet);
  K->Mutatiedatum = 45292;  // the creation day: written all the same
  K->Revisiedatum = 0;
  K->Velden.resize(2);
  K->Velden[1].Naam = "f1";
  K->Notitie = "a\r\nb\nc";
  K->Bijzonderheden = {"x"};
  K->k_H2 = -1;
  K->s_H4 = true;
  const std::string G = "[NODE]\r\n#General GUID:'" + GuidText(40) + "' CreationTime:45292.25 MutationDate:45292 ";
  const std::string Tail = "#Fields Name1:'f1' \r\n#Extra Text:x\r\n#Note Text:a\x14" "b\x14" "c\r\n#Presentation Sheet:'" +
                           GuidText(5) + "' Symbol:1 Font:'' \r\n[]\r\n\r\n";
  EXPECT_EQ(Section(TargetOf(D812), WriteNodeSection, *Net), G + "k_h2:-1 s_h4:True \r\n" + Tail);
  EXPECT_EQ(Section(TargetOf(D88), WriteNodeSection, *Net), G + "k_h2:-1 s_h4:True \r\n" + Tail);
  // D8.7: the conductor keys with a capital H, and the presentation "Style".
  Presentation(K).Stijl = 2;
  Presentation(K).Lettertype = "Arial";
  EXPECT_EQ(Section(TargetOf(D87), WriteNodeSection, *Net),
            G + "k_H2:-1 s_H4:True \r\n#Fields Name1:'f1' \r\n#Extra Text:x\r\n#Note Text:a\x14" "b\x14" "c\r\n"
            "#Presentation Sheet:'" + GuidText(5) + "' Symbol:1 Style:2 Font:'Arial' \r\n[]\r\n\r\n");
  EXPECT_EQ(Section(TargetOf(D812), WriteNodeSection, *Net).find("Style"), std::string::npos);
}

TEST_F(DorvWriter, NodeDeletionAndMissingSheet) {
  TKnooppunt* Bare = AddNode(41, nullptr);
  EXPECT_EQ(Section(TargetOf(D812), WriteNodeSection, *Net), "");
  Bare->ForceUndeleted = true;
  EXPECT_EQ(Section(TargetOf(D812), WriteNodeSection, *Net),
            "[NODE]\r\n#General GUID:'" + GuidText(41) + "' CreationTime:45292.25 \r\n[]\r\n\r\n");
  // A presentation without a sheet names the empty GUID; a deleted one is left out.
  TKnooppunt* K = AddNode(42, nullptr);
  for (int I = 0; I < 2; ++I) K->Presentaties.push_back(NewPresentation(nullptr));
  CheckedCast<TKnooppuntPresentatie>(K->Presentaties[1].get())->Deleted = true;
  const std::string Text = Section(TargetOf(D812), WriteNodeSection, *Net);
  EXPECT_NE(Text.find("#Presentation Sheet:'" + GUIDToString(EmptyGUID) + "' Symbol:1 Font:'' \r\n[]"),
            std::string::npos);
  EXPECT_EQ(Text.find("#Presentation", Text.find("#Presentation") + 1), std::string::npos);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
