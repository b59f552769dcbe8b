// Type-record routines only the Dorv build has: the protection of a
// connection or further conductor (a fuse type or a current-protection type),
// the GM and lamp types, their blank tests and the GM-type description.
#pragma once

#include <string>
#include <string_view>

#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

// Makes Dest a copy of Source, a fuse type or a current-protection type: Dest
// takes the source's class (what it held of another class is released first)
// and then the source's values through the shared copy of that class. A nil
// Source releases and clears Dest; a Source of any other class leaves Dest
// alone.
void CopyBeveiligingtype(const TObject* Source, TOwned<TObject>& Dest);

// Every field but the working data P95_runtime and P95_bepaald; Dest shares
// the source's Runtime_Sampler array.
void CopyGMType(const TGMType& Source, TGMType& Dest);

void CopyOVType(const TOVType& Source, TOVType& Dest);

// False when Tinput or Toutput is not 0; else True for setting sort -1 and
// False for any other sort but 0; else True when the curve I/t and the stage
// and formula values are all 0. Names and Inom are not looked at.
bool IsBlankStroomType(const TStroomType& Typ);

// True when Correlatie and the mean and standard deviation of all four
// distribution components are 0.
bool IsBlankGMType(const TGMType& Typ);

// "GM-type " and the name (not translated).
std::string DescribeGMType(const TGMType& Typ);

// The built-in GM type (the record itself, never a copy) of a yearly
// consumption E with the two Strand-Axelsson coefficients of an old load
// type: a load figure below the first curve takes the standard family
// "sjv<n>", one below the second curve the elevated family "Verhoogd sjv<n>",
// any other nil. n is the family member nearest to E (a tie to the larger);
// with Fijn the elevated family is graded in steps of 100 up to 5000 and of 250
// up to 10000. E below 400 (with Fijn in the elevated family: below 50) or
// above 110000 gives nil.
const TGMType* FindSjvGMType(double E, double Alfa, double Beta, bool Fijn);

}  // namespace norvath::inline NORVATH_PRODUCT
