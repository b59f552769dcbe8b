// The element checks whose rows are the same in both products, run in both
// test binaries: profile extremes of a source, the machine curve fits and the
// soft starter, battery and PV inverters (a battery's inverter voltage of 0
// with each product's rows), the capacitor's filters and the external
// earthing node.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "check/check.h"
#include "check/element_support.h"
#include "model/asynmach.h"
#include "model/naming.h"
#include "model/nieuw.h"
#include "platform/Utils.h"
#include "productrows.h"

using namespace norvath;
using namespace norvath::checktest;

namespace {

// Gives each test a 10 kV node in Knoop and a message string in Msg. The voltage limits in the
// expected texts follow from that 10.
class CheckElementTest : public ElementAtNode {
 protected:
  CheckElementTest() : ElementAtNode(10) {}
};

}  // namespace

TEST(CheckElementFrame, NilElementsGiveTheCapitalisedNoun) {
  struct Case {
    const char* expected;
    std::function<bool(std::string&)> run;
  };
  const Case cases[] = {
      {"Netvoeding niet toegekend; ", [](std::string& m) { return CheckNetvoeding(nullptr, m, true, false); }},
      {"Synchrone generator niet toegekend; ", [](std::string& m) { return CheckSynGen(nullptr, m, true, false); }},
      {"Asynchrone generator niet toegekend; ", [](std::string& m) { return CheckAsynGen(nullptr, m, true, false); }},
      {"Asynchrone motor niet toegekend; ", [](std::string& m) { return CheckAsynMot(nullptr, m, true, false); }},
      {"Belasting niet toegekend; ", [](std::string& m) { return CheckBelasting(nullptr, m, true, false); }},
      {"Condensator niet toegekend; ", [](std::string& m) { return CheckCondensator(nullptr, m, true, false); }},
      {"Nulpuntstransformator niet toegekend; ",
       [](std::string& m) { return CheckNultrafo(nullptr, m, true, true); }},
      {"Accu niet toegekend; ", [](std::string& m) { return CheckAccu(nullptr, m, true, false); }},
      {"PV niet toegekend; ", [](std::string& m) { return CheckPV(nullptr, m, true, false); }},
  };
  for (const Case& c : cases) {
    // Starts filled to show that the check replaces the text. Most rows ask for a prefix, but
    // without an element only the noun appears.
    std::string msg = "earlier";
    EXPECT_FALSE(c.run(msg)) << c.expected;
    EXPECT_EQ(msg, c.expected);
  }
}

TEST_F(CheckElementTest, NetvoedingProfileExtremes) {
  auto bron = CreateNetvoeding(Knoop.get());
  auto low = ProfileFromTo(0.4, 1.2);
  // The source holds a plain pointer to the profile, so the local owner must live as long as the
  // checks that use it.
  bron->Patroon = low.get();
  // Repair is on and still fails: the profile's values are never adjusted from here.
  EXPECT_FALSE(CheckNetvoeding(bron.get(), Msg, true, true));
  EXPECT_EQ(Msg, "Kleinste profielwaarde te klein: 0.4, minimaal 0.5; ");

  // Both extremes are tested before the check gives up, so the two messages are joined in one text
  // instead of stopping at the first.
  auto both = ProfileFromTo(0.4, 1.8);
  bron->Patroon = both.get();
  EXPECT_FALSE(CheckNetvoeding(bron.get(), Msg, true, true));
  EXPECT_EQ(Msg,
            "Kleinste profielwaarde te klein: 0.4, minimaal 0.5; Grootste profielwaarde te groot: 1.8, maximaal 1.5; ");

  // The limits themselves are allowed: 0.5 and 1.5 pass.
  auto good = ProfileFromTo(0.5, 1.5);
  bron->Patroon = good.get();
  EXPECT_TRUE(CheckNetvoeding(bron.get(), Msg, false, true)) << Msg;
}

TEST_F(CheckElementTest, SynGenSnomFollowsPref) {
  auto gen = GoodSynGen(Knoop.get());
  // Snom depends on Pref and not the reverse: repair raises Snom from 5 to 10 and leaves Pref at
  // 12.
  gen->Pref = 12;
  EXPECT_FALSE(CheckSynGen(gen.get(), Msg, false, true));
  EXPECT_EQ(Msg, "Snom te klein: 5, minimaal 10; ");
  EXPECT_TRUE(CheckSynGen(gen.get(), Msg, true, true)) << Msg;
  EXPECT_EQ(gen->SynGenType->Snom, 10);
  EXPECT_EQ(gen->Pref, 12);
  EXPECT_EQ(gen->Notitie, "Aanpassing van Snom: 5 --> 10");
}

