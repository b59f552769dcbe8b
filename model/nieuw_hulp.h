// Helpers of the factories, shared by model/nieuw.cpp, the product steps of
// its factories (model/product_steps.h of each product) and the factories only
// one product has.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT::nieuwhulp {

inline constexpr int32_t Wit = 16777215;  // 0xFFFFFF

// The rated voltage of a node; 0 without a node.
inline double UnomVan(const TKnooppunt* knoop) { return knoop != nullptr ? knoop->Unom : 0; }

inline void InitDifferentiaalType(RDifferentiaalType& type) {
  type.InstellingSoort = 1;
  type.m = 1.0;
  type.dId = 20.0;
}

// An efficiency curve with its name and up to five (input, output) points.
template <size_t N>
TOwned<TRendementType> NieuwRendementType(const char* naam, const double (&punten)[N][2]) {
  static_assert(N <= 5);
  auto type = std::make_unique<TRendementType>();
  type->Naam = naam;
  for (size_t i = 0; i < N; ++i) {
    const int index = static_cast<int>(i) + 1;
    type->Input[index] = punten[i][0];
    type->Output[index] = punten[i][1];
  }
  return type;
}

// The charge and discharge curve of a battery inverter.
inline TOwned<TRendementType> NieuwAccuRendementType() {
  static constexpr double kPunten[3][2] = {{0, 10}, {0.1, 95}, {1, 95}};
  return NieuwRendementType("0,1..1 pu: 95 %", kPunten);
}

// The efficiency curve of a PV inverter.
inline TOwned<TRendementType> NieuwPVRendementType() {
  static constexpr double kPunten[5][2] = {{0.05, 0}, {0.1, 93}, {0.2, 95}, {0.3, 96}, {1, 97}};
  return NieuwRendementType("0,1 pu: 93 %; 1 pu: 97 %", kPunten);
}

}  // namespace norvath::inline NORVATH_PRODUCT::nieuwhulp
