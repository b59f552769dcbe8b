// The fields of the Ketmar node that the Dorv node does not have: rail type,
// installation, customer, differential protection and icon data, the supply
// area and the dynamic-fault flag. Included by model/data_knoop.h.
#pragma once

#include <cstdint>
#include <string>

#include "model/data_base.h"
#include "model/kernel.h"

namespace norvath::inline NORVATH_PRODUCT {

struct TRailType;
struct TVermogenSchakelaar;

// Installation data of a node for the arc-flash calculation.
struct TKnooppuntInstallatie {
  TInstallatieType Type_ = itOnbekend;
  bool Geaard = false;
  double GeleiderAfstand = 0;
  double Persoonsafstand = 0;
  bool Ingesloten = false;
  double Kb = 0;
  double Kp = 0;
  bool Kpmax = false;
  bool KbKpauto = false;
  double Kt = 0;
  TElektrodeConfiguratie ElektrodeConfiguratie = ecOnbekend;
  std::array<double, 3> GeslotenAfmetingen{};  // height, width, depth
  bool Lichtboogbeveiliging = false;
};

// Customer data of a node.
struct TKnooppuntKlant {
  std::string EAN;
  std::string Naam;
  std::string Adres;
  std::string Postcode;
  std::string Woonplaats;
  std::string FysiekNetvlak;
  double Aansluitcapaciteit = 0;
  double GecontracteerdVermogen = 0;
  double GecontracteerdVermogenTeruglevering = 0;
  std::string Contract;
};

// Differential protection of a node over a set of circuit breakers. Absent
// unless Aanwezig holds. Both breaker lists refer; the breakers belong to the
// network.
struct TKnooppuntDifferentiaalBeveiliging {
  bool Aanwezig = false;
  bool Actief = false;
  TRefList<TVermogenSchakelaar> VermogenSchakelaars;  // tripped by the protection
  RDifferentiaalType Type_;
  double k1 = 0;
  double k2 = 0;
  TRefList<TVermogenSchakelaar> MeeneemSchakelaars;  // tripped along (transfer trip)
};

// Icon label drawn at a node; an empty Tekst means no icon.
struct TKnooppuntIcoon {
  std::string Tekst;
  int32_t TekstKleur = 0;
  int32_t AchtergrondKleur = 0;
  int8_t Vorm = 0;
  int16_t Grootte = 0;
};

// Fields of TKnooppunt.
struct TKnooppuntDelta {
  int8_t GeenSpanningscontrole = 0;
  double EigenUmin = 0;
  double EigenUmax = 0;
  double EigendUmax = 0;
  double EigenBmax = 0;
  double EigenBmaxmax = 0;
  TOwned<TRailType> Railtype;
  TKnooppuntInstallatie Installatie;
  double TF_Freq = 0;   // ripple-control frequency
  double TF_Uperc = 0;  // ripple-control voltage (%)
  double TF_hoek = 0;   // ripple-control angle
  bool N_aanwezig = false;  // earthed
  double N_Re = 0;
  double N_Xe = 0;
  bool SlechtBereikbaar = false;
  TGeoSerie VoedingsgebiedGeoSerie;  // supply-area polygon
  TKnooppuntKlant Klant;
  TKnooppuntDifferentiaalBeveiliging DifferentiaalBeveiliging;
  TKnooppuntIcoon Icoon;
  bool DynFault = false;
};

// Fields of TKnooppuntPresentatie.
struct TKnooppuntPresentatieDelta {
  int32_t IcoonX = 0;
  int32_t IcoonY = 0;
};

}  // namespace norvath::inline NORVATH_PRODUCT
