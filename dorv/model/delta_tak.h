// The branch fields only the Dorv build has: per-conductor switches and
// bookkeeping, the cable's customer connections, old-format loads and
// protections of the further conductors, and the earthing of transformers.
// Included by model/data_tak.h.
#pragma once

#include <cstdint>

#include "model/geleider.h"
#include "model/kernel.h"

namespace norvath::inline NORVATH_PRODUCT {

struct TKabelAansluiting;
struct TPatroon;

// A protection of each further conductor H1 to H4 (index 1 to 4): a fuse type
// (TSmeltveiligheidType) or a current-protection type (TStroomType), told
// apart by class; owned; nil for none.
using TDorvHBeveiligingen = TOffsetArray<TOwned<TObject>, 1, 4>;

// Fields of TTak: switch states of each conductor at either end, beside the
// whole-branch FirstClosed and SecClosed.
struct TTakDelta {
  bool First_s_L1 = false;
  bool First_s_L2 = false;
  bool First_s_L3 = false;
  bool First_s_N = false;
  bool First_s_PE = false;
  bool Sec_s_L1 = false;
  bool Sec_s_L2 = false;
  bool Sec_s_L3 = false;
  bool Sec_s_N = false;
  bool Sec_s_PE = false;
  TDorvGeleiderSetArray DorvFasen;
  TDorvGeleiderBooleanArray DorvEiland;
  TDorvGeleiderBooleanArray DorvTrace;
  TDorvGeleiderIntegerArray DorvGroep;
};

// The further conductors H1 to H4 of a cable or link at either end: switch
// states and protections.
struct TDorvHGeleiders {
  bool First_s_h1 = false;
  bool First_s_h2 = false;
  bool First_s_h3 = false;
  bool First_s_h4 = false;
  bool Sec_s_h1 = false;
  bool Sec_s_h2 = false;
  bool Sec_s_h3 = false;
  bool Sec_s_h4 = false;
  TDorvHBeveiligingen First_h_Beveiligingtype;
  TDorvHBeveiligingen Sec_h_Beveiligingtype;
};

// Fields of TKabel.
struct TKabelDelta : TDorvHGeleiders {
  bool Nieuw = false;
  // House earthing, PV scaling and PV profile of the old-format loads along
  // the cable, copied into the connections they become.
  bool OudeWoningAarding = false;
  double OudeWoningRa = 0;
  // Old-format loads spread along the cable (TKabelBelasting, TKabelSA,
  // TKabelOV, TKabelPV, TKabelWarmtepomp, TKabelLaadpunt, TKabelKoken), owned
  // until their conversion into connections.
  TOwnedList<TObject> OudeVerdeeldeBelastingen;
  TOwnedList<TKabelAansluiting> Aansluitingen;  // customer connections along the cable
  double OudePVSchaling = 0;
  TPatroon* OudePVPatroon = nullptr;  // a profile of the network, not owned
  TDorvGeleiderShortIntArray First_k;
  TDorvGeleiderShortIntArray Sec_k;
  TObject* VerdeelInfo = nullptr;  // no part of the library sets or reads it
};

// Fields of TLink: the further conductors, as on a cable.
using TLinkDelta = TDorvHGeleiders;

// Earthing at a transformer.
struct TTrafoAarding {
  bool s_N_PE = false;  // switch between neutral and protective earth
  bool s_PE_a = false;  // switch between protective earth and earth
  double Ra = 0;        // earth resistance
};

// Fields of TTrafo and TSpecialTrafo.
using TTrafoDelta = TTrafoAarding;
using TSpecialTrafoDelta = TTrafoAarding;

}  // namespace norvath::inline NORVATH_PRODUCT
