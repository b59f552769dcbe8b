// The writers of the header sections (formats/common/kw_write_kop.cpp) for the
// Dorv targets: [PROPERTIES], the text lists and [CASE] as records and as
// D8.7 lines.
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

TEST_F(DorvWriter, PropertiesAndLists) {
  Net->Eigenschappen->OnzichtbareKenmerken = {"a", "  ", "c"};
  Net->Eigenschappen->Datum = 45292.5;
  Net->Commentaar = {""};
  Net->Hyperlinks = {""};
  Net->Variabelen = {"x\ry"};
  for (const TKwTarget* T : kTargets) {
    const std::string P = Section(*T, WritePropertiesSection, *Net);
    EXPECT_NE(P.find("#Invisible Property0:'a' Property1:'c' \r\n"), std::string::npos) << TagOf(T->Version);
    EXPECT_NE(P.find("#General Date:45292.5 \r\n"), std::string::npos) << TagOf(T->Version);
    EXPECT_EQ(P.find("#Network ") != std::string::npos, T->NetworkRecord) << TagOf(T->Version);
    EXPECT_EQ(Section(*T, WriteCommentsSection, *Net), "[COMMENTS]\r\n#Comment Text:\r\n[]\r\n\r\n");
    EXPECT_EQ(Section(*T, WriteHyperlinksSection, *Net), "[HYPERLINKS]\r\n#Hyperlink URL:'' \r\n[]\r\n\r\n");
    // A lone CR in a raw line becomes a blank.
    EXPECT_EQ(Section(*T, WriteVariablesSection, *Net), "[VARIABLES]\r\n#Variable Text:x y\r\n[]\r\n\r\n");
  }
  EXPECT_FALSE(TargetOf(D88).NetworkRecord);
  EXPECT_TRUE(TargetOf(D89).NetworkRecord);
}

TEST_F(DorvWriter, CasesAsRecordsAndAsD87Lines) {
  Net->Cases.push_back(std::make_unique<TCalcCase>());
  TCalcCase* C = Net->Cases.back().get();
  C->Naam = "c1";
  C->Datum = 45292.5;
  C->Berekening = bLF;
  C->Strings = {"[NODE]", "Name=x", "calculation=LF", " date =1", "a=b", "", "p\nq"};
  const std::string Records = Section(TargetOf(D812), WriteCaseSection, *Net);
  EXPECT_EQ(Records, Section(TargetOf(D88), WriteCaseSection, *Net));
  EXPECT_EQ(Records.substr(0, Records.find("#Content")),
            "[CASE]\r\n#General Calculation:'LF' Name:'c1' Date:45292.5 \r\n");
  EXPECT_NE(Records.find("#Content \r\n"), std::string::npos);
  // D8.7: one section of whole lines per case; a line the reader would act
  // on gets "_" in front, a lone LF becomes a blank.
  Net->Cases.push_back(std::make_unique<TCalcCase>());
  Net->Cases.back()->Naam = "c2";
  EXPECT_EQ(Section(TargetOf(D87), WriteCaseSection, *Net),
            "[CASE]\r\nCalculation=LF\r\nName=c1\r\nDate=45292.5\r\n_[NODE]\r\n_Name=x\r\n_calculation=LF\r\n"
            "_ date =1\r\na=b\r\n\r\np q\r\n[]\r\n\r\n"
            "[CASE]\r\nCalculation=NO\r\nName=c2\r\nDate=0\r\n[]\r\n\r\n");
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
