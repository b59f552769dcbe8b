// The type records a Dorv object carries in its own file records: cable,
// fuse and current-protection types, read by the branch sections and by the
// sections of connections, fuses and circuit breakers. Each fills the type in
// place from the fields of the record being read; a value that cannot be read
// sets Bad, a missing key leaves the field as it was.
#pragma once

#include <string>

#include "formats/common/kwsecundair.h"
#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

// "#CableType": the cable-type keys of both products and the conductor
// model. The file's letters c, e and o name the model's phase conductor,
// earth conductor and opposite conductors ("R_cc_o" fills r_gg_t).
void ReadCableTypePart(TRec& r, TKabeltype& Type);

// The Dorv rows of the fuse and current-protection type records: no
// "ThreePhase", no "Tinput" and "Toutput", the setting keys of each sort as
// the writers write them (typekeys.h).
extern const TKwProtectionTypeRows kProtectionTypeRows;

// ---- Protection slots (a fuse type, a current-protection type or nil) ----

// The protection a name read from a "#General" record stands for: a library
// fuse type that fits the voltage of Knoop (only with a node), else a library
// current-protection type, copied into Slot; a name the library does not
// hold gives a new fuse type of that name only. A name that stands for no
// type leaves the slot as it is.
void OfferProtectionType(const std::string& Naam, const TKnooppunt* Knoop, TOwned<TObject>& Slot);

// The slot's type of one class, named Naam: one of the other class is
// released first (so every swap releases exactly once), and without one of
// the class wanted a plain new one is put in. The keyword and the
// positional type records fill what these give.
TSmeltveiligheidType& FuseTypeInSlot(TOwned<TObject>& Slot, const std::string& Naam);
TStroomType& CurrentTypeInSlot(TOwned<TObject>& Slot, const std::string& Naam);
// The same, the name of a type kept in the slot left as it is (a new one's
// is empty).
TSmeltveiligheidType& FuseTypeOfSlot(TOwned<TObject>& Slot);
TStroomType& CurrentTypeOfSlot(TOwned<TObject>& Slot);

// The type records of a slot: the slot's type of that class (one of the
// other class is released first, so every swap releases exactly once),
// named Naam and filled from the record.
void ReadFuseTypeIntoSlot(TRec& r, TOwned<TObject>& Slot, const std::string& Naam);
void ReadCurrentTypeIntoSlot(TRec& r, TOwned<TObject>& Slot, const std::string& Naam);

}  // namespace norvath::inline NORVATH_PRODUCT
