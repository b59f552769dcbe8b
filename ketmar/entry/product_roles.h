// The rows of the parked-reference resolution that only the Ketmar build has:
// the differential-protection breakers a node parks, and the measure fields of
// a load's PI control. The shared passes apply them beside the shared rows.
#pragma once

#include <span>

#include "entry/parkedroles.h"

namespace norvath::inline NORVATH_PRODUCT::productroles {

// Pairs parked on a node.
inline constexpr TGuidRole kKnooppuntGuidRoles[] = {
    GuidRole<TKnooppunt, [](TKnooppunt& k) -> auto& { return k.DifferentiaalBeveiliging.VermogenSchakelaars; }>(
        "differentiaalbeveiligingvermogenschakelaar"),
    GuidRole<TKnooppunt, [](TKnooppunt& k) -> auto& { return k.DifferentiaalBeveiliging.MeeneemSchakelaars; }>(
        "differentiaalbeveiligingmeeneemschakelaar"),
};
inline std::span<const TGuidRole> KnooppuntGuidRoles() { return kKnooppuntGuidRoles; }

// Pairs of a load beyond its earthing node.
inline constexpr TGuidRole kBelastingGuidRoles[] = {
    GuidRole<TBelasting, [](TBelasting& b) -> auto& { return b.PIregeling.Meetvelden[1]; }>("PIregelingmeetveld[1]"),
    GuidRole<TBelasting, [](TBelasting& b) -> auto& { return b.PIregeling.Meetvelden[2]; }>("PIregelingmeetveld[2]"),
    GuidRole<TBelasting, [](TBelasting& b) -> auto& { return b.PIregeling.Meetvelden[3]; }>("PIregelingmeetveld[3]"),
};
inline std::span<const TGuidRole> BelastingGuidRoles() { return kBelastingGuidRoles; }

// "role=number" lines of a node.
inline constexpr TNumberRole kKnooppuntNumberRoles[] = {
    NumberRole<TKnooppunt, [](TKnooppunt& k) -> auto& { return k.DifferentiaalBeveiliging.VermogenSchakelaars; },
               &VermogenSchakelaarByNumber>("differentiaalbeveiligingvermogenschakelaar"),
};
inline std::span<const TNumberRole> KnooppuntNumberRoles() { return kKnooppuntNumberRoles; }

// "role=number" lines of a load beyond its earthing node.
inline constexpr TNumberRole kBelastingNumberRoles[] = {
    NumberRole<TBelasting, [](TBelasting& b) -> auto& { return b.PIregeling.Meetvelden[1]; }, &MeetveldByNumber>(
        "PIregelingmeetveld[1]"),
    NumberRole<TBelasting, [](TBelasting& b) -> auto& { return b.PIregeling.Meetvelden[2]; }, &MeetveldByNumber>(
        "PIregelingmeetveld[2]"),
    NumberRole<TBelasting, [](TBelasting& b) -> auto& { return b.PIregeling.Meetvelden[3]; }, &MeetveldByNumber>(
        "PIregelingmeetveld[3]"),
};
inline std::span<const TNumberRole> BelastingNumberRoles() { return kBelastingNumberRoles; }

// Number slots of a node: its list of differential-protection breaker
// numbers, one per line, in DevObject[1].
inline void ResolveKnooppuntNumberSlots(const TNetwerkLeesIndexen& Indexen, TKnooppunt& K) {
  TParkedLines* lines = ParkedLines(K, 1);
  if (lines == nullptr) return;
  for (const std::string& line : lines->Lines)
    if (TVermogenSchakelaar* vs = VermogenSchakelaarByNumber(Indexen, ParkedNumber(line)))
      K.DifferentiaalBeveiliging.VermogenSchakelaars.push_back(vs);
  FreeParked(K, 1);
}

// Number slots of a load beyond its earthing node: the measure fields of its
// PI control in DevInt[1], DevReal[2] and DevInt[3].
inline void ResolveBelastingNumberSlots(const TNetwerkLeesIndexen& Indexen, TBelasting& E) {
  auto meetveld = [&Indexen](int32_t nr) { return MeetveldByNumber(Indexen, nr); };
  ResolveIntSlot(E, 1, [&](int32_t nr) { E.PIregeling.Meetvelden[1] = meetveld(nr); });
  ResolveRealSlot(E, 2, [&](int32_t nr) { E.PIregeling.Meetvelden[2] = meetveld(nr); });
  ResolveIntSlot(E, 3, [&](int32_t nr) { E.PIregeling.Meetvelden[3] = meetveld(nr); });
}

}  // namespace norvath::inline NORVATH_PRODUCT::productroles
