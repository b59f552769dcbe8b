// The product data of the Dorv build that the shared defaults read: its
// identity, the option and calculation defaults in which the products differ,
// the calculation kinds of the codes with a product meaning and the fields the
// blank cable-type test looks at, and what a conversion takes of the address
// space. Included by model/opties.cpp, model/calc.cpp, typelib/comparetype.cpp
// and entry/loadnetwerk.cpp.
#pragma once

#include "model/calc.h"
#include "model/data.h"
#include "product.h"

namespace norvath::inline NORVATH_PRODUCT::productdata {

// Identity; the version text is composed from these values.
inline constexpr const char* kProductName = "Dorv";
inline constexpr int32_t kVersionMajor = 8;
inline constexpr int32_t kVersionMinor = 12;
inline constexpr int32_t kVersionRelease = 0;
inline constexpr int32_t kVersionBuild = 0;
inline constexpr const char* kVersionSuffix = "";
inline constexpr const char* kNetworkFileExtension = ".dnf";
inline constexpr const char* kSecondFileExtension = ".dmf";

// Unit prefix of the program options (kilo).
inline constexpr char32_t kEenheden = U'k';

// Calculation defaults.
inline constexpr double kSbase = 1.0;
inline constexpr bool kGeleiderTemperatuurToepassen = true;

// Kinds read for the calculation codes "LF" and "FL".
inline constexpr TBerekening kCodeLF = b9LF;
inline constexpr TBerekening kCodeFL = bFl;

// The blank cable-type test leaves R, R0 and X0 out.
inline constexpr bool kBlankKabeltypeTestsImpedances = false;

// The cable-type alias step keeps a part's chosen conductance as read.
inline constexpr bool kKabelTypeAliasRemapsGselect = false;

// Defaults of the control record of a combined calculation: the first two
// closings of the short-circuit calculation, voltage-quality set "as".
inline TAllesControl DefaultAllesControl() {
  TAllesControl control;
  control.LS_NetbewustLaden = false;
  control.LS_InvertersNietUitschakelen = false;
  control.Dorv_Berekenen = true;
  control.KRT_SluitingArray[0] = true;
  control.KRT_SluitingArray[1] = true;
  control.SV_Soort = sbSVas;
  return control;
}

// What a conversion takes of the address space on one thread, for each
// byte of its input and beyond them (a small input no more than its bytes
// take again), with about a seventh to spare: its text, model, tables and
// output, measured on the networks of norvath-gen. Under a limit of the
// address space a call reserves this much for its model (platform/threads.h).
inline constexpr size_t kAddressSpacePerInputByte = 12;
inline constexpr size_t kAddressSpaceBeyondInput = size_t{32} << 20;

}  // namespace norvath::inline NORVATH_PRODUCT::productdata
