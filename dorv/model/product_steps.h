// The Dorv steps of the shared factories (model/nieuw.cpp) and of the shared
// release (model/free.cpp): the per-conductor switches and numbers only Dorv
// objects have, and the shared values the Dorv factories set apart from the
// Ketmar ones. Every other field keeps the value of the shared factory.
#pragma once

#include "dorv/model/dorvzoek.h"
#include "model/data.h"
#include "model/nieuw_hulp.h"

namespace norvath::inline NORVATH_PRODUCT::productstep {

inline void Knooppunt(TKnooppunt& /*knoop*/) {}

// Every branch starts with its ten conductor switches closed.
inline void Tak(TTak& tak) {
  tak.First_s_L1 = tak.First_s_L2 = tak.First_s_L3 = tak.First_s_N = tak.First_s_PE = true;
  tak.Sec_s_L1 = tak.Sec_s_L2 = tak.Sec_s_L3 = tak.Sec_s_N = tak.Sec_s_PE = true;
}

// The further conductors H1 to H4 of a cable or link start closed.
inline void HGeleiders(TDorvHGeleiders& h) {
  h.First_s_h1 = h.First_s_h2 = h.First_s_h3 = h.First_s_h4 = true;
  h.Sec_s_h1 = h.Sec_s_h2 = h.Sec_s_h3 = h.Sec_s_h4 = true;
}

// A cable: failure frequency, the defaults of its old-format loads, the
// conductors numbered 1 to 9 at both ends.
inline void Kabel(TKabel& kabel) {
  kabel.Faalfrequentie = 0.025;
  kabel.OudePVSchaling = 1000;
  kabel.OudePVPatroon = DefaultPatroon();
  for (int g = gL1; g <= gH4; ++g) {
    kabel.First_k[g] = static_cast<int8_t>(g - gL1 + 1);
    kabel.Sec_k[g] = static_cast<int8_t>(g - gL1 + 1);
  }
  HGeleiders(kabel);
}

// A cable part's type: phase over neutral resistance 1.
inline void Kabeldeel(TKabeldeel& deel) { deel.Kabeltype->Nul = 1.0; }

inline void Link(TLink& link) { HGeleiders(link); }

// The voltage control measures at side 2; with a second node its voltage is
// the set point and the first voltage limits of the first characteristic.
inline void Trafo(TTrafo& trafo, const TKnooppunt* secKnoop) {
  TTrafoSpanningsRegeling& regeling = trafo.SpanningsRegeling;
  regeling.Meetzijde = 2;
  if (secKnoop == nullptr) return;
  regeling.Uset = secKnoop->Unom;
  regeling.Belastingafhankelijk[1].Umin[1] = secKnoop->Unom;
  regeling.Belastingafhankelijk[1].Umax[1] = secKnoop->Unom;
}

// The own voltage control is present and on, measuring at side 2; with a
// second node its voltage is the set point.
inline void SpecialTrafo(TSpecialTrafo& trafo, const TKnooppunt* secKnoop) {
  trafo.SpanningsRegeling.EigenAanwezig = true;
  trafo.SpanningsRegeling.Status = 1;
  trafo.SpanningsRegeling.Meetzijde = 2;
  if (secKnoop == nullptr) return;
  trafo.SpanningsRegeling.Uset = secKnoop->Unom;
  trafo.SpanningsRegeling.Uband = 0;
}

// Elements: the phase switches closed; the neutral only on a low-voltage node
// (at most 1 kV).
inline void Element(TElement& element, const TKnooppunt* knoop) {
  element.s_L1 = element.s_L2 = element.s_L3 = true;
  element.s_N = knoop != nullptr && knoop->Unom <= 1.0;
}

// A source: voltage limits and reference at the node's voltage.
inline void Netvoeding(TNetvoeding& e, const TKnooppunt* knoop) {
  if (knoop == nullptr) return;
  e.Umin = knoop->Unom;
  e.Umax = knoop->Unom;
  e.Uref = knoop->Unom;
}

// The reference voltage of a synchronous generator: the node's voltage.
inline void SynGen(TSynGen& e, const TKnooppunt* knoop) { e.Uref = nieuwhulp::UnomVan(knoop); }

// Speed and breakdown torque of the machine types.
inline void AsynGen(TAsynGen& e) {
  e.AsynGenType->Toerental = 3060;
  e.AsynGenType->KippKoppel = 300;
}

inline void AsynMot(TAsynMot& e) {
  e.AsynMotType->Toerental = 2940;
  e.AsynMotType->KippKoppel = 300;
}

inline void Belasting(TBelasting& /*e*/) {}

// An earthing transformer always has its neutral switch closed.
inline void Nultrafo(TNultrafo& e) { e.s_N = true; }

// Secondary objects may be standardised; a breaker starts with its first
// phase and earth current stage and its voltage protection active.
inline void SmeltVeiligheid(TSmeltVeiligheid& zekering) { zekering.Standaardiseerbaar = true; }

inline void VermogenSchakelaar(TVermogenSchakelaar& vs) {
  vs.Standaardiseerbaar = true;
  vs.Stroom1.Actief = true;
  vs.Aard1.Actief = true;
  vs.Spanning.Actief = true;
}

inline void FreeElementContents(TElement& /*element*/) {}

// The result routines of nodes and elements remove the released kinds from
// the owner's Resultaten.
inline constexpr bool kResultsRemoveKinds = true;

// The switched-in test of the element counting: any phase switch closed.
inline bool ElementSwitchedIn(const TElement& element) { return IsElementSwitchedIn(element); }

}  // namespace norvath::inline NORVATH_PRODUCT::productstep
