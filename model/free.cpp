#include "model/free.h"

#include "model/product_steps.h"
#include "model/soort.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// Releases the holder of one calculation kind when the set names that kind.
template <class R>
void VrijResultaat(const TBerekeningSet& berekeningen, TBerekening soort, TOwned<R>& veld) {
  if (berekeningen.Contains(soort)) veld.reset();
}

void VrijBetrouwbaarheid(const TBerekeningSet& berekeningen, TOwned<TBetrouwbaarheidResult>& veld) {
  if (berekeningen.Contains(bB)) FreeBetrouwbaarheidResult(veld);
}

void VrijStoringsAnalyse(const TBerekeningSet& berekeningen, TOwned<TStoringsAnalyseResult>& veld) {
  if (berekeningen.Contains(bSA)) FreeStoringsAnalyseResult(veld);
}

// Removes the kinds of the set from an owner's saved-result kinds.
void VerwijderSoorten(TBerekeningSet& uit, const TBerekeningSet& berekeningen) {
  uit.Bits &= ~berekeningen.Bits;
}

}  // namespace

// ---------------------------------------------------------------------------
// Objects: deleting an object releases everything it owns.

void FreeSheet(TSheet* sheet) { delete sheet; }
void FreeKnooppunt(TKnooppunt* knoop) { delete knoop; }

void FreeTakContents(TTak* tak) {
  tak->Bijzonderheden.clear();
  FreeObjectList(tak->ProfielTypeKoppelingLijst);
  FreeGeoSeriesLijst(tak->GeoSeriesLijst);
  tak->EditFirstStrings.clear();
  tak->EditSecStrings.clear();
  tak->EditMidStrings.clear();
  tak->ResultFirstStrings.clear();
  tak->ResultSecStrings.clear();
  tak->ResultMidStrings.clear();
  tak->StoringStrings.clear();
  FreeTakPresentaties(tak);
  FreeTakResults(tak, AlleBerekeningen);
  FreeTakSaveResults(tak, AlleBerekeningen);
}

void FreeKabel(TKabel* kabel) { delete kabel; }
void FreeVerbinding(TVerbinding* verbinding) { delete verbinding; }
void FreeTrafo(TTrafo* trafo) { delete trafo; }
void FreeSmoorSpoel(TSmoorSpoel* smoorSpoel) { delete smoorSpoel; }
void FreeSpecialTrafo(TSpecialTrafo* specialTrafo) { delete specialTrafo; }
void FreeLink(TLink* link) { delete link; }
void FreeKabeldeel(TKabeldeel* kabeldeel) { delete kabeldeel; }
void FreeVerbindingdeel(TVerbindingdeel* verbindingdeel) { delete verbindingdeel; }
void FreeMof(TMof* mof) { delete mof; }
void FreeMutueel(TMutueel* mutueel) { delete mutueel; }

void FreeDwTrafo(TDwTrafo* dwTrafo) { delete dwTrafo; }

