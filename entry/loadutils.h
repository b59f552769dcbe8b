// Reading support shared by the readers of every file version: the GUID
// dictionary of a keyword read and the resolution of parked references, and
// the steps that run after a file's last line. The number-based support of the
// positional versions (read-number tables, section headers, old-format
// holders) is declared in entry/loadutils_oud.h, included at the end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "entry/networkfileparser.h"
#include "model/data.h"
#include "platform/guid.h"
#include "platform/guidtable.h"
#include "platform/types.h"

namespace norvath::inline NORVATH_PRODUCT {

// The objects of one keyword read by GUID. It owns nothing; the first object
// entered under a GUID stays (EnterGuidObject never replaces).
using TGuidDict = TGuidTable<TObject*>;

// Enters Obj under Guid unless the GUID is already there. True when entered.
bool EnterGuidObject(TGuidDict& Dict, const TGUID& Guid, TObject* Obj);

// The object under Guid, cast to T; nullptr when Guid is empty or not there.
// An object of another class raises EInvalidCast.
template <class T>
T* FindGuidObject(const TGuidDict& Dict, const TGUID& Guid) {
  if (Guid == EmptyGUID) return nullptr;
  auto it = Dict.find(Guid);
  if (it == Dict.end() || it->second == nullptr) return nullptr;
  return CheckedCast<T>(it->second);
}

// A reference parked on an object while the file is read: the GUID it names
// and the role that says which field receives the object. The list lives in
// the object's first work slot (DevObject[1].Parked) until resolution.
struct TGuidReference {
  TGUID Guid;
  std::string Role;
};
struct TGuidReferenceList : TObject {
  std::vector<TGuidReference> Items;
};

// Enters the 17 built-in load behaviours, growths and profiles under their
// fixed GUIDs. Called on a new, empty dictionary.
void AddBuiltinGuidObjects(TGuidDict& Dict);

// The sheet registered under Guid; otherwise a new sheet with that GUID,
// colour $F0F0F0, appended to SheetLijst, named "Blad <position>" and entered.
// The presentation readers keep their shared sheet under the empty GUID.
TSheet* SheetByGuid(TGuidDict& Dict, TNetwerk& Netwerk, const TGUID& Guid);

// When Fields holds Key: parks (the GUID of Key, Role) on Obj, creating its
// list on first use; a value that is no GUID parks the empty GUID, which
// resolves to nothing. A missing key parks nothing and counts no miss.
void AddDeferredReference(TKetmarObject& Obj, const TFieldDict& Fields, const TFieldKey& Key, std::string Role);

// Turns every parked pair of the network into its reference and frees the
// lists (nodes, their elements, transformers, three-winding transformers,
// circuit breakers; other objects only lose their lists). The roles of each
// kind are the shared rows and the product's (entry/product_roles.h: Ketmar
// nodes and loads have roles of their own). Within an object the pairs apply
// in parking order, so a later pair for one field wins. A GUID that finds
// nothing changes nothing; one that finds another class than its role needs
// raises EInvalidCast. The index parts of the breaker roles
// ("blokkeerbeveiliging:i:j", "meeneemvermogenschakelaar:i") give -1 when
// missing, not an integer, or outside the 16-bit index range.
void ResolveGuidReferences(const TGuidDict& Dict, TNetwerk& Netwerk);

// The steps after the last line.
// Creation times 0 on nodes, elements, branches, three-winding transformers,
// secondaries, texts, frames and legends.
void ClearCreatietijden(TNetwerk& Netwerk);
// Fills the transfer-trip lists of breakers with Meeneem set from the side
// parked in DevInt[1] (0 both, 1 the host's, -1 the node's) and the
// protection groups; DevInt[1] of every breaker becomes 0.
void DeriveMeeneemSchakelaars(TNetwerk& Netwerk);
// True when the growth has scaling values and the first one is not 1.
bool GroeiStartScalingDiffers(const TGroei& Groei);
// Adds the two warning lines when loads or transformer loads have a growth
// whose start scaling differs.
void WarnGroeiStartScaling(TNetwerk& Netwerk, TStringList& Warnings);
void ApplyVariantsAfterRead(TNetwerk& Netwerk);
void AfterReadNetwerk(TNetwerk& Netwerk, void* Hook);

namespace DictionaryUtils {

// The node named by the GUID of Key; Value unchanged when the key is missing,
// holds no GUID, the empty GUID or a GUID the dictionary lacks. Another class
// under that GUID raises EInvalidCast.
void TryGetKnooppunt(const TFieldDict& Fields, const TFieldKey& Key, TKnooppunt*& Value, const TGuidDict& Dict);

// Value snapped to the drawing grid (SnapToGrid); a value too close to the
// 32-bit limits to snap sets Error and gives 0.
int32_t SnapToGridOrFlag(int32_t Value, bool& Error);
// Integer text snapped to the drawing grid (SnapToGrid); unreadable, or too
// close to the 32-bit limits to snap: Error, Value unchanged.
void TryGetGridInt(const TFieldDict& Fields, const TFieldKey& Key, int32_t& Value, bool& Error);
// Integer file codes turned into their kinds; unreadable: Error.
void TryGetSpecialTrafoSoort(const TFieldDict& Fields, const TFieldKey& Key, TSpecialTrafoSoort& Value, bool& Error);
void TryGetKnooppuntSymbool(const TFieldDict& Fields, const TFieldKey& Key, TKnooppuntSymbool& Value, bool& Error);
// A winding connection by its text form (TextToSchakeling); never an error.
void TryGetSchakeling(const TFieldDict& Fields, const TFieldKey& Key, TSchakeling& Value);
// Integer text whose low byte is stored as it is, without a range check; an
// unreadable text is ignored.
void TryGetWindturbineOpgave(const TFieldDict& Fields, const TFieldKey& Key, TWindturbineOpgave& Value);
void TryGetKaderSoort(const TFieldDict& Fields, const TFieldKey& Key, TKaderSoort& Value);

}  // namespace DictionaryUtils

}  // namespace norvath::inline NORVATH_PRODUCT

#include "entry/loadutils_oud.h"
