// Three-winding transformers and their presentation. Include
// "model/data.h", not this header.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/data_base.h"
#include "model/data_knoop.h"
#include "model/data_tak.h"
#include "model/kernel.h"

namespace norvath::inline NORVATH_PRODUCT {

struct TDwTrafoType;

// Result holders of a three-winding transformer.
struct TLFDwTrafoResult;
struct TALFDwTrafoResult;
struct TIECDwTrafoResult;
struct TFADwTrafoResult;
struct THlfDwTrafoResult;
struct TKostenResult;
struct TBetrouwbaarheidResult;
struct TIEC61363NevenResult;
struct TBeveiligingSingleFaultDwTrafoResult;
struct TBeveiligingSimulatieTakResult;
struct TBeveiligingsAnalyseDwTrafoResult;
struct TStoringsAnalyseResult;
struct TAllesTakResult;
struct TNettoetsTakResult;
struct TMonitorDwTrafoResult;
struct TMacroResult;
struct TQuickLFDwTrafoResult;
struct TQuickFADwTrafoResult;

// Automatic voltage control of the controllable tap changer of a
// three-winding transformer. Unlike the two-winding one it has no controlled
// node, and the measured side is 1, 2 or 3.
struct TDwTrafoSpanningsRegeling {
  bool EigenAanwezig = false;
  int8_t Status = 0;
  int8_t _Status = 0;
  int32_t Meetzijde = 0;
  double Uset = 0;  // kV
  double Uband = 0;
  int8_t InstellingSoort = 0;  // 1..4 select an entry of Belastingafhankelijk
  double Rc = 0;
  double Xc = 0;
  bool Terugc = false;
  TOffsetArray<TTrafoBelastingafhankelijk, 1, 4> Belastingafhankelijk;
  TKetmarObject* MeesterTrafo = nullptr;  // must be a transformer
};

// The calculation results of a three-winding transformer and the label strings drawn beside it
// (edit values, results, faults): no step of a conversion reads or writes
// them, so a three-winding transformer read from a file holds one null pointer for them.
struct TDwTrafoResults : TObject {
  TStringList EditFirstStrings;
  TStringList EditSecStrings;
  TStringList EditThirdStrings;
  TStringList EditMidStrings;
  TStringList ResultFirstStrings;
  TStringList ResultSecStrings;
  TStringList ResultThirdStrings;
  TStringList ResultMidStrings;
  TOwned<TLFDwTrafoResult> LFResult;
  TOwned<TALFDwTrafoResult> ALFResult;
  TOwned<TLFDwTrafoResult> MLFResult;
  TOwned<TIECDwTrafoResult> IECResult;
  TOwned<TFADwTrafoResult> FAResult;
  TOwned<THlfDwTrafoResult> HlfResult;
  TOwned<TKostenResult> KostenResult;
  TOwned<TBetrouwbaarheidResult> BetrouwbaarheidResult;
  TOwned<TIEC61363NevenResult> IEC61363Result;
  TOwned<TBeveiligingSingleFaultDwTrafoResult> BeveiligingSingleFaultResult;
  TOwned<TBeveiligingSimulatieTakResult> BeveiligingSimulatieResult;
  TOwned<TBeveiligingsAnalyseDwTrafoResult> BeveiligingsAnalyseResult;
  TOwned<TStoringsAnalyseResult> StoringsAnalyseResult;
  TOwned<TAllesTakResult> AllesResult;
  TOwned<TNettoetsTakResult> NettoetsResult;
  TOwned<TMonitorDwTrafoResult> MonitorResult;
  TOwned<TLFDwTrafoResult> PGMResult;
  TOwned<TLFDwTrafoResult> FDResult;
  TOwned<TLFDwTrafoResult> SCResult;
  TOwned<TMacroResult> MacroResult;
  TOwned<TLFDwTrafoResult> SaveLFResult;
  TOwned<TLFDwTrafoResult> SaveMLFResult;
  TOwned<TIECDwTrafoResult> SaveIECResult;
  TOwned<TFADwTrafoResult> SaveFAResult;
  TOwned<TKostenResult> SaveKostenResult;
  TOwned<TBetrouwbaarheidResult> SaveBetrouwbaarheidResult;
  TOwned<TQuickLFDwTrafoResult> QuickLFResult;
  TOwned<TQuickFADwTrafoResult> QuickFAResult;
};

// A transformer between three nodes; a network object of its own, not a
// branch. Owns its type record; the nodes are referred to.
struct TDwTrafo : TKetmarObject {
  int32_t Nr = 0;
  std::string Naam;
  TStringList Bijzonderheden;  // lines "key=value"
  std::string Notitie;
  TKnooppunt* FirstKnoop = nullptr;
  TKnooppunt* SecKnoop = nullptr;
  TKnooppunt* ThirdKnoop = nullptr;
  bool FirstClosed = false;
  bool _FirstClosed = false;
  bool SecClosed = false;
  bool _SecClosed = false;
  bool ThirdClosed = false;
  bool _ThirdClosed = false;
  std::string FirstVeld;
  std::string SecVeld;
  std::string ThirdVeld;
  TOwned<TDwTrafoType> DwTrafotype;
  double EigenBmax = 0;
  double EigenBmax_winter = 0;
  double EigenBmaxmax = 0;
  double EigenBmaxmax_winter = 0;
  double Snom1_ = 0;
  double Snom2_ = 0;
  double Snom3_ = 0;
  double FaseDraaiing12 = 0;
  double _Fasedraaiing12 = 0;
  double FaseDraaiing13 = 0;
  double _Fasedraaiing13 = 0;
  int8_t N1 = 0;
  double Re1 = 0;
  double Xe1 = 0;
  int8_t N2 = 0;
  double Re2 = 0;
  double Xe2 = 0;
  int8_t N3 = 0;
  double Re3 = 0;
  double Xe3 = 0;
  double Trapstand_u = 0;  // controllable tap changer
  double _Trapstand_u = 0;
  int16_t Trapstand_i = 0;  // settable (off-load) tap changer
  int16_t _Trapstand_i = 0;
  std::array<double, 2> __Trapstand_u{};  // working room, unused
  TDwTrafoSpanningsRegeling SpanningsRegeling;
  double Faalfrequentie = 0;
  double Reparatieduur = 0;
  double Onderhoudsfrequentie = 0;
  double Onderhoudsduur = 0;
  double Onderhoudsafbreekduur = 0;
  TOwned<TDwTrafoResults> ResultBlok;  // nil until first used (Results)
  int32_t Volgnummer = 0;
  int32_t Index = 0;
  bool MaasBool = false;
  int16_t MaasgroepInt = 0;
};

// The three-winding transformer's result block, created on first use.
inline TDwTrafoResults& Results(TDwTrafo& Obj) {
  if (!Obj.ResultBlok) Obj.ResultBlok = std::make_unique<TDwTrafoResults>();
  return *Obj.ResultBlok;
}

// Where a three-winding transformer is drawn on one sheet; owned by the
// transformer's Presentaties. Owns its position and corner points; the node
// presentations are referred to.
struct TDwTrafoPresentatie : TKetmarObjectPresentatie {
  TOwned<THoekPunt> Positie;
  TKnooppuntPresentatie* FirstKnooppuntPresentatie = nullptr;
  TKnooppuntPresentatie* SecKnooppuntPresentatie = nullptr;
  TKnooppuntPresentatie* ThirdKnooppuntPresentatie = nullptr;
  TOwnedList<THoekPunt> FirstHoeken;
  TOwnedList<THoekPunt> SecHoeken;
  TOwnedList<THoekPunt> ThirdHoeken;
  int32_t FirstStringsX = 0;
  int32_t FirstStringsY = 0;
  int32_t SecStringsX = 0;
  int32_t SecStringsY = 0;
  int32_t ThirdStringsX = 0;
  int32_t ThirdStringsY = 0;
  int32_t MidStringsX = 0;
  int32_t MidStringsY = 0;
  int32_t NotitieX = 0;
  int32_t NotitieY = 0;
};

}  // namespace norvath::inline NORVATH_PRODUCT
