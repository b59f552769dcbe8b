#include "dorv/entry/dorvresolve.h"

#include "model/soort.h"

namespace norvath::inline NORVATH_PRODUCT {

void ResolveTrafoRoleReferences(const TNetwerkLeesIndexen& Indexen, TNetwerk& Netwerk) {
  // A branch of another kind has no rows: its lines are only freed.
  for (const auto& tak : Netwerk.TakLijst)
    if (tak != nullptr) ResolveRoleLines(Indexen, *tak);
}

void ResolveTrafoControlNodeNumbers(const TNetwerkLeesIndexen& Indexen, TNetwerk& Netwerk) {
  for (const auto& tak : Netwerk.TakLijst) {
    if (GetTakSoort(tak.get()) != Trafo || tak->DevInt[1] <= 0) continue;
    TTrafo* trafo = CheckedCast<TTrafo>(tak.get());
    trafo->SpanningsRegeling.RegelKnooppunt = KnooppuntByNumber(Indexen, tak->DevInt[1]);
    tak->DevInt[1] = 0;
  }
}

TGMType* GMTypeByNumber(const TNetwerkLeesIndexen& Indexen, int32_t Nr) {
  return CheckedCast<TGMType>(Indexen.GMTypeIndex.Get(Nr));
}

}  // namespace norvath::inline NORVATH_PRODUCT
