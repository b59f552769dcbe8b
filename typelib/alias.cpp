// Type aliases and completion. Both kinds of step look in the global type and
// alias lists (typelib/zoektype.h) and copy a library type that is found into
// the object's own record (typelib/kopie.h); nothing found, nothing changed.
#include "typelib/alias.h"

#include <cstdint>
#include <limits>
#include <string>

#include "platform/Utils.h"
#include "model/data.h"
#include "model/netutils.h"
#include "model/product_defaults.h"
#include "platform/dodadedo.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "typelib/comparetype.h"
#include "typelib/kopie.h"
#include "typelib/zoektype.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// Alias entries that may lead to a library type: Alias matches, Naam not blank.
bool LeadsFrom(const TAliasType* alias, std::string_view naam) {
  // The null test has to come first because the entry is read right after it. An entry with a
  // blank Naam is refused, since it would otherwise match a library type whose own name is empty.
  return alias != nullptr && SameTextAscii(alias->Alias, naam) && !IsBlankText(alias->Naam);
}

// The first type entry named by the first alias entry that leads to one.
template <class T>
const T* FirstViaAlias(const TRefList<TAliasType>& aliases, const TRefList<T>& types, std::string_view naam) {
  // An alias entry whose target is not in the type list does not end the search. With "A" tied to
  // "X" and then "A" tied to "Y", and only "Y" in the list, the result is "Y".
  for (const TAliasType* alias : aliases) {
    if (!LeadsFrom(alias, naam)) continue;
    for (const T* type : types)
      if (type != nullptr && SameTextAscii(type->Naam, alias->Naam)) return type;
  }
  // Also reached with empty lists, so callers must test for nil before copying.
  return nullptr;
}

// Of all type entries named by matching alias entries that fit, the one with
// the smallest measure; a later candidate wins only when strictly better.
template <class T, class Fits, class Measure>
const T* BestViaAlias(const TRefList<TAliasType>& aliases, const TRefList<T>& types, std::string_view naam, Fits fits,
                      Measure measure) {
  // The nil in best, not the 0 in bestMeasure, marks that there is no candidate yet. Without that
  // test no first candidate could win, as no measure is below 0.
  const T* best = nullptr;
  double bestMeasure = 0;
  for (const TAliasType* alias : aliases) {
    if (!LeadsFrom(alias, naam)) continue;
    for (const T* type : types) {
      // The order matters: fits and measure read the record, so the nil test comes first, and a
      // type outside the voltage range never reaches the comparison.
      if (type == nullptr || !SameTextAscii(type->Naam, alias->Naam) || !fits(*type)) continue;
      const double m = measure(*type);
      // For 10, types of 10.5 and 9.5 both measure 0.5 by absolute difference, and the one listed
      // first stays.
      if (best == nullptr || m < bestMeasure) {
        best = type;
        bestMeasure = m;
      }
    }
  }
  // The result points at the list's own entry, not at a copy, which is why the steps copy its
  // values into the object's record.
  return best;
}

// The limits are factors of u, not absolute values: u = 10 with 0.75 and 6 gives 7.5 to 60. With u
// = 0 both limits are 0.
bool InBand(double value, double u, double lo, double hi) { return InRangeDouble(value, lo * u, hi * u); }

// The node whose voltage selects a branch's type: FirstKnoop, else SecKnoop.
const TKnooppunt* KnoopVanTak(const TTak& tak) { return tak.FirstKnoop != nullptr ? tak.FirstKnoop : tak.SecKnoop; }

// The caller must hand over the old name before the record is overwritten, or from a saved copy.
// Lines are appended, so an object with several replaced types gets several lines.
void AddNote(TStringList& bijzonderheden, std::string_view sleutel, const std::string& oudeNaam) {
  bijzonderheden.push_back("//" + Vertaal(sleutel) + "=" + oudeNaam);
}

// The tap position on the library type that gives the voltage the current
// type gives at `trapstand`, rounded to an integer (halves to even). False
// when the tap changers sit on different sides or the library type has no
// such position.
bool TapVoorAliasType(const TTrafotype& library, const TTrafotype& current, double trapstand, double& nieuw) {
  // A voltage found for one winding says nothing about a tap on the other, so different sides end
  // the conversion here. On every false return nieuw is untouched and the caller keeps its old
  // position.
  if (library.Tapzijde != current.Tapzijde) return false;
  // Goes from position to voltage with the current type and back to a position with the library
  // type. The current record must therefore still hold its old tap data, so this has to run before
  // the copy.
  const double spanning = TapPositionToSpanning(current, trapstand);
  double tap = 0;
  if (!SpanningToTapPosition(library, spanning, tap)) return false;
  nieuw = RoundToDecimals(tap, 0);
  return true;
}

