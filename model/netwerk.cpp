// The network itself: an empty network, and its release with everything it
// owns. Both products take these unchanged.
#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <memory>

#include "model/netwerk.h"
#include "platform/pieces.h"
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

// A network with this many nodes, branches and secondary objects is
// released on several threads at once, in shares of about equal count: one
// for each thread the machine runs at once, up to 16 (fewer under a limit of
// the address space: each thread frees, platform/threads.h), and no share of
// fewer than 8192 objects.
constexpr size_t kReleaseApartFrom = 32768;
constexpr size_t kReleaseShareObjects = 8192;
constexpr size_t kMaxReleaseThreads = 16;

// A run of one list's objects released on one thread. An object's
// destructor frees only its own members (each object has one owner, and no
// destructor looks at another object), so pieces never meet.
struct TReleasePiece {
  void (*Release)(void* Lijst, size_t From, size_t To);
  void* Lijst;
  size_t From, To;
  void operator()() const { Release(Lijst, From, To); }
};

// The pieces of a release, kept on the stack: a release takes nothing from
// the heap, which may have nothing left to give. Pieces of the shares' size
// cut three lists into at most one piece per share and one short last piece
// per list; what would not fit goes with the network.
struct TReleasePieces {
  std::array<TReleasePiece, kMaxReleaseThreads + 3> Items;
  size_t Count = 0;
};

template <class T>
void ReleaseRange(void* Lijst, size_t From, size_t To) {
  TOwnedList<T>& lijst = *static_cast<TOwnedList<T>*>(Lijst);
  for (size_t i = From; i < To; ++i) lijst[i].reset();
}

template <class T>
void CutIntoPieces(TOwnedList<T>& Lijst, size_t PieceSize, TReleasePieces& Pieces) {
  for (size_t from = 0; from < Lijst.size() && Pieces.Count < Pieces.Items.size(); from += PieceSize)
    Pieces.Items[Pieces.Count++] = {ReleaseRange<T>, &Lijst, from, std::min(Lijst.size(), from + PieceSize)};
}

// Releases the nodes (with their elements), branches and secondary objects
// of a large network on threads, thread K taking the pieces from K on in
// steps of the shares' count (a list's last piece may be short); the pieces
// of a thread that cannot be started are released here. The rest goes with
// the network.
void ReleaseLargeListsApart(TNetwerk& Netwerk) noexcept {
  const size_t count = Netwerk.KnoopLijst.size() + Netwerk.TakLijst.size() + Netwerk.SecundairLijst.size();
  if (count < kReleaseApartFrom) return;
  const size_t shares = std::max<size_t>(std::min(count / kReleaseShareObjects, ThreadsForObjects(count, kMaxReleaseThreads)), 1);
  const size_t pieceSize = (count + shares - 1) / shares;
  TReleasePieces pieces;
  CutIntoPieces(Netwerk.KnoopLijst, pieceSize, pieces);
  CutIntoPieces(Netwerk.TakLijst, pieceSize, pieces);
  CutIntoPieces(Netwerk.SecundairLijst, pieceSize, pieces);
  RunPiecesOnThreads(std::min(shares, pieces.Count), [&pieces, shares](size_t k) {
    for (size_t i = k; i < pieces.Count; i += shares) pieces.Items[i]();
  });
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
// to the process and stay (before they are made, no list can hold one).
void FreeNetwerk(TNetwerk* netwerk) noexcept {
  if (netwerk == nullptr) return;
  TOwned<TNetwerk> eigen(netwerk);
  if (BuiltInsMade()) {
    LaatIngebouwdeLos(eigen->GedragLijst, {DefaultGedrag(), ConstPQGedrag(), ConstIGedrag(), ConstYGedrag(),
                                           WonenGedrag(), ZakelijkGedrag(), IndustrieGedrag()});
    LaatIngebouwdeLos(eigen->GroeiLijst,
                      {GeenGroei(), TeVerlatenEenProcentGroei(), TeVerlatenTweeProcentGroei(),
                       TeVerlatenDrieProcentGroei(), TeVerlatenVierProcentGroei(), TeVerlatenVijfProcentGroei(),
                       TeVerlatenAnderhalfProcentGroei()});
    LaatIngebouwdeLos(eigen->PatroonLijst, {DefaultPatroon(), MiddagPatroon(), AvondPatroon()});
  }
  ReleaseLargeListsApart(*eigen);
}

}  // namespace norvath::inline NORVATH_PRODUCT
