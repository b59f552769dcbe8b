// The classes only the Ketmar model declares: an element's contract with its
// capacity limitations. Included by model/data.h.
#pragma once

#include <cstdint>

#include "model/kernel.h"

namespace norvath::inline NORVATH_PRODUCT {

enum TCapaciteitsbeperkingSoort : uint8_t {
  cbVast = 0,
  cbVariabel = 1,
};

// One capacity limitation; the times are day fractions.
struct TCapaciteitsbeperking : TObject {
  TCapaciteitsbeperkingSoort Soort = cbVast;
  int32_t BeginDatum = 0;
  int32_t EindDatum = 0;
  double BeginTijd = 0;
  double EindTijd = 0;
  double Pmax = 0;
};

// The contract of an element with its capacity limitations.
struct TContract : TObject {
  TOwnedList<TCapaciteitsbeperking> Capaciteitsbeperkingen;
  bool Afroepen = false;
};

}  // namespace norvath::inline NORVATH_PRODUCT
