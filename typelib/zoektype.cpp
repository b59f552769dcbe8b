// Type lookup by name in the global type lists. The process-wide lists are a
// function-local static, created empty on first use; nothing in the library
// fills them, so in these builds every lookup finds nothing.
#include "typelib/zoektype.h"

#include <atomic>
#include <initializer_list>

#include "platform/Utils.h"
#include "model/data.h"
#include "platform/madeonce.h"
#include "platform/text.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// Finds equipment type records by name, and often by rated voltage too, in whichever set of lists
// is current. A lookup takes that set from TypeLijsten(), which gives a replacement if one is
// installed and otherwise the process-wide lists. It then scans one list through FirstByName,
// FirstInBands or FirstMatch. Where aliases are supported and the scan fails, RetryViaAlias runs
// the same lookup once more under the library name. The results point at the list's own entries,
// so they are valid only as long as those entries are.
const TTypeLijsten& ProcessLijsten() {
  static const TNeverDestroyed<TTypeLijsten> lijsten;
  return *lijsten;
}
const TMadeAtLoad kLijstenMadeAtLoad(&ProcessLijsten);

// Null means no replacement is active, so the process-wide lists are searched. Only the address is
// held here. The acquire load in TypeLijsten() pairs with the releasing writes in
// TTypeLijstenOverride, so a thread that sees the pointer also sees the lists filled before it was
// published.
std::atomic<const TTypeLijsten*> g_override{nullptr};

// A pass of a voltage lookup: the compared field must lie in lo * U .. hi * U.
struct TBand {
  // Both bounds are factors of the requested voltage, not voltages themselves.
  double lo;
  double hi;
};

// For example, u = 10 with band 0.9 to 1.1 accepts values from about 9 to 11. With u = 0 both
// limits become 0, so a record with a nonzero voltage cannot match.
bool InBand(double value, double u, TBand band) { return InRangeDouble(value, band.lo * u, band.hi * u); }

// The first entry whose name matches and that fits.
template <class T, class Fits>
const T* FirstMatch(const TRefList<T>& lijst, std::string_view naam, Fits fits) {
  // The null test must come first, because the name comparison and fits both dereference the
  // entry. Among several fitting entries the earliest in the list wins, not the one closest in
  // voltage.
  for (const T* entry : lijst)
    if (entry != nullptr && SameTextAscii(entry->Naam, naam) && fits(*entry)) return entry;
  return nullptr;
}

// Duplicate names resolve to the earliest entry, whatever its voltage.
template <class T>
const T* FirstByName(const TRefList<T>& lijst, std::string_view naam) {
  return FirstMatch(lijst, naam, [](const T&) { return true; });
}

// Runs the passes in order on one compared field; each pass scans the whole list.
template <class T>
const T* FirstInBands(const TRefList<T>& lijst, std::string_view naam, double T::*field, double u,
                      std::initializer_list<TBand> bands) {
  // Pass order outranks list order. With u = 10 and bands 0.9 to 1.1 and 1.1 to 2, a record rated
  // 15 at the front of the list loses to one rated 10.5 further on, since the first pass accepts
  // only about 9 to 11.
  for (TBand band : bands) {
    const T* found = FirstMatch(lijst, naam, [&](const T& t) { return InBand(t.*field, u, band); });
    if (found != nullptr) return found;
  }
  return nullptr;
}

// The alias retry: with UseAlias, the first alias entry whose Alias matches
// names the library type to look up once more (without aliases).
template <class Lookup>
auto RetryViaAlias(bool useAlias, const TRefList<TAliasType>& aliases, std::string_view naam, Lookup again)
    -> decltype(again(naam)) {
  if (!useAlias) return nullptr;
  // Only the first matching alias is tried. If its library name yields nothing, later entries with
  // the same Alias are not consulted.
  const TAliasType* alias = FindAliasType(naam, aliases);
  if (alias == nullptr) return nullptr;
  // Callers pass a lookup with aliases switched off. This limits the retry to one step: an alias
  // that names another alias is not followed, and a cycle of aliases cannot recurse endlessly.
  return again(alias->Naam);
}

}  // namespace

const TTypeLijsten& TypeLijsten() {
  const TTypeLijsten* replacement = g_override.load(std::memory_order_acquire);
  return replacement != nullptr ? *replacement : ProcessLijsten();
}

// Keeps the address of the replacement, not a copy, and remembers what was active before so that
// overrides can nest.
TTypeLijstenOverride::TTypeLijstenOverride(const TTypeLijsten& replacement)
    : previous_(g_override.exchange(&replacement, std::memory_order_acq_rel)) {}

