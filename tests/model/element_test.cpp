/*
 * Guards the element side of the data model: enum ordinals, class identity, ownership and array
 * bounds. AllElementClasses supplies a maker per concrete class, and two tests loop over it. One
 * compares the classes pairwise and tries casts; the other fills an instance further through
 * FillCommonParts, points it at shared outside objects and destroys it through its base. The
 * remaining tests build single objects directly and probe enums, presentations, the protection
 * type and index limits.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/data.h"
#include "product.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

// The element kind numbers select sections in every file version.
TEST(ElementSoort, OrdinalsAreTheKindNumbers) {
  // The numbers are written out rather than counted from the enum, so inserting or moving an
  // enumerator fails here. An extra kind before Spoel, for example, would make it 10 where its
  // pair still expects 9.
  const std::vector<std::pair<TElementSoort, int>> kinds = {
      {GeenElementSoort, 0}, {Netvoeding, 1},   {SynGen, 2},       {SynMot, 3},
      {AsynGen, 4},          {AsynMot, 5},      {Belasting, 6},    {TrafoBel, 7},
      {Condensator, 8},      {Spoel, 9},        {Nultrafo, 10},    {Windturbine, 11},
      {Aansluiting, 12},     {Accu, 13},        {PV, 14},          {Opwekker, 15},
  };
  for (const auto& [soort, ordinal] : kinds) EXPECT_EQ(static_cast<int>(soort), ordinal);
  // Checked at compile time: a wider underlying type stops the build instead of failing a test
  // run.
  static_assert(sizeof(TElementSoort) == 1);
}

// Several enums are checked at selected members. Where the values run on from each other, a later
// member also guards those before it: wtAppartement at 5 moves to 6 if a value is inserted
// earlier. The direct comparison with a number relies on the enums being unscoped.
TEST(ElementEnums, OrdinalsStoredInFiles) {
  EXPECT_EQ(sgrCos, 0);
  EXPECT_EQ(sgrU, 1);
  EXPECT_EQ(sgrQ, 2);
  EXPECT_EQ(smrCos, 0);
  EXPECT_EQ(smrQ, 1);
  EXPECT_EQ(wtoV, 0);
  EXPECT_EQ(wtoP, 1);
  EXPECT_EQ(asCombi, 0);
  EXPECT_EQ(asLP, 4);
  EXPECT_EQ(asWind, 6);
  EXPECT_EQ(bgI, 0);
  EXPECT_EQ(bgS, 1);
  EXPECT_EQ(bgY, 2);
  EXPECT_EQ(wps1kW, 0);
  EXPECT_EQ(wpsLucht, 2);
  EXPECT_EQ(wtOnbekend, 0);
  EXPECT_EQ(wtTweeOnderEenKapWoning, 3);
  EXPECT_EQ(wtAppartement, 5);
  EXPECT_EQ(hrEigenStroomEerst, 0);
  EXPECT_EQ(hrTimeaWinter, 5);
  EXPECT_EQ(hrAverechts, 7);
}

// One maker per element class, with the type records its factory would give it.
struct ElementCase {
  const char* name;
  // Builds a new object at each call and hands over ownership, so a caller may change or destroy
  // the result without affecting the next round.
  std::function<std::unique_ptr<TElement>()> make;
};

// A new element class needs an entry here and a higher count in CastsWithinTheTree. Owned parts
// are set while the pointer still has its concrete type, because those fields cannot be reached
// through TElement.
std::vector<ElementCase> AllElementClasses() {
  return {
      {"TNetvoeding",
       [] {
         return std::unique_ptr<TElement>(std::make_unique<TNetvoeding>());
       }},
      {"TSynGen",
       [] {
         auto e = std::make_unique<TSynGen>();
         e->SynGenType = std::make_unique<TSynGenType>();
         e->HarmonischenType = std::make_unique<THarmonischenType>();
         return std::unique_ptr<TElement>(std::move(e));
       }},
      {"TSynMot",
       [] {
         auto e = std::make_unique<TSynMot>();
         e->SynMotType = std::make_unique<TSynMotType>();
         return std::unique_ptr<TElement>(std::move(e));
       }},
      {"TAsynGen",
       [] {
         auto e = std::make_unique<TAsynGen>();
         e->AsynGenType = std::make_unique<TAsynGenType>();
         return std::unique_ptr<TElement>(std::move(e));
       }},
      {"TAsynMot",
       [] {
         auto e = std::make_unique<TAsynMot>();
         e->AsynMotType = std::make_unique<TAsynMotType>();
         e->HarmonischenType = std::make_unique<THarmonischenType>();
         return std::unique_ptr<TElement>(std::move(e));
       }},
      {"TBelasting",
       [] {
         auto e = std::make_unique<TBelasting>();
         e->HarmonischenType = std::make_unique<THarmonischenType>();
         e->MAVRO = {"M-1", "M-2"};
         e->Klanten.push_back({"8716", "", "3x25"});
         return std::unique_ptr<TElement>(std::move(e));
       }},
      {"TTrafoBel",
       [] {
         auto e = std::make_unique<TTrafoBel>();
         e->HarmonischenType = std::make_unique<THarmonischenType>();
         e->TrafoType = std::make_unique<TTrafotype>();
         e->MAVRO = {"M-3"};
         e->Klanten.push_back({"8717", "10", "5"});
         // Two separate instances of the same result class: the live and the saved holder must
         // each be released, and sharing one object between them would be a double free.
         e->LFTrafoBelResult = std::make_unique<TLFTrafoBelResult>();
         e->SaveMLFTrafoBelResult = std::make_unique<TLFTrafoBelResult>();
         e->KostenResult = std::make_unique<TKostenResult>();
         return std::unique_ptr<TElement>(std::move(e));
       }},
      {"TCondensator", [] { return std::unique_ptr<TElement>(std::make_unique<TCondensator>()); }},
      {"TSpoel", [] { return std::unique_ptr<TElement>(std::make_unique<TSpoel>()); }},
      {"TNultrafo",
       [] {
         auto e = std::make_unique<TNultrafo>();
         e->NulTrafoType = std::make_unique<TNulTrafoType>();
         return std::unique_ptr<TElement>(std::move(e));
       }},
      {"TWindturbine",
       [] {
         auto e = std::make_unique<TWindturbine>();
         e->WindturbineType = std::make_unique<TWindturbineType>();
         return std::unique_ptr<TElement>(std::move(e));
       }},
      {"TAansluiting",
       [] {
         auto e = std::make_unique<TAansluiting>();
         e->Kabeltype = std::make_unique<TKabeltype>();
         e->Beveiligingtype = std::make_unique<TSmeltveiligheidType>();
         e->OV.OVtype = std::make_unique<TOVType>();
         // The nested records PV, Windmolen and Accu are value members, so their owned types are
         // released by the destruction of the connection itself.
         e->PV.Inverter.RendementType = std::make_unique<TRendementType>();
         e->Windmolen.Inverter.RendementType = std::make_unique<TRendementType>();
         e->Accu.Inverter.OplaadRendementType = std::make_unique<TRendementType>();
         e->Accu.Inverter.OntlaadRendementType = std::make_unique<TRendementType>();
         // These are held as root-class objects, so releasing them correctly depends on TObject
         // having a virtual destructor.
         e->GMs.push_back(std::make_unique<TObject>());
         e->OudeSA = std::make_unique<TObject>();
         e->OudeKoken = std::make_unique<TObject>();
         e->OudeLaadpunt = std::make_unique<TObject>();
         e->GeoSerie.push_back(std::make_unique<TGeoPunt>());
         e->DorvResult = std::make_unique<TDorvFaultsResult>();
         e->KortsluitTakResult = std::make_unique<TKortsluitTakResult>();
         return std::unique_ptr<TElement>(std::move(e));
       }},
      {"TAccu",
       [] {
         auto e = std::make_unique<TAccu>();
         // Charging and discharging have their own efficiency type, two owned objects even if
         // their contents were equal.
         e->Inverter.OplaadRendementType = std::make_unique<TRendementType>();
         e->Inverter.OntlaadRendementType = std::make_unique<TRendementType>();
         e->HarmonischenType = std::make_unique<THarmonischenType>();
         e->LFAccuResult = std::make_unique<TLFAccuResult>();
         return std::unique_ptr<TElement>(std::move(e));
       }},
      {"TPV",
       [] {
         auto e = std::make_unique<TPV>();
         e->Inverter.RendementType = std::make_unique<TRendementType>();
         e->HarmonischenType = std::make_unique<THarmonischenType>();
         return std::unique_ptr<TElement>(std::move(e));
       }},
      {"TOpwekker", [] { return std::unique_ptr<TElement>(std::make_unique<TOpwekker>()); }},
  };
}

// Fills what every element owns: presentations, profile-type couplings, text lists and a live and a saved result holder.
void FillCommonParts(TElement& e) {
  auto pres = std::make_unique<TElementPresentatie>();
  pres->X = 40;
  e.Presentaties.push_back(std::move(pres));
  // A second, default presentation, so that releasing the list covers more than one entry.
  e.Presentaties.push_back(std::make_unique<TElementPresentatie>());
  e.ProfielTypeKoppelingLijst.push_back(std::make_unique<TObject>());
  // Has the same "voorheen=" form that the GUID repair writes into this list.
  e.Bijzonderheden = {"voorheen={00000000-0000-0000-0000-000000000000}"};
  Results(e).EditFirstStrings = {"a"};
  Results(e).ResultSymStrings = {"b"};
  Results(e).LFResult = std::make_unique<TLFElementResult>();
  Results(e).LF9Result = std::make_unique<TLF9ElementResult>();
  // Ownership goes one level deeper here: the node result belongs to LF9Result, which belongs to
  // the holder. This line dereferences what the previous one stored, so Results must return the
  // same holder at each call.
  Results(e).LF9Result->Uachter = std::make_unique<TLF9KnoopResult>();
  Results(e).SaveBetrouwbaarheidResult = std::make_unique<TBetrouwbaarheidResult>();
  Results(e).QuickFAStartResult = std::make_unique<TQuickFAElementStartResult>();
}

// Every element class is a network object reached through TElement, and a
// checked cast to any other element class fails.
TEST(ElementClasses, CastsWithinTheTree) {
  const auto cases = AllElementClasses();
  // Fifteen is the sixteen kind numbers less GeenElementSoort, which has no class. ASSERT ends the
  // test at once if the list and the count disagree.
  ASSERT_EQ(cases.size(), 15u);
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    std::unique_ptr<TKetmarObject> obj = cases[i].make();
    TKetmarObject* raw = obj.get();
    EXPECT_TRUE(IsA<TElement>(raw));
    // IsA accepts a descendant while IsExactly does not, so this also shows that the maker
    // returned a concrete class and not a bare TElement.
    EXPECT_FALSE(IsExactly<TElement>(raw));
    EXPECT_EQ(CheckedCast<TElement>(raw), raw);
    // The cast starts from TObject, the root shared by elements and presentations, so the refusal
    // comes from the object's actual class.
    EXPECT_THROW(CheckedCast<TElementPresentatie>(static_cast<TObject*>(raw)), EInvalidCast);
    for (size_t j = 0; j < cases.size(); ++j) {
      std::unique_ptr<TElement> other = cases[j].make();
      // Compares all 15 x 15 pairs. Because other is always a separate instance, equality on the
      // diagonal shows that ClassOf identifies the class and not the object.
      EXPECT_EQ(ClassOf(*other) == ClassOf(*obj), i == j) << cases[j].name;
    }
  }
  std::unique_ptr<TObject> syngen = std::make_unique<TSynGen>();
  EXPECT_TRUE(IsExactly<TSynGen>(syngen.get()));
  EXPECT_THROW(CheckedCast<TSynMot>(syngen.get()), EInvalidCast);
  EXPECT_THROW(CheckedCast<TAsynGen>(syngen.get()), EInvalidCast);
  TElement* none = nullptr;
  // A null pointer passes through as null instead of raising EInvalidCast, so callers must tell
  // "absent" and "wrong class" apart themselves.
  EXPECT_EQ(CheckedCast<TPV>(none), nullptr);
}

TEST(ElementClasses, PresentationIsAPresentation) {
  std::unique_ptr<TKetmarObjectPresentatie> pres = std::make_unique<TElementPresentatie>();
  EXPECT_TRUE(IsExactly<TElementPresentatie>(pres.get()));
  EXPECT_NE(CheckedCast<TElementPresentatie>(pres.get()), nullptr);
  // Presentations and network objects are separate branches below TObject; neither can stand in
  // for the other.
  EXPECT_THROW(CheckedCast<TKetmarObject>(static_cast<TObject*>(pres.get())), EInvalidCast);
}

// Releasing an element through its base releases everything it owns once
// (the sanitizer build reports a leak or double free) and leaves alone what
// it only refers to: node, profiles, behaviour, growth, measure fields.
TEST(ElementClasses, ReleaseFreesOwnedPartsOnlyThroughTheBase) {
  // These outlive the loop and are shared by the elements of all rounds. If one element released
  // the node, later rounds or the end of the test would touch freed memory.
  auto knoop = std::make_unique<TKnooppunt>();
  auto aarding = std::make_unique<TKnooppunt>();
  auto patroon = std::make_unique<TPatroon>();
  auto gedrag = std::make_unique<TGedrag>();
  auto groei = std::make_unique<TGroei>();
  auto meetveld = std::make_unique<TMeetveld>();
  auto sheet = std::make_unique<TSheet>();
  auto knoopPres = std::make_unique<TKnooppuntPresentatie>();

  for (const auto& c : AllElementClasses()) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TElement> e = c.make();
    FillCommonParts(*e);
    e->Knooppunt = knoop.get();
    e->Patroon = patroon.get();
    e->_Patroon = patroon.get();
    // FillCommonParts put a TElementPresentatie in the first place, so the checked cast succeeds;
    // another class there would raise EInvalidCast.
    auto* pres = CheckedCast<TElementPresentatie>(e->Presentaties[0].get());
    pres->Sheet = sheet.get();
    pres->KnooppuntPresentatie = knoopPres.get();
    // The concrete classes do not derive from one another, so at most one branch applies. Classes
    // without a branch, such as TSpoel, keep just the common references set above.
    if (auto* sg = dynamic_cast<TSynGen*>(e.get())) {
      sg->RegelKnooppunt = knoop.get();
      sg->RegelMeetveld = meetveld.get();
      sg->AardingsKnooppunt = aarding.get();
    } else if (auto* b = dynamic_cast<TBelasting*>(e.get())) {
      b->QPatroon = patroon.get();
      b->Gedrag = gedrag.get();
      b->Groei = groei.get();
      b->AardingsKnooppunt = aarding.get();
    } else if (auto* tb = dynamic_cast<TTrafoBel*>(e.get())) {
      // References inside nested value records must be left alone as well, not just those directly
      // on the element.
      tb->Belasting.Gedrag = gedrag.get();
      tb->Belasting.Groei = groei.get();
      tb->Opwekking.Patroon = patroon.get();
      tb->PV.Groei = groei.get();
    } else if (auto* cond = dynamic_cast<TCondensator*>(e.get())) {
      cond->ActiefFilter.Meetveld = meetveld.get();
    } else if (auto* accu = dynamic_cast<TAccu*>(e.get())) {
      accu->Inverter.PIregeling.Meetvelden[2] = meetveld.get();
    } else if (auto* pv = dynamic_cast<TPV*>(e.get())) {
      pv->Inverter.PIregeling.Meetvelden[1] = meetveld.get();
    } else if (auto* a = dynamic_cast<TAansluiting*>(e.get())) {
      a->Warmtepomp.Patroon = patroon.get();
      a->Opwekking.Patroon = patroon.get();
      a->PV.Patroon = patroon.get();
    }
    // Ownership moves to a TKetmarObject pointer before the release, so destruction has to go
    // through the virtual destructor. After reset, the raw pointers taken from the element in this
    // round are dangling.
    std::unique_ptr<TKetmarObject> asBase = std::move(e);
    asBase.reset();
  }
  // Everything only referred to is still alive and usable.
  knoop->Naam = "K1";
  // Writing matters as much as reading back: under the sanitizer, assigning to an object that an
  // element had wrongly released is reported.
  patroon->Naam = "P";
  meetveld->Naam = "M";
  EXPECT_EQ(knoop->Naam, "K1");
  EXPECT_EQ(meetveld->Naam, "M");
}

// A connection's protection is a fuse type or a current-protection type,
// told apart by class.
TEST(Aansluiting, ProtectionTypeToldApartByClass) {
  TAansluiting a;
  EXPECT_EQ(a.Beveiligingtype, nullptr);
  a.Beveiligingtype = std::make_unique<TStroomType>();
  EXPECT_TRUE(IsExactly<TStroomType>(a.Beveiligingtype.get()));
  EXPECT_FALSE(IsExactly<TSmeltveiligheidType>(a.Beveiligingtype.get()));
  // Assigning a new type releases the previous one, so the class behind this pointer can change
  // during the connection's life and must be tested before each cast.
  a.Beveiligingtype = std::make_unique<TSmeltveiligheidType>();
  EXPECT_NE(CheckedCast<TSmeltveiligheidType>(a.Beveiligingtype.get()), nullptr);
  EXPECT_THROW(CheckedCast<TStroomType>(a.Beveiligingtype.get()), EInvalidCast);
}

// The fixed bounds of the arrays are those the files and checks index with.
TEST(ElementArrays, BoundsAsDeclared) {
  TSynGen gen;
  gen.PQgrens[1][10] = 3.0;  // active-power point 10
  gen.PQgrens[2][1] = -4.0;  // reactive-power limit at point 1
  EXPECT_EQ(gen.PQgrens[1][10], 3.0);
  EXPECT_EQ(gen.PQgrens[2][1], -4.0);
  // The first index is checked before the second. Here 3 is refused as a row; in the next line row
  // 1 is accepted and point 0 is refused, because points start at 1.
  EXPECT_THROW(gen.PQgrens[3][1], ERangeError);
  EXPECT_THROW(gen.PQgrens[1][0], ERangeError);

  TCondensator cond;
  // Index 99 is accepted while 1 is refused: the lower bound lies above 1, so a loop over this
  // array must not start at 0 or 1.
  cond.ActiefFilter.Percentages[99] = 100;
  EXPECT_THROW(cond.ActiefFilter.Percentages[1], ERangeError);

  TPV pv;
  pv.Paneel[3].Helling = 35;
  EXPECT_EQ(pv.Paneel[3].Helling, 35);
  // Panels end at 3; a fourth raises ERangeError instead of reading past the array.
  EXPECT_THROW(pv.Paneel[4], ERangeError);

  TAansluiting a;
  a.k[1] = 1;
  a.k[3] = 3;
  a.HEMS.Parameter[1] = 60;
  a.GMadmin.AantalPerFase[3] = 2;
  // Counting starts at 1 for k, so zero-based loops fail at their first step.
  EXPECT_THROW(a.k[0], ERangeError);
  EXPECT_THROW(a.HEMS.Parameter[4], ERangeError);
  EXPECT_EQ(a.GMadmin.Gemiddelde.size(), 192u);
  EXPECT_EQ(a.GMadmin.MaandFactoren.size(), 12u);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