TEST_F(CheckElementTest, AsynGenCurveWithTooFewPoints) {
  for (bool repair : {false, true}) {
    auto gen = CreateAsynGen(Knoop.get());
    gen->AsynGenType->Pnom = 1;
    // Only p2 remains of the points p2 to p5, which is too few for the fit. Repair adds no points,
    // so both modes fail; a new generator is made for each.
    gen->AsynGenType->p3 = gen->AsynGenType->p4 = gen->AsynGenType->p5 = 0;
    gen->AsynGenType->p2 = 0.5;
    gen->AsynGenType->cos2 = 0.8;
    EXPECT_FALSE(CheckAsynGen(gen.get(), Msg, repair, true));
    EXPECT_EQ(Msg, "p-cos-curve heeft minder dan drie records; ");
  }
}

// Connection kind 3 is converted to 1 with the given Ia/Inom, also without repair. The conversion
// is no failure: the check passes and tells about it only in Notitie.
TEST_F(CheckElementTest, AsynMotAutotransformerBecomesSoftStarter) {
  auto mot = GoodAsynMot(Knoop.get());
  mot->Aansluitwijze = 3;
  mot->Notitie = "eerder";
  mot->IaInom = 4.5;
  EXPECT_TRUE(CheckAsynMot(mot.get(), Msg, false, true)) << Msg;
  EXPECT_EQ(mot->Aansluitwijze, 1);
  auto hersteld = GoodAsynMot(Knoop.get());
  hersteld->Aansluitwijze = 3;
  hersteld->IaInom = 4.5;
  EXPECT_TRUE(CheckAsynMot(hersteld.get(), Msg, true, false)) << Msg;
  EXPECT_EQ(Msg, "");
  EXPECT_EQ(hersteld->Aansluitwijze, 1);
  // The note is added after existing text with a line break between them. Into an empty Notitie it
  // goes without that break, so the first note minus its old start must equal this one.
  EXPECT_EQ(hersteld->Notitie, mot->Notitie.substr(std::string("eerder\r\n").size()));
  EXPECT_EQ(mot->Notitie,
            "eerder\r\nStarten met autotransformator wordt niet meer ondersteund.\r\n"
            "Aansluitwijze omgezet naar softstarter met Ia/Inom=4.5 .");

  auto failing = GoodAsynMot(Knoop.get());
  failing->Aansluitwijze = 3;
  // The failure shows that the conversion waits for a passing check: kind and note stay as they
  // were.
  failing->AsynMotType->p2 = 2;  // never repaired
  EXPECT_FALSE(CheckAsynMot(failing.get(), Msg, true, true));
  EXPECT_EQ(failing->Aansluitwijze, 3);
  EXPECT_EQ(failing->Notitie, "");
}

TEST_F(CheckElementTest, AsynMotPoorFitNamesTheQuality) {
  auto mot = GoodAsynMot(Knoop.get());
  TAsynMotType& t = *mot->AsynMotType;
  // The values jump between low and high, so that no smooth curve can follow them closely.
  t.cos2 = 0.2;
  t.cos3 = 0.95;
  t.cos4 = 0.15;
  t.cos5 = 0.9;
  double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0, quality = 0;
  uint8_t status = 0;
  // The test runs the same fit to learn the quality that the message must name. Its arguments have
  // to match those the check passes, or the two numbers would differ.
  FitPCosCurve(t.Pmnom / 10, 1, 1, t.Cosnom, t.Rendement, t.p2, t.cos2, t.n2, t.p3, t.cos3, t.n3, t.p4, t.cos4, t.n4,
               t.p5, t.cos5, t.n5, false, a, b, c, d, e, f, quality, status);
  // Stops the test here if the points happen to fit, as the message below would then not be
  // expected.
  ASSERT_EQ(status, 1) << quality;
  EXPECT_FALSE(CheckAsynMot(mot.get(), Msg, true, true));
  EXPECT_EQ(Msg, "p-cos-rendement-curve fit niet.\r\nKwaliteitsfactor fitting: " + FixedToText(quality, 3) +
                     " (factor >= 0,98); ");
  // With three points gone the curve is refused for its number of points, so the text no longer
  // names a quality.
  t.p3 = t.p4 = t.p5 = 0;
  EXPECT_FALSE(CheckAsynMot(mot.get(), Msg, false, true));
  EXPECT_EQ(Msg, "p-cos-rendement-curve heeft minder dan drie records; ");
}