// Overrides must end in reverse order of creation. If an outer one ended first, it would drop the
// inner replacement while that was still in use, and the inner one would later put the outer lists
// back.
TTypeLijstenOverride::~TTypeLijstenOverride() { g_override.store(previous_, std::memory_order_release); }

const TAliasType* FindAliasType(std::string_view Alias, const TRefList<TAliasType>& Lijst) {
  for (const TAliasType* entry : Lijst)
    if (entry != nullptr && SameTextAscii(entry->Alias, Alias)) return entry;
  return nullptr;
}

// ---- Cable types ----

const TKabeltype* FindKabeltype(std::string_view Naam, bool UseAlias) {
  // The direct scan and the alias scan use this one reference, while the retry asks TypeLijsten()
  // again.
  const TTypeLijsten& l = TypeLijsten();
  if (const TKabeltype* found = FirstByName(l.KabelTypeLijst, Naam)) return found;
  return RetryViaAlias(UseAlias, l.AliasKabeltypeLijst, Naam,
                       [](std::string_view naam) { return FindKabeltype(naam, false); });
}

// For Unom = 10 the passes accept about 9 to 11, then 11 to 20, then 7.5 to 35. A cable rated 15
// is therefore preferred over one rated 8, which only the last and widest pass accepts.
const TKabeltype* FindKabeltypeForUnom(std::string_view Naam, double Unom, bool UseAlias) {
  const TTypeLijsten& l = TypeLijsten();
  if (const TKabeltype* found =
          FirstInBands(l.KabelTypeLijst, Naam, &TKabeltype::Unom, Unom, {{0.9, 1.1}, {1.1, 2}, {0.75, 3.5}}))
    return found;
  // Unom is captured so that the library name behind the alias must meet the same voltage bands.
  return RetryViaAlias(UseAlias, l.AliasKabeltypeLijst, Naam,
                       [Unom](std::string_view naam) { return FindKabeltypeForUnom(naam, Unom, false); });
}

// ---- Transformer types ----

const TTrafotype* FindTrafotype(std::string_view Naam, bool UseAlias) {
  const TTypeLijsten& l = TypeLijsten();
  if (const TTrafotype* found = FirstByName(l.TrafoTypeLijst, Naam)) return found;
  return RetryViaAlias(UseAlias, l.AliasTrafotypeLijst, Naam,
                       [](std::string_view naam) { return FindTrafotype(naam, false); });
}

// Only the first voltage is tested, so a record's Unom2 may have any value here.
const TTrafotype* FindTrafotypeForUnom(std::string_view Naam, double Unom1, bool UseAlias) {
  const TTypeLijsten& l = TypeLijsten();
  if (const TTrafotype* found =
          FirstInBands(l.TrafoTypeLijst, Naam, &TTrafotype::Unom1, Unom1, {{0.9, 1.1}, {0.8, 1.2}}))
    return found;
  return RetryViaAlias(UseAlias, l.AliasTrafotypeLijst, Naam,
                       [Unom1](std::string_view naam) { return FindTrafotypeForUnom(naam, Unom1, false); });
}

const TTrafotype* FindTrafotypeForUnoms(std::string_view Naam, double Unom1, double Unom2, bool UseAlias) {
  const TTypeLijsten& l = TypeLijsten();
  // Written as its own loop because FirstInBands compares a single field, while here both voltages
  // must fit within the same pass. For 10 and 0.4, a record of 10.5 and 0.42 fits the first pass;
  // one of 10.5 and 0.46 has to wait for the second, which accepts 0.32 to 0.48.
  for (TBand band : {TBand{0.9, 1.1}, TBand{0.8, 1.2}}) {
    const TTrafotype* found = FirstMatch(l.TrafoTypeLijst, Naam, [&](const TTrafotype& t) {
      return InBand(t.Unom1, Unom1, band) && InBand(t.Unom2, Unom2, band);
    });
    if (found != nullptr) return found;
  }
  return RetryViaAlias(UseAlias, l.AliasTrafotypeLijst, Naam, [Unom1, Unom2](std::string_view naam) {
    return FindTrafotypeForUnoms(naam, Unom1, Unom2, false);
  });
}

