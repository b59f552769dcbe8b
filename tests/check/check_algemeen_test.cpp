#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "check/check.h"
#include "model/naming.h"
#include "model/nieuw.h"
#include "platform/errors.h"
#include "platform/guid.h"

using namespace norvath;

namespace {

// Day numbers of the dates the growth tests use.
constexpr int32_t D1999_12_31 = 36525;
constexpr int32_t D2025 = 45658;
constexpr int32_t D2026 = 46023;
constexpr int32_t D2027 = 46388;
constexpr int32_t D2030 = 47484;
constexpr int32_t D2100_01_01 = 73051;

}  // namespace

// ---- Contract: nil objects and the message prefix ----

TEST(CheckAlgemeen, NilObjectsGiveTheNounAndDiscardTheMessage) {
  struct Case {
    const char* expected;
    std::function<bool(std::string&)> run;
  };
  const Case cases[] = {
      {"Blad niet toegekend; ", [](std::string& m) { return CheckSheet(nullptr, m, true, false); }},
      {"Belastingsgedrag niet toegekend; ", [](std::string& m) { return CheckGedrag(nullptr, m, true, false); }},
      {"Groei niet toegekend; ", [](std::string& m) { return CheckGroei(nullptr, m, true, false); }},
      {"Profiel niet toegekend; ", [](std::string& m) { return CheckPatroon(nullptr, m, true, false); }},
      {"Tekst niet toegekend; ", [](std::string& m) { return CheckTekst(nullptr, m, false); }},
      {"Kader niet toegekend; ", [](std::string& m) { return CheckKader(nullptr, m, true); }},
      {"Legenda niet toegekend; ", [](std::string& m) { return CheckLegenda(nullptr, m, true, false); }},
      {"Variant niet toegekend; ", [](std::string& m) { return CheckVariant(nullptr, m, true, false); }},
      {"Scenario niet toegekend; ", [](std::string& m) { return CheckScenario(nullptr, m, true, true); }},
      {"Element niet toegekend; ", [](std::string& m) { return CheckSingleVoltageController(nullptr, m); }},
  };
  for (const Case& c : cases) {
    std::string msg = "earlier text";
    EXPECT_FALSE(c.run(msg)) << c.expected;
    EXPECT_EQ(msg, c.expected);
  }
}