// The direct lookups of the steps (no aliases).

const TKabeltype* DirectKabeltype(const TKnooppunt* knoop, std::string_view naam) {
  // Serves both kinds of step with opposite meaning: a hit makes the alias step stand down, while
  // the completion step copies from it.
  return knoop != nullptr ? FindKabeltypeForUnom(naam, knoop->Unom, false) : FindKabeltype(naam, false);
}

// Chooses by voltage when a node is given, just as the alias lookup of the fuse step does, so both
// judge the name under the same condition.
const TSmeltveiligheidType* DirectSmeltveiligheidType(const TKnooppunt* knoop, std::string_view naam) {
  return knoop != nullptr ? FindSmeltveiligheidTypeForUnom(naam, knoop->Unom, false)
                          : FindSmeltveiligheidType(naam, false);
}

const TTrafotype* DirectTrafotype(const TTrafo& trafo, std::string_view naam) {
  // Falls back in three stages: both voltages, the first one, none. A transformer with only a
  // SecKnoop gets the lookup without voltage, because that node's voltage belongs to the second
  // winding.
  if (trafo.FirstKnoop != nullptr && trafo.SecKnoop != nullptr)
    return FindTrafotypeForUnoms(naam, trafo.FirstKnoop->Unom, trafo.SecKnoop->Unom, false);
  if (trafo.FirstKnoop != nullptr) return FindTrafotypeForUnom(naam, trafo.FirstKnoop->Unom, false);
  return FindTrafotype(naam, false);
}

const TSmoorSpoelType* DirectSmoorSpoelType(const TSmoorSpoel& spoel, std::string_view naam) {
  // Unlike a transformer, a coil has one Unom to match, so either end can supply the voltage.
  const TKnooppunt* knoop = KnoopVanTak(spoel);
  return knoop != nullptr ? FindSmoorSpoelTypeForUnom(naam, knoop->Unom, false) : FindSmoorSpoelType(naam, false);
}

}  // namespace

// ---- Lookups through the alias lists ----

const TKabeltype* FindKabeltypeViaAlias(std::string_view Naam) {
  const TTypeLijsten& l = TypeLijsten();
  return FirstViaAlias(l.AliasKabeltypeLijst, l.KabelTypeLijst, Naam);
}

const TKabeltype* FindKabeltypeViaAliasForUnom(std::string_view Naam, double Unom) {
  const TTypeLijsten& l = TypeLijsten();
  // For a node of 10 the range is 7.5 to 60. Of types for 6, 12 and 20, the first drops out and 12
  // wins with a difference of 2 against 10.
  return BestViaAlias(
      l.AliasKabeltypeLijst, l.KabelTypeLijst, Naam, [&](const TKabeltype& t) { return InBand(t.Unom, Unom, 0.75, 6); },
      [&](const TKabeltype& t) { return AbsDifference(t.Unom, Unom); });
}

const TTrafotype* FindTrafotypeViaAlias(std::string_view Naam) {
  const TTypeLijsten& l = TypeLijsten();
  return FirstViaAlias(l.AliasTrafotypeLijst, l.TrafoTypeLijst, Naam);
}

const TTrafotype* FindTrafotypeViaAliasForUnom(std::string_view Naam, double Unom1) {
  const TTypeLijsten& l = TypeLijsten();
  // Only the first winding is tested, so types with different second voltages can tie, and then
  // the list order decides.
  return BestViaAlias(
      l.AliasTrafotypeLijst, l.TrafoTypeLijst, Naam,
      [&](const TTrafotype& t) { return InBand(t.Unom1, Unom1, 0.8, 1.2); },
      [&](const TTrafotype& t) { return RelativeDifference(t.Unom1, Unom1); });
}

