// Nodes: the node with its bays, the node presentation and the rail system.
// The fields only one product's node has come from its delta header.
// Include "model/data.h", not this header.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/data_base.h"
#include "model/kernel.h"

namespace norvath::inline NORVATH_PRODUCT {

struct TRailType;
struct TElement;
struct TTak;
struct TDwTrafo;
struct TVermogenSchakelaar;
struct TRailSysteem;

// Result holders of a node.
struct TLFKnoopResult;
struct TALFKnoopResult;
struct TIECKnoopResult;
struct TFAKnoopResult;
struct THlfKnoopResult;
struct THswKnoopResult;
struct THtfKnoopResult;
struct TIEC61363KnoopResult;
struct TVlamboogResult;
struct TDynamischenKnoopResult;
struct TBetrouwbaarheidResult;
struct TBeveiligingSingleFaultKnoopResult;
struct TBeveiligingSimulatieKnoopResult;
struct TBeveiligingSelectiviteitKnoopResult;
struct TSpanningsdipKnoopResult;
struct TBeveiligingsAnalyseKnoopResult;
struct TBeveiligingValturResult;
struct TBeveiligingOmbrelKnoopResult;
struct TStoringsAnalyseResult;
struct TLSKnoopResult;
struct TDorvFaultsResult;
struct TKortsluitFaultsResult;
struct TSpanningsVastheidKnoopResult;
struct TLF9KnoopResult;
struct TH9KnoopResult;
struct TFlikkerKnoopResult;
struct TAllesKnoopResult;
struct TNettoetsKnoopResult;
struct TKwirlKnoopResult;
struct TGridConnectKnoopResult;
struct TMonitorKnoopResult;
struct TAlternatieveSelectiviteitResult;
struct TRestcapaciteitKnoopResult;
struct TMacroResult;
struct TQuickLFKnoopResult;
struct TQuickFAKnoopResult;
struct TQuickSVKnoopResult;

enum TInstallatieType : uint8_t {
  itOnbekend = 0,
  itOpenlucht = 1,
  itSchakelinstallatie = 2,
  itKabel = 3,
  itMotorveld = 4,
};

// Electrode configurations of the arc-flash calculation (IEEE 1584-2018).
enum TElektrodeConfiguratie : uint8_t {
  ecOnbekend = 0,
  ecVCB = 1,
  ecVCBB = 2,
  ecHCB = 3,
  ecVOA = 4,
  ecHOA = 5,
};

enum TKnooppuntSymbool : uint8_t {
  ksVerticaal = 0,
  ksHorizontaal = 1,
  ksDichteCirkel = 2,
  ksOpenCirkel = 3,
  ksHalfOpenCirkel = 4,
  ksDichtVierkant = 5,
  ksOpenVierkant = 6,
  ksHalfOpenVierkant = 7,
  ksDichteDriehoek = 8,
  ksOpenDriehoek = 9,
  ksDichteRuit = 10,
  ksOpenRuit = 11,
  ksDichteRechtHoek = 12,
  ksOpenRechthoek = 13,
  ksHalfOpenRechthoek = 14,
};

// One switchgear field (bay) of a node.
struct TKnooppuntVeld {
  std::string Naam;
  std::string Soort;
  TInstallatieType InstallatieType = itOnbekend;
  double GeleiderAfstand = 0;
  TElektrodeConfiguratie ElektrodeConfiguratie = ecOnbekend;
  std::array<double, 3> GeslotenAfmetingen{};  // height, width, depth
  std::string Naar;
  std::string Info;
};

// Settings of a differential protection; a circuit breaker's differential
// protection uses them too.
struct RDifferentiaalType {
  std::string Naam;
  double Tinput = 0;
  double Toutput = 0;
  int8_t InstellingSoort = 0;
  double dIgroot = 0;   // dI>
  double Tgroot = 0;    // t>
  double dIgroter = 0;  // dI>>
  double Tgroter = 0;   // t>>
  double m = 0;         // slope of the characteristic
  double dId = 0;       // differential current threshold
};

}  // namespace norvath::inline NORVATH_PRODUCT