// A passing check leaves no text, not even its prefix; a failing one starts
// with the prefix, which the object's description gives.
TEST(CheckAlgemeen, OnlyAFailingCheckWritesItsPrefix) {
  auto sheet = CreateSheetWithoutNetwerk();
  sheet->Naam = "Blad1";
  auto gedrag = CreateGedrag(nullptr);
  gedrag->Naam = "Wonen";
  auto groei = CreateGroeiWithoutNetwerk();
  groei->Naam = "G";
  auto patroon = CreatePatroon(nullptr);
  patroon->Naam = "P";
  auto tekst = CreateTekst(nullptr);
  tekst->Tekst = {"regel 1", "regel 2"};
  auto kader = CreateKader(nullptr);
  kader->Naam = "K";
  auto legenda = CreateLegenda(nullptr);
  auto variant = CreateVariant();
  variant->Naam = "V1";
  auto scenario = CreateScenario();
  scenario->Naam = "S1";

  struct Case {
    std::string expected;  // the prefix
    std::function<bool(std::string&, bool)> run;
    std::function<void()> spoil;  // a fault
    std::string failure;
    std::string spoiledPrefix = {};  // when the fault shows in the description
  };
  const Case cases[] = {
      {"Blad Blad1 " + GUIDToString(sheet->GUID) + ": ",
       [&](std::string& m, bool np) { return CheckSheet(sheet.get(), m, false, np); },
       [&] { sheet->Naam = "Blad'1"; }, "Naam bevat quote(s); ", "Blad Blad'1 " + GUIDToString(sheet->GUID) + ": "},
      {"Belastingsgedrag Wonen " + GUIDToString(gedrag->GUID) + ": ",
       [&](std::string& m, bool np) { return CheckGedrag(gedrag.get(), m, false, np); },
       [&] { gedrag->ConstP = 101; }, "Const.P te groot: 101, maximaal 100; "},
      {"Groei G " + GUIDToString(groei->GUID) + ": ",
       [&](std::string& m, bool np) { return CheckGroei(groei.get(), m, false, np); },
       [&] {
         groei->Datum = {D1999_12_31};
         groei->Schaling = {1};
       },
       "Datum te klein: 31-12-1999, minimaal 01-01-2000; "},
      {"Profiel P " + GUIDToString(patroon->GUID) + ": ",
       [&](std::string& m, bool np) { return CheckPatroon(patroon.get(), m, false, np); },
       [&] { patroon->PatroonType->Soort = -1; }, "Onbekend soort; "},
      // Texts, frames and legends: the noun and the GUID; a text's first line
      // and a frame's name are part of their description.
      {"Tekst regel 1 " + GUIDToString(tekst->GUID) + ": ",
       [&](std::string& m, bool np) { return CheckTekst(tekst.get(), m, np); },
       [&] { tekst->Tekst = {"", " "}; }, "Tekst leeg; ", "Tekst " + GUIDToString(tekst->GUID) + ": "},
      {"Kader K " + GUIDToString(kader->GUID) + ": ",
       [&](std::string& m, bool np) { return CheckKader(kader.get(), m, np); },
       [&] { kader->Naam = "K'"; }, "Naam bevat quote(s); ", "Kader K' " + GUIDToString(kader->GUID) + ": "},
      {"Legenda " + GUIDToString(legenda->GUID) + ": ",
       [&](std::string& m, bool np) { return CheckLegenda(legenda.get(), m, false, np); },
       [&] { legenda->Rijen = 0; }, "Aantal rijen te klein: 0, minimaal 1; "},
      {"Variant V1: ", [&](std::string& m, bool np) { return CheckVariant(variant.get(), m, false, np); },
       [&] { variant->Omschrijving = "a'b"; }, "Omschrijving bevat quote(s); "},
      {"Scenario S1: ", [&](std::string& m, bool np) { return CheckScenario(scenario.get(), m, false, np); },
       [&] { scenario->Melding = "a'b"; }, "Melding bevat quote(s); "},
  };
  for (const Case& c : cases) {
    std::string msg = "earlier text";
    EXPECT_TRUE(c.run(msg, false)) << c.expected;
    EXPECT_EQ(msg, "") << c.expected;
    EXPECT_TRUE(c.run(msg, true)) << c.expected;
    EXPECT_EQ(msg, "") << c.expected;
    c.spoil();
    EXPECT_FALSE(c.run(msg, false)) << c.expected;
    EXPECT_EQ(msg, (c.spoiledPrefix.empty() ? c.expected : c.spoiledPrefix) + c.failure);
    EXPECT_FALSE(c.run(msg, true)) << c.expected;
    EXPECT_EQ(msg, c.failure) << c.expected;
  }
}

// ---- Sheets and load behaviours ----

TEST(CheckAlgemeen, SheetNameIsFilledAndCleaned) {
  auto sheet = CreateSheetWithoutNetwerk();
  std::string msg;
  sheet->Naam = "'t Blad 'oost'";
  EXPECT_FALSE(CheckSheet(sheet.get(), msg, false, true));
  EXPECT_EQ(msg, "Naam bevat quote(s); ");
  EXPECT_EQ(sheet->Naam, "'t Blad 'oost'");
  EXPECT_TRUE(CheckSheet(sheet.get(), msg, true, true));
  EXPECT_EQ(sheet->Naam, "_t Blad _oost_");

  sheet->Naam = "  ";
  EXPECT_FALSE(CheckSheet(sheet.get(), msg, false, true));
  EXPECT_EQ(msg, "Naam is leeg; ");
  EXPECT_TRUE(CheckSheet(sheet.get(), msg, true, true));
  ASSERT_EQ(sheet->Naam.size(), 6u);
  EXPECT_GE(sheet->Naam, "100000");
  EXPECT_LE(sheet->Naam, "999999");
}

