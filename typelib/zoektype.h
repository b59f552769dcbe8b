// Type lookup by name. A reader that meets the name of an equipment type asks
// for a library record of that name, preferably one whose rated voltage fits
// the voltage of the node the object is connected to, and copies a record that
// is found into the object's own type record (typelib/kopie.h).
//
// The library searched is a set of process-wide type lists with five alias
// lists that map other names onto library names. The lists are created empty
// on first use and nothing in the library ever adds to them, so in these
// builds every lookup returns nil and every object keeps the type data read
// from its own file. The lookups still behave fully on filled lists.
//
// Names are compared case-insensitively (ASCII folding), whole names only: no
// trimming and no partial match. Every lookup returns an entry of its list or
// nil; the entry stays the list's, callers copy from it and never keep it.
#pragma once

#include <string_view>

#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

// The global type lists and alias lists. They refer to their entries and own
// none of them.
struct TTypeLijsten {
  TRefList<TKabeltype> KabelTypeLijst;
  TRefList<TTrafotype> TrafoTypeLijst;
  TRefList<TSpecialTrafotype> SpecialTrafoTypeLijst;
  TRefList<TSmoorSpoelType> SmoorSpoelTypeLijst;
  TRefList<TDwTrafoType> DwTrafoTypeLijst;
  TRefList<TRailType> RailTypeLijst;
  TRefList<TSynGenType> SyngentypeLijst;
  TRefList<TSynMotType> SynMotTypeLijst;
  TRefList<TAsynGenType> AsyngenTypeLijst;
  TRefList<TAsynMotType> AsynmotTypeLijst;
  TRefList<TNulTrafoType> NulTrafoTypeLijst;
  TRefList<TWindturbineType> WindturbineTypeLijst;
  TRefList<TLastSchakelaarType> LastSchakelaarTypeLijst;
  TRefList<TSmeltveiligheidType> SmeltveiligheidTypeLijst;
  TRefList<TVermogenSchakelaarType> VermogenSchakelaarTypeLijst;
  TRefList<TSpanningMeetTrafoType> SpanningMeetTrafoTypeLijst;
  TRefList<TStroomMeetTrafoType> StroomMeetTrafoTypeLijst;
  TRefList<TStroomType> StroomTypeLijst;
  TRefList<TSpanningType> SpanningTypeLijst;
  TRefList<TDistantieType> DistantieTypeLijst;
  TRefList<TGMType> GMTypeLijst;
  TRefList<TOVType> OVTypeLijst;
  TRefList<TPatroonType> PatroonTypeLijst;
  TRefList<THarmonischenType> HarmonischenTypeLijst;
  TRefList<THarmonischenNormType> HarmonischenNormTypeLijst;
  TRefList<TRendementType> RendementTypeLijst;
  TRefList<TLijnGeleiderType> LijnGeleiderTypeLijst;

  TRefList<TAliasType> AliasKabeltypeLijst;
  TRefList<TAliasType> AliasTrafotypeLijst;
  TRefList<TAliasType> AliasSmoorspoeltypeLijst;
  TRefList<TAliasType> AliasRailtypeLijst;
  TRefList<TAliasType> AliasSmeltveiligheidtypeLijst;
};

// The lists the lookups search: the process-wide lists, created empty on
// first use and only read afterwards.
const TTypeLijsten& TypeLijsten();

// Makes the lookups, alias steps and completion steps search `replacement`
// for the lifetime of the object (tests only; the library exports no way to
// reach it). The replacement and its entries must outlive the override.
class TTypeLijstenOverride {
 public:
  explicit TTypeLijstenOverride(const TTypeLijsten& replacement);
  ~TTypeLijstenOverride();
  TTypeLijstenOverride(const TTypeLijstenOverride&) = delete;
  TTypeLijstenOverride& operator=(const TTypeLijstenOverride&) = delete;

 private:
  const TTypeLijsten* previous_;
};

// ---- Lookups ----
//
// A lookup with voltages runs its passes in order; each pass scans the whole
// list from the first entry for an entry whose name matches and whose rated
// voltage V lies in lo * U .. hi * U, bounds included. A later pass starts
// again from the first entry. With UseAlias, when nothing was found, the first
// alias entry whose Alias matches gives a library name, and the same lookup
// runs once more with that name and UseAlias false; its result is the result.

