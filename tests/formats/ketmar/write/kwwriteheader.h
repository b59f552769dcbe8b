// The network the Ketmar writer tests of the header sections, behaviours,
// growths, profiles and sheets write from, under a fixed clock; its growths
// and profiles, and the GUIDs and section text those tests share.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "formats/common/kwwriter.h"
#include "model/data.h"
#include "platform/seam.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT::testing::kwheader {

inline TGUID Guid(uint32_t D1) { return TGUID{D1, 0, 0, {}}; }

inline std::string GuidText(uint32_t D1) { return GUIDToString(Guid(D1)); }

using TSectionWriter = void (*)(TKwWriter&, const TNetwerk&);

inline std::string Section(const TKwTarget& Target, TSectionWriter Write, const TNetwerk& N) {
  TKwWriter W(Target, false);
  Write(W, N);
  return W.Out;
}

class TKwWriteHeader : public ::testing::Test {
 protected:
  TFixedClockSeam Clock;
  TSeamOverride Use{Clock};
  TNetwerkPtr Net = NewNetwerk();

  TGroei* AddGroei(std::vector<int32_t> Datum, std::vector<double> Schaling) {
    Net->GroeiLijst.push_back(std::make_unique<TGroei>());
    TGroei* G = Net->GroeiLijst.back().get();
    G->GUID = Guid(0x70);
    G->Naam = "g";
    G->Datum = std::move(Datum);
    G->Schaling = std::move(Schaling);
    return G;
  }
  TPatroon* AddPatroon(int16_t Soort) {
    Net->PatroonLijst.push_back(std::make_unique<TPatroon>());
    TPatroon* P = Net->PatroonLijst.back().get();
    P->GUID = Guid(0x80);
    P->PatroonType = std::make_unique<TPatroonType>();
    P->PatroonType->Soort = Soort;
    for (double& F : P->PatroonType->f) F = 1;
    return P;
  }
};

}  // namespace norvath::inline NORVATH_PRODUCT::testing::kwheader
