// The differential protection of the old Ketmar files: where it can go.
#include "entry/loadutils_oud.h"

#include "model/netutils.h"

namespace norvath::inline NORVATH_PRODUCT {

bool TryFindKnooppunt(const TDifferentiaalBeveiliging& Beveiliging, TKnooppunt*& Knooppunt) {
  Knooppunt = nullptr;
  if (Beveiliging.VermogenSchakelaars.size() < 3) return false;
  double referentie = 0;
  bool sameUnom = true;
  for (const TVermogenSchakelaar* vs : Beveiliging.VermogenSchakelaars) {
    // A breaker without a node (no host, or a side without one) is passed by.
    TKnooppunt* knoop = GetSecundairKnooppunt(vs, nullptr);
    if (knoop == nullptr) continue;
    if (Knooppunt == nullptr && !knoop->DifferentiaalBeveiliging.Aanwezig) Knooppunt = knoop;
    if (referentie == 0) referentie = knoop->Unom;
    if (knoop->Unom != referentie) sameUnom = false;
  }
  return sameUnom;
}

}  // namespace norvath::inline NORVATH_PRODUCT
