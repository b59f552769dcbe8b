// The Dorv secondary-object sections: measure fields in list order and with
// deleted hosts, load switches, fuses and circuit breakers with their types.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entry/versions.h"
#include "formats/dorv/versions.h"
#include "formats/dorv/write/dwsections.h"
#include "dwwritetest.h"
#include "model/data.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using namespace testing::dwwrite;

// Checks the text of the secondary-object sections, with measure fields in the first test and load
// switches, fuses and circuit breakers in the second. Each test hangs objects on a node with
// AddSecondary and compares what Secondaries returns for one kind, for one target or for all of
// kTargets. The objects are changed step by step, so an expectation rests on all the settings made
// before it, and moving a block changes what the later ones see.
TEST_F(DorvElementWriter, MeasureFieldsInListOrderAndDeletedHosts) {
  TKnooppunt* K = AddNode(10);
  TKnooppunt* Gone = AddNode(11, false);  // no presentation: deleted
  // The field with GUID 41 enters the list before the one with GUID 40, and the expected text
  // keeps that order, so sorting by GUID would fail here.
  TMeetveld* Second = AddSecondary<TMeetveld>(K, 41);
  TMeetveld* First = AddSecondary<TMeetveld>(K, 40);
  // Forcing the field itself undeleted does not help when its host is deleted: GUID 42 is absent
  // from the expected section.
  AddSecondary<TMeetveld>(Gone, 42)->ForceUndeleted = true;
  First->Naam = "m";
  First->Zijde = 2;
  First->Standaardiseerbaar = true;
  First->SpanningMeetTrafo.Aanwezig = true;
  First->StroomMeetTrafo[2].Functie = "f";
  // Each entry becomes a "#Measurement" record of its own, and the semicolon inside "1;2" does not
  // split it.
  First->Metingen = {"1;2", "3"};
  // One file entry without content still gives a record, with the tag alone.
  First->Metingenbestanden = {{}};
  First->Notitie = "n";
  CheckedCast<TSecundairPresentatie>(First->Presentaties.front().get())->Afstand = 4;
  CheckedCast<TSecundairPresentatie>(First->Presentaties.front().get())->Stijl = 1;
  // An object of another kind on the same host, which must not show up among the measure fields.
  AddSecondary<TVerklikker>(K, 43);
  const std::string Tail = "#Presentation Sheet:'" + GuidText(5) + "' ";
  for (const TKwTarget* T : kTargets) {
    // The style is set on the object for all targets, but the key is expected only where the
    // target has StyleKey.
    const std::string Style = T->StyleKey ? "Style:1 " : "";
    EXPECT_EQ(Secondaries(*T, *Net, Meetveld),
              "[MEASURE FIELD]\r\n#General GUID:'" + GuidText(41) + "' CreationTime:45292.25 InObject:'" +
                  GuidText(10) + "' Side:0 Standardizable:False \r\n" + Tail + "Font:'' \r\n" +
                  "#General GUID:'" + GuidText(40) + "' CreationTime:45292.25 Name:'m' InObject:'" + GuidText(10) +
                  "' Side:2 Standardizable:True VoltageMeasureTransformerPresent:True "
                  "CurrentMeasureTransformer2Function:'f' \r\n#Measurement Text:1;2\r\n#Measurement Text:3\r\n"
                  "#MeasurementsFile \r\n#Note Text:n\r\n" +
                  Tail + "Distance:4 " + Style + "Font:'' \r\n[]\r\n\r\n")
        << TagOf(T->Version);
  }
  // A presentation hanging from a deleted presentation of the host is left out.
  K->Presentaties.push_back(NewPresentation<TKnooppuntPresentatie>(Sheet));
  K->Presentaties.back()->Deleted = true;
  First->Presentaties.push_back(NewPresentation<TSecundairPresentatie>(Sheet));
  // This link ties the new presentation to the host's deleted one. The presentation itself is not
  // marked deleted, so only the link can keep it out.
  CheckedCast<TSecundairPresentatie>(First->Presentaties.back().get())->KetmarObjectPresentatie =
      K->Presentaties.back().get();
  const std::string Text = Secondaries(TargetOf(D812), *Net, Meetveld);
  // The last "Distance:4" belongs to the first presentation of the last field written, so a
  // further "#Presentation" after it would be the one that has to be left out.
  EXPECT_EQ(Text.find("#Presentation", Text.rfind("Distance:4")), std::string::npos);
  // Indicators have no section; a kind whose objects are all deleted has none either.
  EXPECT_EQ(Secondaries(TargetOf(D812), *Net, Verklikker), "");
  Second->ForceDeleted = true;
  First->ForceDeleted = true;
  EXPECT_EQ(Secondaries(TargetOf(D812), *Net, Meetveld), "");
  // A secondary object without host names the empty GUID.
  Second->ForceDeleted = false;
  // A missing host differs from a deleted one: the object is still written. First stays deleted,
  // so the empty GUID can only be Second's.
  Second->KetmarObject = nullptr;
  EXPECT_TRUE(Has(Secondaries(TargetOf(D812), *Net, Meetveld), "InObject:'" + kEmpty + "' "));
}