TEST(CheckAlgemeen, BehaviourSharesAreClampedSilently) {
  auto gedrag = CreateGedrag(nullptr);
  gedrag->Naam = "Mix";
  std::string msg;
  gedrag->ConstP = 120;
  gedrag->ConstQ = -5;
  // Without repair the chain ends at the first share out of range.
  EXPECT_FALSE(CheckGedrag(gedrag.get(), msg, false, true));
  EXPECT_EQ(msg, "Const.P te groot: 120, maximaal 100; ");
  gedrag->ConstP = 50;
  EXPECT_FALSE(CheckGedrag(gedrag.get(), msg, false, true));
  EXPECT_EQ(msg, "Const.Q te klein: -5, minimaal 0; ");

  gedrag->ConstP = 120;
  EXPECT_TRUE(CheckGedrag(gedrag.get(), msg, true, true));
  EXPECT_EQ(gedrag->ConstP, 100);
  EXPECT_EQ(gedrag->ConstQ, 0);
  EXPECT_EQ(msg, "");

  // A name failure ends the chain before the shares.
  gedrag->Naam = "O'Hara";
  gedrag->ConstP = 120;
  EXPECT_FALSE(CheckGedrag(gedrag.get(), msg, false, true));
  EXPECT_EQ(msg, "Naam bevat quote(s); ");
}

// ---- Growths ----

namespace {

TOwned<TGroei> MakeGroei(std::vector<int32_t> datum, std::vector<double> schaling) {
  auto groei = CreateGroeiWithoutNetwerk();
  groei->Naam = "Groei";
  groei->Datum = std::move(datum);
  groei->Schaling = std::move(schaling);
  return groei;
}

}  // namespace

TEST(CheckAlgemeen, GrowthPassesAndIsOrderedByDate) {
  auto groei = MakeGroei({D2030, D2025, D2027}, {1.3, 1.1, 1.2});
  std::string msg;
  EXPECT_TRUE(CheckGroei(groei.get(), msg, false, true));
  EXPECT_EQ(groei->Datum, (std::vector<int32_t>{D2025, D2027, D2030}));
  EXPECT_EQ(groei->Schaling, (std::vector<double>{1.1, 1.2, 1.3}));

  // A growth without entries passes.
  auto leeg = MakeGroei({}, {});
  EXPECT_TRUE(CheckGroei(leeg.get(), msg, false, true));
  EXPECT_EQ(msg, "");
}

TEST(CheckAlgemeen, GrowthSortIsTheExchangeLoopForEqualDates) {
  // The exchange loop moves the two entries of 2026 past each other on its
  // way: their factors end reversed, which a stable sort would not do.
  auto groei = MakeGroei({D2027, D2026, D2026, D2025}, {0.3, 0.21, 0.22, 0.1});
  std::string msg;
  EXPECT_TRUE(CheckGroei(groei.get(), msg, true, true));
  EXPECT_EQ(groei->Datum, (std::vector<int32_t>{D2025, D2026, D2026, D2027}));
  EXPECT_EQ(groei->Schaling, (std::vector<double>{0.1, 0.22, 0.21, 0.3}));
}

