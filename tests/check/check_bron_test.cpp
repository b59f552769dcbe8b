/*
 * Runs the element checks on network sources, synchronous and asynchronous machines, PV and
 * generic generators. A test builds an element, usually at the fixture's node, spoils a field,
 * runs the check and compares the result, the exact message and often the field itself. The
 * check's third argument turns repair on; the fourth, when true, leaves the element's description
 * out of the message. Msg is replaced by each check, but repaired values and Notitie stay on the
 * element, so the steps inside a test build on each other and their order matters.
 */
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
#include "check/element_support.h"

using namespace norvath;
using namespace norvath::checktest;

namespace {

// The Ketmar element checks run at a 10 kV node.
class CheckBronTest : public checktest::ElementAtNode {
 protected:
  CheckBronTest() : ElementAtNode(10) {}
};

}  // namespace

// ---- Common start ----

// The checks of the kinds only Ketmar networks hold; the shared ones are in
// check_element_test.cpp.
TEST(CheckBron, NilElementsGiveTheCapitalisedNoun) {
  struct Case {
    const char* expected;
    std::function<bool(std::string&)> run;
  };
  const Case cases[] = {
      {"Synchrone motor niet toegekend; ", [](std::string& m) { return CheckSynMot(nullptr, m, true, false); }},
      {"Opwekker niet toegekend; ", [](std::string& m) { return CheckOpwekker(nullptr, m, true, true); }},
  };
  for (const Case& c : cases) {
    // The old text must be replaced, not extended. CheckSynMot is asked for a prefix here and
    // still gives none, as there is no element to describe.
    std::string msg = "earlier";
    EXPECT_FALSE(c.run(msg)) << c.expected;
    EXPECT_EQ(msg, c.expected);
  }
}

// Repair cannot invent a node or a type, so these fail with repair on. The node cases run first
// with elements built on nullptr, then the machines get a node and lose only their type.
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
  // Cosnom may be at most 1. With the last argument false the failure text starts with the
  // description and a colon.
  gen->SynGenType->Cosnom = 2;
  EXPECT_FALSE(CheckSynGen(gen.get(), Msg, false, false));
  EXPECT_EQ(Msg, DescribeKetmarObjectByFlags(gen.get(), 31, true) + ": Cosnom te groot: 2, maximaal 1; ");

  // A name repaired before a later failure: the prefix shows the old name.
  auto bron = CreateNetvoeding(Knoop.get());
  bron->Naam = "N'1";
  bron->Smin = 5;
  bron->Smax = 3;
  // Must be taken before the check: the repair turns N'1 into N_1, and a description made
  // afterwards would no longer match the message.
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
  // Without repair the check only reports; Sk2nom stays 800, so the repair run below starts from
  // the same value and its note reads 800 --> 900.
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
  // Setting Smax back to 0 switches off the S test, which would otherwise fail first and hide the
  // Pmax message.
  bron->Smax = 0;
  bron->Pmin = 4;
  bron->Pmax = 2;
  EXPECT_FALSE(CheckNetvoeding(bron.get(), Msg, true, true));
  EXPECT_EQ(Msg, "Pmax te klein: 2, minimaal 4; ");
}


// ---- Synchronous machines ----


