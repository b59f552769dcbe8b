/*
 * Pins the built-in records, default settings, enum numbers and text codes of the network model to
 * exact values, so a changed constant shows up as a failed test or a failed build. Tables of
 * expected values drive most of the checks. Where two products differ, ByProduct picks the
 * expected value for the product under test, so the same tests serve both. The network tests build
 * a fully populated object graph and destroy it, checking that objects the graph merely refers to
 * survive. The built-ins and the process-wide options are shared by the tests, which read them and
 * do not change them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/data.h"
#include "productrows.h"

using namespace norvath;
using norvath::testrows::ByProduct;

namespace {

// Day numbers (days since 30 December 1899) of dates the tests use.
constexpr int32_t kNewYear2025 = 45658;
// Thirty years after kNewYear2025, with the seven leap days of 2028 to 2052 in between: 30 * 365 +
// 7 = 10957, and 45658 + 10957 = 56615.
constexpr int32_t kNewYear2055 = 56615;

// Gregorian rule: a century year is a leap year only if 400 divides it. The growth test passes
// years from 2025 to 2054, where divisibility by 4 alone decides.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

std::string GuidText(const TGUID& g) { return GUIDToString(g); }

}  // namespace

// ---------------------------------------------------------------------------
// Built-in behaviours, growths and profiles

TEST(BuiltIns, BehavioursHaveTheirNumbersNamesGuidsAndShares) {
  struct Case {
    TGedrag* gedrag;
    int32_t nr;
    const char* naam;
    const char* guid;
    int constP;
    int constQ;
  };
  const Case cases[] = {
      {DefaultGedrag(), 0, "Default", "{0993B8C8-033F-4345-AF80-FDB160F0427D}", 100, 100},
      {ConstPQGedrag(), -1, "Constant vermogen", "{030622C9-D45F-41D3-9CB2-3DB8EBA12E74}", 100, 100},
      {ConstIGedrag(), -2, "~Constante stroom", "{2DBAD37F-CCF0-4A40-931D-5D58A6D32F5A}", 50, 50},
      {ConstYGedrag(), -3, "Constante impedantie", "{59A7AC78-07A3-4606-9087-25246317C828}", 0, 0},
      {WonenGedrag(), -4, "Wonen", "{3AB8DFC6-A6EB-433B-AA65-1174353E24B7}", 30, 5},
      {ZakelijkGedrag(), -5, "Zakelijk", "{5370968B-2071-473E-BE12-E108BECBDC42}", 35, 10},
      {IndustrieGedrag(), -6, "Industrie", "{30ACBB5E-4C4B-42C5-B5A6-958BE8B77CFC}", 90, 15},
  };
  for (const Case& c : cases) {
    // Adds the name to any failure message from this pass of the loop, since the checks below
    // share their line numbers between all rows.
    SCOPED_TRACE(c.naam);
    // An ASSERT leaves the test at once, so a null pointer is reported here and not dereferenced
    // by the lines that follow.
    ASSERT_NE(c.gedrag, nullptr);
    EXPECT_EQ(c.gedrag->Nr, c.nr);
    EXPECT_EQ(c.gedrag->Naam, c.naam);
    EXPECT_EQ(GuidText(c.gedrag->GUID), c.guid);
    EXPECT_EQ(c.gedrag->ConstP, c.constP);
    EXPECT_EQ(c.gedrag->ConstQ, c.constQ);
    EXPECT_FALSE(c.gedrag->Deleted);
  }
  // Every call hands out the same object.
  EXPECT_EQ(DefaultGedrag(), cases[0].gedrag);
  // Together with the check above, this compares a fresh call with the pointer stored in the
  // table, for the first and the last row. Code that compares these objects by address depends on
  // that identity.
  EXPECT_EQ(IndustrieGedrag(), cases[6].gedrag);
}

TEST(BuiltIns, GrowthsHaveTheirNumbersNamesGuidsAndYearlyFactors) {
  struct Case {
    TGroei* groei;
    int32_t nr;
    const char* naam;
    const char* guid;
    double basis;  // 0: no entries
  };
  const Case cases[] = {
      {GeenGroei(), 0, "Geen", "{EC874317-80BD-4714-AC1C-F611E2BDAF50}", 0},
      {TeVerlatenEenProcentGroei(), -1, "1 % per jaar vanaf 2025", "{A6F49C5C-6972-4D6E-9255-81584838B1EB}", 1.01},
      {TeVerlatenTweeProcentGroei(), -2, "2 % per jaar vanaf 2025", "{086EADBF-BA43-4A2B-B048-A37DF08CD17D}", 1.02},
      {TeVerlatenDrieProcentGroei(), -3, "3 % per jaar vanaf 2025", "{DAB75F66-A278-468A-9E75-6910EB1FDCC2}", 1.03},
      {TeVerlatenVierProcentGroei(), -4, "4 % per jaar vanaf 2025", "{37008162-67ED-44D7-AE7D-FAD879CF1CD4}", 1.04},
      {TeVerlatenVijfProcentGroei(), -5, "5 % per jaar vanaf 2025", "{41461819-9DC3-4591-A9C2-2B29FB0B9014}", 1.05},
      {TeVerlatenAnderhalfProcentGroei(), -15, "1,5 % per jaar vanaf 2025", "{F97BCFEA-8155-4E60-A69E-A501B005D5A2}",
       1.015},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.naam);
    ASSERT_NE(c.groei, nullptr);
    EXPECT_EQ(c.groei->Nr, c.nr);
    EXPECT_EQ(c.groei->Naam, c.naam);
    EXPECT_EQ(GuidText(c.groei->GUID), c.guid);
    // The growth without entries must have both lists empty. It has to skip the rest, because the
    // checks below index up to element 30.
    if (c.basis == 0) {
      EXPECT_TRUE(c.groei->Datum.empty());
      EXPECT_TRUE(c.groei->Schaling.empty());
      continue;
    }
    // One entry for each 1 January from 2025 up to and including 2055 makes 31. Datum and Schaling
    // are parallel lists, so they must have the same length, and the ASSERTs stop the test before
    // a short list is indexed.
    ASSERT_EQ(c.groei->Datum.size(), 31u);
    ASSERT_EQ(c.groei->Schaling.size(), 31u);
    EXPECT_EQ(c.groei->Datum[0], kNewYear2025);
    EXPECT_EQ(c.groei->Datum[30], kNewYear2055);
    EXPECT_EQ(c.groei->Schaling[0], 1.0);
    // Starts at 1 because each step looks back one entry. The gap that ends at entry i is the
    // length of the year that begins at entry i - 1: for i = 4 that is 2028, so 366 days are
    // expected.
    for (size_t i = 1; i < 31; ++i) {
      // Consecutive 1 Januaries lie a year of 365 or 366 days apart.
      const int year = 2025 + static_cast<int>(i) - 1;
      EXPECT_EQ(c.groei->Datum[i] - c.groei->Datum[i - 1], IsLeapYear(year) ? 366 : 365) << i;
      // Growth is compound, not linear: at 2 % entry 2 is 1.02 * 1.02 = 1.0404 and not 1.04.
      // EXPECT_DOUBLE_EQ tolerates a few units in the last place, so the factors need not have
      // been computed with std::pow.
      EXPECT_DOUBLE_EQ(c.groei->Schaling[i], std::pow(c.basis, static_cast<double>(i))) << i;
    }
  }
}

// Each profile must have exactly the listed factors at 0.25 and the rest at 1.0. The table names
// only the low positions, and the loop over the whole pattern proves that there are no others.
TEST(BuiltIns, ProfilesHaveTheirNumbersNamesGuidsAndFactors) {
  struct Case {
    TPatroon* patroon;
    int32_t nr;
    const char* naam;
    const char* guid;
    int16_t soort;
    std::vector<int> laag;  // factors that are 0.25; all others are 1.0
  };
  // Positions count from 1. Fourteen are low here, which leaves 8 to 17 at 1.0.
  std::vector<int> middag = {1, 2, 3, 4, 5, 6, 7, 18, 19, 20, 21, 22, 23, 24};
  std::vector<int> avond;
  // Low from 1 to 17 and again at 24, eighteen positions in all, which leaves 18 to 23 at 1.0.
  for (int i = 1; i <= 17; ++i) avond.push_back(i);
  avond.push_back(24);
  const Case cases[] = {
      {DefaultPatroon(), 0, "Default", "{A4D813DF-1EE1-4153-806C-DC228D251A79}", 300, {}},
      {MiddagPatroon(), -1, "Middag", "{24443921-C903-45B9-B922-75BD8FBC3DBD}", -24, middag},
      {AvondPatroon(), -2, "Avond", "{2EF3012E-2BD1-4714-9774-0475AAC29B57}", -24, avond},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.naam);
    ASSERT_NE(c.patroon, nullptr);
    EXPECT_EQ(c.patroon->Nr, c.nr);
    EXPECT_EQ(c.patroon->Naam, c.naam);
    EXPECT_EQ(GuidText(c.patroon->GUID), c.guid);
    // The pattern record is reached through an owning pointer of its own, which must be set before
    // it is dereferenced on the next line.
    ASSERT_NE(c.patroon->PatroonType, nullptr);
    const TPatroonType& type = *c.patroon->PatroonType;
    EXPECT_TRUE(type.Naam.empty());
    EXPECT_EQ(type.Soort, c.soort);
    int laag = 0;
    // Checks elements 1 to 3456, so f must hold at least 3457 elements. Nothing is expected of
    // element 0. Exact comparison is sound because 0.25 and 1.0 both have an exact binary
    // representation.
    for (int i = 1; i <= 3456; ++i) {
      if (type.f[i] == 0.25) {
        ++laag;
      } else {
        ASSERT_EQ(type.f[i], 1.0) << i;
      }
    }
    // The count alone would accept low factors in the wrong places, and the loop after it alone
    // would accept extra ones. As the listed positions are distinct, both together fix the exact
    // set.
    EXPECT_EQ(laag, static_cast<int>(c.laag.size()));
    for (int i : c.laag) EXPECT_EQ(type.f[i], 0.25) << i;
  }
  // The edges of the low periods.
  EXPECT_EQ(MiddagPatroon()->PatroonType->f[7], 0.25);
  EXPECT_EQ(MiddagPatroon()->PatroonType->f[8], 1.0);
  EXPECT_EQ(MiddagPatroon()->PatroonType->f[17], 1.0);
  EXPECT_EQ(MiddagPatroon()->PatroonType->f[18], 0.25);
  EXPECT_EQ(AvondPatroon()->PatroonType->f[17], 0.25);
  EXPECT_EQ(AvondPatroon()->PatroonType->f[18], 1.0);
  EXPECT_EQ(AvondPatroon()->PatroonType->f[23], 1.0);
  EXPECT_EQ(AvondPatroon()->PatroonType->f[24], 0.25);
  // Each profile has its own pattern record.
  EXPECT_NE(DefaultPatroon()->PatroonType.get(), MiddagPatroon()->PatroonType.get());
}

// The seventeen are seven behaviours, seven growths and three profiles. A new built-in must be
// added to the lists here and to the expected count, or it escapes the comparison.
TEST(BuiltIns, AllSeventeenGuidsAreDistinct) {
  std::vector<TGUID> guids;
  for (TGedrag* g : {DefaultGedrag(), ConstPQGedrag(), ConstIGedrag(), ConstYGedrag(), WonenGedrag(),
                     ZakelijkGedrag(), IndustrieGedrag()})
    guids.push_back(g->GUID);
  for (TGroei* g : {GeenGroei(), TeVerlatenEenProcentGroei(), TeVerlatenTweeProcentGroei(),
                    TeVerlatenDrieProcentGroei(), TeVerlatenVierProcentGroei(), TeVerlatenVijfProcentGroei(),
                    TeVerlatenAnderhalfProcentGroei()})
    guids.push_back(g->GUID);
  for (TPatroon* p : {DefaultPatroon(), MiddagPatroon(), AvondPatroon()}) guids.push_back(p->GUID);
  ASSERT_EQ(guids.size(), 17u);
  for (size_t i = 0; i < guids.size(); ++i) {
    EXPECT_FALSE(guids[i].IsEmpty()) << i;
    // Starting at i + 1 compares each pair once and keeps an element from being compared with
    // itself, which would fail.
    for (size_t j = i + 1; j < guids.size(); ++j) EXPECT_NE(guids[i], guids[j]) << i << " " << j;
  }
}

// The objects are held as plain TObject pointers, so the outcome depends on the class of the
// object at run time. A matching cast returns the same pointer, and a cast to another class throws
// EInvalidCast instead of returning null.
TEST(BuiltIns, ClassesAreToldApartByCheckedCasts) {
  TObject* gedrag = DefaultGedrag();
  TObject* groei = GeenGroei();
  EXPECT_TRUE(IsExactly<TGedrag>(gedrag));
  EXPECT_EQ(CheckedCast<TGroei>(groei), GeenGroei());
  EXPECT_THROW(CheckedCast<TPatroon>(gedrag), EInvalidCast);
  EXPECT_THROW(CheckedCast<TGedrag>(groei), EInvalidCast);
}

// ---------------------------------------------------------------------------
// The network

namespace {

// A network with an object in every list, a load on a node that refers to the
// built-ins, and every owned part set.
std::unique_ptr<TNetwerk> FilledNetwork() {
  auto net = std::make_unique<TNetwerk>();
  net->Eigenschappen = std::make_unique<TNetwerkEigenschappen>();
  net->Eigenschappen->Historie = {"eerste", "tweede"};
  net->Opties = std::make_unique<TNetwerkOpties>();
  net->Opties->WinterPatroonInfo = "winter";
  net->DummyLaagspanningsknooppunt = CreateDummyLaagspanningsknooppunt();

  auto sheet = std::make_unique<TSheet>();
  // The plain pointer is taken before the move, because std::move into the list leaves the
  // unique_ptr empty. The sheet itself stays at the same address, so the presentation below can
  // refer to it while the list owns it.
  TSheet* sheetRef = sheet.get();
  net->SheetLijst.push_back(std::move(sheet));

  auto knoop = std::make_unique<TKnooppunt>();
  auto presentatie = std::make_unique<TKnooppuntPresentatie>();
  presentatie->Sheet = sheetRef;
  knoop->Presentaties.push_back(std::move(presentatie));
  auto belasting = std::make_unique<TBelasting>();
  // Points back from the load to the node that is about to own it. This is a plain pointer:
  // ownership in both directions would be a cycle.
  belasting->Knooppunt = knoop.get();
  // The three built-ins are referred to and not owned. Releasing the network must leave them
  // alone, since other networks and later tests use the same objects.
  belasting->Gedrag = DefaultGedrag();
  belasting->Groei = GeenGroei();
  belasting->Patroon = DefaultPatroon();
  knoop->ElementLijst.push_back(std::move(belasting));
  // Saved before the move for the same reason as the sheet pointer; the cable below uses it as its
  // first node.
  TKnooppunt* knoopRef = knoop.get();
  net->KnoopLijst.push_back(std::move(knoop));

  auto kabel = std::make_unique<TKabel>();
  kabel->FirstKnoop = knoopRef;
  net->TakLijst.push_back(std::move(kabel));
  net->DwTrafoLijst.push_back(std::make_unique<TDwTrafo>());
  net->TekstLijst.push_back(std::make_unique<TTekst>());
  auto selectie = std::make_unique<TSelectie>();
  net->SelectieLijst.push_back(std::move(selectie));
  // Unlike the built-in behaviour that the load refers to, this one belongs to the network and
  // must be released with it. The growth and the profile added below are owned in the same way.
  net->GedragLijst.push_back(std::make_unique<TGedrag>());
  auto groei = std::make_unique<TGroei>();
  groei->Datum = {kNewYear2025};
  groei->Schaling = {1.5};
  net->GroeiLijst.push_back(std::move(groei));
  auto patroon = std::make_unique<TPatroon>();
  patroon->PatroonType = std::make_unique<TPatroonType>();
  net->PatroonLijst.push_back(std::move(patroon));
  net->MutueelLijst.push_back(std::make_unique<TMutueel>());
  net->DynamischenCasusLijst.push_back(std::make_unique<TDynamischenCasus>());
  net->SecundairLijst.push_back(std::make_unique<TMeetveld>());
  auto rail = std::make_unique<TRailSysteem>();
  net->RailsysteemLijst.push_back(std::move(rail));
  net->KaderLijst.push_back(std::make_unique<TKader>());
  net->LegendaLijst.push_back(std::make_unique<TLegenda>());
  net->VariantLijst.push_back(std::make_unique<TVariant>());
  net->ScenarioLijst.push_back(std::make_unique<TScenario>());
  net->GMTypeLijst.push_back(std::make_unique<TGMType>());
  net->EigenKarakteristiekLijst.push_back(std::make_unique<TEigenKarakteristiek>());
  net->ProfielTypeLijst.push_back(std::make_unique<TPatroonType>());
  // This list is itself held through a pointer, unlike the lists above, so it has to be created
  // before anything is added. It takes any TObject, and a calculation case serves as the element.
  net->KwirlInputLijst = std::make_unique<TOwnedList<TObject>>();
  net->KwirlInputLijst->push_back(std::make_unique<TCalcCase>());
  net->LFResult = std::make_unique<TLFNetwerkResult>();
  net->RestcapaciteitResult = std::make_unique<TBasicNetwerkResult>();
  auto calcCase = std::make_unique<TCalcCase>();
  calcCase->Naam = "Zomer";
  calcCase->Berekening = bLF;
  calcCase->Strings = {"regel 1", "regel 2"};
  net->Cases.push_back(std::move(calcCase));
  return net;
}

}  // namespace

// Releases the whole graph and then reads the built-ins it pointed to. A destructor that wrongly
// deleted them would make these reads touch freed memory, and building the second network would
// repeat the use.
TEST(Netwerk, AFilledNetworkIsReleasedWithoutTouchingTheBuiltIns) {
  auto net = FilledNetwork();
  EXPECT_EQ(net->KnoopLijst.size(), 1u);
  EXPECT_EQ(net->KnoopLijst[0]->ElementLijst.size(), 1u);
  net.reset();  // the sanitizer build reports leaks and double frees here

  // The built-ins the load referred to stay alive and unchanged.
  EXPECT_EQ(DefaultGedrag()->Naam, "Default");
  EXPECT_EQ(DefaultGedrag()->ConstP, 100);
  EXPECT_EQ(GeenGroei()->Naam, "Geen");
  ASSERT_NE(DefaultPatroon()->PatroonType, nullptr);
  EXPECT_EQ(DefaultPatroon()->PatroonType->f[3456], 1.0);

  // A second network can use them again.
  auto again = FilledNetwork();
  // The element list holds its objects by a base class, so the load has to be cast back before its
  // Gedrag can be read. The cast also confirms that the element is exactly what FilledNetwork put
  // there.
  auto* load = CheckedCast<TBelasting>(again->KnoopLijst[0]->ElementLijst[0].get());
  EXPECT_EQ(load->Gedrag, DefaultGedrag());
}

TEST(Netwerk, EveryNetworkHasItsOwnDummyLowVoltageNode) {
  auto dummy = CreateDummyLaagspanningsknooppunt();
  ASSERT_NE(dummy, nullptr);
  EXPECT_TRUE(IsExactly<TKnooppunt>(dummy.get()));
  EXPECT_EQ(dummy->Unom, 0.4);
  EXPECT_TRUE(dummy->GUID.IsEmpty());
  EXPECT_EQ(dummy->Creatietijd, 0.0);
  EXPECT_TRUE(dummy->Presentaties.empty());
  EXPECT_TRUE(dummy->Bijzonderheden.empty());

  // Changing the voltage in one network must not show in the other. That would fail if the
  // creating function handed out one shared node, as the functions for the built-ins do.
  TNetwerk a;
  TNetwerk b;
  a.DummyLaagspanningsknooppunt = CreateDummyLaagspanningsknooppunt();
  b.DummyLaagspanningsknooppunt = CreateDummyLaagspanningsknooppunt();
  a.DummyLaagspanningsknooppunt->Unom = 10.5;  // as a conversion may do
  EXPECT_EQ(b.DummyLaagspanningsknooppunt->Unom, 0.4);
}

// ---------------------------------------------------------------------------
// Calculation settings

TEST(CalculationOptions, DefaultsOfAZeroedRecord) {
  TCalculationOptions o;
  // Fills in the defaults on top of whatever the record holds, so the outcome for fields without a
  // default depends on the state before the call.
  InitCalculationOptions(o);
  EXPECT_EQ(o.Sbase, ByProduct(10.0, 1.0));
  EXPECT_EQ(o.GeleiderTemperatuurToepassen, ByProduct(false, true));
  EXPECT_EQ(o.Frequentie, 50.0);
  EXPECT_EQ(o.Umin_HS, 0.98);
  EXPECT_EQ(o.Umax_HS, 1.08);
  // The extra parentheses are needed: the preprocessor does not treat braces as grouping, and
  // without them it would split the macro argument at the commas in the initialiser.
  EXPECT_EQ(o.Umin_MS, (std::array<double, 2>{0.95, 0.95}));
  EXPECT_EQ(o.Umaxmax_MS, (std::array<double, 2>{1.1, 1.1}));
  EXPECT_EQ(o.Uminmax_MS_selected, 1);
  EXPECT_EQ(o.Bmax_Machines, 105.0);
  EXPECT_EQ(o.Bmaxmax_winter_Machines, 120.0);
  EXPECT_EQ(o.LF_MaxNRiter, 15);
  EXPECT_EQ(o.LF_Nauwkeurigheid, 0.00001);
  EXPECT_EQ(o.KST_TB_TS, (std::array<double, 4>{850, 850, 850, 850}));
  EXPECT_EQ(o.KST_VerliesFactor_LS, (std::array<double, 4>{0.2, 0.2, 0.2, 0.2}));
  EXPECT_EQ(o.B_TlokaliserenSequStations, 10);
  EXPECT_TRUE(o.IEC61363_WarningsOn);
  EXPECT_EQ(o.IEC61363_t5, 5.0);
  EXPECT_EQ(o.Vlamboog_Norm, vbnIEEE1584_2018);
  EXPECT_EQ(o.BA_Rapporteren, 255);
  EXPECT_TRUE(o.BA_NulOhm);
  EXPECT_EQ(o.SA_OmschakelGrenzen, bsNormaal);
  EXPECT_EQ(o.SA_Interesses, 24);
  EXPECT_EQ(o.BC_InstelformulierenUitvoerMap, "C:\\temp\\instelformulieren");
  // Only checked for being filled; the folder itself is not fixed by this test.
  EXPECT_FALSE(o.BC_InstelformulierenMap.empty());
  EXPECT_EQ(o.Cyclus_Cable_Lay, clBurriedAvoidDrying);
  EXPECT_EQ(o.Cyclus_Cable_Warmtediffusiviteit, 5e-7);
  EXPECT_EQ(o.Cyclus_Trafo_MinimaleLuchttemperatuurDatum, 46023);
  EXPECT_EQ(o.Cyclus_Trafo_MaximaleLuchttemperatuurDatum, 46204);
  EXPECT_EQ(o.LS_DefaultPiekmomenten, dnpNetwerkbreed);
  EXPECT_EQ(o.AV_ItgCurve, "66 V, 5 s");
  EXPECT_EQ(o.AV_ItgRisicoCurve, "25 V, 5 s");
  EXPECT_EQ(o.SV_Faseasym, (std::array<bool, 3>{true, true, true}));
  EXPECT_EQ(o.SV_MaxImpedantieasym, (std::array<double, 3>{0.472, 0, 0}));
  EXPECT_EQ(o.SV_MaxImpedantiesym, (std::array<double, 3>{0.283, 0, 0}));
  // This zero comes from the fresh record and not from InitCalculationOptions, which leaves the
  // field as it was.
  EXPECT_EQ(o.SA_Omschakeltijdmax, 0);
}

TEST(CalculationOptions, PresetsAndTheOnlyNegativeDefault) {
  TCalculationOptions o;
  InitCalculationOptions(o);
  EXPECT_EQ(o.PresetNamen, (std::array<std::string, 7>{"Nacht", "Ochtend", "Middag", "Avond", "", "", ""}));
  using Row = std::array<int32_t, 5>;
  // The Row alias keeps the comma of the template arguments out of the macro calls, and the
  // parentheses protect the commas of the values.
  EXPECT_EQ(o.PresetPercentages[0], (Row{100, 25, 0, 100, 0}));
  EXPECT_EQ(o.PresetPercentages[1], (Row{50, 75, 50, 50, 0}));
  EXPECT_EQ(o.PresetPercentages[2], (Row{0, 50, 100, 50, -50}));
  EXPECT_EQ(o.PresetPercentages[3], (Row{0, 100, 0, 0, 50}));
  for (int p = 4; p < 7; ++p) EXPECT_EQ(o.PresetPercentages[p], (Row{100, 100, 100, 100, 100})) << p;
  // Counts the negative percentages over all seven presets; a comparison adds 1 when true and 0
  // when false. The -50 in the third preset is the only one, so a lost or an extra minus sign
  // changes the count.
  int negatives = 0;
  for (const Row& row : o.PresetPercentages)
    for (int32_t v : row) negatives += v < 0;
  EXPECT_EQ(negatives, 1);
}

// Calling the initialiser on a record already in use resets the fields that have a default and
// preserves the others. It is therefore no substitute for a fresh record.
TEST(CalculationOptions, FieldsWithoutADefaultKeepTheirValue) {
  TCalculationOptions o;
  o.SA_Omschakeltijdmax = 7;
  o.PresetTraforegelingtaktiek[2] = 3;  // has a default (0): overwritten
  InitCalculationOptions(o);
  EXPECT_EQ(o.SA_Omschakeltijdmax, 7);
  EXPECT_EQ(o.PresetTraforegelingtaktiek[2], 0);
}

TEST(CalculationOptions, CalcCaseIsCheckedByCasts) {
  auto calcCase = std::make_unique<TCalcCase>();
  calcCase->Strings = {"a", "b", "c"};
  TObject* obj = calcCase.get();
  EXPECT_TRUE(IsExactly<TCalcCase>(obj));
  EXPECT_THROW(CheckedCast<TNetwerk>(obj), EInvalidCast);
}

// ---------------------------------------------------------------------------
// Program options and product identity

TEST(ProgramOptions, DefaultsOfTheProcessWideOptions) {
  const TOptions& o = ProgramOptions();
  // Equal addresses show that each call returns a reference to the same object, so a change made
  // through one reference would be seen by all callers and by tests that run later in the process.
  EXPECT_EQ(&o, &ProgramOptions());
  EXPECT_EQ(o.Taal, -1);
  // Of the menu entries 0 to 200, only entry 60 is off by default.
  for (int i = 0; i <= 200; ++i) EXPECT_EQ(o.Menu[i], i != 60) << i;
  for (int i = 0; i <= 3; ++i) EXPECT_TRUE(o.ApplicationModes[i]) << i;
  EXPECT_EQ(o.GeselecteerdKleur, 0xFFFFFF);
  EXPECT_EQ(o.PEKleur, 0x00FF80);
  EXPECT_EQ(o.AutoKleuren[0], 0xFF0000);
  EXPECT_EQ(o.AutoKleuren[15], 0x606060);
  EXPECT_TRUE(o.GrofRaster);
  EXPECT_EQ(o.Eenheden, ByProduct(U'M', U'k'));
  EXPECT_EQ(o.SelecteerMode, 1);
  EXPECT_FALSE(o.Valuta.empty());
  EXPECT_EQ(o.HulpsysteemInFormulieren, 2);
  EXPECT_EQ(o.ToolsInDorv, 19);
  EXPECT_EQ(o.KopieGrootte, 2500);
  EXPECT_EQ(o.DefaultKnoopGrootte, 4);
  EXPECT_EQ(o.DefaultKnoopSymbool, 1);
  EXPECT_EQ(o.DefaultElementLengte, 4);
  EXPECT_EQ(o.DefaultLegendaTekstGrootte, 20);
  EXPECT_EQ(o.DefaultSheetKleur, 0xC0C0C0);
  EXPECT_EQ(o.DefaultLettertype, "Arial");
  EXPECT_EQ(o.SpecialViewGrootte, 40);
  EXPECT_EQ(o.SpecialViewSpanningsKleur[2].Umin, 35.0);
  EXPECT_EQ(o.SpecialViewSpanningsKleur[2].Umax, 100.0);
  EXPECT_EQ(o.SpecialViewSpanningsKleur[2].Kleur, 0x00FF00);
  EXPECT_EQ(o.SpecialViewSpanningsKleur[3].Umax, 500.0);
  // The unused rows of the table are zero, both in the upper limit and in the colour.
  for (int i = 4; i < 8; ++i) {
    EXPECT_EQ(o.SpecialViewSpanningsKleur[i].Umax, 0.0) << i;
    EXPECT_EQ(o.SpecialViewSpanningsKleur[i].Kleur, 0) << i;
  }
  EXPECT_EQ(o.TypeFileActief, (std::array<bool, 4>{true, true, true, true}));
  EXPECT_EQ(o.Wizard_UnomMS, 10000.0);
  EXPECT_EQ(o.Plot_MargeRechts, 2.0);
  EXPECT_TRUE(o.Plot_Footer);
  EXPECT_EQ(o.Plot_Footer_Item_Inhoud[1], 1);
  EXPECT_EQ(o.Plot_Footer_Item_Inhoud[5], 11);
  EXPECT_EQ(o.Plot_Footer_Item_Breedte[3], 20);
  EXPECT_EQ(o.Plot_Footer_Item_TekstGrootte[5], 10);
  EXPECT_TRUE(o.Kaarten.empty());
  // Only the end of each icon address is compared, so the part before it may vary. The size checks
  // must come first: the unsigned subtraction would wrap around on a shorter string, and substr
  // would then throw instead of giving a clear failure.
  const std::string dot = "/mapfiles/kml/shapes/shaded_dot.png";
  const std::string marker = "/mapfiles/kml/paddle/M.png";
  ASSERT_GT(o.GoogleKnooppuntIcoon.size(), dot.size());
  EXPECT_EQ(o.GoogleKnooppuntIcoon.substr(o.GoogleKnooppuntIcoon.size() - dot.size()), dot);
  ASSERT_GT(o.GoogleMofIcoon.size(), marker.size());
  EXPECT_EQ(o.GoogleMofIcoon.substr(o.GoogleMofIcoon.size() - marker.size()), marker);
  EXPECT_EQ(o.GoogleMofSchaling, 0.5);
  EXPECT_EQ(o.TripKleur, 0x7672FF);
  EXPECT_EQ(o.ComplexFormat, "a+jb");
  EXPECT_EQ(o.DefaultGselect, 1);
  EXPECT_EQ(o.Dorv_DefaultBelastingCos, 1.0);
  EXPECT_TRUE(o.Dorv_DefaultTrafoS_a2);
  EXPECT_FALSE(o.Dorv_DefaultTrafoS_aa);
  // The first three of the nine flags are on and the other six are off.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(o.Dorv_AansluitingAardingConfiguratie_S_ma[i], i < 3) << i;
  EXPECT_EQ(o.Macro_MaxTijd, 20);
  EXPECT_TRUE(o.Macro_CodeList);
  EXPECT_EQ(o.Kwirl_Iteraties, 5);
  EXPECT_EQ(o.Zandu_ZMarge1F, MakeComplex(0.1, 0.1));
  EXPECT_EQ(o.Zandu_ZMarge23F, MakeComplex(0, 0.05));
  EXPECT_EQ(o.MaxVoedingVermaasd, 6);
  EXPECT_EQ(o.NumberOfThreads, 1);
  EXPECT_FALSE(o.PressimorDorv7);
  EXPECT_FALSE(o.GeenDorv7AansluitingPVnaarGM);
  // The calculation settings carry their defaults.
  EXPECT_EQ(o.Calc.Sbase, ByProduct(10.0, 1.0));
  EXPECT_EQ(o.Calc.GeleiderTemperatuurToepassen, ByProduct(false, true));
  EXPECT_EQ(o.Calc.PresetNamen[3], "Avond");
}

TEST(ProgramOptions, VersionTextLeavesOutZeroReleaseAndBuild) {
  struct Case {
    int32_t release;
    int32_t build;
    const char* suffix;
    const char* text;
  };
  const Case cases[] = {
      {0, 0, "a", "9.12a"},
      {0, 1, "a", "9.12.0.1a"},
      {3, 0, "", "9.12.3"},
      {3, 7, "b", "9.12.3.7b"},
  };
  for (const Case& c : cases) {
    TProductIdentity id;
    id.VersionMajor = 9;
    id.VersionMinor = 12;
    id.VersionRelease = c.release;
    id.VersionBuild = c.build;
    id.VersionSuffix = c.suffix;
    EXPECT_EQ(ComposeVersionText(id), c.text);
  }
}

TEST(ProgramOptions, ProductIdentity) {
  struct Row {
    const char* name;
    int32_t major, minor, release, build;
    const char* suffix;
    const char* extension;
    const char* secondExtension;
    const char* text;
  };
  // The last column is the text that the rules of the previous test give for the numbers before
  // it: 0 and 1 with suffix a keep both parts, while 0 and 0 drop both.
  const Row row = ByProduct(Row{"Ketmar", 9, 12, 0, 1, "a", ".knf", ".kmf", "9.12.0.1a"},
                            Row{"Dorv", 8, 12, 0, 0, "", ".dnf", ".dmf", "8.12"});
  const TProductIdentity& id = ProductIdentity();
  EXPECT_EQ(&id, &ProductIdentity());
  EXPECT_EQ(id.ProductName, row.name);
  EXPECT_EQ(id.VersionMajor, row.major);
  EXPECT_EQ(id.VersionMinor, row.minor);
  EXPECT_EQ(id.VersionRelease, row.release);
  EXPECT_EQ(id.VersionBuild, row.build);
  EXPECT_EQ(id.VersionSuffix, row.suffix);
  EXPECT_EQ(id.NetworkFileExtension, row.extension);
  EXPECT_EQ(id.SecondFileExtension, row.secondExtension);
  EXPECT_EQ(id.VersionText, row.text);
}

// ---------------------------------------------------------------------------
// Calculation and fault kinds

static_assert(bQSV == 48 && bMon == 38 && bZandu == 34 && b9H == 30);
// These checks run at compile time, so an enumerator inserted in the middle of an enum breaks the
// build. The tests below convert plain integers to these enums and depend on the numbering.
static_assert(sbLSprofiel == 25 && sbKwirl1 == 19);
static_assert(Oabc == 19 && a0b0c0 == 12 && fGeen == 0);
static_assert(bsStoringWinter == 3 && clBurriedAvoidDrying == 1 && vbnIEEE1584_2018 == 2);
static_assert(dnpOokPerRichting == 2 && ppReferentieprofiel == 5);

TEST(FaultSoort, TextsInBothDirections) {
  // The index in this table is the numeric value of the fault kind, so the order must follow the
  // enum. Entry 0 is the empty text that belongs to fGeen.
  const char* texts[] = {"",      "a-0",     "b-0",      "c-0", "a-b", "a-c", "b-c", "a-b-0", "a-c-0", "b-c-0",
                         "a-b-c", "a-b-c-0", "a0-b0-c0", "Oa",  "Ob",  "Oc",  "Oab", "Oac",   "Obc",   "Oabc"};
  for (int i = 0; i < 20; ++i) {
    const auto soort = static_cast<TFaultSoort>(i);
    // Starts with other text to prove that the function replaces the content, also for kind 0,
    // where the result must be empty.
    std::string text = "vorige";
    FaultSoortToText(text, soort);
    EXPECT_EQ(text, texts[i]) << i;
    EXPECT_EQ(TextToFaultSoort(texts[i]), soort) << i;
  }
}

// Any text that is not recognised gives fGeen, the same answer as for empty text, so a caller
// cannot tell the two apart. Blanks are not trimmed, and the hyphens are required: ab0 is an
// enumerator name but not a valid text.
TEST(FaultSoort, TextsMatchIgnoringCaseButNotBlanks) {
  EXPECT_EQ(TextToFaultSoort("A-B-0"), ab0);
  EXPECT_EQ(TextToFaultSoort("a-B-0"), ab0);
  EXPECT_EQ(TextToFaultSoort("oabc"), Oabc);
  EXPECT_EQ(TextToFaultSoort("A0-B0-C0"), a0b0c0);
  EXPECT_EQ(TextToFaultSoort(" a-b-0"), fGeen);
  EXPECT_EQ(TextToFaultSoort("a-b-0 "), fGeen);
  EXPECT_EQ(TextToFaultSoort(""), fGeen);
  EXPECT_EQ(TextToFaultSoort("a-d"), fGeen);
  EXPECT_EQ(TextToFaultSoort("ab0"), fGeen);
}

TEST(Berekening, CodesInBothDirections) {
  struct Case {
    TBerekening kind;
    const char* code;  // nullptr: no code
    // Differs from kind where two kinds share a code, since reading can return only one of them.
    // For example, bHlf is written as HLF, which reads back as b9H.
    TBerekening readAs;
  };
  const Case cases[] = {
      {bGeen, "NO", bNO},          {bLF, "LF", ByProduct(bLF, b9LF)},           {bMLF, "NB", bMLF},
      {bALF, "ALF", bALF},         {bIEC, "IEC", bIEC},        {bFA, "SEQU", bFA},
      {bKST, "CST", bKST},         {bB, "REL", bB},            {bVsf, "PROTSF", bVsf},
      {bVsim, "PROTSIM", bVsim},   {bVSel, "PROTSEL", bVSel},  {bHlf, "HLF", b9H},
      {bHsw, "HSWEEP", bHsw},      {bHtf, "HTF", bHtf},        {bDyn, "DYN", bDyn},
      {bStab, "STAB", bStab},      {bIEC363, "IEC363", bIEC363}, {bArc, "ARC", bArc},
      {bSD, "VD", bSD},            {bBA, "PA", bBA},           {bBValtur, "VALTUR", bBValtur},
      {bBOmbrel, "OMBREL", bBOmbrel}, {bSA, "FA", bSA},        {bOm, nullptr, bGeen},
      {bNO, "NO", bNO},            {bLS, "NET", bLS},          {bDorv, "DORV", bDorv},
      {bKRT, "SC", bKRT},          {bSV, "VQ", bSV},           {b9LF, "LF", ByProduct(bLF, b9LF)},
      {b9H, "HLF", b9H},           {bFl, "FL", ByProduct(bZandu, bFl)},        {bAlles, nullptr, bGeen},
      {bMacro, "M", bMacro},       {bZandu, "FL", ByProduct(bZandu, bFl)},     {bKwirl, "PM", bKwirl},
      {bGC, "GC", bGC},            {bSS, "FS", bSS},           {bMon, "MON", bMon},
  };
  for (const Case& c : cases) {
    // A kind without a code must leave the string untouched, not empty it. The preset text makes
    // that visible, and it means a caller has to initialise the string itself.
    std::string text = "onveranderd";
    BerekeningToCode(text, c.kind);
    if (c.code == nullptr) {
      EXPECT_EQ(text, "onveranderd") << static_cast<int>(c.kind);
      continue;
    }
    EXPECT_EQ(text, c.code) << static_cast<int>(c.kind);
    EXPECT_EQ(CodeToBerekening(c.code), c.readAs) << c.code;
    // A code read and written again is unchanged.
    std::string again;
    // Holds for shared codes too: the kind may change on reading, but the kind that is read writes
    // the same code. LF stays LF whether it is read as bLF or b9LF.
    BerekeningToCode(again, CodeToBerekening(c.code));
    EXPECT_EQ(again, c.code);
  }
  // Covers the remaining kinds up to and including the last one, none of which has a code. A kind
  // that is given a code must move from this range to the table above.
  for (int k = bNT; k <= bQSV; ++k) {
    std::string text = "x";
    BerekeningToCode(text, static_cast<TBerekening>(k));
    EXPECT_EQ(text, "x") << k;
  }
}

TEST(Berekening, CodesReadIgnoringCaseOnlyWhenExact) {
  struct Case {
    const char* code;
    TBerekening ketmar;
    TBerekening dorv;
  };
  // Case is ignored, but surrounding blanks are not trimmed, and an unknown or empty code gives
  // bGeen without an error. ALLES is unknown because bAlles has no code. For LF and FL the kind
  // that is read depends on the product.
  const Case cases[] = {
      {"lf", bLF, b9LF},        {"Lf", bLF, b9LF},        {"LF", bLF, b9LF},
      {"fl", bZandu, bFl},      {"Fl", bZandu, bFl},      {"HLF", b9H, b9H},
      {"hlf", b9H, b9H},        {"no", bNO, bNO},         {"Protsim", bVsim, bVsim},
      {"LF ", bGeen, bGeen},    {" LF", bGeen, bGeen},    {"", bGeen, bGeen},
      {"XYZ", bGeen, bGeen},    {"ALLES", bGeen, bGeen},
  };
  for (const Case& c : cases) EXPECT_EQ(CodeToBerekening(c.code), ByProduct(c.ketmar, c.dorv)) << c.code;
}
