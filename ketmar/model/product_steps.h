// The Ketmar steps of the shared factories (model/nieuw.cpp) and of the
// shared release (model/free.cpp): the values only Ketmar objects have, the
// shared values the Ketmar factories set apart from the Dorv ones, and the
// Ketmar-only parts an element releases.
#pragma once

#include <memory>

#include "model/data.h"
#include "model/nieuw_hulp.h"

namespace norvath::inline NORVATH_PRODUCT::productstep {

// Nodes: the rail type, installation, differential protection and icon.
inline void Knooppunt(TKnooppunt& knoop) {
  knoop.Railtype = std::make_unique<TRailType>();
  knoop.Installatie.Kb = 0.5;
  knoop.Installatie.Kt = 1.0;
  knoop.Installatie.Kpmax = true;
  knoop.Installatie.KbKpauto = true;
  nieuwhulp::InitDifferentiaalType(knoop.DifferentiaalBeveiliging.Type_);
  knoop.Icoon.Grootte = 1;
  knoop.Icoon.TekstKleur = nieuwhulp::Wit;
}

// Branches.
inline void Tak(TTak& /*tak*/) {}
inline void Kabel(TKabel& /*kabel*/) {}
inline void Kabeldeel(TKabeldeel& /*deel*/) {}
inline void Link(TLink& /*link*/) {}

// The dynamic model of a transformer core: knee flux, magnetising ratio and
// remanent flux per leg.
inline void Trafo(TTrafo& trafo, const TKnooppunt* /*secKnoop*/) {
  for (int poot = 1; poot <= 3; ++poot) {
    trafo.Dynamischen.KnikFlux[poot] = 1.04;
    trafo.Dynamischen.LmVerhouding[poot] = 1000.0;
    trafo.Dynamischen.RemanenteFluxPoot[poot] = 0.7;
  }
}

inline void SpecialTrafo(TSpecialTrafo& /*trafo*/, const TKnooppunt* /*secKnoop*/) {}

// Elements: the contract and the icon.
inline void Element(TElement& element, const TKnooppunt* /*knoop*/) {
  element.Contract = std::make_unique<TContract>();
  element.Icoon.Grootte = 1;
  element.Icoon.TekstKleur = nieuwhulp::Wit;
}

// A source: reference voltage 1.0 pu, short-circuit power range, impedance
// ratios and a harmonics type.
inline void Netvoeding(TNetvoeding& e, const TKnooppunt* knoop) {
  e.Uref = 1.0;
  e.Sk2max = e.Sk2nom;
  e.Sk2min = knoop != nullptr ? 90 * knoop->Unom : 90.0;
  e.Z0_Z1 = 3.0;
  if (knoop != nullptr && knoop->Unom <= 35) e.R_X = 0.1;
  e.HarmonischenType = std::make_unique<THarmonischenType>();
}

// The reference voltage of a synchronous generator: 1.0 pu.
inline void SynGen(TSynGen& e, const TKnooppunt* /*knoop*/) { e.Uref = 1.0; }

inline void AsynGen(TAsynGen& /*e*/) {}

inline void AsynMot(TAsynMot& e) { e.Aantal = 1; }

// A load: equal phase shares and flat control curves.
inline void Belasting(TBelasting& e) {
  for (int fase = 1; fase <= 3; ++fase) {
    e.fp[fase] = 1.0;
    e.fq[fase] = 1.0;
  }
  e.PUregeling.Curve.Input[1] = 1.0;
  e.PUregeling.Curve.Output[1] = 1.0;
  e.PIregeling.Curve.Input[1] = 1.0;
  e.PIregeling.Curve.Output[1] = 1.0;
  e.Pfregeling.Curve.Input_Hz[1] = 50.0;
  e.Pfregeling.Curve.Output[1] = 1.0;
}

inline void Nultrafo(TNultrafo& /*e*/) {}

// Secondary objects.
inline void SmeltVeiligheid(TSmeltVeiligheid& /*zekering*/) {}
inline void VermogenSchakelaar(TVermogenSchakelaar& /*vs*/) {}

// Release: the element's contract.
inline void FreeElementContents(TElement& element) { element.Contract.reset(); }

// The result routines of nodes and elements leave the owner's Resultaten as
// they are.
inline constexpr bool kResultsRemoveKinds = false;

// The switched-in test of the element counting: the element is closed.
inline bool ElementSwitchedIn(const TElement& element) { return element._Closed; }

}  // namespace norvath::inline NORVATH_PRODUCT::productstep
