// One-terminal elements: the base TElement with its presentation, the source
// and machine classes, loads, shunts and inverter-connected elements with
// their control curves, and the customer connection. Include "model/data.h",
// not this header.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/data_base.h"
#include "model/kernel.h"

namespace norvath::inline NORVATH_PRODUCT {

// Declared in other parts of the model.
struct TKnooppunt;
struct TKnooppuntPresentatie;
struct TMeetveld;
struct TPatroon;
struct TGedrag;
struct TGroei;

// Type records.
struct THarmonischenType;
struct TSynGenType;
struct TSynMotType;
struct TAsynGenType;
struct TAsynMotType;
struct TTrafotype;
struct TNulTrafoType;
struct TWindturbineType;
struct TRendementType;
struct TKabeltype;
struct TOVType;

// Result holders.
struct TLFElementResult;
struct TALFElementResult;
struct TIECElementResult;
struct TFAElementResult;
struct THlfElementResult;
struct TIEC61363NevenResult;
struct TVlamboogResult;
struct TBetrouwbaarheidResult;
struct TBeveiligingSimulatieKnoopResult;
struct TBeveiligingSelectiviteitKnoopResult;
struct TBeveiligingSingleFaultElementResult;
struct TBeveiligingsAnalyseElementResult;
struct TLSElementResult;
struct TLF9ElementResult;
struct TKortsluitElementResult;
struct TH9ElementResult;
struct TFlikkerElementResult;
struct TAllesElementResult;
struct TNettoetsElementResult;
struct TKwirlElementResult;
struct TMonitorElementResult;
struct TAlternatieveSelectiviteitResult;
struct TMacroResult;
struct TQuickLFElementResult;
struct TQuickFAElementResult;
struct TQuickFAElementStartResult;
struct TLFTrafoBelResult;
struct TKostenResult;
struct TLFAccuResult;
struct TDorvFaultsResult;
struct TKortsluitFaultsResult;
struct TKortsluitTakResult;
struct TSpanningsVastheidKnoopResult;

// ---------------------------------------------------------------------------
// Control curves of loads and inverter-connected elements

// Characteristic of a control: output at five input points.
struct TRegelCurve {
  TOffsetArray<double, 1, 5> Input;
  TOffsetArray<double, 1, 5> Output;
};

// Characteristic of the P(f) control: input points in Hz.
struct TRegelCurveHz {
  TOffsetArray<double, 1, 5> Input_Hz;
  TOffsetArray<double, 1, 5> Output;
};

// Active power as a function of voltage.
struct TPUregeling {
  bool Aanwezig = false;
  TRegelCurve Curve;
};

// Active power as a function of voltage, battery form.
struct TAccuPUregeling {
  bool Aanwezig = false;
  int8_t Soort = 0;
  TRegelCurve Curve;
};

// Active power as a function of frequency.
struct TPfregeling {
  bool Aanwezig = false;
  TRegelCurveHz Curve;
};

// Active power as a function of the current in up to three measure fields.
struct TPIregeling {
  bool Aanwezig = false;
  TRegelCurve Curve;
  TOffsetArray<TMeetveld*, 1, 3> Meetvelden;
};

// Active power as a function of current, battery form.
struct TAccuPIregeling {
  bool Aanwezig = false;
  int8_t Soort = 0;
  TRegelCurve Curve;
  TOffsetArray<TMeetveld*, 1, 3> Meetvelden;
};

// Reactive-power control of a wind turbine or PV installation.
struct TQregeling {
  int8_t Soort = 0;
  double Cosref = 0;
  bool Inductief = false;
  bool GeenPgeenQ = false;  // no reactive power without active power
  TRegelCurve Curve;
};

// Reactive-power control of a battery.
struct TAccuQregeling {
  int8_t Soort = 0;
  double Cosref = 0;
  int32_t Richting = 0;  // direction of the reactive power
  bool GeenPgeenQ = false;
  TRegelCurve Curve;
};

// ---------------------------------------------------------------------------
// Element kinds and the base element

// The concrete class of an element; the ordinal is the element kind number.
enum TElementSoort : uint8_t {
  GeenElementSoort = 0,
  Netvoeding = 1,
  SynGen = 2,
  SynMot = 3,
  AsynGen = 4,
  AsynMot = 5,
  Belasting = 6,
  TrafoBel = 7,
  Condensator = 8,
  Spoel = 9,
  Nultrafo = 10,
  Windturbine = 11,
  Aansluiting = 12,
  Accu = 13,
  PV = 14,
  Opwekker = 15,
};

// Voltage behaviour: constant current, constant power, constant admittance.
enum TBelastingGedragSoort : uint8_t { bgI = 0, bgS = 1, bgY = 2 };

// Powers per phase (a, b, c) and per phase pair of an unbalanced load.
struct TFaseVermogens {
  double Pa = 0;
  double Qa = 0;
  double Pb = 0;
  double Qb = 0;
  double Pc = 0;
  double Qc = 0;
  double Pab = 0;
  double Qab = 0;
  double Pac = 0;
  double Qac = 0;
  double Pbc = 0;
  double Qbc = 0;
};

}  // namespace norvath::inline NORVATH_PRODUCT

