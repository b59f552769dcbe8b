#include "model/ketmarobjectutils.h"

#include "model/fetch.h"

namespace norvath::inline NORVATH_PRODUCT {

TKetmarObjectPresentatie* FindPresentatieOnSheet(const TKetmarObject* Obj, const TSheet* Sheet) {
  if (Obj == nullptr || Sheet == nullptr) return nullptr;
  for (const auto& p : Obj->Presentaties) {
    if (IsPresentatieVisibleOnSheet(p.get(), Sheet)) return p.get();
  }
  for (const auto& p : Obj->Presentaties) {
    if (IsPresentatiePresentOnSheet(p.get(), Sheet)) return p.get();
  }
  for (const auto& p : Obj->Presentaties) {
    if (IsPresentatieOnSheet(p.get(), Sheet)) return p.get();
  }
  return nullptr;
}

}  // namespace norvath::inline NORVATH_PRODUCT
