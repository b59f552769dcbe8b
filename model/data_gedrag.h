// Load behaviours, growths and profiles that loads and generators refer to,
// and the built-in ones every network may use. Include "model/data.h", not
// this header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/kernel.h"

namespace norvath::inline NORVATH_PRODUCT {

struct TPatroonType;

// Load behaviour: how the power of a load depends on the voltage.
struct TGedrag : TObject {
  bool Deleted = false;
  int32_t Nr = 0;  // 0 and negative numbers name the built-ins
  TGUID GUID;
  std::string Naam;
  int8_t ConstP = 0;  // % of the active power that stays constant, 0..100
  int8_t ConstQ = 0;  // % of the reactive power that stays constant, 0..100
};

// Load growth: scaling factors from given dates on.
struct TGroei : TObject {
  bool Deleted = false;
  int32_t Nr = 0;  // 0 and negative numbers name the built-ins
  TGUID GUID;
  std::string Naam;
  std::vector<int32_t> Datum;    // day numbers, ascending
  std::vector<double> Schaling;  // factor from the date of the same index on
};

// Load profile: a series of factors over time.
struct TPatroon : TObject {
  bool Deleted = false;
  int32_t Nr = 0;  // 0, -1 and -2 name the built-ins
  TGUID GUID;
  std::string Naam;
  TOwned<TPatroonType> PatroonType;
};

// The built-ins: created once per process on first use, never changed, never
// in a network's lists and never released by a network.
TGedrag* DefaultGedrag();
TGedrag* ConstPQGedrag();
TGedrag* ConstIGedrag();
TGedrag* ConstYGedrag();
TGedrag* WonenGedrag();
TGedrag* ZakelijkGedrag();
TGedrag* IndustrieGedrag();

TGroei* GeenGroei();
TGroei* TeVerlatenEenProcentGroei();
TGroei* TeVerlatenTweeProcentGroei();
TGroei* TeVerlatenDrieProcentGroei();
TGroei* TeVerlatenVierProcentGroei();
TGroei* TeVerlatenVijfProcentGroei();
TGroei* TeVerlatenAnderhalfProcentGroei();

TPatroon* DefaultPatroon();
TPatroon* MiddagPatroon();
TPatroon* AvondPatroon();

// True once the built-ins exist. Before, no object can refer to one, and
// asking for one would make them all, which takes memory.
bool BuiltInsMade() noexcept;

}  // namespace norvath::inline NORVATH_PRODUCT