const TTrafotype* FindTrafotypeViaAliasForUnoms(std::string_view Naam, double Unom1, double Unom2) {
  const TTypeLijsten& l = TypeLijsten();
  // Both windings must fit on their own; a perfect first side cannot make up for a second side out
  // of range. The sides are not swapped: a 10/0.4 type does not fit voltages 0.4 and 10, because
  // 10 lies outside 0.32 to 0.48.
  return BestViaAlias(
      l.AliasTrafotypeLijst, l.TrafoTypeLijst, Naam,
      [&](const TTrafotype& t) { return InBand(t.Unom1, Unom1, 0.8, 1.2) && InBand(t.Unom2, Unom2, 0.8, 1.2); },
      [&](const TTrafotype& t) { return RelativeDifference(t.Unom1, Unom1) + RelativeDifference(t.Unom2, Unom2); });
}

const TSmoorSpoelType* FindSmoorSpoelTypeViaAlias(std::string_view Naam) {
  const TTypeLijsten& l = TypeLijsten();
  return FirstViaAlias(l.AliasSmoorspoeltypeLijst, l.SmoorSpoelTypeLijst, Naam);
}

const TSmoorSpoelType* FindSmoorSpoelTypeViaAliasForUnom(std::string_view Naam, double Unom) {
  const TTypeLijsten& l = TypeLijsten();
  // At 10 this accepts 7.5 to 35, a lower ceiling than for cables.
  return BestViaAlias(
      l.AliasSmoorspoeltypeLijst, l.SmoorSpoelTypeLijst, Naam,
      [&](const TSmoorSpoelType& t) { return InBand(t.Unom, Unom, 0.75, 3.5); },
      [&](const TSmoorSpoelType& t) { return AbsDifference(t.Unom, Unom); });
}

const TRailType* FindRailTypeViaAliasForUnom(std::string_view Naam, double Unom) {
  const TTypeLijsten& l = TypeLijsten();
  return BestViaAlias(
      l.AliasRailtypeLijst, l.RailTypeLijst, Naam, [&](const TRailType& t) { return InBand(t.Unom, Unom, 0.75, 3.5); },
      [&](const TRailType& t) { return AbsDifference(t.Unom, Unom); });
}

const TSmeltveiligheidType* FindSmeltveiligheidTypeViaAlias(std::string_view Naam) {
  const TTypeLijsten& l = TypeLijsten();
  return FirstViaAlias(l.AliasSmeltveiligheidtypeLijst, l.SmeltveiligheidTypeLijst, Naam);
}

const TSmeltveiligheidType* FindSmeltveiligheidTypeViaAliasForUnom(std::string_view Naam, double Unom) {
  const TTypeLijsten& l = TypeLijsten();
  // At 10 this accepts 8 to 15, the narrowest range of the lookups that measure by absolute
  // difference.
  return BestViaAlias(
      l.AliasSmeltveiligheidtypeLijst, l.SmeltveiligheidTypeLijst, Naam,
      [&](const TSmeltveiligheidType& t) { return InBand(t.Unom, Unom, 0.8, 1.5); },
      [&](const TSmeltveiligheidType& t) { return AbsDifference(t.Unom, Unom); });
}

// NewType comes before OldType and both have the same C++ type, so swapped arguments would still
// compile and search the wrong record.
void RemapGselect(int32_t& Gselect, const TKabeltype& NewType, const TKabeltype& OldType) {
  double g = 0;
  switch (Gselect) {
    case 1:
      g = OldType.G1;
      break;
    case 2:
      g = OldType.G2;
      break;
    case 3:
      g = OldType.G3;
      break;
    default:
      break;
  }
  // Stops for a Gselect outside 1 to 3, for a value of 0 and, through the negated form, for NaN.
  // Without it an old 0 would match the first 0 in the new record and change the choice.
  if (!(g > 0)) return;
  const double nieuw[3] = {NewType.G1, NewType.G2, NewType.G3};
  // The exact pass must finish before the tolerant one starts. With an old value of 1.0 and new
  // values 0.95, 1.0 and 1.2 it gives 2, where the tolerant pass alone would stop at 1.
  for (int32_t i = 0; i < 3; ++i) {
    if (nieuw[i] == g) {
      Gselect = i + 1;
      return;
    }
  }
  // Takes the first value within the range, not the nearest: an old 1.0 against 0.7, 1.05 and 1.2
  // gives 2. Without a hit Gselect keeps its number.
  for (int32_t i = 0; i < 3; ++i) {
    if (InBand(nieuw[i], g, 0.9, 1.1)) {
      Gselect = i + 1;
      return;
    }
  }
}

// ---- Steps on one type record ----