TEST(CheckAlgemeen, GrowthTestsEveryDateAndFactor) {
  std::string msg;
  // Both dates are reported in one message, also in repair mode; nothing is sorted.
  auto groei = MakeGroei({D2100_01_01, D1999_12_31}, {1, 1});
  EXPECT_FALSE(CheckGroei(groei.get(), msg, true, true));
  EXPECT_EQ(msg,
            "Datum te groot: 01-01-2100, maximaal 31-12-2099; "
            "Datum te klein: 31-12-1999, minimaal 01-01-2000; ");
  EXPECT_EQ(groei->Datum, (std::vector<int32_t>{D2100_01_01, D1999_12_31}));

  // Factors out of range: reported under their dates without repair, clamped silently with it.
  groei = MakeGroei({D2027, D2025}, {12, -1});
  EXPECT_FALSE(CheckGroei(groei.get(), msg, false, true));
  EXPECT_EQ(msg,
            "Schaling op 01-01-2027 te groot: 12, maximaal 10; "
            "Schaling op 01-01-2025 te klein: -1, minimaal 0; ");
  EXPECT_EQ(groei->Datum, (std::vector<int32_t>{D2027, D2025}));  // left unsorted
  EXPECT_TRUE(CheckGroei(groei.get(), msg, true, true));
  EXPECT_EQ(msg, "");
  EXPECT_EQ(groei->Datum, (std::vector<int32_t>{D2025, D2027}));
  EXPECT_EQ(groei->Schaling, (std::vector<double>{0, 10}));

  // All three groups run: a blank name, a bad date and a bad factor all show;
  // in repair mode name and factor are mended although the growth fails.
  groei = MakeGroei({D2030, D1999_12_31}, {1, 11});
  groei->Naam = "";
  EXPECT_FALSE(CheckGroei(groei.get(), msg, false, true));
  EXPECT_EQ(msg,
            "Naam is leeg; Datum te klein: 31-12-1999, minimaal 01-01-2000; "
            "Schaling op 31-12-1999 te groot: 11, maximaal 10; ");
  groei->Naam = "x'y";
  EXPECT_FALSE(CheckGroei(groei.get(), msg, true, true));
  EXPECT_EQ(msg, "Datum te klein: 31-12-1999, minimaal 01-01-2000; ");
  EXPECT_EQ(groei->Naam, "x_y");
  EXPECT_EQ(groei->Schaling, (std::vector<double>{1, 10}));
  EXPECT_EQ(groei->Datum, (std::vector<int32_t>{D2030, D1999_12_31}));
}

// A name filled or cleaned in repair mode before a later failure: the prefix
// shows the name as it was.
TEST(CheckAlgemeen, PrefixShowsTheNameBeforeItsRepair) {
  for (const std::string naam : {"", "G'1"}) {
    auto groei = CreateGroeiWithoutNetwerk();
    groei->Naam = naam;
    groei->Datum = {D1999_12_31};
    groei->Schaling = {1};
    const std::string before = DescribeGroei(*groei) + ": ";
    std::string msg;
    EXPECT_FALSE(CheckGroei(groei.get(), msg, true, false)) << naam;
    EXPECT_NE(groei->Naam, naam);
    EXPECT_EQ(msg, before + "Datum te klein: 31-12-1999, minimaal 01-01-2000; ") << naam;
  }
  auto patroon = CreatePatroon(nullptr);
  patroon->Naam = "P'1";
  patroon->PatroonType->Soort = -1;
  const std::string before = DescribePatroon(*patroon) + ": ";
  std::string msg;
  EXPECT_FALSE(CheckPatroon(patroon.get(), msg, true, false));
  EXPECT_EQ(patroon->Naam, "P_1");
  EXPECT_EQ(msg, before + "Onbekend soort; ");
}

TEST(CheckAlgemeen, GrowthWithArraysOfUnequalLengthRaises) {
  std::string msg;
  auto groei = MakeGroei({D2025}, {1, 2});
  EXPECT_THROW(CheckGroei(groei.get(), msg, true, true), ERangeError);
  groei = MakeGroei({D2027, D2025}, {1});
  EXPECT_THROW(CheckGroei(groei.get(), msg, true, true), ERangeError);
}

// ---- Profiles ----

