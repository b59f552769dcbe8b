#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "check/check.h"
#include "platform/Utils.h"
#include "model/asynmach.h"
#include "model/naming.h"
#include "model/nieuw.h"

using namespace norvath;

namespace {

// A node of the given voltage that the elements under test hang at.
class CheckBronTest : public ::testing::Test {
 protected:
  void SetUp() override { Knoop->Unom = 10; }

  TOwned<TKnooppunt> Knoop = CreateKnooppunt(nullptr);
  std::string Msg;
};

// A profile whose 24 factors run from Low to High.
TOwned<TPatroon> ProfileFromTo(double Low, double High) {
  auto patroon = CreatePatroon(nullptr);
  patroon->PatroonType->Soort = 24;
  for (int i = 1; i <= 24; ++i) patroon->PatroonType->f[i] = 1;
  patroon->PatroonType->f[3] = Low;
  patroon->PatroonType->f[17] = High;
  return patroon;
}

// A synchronous generator that passes both modes untouched.
TOwned<TSynGen> GoodSynGen(TKnooppunt* knoop) {
  auto e = CreateSynGen(knoop);
  e->SynGenType->Snom = 5;
  e->SynGenType->Qmin = -2;
  e->SynGenType->Qmax = 3;
  e->Pref = 4;
  return e;
}

TOwned<TAsynMot> GoodAsynMot(TKnooppunt* knoop) {
  auto e = CreateAsynMot(knoop);
  e->AsynMotType->Pmnom = 0.2;
  e->Pmech = 0.15;
  return e;
}

}  // namespace

// ---- Common start ----

TEST(CheckBron, NilElementsGiveTheCapitalisedNoun) {
  struct Case {
    const char* expected;
    std::function<bool(std::string&)> run;
  };
  const Case cases[] = {
      {"Netvoeding niet toegekend; ", [](std::string& m) { return CheckNetvoeding(nullptr, m, true, false); }},
      {"Synchrone generator niet toegekend; ", [](std::string& m) { return CheckSynGen(nullptr, m, true, false); }},
      {"Synchrone motor niet toegekend; ", [](std::string& m) { return CheckSynMot(nullptr, m, true, false); }},
      {"Asynchrone generator niet toegekend; ", [](std::string& m) { return CheckAsynGen(nullptr, m, true, false); }},
      {"Asynchrone motor niet toegekend; ", [](std::string& m) { return CheckAsynMot(nullptr, m, true, false); }},
      {"Accu niet toegekend; ", [](std::string& m) { return CheckAccu(nullptr, m, true, false); }},
      {"PV niet toegekend; ", [](std::string& m) { return CheckPV(nullptr, m, true, false); }},
      {"Opwekker niet toegekend; ", [](std::string& m) { return CheckOpwekker(nullptr, m, true, true); }},
  };
  for (const Case& c : cases) {
    std::string msg = "earlier";
    EXPECT_FALSE(c.run(msg)) << c.expected;
    EXPECT_EQ(msg, c.expected);
  }
}

TEST_F(CheckBronTest, MissingNodeOrTypeFailsInRepairMode) {
  auto bron = CreateNetvoeding(nullptr);
  EXPECT_FALSE(CheckNetvoeding(bron.get(), Msg, true, true));
  EXPECT_EQ(Msg, "knooppunt niet toegekend; ");
  auto pv = CreatePV(nullptr);
  EXPECT_FALSE(CheckPV(pv.get(), Msg, true, false));
  EXPECT_EQ(Msg, DescribeKetmarObjectByFlags(pv.get(), 31, true) + ": knooppunt niet toegekend; ");

  auto gen = GoodSynGen(Knoop.get());
  gen->SynGenType.reset();
  EXPECT_FALSE(CheckSynGen(gen.get(), Msg, true, true));
  EXPECT_EQ(Msg, "type niet toegekend; ");
  auto mot = CreateAsynMot(Knoop.get());
  mot->AsynMotType.reset();
  EXPECT_FALSE(CheckAsynMot(mot.get(), Msg, true, true));
  EXPECT_EQ(Msg, "type niet toegekend; ");
}

