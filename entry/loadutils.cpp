#include "entry/loadutils.h"

#include "model/nieuw.h"
#include "platform/dodadedo.h"

namespace norvath::inline NORVATH_PRODUCT {

bool EnterGuidObject(TGuidDict& Dict, const TGUID& Guid, TObject* Obj) { return Dict.try_emplace(Guid, Obj).second; }

void AddBuiltinGuidObjects(TGuidDict& Dict) {
  for (TGedrag* g : {DefaultGedrag(), ConstPQGedrag(), ConstIGedrag(), ConstYGedrag(), WonenGedrag(),
                     ZakelijkGedrag(), IndustrieGedrag()})
    EnterGuidObject(Dict, g->GUID, g);
  for (TGroei* g : {GeenGroei(), TeVerlatenEenProcentGroei(), TeVerlatenTweeProcentGroei(),
                    TeVerlatenDrieProcentGroei(), TeVerlatenVierProcentGroei(), TeVerlatenVijfProcentGroei(),
                    TeVerlatenAnderhalfProcentGroei()})
    EnterGuidObject(Dict, g->GUID, g);
  for (TPatroon* p : {DefaultPatroon(), MiddagPatroon(), AvondPatroon()}) EnterGuidObject(Dict, p->GUID, p);
}

TSheet* SheetByGuid(TGuidDict& Dict, TNetwerk& Netwerk, const TGUID& Guid) {
  auto it = Dict.find(Guid);
  if (it != Dict.end()) return CheckedCast<TSheet>(it->second);
  TOwned<TSheet> sheet = CreateSheet(&Netwerk);
  sheet->GUID = Guid;
  sheet->Kleur = 0xF0F0F0;
  TSheet* result = sheet.get();
  Netwerk.SheetLijst.push_back(std::move(sheet));
  result->Naam = Vertaal("Blad") + " " + std::to_string(Netwerk.SheetLijst.size());
  EnterGuidObject(Dict, Guid, result);
  return result;
}

void AddDeferredReference(TKetmarObject& Obj, const TFieldDict& Fields, std::string_view Key, std::string Role) {
  if (!Fields.contains(std::string(Key))) return;
  TWorkSlot& slot = Obj.DevObject[1];
  if (!slot.Parked) slot.Parked = std::make_unique<TGuidReferenceList>();
  auto* list = CheckedCast<TGuidReferenceList>(slot.Parked.get());
  list->Items.push_back({DictionaryUtils::ReturnGUID(Fields, Key), std::move(Role)});
}

// Placeholders until the resolution and the post-read steps are built.
void ResolveGuidReferences(const TGuidDict&, TNetwerk&) {}
void ApplyVariantsAfterRead(TNetwerk&) {}
void AfterReadNetwerk(TNetwerk&, void*) {}

}  // namespace norvath::inline NORVATH_PRODUCT
