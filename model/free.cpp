/*
 * Releases model objects and the result holders attached to them, either by deleting an object
 * whole or by emptying it while the object stays. Deletion relies on owning members, so those
 * routines are a bare delete. The contents routines clear lists and texts, then pass the full set
 * AlleBerekeningen to the results and saved-results routines of the same class. Those routines
 * test the kind of a field against the set and reset the holders that match, through the small
 * helpers at the top. Where the owner has a work block, the saved-results routines also strike the
 * kinds from its record, so that it keeps pace with the holders.
 */
#include "model/free.h"

#include "model/product_steps.h"
#include "model/soort.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// Releases the holder of one calculation kind when the set names that kind.
template <class R>
void VrijResultaat(const TBerekeningSet& berekeningen, TBerekening soort, TOwned<R>& veld) {
  // Reset destroys the held result and leaves the field nil, so a second call with the same kind
  // finds nothing to do. A kind missing from the set leaves its holder as it was.
  if (berekeningen.Contains(soort)) veld.reset();
}

// The kind is fixed at bB and the release goes through FreeBetrouwbaarheidResult, so a change to
// how that result is released reaches the node, branch, three-winding transformer and element
// routines together. The network routine does not pass here; it resets its own holder through
// VrijResultaat.
void VrijBetrouwbaarheid(const TBerekeningSet& berekeningen, TOwned<TBetrouwbaarheidResult>& veld) {
  if (berekeningen.Contains(bB)) FreeBetrouwbaarheidResult(veld);
}

// The counterpart for bSA, used for nodes, branches and three-winding transformers. As above, the
// network resets its holder directly.
void VrijStoringsAnalyse(const TBerekeningSet& berekeningen, TOwned<TStoringsAnalyseResult>& veld) {
  if (berekeningen.Contains(bSA)) FreeStoringsAnalyseResult(veld);
}

// Removes the kinds of the set from an owner's saved-result kinds.
void VerwijderSoorten(TBerekeningSet& uit, const TBerekeningSet& berekeningen) {
  // And-not touches only the named kinds: a set with bits 1, 2 and 5, less a set with bits 2 and
  // 3, keeps 1 and 5. Naming a kind that was not present is harmless.
  uit.Bits &= ~berekeningen.Bits;
}

}  // namespace

// ---------------------------------------------------------------------------
// Objects: deleting an object releases everything it owns.

void FreeSheet(TSheet* sheet) { delete sheet; }
void FreeKnooppunt(TKnooppunt* knoop) { delete knoop; }

// Empties a branch but keeps the object and its blocks: ResultBlok itself is not reset, only the
// texts and holders inside it. The branch is dereferenced at once, so unlike the deleting routines
// this one needs a non-nil pointer.
void FreeTakContents(TTak* tak) {
  tak->Bijzonderheden.clear();
  FreeObjectList(tak->ProfielTypeKoppelingLijst);
  FreeGeoSeriesLijst(tak->GeoSeriesLijst);
  // A branch may have no result block. The pointer is only looked at here, so an absent block
  // stays absent.
  if (TTakResults* r = tak->ResultBlok.get()) {
    // These texts belong to no calculation kind, so the results routines called below would not
    // reach them; they have to be cleared here by name.
    r->EditFirstStrings.clear();
    r->EditSecStrings.clear();
    r->EditMidStrings.clear();
    r->ResultFirstStrings.clear();
    r->ResultSecStrings.clear();
    r->ResultMidStrings.clear();
    r->StoringStrings.clear();
  }
  FreeTakPresentaties(tak);
  // Both calls are needed: this one resets the current holders, the next one the Save holders, and
  // only the next one also strikes the kinds from SaveResultaten.
  FreeTakResults(tak, AlleBerekeningen);
  FreeTakSaveResults(tak, AlleBerekeningen);
}

