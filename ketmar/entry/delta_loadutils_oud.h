// The Ketmar old-format records: the growth given as 30 yearly percentages
// and the differential protection of the old files. Included by
// entry/loadutils_oud.h.
#pragma once

#include <cstdint>
#include <string>

#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

// A growth given as yearly percentages.
struct TOudeGroei : TOudeGroeiKop {
  TOffsetArray<double, 0, 30> Schaling;  // scaling per year, year 0 first
  TOffsetArray<double, 1, 30> Groei;     // growth per year in percent
  TOudeGroeiSoort GroeiSoort = bgExponentieel;
};

// The scaling at the start of year Jaar (0..30), the growth in percent of
// year Jaar (1..30), and every scaling set to 1.
inline double OudeSchaling(const TOudeGroei& G, int Jaar) { return G.Schaling[Jaar]; }
inline double OudeGroeiPercentage(const TOudeGroei& G, int Jaar) { return G.Groei[Jaar]; }
inline void SetOudeSchalingenToOne(TOudeGroei& G) {
  for (double& s : G.Schaling) s = 1.0;
}

// A differential protection record of the old files.
struct TDifferentiaalBeveiliging : TObject {
  int32_t Nr = 0;
  TRefList<TVermogenSchakelaar> VermogenSchakelaars;
  double dIgroot = 0;
  double Tgroot = 0;
  double dIgroter = 0;
  double Tgroter = 0;
  double k1 = 0;
  std::string Typenaam;
  TStringList Bijzonderheden;
  std::string Notitie;
};

// True when the protection spans at least three breakers whose nodes share
// one nominal voltage (nodes of Unom 0 at the head do not fix it). Knooppunt
// is the first node without a differential protection of its own, nil when
// none; breakers without a node are passed by.
bool TryFindKnooppunt(const TDifferentiaalBeveiliging& Beveiliging, TKnooppunt*& Knooppunt);

}  // namespace norvath::inline NORVATH_PRODUCT
