// The in-memory network of one file with its properties and options. Include
// "model/data.h", not this header: the network owns objects of every other
// part of the model, which must be complete where a network is released.
#pragma once

#include <cstdint>
#include <string>

#include "model/calc.h"
#include "model/kernel.h"

namespace norvath::inline NORVATH_PRODUCT {

struct TSheet;
struct TKnooppunt;
struct TTak;
struct TDwTrafo;
struct TTekst;
struct TSelectie;
struct TGedrag;
struct TGroei;
struct TPatroon;
struct TMutueel;
struct TDynamischenCasus;
struct TSecundair;
struct TRailSysteem;
struct TKader;
struct TLegenda;
struct TVariant;
struct TScenario;
struct TGMType;
struct TEigenKarakteristiek;
struct TPatroonType;

struct TLFNetwerkResult;
struct TALFNetwerkResult;
struct TMLFNetwerkResult;
struct TIECNetwerkResult;
struct TBasicNetwerkResult;
struct TFANetwerkResult;
struct TBetrouwbaarheidNetwerkResult;
struct TBeveiligingSingleFaultNetwerkResult;
struct TBeveiligingSimulatieNetwerkResult;
struct TBeveiligingSelectiviteitNetwerkResult;
struct TBeveiligingAnalyseNetwerkResult;
struct THarmLFNetwerkResult;
struct THarmSweepNetwerkResult;
struct TToonFrequentNetwerkResult;
struct TDynamischenNetwerkResult;
struct TVlamboogNetwerkResult;
struct TBeveiligingCompanyNetwerkResult;
struct TSANetwerkResult;
struct TLSNetwerkResult;
struct TDorvNetwerkResult;
struct TKRTNetwerkResult;
struct TSVNetwerkResult;
struct TAllesNetwerkResult;
struct TLF9NetwerkResult;
struct TNettoetsNetwerkResult;
struct TZanduNetwerkResult;
struct TKwirlNetwerkResult;
struct TGridConnectNetwerkResult;
struct TQuickFANetwerkStartResult;
struct TPGMNetwerkResult;
struct TFDNetwerkResult;
struct TSCNetwerkResult;

// Properties of a network; owned by the network.
struct TNetwerkEigenschappen : TObject {
  std::string Klant;
  std::string Plaats;
  std::string Regio;
  std::string Land;
  std::string Project;
  std::string Omschrijving;
  std::string Versie;
  std::string Status;
  std::string Door;
  TDateTime Datum = 0;
  TStringList OnzichtbareKenmerken;
  TStringList Historie;
  bool HistorieVragen = false;
  bool HistorieAltijd = false;
  TStringList Gebruikers;
  bool GUIDInNetworkFile = false;  // every keyword record read carried its GUID
};

// Options of a network ("[NETWORKOPTIONS]"); carried unparsed from file to file.
struct TNetwerkOpties : TObject {
  std::string WinterPatroonInfo;
  std::string HogeTaktiekPatroonInfo;
  std::string LageTaktiekPatroonInfo;
};

// The network of one file. It owns every object in its lists; one-terminal
// elements are owned by the ElementLijst of their node. The behaviours,
// growths and profiles it refers to may be built-ins, which it never owns.
struct TNetwerk : TObject {
  TOwnedList<TSheet> SheetLijst;
  TOwnedList<TKnooppunt> KnoopLijst;
  TOwnedList<TTak> TakLijst;
  TOwnedList<TDwTrafo> DwTrafoLijst;
  TOwnedList<TTekst> TekstLijst;
  TOwnedList<TSelectie> SelectieLijst;
  TOwnedList<TGedrag> GedragLijst;
  TOwnedList<TGroei> GroeiLijst;
  TOwnedList<TPatroon> PatroonLijst;
  TOwnedList<TMutueel> MutueelLijst;
  TOwnedList<TDynamischenCasus> DynamischenCasusLijst;
  TOwnedList<TSecundair> SecundairLijst;
  TOwnedList<TRailSysteem> RailsysteemLijst;
  TOwnedList<TKader> KaderLijst;
  TOwnedList<TLegenda> LegendaLijst;
  TOwnedList<TVariant> VariantLijst;
  TOwnedList<TScenario> ScenarioLijst;
  TOwnedList<TGMType> GMTypeLijst;
  TOwnedList<TEigenKarakteristiek> EigenKarakteristiekLijst;
  TStringList Profielbestanden;  // "[PROFILEFILES]"
  TStringList Metingbestanden;   // "[MEASUREMENTFILES]"
  TOwnedList<TPatroonType> ProfielTypeLijst;
  std::string FileNaam;  // as passed to the load dispatcher
  int32_t SavedVersie = 0;
  TStringList Commentaar;  // "[COMMENTS]"
  TStringList ExtraCommentaar;
  TStringList Hyperlinks;  // "[HYPERLINKS]"
  TStringList Variabelen;  // "[VARIABLES]"
  TOwned<TNetwerkEigenschappen> Eigenschappen;
  TOwned<TNetwerkOpties> Opties;
  int32_t InstelDatum = 0;  // day for which variants and scenarios apply
  std::string Valuta;
  TGUID GUID;
  TGUID Staat;        // identity of the saved state
  TGUID VorigeStaat;  // identity of the previous saved state
  TCalculationOptions ReadOptions;
  TOwned<TOwnedList<TObject>> KwirlInputLijst;  // nil unless something sets it
  bool EilandStatusGezet = false;
  bool MaasStatusGezet = false;
  uint8_t GroepSysteem = 0;  // protection functions counted at the last group determination, 1..4
  int32_t GroepStatusGezetAlsDitAantal = 0;  // protection groups found; 0: no determination stands
  int32_t RichtingStatusGezetAlsDitAantal = 0;
  int32_t GebiedStatusGezetAlsDitAantal = 0;
  bool DorvFasenGezet = false;
  bool DorvEilandStatusGezet = false;
  bool DorvGroepStatusGezet = false;
  int32_t iLF = 0;
  bool RekenstatusGezet = false;
  TBerekeningSet Resultaten;
  TSubBerekening LFSubResultaat = sbGeen;
  TSubBerekening IECSubResultaat = sbGeen;
  TSubBerekening SVSubResultaat = sbGeen;
  TSubBerekening KwirlSubResultaat = sbGeen;
  TSubBerekening BESubResultaat = sbGeen;
  TSubBerekening LSSubResultaat = sbGeen;
  TOwned<TLFNetwerkResult> LFResult;
  TOwned<TALFNetwerkResult> ALFResult;
  TOwned<TMLFNetwerkResult> MLFResult;
  TOwned<TIECNetwerkResult> IECResult;
  TOwned<TBasicNetwerkResult> IEC61363Result;
  TOwned<TFANetwerkResult> FAResult;
  TOwned<TBasicNetwerkResult> KSTResult;
  TOwned<TBetrouwbaarheidNetwerkResult> BetrouwbaarheidResult;
  TOwned<TBeveiligingSingleFaultNetwerkResult> BeveiligingSingleFaultResult;
  TOwned<TBeveiligingSimulatieNetwerkResult> BeveiligingSimulatieResult;
  TOwned<TBeveiligingSelectiviteitNetwerkResult> BeveiligingSelectiviteitResult;
  TOwned<TBeveiligingAnalyseNetwerkResult> BeveiligingAnalyseResult;
  TOwned<THarmLFNetwerkResult> HarmLFResult;
  TOwned<THarmSweepNetwerkResult> HarmSweepResult;
  TOwned<TToonFrequentNetwerkResult> ToonFrequentResult;
  TOwned<TDynamischenNetwerkResult> DynamischenResult;
  TOwned<TVlamboogNetwerkResult> VlamboogResult;
  TOwned<TBeveiligingCompanyNetwerkResult> BCResult;
  TOwned<TBasicNetwerkResult> SDResult;
  TOwned<TSANetwerkResult> SAResult;
  TOwned<TBasicNetwerkResult> OmschakelbaarheidResult;
  TOwned<TLSNetwerkResult> LSResult;
  TOwned<TDorvNetwerkResult> DorvResult;
  TOwned<TKRTNetwerkResult> KRTResult;
  TOwned<TSVNetwerkResult> SVResult;
  TOwned<TAllesNetwerkResult> AllesResult;
  TOwned<TLF9NetwerkResult> LF9Result;
  TOwned<TNettoetsNetwerkResult> NettoetsResult;
  TOwned<TZanduNetwerkResult> ZanduResult;
  TOwned<TKwirlNetwerkResult> KwirlResult;
  TOwned<TGridConnectNetwerkResult> GridConnectResult;
  TOwned<TQuickFANetwerkStartResult> QuickFAStartResult;
  TOwned<TPGMNetwerkResult> PGMResult;
  TOwned<TFDNetwerkResult> FDResult;
  TOwned<TSCNetwerkResult> SCResult;
  TOwned<TBasicNetwerkResult> RestcapaciteitResult;
  TBerekeningSet SaveResultaten;
  TSubBerekening SaveLFSubResultaat = sbGeen;
  TSubBerekening SaveIECSubResultaat = sbGeen;
  TSubBerekening SaveLSSubResultaat = sbGeen;
  TOwnedList<TCalcCase> Cases;  // "[CASE]"
  // This network's own low-voltage node that an element reports at its side 2;
  // in no list. Each network has its own, as a conversion changes its Unom.
  TOwned<TKnooppunt> DummyLaagspanningsknooppunt;
};

// A new dummy low-voltage node: Unom 0.4, the empty GUID, no creation time,
// every other field zero, empty or nil. Not made by the node factory.
TOwned<TKnooppunt> CreateDummyLaagspanningsknooppunt();

}  // namespace norvath::inline NORVATH_PRODUCT
