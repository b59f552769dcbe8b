// The battery records both products' [BATTERY] readers read through one
// reader each: the "#General" keys after the product's own, the names of the
// inverter's efficiency types, and the type records that fill the battery's
// own types.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "formats/common/kwelement.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::TRecordOf;

TEST(KwReadBatteryRecords, GeneralKeysUnderTheProductsProfileKey) {
  TRecordOf rec(TFieldDict{{"Pref", "5"}, {"StateOfCharge", "80"}, {"Capacity", "12"}, {"Pnom", "9"}});
  TRec r = rec.Rec();
  TOwned<TAccu> a = CreateAccu(nullptr);
  ReadAccuGeneral(r, *a, "ProfileNumber");
  EXPECT_FALSE(rec.Bad);
  EXPECT_DOUBLE_EQ(a->Pref, 5);
  EXPECT_DOUBLE_EQ(a->SoC, 80);
  EXPECT_DOUBLE_EQ(a->Capaciteit, 12);
  TRecordOf bad(TFieldDict{{"StateOfCharge", "full"}});
  TRec b = bad.Rec();
  ReadAccuGeneral(b, *a, "Profile");
  EXPECT_TRUE(bad.Bad);
}

// Each type record fills its own type; the efficiency names stay with the
// inverter record, and another tag is left to the product.
TEST(KwReadBatteryRecords, TypeRecordsFillTheirOwnType) {
  TOwned<TAccu> a = CreateAccu(nullptr);
  ASSERT_NE(a->Inverter.OplaadRendementType, nullptr);
  ASSERT_NE(a->Inverter.OntlaadRendementType, nullptr);
  ASSERT_NE(a->HarmonischenType, nullptr);
  {
    TRecordOf rec(TFieldDict{{"ChargeEfficiencyType", "C"}, {"DischargeEfficiencyType", "D"}});
    TRec r = rec.Rec();
    ReadAccuEfficiencyTypeNames(r, a->Inverter);
  }
  EXPECT_EQ(a->Inverter.OplaadRendementType->Naam, "C");
  EXPECT_EQ(a->Inverter.OntlaadRendementType->Naam, "D");

  // What the factory gave stays until the type's own record.
  const double discharge = a->Inverter.OntlaadRendementType->Output[1];
  const double h3 = a->HarmonischenType->Percentages[3];
  const struct {
    const char* Tag;
    double Charge, Discharge, H3;
  } cases[] = {{"#ChargeEfficiencyType", 91, discharge, h3}, {"#dischargeefficiencytype", 91, 91, h3},
               {"#HarmonicsType", 91, 91, 91}, {"#EfficiencyType", 91, 91, 91}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Tag);
    TRecordOf rec(TFieldDict{{"Output1", "91"}, {"h3", "91"}});
    TRec r = rec.Rec();
    EXPECT_EQ(ReadAccuTypeRecord(r, c.Tag, *a), std::string_view(c.Tag) != "#EfficiencyType");
    EXPECT_DOUBLE_EQ(a->Inverter.OplaadRendementType->Output[1], c.Charge);
    EXPECT_DOUBLE_EQ(a->Inverter.OntlaadRendementType->Output[1], c.Discharge);
    EXPECT_DOUBLE_EQ(a->HarmonischenType->Percentages[3], c.H3);
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