// Deleting through the concrete class runs its destructor, which takes the owned members along, so
// FreeTakContents need not be called first.
void FreeKabel(TKabel* kabel) { delete kabel; }
void FreeVerbinding(TVerbinding* verbinding) { delete verbinding; }
void FreeTrafo(TTrafo* trafo) { delete trafo; }
void FreeSmoorSpoel(TSmoorSpoel* smoorSpoel) { delete smoorSpoel; }
void FreeSpecialTrafo(TSpecialTrafo* specialTrafo) { delete specialTrafo; }
void FreeLink(TLink* link) { delete link; }
// Meant for a part that stands outside its owner's list. A part still held there would be deleted
// a second time when the owner releases the list.
void FreeKabeldeel(TKabeldeel* kabeldeel) { delete kabeldeel; }
void FreeVerbindingdeel(TVerbindingdeel* verbindingdeel) { delete verbindingdeel; }
void FreeMof(TMof* mof) { delete mof; }
void FreeMutueel(TMutueel* mutueel) { delete mutueel; }

void FreeDwTrafo(TDwTrafo* dwTrafo) { delete dwTrafo; }

// Empties an element of any kind and keeps the object. The steps match those for a branch, with a
// product-specific step in front and texts split into First and Sym instead of per side.
void FreeElementContents(TElement* element) {
  // Runs before anything is cleared, so the product step still finds the presentations, texts and
  // result holders in place.
  productstep::FreeElementContents(*element);
  element->Presentaties.clear();
  element->Bijzonderheden.clear();
  FreeObjectList(element->ProfielTypeKoppelingLijst);
  if (TElementResults* r = element->ResultBlok.get()) {
    r->EditFirstStrings.clear();
    r->EditSymStrings.clear();
    r->ResultFirstStrings.clear();
    r->ResultSymStrings.clear();
  }
  // This call looks up the element's kind and casts to the derived class, so it needs a complete
  // element. It must not be moved into a base class destructor, where the derived members are
  // already gone.
  FreeElementResults(element, AlleBerekeningen);
  FreeElementSaveResults(element, AlleBerekeningen);
}

void FreeNetvoeding(TNetvoeding* netvoeding) { delete netvoeding; }
void FreeSynGen(TSynGen* synGen) { delete synGen; }
void FreeSynMot(TSynMot* synMot) { delete synMot; }
void FreeAsynGen(TAsynGen* asynGen) { delete asynGen; }
void FreeAsynMot(TAsynMot* asynMot) { delete asynMot; }
void FreeBelasting(TBelasting* belasting) { delete belasting; }
void FreeTrafoBel(TTrafoBel* trafoBel) { delete trafoBel; }
void FreeCondensator(TCondensator* condensator) { delete condensator; }
void FreeSpoel(TSpoel* spoel) { delete spoel; }
void FreeNultrafo(TNultrafo* nultrafo) { delete nultrafo; }
void FreeWindturbine(TWindturbine* windturbine) { delete windturbine; }
void FreeAccu(TAccu* accu) { delete accu; }
void FreePV(TPV* pv) { delete pv; }
void FreeOpwekker(TOpwekker* opwekker) { delete opwekker; }

// Empties a secondary object and keeps it. It has one pair of text fields in its result block,
// where a branch has several, and there is no profile coupling list to release.
void FreeSecundairContents(TSecundair* secundair) {
  secundair->Presentaties.clear();
  secundair->Bijzonderheden.clear();
  if (TSecundairResults* r = secundair->ResultBlok.get()) {
    r->EditStrings.clear();
    r->ResultStrings.clear();
  }
  // Current holders first, then the saved ones. The two routines work on different fields, so
  // leaving either out would keep half of the results alive.
  FreeSecundairResults(secundair, AlleBerekeningen);
  FreeSecundairSaveResults(secundair, AlleBerekeningen);
}

void FreeMeetveld(TMeetveld* meetveld) { delete meetveld; }
void FreeLastSchakelaar(TLastSchakelaar* lastSchakelaar) { delete lastSchakelaar; }
void FreeSmeltVeiligheid(TSmeltVeiligheid* smeltVeiligheid) { delete smeltVeiligheid; }
void FreeVermogenSchakelaar(TVermogenSchakelaar* vermogenSchakelaar) { delete vermogenSchakelaar; }
void FreeVerklikker(TVerklikker* verklikker) { delete verklikker; }

// Other objects only refer to a behaviour, growth or profile, so nothing here updates them. A
// pointer to the deleted object that remains elsewhere would dangle, so the caller has to drop
// such references first.
void FreeGedrag(TGedrag* gedrag) { delete gedrag; }
void FreeGroei(TGroei* groei) { delete groei; }
void FreePatroon(TPatroon* patroon) { delete patroon; }

