// The type records embedded in the Dorv keyword records (kwtypes.h).
#include <memory>

#include "formats/common/kwreader.h"
#include "formats/dorv/read/kwtypes.h"
#include "formats/dorv/typekeys.h"
#include "typelib/dorvtypen.h"
#include "typelib/zoektype.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

namespace DU = DictionaryUtils;

// The 16 points of a characteristic: "I1" and "T1" to "I16" and "T16".
void ReadCurvePoints(const TFieldDict& f, TOffsetArray<double, 1, 16>& I, TOffsetArray<double, 1, 16>& t, bool& Bad) {
  for (int32_t n = 1; n <= 16; ++n) {
    DU::TryGetDouble(f, NumberedKey("I", n), I[n], Bad);
    DU::TryGetDouble(f, NumberedKey("T", n), t[n], Bad);
  }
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

void ReadFuseTypeIntoSlot(const TFieldDict& Fields, TOwned<TObject>& Slot, const std::string& Naam, bool& Bad) {
  ReadFuseTypePart(Fields, FuseTypeInSlot(Slot, Naam), Bad);
}

void ReadCurrentTypeIntoSlot(const TFieldDict& Fields, TOwned<TObject>& Slot, const std::string& Naam, bool& Bad) {
  ReadCurrentProtectionTypePart(Fields, CurrentTypeInSlot(Slot, Naam), Bad);
}

void ReadCableTypePart(const TFieldDict& Fields, TKabeltype& Type, bool& Bad) {
  DU::TryGetString(Fields, "ShortName", Type.ShortNaam);
  for (const auto& k : kCableTypeKeys) DU::TryGetDouble(Fields, k.Key, Type.*k.Field, Bad);
  DU::TryGetDouble(Fields, "R_c/R_n", Type.Nul, Bad);
}

void ReadFuseTypePart(const TFieldDict& Fields, TSmeltveiligheidType& Type, bool& Bad) {
  DU::TryGetString(Fields, "ShortName", Type.ShortNaam);
  DU::TryGetDouble(Fields, "Unom", Type.Unom, Bad);
  DU::TryGetDouble(Fields, "Inom", Type.Inom, Bad);
  ReadCurvePoints(Fields, Type.I, Type.t, Bad);
}

void ReadCurrentProtectionTypePart(const TFieldDict& Fields, TStroomType& Type, bool& Bad) {
  DU::TryGetString(Fields, "ShortName", Type.ShortNaam);
  DU::TryGetDouble(Fields, "Inom", Type.Inom, Bad);
  DU::TryGetShortInt(Fields, "SettingSort", Type.InstellingSoort, Bad);
  if (Type.InstellingSoort == 0) {
    ReadCurvePoints(Fields, Type.I, Type.t, Bad);
    return;
  }
  for (const TStroomKey& k : SettingKeys(Type.InstellingSoort)) DU::TryGetDouble(Fields, k.Key, Type.*k.Field, Bad);
}

}  // namespace norvath::inline NORVATH_PRODUCT