void ApplyKabeltypeRecordAlias(TKabeltype& Typ, const TKnooppunt* Knoop, int32_t* Gselect,
                               TStringList& Bijzonderheden) {
  // A name the library knows for this node is left alone, even if an alias entry exists for it
  // too.
  if (IsBlankText(Typ.Naam) || DirectKabeltype(Knoop, Typ.Naam) != nullptr) return;
  const TKabeltype* library =
      Knoop != nullptr ? FindKabeltypeViaAliasForUnom(Typ.Naam, Knoop->Unom) : FindKabeltypeViaAlias(Typ.Naam);
  if (library == nullptr) return;
  // Typ is overwritten in place, so its old contents are saved first: the remap needs the old
  // conductances and the note needs the old name.
  TKabeltype oud;
  CopyKabeltype(Typ, oud);
  CopyKabeltype(*library, Typ);
  // Runs after the copy, so Typ already supplies the new values and oud the old ones. A caller
  // without a Gselect to keep passes nil.
  if (productdata::kKabelTypeAliasRemapsGselect && Gselect != nullptr) RemapGselect(*Gselect, Typ, oud);
  AddNote(Bijzonderheden, "Originele kabeltypenaam", oud.Naam);
}

void CompleteKabeltypeRecord(TKabeltype& Typ, const TKnooppunt* Knoop) {
  // A record with data of its own is never overwritten here. The alias step acts when the direct
  // lookup fails and this one when it succeeds, so a blank record can be filled by either.
  if (!IsBlankKabeltype(Typ) || IsBlankText(Typ.Naam)) return;
  if (const TKabeltype* library = DirectKabeltype(Knoop, Typ.Naam)) CopyKabeltype(*library, Typ);
}

void ApplySmeltveiligheidTypeRecordAlias(TSmeltveiligheidType& Typ, const TKnooppunt* Knoop) {
  // Same guard as for cable types, but nothing of the old record is saved, as no note or choice
  // depends on it.
  if (IsBlankText(Typ.Naam) || DirectSmeltveiligheidType(Knoop, Typ.Naam) != nullptr) return;
  const TSmeltveiligheidType* library = Knoop != nullptr ? FindSmeltveiligheidTypeViaAliasForUnom(Typ.Naam, Knoop->Unom)
                                                         : FindSmeltveiligheidTypeViaAlias(Typ.Naam);
  if (library != nullptr) CopySmeltveiligheidType(*library, Typ);
}

void CompleteSmeltveiligheidTypeRecord(TSmeltveiligheidType& Typ, const TKnooppunt* Knoop) {
  // The blank test protects values that are already in the record; the name test prevents a lookup
  // that has nothing to look for.
  if (!IsBlankSmeltveiligheidType(Typ) || IsBlankText(Typ.Naam)) return;
  if (const TSmeltveiligheidType* library = DirectSmeltveiligheidType(Knoop, Typ.Naam))
    CopySmeltveiligheidType(*library, Typ);
}

// ---- Alias steps ----

void ApplyKabelTypeAliases(TKabel& Kabel) {
  // One node serves all parts, so they are matched against the same voltage. Each part has its own
  // record and Gselect, but the notes collect in the cable's Bijzonderheden.
  const TKnooppunt* knoop = KnoopVanTak(Kabel);
  for (const TOwned<TKabeldeel>& deel : Kabel.Kabeldelen)
    if (deel != nullptr && deel->Kabeltype != nullptr)
      ApplyKabeltypeRecordAlias(*deel->Kabeltype, knoop, &deel->Gselect, Kabel.Bijzonderheden);
}

void ApplyTrafoTypeAlias(TTrafo& Trafo) {
  if (Trafo.TrafoType == nullptr) return;
  TTrafotype& type = *Trafo.TrafoType;
  // The direct lookup and the alias choice below use the same three stages, so a name is judged
  // unknown under the same voltages with which its alias is then resolved.
  if (IsBlankText(type.Naam) || DirectTrafotype(Trafo, type.Naam) != nullptr) return;
  const TTrafotype* library = nullptr;
  if (Trafo.FirstKnoop != nullptr && Trafo.SecKnoop != nullptr)
    library = FindTrafotypeViaAliasForUnoms(type.Naam, Trafo.FirstKnoop->Unom, Trafo.SecKnoop->Unom);
  else if (Trafo.FirstKnoop != nullptr)
    library = FindTrafotypeViaAliasForUnom(type.Naam, Trafo.FirstKnoop->Unom);
  else
    library = FindTrafotypeViaAlias(type.Naam);
  if (library == nullptr) return;
  // The note and the tap conversion both read the old record, so they must stay ahead of
  // CopyTrafotype.
  AddNote(Trafo.Bijzonderheden, "Originele transformatortypenaam", type.Naam);
  double trapstand = 0;
  // If the library type cannot give the voltage, Trapstand keeps its old number while the type
  // still changes.
  if (TapVoorAliasType(*library, type, Trafo.Trapstand, trapstand)) Trafo.Trapstand = trapstand;
  CopyTrafotype(*library, type);
}

