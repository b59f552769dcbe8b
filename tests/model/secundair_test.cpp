/*
 * Checks which parts the model's devices, drawing objects, groupings and calculation results own,
 * how their classes relate, and how the locking dictionary behaves that some results hold. Helpers
 * at the top build filled objects. Release tests then destroy such objects, mostly through
 * pointers to the root class TObject, so the destructor of the real class has to be reached from
 * there. A wrong release seldom trips an expectation; it shows as a leak, double free or use after
 * free when a sanitizer is active. Objects that are merely referred to stay owned by the test,
 * which often writes to them after the referrer is gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "model/data.h"

using namespace norvath;

namespace {

// ---------------------------------------------------------------- helpers

template <class P>
P* AddPresentatie(TKetmarObject& obj) {
  // The raw pointer is taken before the move, since p is empty afterwards. The object's list owns
  // the presentation, so callers may fill it through the returned pointer but must not delete it
  // or use it once obj is gone.
  auto p = std::make_unique<P>();
  P* raw = p.get();
  obj.Presentaties.push_back(std::move(p));
  return raw;
}

// Builds the points (0,0), (1,-1), (2,-2) and so on; MakeSerie(0) gives a series without points,
// which the frame test places between two filled ones.
TGeoSerie MakeSerie(int points) {
  TGeoSerie serie;
  for (int i = 0; i < points; ++i) {
    auto p = std::make_unique<TGeoPunt>();
    p->X = i;
    p->Y = -i;
    serie.push_back(std::move(p));
  }
  return serie;
}

// The picture owns a graphic in turn, so whatever holds the picture has to release two levels.
TOwned<TPicture> MakePicture() {
  auto picture = std::make_unique<TPicture>();
  picture->Graphic = std::make_unique<TGraphic>();
  picture->Graphic->Width = 16;
  return picture;
}

// A circuit breaker with everything it owns filled as its factory would,
// every protection function present.
std::unique_ptr<TVermogenSchakelaar> MakeFullBreaker() {
  auto vs = std::make_unique<TVermogenSchakelaar>();
  vs->Naam = "VS 1";
  vs->Bijzonderheden = {"voorheen={00000000-0000-0000-0000-000000000000}"};
  Results(*vs).EditStrings = {"edit"};
  Results(*vs).ResultStrings = {"result"};
  vs->VermogenSchakelaarType = std::make_unique<TVermogenSchakelaarType>();
  // The stages come in two classes, and each loop needs a single pointer type, hence one list of
  // four and one of two. Every stage gets a type object of its own; sharing one between two owners
  // would free it twice.
  for (TBeveiligingStroom* s : {&vs->Stroom1, &vs->Stroom2, &vs->Aard1, &vs->Aard2}) {
    s->Aanwezig = true;
    s->Type_ = std::make_unique<TStroomType>();
  }
  for (TBeveiligingStroom3* s : {&vs->Stroom3, &vs->Aard3}) {
    s->Aanwezig = true;
    s->Type_ = std::make_unique<TStroomType>();
  }
  vs->Onbalans.Type_ = std::make_unique<TStroomType>();
  vs->Spanning.Type_ = std::make_unique<TSpanningType>();
  vs->Distantie.Type_ = std::make_unique<TDistantieType>();
  // Type_ is a plain member here, not an owned pointer as in the other functions, so it is filled
  // in place and needs no allocation.
  vs->Differentiaal.Aanwezig = true;
  vs->Differentiaal.Type_.Naam = "diff";
  auto* p = AddPresentatie<TSecundairPresentatie>(*vs);
  p->StringsX = 3;
  return vs;
}

// ------------------------------------------------------ secondary objects

TEST(SecundairTest, KindOrdinalsAreTheKindNumbers) {
  // Each number is pinned separately, so reordering the kinds or inserting one in the middle fails
  // here. The size of one byte is checked at compile time.
  static_assert(sizeof(TSecundairSoort) == 1);
  EXPECT_EQ(GeenSecundairSoort, 0);
  EXPECT_EQ(Meetveld, 1);
  EXPECT_EQ(LastSchakelaar, 2);
  EXPECT_EQ(SmeltVeiligheid, 3);
  EXPECT_EQ(VermogenSchakelaar, 4);
  EXPECT_EQ(Verklikker, 5);
}

// Fills one object of each of the five device classes and destroys them all as TObject. Parts held
// by a derived class are released only if destruction starts at that class, so this also guards
// the virtual destructor of the root.
TEST(SecundairTest, EachClassReleasesWhatItOwnsThroughTheRoot) {
  TOwnedList<TObject> all;

  auto mv = std::make_unique<TMeetveld>();
  mv->SpanningMeetTrafo.Aanwezig = true;
  mv->SpanningMeetTrafo.SpanningMeetTrafoType = std::make_unique<TSpanningMeetTrafoType>();
  // The index runs from 1 to 3, not from 0; index 0 raises, as the test on measuring transformers
  // shows.
  for (int i = 1; i <= 3; ++i) mv->StroomMeetTrafo[i].StroomMeetTrafoType = std::make_unique<TStroomMeetTrafoType>();
  mv->Metingen = {"meting 1", "meting 2"};
  mv->Metingenbestanden.push_back({"metingen.csv", "B"});
  mv->ProfielTypeKoppelingLijst.push_back(std::make_unique<TObject>());
  AddPresentatie<TSecundairPresentatie>(*mv);
  all.push_back(std::move(mv));

  auto ls = std::make_unique<TLastSchakelaar>();
  ls->LastSchakelaarType = std::make_unique<TLastSchakelaarType>();
  AddPresentatie<TSecundairPresentatie>(*ls);
  all.push_back(std::move(ls));

  auto sv = std::make_unique<TSmeltVeiligheid>();
  sv->SmeltveiligheidType = std::make_unique<TSmeltveiligheidType>();
  all.push_back(std::move(sv));

  all.push_back(MakeFullBreaker());

  auto vk = std::make_unique<TVerklikker>();
  vk->Bijzonderheden = {"regel"};
  // Two presentations on one object, so that a list with more than one entry is released too.
  AddPresentatie<TSecundairPresentatie>(*vk);
  AddPresentatie<TSecundairPresentatie>(*vk);
  all.push_back(std::move(vk));

  ASSERT_EQ(all.size(), 5u);
  all.clear();  // the sanitizer build reports any leak or double free here
}

// Tries both ends of the valid range and the first index beyond each. Slot 0 must raise instead of
// giving an unused element, because callers count from 1.
TEST(SecundairTest, MeasuringTransformersAreIndexedOneToThree) {
  TMeetveld mv;
  EXPECT_NO_THROW(mv.StroomMeetTrafo[1].Aanwezig = true);
  EXPECT_NO_THROW(mv.StroomMeetTrafo[3].Aanwezig = true);
  EXPECT_THROW(mv.StroomMeetTrafo[0], ERangeError);
  EXPECT_THROW(mv.StroomMeetTrafo[4], ERangeError);
}

TEST(SecundairTest, ReleasingABreakerLeavesTheObjectsItRefersTo) {
  auto host = std::make_unique<TKnooppunt>();
  auto other = std::make_unique<TVermogenSchakelaar>();
  auto meetpunt = std::make_unique<TMeetveld>();
  meetpunt->Naam = "M";

  auto vs = MakeFullBreaker();
  vs->KetmarObject = host.get();
  // The same breaker is named in three lists. If one of them owned its entry, deleting vs would
  // free it and the local pointer would free it again at the end of the test.
  vs->ReserveSchakelaars.push_back(other.get());
  vs->MeeneemSchakelaars.push_back({2, other.get()});
  vs->BlokkeerBeveiligingen.push_back({1, other.get(), 3});
  vs->Differentiaal.AndereMeetpunten.push_back(meetpunt.get());
  vs->AardDifferentiaal.AnderMeetpunt = meetpunt.get();
  // Of the initializer {1, other, 3} the last value is the index read here, so swapping the two
  // number fields of the struct would give 1 and fail.
  EXPECT_EQ(vs->BlokkeerBeveiligingen[0].BlokkeerBeveiligingIndex, 3);

  // release() gives up ownership without destroying anything, which leaves exactly one delete,
  // made through the root class.
  TObject* root = vs.release();
  delete root;

  // Still alive: the sanitizer build would report a use after free.
  other->Naam = "still here";
  EXPECT_EQ(meetpunt->Naam, "M");
  host->Naam = "still here";
}

// A new breaker has no results, so code that reads a slot must expect null until a calculation has
// filled it. The second half fills several slots and leaves their release to the destructor of vs.
TEST(SecundairTest, ResultSlotsStartNilAndOwnWhatIsPutInThem) {
  TVermogenSchakelaar vs;
  EXPECT_EQ(Results(vs).QuickLFResult, nullptr);
  EXPECT_EQ(Results(vs).LFResult, nullptr);
  EXPECT_EQ(Results(vs).KortsluitResult, nullptr);
  EXPECT_EQ(Results(vs).SaveFAResult, nullptr);

  Results(vs).LFResult = std::make_unique<TLFSecundairResult>();
  Results(vs).SaveMLFResult = std::make_unique<TLFSecundairResult>();
  Results(vs).MacroResult = std::make_unique<TMacroResult>();
  Results(vs).KortsluitResult = std::make_unique<TKortsluitSecundairResult>();
  // The dictionary itself does not free its values, as the ThreadDict tests show. The list added
  // below is therefore released only because the result that holds the dictionary takes care of
  // it.
  Results(vs).KortsluitResult->ResultsDict.reset(new TThreadDict<uint64_t, TRefList<TObject>*>());
  Results(vs).KortsluitResult->ResultsDict->Add(7, new TRefList<TObject>());
  // Released with the breaker.
}

TEST(SecundairTest, CheckedCastsFollowTheClassTree) {
  TOwnedList<TKetmarObject> objs;
  objs.push_back(std::make_unique<TMeetveld>());
  objs.push_back(std::make_unique<TLastSchakelaar>());
  objs.push_back(std::make_unique<TSmeltVeiligheid>());
  objs.push_back(std::make_unique<TVermogenSchakelaar>());
  objs.push_back(std::make_unique<TVerklikker>());

  // All five are descendants of TSecundair: a cast to the ancestor succeeds, while IsExactly
  // compares the class itself and says no.
  for (const auto& obj : objs) {
    EXPECT_NE(CheckedCast<TSecundair>(obj.get()), nullptr);
    EXPECT_FALSE(IsExactly<TSecundair>(obj.get()));
    EXPECT_FALSE(IsA<TTekst>(obj.get()));
  }
  EXPECT_TRUE(IsExactly<TMeetveld>(objs[0].get()));
  EXPECT_TRUE(IsExactly<TVermogenSchakelaar>(objs[3].get()));
  // The indices follow the order of the push_back calls above: 2 is the TSmeltVeiligheid and 4 the
  // TVerklikker. A cast to a class the object does not derive from raises instead of returning
  // null.
  EXPECT_THROW(CheckedCast<TVermogenSchakelaar>(objs[2].get()), EInvalidCast);
  EXPECT_THROW(CheckedCast<TMeetveld>(objs[4].get()), EInvalidCast);
  // Null is no error for CheckedCast: it comes back as null, so callers that require an object
  // must test for it themselves.
  EXPECT_EQ(CheckedCast<TVermogenSchakelaar>(static_cast<TKetmarObject*>(nullptr)), nullptr);

  TSecundairPresentatie p;
  // Starting from a TObject pointer makes the cast depend on the real class of p and not on the
  // declared type of the pointer.
  TObject* root = &p;
  EXPECT_NE(CheckedCast<TKetmarObjectPresentatie>(root), nullptr);
  EXPECT_THROW(CheckedCast<TKaderPresentatie>(root), EInvalidCast);
}

// -------------------------------------------------- texts, frames, legends

TEST(TekenTest, FrameKindOrdinals) {
  static_assert(sizeof(TKaderSoort) == 1);
  EXPECT_EQ(ksPolygoon, 0);
  EXPECT_EQ(ksEllips, 1);
  EXPECT_EQ(ksAfbeelding, 2);
  EXPECT_EQ(ksRechtHoek, 3);
}

TEST(TekenTest, DrawingObjectsReleaseTheirPartsThroughTheRoot) {
  TOwnedList<TObject> all;

  auto tekst = std::make_unique<TTekst>();
  tekst->Tekst = {"regel 1", ""};
  AddPresentatie<TTekstPresentatie>(*tekst)->X = 10;
  all.push_back(std::move(tekst));

  auto kader = std::make_unique<TKader>();
  kader->Tekst = {"binnen"};
  kader->Picture = MakePicture();
  // Series of 3, 0 and 2 points: a list of owned lists has to release the points of each series
  // and cope with an empty one in between.
  kader->GeoSeriesLijst.push_back(MakeSerie(3));
  kader->GeoSeriesLijst.push_back(MakeSerie(0));
  kader->GeoSeriesLijst.push_back(MakeSerie(2));
  // Two presentations with four corner points each, so eight points hang two levels below the
  // frame and must go with it.
  for (int sheet = 0; sheet < 2; ++sheet) {
    auto* p = AddPresentatie<TKaderPresentatie>(*kader);
    p->Soort = ksRechtHoek;
    for (int i = 0; i < 4; ++i) p->Hoeken.push_back(std::make_unique<THoekPunt>());
  }
  all.push_back(std::move(kader));

  auto legenda = std::make_unique<TLegenda>();
  // The legend is declared 9 by 9 but gets only two cells, so its cell list need not match rows
  // times columns.
  legenda->Rijen = 9;
  legenda->Kolommen = 9;
  legenda->Samenvoegingen = {"1,1-1,2"};
  for (int16_t r = 1; r <= 2; ++r) {
    auto cel = std::make_unique<TLegendaCel>();
    cel->Rij = r;
    cel->Tekst = {"cel"};
    // One cell has a picture and the other has none, which covers the release of both a filled and
    // a null picture.
    if (r == 2) cel->Picture = MakePicture();
    legenda->Cellen.push_back(std::move(cel));
  }
  AddPresentatie<TLegendaPresentatie>(*legenda)->X2 = 100;
  all.push_back(std::move(legenda));

  EXPECT_TRUE(IsExactly<TKader>(all[1].get()));
  EXPECT_NE(CheckedCast<TKetmarObject>(all[2].get()), nullptr);
  EXPECT_THROW(CheckedCast<TSecundair>(all[0].get()), EInvalidCast);
  all.clear();
}

// A cell is part of a legend but no TKetmarObject. For such an object IsA answers false while
// CheckedCast raises, so code that walks mixed TObject pointers should ask with IsA first.
TEST(TekenTest, LegendCellIsNoNetworkObject) {
  TLegendaCel cel;
  TObject* root = &cel;
  EXPECT_FALSE(IsA<TKetmarObject>(root));
  EXPECT_THROW(CheckedCast<TKetmarObject>(root), EInvalidCast);
}

// ------------------------------ selections, variants, scenarios, dynamics

TEST(GroepTest, EnumerationOrdinals) {
  static_assert(sizeof(TDynamischenActie) == 1 && sizeof(TDynRefSoort) == 1);
  static_assert(sizeof(TDomeinSoort) == 1);
  // Converting to int lets three enumerations share one table. A failure names the position in the
  // table: case 8, for example, is drGeen, the first entry after the eight actions.
  const std::vector<std::pair<int, int>> cases = {
      {daGeen, 0},
      {daKortsluitingMaken, 1},
      {daKortsluitingOpheffen, 2},
      {daSchakelaarOpenen, 3},
      {daSpanningsdip, 4},
      {daMotorStarten, 5},
      {daReferentieAanpassen, 6},
      {daSchakelaarSluiten, 7},
      {drGeen, 0},
      {drUref, 1},
      {drPref, 2},
      {drPFref, 3},
      {drQref, 4},
      {dsDatum, 0},
      {dsIndex, 1},
      {dsDatumtijd, 2},
  };
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].first, cases[i].second) << "case " << i;
}

// The selection holds plain pointers to objects of two different classes. Both must survive it,
// since their own unique_ptrs still free them at the end of the test.
TEST(GroepTest, ReleasingASelectionLeavesTheSelectedObjects) {
  auto knoop = std::make_unique<TKnooppunt>();
  auto tekst = std::make_unique<TTekst>();
  auto selectie = std::make_unique<TSelectie>();
  selectie->Naam = "sel";
  selectie->KetmarObjecten = {knoop.get(), tekst.get()};
  TObject* root = selectie.release();
  delete root;
  tekst->Tekst = {"still here"};
  knoop->Naam = "still here";
  EXPECT_EQ(tekst->Tekst.size(), 1u);
}

TEST(GroepTest, OwnersReleaseTheirItemsButNotTheObjectsTheyName) {
  // One node is named by two variant items, a scenario item and an event. Declared before the
  // list, it also outlives the owners if the test ends early.
  auto knoop = std::make_unique<TKnooppunt>();

  TOwnedList<TObject> all;
  auto variant = std::make_unique<TVariant>();
  for (int32_t datum : {45000, 45100}) {
    auto item = std::make_unique<TVariantItem>();
    item->Datum = datum;
    item->KetmarObject = knoop.get();
    variant->Items.push_back(std::move(item));
  }
  all.push_back(std::move(variant));

  auto scenario = std::make_unique<TScenario>();
  auto sitem = std::make_unique<TScenarioItem>();
  sitem->KetmarObject = knoop.get();
  sitem->Waarde = "1.5";
  scenario->Items.push_back(std::move(sitem));
  all.push_back(std::move(scenario));

  auto casus = std::make_unique<TDynamischenCasus>();
  auto gebeurtenis = std::make_unique<TDynamischenGebeurtenis>();
  gebeurtenis->Actie = daReferentieAanpassen;
  gebeurtenis->RefSoort = drQref;
  gebeurtenis->KetmarObject = knoop.get();
  gebeurtenis->Parameters[3] = 2.5;
  // Parameters counts from 1 like the transformer array, so index 3 is accepted above and 0
  // raises. The check has to come before the event is moved into the case, after which gebeurtenis
  // is empty.
  EXPECT_THROW(gebeurtenis->Parameters[0], ERangeError);
  casus->Gebeurtenissen.push_back(std::move(gebeurtenis));
  all.push_back(std::move(casus));

  auto kar = std::make_unique<TEigenKarakteristiek>();
  // Both value lists start without entries; their length comes from what is assigned, here two
  // values each.
  EXPECT_TRUE(kar->I.empty() && kar->T.empty());
  kar->I = {100, 200};
  kar->T = {1.0, 0.1};
  all.push_back(std::move(kar));

  all.clear();
  knoop->Naam = "still here";
}

// ------------------------------------------------------------------ results

using TAllResults = std::tuple<
    TDorvFaultResult, TThermischTrafoResult, TThermischKabelResult, TLFNetwerkResult, TALFNetwerkResult,
    TMLFNetwerkResult, TIECNetwerkResult, TBasicNetwerkResult, TFANetwerkResult, TBetrouwbaarheidNetwerkResult,
    TBeveiligingSingleFaultNetwerkResult, TBeveiligingSimulatieNetwerkResult, TBeveiligingSelectiviteitNetwerkResult,
    TBeveiligingAnalyseNetwerkResult, THarmLFNetwerkResult, THarmSweepNetwerkResult, TToonFrequentNetwerkResult,
    TDynamischenNetwerkResult, TVlamboogNetwerkResult, TBeveiligingCompanyNetwerkResult, TSANetwerkResult,
    TLSNetwerkResult, TDorvNetwerkResult, TKRTNetwerkResult, TSVNetwerkResult, TAllesNetwerkResult,
    TLF9NetwerkResult, TNettoetsNetwerkResult, TZanduNetwerkResult, TKwirlNetwerkResult, TGridConnectNetwerkResult,
    TQuickFANetwerkStartResult, TPGMNetwerkResult, TFDNetwerkResult, TSCNetwerkResult, TLFKnoopResult,
    TALFKnoopResult, TIECKnoopResult, TFAKnoopResult, THlfKnoopResult, THswKnoopResult, THtfKnoopResult,
    TIEC61363KnoopResult, TVlamboogResult, TDynamischenKnoopResult, TBetrouwbaarheidResult,
    TBeveiligingSingleFaultKnoopResult, TBeveiligingSimulatieKnoopResult, TBeveiligingSelectiviteitKnoopResult,
    TSpanningsdipKnoopResult, TBeveiligingsAnalyseKnoopResult, TBeveiligingValturResult,
    TBeveiligingOmbrelKnoopResult, TStoringsAnalyseResult, TLSKnoopResult, TDorvFaultsResult, TKortsluitFaultsResult,
    TSpanningsVastheidKnoopResult, TLF9KnoopResult, TH9KnoopResult, TFlikkerKnoopResult, TAllesKnoopResult,
    TNettoetsKnoopResult, TKwirlKnoopResult, TGridConnectKnoopResult, TMonitorKnoopResult,
    TAlternatieveSelectiviteitResult, TRestcapaciteitKnoopResult, TMacroResult, TQuickLFKnoopResult,
    TQuickFAKnoopResult, TQuickSVKnoopResult, TLFTakResult, TALFTakResult, TIECTakResult, TFATakResult,
    THlfTakResult, TKostenResult, TBeveiligingSingleFaultTakResult, TBeveiligingSimulatieTakResult,
    TBeveiligingSelectiviteitTakResult, TBeveiligingsAnalyseTakResult, TBeveiligingOmbrelTakResult,
    TOmschakelbaarheidTakResult, TNetopeningOptimalisatieResult, TIEC61363NevenResult, TLSTakResult, TDorvTakResult,
    TKortsluitTakResult, TLF9TakResult, TH9TakResult, TAllesTakResult, TNettoetsTakResult, TZanduTakResult,
    TKwirlTakResult, TGridConnectTakResult, TMonitorTakResult, TQuickLFTakResult, TQuickFATakResult,
    TLFDwTrafoResult, TALFDwTrafoResult, TIECDwTrafoResult, TFADwTrafoResult, THlfDwTrafoResult,
    TBeveiligingSingleFaultDwTrafoResult, TBeveiligingsAnalyseDwTrafoResult, TMonitorDwTrafoResult,
    TQuickLFDwTrafoResult, TQuickFADwTrafoResult, TLFElementResult, TALFElementResult, TIECElementResult,
    TFAElementResult, THlfElementResult, TBeveiligingSingleFaultElementResult, TBeveiligingsAnalyseElementResult,
    TLSElementResult, TLF9ElementResult, TKortsluitElementResult, TH9ElementResult, TFlikkerElementResult,
    TAllesElementResult, TNettoetsElementResult, TKwirlElementResult, TMonitorElementResult, TQuickLFElementResult,
    TQuickFAElementResult, TQuickFAElementStartResult, TLFTrafoBelResult, TLFAccuResult, TQuickLFSecundairResult,
    TQuickFASecundairResult, TLFSecundairResult, TIECSecundairResult, TBeveiligingSingleFaultSecundairResult,
    TBeveiligingsAnalyseSecundairResult, TBeveiligingOmbrelSecundairResult, TKortsluitSecundairResult,
    TNettoetsSecundairResult, TOmschakelbaarheidSecundairResult>;
// The tuple serves as a list of types and is never constructed. Adding or removing a class means
// changing this number and the two 140s in the test below.
static_assert(std::tuple_size_v<TAllResults> == 140);

// The argument exists only to deduce T from the tuple type and is never read, so the caller can
// pass a null pointer. The fold creates one default object per type, in the order of the tuple.
template <class... T>
TOwnedList<TObject> MakeAllResults(std::tuple<T...>*) {
  // Stops the build if a listed class does not derive from TObject, the element type of the list.
  static_assert((std::is_base_of_v<TObject, T> && ...));
  TOwnedList<TObject> list;
  (list.push_back(std::make_unique<T>()), ...);
  return list;
}

TEST(ResultTest, EveryResultClassIsARootObjectOfItsOwnClass) {
  TOwnedList<TObject> all = MakeAllResults(static_cast<TAllResults*>(nullptr));
  ASSERT_EQ(all.size(), 140u);
  // Collects the real class of each object as seen through the root pointer. Were two names the
  // same type, they would collapse into one entry and the set would hold 139.
  std::set<std::type_index> classes;
  for (const auto& obj : all) {
    classes.insert(std::type_index(ClassOf(*obj)));
    EXPECT_FALSE(IsA<TKetmarObject>(obj.get()));
  }
  EXPECT_EQ(classes.size(), 140u);  // no result class is another's alias
  // Position 0 is the first type of the tuple, so putting another class in front of
  // TDorvFaultResult breaks this line and the next.
  EXPECT_TRUE(IsExactly<TDorvFaultResult>(all[0].get()));
  EXPECT_THROW(CheckedCast<TLSKnoopResult>(all[0].get()), EInvalidCast);
}

// Each slot gets its own part, since the slots own what they hold: U1 and U2, for instance, need
// two separate objects even though their class is the same.
TEST(ResultTest, ResultsReleaseThePartsTheyHold) {
  auto lf = std::make_unique<TLFTakResult>();
  lf->ThermischTrafoResult = std::make_unique<TThermischTrafoResult>();
  lf->ThermischKabelResult = std::make_unique<TThermischKabelResult>();

  auto ls = std::make_unique<TLSTakResult>();
  ls->U1 = std::make_unique<TLSKnoopResult>();
  ls->U2 = std::make_unique<TLSKnoopResult>();

  auto lf9 = std::make_unique<TLF9ElementResult>();
  lf9->U = std::make_unique<TLF9KnoopResult>();
  lf9->Uachter = std::make_unique<TLF9KnoopResult>();
  lf9->Upv = std::make_unique<TLF9KnoopResult>();
  lf9->Uwind = std::make_unique<TLF9KnoopResult>();

  auto bel = std::make_unique<TLFTrafoBelResult>();
  bel->ThermischResult = std::make_unique<TThermischTrafoResult>();

  auto netwerk = std::make_unique<TLFNetwerkResult>();
  netwerk->CalculationOptions.Sbase = 10;

  TOwnedList<TObject> all;
  all.push_back(std::move(lf));
  all.push_back(std::move(ls));
  all.push_back(std::move(lf9));
  all.push_back(std::move(bel));
  all.push_back(std::move(netwerk));
  all.clear();
}

TEST(ResultTest, AResultDictionaryIsReleasedWithItsValuesEachOnce) {
  auto dorv = std::make_unique<TDorvFaultsResult>();
  dorv->WorstCase = std::make_unique<TDorvFaultResult>();
  dorv->ResultsDict.reset(new TThreadDict<uint64_t, TDorvFaultResult*>(4));
  // Kept in a local so that it can be added under two keys. The dictionary then has three entries
  // but two distinct objects, and a release that deleted once per entry would free this one twice.
  auto* shared = new TDorvFaultResult();
  dorv->ResultsDict->Add(1, new TDorvFaultResult());
  dorv->ResultsDict->Add(2, shared);
  dorv->ResultsDict->Add(3, shared);  // one value under two keys is freed once
  EXPECT_EQ(dorv->ResultsDict->Count(), 3);
  TObject* root = dorv.release();
  delete root;

  // Covers a result whose dictionary was never made: its destructor must test for null before it
  // looks for values.
  auto tak = std::make_unique<TKortsluitTakResult>();
  EXPECT_EQ(tak->ResultsDict, nullptr);  // an absent dictionary is skipped
  tak.reset();

  auto element = std::make_unique<TKortsluitElementResult>();
  element->ResultsDict.reset(new TThreadDict<uint64_t, TRefList<TObject>*>());
  // The node lives on the stack, so a list that tried to delete its entries would free memory that
  // never came from new.
  TKnooppunt knoop;
  auto* list = new TRefList<TObject>{&knoop};
  // The highest key a uint64_t can hold, so the full width of the key is used.
  element->ResultsDict->Add(0xFFFFFFFFFFFFFFFFull, list);
  element.reset();
  knoop.Naam = "still here";  // the lists own nothing
}

// ------------------------------------------------------------- TThreadDict

using TDict = TThreadDict<uint64_t, TObject*>;

TEST(ThreadDictTest, AddAndLockedCheckedAddOnAPresentKey) {
  TObject a, b;
  TDict dict;
  dict.Add(1, &a);
  // On a present key LockedCheckedAdd reports false and keeps the old value, where Add raises; the
  // lookup below proves that &a was not replaced.
  EXPECT_FALSE(dict.LockedCheckedAdd(1, &b));
  TObject* value = nullptr;
  ASSERT_TRUE(dict.TryGetValue(1, value));
  EXPECT_EQ(value, &a);
  // A try block instead of EXPECT_THROW, because the message is compared as well. FAIL records the
  // failure and leaves the test if nothing was raised.
  try {
    dict.Add(1, &b);
    FAIL() << "Add on a present key must raise";
  } catch (const EListError& e) {
    EXPECT_STREQ(e.what(), "Duplicates not allowed");
  }
  EXPECT_TRUE(dict.LockedCheckedAdd(2, &b));
  EXPECT_EQ(dict.Count(), 2);
}

TEST(ThreadDictTest, SetValueAndTrySetValue) {
  TObject a, b;
  TDict dict;
  // Neither way of setting a value inserts a missing key: TrySetValue returns false and SetValue
  // raises, and the count stays 0 after both.
  EXPECT_FALSE(dict.TrySetValue(5, &a));
  EXPECT_EQ(dict.Count(), 0);
  try {
    dict.SetValue(5, &a);
    FAIL() << "SetValue on an absent key must raise";
  } catch (const EListError& e) {
    EXPECT_STREQ(e.what(), "Item not found");
  }
  EXPECT_EQ(dict.Count(), 0);

  dict.Add(5, &a);
  EXPECT_TRUE(dict.TrySetValue(5, &b));
  TObject* value = nullptr;
  ASSERT_TRUE(dict.TryGetValue(5, value));
  EXPECT_EQ(value, &b);
  dict.SetValue(5, &a);
  ASSERT_TRUE(dict.TryGetValue(5, value));
  EXPECT_EQ(value, &a);
}

TEST(ThreadDictTest, RemoveTryRemoveAndClear) {
  TObject a;
  TDict dict;
  // Remove passes over an absent key in silence; TryRemove is the one that tells whether something
  // was removed.
  EXPECT_NO_THROW(dict.Remove(9));
  EXPECT_FALSE(dict.TryRemove(9));
  dict.Add(9, &a);
  dict.Add(10, &a);
  EXPECT_TRUE(dict.TryRemove(9));
  EXPECT_FALSE(dict.ContainsKey(9));
  dict.Remove(10);
  EXPECT_EQ(dict.Count(), 0);
  dict.Add(11, &a);
  dict.Clear();
  EXPECT_EQ(dict.Count(), 0);
  // Preset to a non-null pointer, so that a failed lookup that overwrote it with null would be
  // noticed.
  TObject* value = &a;
  EXPECT_FALSE(dict.TryGetValue(11, value));
  EXPECT_EQ(value, &a);  // untouched when absent
}

TEST(ThreadDictTest, SnapshotsAndEnumerator) {
  TObject a, b;
  TDict dict(16);
  EXPECT_TRUE(dict.Keys().empty());
  EXPECT_TRUE(dict.Values().empty());
  dict.Add(1, &a);
  dict.Add(2, &b);

  std::vector<uint64_t> keys = dict.Keys();
  // The dictionary promises no order of keys, so they are sorted before the comparison.
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<uint64_t>{1, 2}));
  std::vector<TObject*> values = dict.Values();
  EXPECT_EQ(values.size(), 2u);
  EXPECT_TRUE(dict.ContainsValue(&b));
  // This must stand before the Add of key 3 further down, which stores a null value and would make
  // the answer true.
  EXPECT_FALSE(dict.ContainsValue(nullptr));

  // Changes go both ways to show that the copy is independent: erasing key 1 takes the copy from 2
  // entries to 1, while adding key 3 takes the dictionary from 2 to 3.
  auto copy = dict.ItemsCopy();
  copy.erase(1);
  dict.Add(3, nullptr);
  EXPECT_EQ(copy.size(), 1u);
  EXPECT_EQ(dict.Count(), 3);
  EXPECT_EQ(keys.size(), 2u);  // the snapshot did not follow the change

  int seen = 0;
  // The body calls ContainsKey during the enumeration, so reading the dictionary inside such a
  // loop must not block on its own lock. The entry with the null value is visited as well, which
  // makes three.
  for (const auto& entry : dict.GetEnumerator()) {
    EXPECT_TRUE(dict.ContainsKey(entry.first));
    ++seen;
  }
  EXPECT_EQ(seen, 3);
}

// The counterpart of the result tests: the bare dictionary owns no values, even when they are
// pointers. Whoever stores objects made with new has to free them separately.
TEST(ThreadDictTest, FreeingTheDictionaryLeavesEveryValueAlive) {
  auto value = std::make_unique<TKnooppunt>();
  auto dict = std::make_unique<TThreadDict<uint64_t, TKnooppunt*>>();
  dict->Add(1, value.get());
  TObject* root = dict.release();
  delete root;
  value->Naam = "still here";
  EXPECT_EQ(value->Naam, "still here");
}

// Provokes both operations that raise while working on the dictionary. A lock left behind would
// not fail an expectation but make the other thread wait forever, so the test would hang at join.
TEST(ThreadDictTest, TheLockIsReleasedWhenAnOperationRaises) {
  TDict dict;
  dict.Add(1, nullptr);
  EXPECT_THROW(dict.Add(1, nullptr), EListError);
  EXPECT_THROW(dict.SetValue(2, nullptr), EListError);
  // Both a writer and a reader get the lock again on another thread.
  std::thread other([&] {
    // Key 2 is still free, because the failed SetValue did not insert it. A separate thread is
    // used since a lock might let its own holder in again and so hide the mistake.
    dict.Add(2, nullptr);
    EXPECT_EQ(dict.Count(), 2);
  });
  other.join();
  EXPECT_EQ(dict.Count(), 2);
}

// Eight threads each try all 2000 keys, 16000 attempts in total, and exactly 2000 may succeed.
// Separate check and insert steps could let two threads both win a key and push the count higher.
TEST(ThreadDictTest, ConcurrentCheckedAddsHaveExactlyOneWinnerPerKey) {
  constexpr int kThreads = 8;
  constexpr uint64_t kKeys = 2000;
  TThreadDict<uint64_t, int> dict;
  std::atomic<int> wins{0};
  std::atomic<bool> stop{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value because the loop goes on changing it while the threads run; the
    // shared objects are captured by reference and outlive the joins below.
    threads.emplace_back([&, t] {
      for (uint64_t k = 0; k < kKeys; ++k) {
        if (dict.LockedCheckedAdd(k, t)) ++wins;
        // The key is present by now, whoever won it, and nothing removes keys, so this overwrites
        // the value with a thread number from 0 to 7 while others read it.
        dict.TrySetValue(k, t);
      }
    });
  }
  std::thread reader([&] {
    while (!stop) {
      // Keys returns a snapshot, so writers can go on adding during the loop. Starting v at -1
      // exposes a lookup that reports success without delivering a value.
      for (uint64_t k : dict.Keys()) {
        int v = -1;
        if (dict.TryGetValue(k, v)) {
          EXPECT_GE(v, 0);
        }
      }
    }
  });
  // The order matters: the reader runs until stop is set, so joining it earlier would never
  // return, and setting stop only after the writers are done keeps it reading during the whole
  // contest.
  for (auto& th : threads) th.join();
  stop = true;
  reader.join();
  EXPECT_EQ(wins.load(), static_cast<int>(kKeys));
  EXPECT_EQ(dict.Count(), static_cast<int32_t>(kKeys));
}

}  // namespace
