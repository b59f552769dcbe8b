// The keys of the Dorv type records that the readers and the writers share:
// the cable-type keys after "ShortName" (but "R_c/R_n") and the setting keys
// of each setting sort of a current-protection type. A key that some targets
// spell otherwise carries that spelling on its row; the readers compare keys
// ignoring case, so they read every spelling under Key.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "formats/common/kwwriter.h"
#include "formats/dorv/versions.h"
#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

// A float key of a type record: written unless 0, or always where the
// readers give a missing key another value than 0.
template <class T>
struct TTypeKey {
  std::string_view Key;
  double T::*Field;
  bool Always = false;
  std::string_view OtherKey = {};          // the key as the targets before OtherBefore write it
  TFileVersion OtherBefore = kVersionMin;  // none by default
};

// A cable type's keys in file order; "R_c/R_n" follows them. "Frequency" is
// written at 0 too: the readers give a missing one 50. D8.7 and D8.8 write
// "TR" as "Tr".
inline constexpr TTypeKey<TKabeltype> kCableTypeKeys[] = {
    {"Unom", &TKabeltype::Unom},         {"Price", &TKabeltype::Prijs, true},
    {"C", &TKabeltype::C},               {"C0", &TKabeltype::C0},
    {"Inom0", &TKabeltype::Inom0},       {"G1", &TKabeltype::G1},
    {"Inom1", &TKabeltype::Inom1},       {"G2", &TKabeltype::G2},
    {"Inom2", &TKabeltype::Inom2},       {"G3", &TKabeltype::G3},
    {"Inom3", &TKabeltype::Inom3},       {"Ik1s", &TKabeltype::Ik1s},
    {"TR", &TKabeltype::TR, true, "Tr", D89},
    {"TInom", &TKabeltype::TInom},       {"TIk1s", &TKabeltype::TIk1s},
    {"Frequency", &TKabeltype::Frequentie, true},
    {"R_c", &TKabeltype::r_g},           {"X_c", &TKabeltype::x_g},
    {"R_cc_n", &TKabeltype::r_gg_n},     {"X_cc_n", &TKabeltype::x_gg_n},
    {"R_cc_o", &TKabeltype::r_gg_t},     {"X_cc_o", &TKabeltype::x_gg_t},
    {"R_e", &TKabeltype::r_a},           {"X_e", &TKabeltype::x_a},
    {"R_ce", &TKabeltype::r_ga},         {"X_ce", &TKabeltype::x_ga},
    {"R_h", &TKabeltype::r_h},           {"X_h", &TKabeltype::x_h},
    {"R_ch_n", &TKabeltype::r_gh_n},     {"X_ch_n", &TKabeltype::x_gh_n},
    {"R_ch_o", &TKabeltype::r_gh_t},     {"X_ch_o", &TKabeltype::x_gh_t},
    {"R_hh_n", &TKabeltype::r_hh_n},     {"X_hh_n", &TKabeltype::x_hh_n},
    {"R_hh_o", &TKabeltype::r_hh_t},     {"X_hh_o", &TKabeltype::x_hh_t},
    {"R_he", &TKabeltype::r_ha},         {"X_he", &TKabeltype::x_ha},
    {"Inom_e", &TKabeltype::Inom_a},     {"Ik1s_e", &TKabeltype::Ik1s_a},
    {"Inom_h", &TKabeltype::Inom_h},     {"Ik1s_h", &TKabeltype::Ik1s_h},
};

// The setting keys of the stage sorts of a current-protection type.
using TStroomKey = TTypeKey<TStroomType>;
inline constexpr TStroomKey kIgroot{"I>", &TStroomType::Igroot};
inline constexpr TStroomKey kTgroot{"t>", &TStroomType::Tgroot};
inline constexpr TStroomKey kIgroter{"I>>", &TStroomType::Igroter};
inline constexpr TStroomKey kTgroter{"t>>", &TStroomType::Tgroter};
inline constexpr TStroomKey kIgrootst{"I>>>", &TStroomType::Igrootst};
inline constexpr TStroomKey kTgrootst{"t>>>", &TStroomType::Tgrootst};
inline constexpr TStroomKey kM{"m", &TStroomType::m};
// "Id" always: a circuit breaker's type starts at 20, which the readers keep
// for a missing key.
inline constexpr TStroomKey kId{"Id", &TStroomType::Id, true};

inline constexpr TStroomKey kThreeStages[] = {kIgroot, kTgroot, kIgroter, kTgroter, kIgrootst, kTgrootst};
inline constexpr TStroomKey kFormula[] = {kIgroot, kIgroter, kTgroter, kIgrootst, kTgrootst, kM, kId};
inline constexpr TStroomKey kFormulaConstants[] = {kIgroot,
                                            kIgroter,
                                            kTgroter,
                                            kIgrootst,
                                            kTgrootst,
                                            kM,
                                            {"Alpha", &TStroomType::Alfa},
                                            {"Beta", &TStroomType::Beta},
                                            {"C", &TStroomType::c},
                                            {"d", &TStroomType::d},
                                            {"e", &TStroomType::e},
                                            kId};
inline constexpr TStroomKey kTwoStages[] = {kIgroot, kIgroter, kTgroter, kM};
inline constexpr TStroomKey kLongShort[] = {kIgroot,   kTgroot,   kIgroter, kTgroter, kIgrootst, kTgrootst,
                                     {"Ilt", &TStroomType::Ilt}, {"Ist", &TStroomType::Ist}, {"Alpha", &TStroomType::Alfa}};

// The setting keys of a setting sort; none for a sort outside the table.
inline std::span<const TStroomKey> SettingKeys(int32_t Sort) {
  switch (Sort) {
    case 1: return kThreeStages;
    case 11: case 12: case 13: case 14: case 15: return kFormula;
    case 21: return kFormulaConstants;
    case 31: case 32: return kTwoStages;
    case 41: return kLongShort;
    default: return {};
  }
}

}  // namespace norvath::inline NORVATH_PRODUCT