void FreeTekst(TTekst* tekst) { delete tekst; }
void FreeSelectie(TSelectie* selectie) { delete selectie; }
void FreeVariant(TVariant* variant) { delete variant; }
void FreeScenario(TScenario* scenario) { delete scenario; }
void FreeKader(TKader* kader) { delete kader; }
void FreeLegenda(TLegenda* legenda) { delete legenda; }
void FreeRailSysteem(TRailSysteem* railSysteem) { delete railSysteem; }
void FreeDynamischenCasus(TDynamischenCasus* casus) { delete casus; }

// ---------------------------------------------------------------------------
// Presentations and owned lists

void FreeKnooppuntPresentatie(TKnooppuntPresentatie* presentatie) { delete presentatie; }
void FreeTakPresentatie(TTakPresentatie* presentatie) { delete presentatie; }
void FreeDwTrafoPresentatie(TDwTrafoPresentatie* presentatie) { delete presentatie; }
void FreeElementPresentatie(TElementPresentatie* presentatie) { delete presentatie; }
void FreeTekstPresentatie(TTekstPresentatie* presentatie) { delete presentatie; }
void FreeKaderPresentatie(TKaderPresentatie* presentatie) { delete presentatie; }
void FreeLegendaPresentatie(TLegendaPresentatie* presentatie) { delete presentatie; }
void FreeSecundairPresentatie(TSecundairPresentatie* presentatie) { delete presentatie; }

void FreeKnooppuntPresentaties(TKnooppunt* knoop) { knoop->Presentaties.clear(); }
void FreeTakPresentaties(TTak* tak) { tak->Presentaties.clear(); }

void FreeGeoSerie(TGeoSerie& geoSerie) { geoSerie.clear(); }
// The series are stored by value in the vector, so clearing it destroys each one with its contents
// and FreeGeoSerie need not be called per item.
void FreeGeoSeriesLijst(std::vector<TGeoSerie>& geoSeriesLijst) { geoSeriesLijst.clear(); }

// ---------------------------------------------------------------------------
// Result holders. Each kind releases the field of its name on the owner's
// class; kinds without a field there release nothing.

void FreeBetrouwbaarheidResult(TOwned<TBetrouwbaarheidResult>& result) { result.reset(); }
// An empty holder is accepted, since reset on it changes nothing; callers need no test first.
void FreeStoringsAnalyseResult(TOwned<TStoringsAnalyseResult>& result) { result.reset(); }

