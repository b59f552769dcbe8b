// Number-based reading support of the positional file versions: the section
// headers, shared field routines (corner points, the year of a joint type, the
// merge of old rated currents, zero-sequence voltages from notes), the
// read-number tables that tie file numbers to objects, the resolution of
// parked number and role references, and the holders of old-format growths
// and differential protections.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "entry/networkfileparser.h"
#include "model/data.h"
#include "model/soort.h"

namespace norvath::inline NORVATH_PRODUCT {

// ---- Section headers of the positional files ----

std::string KnooppuntHeader();
std::string DwTrafoHeader();
std::string TekstHeader();
std::string KaderHeader();
std::string LegendaHeader();
std::string GedragHeader();
std::string GroeiHeader();
std::string PatroonHeader();
std::string SelectieHeader();
std::string SheetHeader();
std::string RailSysteemHeader();
std::string MutueelHeader();
std::string DynamischenCasusHeader();
std::string EigenKarakteristiekHeader();
std::string VariantHeader();
std::string ScenarioHeader();
// Empty for a kind without a positional section.
std::string TakHeader(TTakSoort Soort);
std::string ElementHeader(TElementSoort Soort);
std::string SecundairHeader(TSecundairSoort Soort);

// ---- Field routines ----

// Reads the corner points in the rest of a record line: "#", "##", "###"
// select list 1, 2, 3; each following pair of integers is one point, snapped
// to the grid and appended to the selected list (dropped when that list is
// nil). Tokens before the first marker are skipped. A coordinate that is not
// an integer reads as 0 and sets Error; Error is never cleared.
void ReadHoekPunten(std::string_view Text, TOwnedList<THoekPunt>* Hoeken1, TOwnedList<THoekPunt>* Hoeken2,
                    TOwnedList<THoekPunt>* Hoeken3, bool& Error);
// True exactly for the text "1".
bool TextIsOne(std::string_view Text);
// The year a type name carries: the last group of exactly four digits with no
// digit or letter beside it, when it begins with "19" or "20"; else empty.
std::string ExtractJaar(std::string_view Text);
// The one rated current a line keeps of three (the smallest positive one, or
// the largest when none is positive); the dropped positive values are noted
// in the line's Notitie. The caller stores the result.
double MergeInom(TVerbinding& Verbinding, double Inom1, double Inom2, double Inom3);
// Fills the zero-sequence short-circuit voltages of the special
// transformer's type from the "uk012", "uk013", "uk023" particulars. For the
// YNa0 autotransformers a value still 0 is derived from Z0 and the base
// impedance Unom1^2 / Snom; when Unom1 or Snom is 0 or the result is not
// finite the values stay 0.
void ReadSpecialTrafoUk0(TSpecialTrafo& SpecialTrafo);

// ---- Read-number tables ----

// The slots of a number table, made a page at a time as numbers are stored:
// a table costs nothing until its first store and then one page for each run
// of 1024 numbers that holds one, however high the numbers go, so a small
// file pays for a few slots, not for its kind's whole range.
template <class V>
class TPagedSlots {
 public:
  static constexpr size_t PageSize = 1024;

  // The value in the slot; empty (nil) where nothing was stored.
  const V* Find(size_t Slot) const {
    const size_t page = Slot / PageSize;
    if (page >= Pages.size() || !Pages[page]) return nullptr;
    return &(*Pages[page])[Slot % PageSize];
  }
  // The slot, its page made when it has none yet.
  V& At(size_t Slot) {
    const size_t page = Slot / PageSize;
    if (page >= Pages.size()) Pages.resize(page + 1);
    if (!Pages[page]) Pages[page] = std::make_unique<std::array<V, PageSize>>();  // value-initialised
    return (*Pages[page])[Slot % PageSize];
  }
  size_t PagesMade() const {
    size_t n = 0;
    for (const auto& p : Pages) n += p != nullptr;
    return n;
  }
  void Clear() {
    Pages.clear();
    Pages.shrink_to_fit();
  }

 private:
  std::vector<std::unique_ptr<std::array<V, PageSize>>> Pages;
};

// Objects by file number 1..Hi. Refers only.
template <class T, int32_t Hi>
struct TLeesIndex {
  static constexpr int32_t High = Hi;
  TPagedSlots<T*> Items;  // number n in slot n - 1

  static constexpr bool InRange(int32_t Nr) { return Nr >= 1 && Nr <= Hi; }
  // Nil for a number outside 1..Hi or with nothing stored.
  T* Get(int32_t Nr) const {
    if (!InRange(Nr)) return nullptr;
    T* const* slot = Items.Find(static_cast<size_t>(Nr - 1));
    return slot != nullptr ? *slot : nullptr;
  }
  // A number outside 1..Hi raises ERangeError.
  void Set(int32_t Nr, T* Obj) {
    if (!InRange(Nr)) throw ERangeError();
    Items.At(static_cast<size_t>(Nr - 1)) = Obj;
  }
  void Clear() { Items.Clear(); }
};

// Per node number 0..299999 (0: the stand-in low-voltage node at side 2 of a
// transformer load): the objects whose field at that node already carries a
// secondary object of one family. Owns the lists, not the objects.
struct TVeldIndex {
  static constexpr int32_t Low = 0;
  static constexpr int32_t High = 299999;
  TPagedSlots<TOwned<TRefList<TObject>>> Lists;  // node number n in slot n - Low

