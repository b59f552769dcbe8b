// Checks of the objects that are not drawn as network elements (sheets, load
// behaviours, growths, profiles), of the drawing objects (texts, frames,
// legends), of variants and scenarios, and the test that allows one
// voltage-controlling source per node.
#pragma once

#include <string>

#include "check/checkutils.h"

namespace norvath::inline NORVATH_PRODUCT {

// Name filled and cleaned in repair mode.
bool CheckSheet(TSheet* Obj, std::string& Msg, bool Repair, bool NoPrefix);

// Name, and the constant-power shares ConstP and ConstQ in 0..100 (clamped
// without a log line in repair mode).
bool CheckGedrag(TGedrag* Obj, std::string& Msg, bool Repair, bool NoPrefix);

// Name, every date within 2000-01-01 .. 2099-12-31 (never repaired), every
// factor within 0..10 (clamped silently in repair mode). A growth that passes
// is ordered by date. Datum and Schaling must have the same length; an index
// beyond the shorter one raises ERangeError.
bool CheckGroei(TGroei* Obj, std::string& Msg, bool Repair, bool NoPrefix);

// Name, profile kind and the factors' extremes within -10..10. Kind and
// factors are never repaired.
bool CheckPatroon(TPatroon* Obj, std::string& Msg, bool Repair, bool NoPrefix);

// A text passes when one of its lines is not blank. No repair.
bool CheckTekst(const TTekst* Obj, std::string& Msg, bool NoPrefix);

// A frame's name must hold no apostrophe. Never repaired.
bool CheckKader(const TKader* Obj, std::string& Msg, bool NoPrefix);

// Rows and columns 1..9, clamped without a log line in repair mode.
bool CheckLegenda(TLegenda* Obj, std::string& Msg, bool Repair, bool NoPrefix);

// The texts of a variant or scenario must hold no apostrophes; in repair mode
// they become underscores.
bool CheckVariant(TVariant* Obj, std::string& Msg, bool Repair, bool NoPrefix);
bool CheckScenario(TScenario* Obj, std::string& Msg, bool Repair, bool NoPrefix);

// True when the element may join its node: it has a node and, when it is a
// grid feed, the node holds no grid feed yet that is not deleted. Msg always
// starts afresh with the element's description.
bool CheckSingleVoltageController(const TElement* Element, std::string& Msg);

}  // namespace norvath::inline NORVATH_PRODUCT
