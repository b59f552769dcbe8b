// The type records a Dorv object carries in its own file records: cable,
// fuse and current-protection types, read by the branch sections and by the
// sections of connections, fuses and circuit breakers. Each fills the type in
// place from the fields of the record being read; a value that cannot be read
// sets Bad, a missing key leaves the field as it was.
#pragma once

#include "entry/networkfileparser.h"
#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

// "#CableType": the cable-type keys of both products and the conductor
// model. The file's letters c, e and o name the model's phase conductor,
// earth conductor and opposite conductors ("R_cc_o" fills r_gg_t).
void ReadCableTypePart(const TFieldDict& Fields, TKabeltype& Type, bool& Bad);

// A fuse type: "ShortName", "Unom", "Inom" and the 16 points "I1"/"T1" to
// "I16"/"T16" of the melting curve.
void ReadFuseTypePart(const TFieldDict& Fields, TSmeltveiligheidType& Type, bool& Bad);

// A current-protection type: "ShortName", "Inom", "SettingSort", then the
// settings of that sort (as read, or as it was when the key is missing); a
// sort without settings reads nothing more.
void ReadCurrentProtectionTypePart(const TFieldDict& Fields, TStroomType& Type, bool& Bad);

}  // namespace norvath::inline NORVATH_PRODUCT
