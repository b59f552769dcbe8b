#include "model/nieuw.h"

#include "platform/seam.h"

namespace norvath::inline NORVATH_PRODUCT {

TNetwerk* CreateNetwerk() {
  auto netwerk = std::make_unique<TNetwerk>();
  netwerk->Eigenschappen = std::make_unique<TNetwerkEigenschappen>();
  netwerk->Opties = std::make_unique<TNetwerkOpties>();
  netwerk->GUID = Seam().NewGUID();
  netwerk->Staat = Seam().NewGUID();
  netwerk->VorigeStaat = EmptyGUID;
  netwerk->DummyLaagspanningsknooppunt = CreateDummyLaagspanningsknooppunt();
  return netwerk.release();
}

}  // namespace norvath::inline NORVATH_PRODUCT
