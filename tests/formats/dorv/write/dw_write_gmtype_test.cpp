// The Dorv [GM TYPE] section: the used GM types, their numbers and records
// per target.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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

// Builds a net whose node uses two of five GM types, changes those types through the pointers kept
// in G, and compares the text of WriteGMTypeSection for three targets. A sixth type, used by a
// cable, is checked first and then removed with its cable, so the exact comparisons see gm2 and
// gm5 alone. RenumberGMTypes has to run before those comparisons, as the numbers they expect are
// its result.
TEST_F(DorvWriter, GMTypesUsedAndNumbered) {
  TKnooppunt* K = AddNode(50, AddSheet(5));
  std::vector<TGMType*> G;
  for (int I = 1; I <= 5; ++I) G.push_back(AddGMType("gm" + std::to_string(I)));
  // The same wrong number everywhere, so that 1 to 5 can only come from RenumberGMTypes and not
  // from what AddGMType left.
  for (TGMType* T : G) T->Nr = 99;
  UseGMType(K, G[1]);
  UseGMType(K, G[4]);
  // A second use of gm2; the expected section still holds one record for it.
  UseGMType(K, G[1]);
  G[4]->Indicator = gmKoken;
  G[4]->DefaultP = 0.5;
  G[4]->Distribution[2].StandaardDeviatie = 0.1;
  // One factor other than 0 brings out the whole row: f1:0 to f95:0, then f96:2.
  G[4]->Distribution[2].Werkdagfactoren[96] = 2;
  G[4]->Distribution[3].Weekenddagfactoren[1] = 7;  // average and deviation 0: not written
  G[4]->TrendMaandfactoren[12] = 3;
  // Along a deleted cable counts too.
  TGMType* AlongCable = AddGMType("cable");
  auto Kabel = std::make_unique<TKabel>();
  Kabel->ForceDeleted = true;
  auto Groep = std::make_unique<TKabelAansluiting>();
  Groep->Aansluiting = std::make_unique<TAansluiting>();
  auto Item = std::make_unique<TGM>();
  Item->GMtype = AlongCable;
  Groep->Aansluiting->GMs.push_back(std::move(Item));
  Kabel->Aansluitingen.push_back(std::move(Groep));
  Net->TakLijst.push_back(std::move(Kabel));
  EXPECT_NE(Section(TargetOf(D812), WriteGMTypeSection, *Net).find("GMtype:'cable'"), std::string::npos);
  // The cable goes before its type, because its GM item holds a plain pointer to that type.
  Net->TakLijst.clear();
  Net->GMTypeLijst.pop_back();
  RenumberGMTypes(*Net);
  // Unused types are numbered too, which is why the two written records carry 2 and 5 and not 1
  // and 2.
  for (int I = 0; I < 5; ++I) EXPECT_EQ(G[static_cast<size_t>(I)]->Nr, I + 1);
  std::string Days;
  for (int I = 1; I <= 95; ++I) Days += "f" + std::to_string(I) + ":0 ";
  std::string Months;
  for (int I = 1; I <= 11; ++I) Months += "f" + std::to_string(I) + ":0 ";
  const std::string Second = "#General Number:2 GMtype:'gm2' Indicator:'Load' CosPhi:0.95 \r\n";
  const std::string Fifth = "#General Number:5 GMtype:'gm5' Indicator:'Cooking' DefaultP:0.5 CosPhi:0.95 \r\n";
  const std::string Rest = "#GM2 Average:0 StandardDeviation:0.1 \r\n#WorkDays2 " + Days + "f96:2 \r\n#TrendMonths " +
                           Months + "f12:3 \r\n";
  EXPECT_EQ(Section(TargetOf(D812), WriteGMTypeSection, *Net), "[GM TYPE]\r\n" + Second + Fifth + Rest + "[]\r\n\r\n");
  // No "DefaultP" before D8.9; D8.7 writes the indicator's number.
  EXPECT_EQ(Section(TargetOf(D88), WriteGMTypeSection, *Net),
            "[GM TYPE]\r\n" + Second + "#General Number:5 GMtype:'gm5' Indicator:'Cooking' CosPhi:0.95 \r\n" + Rest +
                "[]\r\n\r\n");
  const std::string D87Text = Section(TargetOf(D87), WriteGMTypeSection, *Net);
  EXPECT_NE(D87Text.find("#General Number:2 GMtype:'gm2' Indicator:0 CosPhi:0.95 \r\n"), std::string::npos);
  EXPECT_NE(D87Text.find("#General Number:5 GMtype:'gm5' Indicator:5 CosPhi:0.95 \r\n"), std::string::npos);
  // An indicator without a word: no key, or the stored number.
  G[1]->Indicator = static_cast<TGMIndicator>(9);
  EXPECT_NE(Section(TargetOf(D88), WriteGMTypeSection, *Net).find("#General Number:2 GMtype:'gm2' CosPhi:0.95 \r\n"),
            std::string::npos);
  EXPECT_NE(Section(TargetOf(D87), WriteGMTypeSection, *Net).find("Indicator:9 "), std::string::npos);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
