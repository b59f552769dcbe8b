// The Ketmar sections of load behaviours and growths.
#include <array>
#include <string>

#include "formats/ketmar/write/kwshared.h"
#include "model/count.h"
#include "model/data.h"
#include "platform/Utils.h"
#include "platform/errors.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// The calendar year of a day number (day 0 being 30 December 1899); 0 for a
// day outside 1 January 0001 to 31 December 9999, which can hold no year of
// the growth table anyway.
int32_t YearOfDate(int32_t Datum) {
  constexpr int32_t FirstDay = -693593;  // 1 January 0001
  constexpr int32_t LastDay = 2958465;   // 31 December 9999
  if (Datum < FirstDay || Datum > LastDay) return 0;
  return YearOfDayNumber(DateTimeToDayNumber(static_cast<TDateTime>(Datum)));
}

constexpr int32_t FirstGrowthYear = 2025;
constexpr int32_t GrowthYears = 31;  // 2025 to 2055

}  // namespace

void WriteLoadBehaviourSection(TKwWriter& W, const TNetwerk& N) {
  int32_t Aantal = 0;
  CountGedragingen(N, Aantal);
  WriteKwObjectSection(W, "[LOADBEHAVIOUR]", Aantal >= 1, N.GedragLijst, KwDeletedFlag, KwNever, [&](const TGedrag& G) {
    WriteKwGuidAndName(W, G);
    W.WriteIntField("ConstantP", G.ConstP);
    W.WriteIntField("ConstantQ", G.ConstQ);
    W.EndRecord();
  });
}

void WriteGrowthSection(TKwWriter& W, const TNetwerk& N) {
  int32_t Aantal = 0;
  CountGroeien(N, Aantal);
  WriteKwObjectSection(W, "[GROWTH]", Aantal >= 1, N.GroeiLijst, KwDeletedFlag, KwNever, [&](const TGroei& G) {
    WriteKwGuidAndName(W, G);
    if (W.AtLeast(K911)) {
      for (size_t I = 0; I < G.Datum.size(); ++I) W.WriteIntField("Date" + std::to_string(I), G.Datum[I]);
      for (size_t I = 0; I < G.Schaling.size(); ++I) W.WriteFloatField("Scale" + std::to_string(I), G.Schaling[I]);
    } else {
      // A table of yearly factors; a later entry overwrites from its own year on.
      std::array<double, GrowthYears> Factor;
      Factor.fill(1.0);
      for (size_t J = 0; J < G.Datum.size(); ++J) {
        const int32_t Year = YearOfDate(G.Datum[J]);
        if (Year < FirstGrowthYear || Year >= FirstGrowthYear + GrowthYears) continue;
        if (J >= G.Schaling.size()) throw ERangeError();
        for (int32_t Y = Year - FirstGrowthYear; Y < GrowthYears; ++Y) Factor[static_cast<size_t>(Y)] = G.Schaling[J];
      }
      // Every factor is written, 0 too: the reader of this target starts
      // each one at 1, so a factor left out would read back as 1.
      for (int32_t K = 0; K < GrowthYears; ++K)
        W.WriteFloatField("Scale" + std::to_string(K), Factor[static_cast<size_t>(K)]);
    }
    W.EndRecord();
  });
}

}  // namespace norvath::inline NORVATH_PRODUCT