TEST_F(CheckElementTest, MachinesAtANodeWithoutVoltage) {
  // The voltage ratio of the curve fit divides by the node's Unom.
  Knoop->Unom = 0;
  auto mot = GoodAsynMot(Knoop.get());
  // With the type's voltage 0 as well, the ratio is 0 / 0. The check must neither fail nor report
  // a poor fit because of it.
  mot->AsynMotType->Unom = 0;
  EXPECT_TRUE(CheckAsynMot(mot.get(), Msg, false, true)) << Msg;
  auto gen = CreateAsynGen(Knoop.get());
  gen->AsynGenType->Pnom = 1;
  EXPECT_TRUE(CheckAsynGen(gen.get(), Msg, true, true)) << Msg;
}

// An inverter voltage of 0: Ketmar takes the node's before the tests, in
// both modes and unnoted; Dorv tests it as any voltage out of range.
TEST_F(CheckElementTest, AccuInverterVoltage) {
  struct Row {
    bool repair, ok;
    std::string msg;
    // The inverter voltage and the note are the expected state after the check, not input.
    double unom;
    std::string note;
  };
  const Row ketmar[] = {{false, true, "", 10, ""}, {true, true, "", 10, ""}};
  const Row dorv[] = {{false, false, "Inverter.Unom te klein: 0, minimaal 8; ", 0, ""},
                      {true, true, "", 10, "Aanpassing van Inverter.Unom: 0 --> 10"}};
  // The conditional gives an array only because both tables have the same length. With a different
  // number of rows they would turn into pointers, and the loop would not compile.
  for (const Row& r : testrows::kProduct == testrows::Dorv ? dorv : ketmar) {
    auto accu = CreateAccu(Knoop.get());
    accu->Inverter.Unom = 0;
    // Cleared so that the comparison sees only what this check writes.
    accu->Notitie = "";
    EXPECT_EQ(CheckAccu(accu.get(), Msg, r.repair, true), r.ok) << r.repair;
    EXPECT_EQ(Msg, r.msg) << r.repair;
    EXPECT_EQ(accu->Inverter.Unom, r.unom) << r.repair;
    EXPECT_EQ(accu->Notitie, r.note) << r.repair;
  }

  auto accu = CreateAccu(Knoop.get());
  accu->Inverter.Unom = 20;
  EXPECT_FALSE(CheckAccu(accu.get(), Msg, false, true));
  EXPECT_EQ(Msg, "Inverter.Unom te groot: 20, maximaal 12; ");
  EXPECT_TRUE(CheckAccu(accu.get(), Msg, true, true)) << Msg;
  // A voltage out of range goes to the node's 10, not to the limit 12 that it broke.
  EXPECT_EQ(accu->Inverter.Unom, 10);
  EXPECT_EQ(accu->Notitie, "Aanpassing van Inverter.Unom: 20 --> 10");
}

TEST_F(CheckElementTest, AccuPrefBeforeInverterSnom) {
  auto accu = CreateAccu(Knoop.get());
  accu->Capaciteit = 50;
  accu->Pref = 5;
  EXPECT_TRUE(CheckAccu(accu.get(), Msg, true, true)) << Msg;
  // Pref drops from 5 to 0 although the same run ends with an inverter Snom of 5, so Pref is
  // judged before Snom is raised. Swapping the two steps would change the outcome.
  EXPECT_EQ(accu->Pref, 0);
  EXPECT_EQ(accu->Inverter.Snom, 5);

  accu->SoC = 120;
  EXPECT_FALSE(CheckAccu(accu.get(), Msg, false, false));
  EXPECT_EQ(Msg, DescribeKetmarObjectByFlags(accu.get(), 31, true) + ": SoC te groot: 120, maximaal 100; ");
  // Without repair the SoC is reported only and keeps its value.
  EXPECT_EQ(accu->SoC, 120);
}

