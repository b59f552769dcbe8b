// Release of model objects with everything they own.
//
// Ownership does the work: an object owns its type records, text lists, point
// and corner lists, presentations, contract, parts and result holders through
// its owning members, so deleting it releases all of that exactly once, and
// nothing it only refers to (nodes, hosts, listed breakers, members of
// selections and rail systems, sheets, behaviours, growths and profiles).
//
// A Free routine of an object kind deletes an object that no list owns (or no
// longer owns), such as a record a reader rejected before linking it; a
// caller holding a TOwned passes owned.release(). An object that is linked is
// released by its owner: the network through its lists, a node for the
// elements in its ElementLijst (releasing a node therefore releases the
// elements it holds), an object for its presentations and parts. Nil is
// accepted and does nothing.
//
// The Contents routines release what every object of a base class owns but
// keep the object; the Results and SaveResults routines release result
// holders by calculation kind.
#pragma once

#include <bitset>
#include <cstdint>
#include <vector>

#include "model/data.h"
#include "model/netwerk.h"

namespace norvath::inline NORVATH_PRODUCT {

// Every calculation kind from bLF to bQSV, that is all but bGeen.
inline constexpr TBerekeningSet AlleBerekeningen{
    std::bitset<256>(((uint64_t{1} << (static_cast<unsigned>(bQSV) + 1)) - 1) & ~uint64_t{1})};

// Sheets and nodes.
void FreeSheet(TSheet* sheet);
void FreeKnooppunt(TKnooppunt* knoop);

// Branches, their parts and couplings.
void FreeTakContents(TTak* tak);
void FreeKabel(TKabel* kabel);
void FreeVerbinding(TVerbinding* verbinding);
void FreeTrafo(TTrafo* trafo);
void FreeSmoorSpoel(TSmoorSpoel* smoorSpoel);
void FreeSpecialTrafo(TSpecialTrafo* specialTrafo);
void FreeLink(TLink* link);
void FreeKabeldeel(TKabeldeel* kabeldeel);
void FreeVerbindingdeel(TVerbindingdeel* verbindingdeel);
void FreeMof(TMof* mof);
void FreeMutueel(TMutueel* mutueel);

// Three-winding transformers.
void FreeDwTrafo(TDwTrafo* dwTrafo);

// One-terminal elements.
void FreeElementContents(TElement* element);
void FreeNetvoeding(TNetvoeding* netvoeding);
void FreeSynGen(TSynGen* synGen);
void FreeSynMot(TSynMot* synMot);
void FreeAsynGen(TAsynGen* asynGen);
void FreeAsynMot(TAsynMot* asynMot);
void FreeBelasting(TBelasting* belasting);
void FreeTrafoBel(TTrafoBel* trafoBel);
void FreeCondensator(TCondensator* condensator);
void FreeSpoel(TSpoel* spoel);
void FreeNultrafo(TNultrafo* nultrafo);
void FreeWindturbine(TWindturbine* windturbine);
void FreeAccu(TAccu* accu);
void FreePV(TPV* pv);
void FreeOpwekker(TOpwekker* opwekker);

// Secondary objects.
void FreeSecundairContents(TSecundair* secundair);
void FreeMeetveld(TMeetveld* meetveld);
void FreeLastSchakelaar(TLastSchakelaar* lastSchakelaar);
void FreeSmeltVeiligheid(TSmeltVeiligheid* smeltVeiligheid);
void FreeVermogenSchakelaar(TVermogenSchakelaar* vermogenSchakelaar);
void FreeVerklikker(TVerklikker* verklikker);

// Behaviours, growths and profiles (never a built-in one).
void FreeGedrag(TGedrag* gedrag);
void FreeGroei(TGroei* groei);
void FreePatroon(TPatroon* patroon);

// Texts, frames, legends and grouping objects.
void FreeTekst(TTekst* tekst);
void FreeSelectie(TSelectie* selectie);
void FreeVariant(TVariant* variant);
void FreeScenario(TScenario* scenario);
void FreeKader(TKader* kader);
void FreeLegenda(TLegenda* legenda);
void FreeRailSysteem(TRailSysteem* railSysteem);
void FreeDynamischenCasus(TDynamischenCasus* casus);

// Presentations that no Presentaties list holds.
void FreeKnooppuntPresentatie(TKnooppuntPresentatie* presentatie);
void FreeTakPresentatie(TTakPresentatie* presentatie);
void FreeDwTrafoPresentatie(TDwTrafoPresentatie* presentatie);
void FreeElementPresentatie(TElementPresentatie* presentatie);
void FreeTekstPresentatie(TTekstPresentatie* presentatie);
void FreeKaderPresentatie(TKaderPresentatie* presentatie);
void FreeLegendaPresentatie(TLegendaPresentatie* presentatie);
void FreeSecundairPresentatie(TSecundairPresentatie* presentatie);

// Every presentation of a node or branch; its Presentaties list stays, empty.
void FreeKnooppuntPresentaties(TKnooppunt* knoop);
void FreeTakPresentaties(TTak* tak);

// Owned lists: every item is released and the list is left empty.
void FreeGeoSerie(TGeoSerie& geoSerie);
void FreeGeoSeriesLijst(std::vector<TGeoSerie>& geoSeriesLijst);
template <class T>
void FreeObjectList(TOwnedList<T>& lijst) {
  lijst.clear();
}

// Result holders of the kinds in the set; each released field becomes nil.
// In the Dorv build the node and element routines also remove the kinds from
// the owner's Resultaten; FreeKnooppuntResults returns the node's Resultaten
// as they remain.
// The SaveResults routines release the saved holders and remove the kinds
// from the owner's SaveResultaten; ClearNetwerkSaveResultaten only removes
// them, as the network holds no saved holders. The kinds of an object live in
// its work block; an object without one has no kinds and is given no block.
TBerekeningSet FreeKnooppuntResults(TKnooppunt* knoop, const TBerekeningSet& berekeningen);
void FreeTakResults(TTak* tak, const TBerekeningSet& berekeningen);
void FreeDwTrafoResults(TDwTrafo* dwTrafo, const TBerekeningSet& berekeningen);
void FreeElementResults(TElement* element, const TBerekeningSet& berekeningen);
void FreeSecundairResults(TSecundair* secundair, const TBerekeningSet& berekeningen);
void FreeNetwerkResults(TNetwerk* netwerk, const TBerekeningSet& berekeningen);
void FreeKnooppuntSaveResults(TKnooppunt* knoop, const TBerekeningSet& berekeningen);
void FreeTakSaveResults(TTak* tak, const TBerekeningSet& berekeningen);
void FreeDwTrafoSaveResults(TDwTrafo* dwTrafo, const TBerekeningSet& berekeningen);
void FreeElementSaveResults(TElement* element, const TBerekeningSet& berekeningen);
void FreeSecundairSaveResults(TSecundair* secundair, const TBerekeningSet& berekeningen);
void ClearNetwerkSaveResultaten(TNetwerk* netwerk, const TBerekeningSet& berekeningen);

// A reliability or fault-analysis result with everything it holds; the field
// becomes nil.
void FreeBetrouwbaarheidResult(TOwned<TBetrouwbaarheidResult>& result);
void FreeStoringsAnalyseResult(TOwned<TStoringsAnalyseResult>& result);

}  // namespace norvath::inline NORVATH_PRODUCT