// Works on two blocks that may each be absent: ResultBlok carries the holders, WerkBlok the set of
// kinds. The holders are released first, and the answer is then read from the work block, so it is
// returned as a copy that later changes do not affect.
TBerekeningSet FreeKnooppuntResults(TKnooppunt* knoop, const TBerekeningSet& b) {
  if (TKnooppuntResults* r = knoop->ResultBlok.get()) {
    VrijResultaat(b, bLF, r->LFResult);
    VrijResultaat(b, bALF, r->ALFResult);
    VrijResultaat(b, bMLF, r->MLFResult);
    VrijResultaat(b, bIEC, r->IECResult);
    VrijResultaat(b, bFA, r->FAResult);
    VrijResultaat(b, bHlf, r->HlfResult);
    VrijResultaat(b, bHsw, r->HswResult);
    VrijResultaat(b, bHtf, r->HtfResult);
    // bIEC and bIEC363 are separate kinds. A set with only bIEC leaves this holder in place.
    VrijResultaat(b, bIEC363, r->IEC61363Result);
    VrijResultaat(b, bArc, r->VlamboogResult);
    VrijResultaat(b, bDyn, r->DynamischenResult);
    VrijBetrouwbaarheid(b, r->BetrouwbaarheidResult);
    VrijResultaat(b, bVsf, r->BeveiligingSingleFaultResult);
    VrijResultaat(b, bVsim, r->BeveiligingSimulatieResult);
    VrijResultaat(b, bVSel, r->BeveiligingSelectiviteitResult);
    VrijResultaat(b, bSD, r->SpanningsdipResult);
    VrijResultaat(b, bBA, r->BeveiligingsAnalyseResult);
    VrijResultaat(b, bBValtur, r->BeveiligingValturResult);
    VrijResultaat(b, bBOmbrel, r->BeveiligingOmbrelResult);
    VrijStoringsAnalyse(b, r->StoringsAnalyseResult);
    VrijResultaat(b, bLS, r->LSResult);
    VrijResultaat(b, bDorv, r->DorvResult);
    VrijResultaat(b, bKRT, r->KortsluitResult);
    VrijResultaat(b, bSV, r->SpanningsVastheidResult);
    VrijResultaat(b, b9LF, r->LF9Result);
    VrijResultaat(b, b9H, r->H9Result);
    VrijResultaat(b, bFl, r->FlikkerResult);
    // bAlles is a kind with a holder of its own and not a wildcard: a set with bAlles alone resets
    // just this field. To release everything, pass AlleBerekeningen.
    VrijResultaat(b, bAlles, r->AllesResult);
    VrijResultaat(b, bNT, r->NettoetsResult);
    VrijResultaat(b, bKwirl, r->KwirlResult);
    VrijResultaat(b, bGC, r->GridConnectResult);
    VrijResultaat(b, bMon, r->MonitorResult);
    VrijResultaat(b, bPGM, r->PGMResult);
    VrijResultaat(b, bFD, r->FDResult);
    VrijResultaat(b, bSC, r->SCResult);
    VrijResultaat(b, bASel, r->AlternatieveSelectiviteitResult);
    VrijResultaat(b, bRC, r->RestcapaciteitResult);
    VrijResultaat(b, bMacro, r->MacroResult);
    // The Quick holders hang on kinds of their own, so releasing bLF or bFA does not release their
    // quick counterparts.
    VrijResultaat(b, bQLF, r->QuickLFResult);
    VrijResultaat(b, bQFA, r->QuickFAResult);
    VrijResultaat(b, bQ9LF, r->QuickLF9Result);
    VrijResultaat(b, bQSV, r->QuickSVResult);
  }
  // Without a work block there is no record of kinds to report, so the result is an empty set. Any
  // holders in ResultBlok have been released by then.
  if (!knoop->WerkBlok) return TBerekeningSet{};
  // The product constant decides whether the record follows the release. With Resultaten holding
  // bLF and bIEC and b holding bLF, the routine returns only bIEC when the constant is true, and
  // still both kinds when it is false.
  if (productstep::kResultsRemoveKinds) VerwijderSoorten(knoop->WerkBlok->Resultaten, b);
  return knoop->WerkBlok->Resultaten;
}

// A saved holder answers to the same kind as its current counterpart, so one set passed to both
// routines drops the current and the saved result together.
void FreeKnooppuntSaveResults(TKnooppunt* knoop, const TBerekeningSet& b) {
  if (TKnooppuntResults* r = knoop->ResultBlok.get()) {
    VrijResultaat(b, bLF, r->SaveLFResult);
    VrijResultaat(b, bALF, r->SaveALFResult);
    VrijResultaat(b, bMLF, r->SaveMLFResult);
    VrijResultaat(b, bIEC, r->SaveIECResult);
    VrijResultaat(b, bFA, r->SaveFAResult);
    VrijResultaat(b, bHlf, r->SaveHlfResult);
    VrijResultaat(b, bHsw, r->SaveHswResult);
    VrijResultaat(b, bHtf, r->SaveHtfResult);
    VrijBetrouwbaarheid(b, r->SaveBetrouwbaarheidResult);
    VrijResultaat(b, bSD, r->SaveSpanningsdipResult);
    VrijResultaat(b, bRC, r->SaveRestcapaciteitResult);
    VrijResultaat(b, bLS, r->SaveLSResult);
    VrijResultaat(b, b9LF, r->SaveLF9Result);
    VrijResultaat(b, b9H, r->SaveH9Result);
  }
  // Not tied to the product constant, and independent of ResultBlok. Every kind in b is struck,
  // also one such as bArc that has no saved field above.
  if (knoop->WerkBlok) VerwijderSoorten(knoop->WerkBlok->SaveResultaten, b);
}

