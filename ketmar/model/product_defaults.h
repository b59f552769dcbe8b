// The product data of the Ketmar build that the shared defaults read: its
// identity, the option and calculation defaults in which the products differ,
// the calculation kinds of the codes with a product meaning and the fields the
// blank cable-type test looks at, and what a conversion takes of the address
// space. Included by model/opties.cpp, model/calc.cpp, typelib/comparetype.cpp
// and entry/loadnetwerk.cpp.
#pragma once

#include "model/calc.h"
#include "product.h"

namespace norvath::inline NORVATH_PRODUCT::productdata {

// Identity; the version text is composed from these values.
inline constexpr const char* kProductName = "Ketmar";
inline constexpr int32_t kVersionMajor = 9;
inline constexpr int32_t kVersionMinor = 12;
inline constexpr int32_t kVersionRelease = 0;
inline constexpr int32_t kVersionBuild = 1;
inline constexpr const char* kVersionSuffix = "a";
inline constexpr const char* kNetworkFileExtension = ".knf";
inline constexpr const char* kSecondFileExtension = ".kmf";

// Unit prefix of the program options (mega).
inline constexpr char32_t kEenheden = U'M';

// Calculation defaults.
inline constexpr double kSbase = 10.0;
inline constexpr bool kGeleiderTemperatuurToepassen = false;

// Kinds read for the calculation codes "LF" and "FL".
inline constexpr TBerekening kCodeLF = bLF;
inline constexpr TBerekening kCodeFL = bZandu;

// The blank cable-type test looks at R, R0 and X0 as well.
inline constexpr bool kBlankKabeltypeTestsImpedances = true;

// The cable-type alias step remaps a part's chosen conductance onto the
// library type it copies in.
inline constexpr bool kKabelTypeAliasRemapsGselect = true;

// What a conversion takes of the address space on one thread, for each
// byte of its input and beyond them (a small input no more than its bytes
// take again), with about a seventh to spare: its text, model, tables and
// output, measured on the networks of norvath-gen. Under a limit of the
// address space a call reserves this much for its model (platform/threads.h).
inline constexpr size_t kAddressSpacePerInputByte = 7;
inline constexpr size_t kAddressSpaceBeyondInput = size_t{16} << 20;

}  // namespace norvath::inline NORVATH_PRODUCT::productdata
