// The alias and completion steps only the Dorv build has. Each walks its slots and hands
// every record of the right class to the shared record step of typelib/alias,
// so the lookups, the blank tests, the notes and the copies are the shared
// ones.
#include "typelib/product_alias.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "model/data.h"
#include "platform/Utils.h"
#include "platform/text.h"
#include "typelib/alias.h"
#include "typelib/comparetype.h"
#include "typelib/dorvtypen.h"
#include "typelib/kopie.h"
#include "typelib/zoektype.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

template <class T>
const T* FirstOfName(const TRefList<T>& lijst, std::string_view naam) {
  for (const T* entry : lijst)
    if (entry != nullptr && SameTextAscii(entry->Naam, naam)) return entry;
  return nullptr;
}

// The record a protection slot holds when it is of class T; nil otherwise.
template <class T>
T* SlotRecord(const TOwned<TObject>& slot) {
  return IsA<T>(slot.get()) ? CheckedCast<T>(slot.get()) : nullptr;
}

// Runs step on every fuse type of a cable's or link's eight protection slots:
// the first side with FirstKnoop, then the second side with SecKnoop.
template <class Step>
void ForEachHFuse(TTak& tak, TDorvHGeleiders& geleiders, Step step) {
  for (auto [slots, knoop] : {std::pair{&geleiders.First_h_Beveiligingtype, tak.FirstKnoop},
                              std::pair{&geleiders.Sec_h_Beveiligingtype, tak.SecKnoop}})
    for (int32_t h = 1; h <= 4; ++h)
      if (TSmeltveiligheidType* typ = SlotRecord<TSmeltveiligheidType>((*slots)[h])) step(*typ, knoop);
}

}  // namespace

// ---- Lookups ----

const TGMType* FindGMType(std::string_view Naam) { return FirstOfName(TypeLijsten().GMTypeLijst, Naam); }

const TOVType* FindOVType(std::string_view Naam) { return FirstOfName(TypeLijsten().OVTypeLijst, Naam); }

// ---- Alias steps ----

void ApplyAansluitingKabelTypeAlias(TAansluiting& Aansluiting) {
  if (Aansluiting.Kabeltype == nullptr) return;
  ApplyKabeltypeRecordAlias(*Aansluiting.Kabeltype, Aansluiting.Knooppunt, nullptr, Aansluiting.Bijzonderheden);
}

void ApplyAansluitingSmeltveiligheidTypeAlias(TAansluiting& Aansluiting) {
  if (TSmeltveiligheidType* typ = SlotRecord<TSmeltveiligheidType>(Aansluiting.Beveiligingtype))
    ApplySmeltveiligheidTypeRecordAlias(*typ, Aansluiting.Knooppunt);
}

void ApplyKabelSmeltveiligheidTypeAliases(TKabel& Kabel) {
  ForEachHFuse(Kabel, Kabel, ApplySmeltveiligheidTypeRecordAlias);
}

void ApplyLinkSmeltveiligheidTypeAliases(TLink& Link) { ForEachHFuse(Link, Link, ApplySmeltveiligheidTypeRecordAlias); }

// ---- Completion steps ----

void CompleteAansluitingKabeltype(TAansluiting& Aansluiting) {
  if (Aansluiting.Kabeltype != nullptr) CompleteKabeltypeRecord(*Aansluiting.Kabeltype, Aansluiting.Knooppunt);
}

void CompleteAansluitingSmeltveiligheidType(TAansluiting& Aansluiting) {
  if (TSmeltveiligheidType* typ = SlotRecord<TSmeltveiligheidType>(Aansluiting.Beveiligingtype))
    CompleteSmeltveiligheidTypeRecord(*typ, Aansluiting.Knooppunt);
}

void CompleteKabelSmeltveiligheidTypes(TKabel& Kabel) { ForEachHFuse(Kabel, Kabel, CompleteSmeltveiligheidTypeRecord); }

void CompleteLinkSmeltveiligheidTypes(TLink& Link) { ForEachHFuse(Link, Link, CompleteSmeltveiligheidTypeRecord); }

void CompleteAansluitingStroomType(TAansluiting& Aansluiting) {
  TStroomType* typ = SlotRecord<TStroomType>(Aansluiting.Beveiligingtype);
  if (typ == nullptr || !IsBlankStroomType(*typ) || IsBlankText(typ->Naam)) return;
  if (const TStroomType* library = FindStroomType(typ->Naam)) CopyStroomType(*library, *typ);
}

void CompleteGMType(TGMType& GMType) {
  if (!IsBlankGMType(GMType) || IsBlankText(GMType.Naam)) return;
  const TGMType* library = FindGMType(GMType.Naam);
  if (library == nullptr) return;
  // The copy takes the library type's number; the type keeps the number the
  // file registered it under.
  const int32_t nr = GMType.Nr;
  CopyGMType(*library, GMType);
  GMType.Nr = nr;
}

}  // namespace norvath::inline NORVATH_PRODUCT