const TSpecialTrafotype* FindSpecialTrafotypeForUnoms(std::string_view Naam, double Unom1, double Unom2) {
  constexpr TBand band{0.8, 1.2};
  return FirstMatch(TypeLijsten().SpecialTrafoTypeLijst, Naam, [&](const TSpecialTrafotype& t) {
    // The voltages are compared in the given order, so a record with the two sides swapped does
    // not match.
    return InBand(t.Unom1, Unom1, band) && InBand(t.Unom2, Unom2, band);
  });
}

const TDwTrafoType* FindDwTrafoTypeForUnoms(std::string_view Naam, double Unom1, double Unom2, double Unom3) {
  constexpr TBand band{0.8, 1.2};
  return FirstMatch(TypeLijsten().DwTrafoTypeLijst, Naam, [&](const TDwTrafoType& t) {
    // Each voltage is scaled by its own requested value, and one that falls outside rejects the
    // record.
    return InBand(t.Unom1, Unom1, band) && InBand(t.Unom2, Unom2, band) && InBand(t.Unom3, Unom3, band);
  });
}

const TNulTrafoType* FindNulTrafoType(std::string_view Naam) {
  return FirstByName(TypeLijsten().NulTrafoTypeLijst, Naam);
}

// ---- Reactance coils and rails ----

const TSmoorSpoelType* FindSmoorSpoelType(std::string_view Naam, bool UseAlias) {
  const TTypeLijsten& l = TypeLijsten();
  if (const TSmoorSpoelType* found = FirstByName(l.SmoorSpoelTypeLijst, Naam)) return found;
  return RetryViaAlias(UseAlias, l.AliasSmoorspoeltypeLijst, Naam,
                       [](std::string_view naam) { return FindSmoorSpoelType(naam, false); });
}

// The second pass reaches much further up than down: for Unom = 10 it accepts 7.5 to 35, after 8
// to 12 has failed.
const TSmoorSpoelType* FindSmoorSpoelTypeForUnom(std::string_view Naam, double Unom, bool UseAlias) {
  const TTypeLijsten& l = TypeLijsten();
  if (const TSmoorSpoelType* found =
          FirstInBands(l.SmoorSpoelTypeLijst, Naam, &TSmoorSpoelType::Unom, Unom, {{0.8, 1.2}, {0.75, 3.5}}))
    return found;
  return RetryViaAlias(UseAlias, l.AliasSmoorspoeltypeLijst, Naam,
                       [Unom](std::string_view naam) { return FindSmoorSpoelTypeForUnom(naam, Unom, false); });
}

// The first pass is already wide. For Unom = 10 it accepts 8 to 20, so a rail type rated 20 that
// stands earlier in the list is chosen over one rated 10. The second pass accepts 7.5 to 50.
const TRailType* FindRailTypeForUnom(std::string_view Naam, double Unom, bool UseAlias) {
  const TTypeLijsten& l = TypeLijsten();
  if (const TRailType* found = FirstInBands(l.RailTypeLijst, Naam, &TRailType::Unom, Unom, {{0.8, 2}, {0.75, 5}}))
    return found;
  return RetryViaAlias(UseAlias, l.AliasRailtypeLijst, Naam,
                       [Unom](std::string_view naam) { return FindRailTypeForUnom(naam, Unom, false); });
}

// ---- Machines and wind turbines ----

const TSynGenType* FindSynGenTypeForUnom(std::string_view Naam, double Unom) {
  // A single band with no wider fallback: a record of the right name outside 0.8 to 1.2 gives nil.
  return FirstInBands(TypeLijsten().SyngentypeLijst, Naam, &TSynGenType::Unom, Unom, {{0.8, 1.2}});
}

const TSynMotType* FindSynMotTypeForUnom(std::string_view Naam, double Unom) {
  return FirstInBands(TypeLijsten().SynMotTypeLijst, Naam, &TSynMotType::Unom, Unom, {{0.8, 1.2}});
}

const TAsynGenType* FindAsynGenTypeForUnom(std::string_view Naam, double Unom) {
  return FirstInBands(TypeLijsten().AsyngenTypeLijst, Naam, &TAsynGenType::Unom, Unom, {{0.8, 1.2}});
}

const TAsynMotType* FindAsynMotTypeForUnom(std::string_view Naam, double Unom) {
  return FirstInBands(TypeLijsten().AsynmotTypeLijst, Naam, &TAsynMotType::Unom, Unom, {{0.8, 1.2}});
}

const TWindturbineType* FindWindturbineTypeForUnom(std::string_view Naam, double Unom) {
  return FirstInBands(TypeLijsten().WindturbineTypeLijst, Naam, &TWindturbineType::Unom, Unom, {{0.8, 1.2}});
}

