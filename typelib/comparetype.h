// Blank-type tests: a type record is blank when it may name a type but carries
// no electrical data of its own (a file gave only the name). Names are never
// looked at. A field holding NaN is neither 0 nor "at most" anything, so a NaN
// in a tested field makes the record not blank.
#pragma once

#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

// Unom, Prijs, C, C0, G1, G2, G3, Ik1s, TInom, TIk1s all 0 and Inom0 to Inom3
// each at most 1; in the Ketmar build R, R0 and X0 must be 0 as well.
bool IsBlankKabeltype(const TKabeltype& Typ);
// Snom at most 0.001; Uk, Pk, Pnul, R0, Z0, Inul, Ik2s, Tapgrootte and the tap
// positions Tapmin, Tapnom, Tapmax all 0.
bool IsBlankTrafotype(const TTrafotype& Typ);
// R, X, R0, X0, R2, X2, Inom, Ik2s all 0.
bool IsBlankSmoorSpoelType(const TSmoorSpoelType& Typ);
// Inom, Ikdynamisch, Ikthermisch all 0.
bool IsBlankRailType(const TRailType& Typ);
// Unom, Inom, Schakeltijd, Ikmaak, Ikbreek, Ikdynamisch, Ikthermisch, Tthermisch all 0.
bool IsBlankVermogenSchakelaarType(const TVermogenSchakelaarType& Typ);
// Unom, Inom, Ikmaak, Ikdynamisch, Ikthermisch, Tthermisch all 0.
bool IsBlankLastSchakelaarType(const TLastSchakelaarType& Typ);
// Unom and all 16 points of I and t 0.
bool IsBlankSmeltveiligheidType(const TSmeltveiligheidType& Typ);
// Soort 250 or 300 and all factors 1 (a flat profile).
bool IsBlankPatroonType(const TPatroonType& Typ);

}  // namespace norvath::inline NORVATH_PRODUCT
