// The network itself: an empty network, and its release with everything it
// owns. Both products take these unchanged.
#include <initializer_list>
#include <memory>

#include "model/netwerk.h"
#include "platform/seam.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// A built-in is never owned by a network: should one have been put into an
// owning list, the list lets go of it instead of deleting it.
template <class T>
void LaatIngebouwdeLos(TOwnedList<T>& lijst, std::initializer_list<T*> ingebouwd) {
  for (TOwned<T>& item : lijst) {
    for (T* builtIn : ingebouwd) {
      if (item.get() == builtIn) {
        (void)item.release();
        break;
      }
    }
  }
}

}  // namespace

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

// The network owns every object in its lists and the elements through their
// nodes, so deleting it releases each object exactly once. The behaviours,
// growths and profiles that objects refer to may be built-ins; those belong
// to the process and stay.
void FreeNetwerk(TNetwerk* netwerk) {
  if (netwerk == nullptr) return;
  TOwned<TNetwerk> eigen(netwerk);
  LaatIngebouwdeLos(eigen->GedragLijst, {DefaultGedrag(), ConstPQGedrag(), ConstIGedrag(), ConstYGedrag(),
                                         WonenGedrag(), ZakelijkGedrag(), IndustrieGedrag()});
  LaatIngebouwdeLos(eigen->GroeiLijst,
                    {GeenGroei(), TeVerlatenEenProcentGroei(), TeVerlatenTweeProcentGroei(),
                     TeVerlatenDrieProcentGroei(), TeVerlatenVierProcentGroei(), TeVerlatenVijfProcentGroei(),
                     TeVerlatenAnderhalfProcentGroei()});
  LaatIngebouwdeLos(eigen->PatroonLijst, {DefaultPatroon(), MiddagPatroon(), AvondPatroon()});
}

}  // namespace norvath::inline NORVATH_PRODUCT