// ---- Switches and fuses ----

const TLastSchakelaarType* FindLastSchakelaarType(std::string_view Naam) {
  return FirstByName(TypeLijsten().LastSchakelaarTypeLijst, Naam);
}

// A record found by FindLastSchakelaarType can still be missed here, since its voltage must fit
// one of the two bands.
const TLastSchakelaarType* FindLastSchakelaarTypeForUnom(std::string_view Naam, double Unom) {
  return FirstInBands(TypeLijsten().LastSchakelaarTypeLijst, Naam, &TLastSchakelaarType::Unom, Unom,
                      {{0.8, 1.2}, {0.75, 3.5}});
}

const TSmeltveiligheidType* FindSmeltveiligheidType(std::string_view Naam, bool UseAlias) {
  const TTypeLijsten& l = TypeLijsten();
  if (const TSmeltveiligheidType* found = FirstByName(l.SmeltveiligheidTypeLijst, Naam)) return found;
  return RetryViaAlias(UseAlias, l.AliasSmeltveiligheidtypeLijst, Naam,
                       [](std::string_view naam) { return FindSmeltveiligheidType(naam, false); });
}

const TSmeltveiligheidType* FindSmeltveiligheidTypeForUnom(std::string_view Naam, double Unom, bool UseAlias) {
  const TTypeLijsten& l = TypeLijsten();
  // For Unom = 0.4 this pass accepts 0.32 to 0.6. Only if it fails does the lower pass try about
  // 0.28 to 0.32.
  const TSmeltveiligheidType* found =
      FirstInBands(l.SmeltveiligheidTypeLijst, Naam, &TSmeltveiligheidType::Unom, Unom, {{0.8, 1.5}});
  // Low-voltage fuses may be rated somewhat below the node's voltage.
  if (found == nullptr && Unom <= 1)
    found = FirstInBands(l.SmeltveiligheidTypeLijst, Naam, &TSmeltveiligheidType::Unom, Unom, {{0.7, 0.799}});
  // Both passes on the given name come before the alias step, so a direct match in the lower band
  // still beats an alias.
  if (found != nullptr) return found;
  return RetryViaAlias(UseAlias, l.AliasSmeltveiligheidtypeLijst, Naam,
                       [Unom](std::string_view naam) { return FindSmeltveiligheidTypeForUnom(naam, Unom, false); });
}

const TVermogenSchakelaarType* FindVermogenSchakelaarType(std::string_view Naam) {
  return FirstByName(TypeLijsten().VermogenSchakelaarTypeLijst, Naam);
}

// No alias step follows, so a name that fails both passes gives nil.
const TVermogenSchakelaarType* FindVermogenSchakelaarTypeForUnom(std::string_view Naam, double Unom) {
  return FirstInBands(TypeLijsten().VermogenSchakelaarTypeLijst, Naam, &TVermogenSchakelaarType::Unom, Unom,
                      {{0.8, 1.2}, {0.75, 3.5}});
}

// ---- Protection and measuring ----

const TStroomType* FindStroomType(std::string_view Naam) { return FirstByName(TypeLijsten().StroomTypeLijst, Naam); }

const TSpanningType* FindSpanningTypeForUnom(std::string_view Naam, double Unom) {
  return FirstInBands(TypeLijsten().SpanningTypeLijst, Naam, &TSpanningType::Unom, Unom, {{0.8, 1.2}});
}

const TDistantieType* FindDistantieType(std::string_view Naam) {
  return FirstByName(TypeLijsten().DistantieTypeLijst, Naam);
}

const TSpanningMeetTrafoType* FindSpanningMeetTrafoType(std::string_view Naam) {
  return FirstByName(TypeLijsten().SpanningMeetTrafoTypeLijst, Naam);
}

const TStroomMeetTrafoType* FindStroomMeetTrafoType(std::string_view Naam) {
  return FirstByName(TypeLijsten().StroomMeetTrafoTypeLijst, Naam);
}

// ---- Profiles, harmonics and efficiency ----

const TPatroonType* FindPatroonType(std::string_view Naam) { return FirstByName(TypeLijsten().PatroonTypeLijst, Naam); }

const THarmonischenType* FindHarmonischenType(std::string_view Naam) {
  return FirstByName(TypeLijsten().HarmonischenTypeLijst, Naam);
}

const TRendementType* FindRendementType(std::string_view Naam) {
  return FirstByName(TypeLijsten().RendementTypeLijst, Naam);
}

}  // namespace norvath::inline NORVATH_PRODUCT
