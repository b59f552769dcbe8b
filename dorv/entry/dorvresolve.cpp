#include "dorv/entry/dorvresolve.h"

#include "model/soort.h"

namespace norvath::inline NORVATH_PRODUCT {

void ResolveTrafoControlNodeNumbers(TNetwerk& Netwerk, const TNetwerkLeesIndexen& Indexen) {
  for (const auto& tak : Netwerk.TakLijst) {
    if (GetTakSoort(tak.get()) != Trafo || tak->DevInt[1] <= 0) continue;
    TTrafo* trafo = CheckedCast<TTrafo>(tak.get());
    trafo->SpanningsRegeling.RegelKnooppunt = Indexen.KnoopIndex.Get(tak->DevInt[1]);
    tak->DevInt[1] = 0;
  }
}

TGMType* GMTypeByNumber(const TNetwerkLeesIndexen& Indexen, int32_t Nr) {
  return CheckedCast<TGMType>(Indexen.GMTypeIndex.Get(Nr));
}

}  // namespace norvath::inline NORVATH_PRODUCT