const TKabeltype* FindKabeltype(std::string_view Naam, bool UseAlias);
// Unom passes: 0.9..1.1, 1.1..2, 0.75..3.5.
const TKabeltype* FindKabeltypeForUnom(std::string_view Naam, double Unom, bool UseAlias);
const TTrafotype* FindTrafotype(std::string_view Naam, bool UseAlias);
// Unom1 passes: 0.9..1.1, 0.8..1.2.
const TTrafotype* FindTrafotypeForUnom(std::string_view Naam, double Unom1, bool UseAlias);
// Unom1 and Unom2 both in 0.9..1.1, then both in 0.8..1.2.
const TTrafotype* FindTrafotypeForUnoms(std::string_view Naam, double Unom1, double Unom2, bool UseAlias);
// Unom1 and Unom2 both in 0.8..1.2.
const TSpecialTrafotype* FindSpecialTrafotypeForUnoms(std::string_view Naam, double Unom1, double Unom2);
const TSmoorSpoelType* FindSmoorSpoelType(std::string_view Naam, bool UseAlias);
// Unom passes: 0.8..1.2, 0.75..3.5.
const TSmoorSpoelType* FindSmoorSpoelTypeForUnom(std::string_view Naam, double Unom, bool UseAlias);
// Unom passes: 0.8..2, 0.75..5.
const TRailType* FindRailTypeForUnom(std::string_view Naam, double Unom, bool UseAlias);
// Unom in 0.8..1.2.
const TSynGenType* FindSynGenTypeForUnom(std::string_view Naam, double Unom);
const TSynMotType* FindSynMotTypeForUnom(std::string_view Naam, double Unom);
const TAsynGenType* FindAsynGenTypeForUnom(std::string_view Naam, double Unom);
const TAsynMotType* FindAsynMotTypeForUnom(std::string_view Naam, double Unom);
const TWindturbineType* FindWindturbineTypeForUnom(std::string_view Naam, double Unom);
// Unom1, Unom2 and Unom3 each in 0.8..1.2 of their own voltage.
const TDwTrafoType* FindDwTrafoTypeForUnoms(std::string_view Naam, double Unom1, double Unom2, double Unom3);
const TNulTrafoType* FindNulTrafoType(std::string_view Naam);
const TLastSchakelaarType* FindLastSchakelaarType(std::string_view Naam);
// Unom passes: 0.8..1.2, 0.75..3.5.
const TLastSchakelaarType* FindLastSchakelaarTypeForUnom(std::string_view Naam, double Unom);
const TSmeltveiligheidType* FindSmeltveiligheidType(std::string_view Naam, bool UseAlias);
// Unom passes: 0.8..1.5; then, only when Unom <= 1, 0.7..0.799.
const TSmeltveiligheidType* FindSmeltveiligheidTypeForUnom(std::string_view Naam, double Unom, bool UseAlias);
const TVermogenSchakelaarType* FindVermogenSchakelaarType(std::string_view Naam);
// Unom passes: 0.8..1.2, 0.75..3.5.
const TVermogenSchakelaarType* FindVermogenSchakelaarTypeForUnom(std::string_view Naam, double Unom);
const TStroomType* FindStroomType(std::string_view Naam);
// Unom in 0.8..1.2.
const TSpanningType* FindSpanningTypeForUnom(std::string_view Naam, double Unom);
const TDistantieType* FindDistantieType(std::string_view Naam);
const TSpanningMeetTrafoType* FindSpanningMeetTrafoType(std::string_view Naam);
const TStroomMeetTrafoType* FindStroomMeetTrafoType(std::string_view Naam);
const TPatroonType* FindPatroonType(std::string_view Naam);
const THarmonischenType* FindHarmonischenType(std::string_view Naam);
const TRendementType* FindRendementType(std::string_view Naam);
// The first entry of the alias list whose Alias (not Naam) matches.
const TAliasType* FindAliasType(std::string_view Alias, const TRefList<TAliasType>& Lijst);

}  // namespace norvath::inline NORVATH_PRODUCT
