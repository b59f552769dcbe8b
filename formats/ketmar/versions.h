// The Ketmar file versions, oldest first, as the one scale every reader,
// layout and writer guard compares (formats/common/versions.h); their rows
// are the registry in formats/ketmar/versions.cpp.
#pragma once

#include "formats/common/versions.h"

namespace norvath::inline NORVATH_PRODUCT {

// The value of a version is its version index of the tag table. 8.6 to 9.5
// are positional files, 9.6 and later keyword files; 9.7 to 9.12 are targets.
enum TFileVersion : uint8_t {
  K86 = 1,
  K87,
  K88,
  K89,
  K810,
  K811,
  K812,
  K813,
  K814,
  K815,
  K90,
  K91,
  K92,
  K93,
  K94,
  K95,
  K96,
  K97,
  K98,
  K99,
  K910,
  K911,
  K912,
};

}  // namespace norvath::inline NORVATH_PRODUCT
