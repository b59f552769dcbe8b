// The calculation-result classes. Every holder (network, node, branch,
// three-winding transformer, element, secondary object) keeps one owned slot
// per calculation kind; this library performs no calculation, so no routine
// fills a slot and every slot stays nil. The classes carry the references
// between results and the settings a network result was computed with, not
// the quantities of the calculations.
// Include "model/data.h", not this header.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_set>

#include "model/ThreadDict.h"
#include "model/calc.h"
#include "model/kernel.h"

namespace norvath::inline NORVATH_PRODUCT {

// The kind of domain of a computed result series.
enum TDomeinSoort : uint8_t {
  dsDatum = 0,
  dsIndex = 1,
  dsDatumtijd = 2,
};

// Releases a result dictionary together with its values, each value once:
// the dictionary itself never frees a value.
struct TFreeResultsDict {
  template <class V>
  void operator()(TThreadDict<uint64_t, V*>* dict) const {
    std::unordered_set<V*> freed;
    for (uint64_t key : dict->Keys()) {
      V* value = nullptr;
      if (dict->TryGetValue(key, value) && freed.insert(value).second) delete value;
    }
    delete dict;
  }
};

// A result dictionary from 64-bit keys to values the result owns.
template <class V>
using TResultsDict = std::unique_ptr<TThreadDict<uint64_t, V*>, TFreeResultsDict>;

// Parts held by other results.
struct TDorvFaultResult : TObject {};
struct TThermischTrafoResult : TObject {};
struct TThermischKabelResult : TObject {};

// Results on the network as a whole; those of a calculation with its own
// settings keep a copy of the options it ran with.
struct TLFNetwerkResult : TObject {
  TCalculationOptions CalculationOptions;
};
struct TALFNetwerkResult : TObject {};
struct TMLFNetwerkResult : TObject {
  TCalculationOptions CalculationOptions;
};
struct TIECNetwerkResult : TObject {
  TCalculationOptions CalculationOptions;
};
struct TBasicNetwerkResult : TObject {
  TCalculationOptions CalculationOptions;
};
struct TFANetwerkResult : TObject {};
struct TBetrouwbaarheidNetwerkResult : TObject {
  TCalculationOptions CalculationOptions;
};
struct TBeveiligingSingleFaultNetwerkResult : TObject {
  TCalculationOptions CalculationOptions;
};
struct TBeveiligingSimulatieNetwerkResult : TObject {
  TCalculationOptions CalculationOptions;
};
struct TBeveiligingSelectiviteitNetwerkResult : TObject {
  TCalculationOptions CalculationOptions;
};
struct TBeveiligingAnalyseNetwerkResult : TObject {};
struct THarmLFNetwerkResult : TObject {
  TCalculationOptions CalculationOptions;
};
struct THarmSweepNetwerkResult : TObject {
  TCalculationOptions CalculationOptions;
};
struct TToonFrequentNetwerkResult : TObject {
  TCalculationOptions CalculationOptions;
};
struct TDynamischenNetwerkResult : TObject {
  TCalculationOptions CalculationOptions;
};
struct TVlamboogNetwerkResult : TObject {};
struct TBeveiligingCompanyNetwerkResult : TObject {
  TCalculationOptions CalculationOptions;
};
struct TSANetwerkResult : TObject {
  TCalculationOptions CalculationOptions;
};
struct TLSNetwerkResult : TObject {
  TCalculationOptions CalculationOptions;
};
struct TDorvNetwerkResult : TObject {
  TCalculationOptions CalculationOptions;
};
struct TKRTNetwerkResult : TObject {
  TCalculationOptions CalculationOptions;
};
struct TSVNetwerkResult : TObject {
  TCalculationOptions CalculationOptions;
};
struct TAllesNetwerkResult : TObject {
  TCalculationOptions CalculationOptions;
};
struct TLF9NetwerkResult : TObject {
  TCalculationOptions CalculationOptions;
};
struct TZanduNetwerkResult : TObject {
  TCalculationOptions CalculationOptions;
};
struct TKwirlNetwerkResult : TObject {
  TCalculationOptions CalculationOptions;
};
struct TGridConnectNetwerkResult : TObject {};
struct TQuickFANetwerkStartResult : TObject {};
struct TPGMNetwerkResult : TObject {};
struct TFDNetwerkResult : TObject {};
struct TSCNetwerkResult : TObject {};

// Results on nodes; several are shared with other holders.
struct TLFKnoopResult : TObject {};
struct TALFKnoopResult : TObject {};
struct TIECKnoopResult : TObject {};
struct TFAKnoopResult : TObject {};
struct THlfKnoopResult : TObject {};
struct THswKnoopResult : TObject {};
struct THtfKnoopResult : TObject {};
struct TIEC61363KnoopResult : TObject {};
struct TVlamboogResult : TObject {};
struct TDynamischenKnoopResult : TObject {};
struct TBetrouwbaarheidResult : TObject {
  TOwnedList<TObject> BItems;
};
struct TBeveiligingSingleFaultKnoopResult : TObject {};
struct TBeveiligingSimulatieKnoopResult : TObject {};
struct TBeveiligingSelectiviteitKnoopResult : TObject {};
struct TSpanningsdipKnoopResult : TObject {};
struct TBeveiligingsAnalyseKnoopResult : TObject {};
struct TBeveiligingValturResult : TObject {};
struct TBeveiligingOmbrelKnoopResult : TObject {};
struct TStoringsAnalyseResult : TObject {};
struct TLSKnoopResult : TObject {};
struct TDorvFaultsResult : TObject {
  TResultsDict<TDorvFaultResult> ResultsDict;
  TOwned<TDorvFaultResult> WorstCase;
};
struct TKortsluitFaultsResult : TObject {};
struct TSpanningsVastheidKnoopResult : TObject {};
struct TLF9KnoopResult : TObject {};
struct TH9KnoopResult : TObject {};
struct TFlikkerKnoopResult : TObject {};
struct TNettoetsKnoopResult : TObject {};
struct TKwirlKnoopResult : TObject {};
struct TGridConnectKnoopResult : TObject {};
struct TMonitorKnoopResult : TObject {};
struct TRestcapaciteitKnoopResult : TObject {};
struct TMacroResult : TObject {};
struct TQuickLFKnoopResult : TObject {};
struct TQuickFAKnoopResult : TObject {};
struct TQuickSVKnoopResult : TObject {};

// Results on branches.
struct TLFTakResult : TObject {
  TOwned<TThermischTrafoResult> ThermischTrafoResult;
  TOwned<TThermischKabelResult> ThermischKabelResult;
};
struct TALFTakResult : TObject {};
struct TIECTakResult : TObject {};
struct TFATakResult : TObject {};
struct THlfTakResult : TObject {};
struct TKostenResult : TObject {};
struct TBeveiligingSingleFaultTakResult : TObject {};
struct TBeveiligingSimulatieTakResult : TObject {};
struct TBeveiligingSelectiviteitTakResult : TObject {};
struct TBeveiligingsAnalyseTakResult : TObject {};
struct TBeveiligingOmbrelTakResult : TObject {};
struct TOmschakelbaarheidTakResult : TObject {};
struct TNetopeningOptimalisatieResult : TObject {};
struct TIEC61363NevenResult : TObject {};
struct TLSTakResult : TObject {
  TOwned<TLSKnoopResult> U1;
  TOwned<TLSKnoopResult> U2;
};
struct TDorvTakResult : TObject {};
struct TKortsluitTakResult : TObject {
  TResultsDict<TRefList<TObject>> ResultsDict;
};
struct TLF9TakResult : TObject {
  TOwned<TLF9KnoopResult> U1;
  TOwned<TLF9KnoopResult> U2;
};
struct TH9TakResult : TObject {};
struct TZanduTakResult : TObject {};
struct TKwirlTakResult : TObject {};
struct TGridConnectTakResult : TObject {};
struct TMonitorTakResult : TObject {};
struct TQuickLFTakResult : TObject {};
struct TQuickFATakResult : TObject {};

// Results on three-winding transformers.
struct TLFDwTrafoResult : TObject {};
struct TALFDwTrafoResult : TObject {};
struct TIECDwTrafoResult : TObject {};
struct TFADwTrafoResult : TObject {};
struct THlfDwTrafoResult : TObject {};
struct TBeveiligingSingleFaultDwTrafoResult : TObject {};
struct TBeveiligingsAnalyseDwTrafoResult : TObject {};
struct TMonitorDwTrafoResult : TObject {};
struct TQuickLFDwTrafoResult : TObject {};
struct TQuickFADwTrafoResult : TObject {};

// Results on one-terminal elements.
struct TLFElementResult : TObject {};
struct TALFElementResult : TObject {};
struct TIECElementResult : TObject {};
struct TFAElementResult : TObject {};
struct THlfElementResult : TObject {};
struct TBeveiligingSingleFaultElementResult : TObject {};
struct TBeveiligingsAnalyseElementResult : TObject {};
struct TLSElementResult : TObject {
  TOwned<TLSKnoopResult> Uachter;
};
struct TLF9ElementResult : TObject {
  TOwned<TLF9KnoopResult> U;
  TOwned<TLF9KnoopResult> Uachter;
  TOwned<TLF9KnoopResult> Upv;
  TOwned<TLF9KnoopResult> Uwind;
};
struct TKortsluitElementResult : TObject {
  TResultsDict<TRefList<TObject>> ResultsDict;
};
struct TH9ElementResult : TObject {};
struct TFlikkerElementResult : TObject {};
struct TKwirlElementResult : TObject {};
struct TMonitorElementResult : TObject {};
struct TQuickLFElementResult : TObject {};
struct TQuickFAElementResult : TObject {};
struct TQuickFAElementStartResult : TObject {};

// Results on transformer loads.
struct TLFTrafoBelResult : TObject {
  TOwned<TThermischTrafoResult> ThermischResult;
};

// Results on batteries.
struct TLFAccuResult : TObject {};

// Results on secondary objects.
struct TQuickLFSecundairResult : TObject {};
struct TQuickFASecundairResult : TObject {};
struct TLFSecundairResult : TObject {};
struct TIECSecundairResult : TObject {};
struct TBeveiligingSingleFaultSecundairResult : TObject {};
struct TBeveiligingsAnalyseSecundairResult : TObject {};
struct TBeveiligingOmbrelSecundairResult : TObject {};
struct TKortsluitSecundairResult : TObject {
  TResultsDict<TRefList<TObject>> ResultsDict;
};
struct TNettoetsSecundairResult : TObject {};
struct TOmschakelbaarheidSecundairResult : TObject {};

}  // namespace norvath::inline NORVATH_PRODUCT

// The result classes whose fields differ per product (TAllesKnoopResult,
// TAllesTakResult, TAllesElementResult, TAlternatieveSelectiviteitResult,
// TNettoetsTakResult, TNettoetsElementResult, TNettoetsNetwerkResult):
// ketmar/ or dorv/ model/delta_result.h.
#include "model/delta_result.h"