TEST_F(CheckBronTest, PrefixIsTheDescription) {
  auto gen = GoodSynGen(Knoop.get());
  gen->Naam = "G1";
  // A passing check leaves no text, not even the prefix.
  Msg = "old";
  EXPECT_TRUE(CheckSynGen(gen.get(), Msg, false, false));
  EXPECT_EQ(Msg, "");
  EXPECT_TRUE(CheckSynGen(gen.get(), Msg, false, true));
  EXPECT_EQ(Msg, "");
  gen->SynGenType->Cosnom = 2;
  EXPECT_FALSE(CheckSynGen(gen.get(), Msg, false, false));
  EXPECT_EQ(Msg, DescribeKetmarObjectByFlags(gen.get(), 31, true) + ": Cosnom te groot: 2, maximaal 1; ");

  // A name repaired before a later failure: the prefix shows the old name.
  auto bron = CreateNetvoeding(Knoop.get());
  bron->Naam = "N'1";
  bron->Smin = 5;
  bron->Smax = 3;
  const std::string before = DescribeKetmarObjectByFlags(bron.get(), 31, true) + ": ";
  EXPECT_FALSE(CheckNetvoeding(bron.get(), Msg, true, false));
  EXPECT_EQ(bron->Naam, "N_1");
  EXPECT_EQ(Msg, before + "Smax te klein: 3, minimaal 5; ");
}

// ---- Network source ----

TEST_F(CheckBronTest, NetvoedingRanges) {
  auto bron = CreateNetvoeding(Knoop.get());
  EXPECT_TRUE(CheckNetvoeding(bron.get(), Msg, false, true)) << Msg;

  // Sk"nom below Sk"min is raised to Sk"min.
  bron->Sk2nom = 800;
  EXPECT_FALSE(CheckNetvoeding(bron.get(), Msg, false, true));
  EXPECT_EQ(Msg, "Sk\"nom te klein: 800, minimaal 900; ");
  EXPECT_TRUE(CheckNetvoeding(bron.get(), Msg, true, true)) << Msg;
  EXPECT_EQ(bron->Sk2nom, 900);
  EXPECT_EQ(bron->Notitie, "Aanpassing van Sk\"nom: 800 --> 900");

  // Smax is tested only when both Smin and Smax are set, and never repaired.
  bron->Smin = 0;
  bron->Smax = -5;
  EXPECT_TRUE(CheckNetvoeding(bron.get(), Msg, true, true)) << Msg;
  bron->Smin = 5;
  bron->Smax = 3;
  EXPECT_FALSE(CheckNetvoeding(bron.get(), Msg, true, true));
  EXPECT_EQ(Msg, "Smax te klein: 3, minimaal 5; ");
  bron->Smax = 0;
  bron->Pmin = 4;
  bron->Pmax = 2;
  EXPECT_FALSE(CheckNetvoeding(bron.get(), Msg, true, true));
  EXPECT_EQ(Msg, "Pmax te klein: 2, minimaal 4; ");
}

TEST_F(CheckBronTest, NetvoedingProfileExtremes) {
  auto bron = CreateNetvoeding(Knoop.get());
  auto low = ProfileFromTo(0.4, 1.2);
  bron->Patroon = low.get();
  EXPECT_FALSE(CheckNetvoeding(bron.get(), Msg, true, true));
  EXPECT_EQ(Msg, "Kleinste profielwaarde te klein: 0.4, minimaal 0.5; ");

  auto both = ProfileFromTo(0.4, 1.8);
  bron->Patroon = both.get();
  EXPECT_FALSE(CheckNetvoeding(bron.get(), Msg, true, true));
  EXPECT_EQ(Msg,
            "Kleinste profielwaarde te klein: 0.4, minimaal 0.5; Grootste profielwaarde te groot: 1.8, maximaal 1.5; ");

  auto good = ProfileFromTo(0.5, 1.5);
  bron->Patroon = good.get();
  EXPECT_TRUE(CheckNetvoeding(bron.get(), Msg, false, true)) << Msg;
}

// ---- Synchronous machines ----

TEST_F(CheckBronTest, SynGenSnomFollowsPref) {
  auto gen = GoodSynGen(Knoop.get());
  gen->Pref = 12;
  EXPECT_FALSE(CheckSynGen(gen.get(), Msg, false, true));
  EXPECT_EQ(Msg, "Snom te klein: 5, minimaal 10; ");
  EXPECT_TRUE(CheckSynGen(gen.get(), Msg, true, true)) << Msg;
  EXPECT_EQ(gen->SynGenType->Snom, 10);
  EXPECT_EQ(gen->Pref, 12);
  EXPECT_EQ(gen->Notitie, "Aanpassing van Snom: 5 --> 10");
}