void FreeElementContents(TElement* element) {
  productstep::FreeElementContents(*element);
  element->Presentaties.clear();
  element->Bijzonderheden.clear();
  FreeObjectList(element->ProfielTypeKoppelingLijst);
  element->EditFirstStrings.clear();
  element->EditSymStrings.clear();
  element->ResultFirstStrings.clear();
  element->ResultSymStrings.clear();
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

void FreeSecundairContents(TSecundair* secundair) {
  secundair->Presentaties.clear();
  secundair->Bijzonderheden.clear();
  secundair->EditStrings.clear();
  secundair->ResultStrings.clear();
  FreeSecundairResults(secundair, AlleBerekeningen);
  FreeSecundairSaveResults(secundair, AlleBerekeningen);
}

void FreeMeetveld(TMeetveld* meetveld) { delete meetveld; }
void FreeLastSchakelaar(TLastSchakelaar* lastSchakelaar) { delete lastSchakelaar; }
void FreeSmeltVeiligheid(TSmeltVeiligheid* smeltVeiligheid) { delete smeltVeiligheid; }
void FreeVermogenSchakelaar(TVermogenSchakelaar* vermogenSchakelaar) { delete vermogenSchakelaar; }
void FreeVerklikker(TVerklikker* verklikker) { delete verklikker; }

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
void FreeGeoSeriesLijst(std::vector<TGeoSerie>& geoSeriesLijst) { geoSeriesLijst.clear(); }

// ---------------------------------------------------------------------------
// Result holders. Each kind releases the field of its name on the owner's
// class; kinds without a field there release nothing.

void FreeBetrouwbaarheidResult(TOwned<TBetrouwbaarheidResult>& result) { result.reset(); }
void FreeStoringsAnalyseResult(TOwned<TStoringsAnalyseResult>& result) { result.reset(); }

TBerekeningSet FreeKnooppuntResults(TKnooppunt* knoop, const TBerekeningSet& b) {
  VrijResultaat(b, bLF, knoop->LFResult);
  VrijResultaat(b, bALF, knoop->ALFResult);
  VrijResultaat(b, bMLF, knoop->MLFResult);
  VrijResultaat(b, bIEC, knoop->IECResult);
  VrijResultaat(b, bFA, knoop->FAResult);
  VrijResultaat(b, bHlf, knoop->HlfResult);
  VrijResultaat(b, bHsw, knoop->HswResult);
  VrijResultaat(b, bHtf, knoop->HtfResult);
  VrijResultaat(b, bIEC363, knoop->IEC61363Result);
  VrijResultaat(b, bArc, knoop->VlamboogResult);
  VrijResultaat(b, bDyn, knoop->DynamischenResult);
  VrijBetrouwbaarheid(b, knoop->BetrouwbaarheidResult);
  VrijResultaat(b, bVsf, knoop->BeveiligingSingleFaultResult);
  VrijResultaat(b, bVsim, knoop->BeveiligingSimulatieResult);
  VrijResultaat(b, bVSel, knoop->BeveiligingSelectiviteitResult);
  VrijResultaat(b, bSD, knoop->SpanningsdipResult);
  VrijResultaat(b, bBA, knoop->BeveiligingsAnalyseResult);
  VrijResultaat(b, bBValtur, knoop->BeveiligingValturResult);
  VrijResultaat(b, bBOmbrel, knoop->BeveiligingOmbrelResult);
  VrijStoringsAnalyse(b, knoop->StoringsAnalyseResult);
  VrijResultaat(b, bLS, knoop->LSResult);
  VrijResultaat(b, bDorv, knoop->DorvResult);
  VrijResultaat(b, bKRT, knoop->KortsluitResult);
  VrijResultaat(b, bSV, knoop->SpanningsVastheidResult);
  VrijResultaat(b, b9LF, knoop->LF9Result);
  VrijResultaat(b, b9H, knoop->H9Result);
  VrijResultaat(b, bFl, knoop->FlikkerResult);
  VrijResultaat(b, bAlles, knoop->AllesResult);
  VrijResultaat(b, bNT, knoop->NettoetsResult);
  VrijResultaat(b, bKwirl, knoop->KwirlResult);
  VrijResultaat(b, bGC, knoop->GridConnectResult);
  VrijResultaat(b, bMon, knoop->MonitorResult);
  VrijResultaat(b, bPGM, knoop->PGMResult);
  VrijResultaat(b, bFD, knoop->FDResult);
  VrijResultaat(b, bSC, knoop->SCResult);
  VrijResultaat(b, bASel, knoop->AlternatieveSelectiviteitResult);
  VrijResultaat(b, bRC, knoop->RestcapaciteitResult);
  VrijResultaat(b, bMacro, knoop->MacroResult);
  VrijResultaat(b, bQLF, knoop->QuickLFResult);
  VrijResultaat(b, bQFA, knoop->QuickFAResult);
  VrijResultaat(b, bQ9LF, knoop->QuickLF9Result);
  VrijResultaat(b, bQSV, knoop->QuickSVResult);
  if (!knoop->WerkBlok) return TBerekeningSet{};
  if (productstep::kResultsRemoveKinds) VerwijderSoorten(knoop->WerkBlok->Resultaten, b);
  return knoop->WerkBlok->Resultaten;
}

void FreeKnooppuntSaveResults(TKnooppunt* knoop, const TBerekeningSet& b) {
  VrijResultaat(b, bLF, knoop->SaveLFResult);
  VrijResultaat(b, bALF, knoop->SaveALFResult);
  VrijResultaat(b, bMLF, knoop->SaveMLFResult);
  VrijResultaat(b, bIEC, knoop->SaveIECResult);
  VrijResultaat(b, bFA, knoop->SaveFAResult);
  VrijResultaat(b, bHlf, knoop->SaveHlfResult);
  VrijResultaat(b, bHsw, knoop->SaveHswResult);
  VrijResultaat(b, bHtf, knoop->SaveHtfResult);
  VrijBetrouwbaarheid(b, knoop->SaveBetrouwbaarheidResult);
  VrijResultaat(b, bSD, knoop->SaveSpanningsdipResult);
  VrijResultaat(b, bRC, knoop->SaveRestcapaciteitResult);
  VrijResultaat(b, bLS, knoop->SaveLSResult);
  VrijResultaat(b, b9LF, knoop->SaveLF9Result);
  VrijResultaat(b, b9H, knoop->SaveH9Result);
  if (knoop->WerkBlok) VerwijderSoorten(knoop->WerkBlok->SaveResultaten, b);
}

void FreeTakResults(TTak* tak, const TBerekeningSet& b) {
  VrijResultaat(b, bLF, tak->LFResult);
  VrijResultaat(b, bALF, tak->ALFResult);
  VrijResultaat(b, bMLF, tak->MLFResult);
  VrijResultaat(b, bIEC, tak->IECResult);
  VrijResultaat(b, bFA, tak->FAResult);
  VrijResultaat(b, bHlf, tak->HlfResult);
  VrijResultaat(b, bKST, tak->KostenResult);
  VrijBetrouwbaarheid(b, tak->BetrouwbaarheidResult);
  VrijResultaat(b, bVsf, tak->BeveiligingSingleFaultResult);
  VrijResultaat(b, bVsim, tak->BeveiligingSimulatieResult);
  VrijResultaat(b, bVSel, tak->BeveiligingSelectiviteitResult);
  VrijResultaat(b, bBA, tak->BeveiligingsAnalyseResult);
  VrijResultaat(b, bBValtur, tak->BeveiligingValturResult);
  VrijResultaat(b, bBOmbrel, tak->BeveiligingOmbrelResult);
  VrijStoringsAnalyse(b, tak->StoringsAnalyseResult);
  VrijResultaat(b, bOm, tak->OmschakelbaarheidResult);
  VrijResultaat(b, bNO, tak->NetopeningOptimalisatieResult);
  VrijResultaat(b, bIEC363, tak->IEC61363Result);
  VrijResultaat(b, bArc, tak->VlamboogResult);
  VrijResultaat(b, bLS, tak->LSResult);
  VrijResultaat(b, bDorv, tak->DorvResult);
  VrijResultaat(b, bKRT, tak->KortsluitResult);
  VrijResultaat(b, bKRT, tak->KortsluitFaultsResult);
  VrijResultaat(b, b9LF, tak->LF9Result);
  VrijResultaat(b, b9H, tak->H9Result);
  VrijResultaat(b, bAlles, tak->AllesResult);
  VrijResultaat(b, bNT, tak->NettoetsResult);
  VrijResultaat(b, bZandu, tak->ZanduResult);
  VrijResultaat(b, bKwirl, tak->KwirlResult);
  VrijResultaat(b, bGC, tak->GridConnectResult);
  VrijResultaat(b, bMon, tak->MonitorResult);
  VrijResultaat(b, bPGM, tak->PGMResult);
  VrijResultaat(b, bFD, tak->FDResult);
  VrijResultaat(b, bSC, tak->SCResult);
  VrijResultaat(b, bMacro, tak->MacroResult);
  VrijResultaat(b, bQLF, tak->QuickLFResult);
  VrijResultaat(b, bQFA, tak->QuickFAResult);
  VrijResultaat(b, bQ9LF, tak->QuickLF9Result);
}

void FreeTakSaveResults(TTak* tak, const TBerekeningSet& b) {
  VrijResultaat(b, bLF, tak->SaveLFResult);
  VrijResultaat(b, bMLF, tak->SaveMLFResult);
  VrijResultaat(b, bIEC, tak->SaveIECResult);
  VrijResultaat(b, bFA, tak->SaveFAResult);
  VrijResultaat(b, bKST, tak->SaveKostenResult);
  VrijBetrouwbaarheid(b, tak->SaveBetrouwbaarheidResult);
  VrijResultaat(b, bLS, tak->SaveLSResult);
  VrijResultaat(b, b9LF, tak->SaveLF9Result);
  VrijResultaat(b, b9H, tak->SaveH9Result);
  if (tak->WerkBlok) VerwijderSoorten(tak->WerkBlok->SaveResultaten, b);
}

void FreeDwTrafoResults(TDwTrafo* dwTrafo, const TBerekeningSet& b) {
  VrijResultaat(b, bLF, dwTrafo->LFResult);
  VrijResultaat(b, bALF, dwTrafo->ALFResult);
  VrijResultaat(b, bMLF, dwTrafo->MLFResult);
  VrijResultaat(b, bIEC, dwTrafo->IECResult);
  VrijResultaat(b, bFA, dwTrafo->FAResult);
  VrijResultaat(b, bHlf, dwTrafo->HlfResult);
  VrijResultaat(b, bKST, dwTrafo->KostenResult);
  VrijBetrouwbaarheid(b, dwTrafo->BetrouwbaarheidResult);
  VrijResultaat(b, bIEC363, dwTrafo->IEC61363Result);
  VrijResultaat(b, bVsf, dwTrafo->BeveiligingSingleFaultResult);
  VrijResultaat(b, bVsim, dwTrafo->BeveiligingSimulatieResult);
  VrijResultaat(b, bBA, dwTrafo->BeveiligingsAnalyseResult);
  VrijStoringsAnalyse(b, dwTrafo->StoringsAnalyseResult);
  VrijResultaat(b, bAlles, dwTrafo->AllesResult);
  VrijResultaat(b, bNT, dwTrafo->NettoetsResult);
  VrijResultaat(b, bMon, dwTrafo->MonitorResult);
  VrijResultaat(b, bPGM, dwTrafo->PGMResult);
  VrijResultaat(b, bFD, dwTrafo->FDResult);
  VrijResultaat(b, bSC, dwTrafo->SCResult);
  VrijResultaat(b, bMacro, dwTrafo->MacroResult);
  VrijResultaat(b, bQLF, dwTrafo->QuickLFResult);
  VrijResultaat(b, bQFA, dwTrafo->QuickFAResult);
}

void FreeDwTrafoSaveResults(TDwTrafo* dwTrafo, const TBerekeningSet& b) {
  VrijResultaat(b, bLF, dwTrafo->SaveLFResult);
  VrijResultaat(b, bMLF, dwTrafo->SaveMLFResult);
  VrijResultaat(b, bIEC, dwTrafo->SaveIECResult);
  VrijResultaat(b, bFA, dwTrafo->SaveFAResult);
  VrijResultaat(b, bKST, dwTrafo->SaveKostenResult);
  VrijBetrouwbaarheid(b, dwTrafo->SaveBetrouwbaarheidResult);
  if (dwTrafo->WerkBlok) VerwijderSoorten(dwTrafo->WerkBlok->SaveResultaten, b);
}

void FreeElementResults(TElement* element, const TBerekeningSet& b) {
  VrijResultaat(b, bLF, element->LFResult);
  VrijResultaat(b, bALF, element->ALFResult);
  VrijResultaat(b, bMLF, element->MLFResult);
  VrijResultaat(b, bIEC, element->IECResult);
  VrijResultaat(b, bFA, element->FAResult);
  VrijResultaat(b, bHlf, element->HlfResult);
  VrijResultaat(b, bIEC363, element->IEC61363Result);
  VrijResultaat(b, bArc, element->VlamboogResult);
  VrijBetrouwbaarheid(b, element->BetrouwbaarheidResult);
  VrijResultaat(b, bVsim, element->BeveiligingSimulatieResult);
  VrijResultaat(b, bVSel, element->BeveiligingSelectiviteitResult);
  VrijResultaat(b, bVsf, element->BeveiligingSingleFaultResult);
  VrijResultaat(b, bBA, element->BeveiligingsAnalyseResult);
  VrijResultaat(b, bLS, element->LSResult);
  VrijResultaat(b, b9LF, element->LF9Result);
  VrijResultaat(b, bKRT, element->KortsluitResult);
  VrijResultaat(b, b9H, element->H9Result);
  VrijResultaat(b, bFl, element->FlikkerResult);
  VrijResultaat(b, bAlles, element->AllesResult);
  VrijResultaat(b, bNT, element->NettoetsResult);
  VrijResultaat(b, bKwirl, element->KwirlResult);
  VrijResultaat(b, bMon, element->MonitorResult);
  VrijResultaat(b, bPGM, element->PGMResult);
  VrijResultaat(b, bFD, element->FDResult);
  VrijResultaat(b, bSC, element->SCResult);
  VrijResultaat(b, bASel, element->AlternatieveSelectiviteitResult);
  VrijResultaat(b, bMacro, element->MacroResult);
  VrijResultaat(b, bQLF, element->QuickLFResult);
  VrijResultaat(b, bQFA, element->QuickFAResult);
  VrijResultaat(b, bQ9LF, element->QuickLF9Result);

  // Holders that only some element kinds have, told apart by kind number.
  switch (GetElementSoort(element)) {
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
  if (productstep::kResultsRemoveKinds && element->WerkBlok) VerwijderSoorten(element->WerkBlok->Resultaten, b);
}

void FreeElementSaveResults(TElement* element, const TBerekeningSet& b) {
  VrijResultaat(b, bLF, element->SaveLFResult);
  VrijResultaat(b, bMLF, element->SaveMLFResult);
  VrijResultaat(b, bIEC, element->SaveIECResult);
  VrijResultaat(b, bFA, element->SaveFAResult);
  VrijBetrouwbaarheid(b, element->SaveBetrouwbaarheidResult);
  VrijResultaat(b, bLS, element->SaveLSResult);
  VrijResultaat(b, b9LF, element->SaveLF9Result);
  VrijResultaat(b, b9H, element->SaveH9Result);
  if (GetElementSoort(element) == TrafoBel) {
    TTrafoBel* trafoBel = CheckedCast<TTrafoBel>(element);
    VrijResultaat(b, bLF, trafoBel->SaveLFTrafoBelResult);
    VrijResultaat(b, bMLF, trafoBel->SaveMLFTrafoBelResult);
  }
  if (element->WerkBlok) VerwijderSoorten(element->WerkBlok->SaveResultaten, b);
}

void FreeSecundairResults(TSecundair* secundair, const TBerekeningSet& b) {
  VrijResultaat(b, bQLF, secundair->QuickLFResult);
  VrijResultaat(b, bQFA, secundair->QuickFAResult);
  VrijResultaat(b, bLF, secundair->LFResult);
  VrijResultaat(b, bMLF, secundair->MLFResult);
  VrijResultaat(b, bFA, secundair->FAResult);
  VrijResultaat(b, bIEC, secundair->IECResult);
  VrijResultaat(b, bVsf, secundair->BeveiligingSingleFaultResult);
  VrijResultaat(b, bBA, secundair->BeveiligingsAnalyseResult);
  VrijResultaat(b, bBOmbrel, secundair->BeveiligingOmbrelResult);
  VrijResultaat(b, bKRT, secundair->KortsluitResult);
  VrijResultaat(b, bNT, secundair->NettoetsResult);
  VrijResultaat(b, bOm, secundair->OmschakelbaarheidResult);
  VrijResultaat(b, bMacro, secundair->MacroResult);
}

void FreeSecundairSaveResults(TSecundair* secundair, const TBerekeningSet& b) {
  VrijResultaat(b, bLF, secundair->SaveLFResult);
  VrijResultaat(b, bMLF, secundair->SaveMLFResult);
  VrijResultaat(b, bFA, secundair->SaveFAResult);
  if (secundair->WerkBlok) VerwijderSoorten(secundair->WerkBlok->SaveResultaten, b);
}

// The network's holders. Its dynamic-calculation, company-protection and
// quick-fault start holders belong to no kind here; they go with the network.
void FreeNetwerkResults(TNetwerk* netwerk, const TBerekeningSet& b) {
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
  VerwijderSoorten(netwerk->SaveResultaten, b);
}

}  // namespace norvath::inline NORVATH_PRODUCT