TEST_F(CheckBronTest, SynGenControlModes) {
  auto gen = GoodSynGen(Knoop.get());
  // The generator's Pref is 4, so a Pnom' of 3 is exceeded. Back at 0 below, Pnom' sets no limit
  // and the next cases can reach their own rule.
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
  // With the Snom of 5 from GoodSynGen the minimum is 1e-6 / (1e-7 x 5) = 2, while Qmax-Qmin is 1
  // - 1 = 0.
  gen->UQstatiek = 0.0000001;
  gen->SynGenType->Qmin = 1;
  gen->SynGenType->Qmax = 1;
  EXPECT_FALSE(CheckSynGen(gen.get(), Msg, true, true));
  // Searching from position 0 backwards matches only at the start, so the computed minimum at the
  // end of the text is left out of the comparison.
  EXPECT_EQ(Msg.rfind("Qmax-Qmin te klein: 0, minimaal ", 0), 0u) << Msg;
  // A droop of 0 skips the rule: Qmin and Qmax are still equal, yet the check passes.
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
  // The element holds a plain pointer to the earthing node; the local owner is declared first and
  // so outlives the generator.
  gen->AardingsKnooppunt = aarding.get();
  EXPECT_FALSE(CheckSynGen(gen.get(), Msg, false, true));
  EXPECT_EQ(Msg, "Unom van het externe aardingsknooppunt te klein: 0.4, minimaal 10; ");
  EXPECT_EQ(gen->N, 2);
  // Repair gives up the external earthing by setting N to 0; the voltages of both nodes are left
  // alone.
  EXPECT_TRUE(CheckSynGen(gen.get(), Msg, true, true)) << Msg;
  EXPECT_EQ(gen->N, 0);
  EXPECT_EQ(gen->Notitie, "Aanpassing van Sterpuntaarding: 2 --> 0");

  auto mot = CreateSynMot(Knoop.get());
  mot->SynMotType->Pmnom = 1;
  mot->N = 2;
  mot->AardingsKnooppunt = aarding.get();
  EXPECT_TRUE(CheckSynMot(mot.get(), Msg, true, true)) << Msg;
  EXPECT_EQ(mot->N, 0);
  // At 10 kV the earthing node matches the motor's node, so N may stay 2.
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
    // An efficiency of 0 is replaced by 96 even without repair, and Notitie stays empty, so the
    // change is silent in both modes.
    EXPECT_EQ(mot->SynMotType->Rendement, 96);
    EXPECT_EQ(mot->Notitie, "");

    // A point's efficiency counts only when its p is set; p is never repaired.
    mot->SynMotType->p3 = 0;
    mot->SynMotType->n3 = 0;
    EXPECT_TRUE(CheckSynMot(mot.get(), Msg, repair, true)) << Msg;
    mot->SynMotType->p3 = 0.5;
    EXPECT_FALSE(CheckSynMot(mot.get(), Msg, repair, true));
    // The literal is split because a hex escape takes in all hex digits that follow; joined, the 3
    // would become part of the escape.
    EXPECT_EQ(Msg, "\xCE\xB7" "3 te klein: 0, minimaal 10; ");

    mot->Regeling = smrQ;
    // A valid n3 lets the check get past the efficiency rule to the limit on Qref.
    mot->SynMotType->n3 = 90;
    mot->Qref = 2;
    EXPECT_FALSE(CheckSynMot(mot.get(), Msg, repair, true));
    EXPECT_EQ(Msg, "Qref te groot: 2, maximaal 1; ");
  }
}

// ---- Asynchronous machines ----


TEST_F(CheckBronTest, AsynMotPointsAndCount) {
  for (bool repair : {false, true}) {
    auto mot = GoodAsynMot(Knoop.get());
    EXPECT_TRUE(CheckAsynMot(mot.get(), Msg, repair, true)) << Msg;
    // A count of 0 is refused in both modes; repair does not raise it to 1.
    mot->Aantal = 0;
    EXPECT_FALSE(CheckAsynMot(mot.get(), Msg, repair, true));
    EXPECT_EQ(Msg, "Aantal te klein: 0, minimaal 1; ");
    mot->Aantal = 1;
    mot->AsynMotType->p2 = 2;
    EXPECT_FALSE(CheckAsynMot(mot.get(), Msg, repair, true));
    EXPECT_EQ(Msg, "p2 te groot: 2, maximaal 1.5; ");
    // A point set wholly to 0 drops out, and the remaining points are still enough for the curve.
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




// ---- Battery ----




// ---- PV ----


// ---- Generic generator ----

TEST_F(CheckBronTest, OpwekkerCapacityRestrictionTimes) {
  auto opw = CreateOpwekker(Knoop.get());
  // The middle start time lies below 0 and is the one reported. The last lies after its end time
  // of 0.5, and without repair it keeps its value of 2.0.
  for (double begin : {0.25, -0.25, 2.0}) {
    auto b = std::make_unique<TCapaciteitsbeperking>();
    b->BeginTijd = begin;
    b->EindTijd = 0.5;
    // The list takes ownership; b is empty after the move.
    opw->Contract->Capaciteitsbeperkingen.push_back(std::move(b));
  }
  EXPECT_FALSE(CheckOpwekker(opw.get(), Msg, false, true));
  EXPECT_EQ(Msg, "Begintijd te klein, minimaal 00:00; ");
  EXPECT_EQ(opw->Contract->Capaciteitsbeperkingen[2]->BeginTijd, 2.0);
  EXPECT_TRUE(CheckOpwekker(opw.get(), Msg, true, true)) << Msg;
  // Repair raises -0.25 to the lower bound 0. The next step can then reach the Ik/Inom limit
  // without repair.
  EXPECT_EQ(opw->Contract->Capaciteitsbeperkingen[1]->BeginTijd, 0);

  opw->IkInom = 11;
  EXPECT_FALSE(CheckOpwekker(opw.get(), Msg, false, true));
  EXPECT_EQ(Msg, "Ik/Inom te groot: 11, maximaal 10; ");
}