TEST_F(CheckBronTest, SynGenControlModes) {
  auto gen = GoodSynGen(Knoop.get());
  gen->Pnom_ = 3;
  EXPECT_FALSE(CheckSynGen(gen.get(), Msg, false, true));
  EXPECT_EQ(Msg, "Pref vs. Pnom' te groot: 4, maximaal 3; ");
  gen->Pnom_ = 0;

  gen->Regeling = sgrQ;
  gen->Qref = 6;
  EXPECT_FALSE(CheckSynGen(gen.get(), Msg, false, true));
  EXPECT_EQ(Msg, "Qref te groot: 6, maximaal 5; ");

  // Under voltage control Qmax-Qmin must exceed 1e-6 / (U/Q-droop x Snom); never repaired.
  gen->Regeling = sgrU;
  gen->UQstatiek = 0.0000001;
  gen->SynGenType->Qmin = 1;
  gen->SynGenType->Qmax = 1;
  EXPECT_FALSE(CheckSynGen(gen.get(), Msg, true, true));
  EXPECT_EQ(Msg.rfind("Qmax-Qmin te klein: 0, minimaal ", 0), 0u) << Msg;
  gen->UQstatiek = 0;
  EXPECT_TRUE(CheckSynGen(gen.get(), Msg, false, true)) << Msg;
  gen->QgrensTaktiek = 5;
  EXPECT_FALSE(CheckSynGen(gen.get(), Msg, false, true));
  EXPECT_EQ(Msg, "Qgrens-tactiek te groot: 5, maximaal 2; ");
}

TEST_F(CheckBronTest, ExternalEarthingNodeVoltage) {
  auto aarding = CreateKnooppunt(nullptr);
  aarding->Unom = 0.4;
  auto gen = GoodSynGen(Knoop.get());
  gen->N = 2;
  gen->AardingsKnooppunt = aarding.get();
  EXPECT_FALSE(CheckSynGen(gen.get(), Msg, false, true));
  EXPECT_EQ(Msg, "Unom van het externe aardingsknooppunt te klein: 0.4, minimaal 10; ");
  EXPECT_EQ(gen->N, 2);
  EXPECT_TRUE(CheckSynGen(gen.get(), Msg, true, true)) << Msg;
  EXPECT_EQ(gen->N, 0);
  EXPECT_EQ(gen->Notitie, "Aanpassing van Sterpuntaarding: 2 --> 0");

  auto mot = CreateSynMot(Knoop.get());
  mot->SynMotType->Pmnom = 1;
  mot->N = 2;
  mot->AardingsKnooppunt = aarding.get();
  EXPECT_TRUE(CheckSynMot(mot.get(), Msg, true, true)) << Msg;
  EXPECT_EQ(mot->N, 0);
  aarding->Unom = 10;
  mot->N = 2;
  EXPECT_TRUE(CheckSynMot(mot.get(), Msg, false, true)) << Msg;
  EXPECT_EQ(mot->N, 2);
}

TEST_F(CheckBronTest, SynMotEfficiencyAndPoints) {
  for (bool repair : {false, true}) {
    auto mot = CreateSynMot(Knoop.get());
    mot->SynMotType->Pmnom = 1;
    mot->SynMotType->Rendement = 0;
    EXPECT_TRUE(CheckSynMot(mot.get(), Msg, repair, true)) << Msg;
    EXPECT_EQ(mot->SynMotType->Rendement, 96);
    EXPECT_EQ(mot->Notitie, "");

    // A point's efficiency counts only when its p is set; p is never repaired.
    mot->SynMotType->p3 = 0;
    mot->SynMotType->n3 = 0;
    EXPECT_TRUE(CheckSynMot(mot.get(), Msg, repair, true)) << Msg;
    mot->SynMotType->p3 = 0.5;
    EXPECT_FALSE(CheckSynMot(mot.get(), Msg, repair, true));
    EXPECT_EQ(Msg, "\xCE\xB7" "3 te klein: 0, minimaal 10; ");

    mot->Regeling = smrQ;
    mot->SynMotType->n3 = 90;
    mot->Qref = 2;
    EXPECT_FALSE(CheckSynMot(mot.get(), Msg, repair, true));
    EXPECT_EQ(Msg, "Qref te groot: 2, maximaal 1; ");
  }
}

