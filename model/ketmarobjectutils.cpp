#include "model/ketmarobjectutils.h"

namespace norvath::inline NORVATH_PRODUCT {

// One walk over the presentations: the first Visible one on the sheet ends
// it; until then the first Present one and the first one there are kept, in
// case no Visible one comes. Every branch and secondary object that is read
// asks this of its hosts, so the list is not walked three times.
TKetmarObjectPresentatie* FindPresentatieOnSheet(const TKetmarObject* Obj, const TSheet* Sheet) {
  if (Obj == nullptr || Sheet == nullptr) return nullptr;
  TKetmarObjectPresentatie* present = nullptr;
  TKetmarObjectPresentatie* there = nullptr;
  for (const auto& owned : Obj->Presentaties) {
    TKetmarObjectPresentatie* p = owned.get();
    if (p == nullptr || p->Sheet != Sheet) continue;
    if (p->Visible) return p;
    if (present == nullptr && p->Present) present = p;
    if (there == nullptr) there = p;
  }
  return present != nullptr ? present : there;
}

}  // namespace norvath::inline NORVATH_PRODUCT
