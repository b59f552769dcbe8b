// Checks of protection settings and of secondary objects (fuses, load
// switches, circuit breakers, fault indicators, measure fields).
//
// The protection-type checks work on settings held inside an owner: they
// append their failure texts to the owner's message (no nil test, no reset,
// no prefix) and log repairs into the owner's note.
#pragma once

#include <string>

#include "check/checkutils.h"

namespace norvath::inline NORVATH_PRODUCT {

// Settings of a differential protection (a node's, or a circuit breaker's).
bool CheckDifferentiaalType(RDifferentiaalType& Type_, std::string& Msg, bool Repair, std::string& Note);

// Current-protection type (current, earth-fault and unbalance protections).
bool CheckStroomType(TStroomType& Type_, std::string& Msg, bool Repair, std::string& Note);

// Voltage-protection type; Unom is the nominal voltage to compare the stages
// with (0 skips those comparisons).
bool CheckSpanningType(TSpanningType& Type_, double Unom, std::string& Msg, bool Repair, std::string& Note);

// Distance-protection type.
bool CheckDistantieType(TDistantieType& Type_, std::string& Msg, bool Repair, std::string& Note);

// Secondary objects.
bool CheckSmeltVeiligheid(TSmeltVeiligheid* Obj, std::string& Msg, bool Repair, bool NoPrefix);
bool CheckLastSchakelaar(TLastSchakelaar* Obj, std::string& Msg, bool Repair, bool NoPrefix);
bool CheckVermogenSchakelaar(TVermogenSchakelaar* Obj, std::string& Msg, bool Repair, bool NoPrefix);
bool CheckVerklikker(TVerklikker* Obj, std::string& Msg, bool Repair, bool NoPrefix);
bool CheckMeetveld(TMeetveld* Obj, std::string& Msg, bool Repair, bool NoPrefix);

}  // namespace norvath::inline NORVATH_PRODUCT
