// The type records embedded in the Dorv keyword records and the protection
// slots they fill (kwtypes.h).
#include <memory>

#include "formats/common/kwreader.h"
#include "formats/dorv/read/kwtypes.h"
#include "formats/dorv/typekeys.h"
#include "typelib/dorvtypen.h"
#include "typelib/zoektype.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

void ReadCurrentSettings(TRec& r, TStroomType& Type) {
  for (const TStroomKey& k : SettingKeys(Type.InstellingSoort)) r.Dbl(k.Key, Type.*k.Field);
}

// The type of class TWant in Slot: one of class TOther there is released
// first; without one of class TWant a plain new one is put in.
template <class TWant, class TOther>
TWant& ProtectionOfClass(TOwned<TObject>& Slot) {
  if (IsA<TOther>(Slot.get())) Slot.reset();
  if (!IsA<TWant>(Slot.get())) Slot = std::make_unique<TWant>();
  return *CheckedCast<TWant>(Slot.get());
}

}  // namespace

void OfferProtectionType(const std::string& Naam, const TKnooppunt* Knoop, TOwned<TObject>& Slot) {
  if (!IsLibraryTypeName(Naam)) return;
  const TObject* found = Knoop ? FindSmeltveiligheidTypeForUnom(Naam, Knoop->Unom, false) : nullptr;
  if (found == nullptr) found = FindStroomType(Naam);
  if (found != nullptr) {
    CopyBeveiligingtype(found, Slot);
  } else {
    auto fuse = std::make_unique<TSmeltveiligheidType>();
    fuse->Naam = Naam;
    Slot = std::move(fuse);
  }
}

TSmeltveiligheidType& FuseTypeOfSlot(TOwned<TObject>& Slot) {
  return ProtectionOfClass<TSmeltveiligheidType, TStroomType>(Slot);
}

TStroomType& CurrentTypeOfSlot(TOwned<TObject>& Slot) { return ProtectionOfClass<TStroomType, TSmeltveiligheidType>(Slot); }

TSmeltveiligheidType& FuseTypeInSlot(TOwned<TObject>& Slot, const std::string& Naam) {
  auto& fuse = FuseTypeOfSlot(Slot);
  fuse.Naam = Naam;
  return fuse;
}

TStroomType& CurrentTypeInSlot(TOwned<TObject>& Slot, const std::string& Naam) {
  auto& stroom = CurrentTypeOfSlot(Slot);
  stroom.Naam = Naam;
  return stroom;
}

constexpr TKwProtectionTypeRows kProtectionTypeRows{.CurrentSettings = ReadCurrentSettings};

void ReadFuseTypeIntoSlot(TRec& r, TOwned<TObject>& Slot, const std::string& Naam) {
  ReadFuseTypeRecord(r, kProtectionTypeRows, FuseTypeInSlot(Slot, Naam));
}

void ReadCurrentTypeIntoSlot(TRec& r, TOwned<TObject>& Slot, const std::string& Naam) {
  ReadCurrentProtectionTypeRecord(r, kProtectionTypeRows, CurrentTypeInSlot(Slot, Naam));
}

void ReadCableTypePart(TRec& r, TKabeltype& Type) {
  r.Text("ShortName", Type.ShortNaam);
  for (const auto& k : kCableTypeKeys) r.Dbl(k.Key, Type.*k.Field);
  r.Dbl("R_c/R_n", Type.Nul);
}

}  // namespace norvath::inline NORVATH_PRODUCT
