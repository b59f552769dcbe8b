// The keyword sections of the network-wide groups only Ketmar writes:
// variants, scenarios, rail systems, mutual couplings, dynamic cases and own
// characteristics (selections and calculation cases are shared,
// formats/common/kw_write_kop.cpp). Keys are left out at their defaults,
// except where a reader of the keyword files would not give that value back
// for a missing key.
#include <algorithm>
#include <string>
#include <string_view>

#include "platform/Utils.h"
#include "formats/ketmar/write/kwshared.h"
#include "model/calc.h"
#include "model/count.h"
#include "model/data.h"
#include "model/deleted.h"
#include "model/soort.h"
#include "platform/errors.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// ---- Dynamic cases ----

std::string_view DynamischenActieToText(TDynamischenActie Actie) {
  switch (Actie) {
    case daGeen:
      return "None";
    case daKortsluitingMaken:
      return "Apply short circuit";
    case daKortsluitingOpheffen:
      return "Clear short circuit";
    case daSchakelaarOpenen:
      return "Open switch";
    case daSpanningsdip:
      return "Create voltage dip";
    case daMotorStarten:
      return "Start motor";
    case daReferentieAanpassen:
      return "Adjust reference";
    case daSchakelaarSluiten:
      return "Close switch";
  }
  return "";
}

std::string_view DynRefSoortToText(TDynRefSoort Soort) {
  switch (Soort) {
    case drGeen:
      return "None";
    case drUref:
      return "Uref";
    case drPref:
      return "Pref";
    case drPFref:
      return "PFref";
    case drQref:
      return "Qref";
  }
  return "";
}

// The "#General " record of a variant or scenario: name, description,
// message and the names of the related scenarios or variants under Key.
template <class T>
void WriteStoryHead(TKwWriter& W, const T& O, std::string_view Key, const std::string& Related) {
  W.Tag("#General ");
  W.WriteStringFieldIfChanged("Name", O.Naam, "");
  W.WriteStringFieldIfChanged("Description", O.Omschrijving, "");
  W.WriteStringFieldIfChanged("Message", O.Melding, "");
  W.WriteStringFieldIfChanged(Key, Related, "");
  W.EndRecord();
}

}  // namespace

// ---- Section writers ----

void WriteVariantSection(TKwWriter& W, const TNetwerk& N) {
  int32_t aantal = 0;
  int32_t aantalActief = 0;
  CountVarianten(N, aantal, aantalActief);
  WriteKwObjectSection(W, "[VARIANT]", aantal != 0, N.VariantLijst, KwDeletedFlag, KwNever, [&](const TVariant& V) {
    WriteStoryHead(W, V, "RelatedScenarios", V.Scenarios);
    for (const auto& VariantItem : V.Items) {
      const TVariantItem* I = VariantItem.get();
      if (I == nullptr || I->KetmarObject == nullptr || IsKetmarObjectDeleted(I->KetmarObject)) continue;
      W.Tag("#VariantItem ");
      W.WriteIntFieldIfChanged("Date", I->Datum, 0);
      W.WriteGuidField("KetmarObject", I->KetmarObject->GUID);
      W.WriteBoolField("Present", I->Aanwezig);
      W.WriteStringFieldIfChanged("Comment", I->Opmerking, "");
      W.EndRecord();
    }
  });
}

void WriteScenarioSection(TKwWriter& W, const TNetwerk& N) {
  int32_t aantal = 0;
  int32_t aantalActief = 0;
  CountScenarios(N, aantal, aantalActief);
  WriteKwObjectSection(W, "[SCENARIO]", aantal != 0, N.ScenarioLijst, KwDeletedFlag, KwNever, [&](const TScenario& S) {
    WriteStoryHead(W, S, "RelatedVariants", S.Varianten);
    for (const auto& ScenarioItem : S.Items) {
      const TScenarioItem* I = ScenarioItem.get();
      if (I == nullptr || I->KetmarObject == nullptr || IsKetmarObjectDeleted(I->KetmarObject)) continue;
      W.Tag("#ScenarioItem ");
      W.WriteIntFieldIfChanged("Date", I->Datum, 0);
      W.WriteGuidField("KetmarObject", I->KetmarObject->GUID);
      W.WriteIntField("Attribute", I->Attribuut);
      if (W.AtLeast(K912)) {
        W.WriteStringField("Value", I->Waarde);
      } else {
        // Older targets hold the value as a number; 9.11 keeps a value that
        // is no number as its text beside it.
        W.WriteFloatField("Value", TextToFloatOrZero(I->Waarde));
        if (W.AtLeast(K911) && !IsNumberText(I->Waarde)) W.WriteStringFieldIfChanged("TextValue", I->Waarde, "");
      }
      W.WriteStringFieldIfChanged("Comment", I->Opmerking, "");
      W.EndRecord();
    }
  });
}