TEST_F(CheckElementTest, AccuQCurveByKind) {
  struct Case {
    int8_t soort;
    double in1, in2;
  };
  // The same curve is treated by kind: for kind 1 the second input has a minimum of 0.9 and 0.5 is
  // raised to it, for kind 2 the value 0.5 stays.
  const Case cases[] = {{1, 0, 0.9}, {2, 0, 0.5}};
  for (const Case& c : cases) {
    auto accu = CreateAccu(Knoop.get());
    accu->Inverter.Qregeling.Soort = c.soort;
    accu->Inverter.Qregeling.Curve.Input[1] = 0;
    accu->Inverter.Qregeling.Curve.Input[2] = 0.5;
    EXPECT_TRUE(CheckAccu(accu.get(), Msg, true, true)) << Msg;
    EXPECT_EQ(accu->Inverter.Qregeling.Curve.Input[1], c.in1);
    EXPECT_EQ(accu->Inverter.Qregeling.Curve.Input[2], c.in2);
  }
  auto accu = CreateAccu(Knoop.get());
  accu->Inverter.Qregeling.Soort = 1;
  accu->Inverter.Qregeling.Curve.Input[2] = 0.5;
  EXPECT_FALSE(CheckAccu(accu.get(), Msg, false, true));
  EXPECT_EQ(Msg, "Q-curve.Input[2] te klein: 0.5, minimaal 0.9; ");
  // Brings the input above its minimum of 0.9, so that the check goes on to the outputs.
  accu->Inverter.Qregeling.Curve.Input[2] = 1;
  accu->Inverter.Qregeling.Curve.Output[4] = 0.8;
  EXPECT_FALSE(CheckAccu(accu.get(), Msg, false, true));
  EXPECT_EQ(Msg, "Q-curve.Output[4] te groot: 0.8, maximaal 0.75; ");
  // The P(U) curve is tested even when the control is absent, with the plain labels.
  accu->Inverter.Qregeling.Curve.Output[4] = 0;
  accu->Inverter.PUregeling.Curve.Output[2] = -2;
  EXPECT_FALSE(CheckAccu(accu.get(), Msg, false, true));
  EXPECT_EQ(Msg, "Output[2] te klein: -2, minimaal -1; ");
}

TEST_F(CheckElementTest, PVDefaultsAndControls) {
  auto pv = CreatePV(Knoop.get());
  pv->Inverter.Unom = 0;
  // The inverter voltage 0 is filled with the node's 10 even without repair.
  EXPECT_TRUE(CheckPV(pv.get(), Msg, false, true)) << Msg;
  EXPECT_EQ(pv->Inverter.Unom, 10);

  // The P(f) curve counts only when that control is present.
  pv->Inverter.Pfregeling.Aanwezig = false;
  pv->Inverter.Pfregeling.Curve.Input_Hz[1] = 80;
  // The value 80 is over the limit but stays, also in repair mode, as long as the control is
  // absent.
  EXPECT_TRUE(CheckPV(pv.get(), Msg, true, true)) << Msg;
  EXPECT_EQ(pv->Inverter.Pfregeling.Curve.Input_Hz[1], 80);
  pv->Inverter.Pfregeling.Aanwezig = true;
  EXPECT_FALSE(CheckPV(pv.get(), Msg, false, true));
  EXPECT_EQ(Msg, "P(f)-curve.Input[1] te groot: 80, maximaal 70; ");
  EXPECT_TRUE(CheckPV(pv.get(), Msg, true, true)) << Msg;
  EXPECT_EQ(pv->Inverter.Pfregeling.Curve.Input_Hz[1], 70);

  // The inverter must carry a quarter of the panels' power.
  pv->Paneel[1].Pnom = 10;
  pv->Paneel[3].Pnom = 6;
  pv->Inverter.Snom = 1;
  EXPECT_FALSE(CheckPV(pv.get(), Msg, false, true));
  EXPECT_EQ(Msg, "Inverter.Snom te klein: 1, minimaal 4; ");
  // Snom is still too low, yet the tilt is what is reported: the panels are tested before the
  // inverter's size.
  pv->Paneel[2].Helling = 95;
  EXPECT_FALSE(CheckPV(pv.get(), Msg, false, true));
  EXPECT_EQ(Msg, "Helling[2] te groot: 95, maximaal 90; ");
}

