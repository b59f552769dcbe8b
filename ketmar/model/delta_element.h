// The element fields only the Ketmar build has: the element's contract and
// icon, the source's angle, short-circuit range, limits and harmonics, the
// number of motors in a group, and the load's asymmetry, delta connection and
// P(U), P(I) and P(f) controls. Included by model/data_element.h.
#pragma once

#include <cstdint>
#include <string>

#include "model/kernel.h"

namespace norvath::inline NORVATH_PRODUCT {

struct TContract;
struct THarmonischenType;

// Icon label drawn at an element; an empty Tekst means no icon.
struct TElementIcoon {
  std::string Tekst;
  int32_t TekstKleur = 0;
  int32_t AchtergrondKleur = 0;
  int8_t Vorm = 0;  // shape code
  int16_t Grootte = 0;
};

// Fields of TElement.
struct TElementDelta {
  TOwned<TContract> Contract;
  TElementIcoon Icoon;
};

// Fields of TElementPresentatie: the icon offset.
struct TElementPresentatieDelta {
  int32_t IcoonX = 0;
  int32_t IcoonY = 0;
};

// Fields of TNetvoeding.
struct TNetvoedingDelta {
  double Hoek = 0;  // degrees
  double Sk2min = 0;
  double Sk2max = 0;
  double R_X = 0;
  double Z0_Z1 = 0;
  double U2 = 0;  // negative-sequence voltage
  double Smin = 0;
  double Smax = 0;
  double Pmin = 0;
  double Pmax = 0;
  TOwned<THarmonischenType> HarmonischenType;
  TOffsetArray<double, 2, 100> R;  // per harmonic order
  TOffsetArray<double, 2, 100> X;
};

// Fields of TAsynMot.
struct TAsynMotDelta {
  int32_t Aantal = 0;
};

// Fields of TBelasting.
struct TBelastingDelta {
  bool Asymmetrisch = false;
  bool Driehoek = false;
  TOffsetArray<double, 1, 3> fp;  // share of the active power per phase
  TOffsetArray<double, 1, 3> fq;  // share of the reactive power per phase
  TPUregeling PUregeling;
  TPIregeling PIregeling;
  TPfregeling Pfregeling;
};

struct TAccuDelta {};
struct TPVDelta {};

}  // namespace norvath::inline NORVATH_PRODUCT
