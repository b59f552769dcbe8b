// The Dorv file versions, oldest first, as the one scale every reader, layout
// and writer guard compares (formats/common/versions.h); their rows are the
// registry in formats/dorv/versions.cpp.
#pragma once

#include "formats/common/versions.h"

namespace norvath::inline NORVATH_PRODUCT {

// The value of a version is its version index of the tag table. 7.8 to 8.5
// are positional files, 8.6 and later keyword files; 8.7 to 8.12 are
// targets. There is no 8.10.
enum TFileVersion : uint8_t {
  D78 = 24,
  D79,
  D710,
  D711,
  D712,
  D713,
  D714,
  D715,
  D80,
  D81,
  D82,
  D83,
  D84,
  D85,
  D86,
  D87,
  D88,
  D89,
  D811,
  D812,
};

}  // namespace norvath::inline NORVATH_PRODUCT