// Resets holders only. In contrast to the node and element routines it leaves the work block alone
// in every product, and a branch without a result block makes the call do nothing.
void FreeTakResults(TTak* tak, const TBerekeningSet& b) {
  if (TTakResults* r = tak->ResultBlok.get()) {
    VrijResultaat(b, bLF, r->LFResult);
    VrijResultaat(b, bALF, r->ALFResult);
    VrijResultaat(b, bMLF, r->MLFResult);
    VrijResultaat(b, bIEC, r->IECResult);
    VrijResultaat(b, bFA, r->FAResult);
    VrijResultaat(b, bHlf, r->HlfResult);
    VrijResultaat(b, bKST, r->KostenResult);
    VrijBetrouwbaarheid(b, r->BetrouwbaarheidResult);
    VrijResultaat(b, bVsf, r->BeveiligingSingleFaultResult);
    VrijResultaat(b, bVsim, r->BeveiligingSimulatieResult);
    VrijResultaat(b, bVSel, r->BeveiligingSelectiviteitResult);
    VrijResultaat(b, bBA, r->BeveiligingsAnalyseResult);
    VrijResultaat(b, bBValtur, r->BeveiligingValturResult);
    VrijResultaat(b, bBOmbrel, r->BeveiligingOmbrelResult);
    VrijStoringsAnalyse(b, r->StoringsAnalyseResult);
    VrijResultaat(b, bOm, r->OmschakelbaarheidResult);
    VrijResultaat(b, bNO, r->NetopeningOptimalisatieResult);
    VrijResultaat(b, bIEC363, r->IEC61363Result);
    VrijResultaat(b, bArc, r->VlamboogResult);
    VrijResultaat(b, bLS, r->LSResult);
    VrijResultaat(b, bDorv, r->DorvResult);
    // One kind can cover several fields: bKRT releases this holder and the faults holder on the
    // next line. A new field needs its own line under the right kind, or it lives on until the
    // branch is deleted.
    VrijResultaat(b, bKRT, r->KortsluitResult);
    VrijResultaat(b, bKRT, r->KortsluitFaultsResult);
    VrijResultaat(b, b9LF, r->LF9Result);
    VrijResultaat(b, b9H, r->H9Result);
    VrijResultaat(b, bAlles, r->AllesResult);
    VrijResultaat(b, bNT, r->NettoetsResult);
    VrijResultaat(b, bZandu, r->ZanduResult);
    VrijResultaat(b, bKwirl, r->KwirlResult);
    VrijResultaat(b, bGC, r->GridConnectResult);
    VrijResultaat(b, bMon, r->MonitorResult);
    VrijResultaat(b, bPGM, r->PGMResult);
    VrijResultaat(b, bFD, r->FDResult);
    VrijResultaat(b, bSC, r->SCResult);
    VrijResultaat(b, bMacro, r->MacroResult);
    VrijResultaat(b, bQLF, r->QuickLFResult);
    VrijResultaat(b, bQFA, r->QuickFAResult);
    VrijResultaat(b, bQ9LF, r->QuickLF9Result);
  }
}

void FreeTakSaveResults(TTak* tak, const TBerekeningSet& b) {
  if (TTakResults* r = tak->ResultBlok.get()) {
    VrijResultaat(b, bLF, r->SaveLFResult);
    VrijResultaat(b, bMLF, r->SaveMLFResult);
    VrijResultaat(b, bIEC, r->SaveIECResult);
    VrijResultaat(b, bFA, r->SaveFAResult);
    VrijResultaat(b, bKST, r->SaveKostenResult);
    VrijBetrouwbaarheid(b, r->SaveBetrouwbaarheidResult);
    VrijResultaat(b, bLS, r->SaveLSResult);
    VrijResultaat(b, b9LF, r->SaveLF9Result);
    VrijResultaat(b, b9H, r->SaveH9Result);
  }
  // With SaveResultaten holding bLF and bKST and b holding bLF, bKST remains. A branch without a
  // work block is skipped and gets none.
  if (tak->WerkBlok) VerwijderSoorten(tak->WerkBlok->SaveResultaten, b);
}

