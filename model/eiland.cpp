/*
 * Hands out consecutive AdhocIndex values by passing one running counter through the network's
 * lists in a fixed order.
 */
#include "model/eiland.h"

#include <limits>

namespace norvath::inline NORVATH_PRODUCT {

namespace {

template <class T>
void NumberList(const TOwnedList<T>& Lijst, int32_t& Next) {
  for (const auto& item : Lijst) {
    // Tested before the index is given, so ++Next cannot overflow; on a throw the indexes given
    // earlier stay and Aantal is not written.
    if (Next == std::numeric_limits<int32_t>::max()) throw EIntOverflow();
    item->AdhocIndex = Next;
    ++Next;
  }
}

}  // namespace

int32_t NumberAllObjects(TNetwerk& Netwerk, int32_t& Aantal) {
  int32_t next = 0;
  NumberList(Netwerk.KnoopLijst, next);
  NumberList(Netwerk.TakLijst, next);
  NumberList(Netwerk.DwTrafoLijst, next);
  for (const auto& knooppunt : Netwerk.KnoopLijst) NumberList(knooppunt->ElementLijst, next);
  NumberList(Netwerk.SecundairLijst, next);
  NumberList(Netwerk.TekstLijst, next);
  NumberList(Netwerk.KaderLijst, next);
  NumberList(Netwerk.LegendaLijst, next);
  Aantal = next;
  return next;
}

}  // namespace norvath::inline NORVATH_PRODUCT
