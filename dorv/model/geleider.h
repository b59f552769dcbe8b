// The nine conductors of a Dorv low-voltage system and the per-conductor
// arrays and sets over them that nodes, branches and elements carry.
#pragma once

#include <cstdint>

#include "model/kernel.h"

namespace norvath::inline NORVATH_PRODUCT {

enum TDorvGeleider : uint8_t {
  gL1 = 0,
  gL2 = 1,
  gL3 = 2,
  gN = 3,   // neutral
  gPE = 4,  // protective earth
  gH1 = 5,  // further conductors
  gH2 = 6,
  gH3 = 7,
  gH4 = 8,
};

// A set of conductors, one bit per conductor.
struct TDorvGeleiderSet {
  uint16_t Bits = 0;

  bool Contains(TDorvGeleider g) const { return (Bits >> g) & 1u; }
  void Include(TDorvGeleider g) { Bits = static_cast<uint16_t>(Bits | (1u << g)); }
  void Exclude(TDorvGeleider g) { Bits = static_cast<uint16_t>(Bits & ~(1u << g)); }
  bool Empty() const { return Bits == 0; }
  friend bool operator==(const TDorvGeleiderSet&, const TDorvGeleiderSet&) = default;
};

// One entry per conductor, indexed gL1 to gH4; an index outside raises
// ERangeError.
template <class T>
using TDorvGeleiderArray = TOffsetArray<T, gL1, gH4>;

using TDorvGeleiderSetArray = TDorvGeleiderArray<TDorvGeleiderSet>;
using TDorvGeleiderBooleanArray = TDorvGeleiderArray<bool>;
using TDorvGeleiderIntegerArray = TDorvGeleiderArray<int32_t>;
using TDorvGeleiderShortIntArray = TDorvGeleiderArray<int8_t>;
using TDorvGeleiderStringListArray = TDorvGeleiderArray<TStringList>;

// The calculation bookkeeping per conductor that nodes, branches and elements
// carry; the factories leave it zero and no reader fills it.
struct TDorvGeleiderAdmin {
  TDorvGeleiderSetArray DorvFasen;
  TDorvGeleiderBooleanArray DorvEiland;
  TDorvGeleiderBooleanArray DorvTrace;
  TDorvGeleiderIntegerArray DorvGroep;
};

}  // namespace norvath::inline NORVATH_PRODUCT
