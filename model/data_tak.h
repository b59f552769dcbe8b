// Branches: the branch base and its presentation, lines, cables with their
// parts and joints, reactance coils, links, mutual couplings, and the
// two-winding and special transformers. Include "model/data.h", not this
// header.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/data_base.h"
#include "model/data_knoop.h"
#include "model/kernel.h"

namespace norvath::inline NORVATH_PRODUCT {

struct TKabeltype;
struct TTrafotype;
struct TSmoorSpoelType;
struct TSpecialTrafotype;

// Result holders of a branch.
struct TLFTakResult;
struct TALFTakResult;
struct TIECTakResult;
struct TFATakResult;
struct THlfTakResult;
struct TKostenResult;
struct TBetrouwbaarheidResult;
struct TBeveiligingSingleFaultTakResult;
struct TBeveiligingSimulatieTakResult;
struct TBeveiligingSelectiviteitTakResult;
struct TBeveiligingsAnalyseTakResult;
struct TBeveiligingValturResult;
struct TBeveiligingOmbrelTakResult;
struct TStoringsAnalyseResult;
struct TOmschakelbaarheidTakResult;
struct TNetopeningOptimalisatieResult;
struct TIEC61363NevenResult;
struct TVlamboogResult;
struct TLSTakResult;
struct TDorvTakResult;
struct TKortsluitTakResult;
struct TKortsluitFaultsResult;
struct TLF9TakResult;
struct TH9TakResult;
struct TAllesTakResult;
struct TNettoetsTakResult;
struct TZanduTakResult;
struct TKwirlTakResult;
struct TGridConnectTakResult;
struct TMonitorTakResult;
struct TMacroResult;
struct TQuickLFTakResult;
struct TQuickFATakResult;

// Enclosure of a transformer, for the ambient correction of IEC 60076-7.
enum TEnclosureType : uint8_t {
  etOutside = 0,
  etVaultNatural = 1,
  etBasementPoorVent = 2,
  etVaultBasementForced = 3,
  etKiosk = 4,
};

// Condition of the insulation paper, for the ageing model of IEC 60076-7.
enum TInsulationCondition : uint8_t {
  icFreeAir_Moist0_5 = 0,
  icFreeAir_Moist1_5 = 1,
  icFreeAir_Moist3_5 = 2,
  icWithAir_Moist0_5 = 3,
};

}  // namespace norvath::inline NORVATH_PRODUCT

// The fields only one product's branches have (TTakDelta, TKabelDelta,
// TLinkDelta, TTrafoDelta, TSpecialTrafoDelta): ketmar/ or dorv/
// model/delta_tak.h.
#include "model/delta_tak.h"

