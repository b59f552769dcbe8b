/*
 * Builds nodes, branches and three-winding transformers of the network model, links them through
 * owning and non-owning members, and releases them again to pin who frees what. Small builder
 * functions fill the owned members, then a test drops the object by a scope end, reset() or
 * clear() and goes on using what it merely referred to. Many releases have no EXPECT of their own,
 * so a leak or double release shows up only when the tests run under a memory checker. The last
 * tests fix the results of the checked casts, the enumeration ordinals and the index bounds of the
 * fixed arrays.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "model/data.h"

using namespace norvath;

namespace {

// Names the result TOwned<T>, so callers can move it straight into a TOwnedList or into an owner
// of a base class.
template <class T>
TOwned<T> New() {
  return std::make_unique<T>();
}

// Gives n separately allocated points on a falling diagonal: n = 3 yields (0,0), (1,-1), (2,-2).
// With n of 0 or less the loop does not run and the series is empty.
TGeoSerie MakeSerie(int n) {
  TGeoSerie serie;
  for (int i = 0; i < n; ++i) {
    auto p = New<TGeoPunt>();
    p->X = i;
    p->Y = -i;
    // The series takes over the point here, so p must be filled before this line and not used
    // after it.
    serie.push_back(std::move(p));
  }
  return serie;
}

// Each corner is an allocation of its own, so a list that forgets even one of them leaks.
TOwnedList<THoekPunt> MakeHoeken(int n) {
  TOwnedList<THoekPunt> hoeken;
  for (int i = 0; i < n; ++i) hoeken.push_back(New<THoekPunt>());
  return hoeken;
}

// Fills what every branch owns, so that releasing it must release all of it.
void FillTak(TTak& tak, TKnooppunt* first, TKnooppunt* sec) {
  // The ends are plain pointers to nodes the caller owns. The branch must not release them, since
  // several branches are given the same two nodes.
  tak.FirstKnoop = first;
  tak.SecKnoop = sec;
  tak.Bijzonderheden = {"ID=1"};
  tak.GeoSeriesLijst.push_back(MakeSerie(2));
  tak.GeoSeriesLijst.push_back(MakeSerie(3));
  tak.ProfielTypeKoppelingLijst.push_back(New<TObject>());
  Results(tak).StoringStrings = {"storing"};
  auto pres = New<TTakPresentatie>();
  pres->FirstHoeken = MakeHoeken(2);
  pres->SecHoeken = MakeHoeken(1);
  // Calling front() on an empty list is undefined, so the link is made only if the first node
  // exists and has a presentation. It points into the node's own list and is a reference, not a
  // second owner.
  if (first != nullptr && !first->Presentaties.empty())
    pres->FirstKnooppuntPresentatie =
        CheckedCast<TKnooppuntPresentatie>(first->Presentaties.front().get());
  // Must come last: after the move pres is empty and the corners can no longer be reached through
  // it.
  tak.Presentaties.push_back(std::move(pres));
}

// The node starts with exactly one presentation. FillTak links to that one, and the three-winding
// transformer test takes front() without checking and later expects the count to be 1 still.
TOwned<TKnooppunt> MakeKnooppunt(double unom) {
  auto knoop = New<TKnooppunt>();
  knoop->Unom = unom;
  knoop->Presentaties.push_back(New<TKnooppuntPresentatie>());
  return knoop;
}

}  // namespace

// Releasing a node releases what it owns and leaves every object it only
// refers to alive: the sanitizer build reports a leak, a double release or a
// use of a released object.
TEST(KnoopTakModel, NodeReleasesOwnedPartsOnly) {
  // Locals are destroyed in reverse order, so the cable declared below goes before the two nodes
  // it points to.
  auto eerste = MakeKnooppunt(10);
  auto tweede = MakeKnooppunt(10);
  auto kabel = New<TKabel>();
  FillTak(*kabel, eerste.get(), tweede.get());
  auto dwtrafo = New<TDwTrafo>();
  auto schakelaar = New<TVermogenSchakelaar>();
  auto railsysteem = New<TRailSysteem>();

  {
    // This node lives only until the closing brace, while everything it refers to was created
    // outside the block and outlives it.
    auto knoop = MakeKnooppunt(10);
    knoop->Bijzonderheden = {"ID=K1"};
    knoop->Velden.push_back(TKnooppuntVeld{});
    knoop->Velden.back().Naam = "V1";
    knoop->Railsysteem = railsysteem.get();
    // The same cable goes into both branch lists and the same transformer into three lists below.
    // A node that released its list entries would therefore free one object several times.
    knoop->FirstTakken.push_back(kabel.get());
    knoop->SecTakken.push_back(kabel.get());
    knoop->FirstDwTrafos.push_back(dwtrafo.get());
    knoop->SecDwTrafos.push_back(dwtrafo.get());
    knoop->ThirdDwTrafos.push_back(dwtrafo.get());
    knoop->VolgVia = kabel.get();
    Results(*knoop).EditUpStrings = {"a"};
    knoop->Presentaties.push_back(New<TKnooppuntPresentatie>());
    // From the closing brace on, this entry points to a node that no longer exists. Nothing may
    // follow it until the list is cleared at the end.
    railsysteem->Knooppunten.push_back(knoop.get());
  }

  // The referred objects are still whole.
  kabel->Naam = "K";
  // Writing a name touches the object's memory, which makes a wrong release visible.
  dwtrafo->Naam = "D";
  schakelaar->Naam = "S";
  EXPECT_EQ(kabel->FirstKnoop, eerste.get());
  // Drops the stale pointer to the released node without following it, before the rail system
  // itself is destroyed.
  railsysteem->Knooppunten.clear();
}

// The network holds its elements only through their nodes: releasing a node
// releases the elements of its ElementLijst with it.
TEST(KnoopTakModel, NodeOwnsItsElements) {
  auto knoop = MakeKnooppunt(0.4);
  for (int i = 0; i < 2; ++i) {
    auto element = New<TNetvoeding>();
    // The element points back to the node that owns it. This has to stay a plain pointer, because
    // two objects owning each other would never be released.
    element->Knooppunt = knoop.get();
    element->Bijzonderheden = {"ID=E"};
    element->Presentaties.push_back(New<TElementPresentatie>());
    knoop->ElementLijst.push_back(std::move(element));
  }
  // The list keeps the element's real class, which its release through the list depends on.
  EXPECT_TRUE(IsExactly<TNetvoeding>(knoop->ElementLijst.back().get()));
  EXPECT_EQ(knoop->ElementLijst.front()->Knooppunt, knoop.get());
  // Released by hand so that it happens inside the test body, with both elements still pointing
  // back at the node being destroyed.
  knoop.reset();
}

// Releasing a rail system or a mutual coupling leaves the nodes and lines
// they list alive.
TEST(KnoopTakModel, ReferenceHoldersLeaveTheirObjects) {
  auto knoop = MakeKnooppunt(10);
  auto lijn1 = New<TVerbinding>();
  auto lijn2 = New<TVerbinding>();
  {
    auto railsysteem = New<TRailSysteem>();
    // The node is listed twice on purpose: a rail system that owned its entries would release it
    // twice.
    railsysteem->Knooppunten.push_back(knoop.get());
    railsysteem->Knooppunten.push_back(knoop.get());
    knoop->Railsysteem = railsysteem.get();
    auto mutueel = New<TMutueel>();
    mutueel->Verbinding1 = lijn1.get();
    mutueel->Verbinding2 = lijn2.get();
  }
  // The rail system went away with the block, so the node's pointer to it is stale and is reset
  // before the node is used again.
  knoop->Railsysteem = nullptr;
  knoop->Naam = "nog geldig";
  lijn1->Naam = "L1";
  lijn2->Naam = "L2";
  EXPECT_EQ(knoop->Naam, "nog geldig");
}

// Every branch class, released through its base, frees its parts, joints,
// type records, series and presentations.
TEST(KnoopTakModel, BranchesReleaseEverythingTheyOwnThroughTheirBase) {
  auto eerste = MakeKnooppunt(10);
  auto tweede = MakeKnooppunt(0.4);
  // Declared after the nodes, so it is destroyed before them if a failed ASSERT leaves the test
  // early.
  TOwnedList<TTak> takken;

  auto kabel = New<TKabel>();
  FillTak(*kabel, eerste.get(), tweede.get());
  for (int i = 0; i < 2; ++i) {
    auto deel = New<TKabeldeel>();
    // Each part gets its own type record and series, two levels below the cable, so releasing the
    // cable has to reach down through its parts.
    deel->Kabeltype = New<TKabeltype>();
    deel->Kabeltype->Naam = "3x150Al";
    deel->GeoSerie = MakeSerie(2);
    kabel->Kabeldelen.push_back(std::move(deel));
  }
  auto mof = New<TMof>();
  mof->GeoPunt = New<TGeoPunt>();
  kabel->Moffen.push_back(std::move(mof));
  kabel->DynModel = U'P';
  // Ownership passes from a TKabel owner to a TTak owner. From here on the cable is destroyed
  // through its base class, and kabel is empty.
  takken.push_back(std::move(kabel));

  auto lijn = New<TVerbinding>();
  FillTak(*lijn, eerste.get(), tweede.get());
  lijn->Verbindingdelen.push_back(New<TVerbindingdeel>());
  lijn->Verbindingdelen.push_back(New<TVerbindingdeel>());
  auto lijnmof = New<TMof>();
  lijnmof->GeoPunt = New<TGeoPunt>();
  lijn->Moffen.push_back(std::move(lijnmof));
  takken.push_back(std::move(lijn));

  auto trafo = New<TTrafo>();
  FillTak(*trafo, eerste.get(), tweede.get());
  trafo->TrafoType = New<TTrafotype>();
  trafo->AardingsKnooppunt1 = eerste.get();
  trafo->SpanningsRegeling.RegelKnooppunt = tweede.get();
  // Takes a node pointer here. Like the two node fields above it is only a reference; releasing it
  // with the transformer would free eerste twice.
  trafo->SpanningsRegeling.MeesterTrafo = eerste.get();
  takken.push_back(std::move(trafo));

  auto special = New<TSpecialTrafo>();
  FillTak(*special, eerste.get(), tweede.get());
  special->SpecialTrafoType = New<TSpecialTrafotype>();
  special->Trapstand_Uk_Pk_Z0.push_back({-1, 4.0, 10.0, 0.5});
  special->Trapstand_Uk_Pk_Z0.push_back({0, 4.1, 11.0, 0.6});
  takken.push_back(std::move(special));

  auto spoel = New<TSmoorSpoel>();
  FillTak(*spoel, eerste.get(), tweede.get());
  spoel->SmoorSpoelType = New<TSmoorSpoelType>();
  takken.push_back(std::move(spoel));

  auto link = New<TLink>();
  FillTak(*link, eerste.get(), tweede.get());
  takken.push_back(std::move(link));

  // The nodes now refer to branches that are about to disappear, so destroying a node later must
  // not follow FirstTakken or SecTakken.
  for (auto& tak : takken) {
    eerste->FirstTakken.push_back(tak.get());
    tweede->SecTakken.push_back(tak.get());
  }
  // Six stands for cable, line, transformer, special transformer, reactor and link. A branch class
  // added above has to raise this number.
  ASSERT_EQ(takken.size(), 6u);
  takken.clear();
  // The nodes survive their branches.
  EXPECT_EQ(eerste->Unom, 10);
  EXPECT_EQ(tweede->Unom, 0.4);
}

// Repeats the ownership checks for a class with three ends, released through the root class
// TKetmarObject instead of TTak.
TEST(KnoopTakModel, DwTrafoReleasesTypePresentationsAndCorners) {
  auto knopen = std::array{MakeKnooppunt(150), MakeKnooppunt(20), MakeKnooppunt(10)};
  // Declared outside the block, so the transformer outlives the variable dw that built it, but
  // after the nodes, so it is destroyed before them.
  TOwned<TKetmarObject> object;
  {
    auto dw = New<TDwTrafo>();
    dw->FirstKnoop = knopen[0].get();
    dw->SecKnoop = knopen[1].get();
    dw->ThirdKnoop = knopen[2].get();
    dw->DwTrafotype = New<TDwTrafoType>();
    dw->Bijzonderheden = {"ID=D"};
    Results(*dw).EditThirdStrings = {"3"};
    dw->SpanningsRegeling.MeesterTrafo = knopen[0].get();
    // Both presentations point to the same node presentation. If they owned it, it would be
    // released twice. The corner lists have 1, 2 and 3 entries so that the three sides differ.
    for (int i = 0; i < 2; ++i) {
      auto pres = New<TDwTrafoPresentatie>();
      pres->Positie = New<THoekPunt>();
      pres->FirstHoeken = MakeHoeken(1);
      pres->SecHoeken = MakeHoeken(2);
      pres->ThirdHoeken = MakeHoeken(3);
      pres->FirstKnooppuntPresentatie =
          CheckedCast<TKnooppuntPresentatie>(knopen[0]->Presentaties.front().get());
      dw->Presentaties.push_back(std::move(pres));
    }
    knopen[0]->FirstDwTrafos.push_back(dw.get());
    knopen[1]->SecDwTrafos.push_back(dw.get());
    knopen[2]->ThirdDwTrafos.push_back(dw.get());
    object = std::move(dw);
  }
  object.reset();
  // The nodes kept their single presentation, although two released objects had pointed to the
  // first node's.
  for (auto& knoop : knopen) EXPECT_EQ(knoop->Presentaties.size(), 1u);
}

// The order of this list matters, because later checks pick objects by index: 1 is the cable, 5
// the special transformer and 7 the three-winding transformer.
TEST(KnoopTakModel, CheckedCastsFollowTheClassTree) {
  TOwnedList<TKetmarObject> objecten;
  objecten.push_back(New<TKnooppunt>());
  objecten.push_back(New<TKabel>());
  objecten.push_back(New<TVerbinding>());
  objecten.push_back(New<TTrafo>());
  objecten.push_back(New<TSmoorSpoel>());
  objecten.push_back(New<TSpecialTrafo>());
  objecten.push_back(New<TLink>());
  objecten.push_back(New<TDwTrafo>());

  int takken = 0;
  for (auto& object : objecten) {
    if (IsA<TTak>(object.get())) {
      ++takken;
      // IsA accepts derived classes, while IsExactly wants the class itself, and no object here is
      // a bare TTak.
      EXPECT_FALSE(IsExactly<TTak>(object.get()));
      EXPECT_NO_THROW(CheckedCast<TTak>(object.get()));
    } else {
      EXPECT_THROW(CheckedCast<TTak>(object.get()), EInvalidCast);
    }
  }
  // Of the eight objects, the node and the three-winding transformer are the two that are not
  // branches.
  EXPECT_EQ(takken, 6);

  TKetmarObject* kabel = objecten[1].get();
  EXPECT_TRUE(IsExactly<TKabel>(kabel));
  EXPECT_EQ(CheckedCast<TKabel>(kabel), objecten[1].get());
  EXPECT_THROW(CheckedCast<TVerbinding>(kabel), EInvalidCast);
  EXPECT_THROW(CheckedCast<TTrafo>(objecten[5].get()), EInvalidCast);  // special is no TTrafo
  EXPECT_THROW(CheckedCast<TKnooppunt>(objecten[7].get()), EInvalidCast);
  // A null pointer passes through the cast as null instead of raising. The static_cast gives the
  // null a class type, which a bare nullptr lacks.
  EXPECT_EQ(CheckedCast<TKabel>(static_cast<TKetmarObject*>(nullptr)), nullptr);

  // Presentations of the three classes are distinct.
  TOwned<TKetmarObjectPresentatie> pres = New<TTakPresentatie>();
  EXPECT_NO_THROW(CheckedCast<TTakPresentatie>(pres.get()));
  EXPECT_THROW(CheckedCast<TKnooppuntPresentatie>(pres.get()), EInvalidCast);
  EXPECT_THROW(CheckedCast<TDwTrafoPresentatie>(pres.get()), EInvalidCast);

  // Parts, joints, couplings and rail systems are no network objects.
  TOwnedList<TObject> delen;
  delen.push_back(New<TKabeldeel>());
  delen.push_back(New<TVerbindingdeel>());
  delen.push_back(New<TMof>());
  delen.push_back(New<TMutueel>());
  delen.push_back(New<TRailSysteem>());
  for (auto& deel : delen) EXPECT_FALSE(IsA<TKetmarObject>(deel.get()));
}

TEST(KnoopTakModel, EnumerationOrdinals) {
  static_assert(sizeof(TKnooppuntSymbool) == 1 && sizeof(TInstallatieType) == 1 &&
                sizeof(TElektrodeConfiguratie) == 1 && sizeof(TEnclosureType) == 1 &&
                sizeof(TInsulationCondition) == 1);
  // Pairs of int work because these enumerators convert to int implicitly. Only some values are
  // listed, but one inserted earlier in the numbering shifts a later entry and fails here.
  const std::pair<int, int> ordinals[] = {
      {ksVerticaal, 0},          {ksHorizontaal, 1},         {ksDichteCirkel, 2},
      {ksHalfOpenVierkant, 7},   {ksDichteRuit, 10},         {ksDichteRechtHoek, 12},
      {ksOpenRechthoek, 13},     {ksHalfOpenRechthoek, 14},  {itOnbekend, 0},
      {itOpenlucht, 1},          {itSchakelinstallatie, 2},  {itKabel, 3},
      {itMotorveld, 4},          {ecOnbekend, 0},            {ecVCB, 1},
      {ecVCBB, 2},               {ecHCB, 3},                 {ecVOA, 4},
      {ecHOA, 5},                {etOutside, 0},             {etVaultNatural, 1},
      {etBasementPoorVent, 2},   {etVaultBasementForced, 3}, {etKiosk, 4},
      {icFreeAir_Moist0_5, 0},   {icFreeAir_Moist1_5, 1},    {icFreeAir_Moist3_5, 2},
      {icWithAir_Moist0_5, 3},
  };
  for (const auto& [value, ordinal] : ordinals) EXPECT_EQ(value, ordinal);
}

// The index bounds of the fixed arrays are part of the file formats: entry 1
// is the first one stored, and an index outside the bounds is refused.
TEST(KnoopTakModel, FixedArrayBounds) {
  TTrafo trafo;
  // Indexing with [] starts at 1 and Items at 0, so [4].Umax[2] is the same cell as
  // Items[3].Umax.Items[1], read back below.
  trafo.SpanningsRegeling.Belastingafhankelijk[4].Umax[2] = 1.1;
  trafo.Dynamischen.KnikFlux[3] = 1.2;
  EXPECT_EQ(trafo.SpanningsRegeling.Belastingafhankelijk.Items[3].Umax.Items[1], 1.1);
  // Together with index 4 above, the refusals of 0 and 5 fix the outer range as 1 to 4. The inner
  // arrays end at 2, so Pmin[3] is refused as well.
  EXPECT_THROW(trafo.SpanningsRegeling.Belastingafhankelijk[0], ERangeError);
  EXPECT_THROW(trafo.SpanningsRegeling.Belastingafhankelijk[5], ERangeError);
  EXPECT_THROW(trafo.SpanningsRegeling.Belastingafhankelijk[1].Pmin[3], ERangeError);
  EXPECT_THROW(trafo.Dynamischen.RemanenteFluxPoot[0], ERangeError);

  TSpecialTrafo special;
  special.SpanningsRegeling.Pmax[2] = 80;
  EXPECT_EQ(special.SpanningsRegeling.Pmax.Items[1], 80);
  EXPECT_THROW(special.SpanningsRegeling.Umin[0], ERangeError);

  TDwTrafo dw;
  // Uses the lowest valid index at both levels, the counterpart of the highest one used for
  // TTrafo: [1].Pmin[1] lands in Items[0].Pmin.Items[0].
  dw.SpanningsRegeling.Belastingafhankelijk[1].Pmin[1] = -50;
  EXPECT_EQ(dw.SpanningsRegeling.Belastingafhankelijk.Items[0].Pmin.Items[0], -50);
  EXPECT_THROW(dw.SpanningsRegeling.Belastingafhankelijk[5], ERangeError);
}