// Follows the branch routine: only holders in the result block are reset, and no set of kinds is
// changed.
void FreeDwTrafoResults(TDwTrafo* dwTrafo, const TBerekeningSet& b) {
  if (TDwTrafoResults* r = dwTrafo->ResultBlok.get()) {
    VrijResultaat(b, bLF, r->LFResult);
    VrijResultaat(b, bALF, r->ALFResult);
    VrijResultaat(b, bMLF, r->MLFResult);
    VrijResultaat(b, bIEC, r->IECResult);
    VrijResultaat(b, bFA, r->FAResult);
    VrijResultaat(b, bHlf, r->HlfResult);
    VrijResultaat(b, bKST, r->KostenResult);
    VrijBetrouwbaarheid(b, r->BetrouwbaarheidResult);
    VrijResultaat(b, bIEC363, r->IEC61363Result);
    VrijResultaat(b, bVsf, r->BeveiligingSingleFaultResult);
    VrijResultaat(b, bVsim, r->BeveiligingSimulatieResult);
    VrijResultaat(b, bBA, r->BeveiligingsAnalyseResult);
    VrijStoringsAnalyse(b, r->StoringsAnalyseResult);
    VrijResultaat(b, bAlles, r->AllesResult);
    VrijResultaat(b, bNT, r->NettoetsResult);
    VrijResultaat(b, bMon, r->MonitorResult);
    VrijResultaat(b, bPGM, r->PGMResult);
    VrijResultaat(b, bFD, r->FDResult);
    VrijResultaat(b, bSC, r->SCResult);
    VrijResultaat(b, bMacro, r->MacroResult);
    VrijResultaat(b, bQLF, r->QuickLFResult);
    VrijResultaat(b, bQFA, r->QuickFAResult);
  }
}

void FreeDwTrafoSaveResults(TDwTrafo* dwTrafo, const TBerekeningSet& b) {
  if (TDwTrafoResults* r = dwTrafo->ResultBlok.get()) {
    VrijResultaat(b, bLF, r->SaveLFResult);
    VrijResultaat(b, bMLF, r->SaveMLFResult);
    VrijResultaat(b, bIEC, r->SaveIECResult);
    VrijResultaat(b, bFA, r->SaveFAResult);
    VrijResultaat(b, bKST, r->SaveKostenResult);
    VrijBetrouwbaarheid(b, r->SaveBetrouwbaarheidResult);
  }
  // Stands outside the test on ResultBlok, so the saved kinds are struck even when the transformer
  // never had a result block.
  if (dwTrafo->WerkBlok) VerwijderSoorten(dwTrafo->WerkBlok->SaveResultaten, b);
}