void ApplyTrafoBelTypeAlias(TTrafoBel& TrafoBel) {
  if (TrafoBel.TrafoType == nullptr) return;
  TTrafotype& type = *TrafoBel.TrafoType;
  if (IsBlankText(type.Naam)) return;
  // A transformer load has one node, so the second voltage comes from the record's own Unom2,
  // which must be read before the copy.
  const TKnooppunt* knoop = TrafoBel.Knooppunt;
  const TTrafotype* direct = knoop != nullptr ? FindTrafotypeForUnoms(type.Naam, knoop->Unom, type.Unom2, false)
                                              : FindTrafotype(type.Naam, false);
  if (direct != nullptr) return;
  const TTrafotype* library = knoop != nullptr ? FindTrafotypeViaAliasForUnoms(type.Naam, knoop->Unom, type.Unom2)
                                               : FindTrafotypeViaAlias(type.Naam);
  if (library == nullptr) return;
  AddNote(TrafoBel.Bijzonderheden, "Originele transformatortypenaam", type.Naam);
  double trapstand = 0;
  if (TapVoorAliasType(*library, type, TrafoBel.Trapstand, trapstand)) {
    // The position lies within the library type's int16 tap range.
    if (trapstand < std::numeric_limits<int16_t>::min() || trapstand > std::numeric_limits<int16_t>::max())
      throw ERangeError();
    // Converting a double outside the int16 range is undefined in C++, so the range test has to
    // come before this cast. The value is already a whole number, so nothing is cut off.
    TrafoBel.Trapstand = static_cast<int16_t>(trapstand);
  }
  CopyTrafotype(*library, type);
}

void ApplySmoorSpoelTypeAlias(TSmoorSpoel& SmoorSpoel) {
  if (SmoorSpoel.SmoorSpoelType == nullptr) return;
  TSmoorSpoelType& type = *SmoorSpoel.SmoorSpoelType;
  if (IsBlankText(type.Naam) || DirectSmoorSpoelType(SmoorSpoel, type.Naam) != nullptr) return;
  const TKnooppunt* knoop = KnoopVanTak(SmoorSpoel);
  const TSmoorSpoelType* library = knoop != nullptr ? FindSmoorSpoelTypeViaAliasForUnom(type.Naam, knoop->Unom)
                                                    : FindSmoorSpoelTypeViaAlias(type.Naam);
  if (library == nullptr) return;
  // type is a reference to the coil's own record, so the old name has to be noted before the copy.
  AddNote(SmoorSpoel.Bijzonderheden, "Originele smoorspoeltypenaam", type.Naam);
  CopySmoorSpoelType(*library, type);
}

void ApplySmeltveiligheidTypeAlias(TSmeltVeiligheid& SmeltVeiligheid, TKnooppunt* DummyKnooppunt) {
  if (SmeltVeiligheid.SmeltveiligheidType == nullptr) return;
  // The host's node supplies the voltage, and the record-level step does the rest, so a replaced
  // fuse type leaves no note.
  ApplySmeltveiligheidTypeRecordAlias(*SmeltVeiligheid.SmeltveiligheidType,
                                      GetSecundairKnooppunt(&SmeltVeiligheid, DummyKnooppunt));
}

// ---- Completion steps ----

void CompleteKabelTypes(TKabel& Kabel) {
  // The voltage is chosen as in the alias step, so both steps look for a part's type at the same
  // node.
  const TKnooppunt* knoop = KnoopVanTak(Kabel);
  for (const TOwned<TKabeldeel>& deel : Kabel.Kabeldelen)
    if (deel != nullptr && deel->Kabeltype != nullptr) CompleteKabeltypeRecord(*deel->Kabeltype, knoop);
}