TEST(CheckAlgemeen, ProfileKindAndExtremes) {
  struct Case {
    int16_t soort;
    double factor;  // the second factor of the type; the others are 1
    bool repair;
    bool ok;
    const char* msg;
  };
  const Case cases[] = {
      {300, 1, false, true, ""},
      {0, 50, false, true, ""},  // kind 0 uses no factors: its extremes are 1 and 1
      {-24, 1, false, true, ""},
      {-3456, 1, false, true, ""},
      {-100, 1, true, false, "Onbekend soort; "},
      {-4000, 1, true, false, "Soort te klein: -4000, minimaal -3456; Onbekend soort; "},
      {301, 1, true, false, "Soort te groot: 301, maximaal 300; "},
      {24, 12, true, false, "Grootste profielwaarde te groot: 12, maximaal 10; "},
      {24, -11, false, false, "Kleinste profielwaarde te klein: -11, minimaal -10; "},
  };
  for (const Case& c : cases) {
    auto patroon = CreatePatroon(nullptr);
    patroon->Naam = "P";
    patroon->PatroonType->Soort = c.soort;
    patroon->PatroonType->f[2] = c.factor;
    std::string msg;
    EXPECT_EQ(CheckPatroon(patroon.get(), msg, c.repair, true), c.ok) << c.soort;
    EXPECT_EQ(msg, c.msg) << c.soort;
    EXPECT_EQ(patroon->PatroonType->Soort, c.soort);  // never repaired
  }
}

TEST(CheckAlgemeen, ProfileExtremesFollowTheTypeLayout) {
  // Kind -180: 168 week values scaled by the factors behind them.
  auto patroon = CreatePatroon(nullptr);
  patroon->Naam = "P";
  patroon->PatroonType->Soort = -180;
  for (int i = 1; i <= 168; ++i) patroon->PatroonType->f[i] = 2;
  patroon->PatroonType->f[170] = 6;
  std::string msg;
  EXPECT_FALSE(CheckPatroon(patroon.get(), msg, true, true));
  EXPECT_EQ(msg, "Grootste profielwaarde te groot: 12, maximaal 10; ");
  // A factor beyond the kind's count is not looked at.
  patroon->PatroonType->Soort = 24;
  patroon->PatroonType->f[170] = 1;
  patroon->PatroonType->f[25] = 99;
  EXPECT_TRUE(CheckPatroon(patroon.get(), msg, false, true));
  // Both extremes are tested.
  patroon->PatroonType->f[1] = -11;
  patroon->PatroonType->f[2] = 12;
  EXPECT_FALSE(CheckPatroon(patroon.get(), msg, true, true));
  EXPECT_EQ(msg,
            "Kleinste profielwaarde te klein: -11, minimaal -10; Grootste profielwaarde te groot: 12, maximaal 10; ");
}

TEST(CheckAlgemeen, ProfileChainAndKindTestRunSeparately) {
  auto patroon = CreatePatroon(nullptr);
  std::string msg;
  // The kind test runs after a failed chain; the extremes do not.
  patroon->Naam = " ";
  patroon->PatroonType->Soort = -100;
  patroon->PatroonType->f[1] = 50;
  EXPECT_FALSE(CheckPatroon(patroon.get(), msg, false, true));
  EXPECT_EQ(msg, "Naam is leeg; Onbekend soort; ");

  // The type's name under its own label; repaired in repair mode.
  patroon->Naam = "P";
  patroon->PatroonType->Soort = 300;
  patroon->PatroonType->f[1] = 1;
  patroon->PatroonType->Naam = "Type 'A'";
  EXPECT_FALSE(CheckPatroon(patroon.get(), msg, false, true));
  EXPECT_EQ(msg, "Profieltype bevat quote(s); ");
  EXPECT_TRUE(CheckPatroon(patroon.get(), msg, true, true));
  EXPECT_EQ(patroon->PatroonType->Naam, "Type _A_");

  // A profile without its type record is refused, not read through nil.
  patroon->PatroonType.reset();
  EXPECT_FALSE(CheckPatroon(patroon.get(), msg, true, true));
  EXPECT_EQ(msg, "Profieltype niet toegekend; ");
}