// The fields only one product's node has (TKnooppuntDelta,
// TKnooppuntPresentatieDelta): ketmar/ or dorv/ model/delta_knoop.h.
#include "model/delta_knoop.h"

namespace norvath::inline NORVATH_PRODUCT {

// The calculation results of a node and the label strings drawn beside it
// (edit values, results, faults): no step of a conversion reads or writes
// them, so a node read from a file holds one null pointer for them.
struct TKnooppuntResults : TObject {
  TStringList EditUpStrings;
  TStringList ResultUpStrings;
  TStringList StoringStrings;
  TOwned<TLFKnoopResult> LFResult;
  TOwned<TALFKnoopResult> ALFResult;
  TOwned<TLFKnoopResult> MLFResult;
  TOwned<TIECKnoopResult> IECResult;
  TOwned<TFAKnoopResult> FAResult;
  TOwned<THlfKnoopResult> HlfResult;
  TOwned<THswKnoopResult> HswResult;
  TOwned<THtfKnoopResult> HtfResult;
  TOwned<TIEC61363KnoopResult> IEC61363Result;
  TOwned<TVlamboogResult> VlamboogResult;
  TOwned<TDynamischenKnoopResult> DynamischenResult;
  TOwned<TBetrouwbaarheidResult> BetrouwbaarheidResult;
  TOwned<TBeveiligingSingleFaultKnoopResult> BeveiligingSingleFaultResult;
  TOwned<TBeveiligingSimulatieKnoopResult> BeveiligingSimulatieResult;
  TOwned<TBeveiligingSelectiviteitKnoopResult> BeveiligingSelectiviteitResult;
  TOwned<TSpanningsdipKnoopResult> SpanningsdipResult;
  TOwned<TBeveiligingsAnalyseKnoopResult> BeveiligingsAnalyseResult;
  TOwned<TBeveiligingValturResult> BeveiligingValturResult;
  TOwned<TBeveiligingOmbrelKnoopResult> BeveiligingOmbrelResult;
  TOwned<TStoringsAnalyseResult> StoringsAnalyseResult;
  TOwned<TLSKnoopResult> LSResult;
  TOwned<TDorvFaultsResult> DorvResult;
  TOwned<TKortsluitFaultsResult> KortsluitResult;
  TOwned<TSpanningsVastheidKnoopResult> SpanningsVastheidResult;
  TOwned<TLF9KnoopResult> LF9Result;
  TOwned<TH9KnoopResult> H9Result;
  TOwned<TFlikkerKnoopResult> FlikkerResult;
  TOwned<TAllesKnoopResult> AllesResult;
  TOwned<TNettoetsKnoopResult> NettoetsResult;
  TOwned<TKwirlKnoopResult> KwirlResult;
  TOwned<TGridConnectKnoopResult> GridConnectResult;
  TOwned<TMonitorKnoopResult> MonitorResult;
  TOwned<TLFKnoopResult> PGMResult;
  TOwned<TLFKnoopResult> FDResult;
  TOwned<TLFKnoopResult> SCResult;
  TOwned<TAlternatieveSelectiviteitResult> AlternatieveSelectiviteitResult;
  TOwned<TRestcapaciteitKnoopResult> RestcapaciteitResult;
  TOwned<TMacroResult> MacroResult;
  TOwned<TLFKnoopResult> SaveLFResult;
  TOwned<TALFKnoopResult> SaveALFResult;
  TOwned<TLFKnoopResult> SaveMLFResult;
  TOwned<TIECKnoopResult> SaveIECResult;
  TOwned<TFAKnoopResult> SaveFAResult;
  TOwned<THlfKnoopResult> SaveHlfResult;
  TOwned<THswKnoopResult> SaveHswResult;
  TOwned<THtfKnoopResult> SaveHtfResult;
  TOwned<TBetrouwbaarheidResult> SaveBetrouwbaarheidResult;
  TOwned<TSpanningsdipKnoopResult> SaveSpanningsdipResult;
  TOwned<TRestcapaciteitKnoopResult> SaveRestcapaciteitResult;
  TOwned<TLSKnoopResult> SaveLSResult;
  TOwned<TLF9KnoopResult> SaveLF9Result;
  TOwned<TH9KnoopResult> SaveH9Result;
  TOwned<TQuickLFKnoopResult> QuickLFResult;
  TOwned<TQuickFAKnoopResult> QuickFAResult;
  TOwned<TLF9KnoopResult> QuickLF9Result;
  TOwned<TQuickSVKnoopResult> QuickSVResult;
};

// A point of the network at one nominal voltage. The branch, transformer
// and element lists only refer to objects; the elements in ElementLijst are
// owned by the node, which is how the network holds its elements.
struct TKnooppunt : TKetmarObject, TKnooppuntDelta {
  int32_t Nr = 0;
  std::string Naam;
  std::string ShortNaam;
  std::string ID;
  std::string Functie;
  TStringList Bijzonderheden;  // lines "key=value"
  std::string Notitie;
  double Unom = 0;  // kV
  double G = 0;     // simultaneity factor
  double _G = 0;
  double Faalfrequentie = 0;
  double Reparatieduur = 0;
  double Onderhoudsfrequentie = 0;
  double Onderhoudsduur = 0;
  double Onderhoudsafbreekduur = 0;
  bool VerreStatus = false;
  double GX = 0;
  double GY = 0;
  std::vector<TKnooppuntVeld> Velden;
  TRailSysteem* Railsysteem = nullptr;
  TOwnedList<TElement> ElementLijst;
  TRefList<TTak> FirstTakken;
  TRefList<TTak> SecTakken;
  TRefList<TDwTrafo> FirstDwTrafos;
  TRefList<TDwTrafo> SecDwTrafos;
  TRefList<TDwTrafo> ThirdDwTrafos;
  TOwned<TKnooppuntResults> ResultBlok;  // nil until first used (Results)
  uint8_t QuasiEilandIndex = 0;
  int32_t Volgnummer = 0;
  TKetmarObject* VolgVia = nullptr;
  int16_t Voedingnabij = 0;
  int32_t VoedingnabijAfstand = 0;
  int32_t Index = 0;
  int32_t EIndex = 0;
  int32_t RouteInt = 0;
  int8_t ProtectionLevel = 0;
  double IX = 0;
  double IY = 0;
};

// The node's result block, created on first use.
inline TKnooppuntResults& Results(TKnooppunt& Obj) {
  if (!Obj.ResultBlok) Obj.ResultBlok = std::make_unique<TKnooppuntResults>();
  return *Obj.ResultBlok;
}

// Where a node is drawn on one sheet; owned by the node's Presentaties.
struct TKnooppuntPresentatie : TKetmarObjectPresentatie, TKnooppuntPresentatieDelta {
  int32_t X = 0;
  int32_t Y = 0;
  TKnooppuntSymbool Symbool = ksVerticaal;
  int8_t SchuineTekst = 0;  // rotation of the label text
  int32_t UpStringsX = 0;
  int32_t UpStringsY = 0;
  int32_t StoringStringsX = 0;
  int32_t StoringStringsY = 0;
  int32_t NotitieX = 0;
  int32_t NotitieY = 0;
};

// Nodes that form one set of rails. Knooppunten refers; the nodes belong to
// the network.
struct TRailSysteem : TObject {
  bool Deleted = false;
  TGUID GUID;
  int32_t Nr = 0;
  std::string Naam;
  TRefList<TKnooppunt> Knooppunten;
  bool TijdelijkGrafischOntkoppeld = false;
};

}  // namespace norvath::inline NORVATH_PRODUCT