// ---- Asynchronous machines ----

TEST_F(CheckBronTest, AsynGenCurveWithTooFewPoints) {
  for (bool repair : {false, true}) {
    auto gen = CreateAsynGen(Knoop.get());
    gen->AsynGenType->Pnom = 1;
    gen->AsynGenType->p3 = gen->AsynGenType->p4 = gen->AsynGenType->p5 = 0;
    gen->AsynGenType->p2 = 0.5;
    gen->AsynGenType->cos2 = 0.8;
    EXPECT_FALSE(CheckAsynGen(gen.get(), Msg, repair, true));
    EXPECT_EQ(Msg, "p-cos-curve heeft minder dan drie records; ");
  }
}

TEST_F(CheckBronTest, AsynMotPointsAndCount) {
  for (bool repair : {false, true}) {
    auto mot = GoodAsynMot(Knoop.get());
    EXPECT_TRUE(CheckAsynMot(mot.get(), Msg, repair, true)) << Msg;
    mot->Aantal = 0;
    EXPECT_FALSE(CheckAsynMot(mot.get(), Msg, repair, true));
    EXPECT_EQ(Msg, "Aantal te klein: 0, minimaal 1; ");
    mot->Aantal = 1;
    mot->AsynMotType->p2 = 2;
    EXPECT_FALSE(CheckAsynMot(mot.get(), Msg, repair, true));
    EXPECT_EQ(Msg, "p2 te groot: 2, maximaal 1.5; ");
    mot->AsynMotType->p2 = 0;
    mot->AsynMotType->cos2 = 0;
    mot->AsynMotType->n2 = 0;
    EXPECT_TRUE(CheckAsynMot(mot.get(), Msg, repair, true)) << Msg;
    mot->AsynMotType->p4 = 0.5;
    mot->AsynMotType->cos4 = 0.05;
    EXPECT_FALSE(CheckAsynMot(mot.get(), Msg, repair, true));
    EXPECT_EQ(Msg, "cos4 te klein: 0.05, minimaal 0.1; ");
  }
}

TEST_F(CheckBronTest, AsynMotAutotransformerBecomesSoftStarter) {
  auto mot = GoodAsynMot(Knoop.get());
  mot->Aansluitwijze = 3;
  mot->Notitie = "eerder";
  mot->IaInom = 4.5;
  EXPECT_TRUE(CheckAsynMot(mot.get(), Msg, false, true)) << Msg;
  EXPECT_EQ(mot->Aansluitwijze, 1);
  EXPECT_EQ(mot->Notitie,
            "eerder\r\nStarten met autotransformator wordt niet meer ondersteund.\r\n"
            "Aansluitwijze omgezet naar softstarter met Ia/Inom=4.5 .");

  auto failing = GoodAsynMot(Knoop.get());
  failing->Aansluitwijze = 3;
  failing->Aantal = 0;
  EXPECT_FALSE(CheckAsynMot(failing.get(), Msg, true, true));
  EXPECT_EQ(failing->Aansluitwijze, 3);
  EXPECT_EQ(failing->Notitie, "");
}

TEST_F(CheckBronTest, AsynMotPoorFitNamesTheQuality) {
  auto mot = GoodAsynMot(Knoop.get());
  TAsynMotType& t = *mot->AsynMotType;
  t.cos2 = 0.2;
  t.cos3 = 0.95;
  t.cos4 = 0.15;
  t.cos5 = 0.9;
  double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0, quality = 0;
  uint8_t status = 0;
  FitPCosCurve(t.Pmnom / 10, 1, 1, t.Cosnom, t.Rendement, t.p2, t.cos2, t.n2, t.p3, t.cos3, t.n3, t.p4, t.cos4, t.n4,
               t.p5, t.cos5, t.n5, false, a, b, c, d, e, f, quality, status);
  ASSERT_EQ(status, 1) << quality;
  EXPECT_FALSE(CheckAsynMot(mot.get(), Msg, true, true));
  EXPECT_EQ(Msg, "p-cos-rendement-curve fit niet.\r\nKwaliteitsfactor fitting: " + FixedToText(quality, 3) +
                     " (factor >= 0,98); ");
}

