// [GM TYPE] of Dorv 8.0 to 8.5: "#1" a GM type (number, name, indicator, up
// to 8.3 an integer read and dropped, cos phi, correlation), then its parts in
// any order, a later one overwriting an earlier: per distribution the
// average and deviation ("#11", "#21" ...), 96 workday ("#12" ...), 96
// weekend-day ("#13" ...) and 12 month factors ("#14" ...), and the trends
// "#52" to "#54". Fields after those a record reads are ignored.
#include <string>
#include <string_view>

#include "check/check_product.h"
#include "typelib/dorvtypen.h"
#include "typelib/product_alias.h"
#include "formats/dorv/read/possections.h"

namespace norvath::inline NORVATH_PRODUCT::dpos {

namespace {

// A GM type is made plain (every value zero); its indicator is the low byte
// of the file's integer, stored without a range test.
TOwned<TGMType> StartGMType(TPosReader& R, TFieldCursor& C) {
  auto g = std::make_unique<TGMType>();
  g->Nr = C.Int();
  g->Naam = C.Text();
  g->Indicator = static_cast<TGMIndicator>(C.LowByte());
  if (R.Before(D84)) C.Int();
  g->DefaultCosPhi = C.Float();
  g->Correlatie = C.Float();
  return g;
}

template <class TArray>
void ReadValues(TFieldCursor& C, TArray& V, int32_t Count) {
  for (int32_t i = 1; i <= Count; ++i) V[i] = C.Float();
}

// The distribution part of a tag "#dk" (d 1..4, k 1..4), or the trend
// records "#52" to "#54"; other tags are ignored.
void ReadGMTypePart(std::string_view Tag, TFieldCursor& C, TGMType& G) {
  constexpr int32_t kQuarters = 96;
  constexpr int32_t kMonths = 12;
  if (Tag.size() != 3 || Tag[0] != '#') return;
  const char d = Tag[1];
  const char k = Tag[2];
  if (d >= '1' && d <= '4') {
    TGMDistribution& dist = G.Distribution[d - '0'];
    switch (k) {
      case '1':
        dist.Gemiddelde = C.Float();
        dist.StandaardDeviatie = C.Float();
        break;
      case '2': ReadValues(C, dist.Werkdagfactoren, kQuarters); break;
      case '3': ReadValues(C, dist.Weekenddagfactoren, kQuarters); break;
      case '4': ReadValues(C, dist.Maandfactoren, kMonths); break;
      default: break;
    }
  } else if (d == '5') {
    switch (k) {
      case '2': ReadValues(C, G.TrendWerkdagfactoren, kQuarters); break;
      case '3': ReadValues(C, G.TrendWeekenddagfactoren, kQuarters); break;
      case '4': ReadValues(C, G.TrendMaandfactoren, kMonths); break;
      default: break;
    }
  }
}

// Completed from the library (nothing in these builds), then "invalid
// value;", "double number;" (numbers 1..999 read before), the check in
// repair mode (a blank name gets a random number); an accepted type joins
// GMTypeLijst and then its number table, where 0 or a number beyond 999 is
// the range error.
constexpr TPosFinish<TGMType> kGMTypeFinish{[](const TGMType& G) { return DescribeGMType(G); }, CheckGMType,
                                            [](const TGMType& G) { return G.Nr; },
                                            LinkInto<TGMType, &TNetwerk::GMTypeLijst>};

}  // namespace

void ReadGMTypeSection(TPosReader& R) {
  ReadPosObjects<TGMType>(
      R, false, [&](TFieldCursor& C, bool&) { return StartGMType(R, C); },
      [](std::string_view Tag, TFieldCursor& C, TGMType& G, bool&) { ReadGMTypePart(Tag, C, G); },
      [&](TOwned<TGMType> G, bool Bad) {
        CompleteGMType(*G);
        FinishObject(R, std::move(G), Bad, kGMTypeFinish);
      });
}

}  // namespace norvath::inline NORVATH_PRODUCT::dpos