// ---- Texts, frames, legends ----

TEST(CheckAlgemeen, TextNeedsOneNonBlankLine) {
  auto tekst = CreateTekst(nullptr);
  std::string msg;
  tekst->Tekst = {"", "   ", "x"};
  EXPECT_TRUE(CheckTekst(tekst.get(), msg, true));
  for (const TStringList& lines : {TStringList{"", "   "}, TStringList{}}) {
    tekst->Tekst = lines;
    EXPECT_FALSE(CheckTekst(tekst.get(), msg, false));
    EXPECT_EQ(msg, "Tekst " + GUIDToString(tekst->GUID) + ": Tekst leeg; ");
  }
  tekst->Tekst = {"\t"};  // a TAB is not a blank
  EXPECT_TRUE(CheckTekst(tekst.get(), msg, true));
}

TEST(CheckAlgemeen, FrameNameWithQuoteFailsAndIsKept) {
  auto kader = CreateKader(nullptr);
  kader->Naam = "Station 'Noord'";
  std::string msg;
  EXPECT_FALSE(CheckKader(kader.get(), msg, true));
  EXPECT_EQ(msg, "Naam bevat quote(s); ");
  EXPECT_EQ(kader->Naam, "Station 'Noord'");
}

TEST(CheckAlgemeen, LegendSizeIsClampedSilently) {
  auto legenda = CreateLegenda(nullptr);
  std::string msg;
  legenda->Rijen = 0;
  legenda->Kolommen = 12;
  EXPECT_FALSE(CheckLegenda(legenda.get(), msg, false, true));
  EXPECT_EQ(msg, "Aantal rijen te klein: 0, minimaal 1; ");  // the first failure ends the check
  legenda->Rijen = 3;
  EXPECT_FALSE(CheckLegenda(legenda.get(), msg, false, true));
  EXPECT_EQ(msg, "Aantal kolommen te groot: 12, maximaal 9; ");
  legenda->Rijen = 0;
  EXPECT_TRUE(CheckLegenda(legenda.get(), msg, true, true));
  EXPECT_EQ(legenda->Rijen, 1);
  EXPECT_EQ(legenda->Kolommen, 9);
  EXPECT_EQ(msg, "");
}

// ---- Variants and scenarios ----

TEST(CheckAlgemeen, VariantAndScenarioTextsHoldNoQuotes) {
  struct Case {
    std::string TVariant::*variantField;  // nil: a scenario case
    std::string TScenario::*scenarioField;
    const char* msg;
  };
  const Case cases[] = {
      {&TVariant::Naam, nullptr, "Variant a'b: Naam bevat quote(s); "},
      {&TVariant::Omschrijving, nullptr, "Variant V: Omschrijving bevat quote(s); "},
      {&TVariant::Melding, nullptr, "Variant V: Melding bevat quote(s); "},
      {&TVariant::Scenarios, nullptr, "Variant V: scenario's bevat quote(s); "},
      {nullptr, &TScenario::Naam, "Scenario a'b: Naam bevat quote(s); "},
      {nullptr, &TScenario::Omschrijving, "Scenario S: Omschrijving bevat quote(s); "},
      {nullptr, &TScenario::Melding, "Scenario S: Melding bevat quote(s); "},
      {nullptr, &TScenario::Varianten, "Scenario S: varianten bevat quote(s); "},
  };
  for (const Case& c : cases) {
    std::string msg;
    if (c.variantField == nullptr) {
      auto s = CreateScenario();
      s->Naam = "S";
      s.get()->*c.scenarioField = "a'b";
      EXPECT_FALSE(CheckScenario(s.get(), msg, false, false));
      EXPECT_EQ(msg, c.msg);
      EXPECT_TRUE(CheckScenario(s.get(), msg, true, false));
      EXPECT_EQ(s.get()->*c.scenarioField, "a_b");
    } else {
      auto v = CreateVariant();
      v->Naam = "V";
      v.get()->*c.variantField = "a'b";
      EXPECT_FALSE(CheckVariant(v.get(), msg, false, false));
      EXPECT_EQ(msg, c.msg);
      EXPECT_TRUE(CheckVariant(v.get(), msg, true, false));
      EXPECT_EQ(v.get()->*c.variantField, "a_b");
    }
  }
  // The first failure ends the check: later texts stay as they are.
  auto v = CreateVariant();
  v->Naam = "'";
  v->Scenarios = "'";
  std::string msg;
  EXPECT_FALSE(CheckVariant(v.get(), msg, false, true));
  EXPECT_EQ(msg, "Naam bevat quote(s); ");
}