void WriteRailSystemSection(TKwWriter& W, const TNetwerk& N) {
  int32_t aantal = 0;
  CountRailSystemen(N, aantal);
  WriteKwObjectSection(W, "[RAILSYSTEM]", aantal >= 1, N.RailsysteemLijst, IsRailSysteemDeleted, KwNever,
                       [&](const TRailSysteem& R) {
                         W.Tag("#General ");
                         W.WriteGuidField("GUID", R.GUID);
                         W.WriteStringFieldIfChanged("Name", R.Naam, "");
                         W.EndRecord();
                         for (const TKnooppunt* K : R.Knooppunten) {
                           if (K == nullptr || IsKnooppuntDeleted(K)) continue;
                           if (W.VariantFlag && K->VariantDeleted) continue;
                           W.Tag("#Node ");
                           W.WriteGuidField("GUID", K->GUID);
                           W.EndRecord();
                         }
                       });
}

void WriteMutualSection(TKwWriter& W, const TNetwerk& N, bool VariantFlag) {
  int32_t aantal = 0;
  CountMutuelen(N, aantal);
  // A line is named unless it is missing or, under the variant flag,
  // variant-deleted.
  auto LineWritten = [&](const TVerbinding* V) { return V != nullptr && !(VariantFlag && IsTakVariantDeleted(V)); };
  WriteKwObjectSection(W, "[MUTUAL]", aantal >= 1, N.MutueelLijst, IsMutueelDeleted, KwNever, [&](const TMutueel& M) {
    W.Tag("#General ");
    if (LineWritten(M.Verbinding1)) W.WriteGuidField("Line1", M.Verbinding1->GUID);
    if (LineWritten(M.Verbinding2)) W.WriteGuidField("Line2", M.Verbinding2->GUID);
    W.WriteFloatField("R00", M.R00);
    W.WriteFloatField("X00", M.X00);
    W.EndRecord();
  });
}

void WriteDynamicCaseSection(TKwWriter& W, const TNetwerk& N) {
  int32_t aantal = 0;
  CountDynamischenCasussen(N, aantal);
  WriteKwObjectSection(W, "[DYNAMIC CASE]", aantal > 0, N.DynamischenCasusLijst, KwDeletedFlag, KwNever,
                       [&](const TDynamischenCasus& C) {
                         W.Tag("#General ");
                         W.WriteStringFieldIfChanged("Name", C.Naam, "");
                         W.WriteStringFieldIfChanged("Description", C.Omschrijving, "");
                         W.EndRecord();
                         for (const auto& Event : C.Gebeurtenissen) {
                           const TDynamischenGebeurtenis* G = Event.get();
                           if (G == nullptr) continue;
                           const TKetmarObject* O = G->KetmarObject;
                           // An event without an object is left out from 9.10 on; the older
                           // targets write it without "KetmarObject".
                           if (O == nullptr ? W.AtLeast(K910) : IsKetmarObjectDeleted(O)) continue;
                           if (O != nullptr && W.VariantFlag && IsKetmarObjectVariantDeleted(O)) continue;
                           std::string fault;
                           FaultSoortToText(fault, G->FaultSoort);
                           W.Tag("#DynamicEvent ");
                           W.WriteFloatField("StartTime", G->StartTijd);
                           // 9.7 writes the numbers, also a stored byte without a word.
                           if (W.Target.EnumsAsNumbers)
                             W.WriteIntField("Action", static_cast<int32_t>(G->Actie));
                           else
                             W.WriteStringFieldIfChanged("Action", DynamischenActieToText(G->Actie), "");
                           if (O != nullptr) W.WriteGuidField("KetmarObject", O->GUID);
                           W.WriteStringFieldIfChanged("FaultSort", fault, "");
                           if (W.Target.EnumsAsNumbers)
                             W.WriteIntField("RefSort", static_cast<int32_t>(G->RefSoort));
                           else
                             W.WriteStringFieldIfChanged("RefSort", DynRefSoortToText(G->RefSoort), "");
                           W.WriteFloatField("Parameter1", G->Parameters[1]);
                           W.WriteFloatField("Parameter2", G->Parameters[2]);
                           W.WriteFloatField("Parameter3", G->Parameters[3]);
                           W.EndRecord();
                         }
                       });
}

void WriteOwnCharacteristicSection(TKwWriter& W, const TNetwerk& N) {
  WriteKwObjectSection(W, "[OWN CHARACTERISTIC]", !N.EigenKarakteristiekLijst.empty(), N.EigenKarakteristiekLijst,
                       KwNever, KwNever, [&](const TEigenKarakteristiek& E) {
                         W.Tag("#General ");
                         W.WriteStringFieldIfChanged("Name", E.Naam, "");
                         W.WriteFloatField("Unom", E.Unom);
                         W.WriteBoolField("SetTime", E.VasteTijd);
                         // Current and time values in pairs. From 9.10 on, where one list is
                         // the longer, its remaining values follow alone, so lists of unequal
                         // length are kept. The older targets write a point per current value,
                         // its time value beside it while there is one: a time value beyond
                         // the currents is no point of the characteristic.
                         const size_t Count = W.AtLeast(K910) ? std::max(E.I.size(), E.T.size()) : E.I.size();
                         for (size_t n = 0; n < Count; ++n) {
                           if (n < E.I.size()) W.WriteFloatField("I" + std::to_string(n), E.I[n]);
                           if (n < E.T.size()) W.WriteFloatField("T" + std::to_string(n), E.T[n]);
                         }
                         W.EndRecord();
                       });
}

}  // namespace norvath::inline NORVATH_PRODUCT