TEST_F(DorvElementWriter, SwitchesFusesAndBreakers) {
  TKnooppunt* K = AddNode(10);
  const std::string Head = "#General GUID:'" + GuidText(40) + "' CreationTime:45292.25 InObject:'" + GuidText(10) +
                           "' Side:0 Standardizable:False ";
  // A load switch whose type is empty: the type record as its tag; thermal
  // values under "IkThermal" and "TThermal".
  TLastSchakelaar* S = AddSecondary<TLastSchakelaar>(K, 40);
  // Without a type the "LoadSwitchType" key is missing from the general record, yet the type
  // record follows.
  EXPECT_EQ(Secondaries(TargetOf(D812), *Net, LastSchakelaar),
            "[LOAD SWITCH]\r\n" + Head + "\r\n#LoadSwitchType \r\n" + Presentation() + "[]\r\n\r\n");
  S->LastSchakelaarType = std::make_unique<TLastSchakelaarType>();
  // The name goes into the general record, the values into the type record.
  S->LastSchakelaarType->Naam = "ls";
  S->LastSchakelaarType->Inom = 400;
  S->LastSchakelaarType->Ikthermisch = 16;
  S->LastSchakelaarType->Tthermisch = 1;
  S->LastSchakelaarType->Ikdynamisch = 40;  // not a Dorv key
  for (const TKwTarget* T : kTargets)
    EXPECT_TRUE(Has(Secondaries(*T, *Net, LastSchakelaar),
                    Head + "LoadSwitchType:'ls' \r\n#LoadSwitchType Inom:400 IkThermal:16 TThermal:1 \r\n"))
        << TagOf(T->Version);
  // An empty list lets the next kind reuse GUID 40, so that Head fits all three kinds.
  Net->SecundairLijst.clear();

  TSmeltVeiligheid* F = AddSecondary<TSmeltVeiligheid>(K, 40);
  EXPECT_EQ(Secondaries(TargetOf(D812), *Net, SmeltVeiligheid),
            "[FUSE]\r\n" + Head + "\r\n#FuseType \r\n" + Presentation() + "[]\r\n\r\n");
  F->SmeltveiligheidType = std::make_unique<TSmeltveiligheidType>();
  F->SmeltveiligheidType->Naam = "gG";
  F->SmeltveiligheidType->Inom = 63;
  EXPECT_TRUE(Has(Secondaries(TargetOf(D812), *Net, SmeltVeiligheid), "FuseType:'gG' \r\n#FuseType Inom:63 \r\n"));
  Net->SecundairLijst.clear();

  // A breaker with only the earth-fault protection; its type's name is
  // written nowhere.
  TVermogenSchakelaar* B = AddSecondary<TVermogenSchakelaar>(K, 40);
  // The present flag and the type are written independently. Aard1 is present with a type, giving
  // the flag and a bare type record; Stroom1 has a type but is not present, giving the name 'cur'
  // without a "#CurrentProtectionType" record.
  B->Aard1.Aanwezig = true;
  B->Aard1.Type_ = std::make_unique<TStroomType>();
  B->Aard1.Type_->Naam = "earth";
  B->Aard1.Type_->Id = 20;
  B->Stroom1.Type_ = std::make_unique<TStroomType>();
  B->Stroom1.Type_->Naam = "cur";
  B->Stroom2.Aanwezig = true;  // not part of a Dorv file
  EXPECT_EQ(Secondaries(TargetOf(D812), *Net, VermogenSchakelaar),
            "[CIRCUIT BREAKER]\r\n" + Head +
                "CurrentProtection1Type:'cur' EarthFaultProtection1Present:True \r\n#CircuitBreakerType \r\n"
                "#EarthFaultProtectionType \r\n" +
                Presentation() + "[]\r\n\r\n");
  EXPECT_FALSE(Has(Secondaries(TargetOf(D812), *Net, VermogenSchakelaar), "earth"));
  // Every protection present: records in their order, the voltage values always.
  B->Stroom1.Aanwezig = true;
  B->Spanning.Aanwezig = true;
  B->Spanning.Type_ = std::make_unique<TSpanningType>();
  B->Spanning.Type_->Naam = "volt";
  // One value other than 0 out of eight: "U>" shows 1.1 and the other seven are expected as 0.
  B->Spanning.Type_->Ugroot = 1.1;
  B->Spanning.Type_->Tinput = 2;  // not a Dorv key
  B->VermogenSchakelaarType = std::make_unique<TVermogenSchakelaarType>();
  B->VermogenSchakelaarType->Naam = "cb";
  B->VermogenSchakelaarType->Tthermisch = 3;
  // The two orders differ: the general record names current, voltage and earth fault, while the
  // type records come as current, earth fault and voltage.
  for (const TKwTarget* T : kTargets)
    EXPECT_TRUE(Has(Secondaries(*T, *Net, VermogenSchakelaar),
                    Head + "CircuitBreakerType:'cb' CurrentProtection1Present:True CurrentProtection1Type:'cur' "
                           "VoltageProtectionPresent:True VoltageProtectionType:'volt' "
                           "EarthFaultProtection1Present:True \r\n#CircuitBreakerType TThermal:3 \r\n"
                           "#CurrentProtectionType \r\n#EarthFaultProtectionType \r\n"
                           "#VoltageProtectionType U<:0 T<:0 U<<:0 T<<:0 U>:1.1 T>:0 U>>:0 T>>:0 \r\n#Presentation"))
        << TagOf(T->Version);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