TEST_F(CheckElementTest, CapacitorPassiveAndActiveFilterExcludeEachOther) {
  auto c = CreateCondensator(Knoop.get());
  // A nonzero frequency makes the passive filter count as present, and a nonzero Inom the active
  // one. Either of them alone passes.
  c->PassiefFilter.Frequentie = 250;
  std::string msg;
  EXPECT_TRUE(CheckCondensator(c.get(), msg, false, true));  // passive only
  c->ActiefFilter.Inom = 10;
  EXPECT_FALSE(CheckCondensator(c.get(), msg, false, true));
  EXPECT_EQ(msg, "Passief filter en actief filter niet gelijktijdig toegestaan; ");
  EXPECT_TRUE(CheckCondensator(c.get(), msg, true, true));
  EXPECT_EQ(msg, "");
  // When both are present repair keeps the active filter and removes the passive one by setting
  // its frequency to 0.
  EXPECT_EQ(c->PassiefFilter.Frequentie, 0);
  EXPECT_EQ(c->Notitie,
            "Aanpassing van Passief filter.frequentie wegens aanwezigheid van een actief filter: 250 --> 0");
  EXPECT_TRUE(CheckCondensator(c.get(), msg, false, true));  // active only
}

// A PV installation without node is refused before its inverter voltage is
// filled from the node.
TEST_F(CheckElementTest, PVWithoutNode) {
  for (bool repair : {false, true}) {
    auto los = CreatePV(nullptr);
    los->Inverter.Unom = 0;
    EXPECT_FALSE(CheckPV(los.get(), Msg, repair, false));
    EXPECT_EQ(Msg, DescribeKetmarObjectByFlags(los.get(), 31, true) + ": knooppunt niet toegekend; ");
    // The voltage is still 0, so the refusal comes before anything is written; filling it first
    // would need the node that is absent.
    EXPECT_EQ(los->Inverter.Unom, 0);
  }
}

TEST_F(CheckElementTest, ExternalEarthingNodeAtAnotherVoltage) {
  auto aarding = CreateKnooppunt(nullptr);
  aarding->Unom = 0.4;
  auto gen = GoodSynGen(Knoop.get());
  auto bel = CreateBelasting(Knoop.get());
  auto cond = CreateCondensator(Knoop.get());
  auto nul = CreateNultrafo(Knoop.get());
  // Holds pointers into each element, so that one loop can set and read the same fields on four
  // kinds that have no common access to them here. The elements above must outlive the table.
  struct Case {
    TElement* e;
    int32_t* n;
    TKnooppunt** aarding;
    std::function<bool(std::string&, bool)> run;
  };
  const Case cases[] = {
      {gen.get(), &gen->N, &gen->AardingsKnooppunt,
       [&](std::string& m, bool r) { return CheckSynGen(gen.get(), m, r, true); }},
      {bel.get(), &bel->N, &bel->AardingsKnooppunt,
       [&](std::string& m, bool r) { return CheckBelasting(bel.get(), m, r, true); }},
      {cond.get(), &cond->N, &cond->AardingsKnooppunt,
       [&](std::string& m, bool r) { return CheckCondensator(cond.get(), m, r, true); }},
      {nul.get(), &nul->N, &nul->AardingsKnooppunt,
       [&](std::string& m, bool r) { return CheckNultrafo(nul.get(), m, r, true); }},
  };
  for (const Case& c : cases) {
    *c.n = 2;
    *c.aarding = aarding.get();
    // The earthing node has 0.4 kV against the 10 kV of the element. First the fault is reported,
    // then repair sets N to 0 and logs it once.
    EXPECT_FALSE(c.run(Msg, false));
    EXPECT_EQ(Msg, "Unom van het externe aardingsknooppunt te klein: 0.4, minimaal 10; ");
    EXPECT_TRUE(c.run(Msg, true)) << Msg;
    EXPECT_EQ(*c.n, 0);
    EXPECT_EQ(c.e->Notitie, "Aanpassing van Sterpuntaarding: 2 --> 0");
    // At the node's own voltage the earthing stays.
    *c.n = 2;
    // Now both nodes have the same voltage, and N must stay 2 with repair off and on.
    aarding->Unom = 10;
    EXPECT_TRUE(c.run(Msg, false)) << Msg;
    EXPECT_TRUE(c.run(Msg, true)) << Msg;
    EXPECT_EQ(*c.n, 2);
    // The earthing node is shared by all cases, so it goes back to 0.4 before the next one;
    // otherwise that case would not fail as expected.
    aarding->Unom = 0.4;
  }
}