TEST_F(CheckBronTest, MachinesAtANodeWithoutVoltage) {
  // The voltage ratio of the curve fit divides by the node's Unom.
  Knoop->Unom = 0;
  auto mot = GoodAsynMot(Knoop.get());
  mot->AsynMotType->Unom = 0;
  EXPECT_TRUE(CheckAsynMot(mot.get(), Msg, false, true)) << Msg;
  auto gen = CreateAsynGen(Knoop.get());
  gen->AsynGenType->Pnom = 1;
  EXPECT_TRUE(CheckAsynGen(gen.get(), Msg, true, true)) << Msg;
}

// ---- Battery ----

TEST_F(CheckBronTest, AccuInverterVoltage) {
  auto accu = CreateAccu(Knoop.get());
  accu->Inverter.Unom = 0;
  EXPECT_TRUE(CheckAccu(accu.get(), Msg, false, true)) << Msg;
  EXPECT_EQ(accu->Inverter.Unom, 10);
  EXPECT_EQ(accu->Notitie, "");

  accu->Inverter.Unom = 20;
  EXPECT_FALSE(CheckAccu(accu.get(), Msg, false, true));
  EXPECT_EQ(Msg, "Inverter.Unom te groot: 20, maximaal 12; ");
  EXPECT_TRUE(CheckAccu(accu.get(), Msg, true, true)) << Msg;
  EXPECT_EQ(accu->Inverter.Unom, 10);
  EXPECT_EQ(accu->Notitie, "Aanpassing van Inverter.Unom: 20 --> 10");
}

TEST_F(CheckBronTest, AccuPrefBeforeInverterSnom) {
  auto accu = CreateAccu(Knoop.get());
  accu->Capaciteit = 50;
  accu->Pref = 5;
  EXPECT_TRUE(CheckAccu(accu.get(), Msg, true, true)) << Msg;
  EXPECT_EQ(accu->Pref, 0);
  EXPECT_EQ(accu->Inverter.Snom, 5);

  accu->SoC = 120;
  EXPECT_FALSE(CheckAccu(accu.get(), Msg, false, false));
  EXPECT_EQ(Msg, DescribeKetmarObjectByFlags(accu.get(), 31, true) + ": SoC te groot: 120, maximaal 100; ");
  EXPECT_EQ(accu->SoC, 120);
}

TEST_F(CheckBronTest, AccuQCurveByKind) {
  struct Case {
    int8_t soort;
    double in1, in2;
  };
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

// ---- PV ----

TEST_F(CheckBronTest, PVDefaultsAndControls) {
  auto pv = CreatePV(Knoop.get());
  pv->Inverter.Unom = 0;
  EXPECT_TRUE(CheckPV(pv.get(), Msg, false, true)) << Msg;
  EXPECT_EQ(pv->Inverter.Unom, 10);

  // The P(f) curve counts only when that control is present.
  pv->Inverter.Pfregeling.Aanwezig = false;
  pv->Inverter.Pfregeling.Curve.Input_Hz[1] = 80;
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
  pv->Paneel[2].Helling = 95;
  EXPECT_FALSE(CheckPV(pv.get(), Msg, false, true));
  EXPECT_EQ(Msg, "Helling[2] te groot: 95, maximaal 90; ");
}

// ---- Generic generator ----

TEST_F(CheckBronTest, OpwekkerCapacityRestrictionTimes) {
  auto opw = CreateOpwekker(Knoop.get());
  for (double begin : {0.25, -0.25, 2.0}) {
    auto b = std::make_unique<TCapaciteitsbeperking>();
    b->BeginTijd = begin;
    b->EindTijd = 0.5;
    opw->Contract->Capaciteitsbeperkingen.push_back(std::move(b));
  }
  EXPECT_FALSE(CheckOpwekker(opw.get(), Msg, false, true));
  EXPECT_EQ(Msg, "Begintijd te klein, minimaal 00:00; ");
  EXPECT_EQ(opw->Contract->Capaciteitsbeperkingen[2]->BeginTijd, 2.0);
  EXPECT_TRUE(CheckOpwekker(opw.get(), Msg, true, true)) << Msg;
  EXPECT_EQ(opw->Contract->Capaciteitsbeperkingen[1]->BeginTijd, 0);

  opw->IkInom = 11;
  EXPECT_FALSE(CheckOpwekker(opw.get(), Msg, false, true));
  EXPECT_EQ(Msg, "Ik/Inom te groot: 11, maximaal 10; ");
}