// The fields only one product's elements have (TElementDelta,
// TElementPresentatieDelta, TNetvoedingDelta, TAsynMotDelta, TBelastingDelta,
// TAccuDelta, TPVDelta): ketmar/ or dorv/ model/delta_element.h.
#include "model/delta_element.h"

namespace norvath::inline NORVATH_PRODUCT {

// The calculation results of a element and the label strings drawn beside it
// (edit values, results, faults): no step of a conversion reads or writes
// them, so a element read from a file holds one null pointer for them.
struct TElementResults : TObject {
  TStringList EditFirstStrings;
  TStringList EditSymStrings;
  TStringList ResultFirstStrings;
  TStringList ResultSymStrings;
  TOwned<TLFElementResult> LFResult;
  TOwned<TALFElementResult> ALFResult;
  TOwned<TLFElementResult> MLFResult;
  TOwned<TIECElementResult> IECResult;
  TOwned<TFAElementResult> FAResult;
  TOwned<THlfElementResult> HlfResult;
  TOwned<TIEC61363NevenResult> IEC61363Result;
  TOwned<TVlamboogResult> VlamboogResult;
  TOwned<TBetrouwbaarheidResult> BetrouwbaarheidResult;
  TOwned<TBeveiligingSimulatieKnoopResult> BeveiligingSimulatieResult;
  TOwned<TBeveiligingSelectiviteitKnoopResult> BeveiligingSelectiviteitResult;
  TOwned<TBeveiligingSingleFaultElementResult> BeveiligingSingleFaultResult;
  TOwned<TBeveiligingsAnalyseElementResult> BeveiligingsAnalyseResult;
  TOwned<TLSElementResult> LSResult;
  TOwned<TLF9ElementResult> LF9Result;
  TOwned<TKortsluitElementResult> KortsluitResult;
  TOwned<TH9ElementResult> H9Result;
  TOwned<TFlikkerElementResult> FlikkerResult;
  TOwned<TAllesElementResult> AllesResult;
  TOwned<TNettoetsElementResult> NettoetsResult;
  TOwned<TKwirlElementResult> KwirlResult;
  TOwned<TMonitorElementResult> MonitorResult;
  TOwned<TLFElementResult> PGMResult;
  TOwned<TLFElementResult> FDResult;
  TOwned<TLFElementResult> SCResult;
  TOwned<TAlternatieveSelectiviteitResult> AlternatieveSelectiviteitResult;
  TOwned<TMacroResult> MacroResult;
  TOwned<TLFElementResult> SaveLFResult;
  TOwned<TLFElementResult> SaveMLFResult;
  TOwned<TIECElementResult> SaveIECResult;
  TOwned<TFAElementResult> SaveFAResult;
  TOwned<TBetrouwbaarheidResult> SaveBetrouwbaarheidResult;
  TOwned<TLSElementResult> SaveLSResult;
  TOwned<TLF9ElementResult> SaveLF9Result;
  TOwned<TH9ElementResult> SaveH9Result;
  TOwned<TQuickLFElementResult> QuickLFResult;
  TOwned<TQuickFAElementResult> QuickFAResult;
  TOwned<TQuickFAElementStartResult> QuickFAStartResult;
  TOwned<TLF9ElementResult> QuickLF9Result;
};

// Base of the one-terminal elements; only its derived classes are created.
struct TElement : TKetmarObject, TElementDelta {
  int16_t SubNr = 0;  // number within the node in the older positional files
  std::string Naam;
  TStringList Bijzonderheden;
  std::string Notitie;
  bool Closed = false;  // connection to the node closed (in service)
  bool _Closed = false;
  std::string Veld;  // bay of the node the element is connected in
  double Faalfrequentie = 0;
  double Reparatieduur = 0;
  double Onderhoudsfrequentie = 0;
  double Onderhoudsduur = 0;
  double Onderhoudsafbreekduur = 0;
  bool NietPreferent = false;
  TPatroon* Patroon = nullptr;
  TPatroon* _Patroon = nullptr;
  TOwnedList<TObject> ProfielTypeKoppelingLijst;
  TKnooppunt* Knooppunt = nullptr;
  TOwned<TElementResults> ResultBlok;  // nil until first used (Results)
  int32_t Index = 0;
};

// The element's result block, created on first use.
inline TElementResults& Results(TElement& Obj) {
  if (!Obj.ResultBlok) Obj.ResultBlok = std::make_unique<TElementResults>();
  return *Obj.ResultBlok;
}

// An element drawn on one sheet, hanging from its node's presentation there.
struct TElementPresentatie : TKetmarObjectPresentatie, TElementPresentatieDelta {
  TKnooppuntPresentatie* KnooppuntPresentatie = nullptr;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t FirstStringsX = 0;  // offsets of the label, symbol text, note and icon
  int32_t FirstStringsY = 0;
  int32_t SymStringsX = 0;
  int32_t SymStringsY = 0;
  int32_t NotitieX = 0;
  int32_t NotitieY = 0;
  bool VlagOmgekeerd = false;  // flag symbol drawn mirrored
  TRect SleepRect;
};

// ---------------------------------------------------------------------------
// Sources and machines

// Grid feed (source).
struct TNetvoeding : TElement, TNetvoedingDelta {
  double Uref = 0;  // per unit
  double Sk2nom = 0;
};

enum TSynGenRegeling : uint8_t { sgrCos = 0, sgrU = 1, sgrQ = 2 };

// Synchronous generator.
struct TSynGen : TElement {
  TSynGenRegeling Regeling = sgrCos;
  TSynGenRegeling _Regeling = sgrCos;
  double Pref = 0;
  double _Pref = 0;
  double fPStatiek = 0;  // f/P droop
  bool IsochroneRegeling = false;
  bool _IsochroneRegeling = false;
  double Cosref = 0;
  double _Cosref = 0;
  double Qref = 0;
  double _Qref = 0;
  double Uref = 0;       // per unit
  double UQstatiek = 0;  // U/Q droop
  TKnooppunt* RegelKnooppunt = nullptr;
  TMeetveld* RegelMeetveld = nullptr;
  int8_t QgrensTaktiek = 0;  // 2: the limits of PQgrens apply
  // Row 1: active-power points; row 2: reactive-power limits at those points.
  TOffsetArray<TOffsetArray<double, 1, 10>, 1, 2> PQgrens;
  bool Inductief = false;
  int32_t N = 0;  // star-point earthing; 2: earthed at AardingsKnooppunt
  double Re = 0;
  double Xe = 0;
  TKnooppunt* AardingsKnooppunt = nullptr;
  bool Nood = false;  // emergency generator
  double Pnom_ = 0;
  TOwned<TSynGenType> SynGenType;
  TOwned<THarmonischenType> HarmonischenType;
};

enum TSynMotRegeling : uint8_t { smrCos = 0, smrQ = 1 };

// Synchronous motor.
struct TSynMot : TElement {
  TSynMotRegeling Regeling = smrCos;
  TSynMotRegeling _Regeling = smrCos;
  double Pmech = 0;
  double _Pmech = 0;
  double Cosref = 0;
  double _Cosref = 0;
  double Qref = 0;
  double _Qref = 0;
  bool Capacitief = false;
  TMeetveld* RegelMeetveld = nullptr;
  bool NietTerug = false;  // no contribution to short-circuit currents
  int32_t N = 0;
  double Re = 0;
  double Xe = 0;
  TKnooppunt* AardingsKnooppunt = nullptr;
  TOwned<TSynMotType> SynMotType;
};

// Asynchronous generator.
struct TAsynGen : TElement {
  double Pref = 0;
  double _Pref = 0;
  bool N = false;  // star point earthed
  double Re = 0;
  double Xe = 0;
  TOwned<TAsynGenType> AsynGenType;
};

// Asynchronous motor, or a group of identical motors.
struct TAsynMot : TElement, TAsynMotDelta {
  double Pmech = 0;
  double _Pmech = 0;
  int32_t Aansluitwijze = 0;  // connection and starting method; 1 soft starter
  double CosOmvormer = 0;
  double IaInom = 0;  // starting current over rated current
  double ta = 0;      // starting time
  bool NietTerug = false;
  bool N = false;
  double Re = 0;
  double Xe = 0;
  TOwned<TAsynMotType> AsynMotType;
  TOwned<THarmonischenType> HarmonischenType;
};

// ---------------------------------------------------------------------------
// Loads

// A customer behind a load; every part is kept as text exactly as read.
struct TBelastingKlant {
  std::string EAN;
  std::string GecontracteerdVermogen;
  std::string GecontracteerdVermogenTeruglevering;
};

// Load.
struct TBelasting : TElement, TBelastingDelta {
  double P = 0;
  double _P = 0;
  double Q = 0;
  double _Q = 0;
  TPatroon* QPatroon = nullptr;  // separate profile of the reactive power
  TGedrag* Gedrag = nullptr;
  TGroei* Groei = nullptr;
  int32_t Grootverbruikers = 0;
  int32_t Royaalverbruikers = 0;
  int32_t Kleinverbruikers = 0;
  TStringList MAVRO;  // identifiers in the outside load-data system
  std::vector<TBelastingKlant> Klanten;
  int32_t N = 0;
  double Re = 0;
  double Xe = 0;
  TKnooppunt* AardingsKnooppunt = nullptr;
  TOwned<THarmonischenType> HarmonischenType;  // nil until first used (BelastingHarmonischen)
  bool HarmonischeImpedantie = false;
};

// Load part of a transformer load; its profile is the element's Patroon.
struct TTrafoBelBelasting {
  double P = 0;
  double _P = 0;
  double Q = 0;
  double _Q = 0;
  TGedrag* Gedrag = nullptr;
  TGroei* Groei = nullptr;
};

// Generation part of a transformer load.
struct TTrafoBelOpwekking {
  double P = 0;
  double _P = 0;
  double Q = 0;
  double _Q = 0;
  TGroei* Groei = nullptr;
  TPatroon* Patroon = nullptr;
};

// PV part of a transformer load.
struct TTrafoBelPV {
  double Pnom = 0;
  double _Pnom = 0;
  TGroei* Groei = nullptr;
  TPatroon* Patroon = nullptr;
  double IkInom = 0;  // short-circuit current over rated current
};

// Thermal data of the transformer of a transformer load.
struct TTrafoBelThermisch {
  double HotspotFactor = 0;
  bool GeupgradePapier = false;
  double OmgevingsTemparatuurCorrectie = 0;
};

// Transformer load: a distribution transformer with what lies behind it.
struct TTrafoBel : TElement {
  TTrafoBelBelasting Belasting;
  TTrafoBelOpwekking Opwekking;
  TTrafoBelPV PV;
  TTrafoBelThermisch Thermisch;
  double EigenBmax = 0;
  int32_t Grootverbruikers = 0;
  int32_t Royaalverbruikers = 0;
  int32_t Kleinverbruikers = 0;
  TStringList MAVRO;
  std::vector<TBelastingKlant> Klanten;
  TOwned<THarmonischenType> HarmonischenType;
  TOwned<TTrafotype> TrafoType;
  int16_t Trapstand = 0;
  int16_t _Trapstand = 0;
  TOwned<TLFTrafoBelResult> LFTrafoBelResult;
  TOwned<TLFTrafoBelResult> MLFTrafoBelResult;
  TOwned<TLFTrafoBelResult> SaveLFTrafoBelResult;
  TOwned<TLFTrafoBelResult> SaveMLFTrafoBelResult;
  TOwned<TKostenResult> KostenResult;
};

// ---------------------------------------------------------------------------
// Shunts and earthing transformers

// Switching of a capacitor by voltage.
struct TCondensatorSpanningsRegeling {
  bool Aan = false;
  double Uin = 0;   // switch-in voltage
  double Uuit = 0;  // switch-out voltage
};

struct TCondensatorPassiefFilter {
  double Frequentie = 0;  // tuning frequency
  double Kwaliteit = 0;   // quality factor
};

struct TCondensatorActiefFilter {
  TMeetveld* Meetveld = nullptr;  // whose current is compensated
  double Inom = 0;
  TOffsetArray<double, 2, 100> Percentages;  // compensation per harmonic order
};

// Shunt capacitor or filter.
struct TCondensator : TElement {
  double Unom = 0;
  double Q = 0;
  double _Q = 0;
  int32_t N = 0;
  double Re = 0;
  double Xe = 0;
  TKnooppunt* AardingsKnooppunt = nullptr;
  TCondensatorSpanningsRegeling SpanningsRegeling;
  bool AlleenBijMotorstart = false;
  TCondensatorPassiefFilter PassiefFilter;
  TCondensatorActiefFilter ActiefFilter;
};

// Shunt coil.
struct TSpoel : TElement {
  double Unom = 0;
  double Q = 0;
  double _Q = 0;
  int32_t N = 0;
  double Re = 0;
  double Xe = 0;
  TKnooppunt* AardingsKnooppunt = nullptr;
  bool Regeling = false;  // switching by voltage
  double Uin = 0;
  double Uuit = 0;
};

// Earthing transformer.
struct TNultrafo : TElement {
  int32_t N = 0;
  double Re = 0;
  double Xe = 0;
  TKnooppunt* AardingsKnooppunt = nullptr;
  TOwned<TNulTrafoType> NulTrafoType;
};

// ---------------------------------------------------------------------------
// Inverter-connected elements

// What determines the output of a wind turbine.
enum TWindturbineOpgave : uint8_t { wtoV = 0, wtoP = 1 };

struct TWindturbineInverter {
  double kaa = 0;  // inverter factor k
  TPUregeling PUregeling;
  TPfregeling Pfregeling;
  TPIregeling PIregeling;
  TQregeling Qregeling;
};

// Wind turbine, or a group of identical turbines.
struct TWindturbine : TElement {
  int32_t Aantal = 0;
  TWindturbineOpgave Opgave = wtoV;
  double Windsnelheid = 0;
  double _Windsnelheid = 0;
  double Pref = 0;
  double _Pref = 0;
  double Ashoogte = 0;  // hub height
  TOwned<TWindturbineType> WindturbineType;
  TWindturbineInverter Inverter;
};

struct TAccuInverter {
  double Snom = 0;
  double Unom = 0;
  double IkInom = 0;
  double kaa = 0;
  TOwned<TRendementType> OplaadRendementType;
  TOwned<TRendementType> OntlaadRendementType;
  TAccuPUregeling PUregeling;
  TAccuPIregeling PIregeling;
  TAccuQregeling Qregeling;
};

// Battery.
struct TAccu : TElement, TAccuDelta {
  double Capaciteit = 0;
  double SoC = 0;  // state of charge, percent
  double __SoC = 0;
  double Pref = 0;
  double _Pref = 0;
  TAccuInverter Inverter;
  TOwned<THarmonischenType> HarmonischenType;
  TOwned<TLFAccuResult> LFAccuResult;
};

// One field of PV panels.
struct TPVPaneel {
  double Pnom = 0;
  double Orientatie = 0;  // degrees
  double Helling = 0;     // slope, degrees
};

struct TPVInverter {
  double Snom = 0;
  double Unom = 0;
  double IkInom = 0;
  double kaa = 0;
  double Cosk = 0;  // cos phi of the short-circuit current
  bool Capacitiefk = false;
  TOwned<TRendementType> RendementType;
  double Uuit = 0;  // switch-off voltage
  TPUregeling PUregeling;
  TPfregeling Pfregeling;
  TPIregeling PIregeling;
  TQregeling Qregeling;
};

// Photovoltaic installation.
struct TPV : TElement, TPVDelta {
  double Schaling = 0;
  double _Schaling = 0;
  double Breedtegraad = 0;
  double Lengtegraad = 0;
  TOffsetArray<TPVPaneel, 1, 3> Paneel;
  TPVInverter Inverter;
  TOwned<THarmonischenType> HarmonischenType;
};

// Generic generator whose kind of generation is a field.
struct TOpwekker : TElement {
  TElementSoort Soort = GeenElementSoort;  // SynGen, Windturbine or PV
  double Snom = 0;
  double P = 0;
  double _P = 0;
  double Q = 0;
  double _Q = 0;
  double IkInom = 0;
};

// ---------------------------------------------------------------------------
// Customer connections

enum TAansluitingSoort : uint8_t {
  asCombi = 0,
  asKV = 1,
  asGV = 2,
  asOV = 3,
  asLP = 4,
  asPV = 5,
  asWind = 6,
};

enum TWarmtepompsoort : uint8_t { wps1kW = 0, wpsGrond = 1, wpsLucht = 2 };

enum TWoningtype : uint8_t {
  wtOnbekend = 0,
  wtTussenWoning = 1,
  wtHoekWoning = 2,
  wtTweeOnderEenKapWoning = 3,
  wtVrijstaandeWoning = 4,
  wtAppartement = 5,
};

enum THemsRegime : uint8_t {
  hrEigenStroomEerst = 0,
  hrEerstTerugleveren = 1,
  hrLaterTerugleveren = 2,
  hrDesMorgensLeeg = 3,
  hrDesNachtsOpladen = 4,
  hrTimeaWinter = 5,
  hrTimeaZomer = 6,
  hrAverechts = 7,
};

using TGMDagVector = std::array<double, 192>;
using TGMMaandVector = std::array<double, 12>;

// Load behind the meter. P1 and Q1 serve single-phase connections, the
// per-phase and phase-to-phase values three-phase ones.
struct TAansluitingBelasting : TFaseVermogens {
  bool Aanwezig = false;
  TBelastingGedragSoort GedragSoort = bgI;
  double P1 = 0;
  double Q1 = 0;
  double InschakelFrequentie = 0;
};

// Generation behind the meter.
struct TAansluitingOpwekking : TFaseVermogens {
  bool Aanwezig = false;
  TBelastingGedragSoort GedragSoort = bgI;
  double P1 = 0;
  double Q1 = 0;
  TPatroon* Patroon = nullptr;
  double InschakelFrequentie = 0;
};

// Statistics of the GM load of a connection; no file carries them.
struct TGMAdmin {
  int32_t rt_int = 0;
  TOffsetArray<int32_t, 1, 3> AantalPerFase;
  TGMDagVector Gemiddelde{};
  TGMDagVector StandaardDeviatie{};
  TGMMaandVector MaandFactoren{};
};

// Public lighting behind a connection.
struct TAansluitingOV {
  bool Aanwezig = false;
  int16_t Aantal = 0;
  int8_t Fasen = 0;  // coded as TAansluiting.Fasen
  TOwned<TOVType> OVtype;
};

// Heat pumps behind a connection.
struct TAansluitingWarmtepomp {
  bool Aanwezig = false;
  double Aantal = 0;
  TWarmtepompsoort Soort = wps1kW;
  TWoningtype Woningtype = wtOnbekend;
  double Woonoppervlakte = 0;
  int32_t Bouwjaar = 0;
  double Cosnom = 0;
  TPatroon* Patroon = nullptr;
};

// P control of a connection's PV inverter.
struct TAansluitingPregeling {
  int8_t Soort = 0;
  TRegelCurve Curve;
};

// Q control of a connection's PV or wind inverter.
struct TAansluitingQregeling {
  int8_t Soort = 0;
  double Cosref = 0;
  bool GeenPgeenQ = false;
  TRegelCurve Curve;
};

struct TAansluitingPVInverter {
  double Snom = 0;
  TOwned<TRendementType> RendementType;
  int8_t Fasen = 0;
  double Uuit = 0;
  TAansluitingPregeling Pregeling;
  TAansluitingQregeling Qregeling;
};

// Cable from a connection to its PV or wind inverter.
struct TAansluitingKabel {
  double Doorsnede = 0;
  double Lengte = 0;
};

// PV installation behind a connection.
struct TAansluitingPV {
  bool Aanwezig = false;
  double Schaling = 0;
  TPatroon* Patroon = nullptr;
  TOffsetArray<TPVPaneel, 1, 3> Paneel;
  TAansluitingPVInverter Inverter;
  TAansluitingKabel Kabel;
};

struct TAansluitingWindmolenInverter {
  double Snom = 0;
  TOwned<TRendementType> RendementType;
  int8_t Fasen = 0;
  double Uuit = 0;
  TAansluitingQregeling Qregeling;
};

// Small wind turbine behind a connection.
struct TAansluitingWindmolen {
  bool Aanwezig = false;
  double Windsnelheid = 0;
  TPatroon* Patroon = nullptr;
  double Pnom = 0;
  int8_t Soort = 0;
  TAansluitingWindmolenInverter Inverter;
  TAansluitingKabel Kabel;
};

struct TAansluitingAccuInverter {
  double Snom = 0;
  TOwned<TRendementType> OplaadRendementType;
  TOwned<TRendementType> OntlaadRendementType;
  double Cosref = 0;
};

// Battery behind a connection.
struct TAansluitingAccu {
  bool Aanwezig = false;
  double Capaciteit = 0;
  int8_t Soort = 0;
  double SoC = 0;  // percent
  double __SoC = 0;
  double Pref = 0;
  TPatroon* Patroon = nullptr;
  TAansluitingAccuInverter Inverter;
};

// Home energy management behind a connection.
struct TAansluitingHEMS {
  bool Aanwezig = false;
  THemsRegime Regime = hrEigenStroomEerst;
  TOffsetArray<double, 1, 3> Parameter;
};

// Customer connection at a low-voltage node. Only Dorv networks hold them.
struct TAansluiting : TElement {
  std::string Adres;
  std::string Postcode;
  std::string Woonplaats;
  TOffsetArray<int8_t, 1, 3> k;  // network conductor of L1, L2, L3
  // Switches of the installation's earthing model.
  bool s_PE = false;
  bool s_Nh_PEh = false;
  bool s_PEh_PEh = false;
  bool s_PEh_a = false;
  bool s_Hh = false;
  bool s_h1_h3 = false;
  bool s_h2_h4 = false;
  double Ra = 0;
  std::string Aardingsconfiguratie;
  double Lengte = 0;
  TOwned<TKabeltype> Kabeltype;
  // A fuse type (TSmeltveiligheidType) or a current-protection type
  // (TStroomType), told apart by class; nil for none.
  TOwned<TObject> Beveiligingtype;
  int8_t Fasen = 0;  // 1 to 3: single-phase on that phase; 4: three-phase
  std::string Aansluitwaarde;
  double Iaardlek = 0;
  TAansluitingSoort Soort = asCombi;
  bool Risico = false;
  TAansluitingBelasting Belasting;
  // Old-format parts (SA load, cooking, charging point) until the reader
  // converts them; owned so that a rejected connection releases them too.
  TOwned<TObject> OudeSA;
  TOwnedList<TObject> GMs;  // GM items (TGM)
  TGMAdmin GMadmin;
  TOwned<TObject> OudeKoken;
  TAansluitingOV OV;
  TAansluitingWarmtepomp Warmtepomp;
  TOwned<TObject> OudeLaadpunt;
  TAansluitingOpwekking Opwekking;
  TAansluitingPV PV;
  TAansluitingWindmolen Windmolen;
  TAansluitingAccu Accu;
  TAansluitingHEMS HEMS;
  double GX = 0;
  double GY = 0;
  TGeoSerie GeoSerie;
  double IX = 0;
  double IY = 0;
  TOwned<TDorvFaultsResult> DorvResult;
  TOwned<TKortsluitFaultsResult> KortsluitFaultsResult;
  TOwned<TKortsluitTakResult> KortsluitTakResult;
  TOwned<TSpanningsVastheidKnoopResult> SpanningsVastheidResult;
};

}  // namespace norvath::inline NORVATH_PRODUCT
