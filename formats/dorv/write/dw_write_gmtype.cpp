// The [GM TYPE] section of the Dorv targets: the GM types the connections
// name, under the numbers RenumberGMTypes gave them before composing.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "formats/common/kwshared.h"
#include "formats/dorv/write/dwsections.h"
#include "model/kernel.h"
#include "model/soort.h"
#include "platform/dorvutils.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// The GM types a connection names, each once, in the order met.
void AddUsedGMTypesOf(const TAansluiting* A, std::vector<const TGMType*>& Used) {
  if (A == nullptr) return;
  for (const auto& Item : A->GMs) {
    const TGM* G = CheckedCast<TGM>(Item.get());
    if (G == nullptr || G->GMtype == nullptr) continue;
    if (std::find(Used.begin(), Used.end(), G->GMtype) == Used.end()) Used.push_back(G->GMtype);
  }
}

// The GM types named by connections on nodes, then along cables; deleted
// nodes, connections and cables count too.
std::vector<const TGMType*> CollectUsedGMTypes(const TNetwerk& N) {
  std::vector<const TGMType*> Used;
  for (const auto& K : N.KnoopLijst) {
    if (!K) continue;
    for (const auto& E : K->ElementLijst)
      if (E && GetElementSoort(E.get()) == 12) AddUsedGMTypesOf(CheckedCast<TAansluiting>(E.get()), Used);
  }
  for (const auto& T : N.TakLijst) {
    if (!T || GetTakSoort(T.get()) != 2) continue;
    for (const auto& Groep : CheckedCast<TKabel>(T.get())->Aansluitingen)
      if (Groep) AddUsedGMTypesOf(Groep->Aansluiting.get(), Used);
  }
  return Used;
}

// A vector record ("#WorkDays1 f1:... f96:..."), every value once written.
template <class TArray>
void WriteVector(TKwWriter& W, std::string_view RecordTag, const TArray& Values) {
  W.Tag(RecordTag);
  for (int32_t I = TArray::Low; I <= TArray::High; ++I) W.WriteFloatField(KwKey("f", I), Values[I]);
  W.EndRecord();
}

void WriteGMType(TKwWriter& W, const TGMType& G) {
  W.Tag("#General ");
  W.WriteIntField("Number", G.Nr);
  W.WriteStringFieldIfChanged("GMtype", G.Naam, "");
  // An indicator without a word writes no key (a reader keeps its default);
  // a target that writes the number writes the stored value.
  if (W.Target.EnumsAsNumbers)
    W.WriteIntField("Indicator", static_cast<int32_t>(G.Indicator));
  else
    W.WriteStringFieldIfChanged("Indicator", GMIndicatorWord(G.Indicator), "");
  // The default power from 8.9 on.
  if (W.AtLeast(D89)) W.WriteFloatFieldIfChanged("DefaultP", G.DefaultP, 0);
  W.WriteFloatField("CosPhi", G.DefaultCosPhi);
  W.WriteFloatFieldIfChanged("Correlation", G.Correlatie, 0);
  W.EndRecord();
  for (int32_t N = 1; N <= 4; ++N) {
    const TGMDistribution& D = G.Distribution[N];
    // A NaN is not 0, so its entry is written.
    if (D.Gemiddelde == 0 && D.StandaardDeviatie == 0) continue;
    W.Tag(KwKey("#GM", N));
    W.WriteFloatField("Average", D.Gemiddelde);
    W.WriteFloatField("StandardDeviation", D.StandaardDeviatie);
    W.EndRecord();
    if (AnyNonZeroDayValues(D.Werkdagfactoren)) WriteVector(W, KwKey("#WorkDays", N), D.Werkdagfactoren);
    if (AnyNonZeroDayValues(D.Weekenddagfactoren)) WriteVector(W, KwKey("#WeekendDays", N), D.Weekenddagfactoren);
    if (AnyNonZeroMonthValues(D.Maandfactoren)) WriteVector(W, KwKey("#Months", N), D.Maandfactoren);
  }
  if (AnyNonZeroDayValues(G.TrendWerkdagfactoren)) WriteVector(W, "#TrendWorkDays", G.TrendWerkdagfactoren);
  if (AnyNonZeroDayValues(G.TrendWeekenddagfactoren)) WriteVector(W, "#TrendWeekendDays", G.TrendWeekenddagfactoren);
  if (AnyNonZeroMonthValues(G.TrendMaandfactoren)) WriteVector(W, "#TrendMonths", G.TrendMaandfactoren);
}

}  // namespace

std::string_view GMIndicatorWord(TGMIndicator Indicator) {
  switch (Indicator) {
    case gmBelasting:
      return "Load";
    case gmWP:
      return "HP";
    case gmEV:
      return "EV";
    case gmPV:
      return "PV";
    case gmApparaat:
      return "Device";
    case gmKoken:
      return "Cooking";
    case gmBelastingProcent:
      return "LoadPercent";
  }
  return "";
}

void WriteGMTypeSection(TKwWriter& W, const TNetwerk& N) {
  const std::vector<const TGMType*> Used = CollectUsedGMTypes(N);
  // Written also when it holds no GM type.
  W.BeginSection("[GM TYPE]");
  for (const auto& G : N.GMTypeLijst)
    if (G && std::find(Used.begin(), Used.end(), G.get()) != Used.end()) WriteGMType(W, *G);
  W.EndSection();
}

}  // namespace norvath::inline NORVATH_PRODUCT