// ---- One voltage controller per node ----

namespace {

// A node drawn on a sheet; elements are accepted into its element list.
struct NodeFixture {
  TOwned<TSheet> sheet = CreateSheetWithoutNetwerk();
  TOwned<TKnooppunt> node = CreateKnooppunt(nullptr);

  NodeFixture() { AddKnooppuntPresentatie(node.get(), sheet.get(), 0, 0); }

  // Draws the element (not deleted) when drawn holds and moves it into the node's list.
  template <class T>
  T* Accept(TOwned<T> element, bool drawn) {
    if (drawn) AddElementPresentatie(element.get(), sheet.get());
    T* raw = element.get();
    node->ElementLijst.push_back(std::move(element));
    return raw;
  }
};

std::string ElementPrefix(const TElement* element) { return DescribeKetmarObjectByFlags(element, 31, true) + ": "; }

}  // namespace

TEST(CheckAlgemeen, SecondLiveSourceAtANodeIsRefused) {
  NodeFixture f;
  std::string msg = "earlier text";
  auto first = CreateNetvoeding(f.node.get());
  first->Naam = "N1";
  EXPECT_TRUE(CheckSingleVoltageController(first.get(), msg));
  EXPECT_EQ(msg, ElementPrefix(first.get()));
  f.Accept(std::move(first), true);

  auto second = CreateNetvoeding(f.node.get());
  second->Naam = "N2";
  AddElementPresentatie(second.get(), f.sheet.get());
  EXPECT_FALSE(CheckSingleVoltageController(second.get(), msg));
  EXPECT_EQ(msg, ElementPrefix(second.get()) + "reeds spanningsregelende element(en) aan knooppunt; ");

  // Other kinds are neither refused nor counted.
  auto syngen = CreateSynGen(f.node.get());
  EXPECT_TRUE(CheckSingleVoltageController(syngen.get(), msg));
}

TEST(CheckAlgemeen, DeletedSourcesDoNotCount) {
  NodeFixture f;
  std::string msg;
  // A source without any presentation counts as deleted.
  f.Accept(CreateNetvoeding(f.node.get()), false);
  // So does one whose only presentation is deleted, or one forced deleted.
  TNetvoeding* hidden = f.Accept(CreateNetvoeding(f.node.get()), true);
  hidden->Presentaties.front()->Deleted = true;
  TNetvoeding* forced = f.Accept(CreateNetvoeding(f.node.get()), true);
  forced->ForceDeleted = true;
  // A live element of another kind does not count either.
  f.Accept(CreateSynGen(f.node.get()), true);

  auto next = CreateNetvoeding(f.node.get());
  EXPECT_TRUE(CheckSingleVoltageController(next.get(), msg));
}

TEST(CheckAlgemeen, VoltageControllerWithoutNode) {
  auto source = CreateNetvoeding(nullptr);
  std::string msg = "earlier text";
  EXPECT_FALSE(CheckSingleVoltageController(source.get(), msg));
  EXPECT_EQ(msg, ElementPrefix(source.get()) + "knooppunt niet toegekend; ");
  auto load = CreateBelasting(nullptr);
  EXPECT_FALSE(CheckSingleVoltageController(load.get(), msg));
}
