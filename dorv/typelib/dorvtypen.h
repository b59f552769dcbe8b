// Type-record routines only the Dorv build has: the protection of a
// connection or further conductor (a fuse type or a current-protection type),
// the GM and lamp types, their blank tests and the GM-type description.
#pragma once

#include <string>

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

}  // namespace norvath::inline NORVATH_PRODUCT