// Works in two stages: first the holders in the result block, which are shared by all element
// kinds, then the holders that are fields of particular derived classes.
void FreeElementResults(TElement* element, const TBerekeningSet& b) {
  if (TElementResults* r = element->ResultBlok.get()) {
    VrijResultaat(b, bLF, r->LFResult);
    VrijResultaat(b, bALF, r->ALFResult);
    VrijResultaat(b, bMLF, r->MLFResult);
    VrijResultaat(b, bIEC, r->IECResult);
    VrijResultaat(b, bFA, r->FAResult);
    VrijResultaat(b, bHlf, r->HlfResult);
    VrijResultaat(b, bIEC363, r->IEC61363Result);
    VrijResultaat(b, bArc, r->VlamboogResult);
    VrijBetrouwbaarheid(b, r->BetrouwbaarheidResult);
    VrijResultaat(b, bVsim, r->BeveiligingSimulatieResult);
    VrijResultaat(b, bVSel, r->BeveiligingSelectiviteitResult);
    VrijResultaat(b, bVsf, r->BeveiligingSingleFaultResult);
    VrijResultaat(b, bBA, r->BeveiligingsAnalyseResult);
    VrijResultaat(b, bLS, r->LSResult);
    VrijResultaat(b, b9LF, r->LF9Result);
    VrijResultaat(b, bKRT, r->KortsluitResult);
    VrijResultaat(b, b9H, r->H9Result);
    VrijResultaat(b, bFl, r->FlikkerResult);
    VrijResultaat(b, bAlles, r->AllesResult);
    VrijResultaat(b, bNT, r->NettoetsResult);
    VrijResultaat(b, bKwirl, r->KwirlResult);
    VrijResultaat(b, bMon, r->MonitorResult);
    VrijResultaat(b, bPGM, r->PGMResult);
    VrijResultaat(b, bFD, r->FDResult);
    VrijResultaat(b, bSC, r->SCResult);
    VrijResultaat(b, bASel, r->AlternatieveSelectiviteitResult);
    VrijResultaat(b, bMacro, r->MacroResult);
    VrijResultaat(b, bQLF, r->QuickLFResult);
    VrijResultaat(b, bQFA, r->QuickFAResult);
    VrijResultaat(b, bQ9LF, r->QuickLF9Result);
  }

  // Holders that only some element kinds have, told apart by kind number.
  switch (GetElementSoort(element)) {
    // These holders are members of the derived object and not of ResultBlok, so they are released
    // even when the block is absent. A set with bLF thus resets both LFResult in the block and
    // LFTrafoBelResult here.
    case TrafoBel: {
      TTrafoBel* trafoBel = CheckedCast<TTrafoBel>(element);
      VrijResultaat(b, bLF, trafoBel->LFTrafoBelResult);
      VrijResultaat(b, bMLF, trafoBel->MLFTrafoBelResult);
      VrijResultaat(b, bKST, trafoBel->KostenResult);
      break;
    }
    case Accu:
      VrijResultaat(b, bLF, CheckedCast<TAccu>(element)->LFAccuResult);
      break;
    // With bKRT a connection releases three holders in all: KortsluitResult in the shared block
    // above and the two fields here. For elements, the bDorv and bSV holders are found only in
    // this case.
    case Aansluiting: {
      TAansluiting* aansluiting = CheckedCast<TAansluiting>(element);
      VrijResultaat(b, bDorv, aansluiting->DorvResult);
      VrijResultaat(b, bKRT, aansluiting->KortsluitFaultsResult);
      VrijResultaat(b, bKRT, aansluiting->KortsluitTakResult);
      VrijResultaat(b, bSV, aansluiting->SpanningsVastheidResult);
      break;
    }
    default:
      break;
  }
  // Needs both the product constant and a work block. The remaining kinds are not returned, unlike
  // in the node routine, so a caller has to read them from the work block.
  if (productstep::kResultsRemoveKinds && element->WerkBlok) VerwijderSoorten(element->WerkBlok->Resultaten, b);
}

void FreeElementSaveResults(TElement* element, const TBerekeningSet& b) {
  if (TElementResults* r = element->ResultBlok.get()) {
    VrijResultaat(b, bLF, r->SaveLFResult);
    VrijResultaat(b, bMLF, r->SaveMLFResult);
    VrijResultaat(b, bIEC, r->SaveIECResult);
    VrijResultaat(b, bFA, r->SaveFAResult);
    VrijBetrouwbaarheid(b, r->SaveBetrouwbaarheidResult);
    VrijResultaat(b, bLS, r->SaveLSResult);
    VrijResultaat(b, b9LF, r->SaveLF9Result);
    VrijResultaat(b, b9H, r->SaveH9Result);
  }
  // The only element kind with saved holders outside the result block, so a single test does where
  // the routine above needs a switch. The kind is tested before the cast, which expects an object
  // of that class.
  if (GetElementSoort(element) == TrafoBel) {
    TTrafoBel* trafoBel = CheckedCast<TTrafoBel>(element);
    VrijResultaat(b, bLF, trafoBel->SaveLFTrafoBelResult);
    VrijResultaat(b, bMLF, trafoBel->SaveMLFTrafoBelResult);
  }
  if (element->WerkBlok) VerwijderSoorten(element->WerkBlok->SaveResultaten, b);
}

// Only holders are reset; the work block of the secondary object is left as it is.
void FreeSecundairResults(TSecundair* secundair, const TBerekeningSet& b) {
  if (TSecundairResults* r = secundair->ResultBlok.get()) {
    VrijResultaat(b, bQLF, r->QuickLFResult);
    VrijResultaat(b, bQFA, r->QuickFAResult);
    VrijResultaat(b, bLF, r->LFResult);
    VrijResultaat(b, bMLF, r->MLFResult);
    VrijResultaat(b, bFA, r->FAResult);
    VrijResultaat(b, bIEC, r->IECResult);
    VrijResultaat(b, bVsf, r->BeveiligingSingleFaultResult);
    VrijResultaat(b, bBA, r->BeveiligingsAnalyseResult);
    VrijResultaat(b, bBOmbrel, r->BeveiligingOmbrelResult);
    VrijResultaat(b, bKRT, r->KortsluitResult);
    VrijResultaat(b, bNT, r->NettoetsResult);
    VrijResultaat(b, bOm, r->OmschakelbaarheidResult);
    VrijResultaat(b, bMacro, r->MacroResult);
  }
}