namespace norvath::inline NORVATH_PRODUCT {

// The calculation results of a branch and the label strings drawn beside it
// (edit values, results, faults): no step of a conversion reads or writes
// them, so a branch read from a file holds one null pointer for them.
struct TTakResults : TObject {
  TStringList EditFirstStrings;
  TStringList EditSecStrings;
  TStringList EditMidStrings;
  TStringList ResultFirstStrings;
  TStringList ResultSecStrings;
  TStringList ResultMidStrings;
  TStringList StoringStrings;
  TOwned<TLFTakResult> LFResult;
  TOwned<TALFTakResult> ALFResult;
  TOwned<TLFTakResult> MLFResult;
  TOwned<TIECTakResult> IECResult;
  TOwned<TFATakResult> FAResult;
  TOwned<THlfTakResult> HlfResult;
  TOwned<TKostenResult> KostenResult;
  TOwned<TBetrouwbaarheidResult> BetrouwbaarheidResult;
  TOwned<TBeveiligingSingleFaultTakResult> BeveiligingSingleFaultResult;
  TOwned<TBeveiligingSimulatieTakResult> BeveiligingSimulatieResult;
  TOwned<TBeveiligingSelectiviteitTakResult> BeveiligingSelectiviteitResult;
  TOwned<TBeveiligingsAnalyseTakResult> BeveiligingsAnalyseResult;
  TOwned<TBeveiligingValturResult> BeveiligingValturResult;
  TOwned<TBeveiligingOmbrelTakResult> BeveiligingOmbrelResult;
  TOwned<TStoringsAnalyseResult> StoringsAnalyseResult;
  TOwned<TOmschakelbaarheidTakResult> OmschakelbaarheidResult;
  TOwned<TNetopeningOptimalisatieResult> NetopeningOptimalisatieResult;
  TOwned<TIEC61363NevenResult> IEC61363Result;
  TOwned<TVlamboogResult> VlamboogResult;
  TOwned<TLSTakResult> LSResult;
  TOwned<TDorvTakResult> DorvResult;
  TOwned<TKortsluitTakResult> KortsluitResult;
  TOwned<TKortsluitFaultsResult> KortsluitFaultsResult;
  TOwned<TLF9TakResult> LF9Result;
  TOwned<TH9TakResult> H9Result;
  TOwned<TAllesTakResult> AllesResult;
  TOwned<TNettoetsTakResult> NettoetsResult;
  TOwned<TZanduTakResult> ZanduResult;
  TOwned<TKwirlTakResult> KwirlResult;
  TOwned<TGridConnectTakResult> GridConnectResult;
  TOwned<TMonitorTakResult> MonitorResult;
  TOwned<TLFTakResult> PGMResult;
  TOwned<TLFTakResult> FDResult;
  TOwned<TLFTakResult> SCResult;
  TOwned<TMacroResult> MacroResult;
  TOwned<TLFTakResult> SaveLFResult;
  TOwned<TLFTakResult> SaveMLFResult;
  TOwned<TIECTakResult> SaveIECResult;
  TOwned<TFATakResult> SaveFAResult;
  TOwned<TKostenResult> SaveKostenResult;
  TOwned<TBetrouwbaarheidResult> SaveBetrouwbaarheidResult;
  TOwned<TLSTakResult> SaveLSResult;
  TOwned<TLF9TakResult> SaveLF9Result;
  TOwned<TH9TakResult> SaveH9Result;
  TOwned<TQuickLFTakResult> QuickLFResult;
  TOwned<TQuickFATakResult> QuickFAResult;
  TOwned<TLF9TakResult> QuickLF9Result;
};

// A connection between two nodes; only the derived classes are created.
// The nodes are referred to, never owned.
struct TTak : TKetmarObject, TTakDelta {
  int32_t Nr = 0;
  std::string Naam;
  TStringList Bijzonderheden;  // lines "key=value"
  std::string Notitie;
  TKnooppunt* FirstKnoop = nullptr;
  TKnooppunt* SecKnoop = nullptr;
  bool FirstClosed = false;
  bool _FirstClosed = false;
  bool SecClosed = false;
  bool _SecClosed = false;
  std::string FirstVeld;  // bay of the side-1 node
  std::string SecVeld;    // bay of the side-2 node
  bool Grens = false;     // subnet border
  std::string FirstVoeding;
  std::string SecVoeding;
  double Faalfrequentie = 0;
  double Reparatieduur = 0;
  double Onderhoudsfrequentie = 0;
  double Onderhoudsduur = 0;
  double Onderhoudsafbreekduur = 0;
  double EigenBmax = 0;
  double EigenBmax_winter = 0;
  double EigenBmaxmax = 0;
  double EigenBmaxmax_winter = 0;
  std::vector<TGeoSerie> GeoSeriesLijst;  // geographic route, one or more series
  TOwnedList<TObject> ProfielTypeKoppelingLijst;
  TOwned<TTakResults> ResultBlok;  // nil until first used (Results)
  int32_t Volgnummer = 0;
  int32_t Index = 0;
  bool MaasBool = false;
  int16_t MaasgroepInt = 0;
};

// The branch's result block, created on first use.
inline TTakResults& Results(TTak& Obj) {
  if (!Obj.ResultBlok) Obj.ResultBlok = std::make_unique<TTakResults>();
  return *Obj.ResultBlok;
}

// Where a branch is drawn on one sheet; owned by the branch's Presentaties.
// The node presentations are referred to; the corner points are owned.
struct TTakPresentatie : TKetmarObjectPresentatie {
  TKnooppuntPresentatie* FirstKnooppuntPresentatie = nullptr;
  TKnooppuntPresentatie* SecKnooppuntPresentatie = nullptr;
  TOwnedList<THoekPunt> FirstHoeken;
  TOwnedList<THoekPunt> SecHoeken;
  int32_t FirstStringsX = 0;
  int32_t FirstStringsY = 0;
  int32_t SecStringsX = 0;
  int32_t SecStringsY = 0;
  int32_t MidStringsX = 0;
  int32_t MidStringsY = 0;
  int32_t StoringStringsX = 0;
  int32_t StoringStringsY = 0;
  int32_t NotitieX = 0;
  int32_t NotitieY = 0;
  bool FirstVlagOmgekeerd = false;
  bool SecVlagOmgekeerd = false;
};

// One part of a line. R to C0 are values of the whole part, not per length.
struct TVerbindingdeel : TObject {
  std::string Omschrijving;
  double Lengte = 0;
  double R = 0;
  double X = 0;
  double C = 0;
  double R0 = 0;
  double X0 = 0;
  double C0 = 0;
  double Inom = 0;
  double Ik1s = 0;   // permissible one-second short-circuit current
  double TR = 0;     // temperature (degC) at which R and R0 hold
  double TInom = 0;  // conductor temperature (degC) at Inom
  double TIk1s = 0;  // conductor temperature (degC) belonging to Ik1s
};

// A joint of a cable or line; owns its point.
struct TMof : TObject {
  std::string Type_;
  std::string Jaar;
  double Faalfrequentie = 0;
  TOwned<TGeoPunt> GeoPunt;
};

// One part of a cable; owns its type record (per-km values) and its route.
struct TKabeldeel : TObject {
  TOwned<TKabeltype> Kabeltype;
  double Lengte = 0;  // m
  double Rf = 0;      // ampacity factor
  int32_t Gselect = 0;  // rating used: 0 Inom0, 1 Inom1, 2 Inom2, 3 Inom3, other none
  int32_t Parallel = 0;
  std::string Jaar;
  TGeoSerie GeoSerie;
};

// An overhead line or other connection built from line parts.
struct TVerbinding : TTak {
  TOwnedList<TVerbindingdeel> Verbindingdelen;
  TOwnedList<TMof> Moffen;
  bool Weerstandsymbool = false;
};

// A cable built from cable parts.
struct TKabel : TTak, TKabelDelta {
  int32_t RailVastheid = 0;
  TOwnedList<TKabeldeel> Kabeldelen;
  TOwnedList<TMof> Moffen;
  double MofFaalfrequentie = 0;  // per joint
  TChar DynModel = 0;            // cable model code in dynamic calculations
  int16_t DynSecties = 0;
  bool DynGeenC = false;
  double Itoe = 0;
};

// A reactance coil; owns its type record.
struct TSmoorSpoel : TTak {
  TOwned<TSmoorSpoelType> SmoorSpoelType;
};

// A zero-impedance connection; Inom and Ik1s apply only when Beperkt holds.
struct TLink : TTak, TLinkDelta {
  int32_t RailVastheid = 0;
  bool Beperkt = false;
  double Inom = 0;
  double Ik1s = 0;
};

// Mutual zero-sequence coupling between two lines; the lines are referred
// to, never owned.
struct TMutueel : TObject {
  bool Deleted = false;
  TVerbinding* Verbinding1 = nullptr;
  TVerbinding* Verbinding2 = nullptr;
  double R00 = 0;
  double X00 = 0;
  int32_t GroepIndex = 0;
};

// A load-dependent set-point characteristic of a transformer voltage control.
struct TTrafoBelastingafhankelijk {
  TOffsetArray<int32_t, 1, 2> Pmin;  // [1] P<, [2] P<< (%)
  TOffsetArray<double, 1, 2> Umin;   // [1] U<, [2] U<<
  TOffsetArray<int32_t, 1, 2> Pmax;  // [1] P>, [2] P>> (%)
  TOffsetArray<double, 1, 2> Umax;   // [1] U>, [2] U>>
};

// Automatic voltage control of a two-winding transformer's tap changer.
struct TTrafoSpanningsRegeling {
  bool EigenAanwezig = false;
  int8_t Status = 0;
  int8_t _Status = 0;
  int8_t Meetzijde = 0;  // 1 or 2
  TKnooppunt* RegelKnooppunt = nullptr;
  double Uset = 0;  // kV
  double Uband = 0;
  int8_t InstellingSoort = 0;  // 1..4 select an entry of Belastingafhankelijk
  double Rc = 0;
  double Xc = 0;
  bool Terugc = false;  // compound also when power flows back
  TOffsetArray<TTrafoBelastingafhankelijk, 1, 4> Belastingafhankelijk;
  TKetmarObject* MeesterTrafo = nullptr;  // must be a transformer
};

// Non-linear (saturation) model of a transformer in dynamic calculations;
// the arrays are per leg.
struct TTrafoDynamischen {
  bool NietLineairModel = false;
  TOffsetArray<double, 1, 3> KnikFlux;
  TOffsetArray<double, 1, 3> LmVerhouding;
  bool RemanenteFlux = false;
  TOffsetArray<double, 1, 3> RemanenteFluxPoot;
};

struct TTrafoPaper {
  bool IsThermallyUpgraded = false;
  TInsulationCondition Condition = icFreeAir_Moist0_5;
};

struct TTrafoAmbient {
  TEnclosureType EnclosureType = etOutside;
  double Correctie = 0;  // ambient-temperature correction of the enclosure
};

// Thermal model of a transformer (IEC 60076-7).
struct TTrafoThermisch {
  double x = 0;
  double y = 0;
  double k11 = 0;
  double k21 = 0;
  double k22 = 0;
  int32_t tto = 0;  // oil time constant (minutes)
  int32_t ttw = 0;  // winding time constant (minutes)
  double HotspotFactor = 0;
  double RatedWindingOilGradient = 0;
  double RatedTopOilRise = 0;
  double InitialTopOilRise = 0;
  TTrafoPaper Paper;
  TTrafoAmbient Ambient;
};

// A two-winding transformer; owns its type record.
struct TTrafo : TTak, TTrafoDelta {
  TOwned<TTrafotype> TrafoType;
  double Snom_ = 0;
  bool Stepup = false;
  int8_t Klok_ = 0;
  double FaseDraaiing = 0;
  double _Fasedraaiing = 0;
  int8_t N1 = 0;
  double Re1 = 0;
  double Xe1 = 0;
  TKnooppunt* AardingsKnooppunt1 = nullptr;
  int8_t N2 = 0;
  double Re2 = 0;
  double Xe2 = 0;
  TKnooppunt* AardingsKnooppunt2 = nullptr;
  double Trapstand = 0;
  double _Trapstand = 0;
  std::array<double, 2> __Trapstand{};  // working room, unused
  TTrafoSpanningsRegeling SpanningsRegeling;
  TTrafoDynamischen Dynamischen;
  TTrafoThermisch Thermisch;
};

// Impedance data of a special transformer at one tap position.
struct TSpecialTrafoTrapstandData {
  int16_t Trapstand = 0;
  double Uk = 0;
  double Pk = 0;
  double Z0 = 0;
};

// Voltage control of a special transformer: one load-dependent setting, no
// controlled node and no master transformer.
struct TSpecialTrafoSpanningsRegeling {
  bool EigenAanwezig = false;
  int8_t Status = 0;
  int8_t _Status = 0;
  int8_t Meetzijde = 0;
  double Uset = 0;
  double Uband = 0;
  int8_t InstellingSoort = 0;
  double Rc = 0;
  double Xc = 0;
  bool Terugc = false;
  TOffsetArray<int32_t, 1, 2> Pmin;
  TOffsetArray<double, 1, 2> Umin;
  TOffsetArray<int32_t, 1, 2> Pmax;
  TOffsetArray<double, 1, 2> Umax;
};

struct TSpecialTrafoVermogensRegeling {
  bool Aanwezig = false;
  bool Aan = false;
  double Pmin = 0;
  double Pmax = 0;
};

// A special transformer (autotransformer, booster, quadrature or phase-angle
// regulator); owns its type record.
struct TSpecialTrafo : TTak, TSpecialTrafoDelta {
  TOwned<TSpecialTrafotype> SpecialTrafoType;
  std::vector<TSpecialTrafoTrapstandData> Trapstand_Uk_Pk_Z0;  // in file order
  double Snom_ = 0;
  double FaseDraaiing = 0;
  double _Fasedraaiing = 0;
  bool VoorMotorstart = false;
  int8_t N = 0;
  double Re = 0;
  double Xe = 0;
  double Trapstand = 0;  // phase a
  double _Trapstand = 0;
  double Trapstand_b = 0;
  double _Trapstand_b = 0;
  double Trapstand_c = 0;
  double _Trapstand_c = 0;
  std::array<double, 2> __Trapstand{};  // working room, unused
  TSpecialTrafoSpanningsRegeling SpanningsRegeling;
  TSpecialTrafoVermogensRegeling VermogensRegeling;
};

}  // namespace norvath::inline NORVATH_PRODUCT
