// The Dorv old-format records: the growth with one scaling and one growth
// value, the Strand-Axelsson, cooking and charging-point loads of a
// connection and the seven kinds of load spread along a cable. The readers of
// the oldest Dorv files create them; the conversions after reading turn them
// into connections and GM items. Connections and cables hold them as
// root-class objects (checked cast on use) and own them, so a rejected object
// releases them too. Included by entry/loadutils_oud.h.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

// A growth of the old files: one scaling and one growth value.
struct TOudeGroei : TOudeGroeiKop {
  double Schaling = 0;
  double Groei = 0;
  TOudeGroeiSoort GroeiSoort = bgExponentieel;
};

// One scaling and one growth serve every year: the scaling at the start of
// year Jaar (0..30), the growth in percent of year Jaar (1..30), and the
// scaling set to 1.
inline double OudeSchaling(const TOudeGroei& G, int /*Jaar*/) { return G.Schaling; }
inline double OudeGroeiPercentage(const TOudeGroei& G, int /*Jaar*/) { return G.Groei; }
inline void SetOudeSchalingenToOne(TOudeGroei& G) { G.Schaling = 1.0; }

// The load type of a Strand-Axelsson load: value set 1 goes with the first
// profile of the record holding it, set 2 with the second.
struct TBelastingType {
  std::string Naam;
  TOffsetArray<double, 1, 2> Cosinus;
  TOffsetArray<double, 1, 2> JaarVerbruik;  // negative: generation
  TOffsetArray<double, 1, 2> Alfa;
  TOffsetArray<double, 1, 2> Beta;
  bool Voorkeur = false;
};

// Strand-Axelsson load of a connection (TAansluiting.OudeSA).
struct TSA : TObject {
  bool Aanwezig = false;
  int16_t Aantal = 0;  // number of customers
  TOwned<TBelastingType> Belastingtype;
  TGroei* Groei = nullptr;
  TOffsetArray<TPatroon*, 1, 2> Patroon;  // profiles of value sets 1 and 2
};

// Cooking load of a connection (TAansluiting.OudeKoken).
struct TKoken : TObject {
  bool Aanwezig = false;
  double P = 0;
};

// Charging point of a connection (TAansluiting.OudeLaadpunt).
struct TLaadpunt : TObject {
  bool Aanwezig = false;
  double P = 0;
  int32_t V = 0;
  TPatroon* Patroon = nullptr;
};

// A load spread along a cable (an item of TKabel.OudeVerdeeldeBelastingen),
// at a distance along the cable.
struct TKabelOudeBelasting : TObject {
  int16_t Afstand = 0;
};

// A number of equal loads spread along a cable.
struct TKabelOudeBelastingen : TKabelOudeBelasting {
  int16_t Aantal = 0;
};

struct TKabelBelasting : TKabelOudeBelasting, TFaseVermogens {
  double G = 0;  // simultaneity factor
  TGroei* Groei = nullptr;
  TBelastingGedragSoort GedragSoort = bgI;
  TPatroon* Patroon = nullptr;
};

struct TKabelSA : TKabelOudeBelastingen {
  int8_t Fasen = 0;  // 1 to 3 one phase, 4 three-phase
  TOwned<TBelastingType> Belastingtype;
  TGroei* Groei = nullptr;
  TOffsetArray<TPatroon*, 1, 2> Patroon;
  std::array<uint8_t, 16> AantalPerFase{};  // per-phase counts; nothing reads them
};

struct TKabelOV : TKabelOudeBelastingen {
  int8_t Fasen = 0;
  TOwned<TOVType> OVType;
};

struct TKabelPV : TKabelOudeBelastingen {
  double Pnom = 0;
  double Orientatie = 0;
  double Helling = 0;
  double Cosref = 0;
  int8_t Fasen = 0;
};

struct TKabelWarmtepomp : TKabelOudeBelastingen {
  TWarmtepompsoort Soort = wps1kW;
  TWoningtype Woningtype{};
  double Woonoppervlakte = 0;
  double Cosnom = 0;
  TPatroon* Patroon = nullptr;
};

struct TKabelLaadpunt : TKabelOudeBelastingen {
  double P = 0;
  int32_t V = 0;
  TPatroon* Patroon = nullptr;
};

struct TKabelKoken : TKabelOudeBelastingen {
  double P = 0;
};

}  // namespace norvath::inline NORVATH_PRODUCT
