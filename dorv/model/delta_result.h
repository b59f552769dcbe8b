// The Dorv form of the result classes whose fields differ per product. No
// part of the library creates or reads them; they are only released with
// their owner. Included by model/data_result.h.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/calc.h"
#include "model/geleider.h"
#include "model/kernel.h"

namespace norvath::inline NORVATH_PRODUCT {

struct TAllesLSKnoop {
  bool Berekend = false;
  float Uavond = 0;
  float Umiddag = 0;
};
struct TAllesDorv {
  bool Berekend = false;
  double Voelgraad = 0;
  float Tvrij = 0;
  bool Veilig = false;
};
struct TAllesKRTKnoop {
  bool Berekend = false;
  double Tk = 0;
  bool Netveilig = false;
  bool Selectief = false;
};
struct TAllesSV {
  bool Berekend = false;
  bool Spanningsvast = false;
  bool Impedantievast = false;
};

struct TAllesKnoopResult : TObject {
  TAllesLSKnoop LS;
  TAllesDorv Dorv;
  TAllesKRTKnoop KRT;
  TAllesSV SV;
};

struct TAllesLSTak {
  bool Berekend = false;
  double I1max = 0;
  double I2max = 0;
  double BelastinggraadMax = 0;
  double I1min = 0;
  double I2min = 0;
  double BelastinggraadMin = 0;
};
struct TAllesDorvTak {
  bool Berekend = false;
  int32_t NOnveilig = 0;
};
struct TAllesKRTTak {
  bool Berekend = false;
  bool KortsluitVast = false;
};

struct TAllesTakResult : TObject {
  TAllesLSTak LS;
  TAllesDorvTak Dorv;
  TAllesKRTTak KRT;
};

struct TAllesLSElement {
  bool Berekend = false;
  double Iavond = 0;
  double Imiddag = 0;
  double Belastinggraadavond = 0;
  double Belastinggraadmiddag = 0;
  double Uavond = 0;
  double Umiddag = 0;
};
struct TAllesKRTElement {
  bool Berekend = false;
  double Tk = 0;
  bool Netveilig = false;
  bool Selectief = false;
  bool KortsluitVast = false;
};

struct TAllesElementResult : TObject {
  TAllesLSElement LS;
  TAllesDorv Dorv;
  TAllesKRTElement KRT;
  TAllesSV SV;
};

// The control record of a combined calculation.
struct TAllesControl {
  bool LS_NetbewustLaden = false;
  bool LS_InvertersNietUitschakelen = false;
  bool Dorv_Berekenen = false;
  std::array<bool, 20> KRT_SluitingArray{};
  TSubBerekening SV_Soort = sbGeen;
};

// One entry per conductor.
struct TAlternatieveSelectiviteitResult : TObject {
  TDorvGeleiderIntegerArray VoedingsAfstand;
  TDorvGeleiderStringListArray VoedingsRouteLijst;
  TDorvGeleiderBooleanArray Selectief;
  TDorvGeleiderStringListArray VoedingsRouteStringList;
  bool GeheelSelectief = false;
};

struct TNettoetsTakResult : TObject {
  float BelastinggraadAvond_voor = 0;
  float BelastinggraadMiddag_voor = 0;
  float BelastinggraadAvond_na = 0;
  float BelastinggraadMiddag_na = 0;
  bool BelastinggraadProbleemAvond = false;
  bool BelastinggraadProbleemMiddag = false;
};

struct TNettoetsElementResult : TObject {
  double Iavond_voor = 0;
  double Imiddag_voor = 0;
  double Uavond_voor = 0;
  double Umiddag_voor = 0;
  double BelastinggraadAvond_voor = 0;
  double BelastinggraadMiddag_voor = 0;
  double Iavond_na = 0;
  double Imiddag_na = 0;
  double Uavond_na = 0;
  double Umiddag_na = 0;
  double BelastinggraadAvond_na = 0;
  double BelastinggraadMiddag_na = 0;
  bool SpanningsProbleemAvond = false;
  bool SpanningsProbleemMiddag = false;
  bool BelastinggraadProbleemAvond = false;
  bool BelastinggraadProbleemMiddag = false;
};

struct TNettoetsNetwerkResult : TObject {
  std::string EAN;
  std::string NieuweAansluitwaarde;
  TElementSoort Toepassing = GeenElementSoort;
  TCalculationOptions CalculationOptions;
};

}  // namespace norvath::inline NORVATH_PRODUCT
