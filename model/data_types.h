// The type records: the electrical data of one kind of equipment (cable type,
// transformer type, fuse type ...). Every network object that has equipment
// data owns its own record; library data is copied into it, never shared.
// Include "model/data.h", not this header.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/kernel.h"
#include "platform/types.h"

// The fields only one product's type records have (TKabeltypeDelta,
// TSpecialTrafotypeDelta, TAsynMotTypeDelta): ketmar/ or dorv/
// model/delta_types.h.
#include "model/delta_types.h"

namespace norvath::inline NORVATH_PRODUCT {

// Winding connection of a transformer side.
enum TSchakeling : uint8_t { sGeen = 0, sD = 1, sY = 2, sYN = 3, sZ = 4, sZN = 5 };

enum TSpecialTrafoSoort : uint8_t {
  stGeen = 0,
  stSpaarYd11 = 1,
  stSpaarYa0 = 2,
  stSpaarYNa0 = 3,
  stSpaarYNa0asym = 4,
  stBooster = 5,
  stAxa = 6,
  stRelo = 7,
  stDwars = 8,
  stScheefRS = 9,
  stScheefRT = 10
};

// What a GM type describes.
enum TGMIndicator : uint8_t {
  gmBelasting = 0,
  gmWP = 1,
  gmEV = 2,
  gmPV = 3,
  gmApparaat = 4,
  gmKoken = 5,
  gmBelastingProcent = 6
};

// One factor per quarter hour of a day, and one per month.
using TDagKwartierenArray = TOffsetArray<double, 1, 96>;
using TMaandArray = TOffsetArray<double, 1, 12>;

// One distribution component of a GM type.
struct TGMDistribution {
  double Gemiddelde = 0;
  double StandaardDeviatie = 0;
  TDagKwartierenArray Werkdagfactoren;
  TDagKwartierenArray Weekenddagfactoren;
  TMaandArray Maandfactoren;
};

// A point of a distance-protection characteristic.
struct TDistantiePunt {
  double R = 0;
  double X = 0;
  double Z = 0;
};

// One zone of a distance protection. Shapes: 'C' circle (Z of the first
// point), 'M' one R, X, Z point, 'P' polygon of points 0 to 4; any other
// character is an unknown shape.
struct TDistantieZone {
  bool Aanwezig = false;
  TChar Karakteristiek = 0;  // shape of the phase characteristic
  std::vector<TDistantiePunt> Punten;
  bool AardfoutAanwezig = false;
  TChar AardfoutKarakteristiek = 0;  // shape of the earth-fault characteristic
  std::vector<TDistantiePunt> AardfoutPunten;
};

struct TKabeltype : TObject, TKabeltypeDelta {
  std::string Naam;  // type name; the key by which the type is looked up and written
  std::string ShortNaam;
  std::string Info;         // free information text
  double Unom = 0;          // nominal voltage (kV)
  double Prijs = 0;         // price
  double R = 0;             // positive-sequence resistance per length
  double X = 0;             // positive-sequence reactance per length
  double C = 0;             // positive-sequence capacitance per length
  double TanDelta = 0;      // dielectric loss factor
  double R0 = 0;            // zero-sequence resistance per length
  double X0 = 0;            // zero-sequence reactance per length
  double C0 = 0;            // zero-sequence capacitance per length
  double Inom0 = 0;         // base rated current
  double G1 = 0;            // first ground resistivity of the rating table; a cable part picks G1..G3
  double Inom1 = 0;         // rated current at ground resistivity G1
  double G2 = 0;            // second ground resistivity
  double Inom2 = 0;         // rated current at ground resistivity G2
  double G3 = 0;            // third ground resistivity
  double Inom3 = 0;         // rated current at ground resistivity G3
  double Ik1s = 0;          // 1-second short-circuit current
  double TR = 0;            // temperature at which R is given
  double TInom = 0;         // conductor temperature at rated current
  double TIk1s = 0;         // conductor temperature that belongs to Ik1s
  double Frequentie = 0;    // frequency
  double Loopsnelheid = 0;  // pulse (propagation) velocity
  int8_t Voorkeur = 0;      // preference mark of a library entry
};

struct TTrafotype : TObject {
  std::string Naam;
  std::string ShortNaam;
  double Snom = 0;             // rated power (MVA)
  double Unom1 = 0;            // rated voltage of side 1 (kV)
  double Unom2 = 0;            // rated voltage of side 2 (kV)
  double Ukmin = 0;            // short-circuit voltage at the minimum tap
  double Uk = 0;               // short-circuit voltage at the nominal tap
  double Ukmax = 0;            // short-circuit voltage at the maximum tap
  double Pkmin = 0;            // load (copper) losses at the minimum tap
  double Pk = 0;               // load losses at the nominal tap
  double Pkmax = 0;            // load losses at the maximum tap
  double Pnul = 0;             // no-load losses
  double R0 = 0;               // zero-sequence resistance
  double Z0 = 0;               // zero-sequence impedance
  int8_t Zijde_Z0 = 0;         // side (1 or 2) to which R0 and Z0 refer
  double Inul = 0;             // no-load current
  double Ik2s = 0;             // 2-second short-circuit current
  double C1 = 0;               // capacitance of winding 1
  double C2 = 0;               // capacitance of winding 2
  double C12 = 0;              // capacitance between the windings
  TSchakeling Schak1 = sGeen;  // winding connection of side 1
  TSchakeling Schak2 = sGeen;  // winding connection of side 2
  int8_t Klok = 0;             // clock (phase-shift) number
  int8_t Tapzijde = 0;         // side that carries the tap changer
  double Tapgrootte = 0;       // voltage step per tap
  int16_t Tapmin = 0;          // lowest tap position
  int16_t Tapnom = 0;          // nominal tap position
  int16_t Tapmax = 0;          // highest tap position
  double Ki = 0;               // factor Ki
  double Tau = 0;              // time constant Tau
  bool Regelbaar = false;      // controllable
  int8_t Voorkeur = 0;
};

struct TSpecialTrafotype : TObject, TSpecialTrafotypeDelta {
  std::string Naam;
  TSpecialTrafoSoort Soort = stGeen;  // kind of special transformer
  std::string ShortNaam;
  double Snom = 0;        // rated power (MVA)
  double Unom1 = 0;       // rated voltage of side 1 (kV)
  double Unom2 = 0;       // rated voltage of side 2 (kV)
  double Ukmin = 0;       // short-circuit voltage at the minimum tap
  double Uknom = 0;       // short-circuit voltage at the nominal tap
  double Ukmax = 0;       // short-circuit voltage at the maximum tap
  double Pkmin = 0;       // load losses at the minimum tap
  double Pknom = 0;       // load losses at the nominal tap
  double Pkmax = 0;       // load losses at the maximum tap
  double Pnul = 0;        // no-load losses
  double Inul = 0;        // no-load current
  double R0 = 0;          // zero-sequence resistance
  double Z0 = 0;          // zero-sequence impedance
  double Uk0_12 = 0;      // zero-sequence short-circuit voltage between windings 1 and 2
  double Uk0_13 = 0;      // zero-sequence short-circuit voltage between windings 1 and 3
  double Uk0_23 = 0;      // zero-sequence short-circuit voltage between windings 2 and 3
  double Ik2s = 0;        // 2-second short-circuit current
  int8_t Tapzijde = 0;    // tap side
  double Tapgrootte = 0;  // voltage step per tap
  int16_t Tapmin = 0;     // lowest tap position
  int16_t Tapnom = 0;     // nominal tap position
  int16_t Tapmax = 0;     // highest tap position
  double Ki = 0;          // factor Ki
  double Tau = 0;         // time constant Tau
  int8_t Voorkeur = 0;
};

// Reactance coil type.
struct TSmoorSpoelType : TObject {
  std::string Naam;
  std::string ShortNaam;
  double Unom = 0;  // rated voltage
  double R = 0;     // positive-sequence resistance
  double X = 0;     // positive-sequence reactance
  double R0 = 0;    // zero-sequence resistance
  double X0 = 0;    // zero-sequence reactance
  double R2 = 0;    // negative-sequence resistance
  double X2 = 0;    // negative-sequence reactance
  double Inom = 0;  // rated current
  double Ik2s = 0;  // 2-second short-circuit current
  int8_t Voorkeur = 0;
};

// Three-winding transformer type.
struct TDwTrafoType : TObject {
  std::string Naam;
  double Snom1 = 0;            // rated power of winding 1 (MVA)
  double Snom2 = 0;            // rated power of winding 2 (MVA)
  double Snom3 = 0;            // rated power of winding 3 (MVA)
  double Unom1 = 0;            // rated voltage of winding 1 (kV)
  double Unom2 = 0;            // rated voltage of winding 2 (kV)
  double Unom3 = 0;            // rated voltage of winding 3 (kV)
  double Uk12min = 0;          // short-circuit voltage 1-2 at the minimum tap
  double Uk12 = 0;             // short-circuit voltage 1-2 at the nominal tap
  double Uk12max = 0;          // short-circuit voltage 1-2 at the maximum tap
  double Uk13min = 0;          // short-circuit voltage 1-3 at the minimum tap
  double Uk13 = 0;             // short-circuit voltage 1-3 at the nominal tap
  double Uk13max = 0;          // short-circuit voltage 1-3 at the maximum tap
  double Uk23min = 0;          // short-circuit voltage 2-3 at the minimum tap
  double Uk23 = 0;             // short-circuit voltage 2-3 at the nominal tap
  double Uk23max = 0;          // short-circuit voltage 2-3 at the maximum tap
  double Pk12 = 0;             // load losses 1-2
  double Pk13 = 0;             // load losses 1-3
  double Pk23 = 0;             // load losses 2-3
  double Sbij12 = 0;           // power to which Uk12 and Pk12 refer
  double Sbij13 = 0;           // power to which Uk13 and Pk13 refer
  double Sbij23 = 0;           // power to which Uk23 and Pk23 refer
  double Pnul = 0;             // no-load losses
  double R012 = 0;             // zero-sequence resistance 1-2
  double Z012 = 0;             // zero-sequence impedance 1-2
  double R013 = 0;             // zero-sequence resistance 1-3
  double Z013 = 0;             // zero-sequence impedance 1-3
  double R023 = 0;             // zero-sequence resistance 2-3
  double Z023 = 0;             // zero-sequence impedance 2-3
  double Inul = 0;             // no-load current
  double Ik2s1 = 0;            // 2-second short-circuit current of winding 1
  double Ik2s2 = 0;            // 2-second short-circuit current of winding 2
  double Ik2s3 = 0;            // 2-second short-circuit current of winding 3
  double C1 = 0;               // capacitance of winding 1
  double C2 = 0;               // capacitance of winding 2
  double C3 = 0;               // capacitance of winding 3
  double C12 = 0;              // capacitance between windings 1 and 2
  double C13 = 0;              // capacitance between windings 1 and 3
  double C23 = 0;              // capacitance between windings 2 and 3
  TSchakeling Schak1 = sGeen;  // winding connection of winding 1
  TSchakeling Schak2 = sGeen;  // winding connection of winding 2
  TSchakeling Schak3 = sGeen;  // winding connection of winding 3
  int8_t Klok12 = 0;           // clock number between windings 1 and 2
  int8_t Klok13 = 0;           // clock number between windings 1 and 3
  int8_t Tapzijde_u = 0;       // winding that carries the controlled tap changer
  double Tapgrootte_u = 0;     // voltage step per tap of the controlled tap changer
  int16_t Tapmin_u = 0;        // lowest position of the controlled tap changer
  int16_t Tapnom_u = 0;        // nominal position of the controlled tap changer
  int16_t Tapmax_u = 0;        // highest position of the controlled tap changer
  int8_t Tapzijde_i = 0;       // winding that carries the fixed tap changer
  double Tapgrootte_i = 0;     // voltage step per tap of the fixed tap changer
  int16_t Tapmin_i = 0;        // lowest position of the fixed tap changer
  int16_t Tapnom_i = 0;        // nominal position of the fixed tap changer
  int16_t Tapmax_i = 0;        // highest position of the fixed tap changer
  int8_t Voorkeur = 0;
};

struct TRailType : TObject {
  std::string Naam;
  double Unom = 0;         // rated voltage
  double Inom = 0;         // rated current
  double Ikdynamisch = 0;  // dynamic (peak) short-circuit strength
  double Ikthermisch = 0;  // thermal short-circuit strength
  double Tthermisch = 0;   // time to which Ikthermisch refers
  int8_t Symbool = 0;      // drawing symbol of the rail
  int8_t Voorkeur = 0;
};

struct TSynGenType : TObject {
  std::string Naam;
  double Unom = 0;                 // rated voltage
  double Snom = 0;                 // rated apparent power
  double Cosnom = 0;               // rated power factor
  double Qmin = 0;                 // lowest reactive power
  double Qmax = 0;                 // highest reactive power
  double Rg = 0;                   // stator resistance
  double Xd2sat = 0;               // saturated subtransient reactance
  int32_t Bekrachtiging = 0;       // excitation type
  int32_t Rotor = 0;               // rotor type
  double IkP = 0;                  // short-circuit current contribution IkP
  double Ufmax = 0;                // highest excitation voltage
  double Xdsat = 0;                // saturated synchronous reactance
  double Xl = 0;                   // leakage reactance
  double Xd = 0;                   // direct-axis synchronous reactance
  double Xq = 0;                   // quadrature-axis synchronous reactance
  double X0 = 0;                   // zero-sequence reactance
  double Xds = 0;                  // direct-axis transient reactance
  double Xqs = 0;                  // quadrature-axis transient reactance
  double Xdss = 0;                 // direct-axis subtransient reactance
  double Xqss = 0;                 // quadrature-axis subtransient reactance
  bool OpenCircTijdConst = false;  // the time constants are open-circuit time constants
  double Tds = 0;                  // direct-axis transient time constant
  double Tqs = 0;                  // quadrature-axis transient time constant
  double Tdss = 0;                 // direct-axis subtransient time constant
  double Tqss = 0;                 // quadrature-axis subtransient time constant
  bool bJinertia = false;          // inertia given as the moment of inertia Jinertia rather than as H
  double H = 0;                    // inertia constant
  double Jinertia = 0;             // moment of inertia
  double KD = 0;                   // damping factor
  double nnom = 0;                 // rated speed
  double Tdc = 0;                  // DC time constant
  bool TdcOnbekend = false;        // Tdc is unknown
  double Ikd = 0;                  // short-circuit current Ikd
  int8_t Voorkeur = 0;
};

struct TSynMotType : TObject {
  std::string Naam;
  double Unom = 0;                 // rated voltage
  double Pmnom = 0;                // rated mechanical power
  double Cosnom = 0;               // rated power factor
  double Rendement = 0;            // rated efficiency, in percent
  double p2 = 0;                   // load of operating point 2, per unit of rated power
  double n2 = 0;                   // efficiency η at operating point 2, in percent
  double p3 = 0;                   // load of operating point 3, per unit of rated power
  double n3 = 0;                   // efficiency η at operating point 3, in percent
  double p4 = 0;                   // load of operating point 4, per unit of rated power
  double n4 = 0;                   // efficiency η at operating point 4, in percent
  double p5 = 0;                   // load of operating point 5, per unit of rated power
  double n5 = 0;                   // efficiency η at operating point 5, in percent
  double Rg = 0;                   // stator resistance
  double Xd2sat = 0;               // saturated subtransient reactance
  double IaInom = 0;               // ratio of starting current to rated current
  double R_Xa = 0;                 // R/X ratio at starting
  int32_t Rotor = 0;               // rotor type
  double Xl = 0;                   // leakage reactance
  double Xd = 0;                   // direct-axis synchronous reactance
  double Xq = 0;                   // quadrature-axis synchronous reactance
  double X0 = 0;                   // zero-sequence reactance
  double Xds = 0;                  // direct-axis transient reactance
  double Xqs = 0;                  // quadrature-axis transient reactance
  double Xqss = 0;                 // quadrature-axis subtransient reactance
  bool OpenCircTijdConst = false;  // the time constants are open-circuit time constants
  double Tds = 0;                  // direct-axis transient time constant
  double Tqs = 0;                  // quadrature-axis transient time constant
  double Tdss = 0;                 // direct-axis subtransient time constant
  double Tqss = 0;                 // quadrature-axis subtransient time constant
  double H = 0;                    // inertia constant
  double KD = 0;                   // damping factor
  double IkP = 0;                  // short-circuit current contribution IkP
  double Tdc = 0;                  // DC time constant
  bool TdcOnbekend = false;        // Tdc is unknown
  int8_t Voorkeur = 0;
};

struct TAsynGenType : TObject {
  std::string Naam;
  double Unom = 0;               // rated voltage
  double Pnom = 0;               // rated power
  double IaInom = 0;             // ratio of starting current to rated current
  int8_t Polen = 0;              // number of poles
  double Toerental = 0;          // rated speed
  double KippKoppel = 0;         // breakdown (pull-out) torque
  double Cosnom = 0;             // rated power factor
  double R_X = 0;                // R/X ratio
  double p2 = 0;                 // load of operating point 2, per unit of rated power
  double cos2 = 0;               // power factor at operating point 2
  double p3 = 0;                 // load of operating point 3, per unit of rated power
  double cos3 = 0;               // power factor at operating point 3
  double p4 = 0;                 // load of operating point 4, per unit of rated power
  double cos4 = 0;               // power factor at operating point 4
  double p5 = 0;                 // load of operating point 5, per unit of rated power
  double cos5 = 0;               // power factor at operating point 5
  double AanloopKoppel = 0;      // starting torque
  double KipToerental = 0;       // speed at breakdown torque
  double J = 0;                  // moment of inertia
  double Rendement = 0;          // rated efficiency, in percent
  double k2 = 0;                 // load-torque coefficient k2
  double k1 = 0;                 // load-torque coefficient k1
  double k0 = 0;                 // load-torque coefficient k0
  bool DubbeleKooi = false;      // double-cage rotor
  bool EigenParam = false;       // own equivalent-circuit parameters (Rs ... Xr2l) are given
  bool TmechCharEnable = false;  // TmechChar is given
  bool TelCharEnable = false;    // TelChar is given
  // Torque-speed curves of 10 points: row 1 the first, row 2 the second coordinates.
  TOffsetArray<TOffsetArray<double, 1, 10>, 1, 2> TmechChar;  // mechanical
  TOffsetArray<TOffsetArray<double, 1, 10>, 1, 2> TelChar;    // electrical
  double Rs = 0;                                              // stator resistance
  double Xsl = 0;                                             // stator leakage reactance
  double Xm = 0;                                              // magnetising reactance
  double Rr = 0;                                              // rotor resistance
  double Xrl = 0;                                             // rotor leakage reactance
  double Rr2 = 0;                                             // second-cage rotor resistance
  double Xr2l = 0;                                            // second-cage rotor leakage reactance
  int8_t Voorkeur = 0;
};

struct TAsynMotType : TObject, TAsynMotTypeDelta {
  std::string Naam;
  double Unom = 0;               // rated voltage
  double Pmnom = 0;              // rated mechanical power
  double IaInom = 0;             // ratio of starting current to rated current
  int8_t Polen = 0;              // number of poles
  double Toerental = 0;          // rated speed
  double KippKoppel = 0;         // breakdown (pull-out) torque
  double Cosnom = 0;             // rated power factor
  double Rendement = 0;          // rated efficiency, in percent
  double R_X = 0;                // R/X ratio
  double p2 = 0;                 // load of operating point 2, per unit of rated power
  double cos2 = 0;               // power factor at operating point 2
  double n2 = 0;                 // efficiency η at operating point 2, in percent
  double p3 = 0;                 // load of operating point 3, per unit of rated power
  double cos3 = 0;               // power factor at operating point 3
  double n3 = 0;                 // efficiency η at operating point 3, in percent
  double p4 = 0;                 // load of operating point 4, per unit of rated power
  double cos4 = 0;               // power factor at operating point 4
  double n4 = 0;                 // efficiency η at operating point 4, in percent
  double p5 = 0;                 // load of operating point 5, per unit of rated power
  double cos5 = 0;               // power factor at operating point 5
  double n5 = 0;                 // efficiency η at operating point 5, in percent
  double AanloopKoppel = 0;      // starting torque
  double KipToerental = 0;       // speed at breakdown torque
  double J = 0;                  // moment of inertia
  double k2 = 0;                 // load-torque coefficient k2
  double k1 = 0;                 // load-torque coefficient k1
  double k0 = 0;                 // load-torque coefficient k0
  bool DubbeleKooi = false;      // double-cage rotor
  bool EigenParam = false;       // own equivalent-circuit parameters (Rs ... Xr2l) are given
  bool MotorStart = false;       // motor start
  bool TmechCharEnable = false;  // TmechChar is given
  bool TelCharEnable = false;    // TelChar is given
  // Torque-speed curves of 10 points: row 1 the first, row 2 the second coordinates.
  TOffsetArray<TOffsetArray<double, 1, 10>, 1, 2> TmechChar;  // mechanical
  TOffsetArray<TOffsetArray<double, 1, 10>, 1, 2> TelChar;    // electrical
  double Rs = 0;                                              // stator resistance
  double Xsl = 0;                                             // stator leakage reactance
  double Xm = 0;                                              // magnetising reactance
  double Rr = 0;                                              // rotor resistance
  double Xrl = 0;                                             // rotor leakage reactance
  double Rr2 = 0;                                             // second-cage rotor resistance
  double Xr2l = 0;                                            // second-cage rotor leakage reactance
  int8_t Voorkeur = 0;
};

// Earthing (zero-sequence) transformer type.
struct TNulTrafoType : TObject {
  std::string Naam;
  double R0 = 0;  // zero-sequence resistance
  double X0 = 0;  // zero-sequence reactance
  int8_t Voorkeur = 0;
};

struct TWindturbineType : TObject {
  std::string Naam;
  double Pnom = 0;            // rated power
  double Unom = 0;            // rated voltage
  double IkInom = 0;          // ratio of short-circuit current to rated current
  double R_X = 0;             // R/X ratio
  double WindCutIn = 0;       // cut-in wind speed
  double WindNom = 0;         // rated wind speed
  double WindCuttingOut = 0;  // wind speed at which cutting out begins
  double WindCuttedOut = 0;   // wind speed at which the turbine is cut out
  int8_t Voorkeur = 0;
};

// Load switch type.
struct TLastSchakelaarType : TObject {
  std::string Naam;
  std::string ShortNaam;
  double Unom = 0;         // rated voltage
  double Inom = 0;         // rated current
  double Ikmaak = 0;       // short-circuit making current
  double Ikdynamisch = 0;  // dynamic (peak) short-circuit strength
  double Ikthermisch = 0;  // thermal short-circuit strength
  double Tthermisch = 0;   // time to which Ikthermisch refers
  int8_t Voorkeur = 0;
};

// Fuse type.
struct TSmeltveiligheidType : TObject {
  std::string Naam;
  std::string ShortNaam;
  double Unom = 0;                // rated voltage
  double Inom = 0;                // rated current
  TOffsetArray<double, 1, 16> I;  // currents of the 16 points of the melting characteristic
  TOffsetArray<double, 1, 16> t;  // melting times of the same 16 points
  bool Driefasig = false;         // three-phase fuse
  int8_t Voorkeur = 0;
};

// Circuit breaker type.
struct TVermogenSchakelaarType : TObject {
  std::string Naam;
  std::string ShortNaam;
  double Unom = 0;         // rated voltage
  double Inom = 0;         // rated current
  double Schakeltijd = 0;  // switching time
  double Ikmaak = 0;       // short-circuit making current
  double Ikbreek = 0;      // short-circuit breaking current
  double Ikdynamisch = 0;  // dynamic (peak) short-circuit strength
  double Ikthermisch = 0;  // thermal short-circuit strength
  double Tthermisch = 0;   // time to which Ikthermisch refers
  int8_t Voorkeur = 0;
};

struct TSpanningMeetTrafoType : TObject {
  std::string Naam;
  std::string Klasse;             // accuracy class
  std::string Overzetverhouding;  // transfer ratio, as text
  double Vermogen = 0;            // rated burden
  int8_t Voorkeur = 0;
};

struct TStroomMeetTrafoType : TObject {
  std::string Naam;
  std::string Klasse;             // accuracy class
  std::string Overzetverhouding;  // transfer ratio, as text
  double Vermogen = 0;            // rated burden
  double Inom = 0;                // rated current
  double Ikdynamisch = 0;         // dynamic short-circuit strength
  double Ikthermisch = 0;         // thermal short-circuit strength
  double Tthermisch = 0;          // time to which Ikthermisch refers
  int8_t Voorkeur = 0;
};

// Current-protection type.
struct TStroomType : TObject {
  std::string Naam;
  std::string ShortNaam;
  double Inom = 0;     // rated current
  double Tinput = 0;   // input (measuring) delay
  double Toutput = 0;  // output (tripping) delay
  // Setting sort: which settings below are in use (0 the curve I/t, 1 three stages, 11 to 15 and 21 formula
  // stages, 31 and 32 two stages, 41 stages with Ilt/Ist); a negative sort marks a type without settings.
  int8_t InstellingSoort = 0;
  TOffsetArray<double, 1, 16> I;  // currents of the curve (setting sort 0)
  TOffsetArray<double, 1, 16> t;  // times of the curve (setting sort 0)
  double Igroot = 0;              // pick-up current of stage I>
  double Tgroot = 0;              // delay of stage I>
  double Igroter = 0;             // pick-up current of stage I>>
  double Tgroter = 0;             // delay of stage I>>
  double Igrootst = 0;            // pick-up current of stage I>>>
  double Tgrootst = 0;            // delay of stage I>>>
  double m = 0;                   // time multiplier
  double Alfa = 0;                // formula constant Alfa
  double Beta = 0;                // formula constant Beta
  double c = 0;                   // formula constant c
  double d = 0;                   // formula constant d
  double e = 0;                   // formula constant e
  double Id = 0;                  // current limit Id of the characteristic
  double Ilt = 0;                 // current Ilt (setting sort 41)
  double Ist = 0;                 // current Ist (setting sort 41)
  bool Uproportioneel = false;    // voltage-proportional pick-up
  double Afval = 0;               // drop-off to pick-up ratio
  double Treset = 0;              // reset time
  int8_t Resetmethode = 0;        // reset method
  int8_t Voorkeur = 0;
};

// Distance-protection type.
struct TDistantieType : TObject {
  std::string Naam;
  std::string ShortNaam;
  double Tinput = 0;              // input delay
  double Toutput = 0;             // output delay
  double Iegroot = 0;             // earth-fault current pick-up Ie>
  double Igroot = 0;              // overcurrent pick-up I>
  double Uklein = 0;              // undervoltage pick-up U<
  double Zklein = 0;              // underimpedance pick-up Z<
  double Kn = 0;                  // earth compensation factor
  double Knhoek = 0;              // angle of the earth compensation factor
  TOffsetArray<double, -1, 4> t;  // t[i] the time of zone i (-1, 1 to 3); t[0] and t[4] two further times
  TOffsetArray<TDistantieZone, -1, 3> Zone;  // zones -1 to 3
  int8_t Voorkeur = 0;
};

// Voltage-protection type.
struct TSpanningType : TObject {
  std::string Naam;
  std::string ShortNaam;
  double Unom = 0;      // rated voltage; a negative value marks a type without settings
  double Tinput = 0;    // input delay
  double Toutput = 0;   // output delay
  double Uklein = 0;    // undervoltage pick-up U<
  double Tklein = 0;    // delay T<
  double Ukleiner = 0;  // undervoltage pick-up U<<
  double Tkleiner = 0;  // delay T<<
  double Ugroot = 0;    // overvoltage pick-up U>
  double Tgroot = 0;    // delay T>
  double Ugroter = 0;   // overvoltage pick-up U>>
  double Tgroter = 0;   // delay T>>
  double Uegroot = 0;   // residual-voltage pick-up Ue>
  double Tegroot = 0;   // delay Te>
  int8_t Voorkeur = 0;
};

// GM type: a statistical load description with its distributions.
struct TGMType : TObject {
  int32_t Nr = 0;  // number of the GM type
  std::string Naam;
  TGMIndicator Indicator = gmBelasting;              // what the GM type describes
  double DefaultP = 0;                               // default power
  double DefaultCosPhi = 0;                          // default power factor
  double Correlatie = 0;                             // correlation
  TOffsetArray<TGMDistribution, 1, 4> Distribution;  // four distribution components
  TDagKwartierenArray TrendWerkdagfactoren;          // trend factor per quarter hour of a working day
  TDagKwartierenArray TrendWeekenddagfactoren;       // trend factor per quarter hour of a weekend day
  TMaandArray TrendMaandfactoren;                    // trend factor per month
  // Working data of a calculation, never filled here; copies of a GM type
  // share one array.
  std::shared_ptr<std::vector<double>> Runtime_Sampler;
  std::array<double, 2304> P95_runtime{};            // working data of a calculation; never filled here
  std::array<bool, 2304> P95_bepaald{};              // working flags of P95_runtime; never set here
};

// Lamp type of public lighting.
struct TOVType : TObject {
  std::string Naam;   // name of the lamp type of public lighting
  double Unom = 0;    // rated voltage of a lamp
  double Inom = 0;    // rated current of a lamp
  double Cosnom = 0;  // power factor of a lamp
  int8_t Voorkeur = 0;
};

// Profile type: 3456 factors whatever the sort says.
struct TPatroonType : TObject {
  std::string Naam;                 // name of the profile type
  int16_t Soort = 0;                // sort of profile; gives the number of factors the writers write
  TOffsetArray<double, 1, 3456> f;  // the profile factors
  int8_t Voorkeur = 0;
};

// Harmonic spectrum, orders 2 to 100.
struct THarmonischenType : TObject {
  std::string Naam;
  TOffsetArray<double, 2, 100> Percentages;  // magnitude of each harmonic order 2 to 100, in percent
  TOffsetArray<double, 2, 100> Hoeken;       // angle of each harmonic order 2 to 100
  int8_t Voorkeur = 0;
};

// Harmonic limits; only ever an element of a global list.
struct THarmonischenNormType : TObject {
  std::string Naam;
  std::array<double, 3> THDmax{};  // THD limits
  std::array<double, 147> Umax{};  // harmonic voltage limits
};

// Efficiency curve of an inverter.
struct TRendementType : TObject {
  std::string Naam;
  TOffsetArray<double, 1, 5> Input;   // input points of the efficiency curve (per unit of rated power)
  TOffsetArray<double, 1, 5> Output;  // efficiency at each input point (percent)
  int8_t Voorkeur = 0;
};

// Line conductor type; only ever an element of a global list.
struct TLijnGeleiderType : TObject {
  std::string Naam;
  double Unom = 0;   // rated voltage
  double Inom = 0;   // rated current
  double R = 0;      // resistance
  double Lint = 0;   // internal inductance
  double d_ext = 0;  // outer diameter
  double d_int = 0;  // inner diameter
  int8_t Voorkeur = 0;
};

// Another name under which a library type may appear.
struct TAliasType : TObject {
  std::string Alias;  // the other name under which a type may appear
  std::string Naam;   // name of the library type that the alias stands for
};

}  // namespace norvath::inline NORVATH_PRODUCT