void CompleteTrafoType(TTrafo& Trafo) {
  if (Trafo.TrafoType == nullptr) return;
  TTrafotype& type = *Trafo.TrafoType;
  // The blank test leaves Unom1 and Unom2 out, so a record with a name and voltages only is still
  // completed.
  if (!IsBlankTrafotype(type) || IsBlankText(type.Naam)) return;
  if (const TTrafotype* library = DirectTrafotype(Trafo, type.Naam)) CopyTrafotype(*library, type);
}

void CompleteTrafoBelType(TTrafoBel& TrafoBel) {
  if (TrafoBel.TrafoType == nullptr) return;
  TTrafotype& type = *TrafoBel.TrafoType;
  if (!IsBlankTrafotype(type) || IsBlankText(type.Naam)) return;
  const TKnooppunt* knoop = TrafoBel.Knooppunt;
  const TTrafotype* library =
      knoop != nullptr ? FindTrafotypeForUnom(type.Naam, knoop->Unom, false) : FindTrafotype(type.Naam, false);
  if (library != nullptr) CopyTrafotype(*library, type);
}

void CompleteSmoorSpoelType(TSmoorSpoel& SmoorSpoel) {
  if (SmoorSpoel.SmoorSpoelType == nullptr) return;
  TSmoorSpoelType& type = *SmoorSpoel.SmoorSpoelType;
  // One non-zero field covered by the blank test is enough to keep the coil's record as it is.
  if (!IsBlankSmoorSpoelType(type) || IsBlankText(type.Naam)) return;
  if (const TSmoorSpoelType* library = DirectSmoorSpoelType(SmoorSpoel, type.Naam)) CopySmoorSpoelType(*library, type);
}

void CompleteVermogenSchakelaarType(TVermogenSchakelaar& VermogenSchakelaar, TKnooppunt* DummyKnooppunt) {
  if (VermogenSchakelaar.VermogenSchakelaarType == nullptr) return;
  TVermogenSchakelaarType& type = *VermogenSchakelaar.VermogenSchakelaarType;
  if (!IsBlankVermogenSchakelaarType(type) || IsBlankText(type.Naam)) return;
  // The node is looked up only after the guards, once it is certain that a library type is wanted.
  const TKnooppunt* knoop = GetSecundairKnooppunt(&VermogenSchakelaar, DummyKnooppunt);
  const TVermogenSchakelaarType* library = knoop != nullptr ? FindVermogenSchakelaarTypeForUnom(type.Naam, knoop->Unom)
                                                            : FindVermogenSchakelaarType(type.Naam);
  if (library != nullptr) CopyVermogenSchakelaarType(*library, type);
}

void CompleteLastSchakelaarType(TLastSchakelaar& LastSchakelaar, TKnooppunt* DummyKnooppunt) {
  if (LastSchakelaar.LastSchakelaarType == nullptr) return;
  TLastSchakelaarType& type = *LastSchakelaar.LastSchakelaarType;
  if (!IsBlankLastSchakelaarType(type) || IsBlankText(type.Naam)) return;
  const TKnooppunt* knoop = GetSecundairKnooppunt(&LastSchakelaar, DummyKnooppunt);
  const TLastSchakelaarType* library =
      knoop != nullptr ? FindLastSchakelaarTypeForUnom(type.Naam, knoop->Unom) : FindLastSchakelaarType(type.Naam);
  // An unknown name leaves the record blank but keeps the name, so a later run with a filled
  // library can still complete it.
  if (library != nullptr) CopyLastSchakelaarType(*library, type);
}

void CompleteSmeltveiligheidType(TSmeltVeiligheid& SmeltVeiligheid, TKnooppunt* DummyKnooppunt) {
  if (SmeltVeiligheid.SmeltveiligheidType == nullptr) return;
  // Shares the record-level core with other slots that hold a fuse type, so a change there affects
  // them too.
  CompleteSmeltveiligheidTypeRecord(*SmeltVeiligheid.SmeltveiligheidType,
                                    GetSecundairKnooppunt(&SmeltVeiligheid, DummyKnooppunt));
}

void CompletePatroonType(TPatroon& Patroon) {
  if (Patroon.PatroonType == nullptr) return;
  TPatroonType& type = *Patroon.PatroonType;
  if (!IsBlankPatroonType(type) || IsBlankText(type.Naam)) return;
  // A profile has no node or voltage to choose by; the name alone decides.
  if (const TPatroonType* library = FindPatroonType(type.Naam)) CopyPatroonType(*library, type);
}

}  // namespace norvath::inline NORVATH_PRODUCT
