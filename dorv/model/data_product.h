// The classes only the Dorv model declares: the generic load models (GM) of a
// connection and the groups of connections spread along a cable. Included by
// model/data.h.
#pragma once

#include <cstdint>

#include "model/kernel.h"

namespace norvath::inline NORVATH_PRODUCT {

struct TGMType;
struct TKnooppunt;
struct TAansluiting;

// One generic load model of a connection (an item of TAansluiting.GMs).
struct TGM : TObject {
  TGMType* GMtype = nullptr;  // a type of the network's GMTypeLijst, not owned
  double P = 0;
  double CosPhi = 0;
  int8_t KleinApparaatFasen = 0;  // phases of small appliances
  bool NetbewustLaden = false;    // grid-aware charging
  bool Afregelen = false;         // curtailment
  double _P = 0;                  // working values of a calculation
  double _Q = 0;
  uint8_t Uitgeschakeld = 0;  // switched-off state
};

// A group of identical customer connections spread along a cable. The group
// owns its dummy node, which is in no network list, and the connection data
// the connections share; that connection sits on the dummy node (Knooppunt)
// but is not in the node's ElementLijst.
struct TKabelAansluiting : TObject {
  int16_t EersteAfstand = 0;      // from the cable's first end to the first connection
  int16_t TussenAfstand = 0;      // between successive connections
  int16_t ResterendeAfstand = 0;  // from the last connection to the second end
  int16_t Aantal = 0;             // number of connections
  TOwned<TKnooppunt> DummyKnooppunt;
  TOwned<TAansluiting> Aansluiting;
};

}  // namespace norvath::inline NORVATH_PRODUCT