  void Clear() { Lists.Clear(); }
};

struct TNetwerkLeesIndexen {
  TLeesIndex<TSheet, 9999> SheetIndex;
  TLeesIndex<TKnooppunt, 299999> KnoopIndex;
  TLeesIndex<TLink, 99999> LinkIndex;
  TLeesIndex<TKabel, 299999> KabelIndex;
  TLeesIndex<TVerbinding, 99999> VerbindingIndex;
  TLeesIndex<TSmoorSpoel, 99999> SmoorspoelIndex;
  TLeesIndex<TTrafo, 99999> TrafoIndex;
  TLeesIndex<TSpecialTrafo, 99999> SpecialTrafoIndex;
  TLeesIndex<TDwTrafo, 9999> DwTrafoIndex;
  TLeesIndex<TMeetveld, 99999> MeetveldIndex;
  TLeesIndex<TLastSchakelaar, 199999> LastSchakelaarIndex;
  TLeesIndex<TSmeltVeiligheid, 99999> SmeltveiligheidIndex;
  TLeesIndex<TVermogenSchakelaar, 99999> VermogenSchakelaarIndex;
  TLeesIndex<TVerklikker, 99999> VerklikkerIndex;
  TLeesIndex<TGedrag, 999> GedragIndex;
  TLeesIndex<TGroei, 999> GroeiIndex;
  TLeesIndex<TPatroon, 999> PatroonIndex;
  TLeesIndex<TObject, 999> GMTypeIndex;
  TLeesIndex<TTekst, 9999> TekstIndex;
  TLeesIndex<TKader, 9999> KaderIndex;
  TLeesIndex<TLegenda, 9999> LegendaIndex;
  TVeldIndex SchakelaarInVeld;
  TVeldIndex BeveiligingInVeld;
  TVeldIndex VerklikkerInVeld;
  TVeldIndex MeetveldInVeld;
};

// Every entry nil (the slots are released until the next store).
void ClearLeesIndexen(TNetwerkLeesIndexen& Indexen);
// Releases the lists of the four field tables; the objects stay.
void FreeVeldLists(TNetwerkLeesIndexen& Indexen);

// The object stored under the number; nil outside the table's range or when
// nothing is stored. The built-in numbers of behaviours (0, -1..-6), growths
// (0, -1..-5, -15) and profiles (0, -1, -2) give the built-ins, whatever the
// file stored.
TSheet* FindSheetByNumber(const TNetwerkLeesIndexen& Indexen, int32_t Nr);
TKnooppunt* KnooppuntByNumber(const TNetwerkLeesIndexen& Indexen, int32_t Nr);
TLink* LinkByNumber(const TNetwerkLeesIndexen& Indexen, int32_t Nr);
TKabel* KabelByNumber(const TNetwerkLeesIndexen& Indexen, int32_t Nr);
TVerbinding* VerbindingByNumber(const TNetwerkLeesIndexen& Indexen, int32_t Nr);
TSmoorSpoel* SmoorspoelByNumber(const TNetwerkLeesIndexen& Indexen, int32_t Nr);
TTrafo* TrafoByNumber(const TNetwerkLeesIndexen& Indexen, int32_t Nr);
TSpecialTrafo* SpecialTrafoByNumber(const TNetwerkLeesIndexen& Indexen, int32_t Nr);
TDwTrafo* DwTrafoByNumber(const TNetwerkLeesIndexen& Indexen, int32_t Nr);
TMeetveld* MeetveldByNumber(const TNetwerkLeesIndexen& Indexen, int32_t Nr);
TLastSchakelaar* LastSchakelaarByNumber(const TNetwerkLeesIndexen& Indexen, int32_t Nr);
TSmeltVeiligheid* SmeltveiligheidByNumber(const TNetwerkLeesIndexen& Indexen, int32_t Nr);
TVermogenSchakelaar* VermogenSchakelaarByNumber(const TNetwerkLeesIndexen& Indexen, int32_t Nr);
TVerklikker* VerklikkerByNumber(const TNetwerkLeesIndexen& Indexen, int32_t Nr);
TGedrag* GedragByNumber(const TNetwerkLeesIndexen& Indexen, int32_t Nr);
TGroei* GroeiByNumber(const TNetwerkLeesIndexen& Indexen, int32_t Nr);
TPatroon* PatroonByNumber(const TNetwerkLeesIndexen& Indexen, int32_t Nr);
TTekst* TekstByNumber(const TNetwerkLeesIndexen& Indexen, int32_t Nr);
TKader* KaderByNumber(const TNetwerkLeesIndexen& Indexen, int32_t Nr);
TLegenda* LegendaByNumber(const TNetwerkLeesIndexen& Indexen, int32_t Nr);

// The sheet stored under the number; for 1..9999 with none stored, a new sheet
// "Blad <Nr>", colour $F0F0F0, appended to SheetLijst and stored. Nil outside
// 1..9999 (nothing is created).
TSheet* SheetByNumber(TNetwerkLeesIndexen& Indexen, TNetwerk& Netwerk, int32_t Nr);
// The first element of that kind and sub-number at the node with that number.
TElement* ElementByNumber(const TNetwerkLeesIndexen& Indexen, TElementSoort Soort, int32_t KnoopNr, int32_t SubNr);
// A reference of the positional format: a kind letter and a number ("K12",
// "N4711", "<3"), for an element the node number, "." and the sub-number
// ("B17.2"). Nil when the letter names no kind or nothing is found.
TKetmarObject* ObjectByReference(const TNetwerkLeesIndexen& Indexen, std::string_view Reference);

// Field (bay) occupancy by node number 1..299999. Add appends the object (no
// duplicate test; a number outside the range raises ERangeError); Has is True
// when the object is in the list of the number.
void AddSchakelaarInVeld(TNetwerkLeesIndexen& Indexen, int32_t KnoopNr, TObject* Obj);
void AddBeveiligingInVeld(TNetwerkLeesIndexen& Indexen, int32_t KnoopNr, TObject* Obj);
void AddVerklikkerInVeld(TNetwerkLeesIndexen& Indexen, int32_t KnoopNr, TObject* Obj);
void AddMeetveldInVeld(TNetwerkLeesIndexen& Indexen, int32_t KnoopNr, TObject* Obj);
bool HasSchakelaarInVeld(const TNetwerkLeesIndexen& Indexen, int32_t KnoopNr, const TObject* Obj);
bool HasBeveiligingInVeld(const TNetwerkLeesIndexen& Indexen, int32_t KnoopNr, const TObject* Obj);
bool HasVerklikkerInVeld(const TNetwerkLeesIndexen& Indexen, int32_t KnoopNr, const TObject* Obj);
bool HasMeetveldInVeld(const TNetwerkLeesIndexen& Indexen, int32_t KnoopNr, const TObject* Obj);

// ---- Resolution of parked references ----

// Bare numbers parked in the work slots (versions up to 9.3).
void ResolveNumberReferences(const TNetwerkLeesIndexen& Indexen, TNetwerk& Netwerk);
// "role=number" lines parked as a text list in DevObject[1] (9.4 to 9.6).
void ResolveRoleReferences(const TNetwerkLeesIndexen& Indexen, TNetwerk& Netwerk);
// The lines of one object: each line is cut at its first '=' into a trimmed
// role and number (a line without '=' is passed by) and the role's row of the
// object's kind stores what the number names (nil when the tables hold
// nothing under it). Then the list is freed, whatever the kind.
void ResolveRoleLines(const TNetwerkLeesIndexen& Indexen, TKetmarObject& Obj);

// A text list parked in a work slot while a positional file is read.
struct TParkedLines : TObject {
  TStringList Lines;
};

// ---- Getters by file number ----

namespace DictionaryUtils {

// The integer of Key looked up by number; a missing key or a value that is no
// integer leaves Value unchanged, an unknown number stores nil.
void TryGetKnooppunt(const TFieldDict& Fields, std::string_view Key, TKnooppunt*& Value,
                     const TNetwerkLeesIndexen& Indexen);
void TryGetVerbinding(const TFieldDict& Fields, std::string_view Key, TVerbinding*& Value,
                      const TNetwerkLeesIndexen& Indexen);
void TryGetPatroon(const TFieldDict& Fields, std::string_view Key, TPatroon*& Value,
                   const TNetwerkLeesIndexen& Indexen);
void TryGetGroei(const TFieldDict& Fields, std::string_view Key, TGroei*& Value, const TNetwerkLeesIndexen& Indexen);
void TryGetGedrag(const TFieldDict& Fields, std::string_view Key, TGedrag*& Value, const TNetwerkLeesIndexen& Indexen);

}  // namespace DictionaryUtils

// ---- Old-format holders ----

enum TOudeGroeiSoort : uint8_t {
  bgExponentieel = 0,  // growth compounds from year to year
  bgLineair = 1,       // growth percentages add up
};

// What a growth of the old files has in both products.
struct TOudeGroeiKop : TObject {
  bool Deleted = false;
  int32_t Nr = 0;
  TGUID GUID;
  std::string Naam;
};

}  // namespace norvath::inline NORVATH_PRODUCT

// The old-format records of this product (TOudeGroei in its product form, and
// the Ketmar differential protection or the Dorv load records): ketmar/ or
// dorv/ entry/delta_loadutils_oud.h.
#include "entry/delta_loadutils_oud.h"

namespace norvath::inline NORVATH_PRODUCT {

// New GUID, every scaling 1, every growth 0, exponential.
TOwned<TOudeGroei> CreateOudeGroei();
// Fills Groei with 31 yearly dates from 1 January 2025 and the scaling values
// the percentages give, rounded to 3 decimals.
void CopyToGroei(const TOudeGroei& OudeGroei, TGroei& Groei);

}  // namespace norvath::inline NORVATH_PRODUCT