void FreeSecundairSaveResults(TSecundair* secundair, const TBerekeningSet& b) {
  if (TSecundairResults* r = secundair->ResultBlok.get()) {
    VrijResultaat(b, bLF, r->SaveLFResult);
    VrijResultaat(b, bMLF, r->SaveMLFResult);
    VrijResultaat(b, bFA, r->SaveFAResult);
  }
  // Strikes every kind in b, although only bLF, bMLF and bFA have saved fields above.
  if (secundair->WerkBlok) VerwijderSoorten(secundair->WerkBlok->SaveResultaten, b);
}

// The network's holders. Its dynamic-calculation, company-protection and
// quick-fault start holders belong to no kind here; they go with the network.
void FreeNetwerkResults(TNetwerk* netwerk, const TBerekeningSet& b) {
  // The holders are direct members of the network, so there is no result block to test for.
  // SaveResultaten is not changed here; ClearNetwerkSaveResultaten does that separately.
  VrijResultaat(b, bLF, netwerk->LFResult);
  VrijResultaat(b, bALF, netwerk->ALFResult);
  VrijResultaat(b, bMLF, netwerk->MLFResult);
  VrijResultaat(b, bIEC, netwerk->IECResult);
  VrijResultaat(b, bIEC363, netwerk->IEC61363Result);
  VrijResultaat(b, bFA, netwerk->FAResult);
  VrijResultaat(b, bKST, netwerk->KSTResult);
  VrijResultaat(b, bB, netwerk->BetrouwbaarheidResult);
  VrijResultaat(b, bVsf, netwerk->BeveiligingSingleFaultResult);
  VrijResultaat(b, bVsim, netwerk->BeveiligingSimulatieResult);
  VrijResultaat(b, bVSel, netwerk->BeveiligingSelectiviteitResult);
  VrijResultaat(b, bBA, netwerk->BeveiligingAnalyseResult);
  // Field names on the network differ from those on nodes: bHlf goes with HarmLFResult here and
  // with HlfResult there. Match a holder by its kind, not by its name.
  VrijResultaat(b, bHlf, netwerk->HarmLFResult);
  VrijResultaat(b, bHsw, netwerk->HarmSweepResult);
  VrijResultaat(b, bHtf, netwerk->ToonFrequentResult);
  VrijResultaat(b, bArc, netwerk->VlamboogResult);
  VrijResultaat(b, bSD, netwerk->SDResult);
  VrijResultaat(b, bSA, netwerk->SAResult);
  VrijResultaat(b, bOm, netwerk->OmschakelbaarheidResult);
  VrijResultaat(b, bLS, netwerk->LSResult);
  VrijResultaat(b, bDorv, netwerk->DorvResult);
  VrijResultaat(b, bKRT, netwerk->KRTResult);
  VrijResultaat(b, bSV, netwerk->SVResult);
  VrijResultaat(b, bAlles, netwerk->AllesResult);
  VrijResultaat(b, b9LF, netwerk->LF9Result);
  VrijResultaat(b, bNT, netwerk->NettoetsResult);
  VrijResultaat(b, bZandu, netwerk->ZanduResult);
  VrijResultaat(b, bKwirl, netwerk->KwirlResult);
  VrijResultaat(b, bGC, netwerk->GridConnectResult);
  VrijResultaat(b, bPGM, netwerk->PGMResult);
  VrijResultaat(b, bFD, netwerk->FDResult);
  VrijResultaat(b, bSC, netwerk->SCResult);
  VrijResultaat(b, bRC, netwerk->RestcapaciteitResult);
}

void ClearNetwerkSaveResultaten(TNetwerk* netwerk, const TBerekeningSet& b) {
  // The set sits in the network itself and not in a work block, so no test is needed before
  // changing it.
  VerwijderSoorten(netwerk->SaveResultaten, b);
}

}  // namespace norvath::inline NORVATH_PRODUCT
