/*
 * Tests CheckDwTrafo on a three-winding transformer, one rule or group of rules at a time. SetUp
 * builds a sound transformer, a test spoils it, and Run calls the check and keeps its text in msg.
 * Tests that walk a table call SetUp again for each case, so that no spoiled or repaired value
 * leaks into the next one. Without repair the check must report and leave the object as it was;
 * with repair it changes values and logs them in Notitie, and some faults fail in both modes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "check/check.h"
#include "model/data.h"
#include "model/naming.h"
#include "model/nieuw.h"

using namespace norvath;

namespace {

// A sound three-winding transformer 110/10/10 kV, YNd5d5, between three
// nodes; each test spoils one thing.
class DwTrafoCheck : public ::testing::Test {
 public:
  // Public and safe to call repeatedly inside a test: it replaces t and adds three new nodes.
  // Nodes of earlier calls stay in knopen until the fixture is destroyed.
  void SetUp() override {
    k1 = Knoop(110);
    k2 = Knoop(10);
    k3 = Knoop(10);
    t = CreateDwTrafo(nullptr, k1, k2, k3);
    TDwTrafoType& ty = type();
    ty.Naam = "T3";
    ty.Snom1 = 40;
    ty.Snom2 = 25;
    ty.Snom3 = 25;
    ty.Unom1 = 110;
    ty.Unom2 = 10;
    ty.Unom3 = 10;
    // Star against delta needs an odd clock value, so both pairs get 5. A test that changes a
    // connection must often change the clock value too.
    ty.Schak1 = sYN;
    ty.Schak2 = sD;
    ty.Schak3 = sD;
    ty.Klok12 = 5;
    ty.Klok13 = 5;
    // The two tap changers must sit on different windings, here 1 and 2.
    ty.Tapzijde_u = 1;
    ty.Tapzijde_i = 2;
    // Only winding 1 is YN and may be earthed; on the delta windings N must be 0.
    t->N1 = 1;
    t->N2 = 0;
    t->N3 = 0;
  }

  TKnooppunt* Knoop(double Unom) {
    auto k = CreateKnooppunt(nullptr);
    k->Unom = Unom;
    knopen.push_back(std::move(k));
    // The pointer goes to the node, not to the vector's slot, so it stays valid when knopen grows.
    return knopen.back().get();
  }

  // Needs a type to be present, so it may not be called after DwTrafotype is reset. A reference
  // taken from it does not outlive the next SetUp.
  TDwTrafoType& type() { return *t->DwTrafotype; }

  bool Run(bool Repair) {
    // The old text shows that the check clears msg itself when it passes; a check that left it
    // alone would fail the comparisons with an empty string.
    msg = "stale";
    return CheckDwTrafo(t.get(), msg, Repair, true);
  }

  std::vector<TOwned<TKnooppunt>> knopen;
  TKnooppunt* k1 = nullptr;
  TKnooppunt* k2 = nullptr;
  TKnooppunt* k3 = nullptr;
  TOwned<TDwTrafo> t;
  std::string msg;
};

TEST_F(DwTrafoCheck, SoundTransformerPassesInBothModes) {
  EXPECT_TRUE(Run(false)) << msg;
  EXPECT_EQ(msg, "");
  EXPECT_TRUE(Run(true)) << msg;
  // Repair on a sound transformer changes nothing, so nothing is logged.
  EXPECT_EQ(t->Notitie, "");
}

TEST_F(DwTrafoCheck, NilAndPrefix) {
  std::string m = "old";
  EXPECT_FALSE(CheckDwTrafo(nullptr, m, true, false));
  EXPECT_EQ(m, "Driewikkelingstransformator niet toegekend; ");

  t->Naam = "Noord";
  const std::string prefix = DescribeKetmarObjectByFlags(t.get(), 31, true) + ": ";
  EXPECT_EQ(prefix.substr(0, 1), "D");
  // A passing check leaves no text, not even the prefix.
  m = "old";
  EXPECT_TRUE(CheckDwTrafo(t.get(), m, true, false));
  EXPECT_EQ(m, "");
  type().Snom1 = 0;
  EXPECT_FALSE(CheckDwTrafo(t.get(), m, false, false));
  EXPECT_EQ(m, prefix + "Snom1 te klein: 0, minimaal 0.001; ");
}

TEST_F(DwTrafoCheck, PrefixShowsTheNameBeforeItsRepair) {
  t->Naam = "No'ord";
  // A second fault is needed that repair cannot mend. The own control is present with measuring
  // side 0, so the check fails after the name has already been changed.
  t->SpanningsRegeling.EigenAanwezig = true;
  t->SpanningsRegeling.Meetzijde = 0;
  // Taken while the name still holds its quote, because the message keeps the description from
  // before the repair.
  const std::string before = DescribeKetmarObjectByFlags(t.get(), 31, true) + ": ";
  std::string m;
  EXPECT_FALSE(CheckDwTrafo(t.get(), m, true, false));
  EXPECT_EQ(t->Naam, "No_ord");
  EXPECT_EQ(m, before + "Meetzijde te klein: 0, minimaal 1; ");
}

TEST_F(DwTrafoCheck, StructureFailsInBothModes) {
  struct Case {
    // Spoil gets the fixture as an argument and reads k1 and k2 only when it runs, so it uses the
    // nodes of the latest SetUp and not those present when the table was built.
    std::function<void(DwTrafoCheck&)> Spoil;
    std::string Msg;
  };
  const std::vector<Case> cases = {
      {[](DwTrafoCheck& f) { f.t->FirstKnoop = nullptr; }, "eerste knooppunt niet toegekend; "},
      {[](DwTrafoCheck& f) { f.t->SecKnoop = nullptr; }, "tweede knooppunt niet toegekend; "},
      {[](DwTrafoCheck& f) { f.t->ThirdKnoop = nullptr; }, "derde knooppunt niet toegekend; "},
      {[](DwTrafoCheck& f) { f.t->ThirdKnoop = f.k1; }, "knooppunten gelijk; "},
      {[](DwTrafoCheck& f) { f.t->SecKnoop = f.k1; }, "knooppunten gelijk; "},
      {[](DwTrafoCheck& f) { f.t->ThirdKnoop = f.k2; }, "knooppunten gelijk; "},
      {[](DwTrafoCheck& f) { f.t->DwTrafotype.reset(); }, "type niet toegekend; "},
  };
  for (const bool repair : {false, true}) {
    for (size_t i = 0; i < cases.size(); ++i) {
      // Each case removes or doubles something that repair does not put back, so the transformer
      // is built anew for every case and mode.
      SetUp();
      cases[i].Spoil(*this);
      EXPECT_FALSE(Run(repair)) << i;
      EXPECT_EQ(msg, cases[i].Msg) << i;
    }
  }
}

// One spoiled field: the message without repair, and the value and log line
// after repair (which passes).
struct RangeCase {
  std::string Name;
  std::function<void(DwTrafoCheck&)> Spoil;
  std::string Msg;
  // Reads the field after the repair run; true when it holds the expected value.
  std::function<bool(DwTrafoCheck&)> Repaired;
  std::string Log;
};

TEST_F(DwTrafoCheck, RangeRowsReportAndRepair) {
  // Some repairs clamp to the broken bound, such as uk12 from 0.5 to 1. Others go back to a
  // reference value: Unom2 of 13 breaks the limit 12 but becomes 10, the node's voltage.
  const std::vector<RangeCase> cases = {
      {"Unom2 against node", [](DwTrafoCheck& f) { f.type().Unom2 = 13; }, "Unom2 te groot: 13, maximaal 12; ",
       [](DwTrafoCheck& f) { return f.type().Unom2 == 10; }, "Aanpassing van Unom2: 13 --> 10"},
      {"Uk12 from Pk12",
       [](DwTrafoCheck& f) {
         // The lower bound of uk12 follows from Pk12 and the smaller of the two Snom values, 40
         // and 25: 250 / (10 x 25) = 1. In the same way the repaired Pk23 of 2500 in the next row
         // gives 2500 / (10 x 25) = 10 for uk23.
         f.type().Pk12 = 250;
         f.type().Uk12 = 0.5;
       },
       "uk12 te klein: 0.5, minimaal 1; ", [](DwTrafoCheck& f) { return f.type().Uk12 == 1; },
       "Aanpassing van uk12: 0.5 --> 1"},
      {"Pk23 against smaller Snom", [](DwTrafoCheck& f) { f.type().Pk23 = 3000; },
       "Pk23 te groot: 3000, maximaal 2500; ", [](DwTrafoCheck& f) { return f.type().Pk23 == 2500; },
       // uk23 then meets the lower bound of the repaired Pk23.
       "Aanpassing van Pk23: 3000 --> 2500\r\nAanpassing van uk23: 0 --> 10"},
      {"uk13max below uk13",
       [](DwTrafoCheck& f) {
         // The value at the end of the tap range may not lie below uk13 itself, so 10 becomes the
         // minimum for uk13max.
         f.type().Uk13 = 10;
         f.type().Uk13max = 8;
       },
       "uk13max te klein: 8, minimaal 10; ", [](DwTrafoCheck& f) { return f.type().Uk13max == 10; },
       "Aanpassing van uk13max: 8 --> 10"},
      {"Z0,12 below R0,12",
       [](DwTrafoCheck& f) {
         // An impedance cannot be smaller than its resistive part, so R0,12 is the lower bound of
         // Z0,12.
         f.type().R012 = 5;
         f.type().Z012 = 4;
       },
       "Z0,12 te klein: 4, minimaal 5; ", [](DwTrafoCheck& f) { return f.type().Z012 == 5; },
       "Aanpassing van Z0,12: 4 --> 5"},
      {"tap minimum without tap winding",
       [](DwTrafoCheck& f) {
         // With no winding chosen for the tap changer its range must be empty, so the limit and
         // the repaired value are both 0.
         f.type().Tapzijde_u = 0;
         f.type().Tapmin_u = -5;
       },
       "Regelbare trapmin te klein: -5, minimaal 0; ", [](DwTrafoCheck& f) { return f.type().Tapmin_u == 0; },
       "Aanpassing van Regelbare trapmin: -5 --> 0"},
      {"tap size without tap winding",
       [](DwTrafoCheck& f) {
         f.type().Tapzijde_u = 0;
         f.type().Tapgrootte_u = 0.5;
       },
       "Regelbare trapgrootte te groot: 0.5, maximaal 0; ",
       [](DwTrafoCheck& f) { return f.type().Tapgrootte_u == 0; }, "Aanpassing van Regelbare trapgrootte: 0.5 --> 0"},
      {"tap size against the tap winding",
       [](DwTrafoCheck& f) { f.type().Tapgrootte_i = 2; },
       "Instelbare trapgrootte te groot: 2, maximaal 1; ",
       [](DwTrafoCheck& f) { return f.type().Tapgrootte_i == 1; }, "Aanpassing van Instelbare trapgrootte: 2 --> 1"},
      {"controllable position reset, not clamped",
       [](DwTrafoCheck& f) {
         // The position 7 is above the maximum 5 and goes to the nominal tap 2, not to 5.
         f.type().Tapmin_u = -5;
         f.type().Tapmax_u = 5;
         f.type().Tapnom_u = 2;
         f.t->Trapstand_u = 7;
       },
       "Regelbare trapstand te groot: 7, maximaal 5; ", [](DwTrafoCheck& f) { return f.t->Trapstand_u == 2; },
       "Aanpassing van Regelbare trapstand: 7 --> 2"},
      {"settable position reset, reversed range",
       [](DwTrafoCheck& f) {
         // The range runs from 3 down to -3, so the check orders the two ends first: -3 is the
         // minimum in the message. The repair again takes the nominal tap, -1.
         f.type().Tapmin_i = 3;
         f.type().Tapmax_i = -3;
         f.type().Tapnom_i = -1;
         f.t->Trapstand_i = -4;
       },
       "Instelbare trapstand te klein: -4, minimaal -3; ", [](DwTrafoCheck& f) { return f.t->Trapstand_i == -1; },
       "Aanpassing van Instelbare trapstand: -4 --> -1"},
      {"Spanningsregelingsoort", [](DwTrafoCheck& f) { f.t->SpanningsRegeling.InstellingSoort = 7; },
       "Spanningsregelingsoort te groot: 7, maximaal 4; ",
       [](DwTrafoCheck& f) { return f.t->SpanningsRegeling.InstellingSoort == 4; },
       "Aanpassing van Spanningsregelingsoort: 7 --> 4"},
      {"phase shift 1-3", [](DwTrafoCheck& f) { f.t->FaseDraaiing13 = -20; },
       "Fasedraaiing,w1-w3 te klein: -20, minimaal -15; ",
       [](DwTrafoCheck& f) { return f.t->FaseDraaiing13 == -15; }, "Aanpassing van Fasedraaiing,w1-w3: -20 --> -15"},
      {"Bmaxmax under the label Bmax", [](DwTrafoCheck& f) { f.t->EigenBmaxmax = 250; },
       "Bmax te groot: 250, maximaal 200; ", [](DwTrafoCheck& f) { return f.t->EigenBmaxmax == 200; },
       "Aanpassing van Bmax: 250 --> 200"},
      {"Uset of the measured winding",
       [](DwTrafoCheck& f) {
         // Measuring side 2 selects the 10 kV winding. Uset of 20 exceeds 15 and is set to 10, not
         // to the limit.
         f.t->SpanningsRegeling.EigenAanwezig = true;
         f.t->SpanningsRegeling.Meetzijde = 2;
         f.t->SpanningsRegeling.Uset = 20;
       },
       "Uset te groot: 20, maximaal 15; ", [](DwTrafoCheck& f) { return f.t->SpanningsRegeling.Uset == 10; },
       "Aanpassing van Uset: 20 --> 10"},
  };
  for (const auto& c : cases) {
    SetUp();
    c.Spoil(*this);
    // This run comes first and must leave the object untouched, since the repair run below works
    // on the same spoiled transformer and its log must show the original value.
    EXPECT_FALSE(Run(false)) << c.Name;
    EXPECT_EQ(msg, c.Msg) << c.Name;
    EXPECT_EQ(t->Notitie, "") << c.Name;
    EXPECT_TRUE(Run(true)) << c.Name << ": " << msg;
    EXPECT_TRUE(c.Repaired(*this)) << c.Name;
    EXPECT_EQ(t->Notitie, c.Log) << c.Name;
  }
}

TEST_F(DwTrafoCheck, NominalVoltageWithinWindowOrSkipped) {
  type().Unom2 = 11;
  EXPECT_TRUE(Run(false)) << msg;
  type().Unom2 = 13;
  type().Unom3 = 5;
  // The entry is found among others and turns off the comparison with the node voltages. Repair
  // then leaves 13 in place too, although it is over the limit of 12.
  t->Bijzonderheden = {"Other=1", "CheckNominalVoltage=no"};
  EXPECT_TRUE(Run(false)) << msg;
  EXPECT_TRUE(Run(true)) << msg;
  EXPECT_EQ(type().Unom2, 13);
  EXPECT_EQ(type().Unom3, 5);
}

TEST_F(DwTrafoCheck, ChainStopsAtFirstFailure) {
  t->Naam = "a'b";
  type().Snom2 = 0;
  // Both the name and Snom2 are wrong, but only the name is reported. In repair mode a mended rule
  // does not end the chain, so one run puts both right.
  EXPECT_FALSE(Run(false));
  EXPECT_EQ(msg, "Naam bevat quote(s); ");
  EXPECT_TRUE(Run(true)) << msg;
  EXPECT_EQ(t->Naam, "a_b");
  EXPECT_EQ(type().Snom2, 0.001);
}

TEST_F(DwTrafoCheck, BothTapChangersOnOneWinding) {
  // SetUp put the other tap changer on winding 2 as well. Repair does not move either of them, so
  // both modes fail.
  type().Tapzijde_u = 2;
  for (const bool repair : {false, true}) {
    EXPECT_FALSE(Run(repair));
    EXPECT_EQ(msg, "Regelbare trapzijde = Instelbare trapzijde; ");
  }
  // Two zeros are equal too but mean that neither tap changer has a winding, which is allowed.
  type().Tapzijde_u = 0;
  type().Tapzijde_i = 0;
  EXPECT_TRUE(Run(false)) << msg;
}

// D, Z and ZN form one group, Y and YN the other. Two windings of the same group need an even
// clock value, windings of different groups an odd one, and sGeen accepts either. Repair adds 1: D
// against D with 11 gives 12, D against YN with 0 gives 1.
TEST_F(DwTrafoCheck, ClockRules) {
  struct Case {
    TSchakeling A, B;
    int8_t Klok;
    bool Tweede;  // winding 2 (else 3)
    std::string Msg;      // without repair; "" passes
    int8_t Repaired;      // value after repair
    std::string RepairMsg;  // message after repair; "" passes
  };
  const std::vector<Case> cases = {
      {sD, sYN, 0, true, "even klokgetal w1-w2: 0; ", 1, ""},
      {sD, sD, 11, true, "oneven klokgetal w1-w2: 11; ", 12, ""},
      {sY, sY, 3, true, "oneven klokgetal w1-w2: 3; ", 4, ""},
      {sZN, sD, 1, true, "oneven klokgetal w1-w2: 1; ", 2, ""},
      {sZ, sZN, 6, true, "", 6, ""},
      {sYN, sZ, 11, true, "", 11, ""},
      {sZ, sY, 2, true, "even klokgetal w1-w2: 2; ", 3, ""},
      {sGeen, sD, 4, true, "", 4, ""},
      {sD, sGeen, 5, true, "", 5, ""},
      {sD, sYN, 6, false, "even klokgetal w1-w3: 6; ", 7, ""},
      {sD, sZ, 3, false, "oneven klokgetal w1-w3: 3; ", 4, ""},
      // The largest clock value cannot be raised: it stays and fails.
      {sD, sD, 127, true, "oneven klokgetal w1-w2: 127; ", 127, "oneven klokgetal w1-w2: 127; "},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    for (const bool repair : {false, true}) {
      SetUp();
      type().Schak1 = c.A;
      type().Schak2 = c.Tweede ? c.B : sD;
      type().Schak3 = c.Tweede ? sD : c.B;
      // SetUp earths winding 1, which is wrong for a delta winding and would add a second fault to
      // some cases.
      t->N1 = 0;
      // Bound after SetUp and after the connections are set; a reference from before SetUp would
      // point into the replaced type.
      int8_t& klok = c.Tweede ? type().Klok12 : type().Klok13;
      // The other pair is made sound.
      int8_t& ander = c.Tweede ? type().Klok13 : type().Klok12;
      // The other pair is always winding 1 against delta, so it needs an even value for the delta
      // and zigzag group and an odd one for star.
      ander = (c.A == sD || c.A == sZ || c.A == sZN || c.A == sGeen) ? 0 : 1;
      klok = c.Klok;
      const std::string want = repair ? c.RepairMsg : c.Msg;
      // An empty expected text stands for a passing check, so one string decides both the result
      // and the message.
      EXPECT_EQ(Run(repair), want.empty()) << i << " " << repair;
      EXPECT_EQ(msg, want) << i << " " << repair;
      EXPECT_EQ(klok, repair ? c.Repaired : c.Klok) << i;
    }
  }
  SetUp();
  type().Schak1 = sD;
  type().Schak2 = sYN;
  type().Klok12 = 0;
  t->N1 = 0;
  type().Klok13 = 0;
  EXPECT_TRUE(Run(true)) << msg;
  // The pair that was already sound gets no log line.
  EXPECT_EQ(t->Notitie, "Aanpassing van klokgetal w1-w2: 0 --> 1");
}

TEST_F(DwTrafoCheck, StarPointEarthing) {
  t->N2 = 1;
  // Plain star may not be earthed; only the connection with N keeps it. The clock value goes to 0
  // because star against star must be even.
  type().Schak2 = sY;
  type().Klok12 = 0;
  EXPECT_FALSE(Run(false));
  EXPECT_EQ(msg, "sterpuntsaarding onterecht aangesloten; ");
  EXPECT_EQ(t->N2, 1);
  EXPECT_TRUE(Run(true)) << msg;
  EXPECT_EQ(t->N2, 0);
  EXPECT_EQ(t->N1, 1);  // YN keeps its earthing
  EXPECT_EQ(t->Notitie, "Aanpassing van Sterpuntaarding,w2: 1 --> 0");

  // The repair runs even after an earlier rule failed.
  SetUp();
  t->Notitie.clear();
  type().Schak1 = sD;
  type().Klok12 = 0;
  type().Klok13 = 0;
  t->N3 = 2;
  // Puts both tap changers on winding 1, a fault that stays in repair mode. The check returns
  // false but has still changed the earthing, so a failed repair run can leave a modified object.
  type().Tapzijde_i = 1;
  EXPECT_FALSE(Run(true));
  EXPECT_EQ(msg, "Regelbare trapzijde = Instelbare trapzijde; ");
  EXPECT_EQ(t->N1, 0);
  EXPECT_EQ(t->N3, 0);
  EXPECT_EQ(t->Notitie,
            "Aanpassing van Sterpuntaarding,w1: 1 --> 0\r\nAanpassing van Sterpuntaarding,w3: 2 --> 0");
}

TEST_F(DwTrafoCheck, VoltageControl) {
  auto& r = t->SpanningsRegeling;
  r.EigenAanwezig = true;
  r.Meetzijde = 0;
  for (const bool repair : {false, true}) {
    // A measuring side below 1 has no repair, so both modes give the same message.
    EXPECT_FALSE(Run(repair));
    EXPECT_EQ(msg, "Meetzijde te klein: 0, minimaal 1; ");
  }
  r.Meetzijde = 4;  // tests nothing
  EXPECT_TRUE(Run(false)) << msg;
  // Without the own control the measuring side is not looked at, and 0 passes.
  r.EigenAanwezig = false;
  r.Meetzijde = 0;
  EXPECT_TRUE(Run(false)) << msg;

  // Load-dependent set points of the selected characteristic.
  r.EigenAanwezig = true;
  r.Meetzijde = 1;
  r.Uset = 110;
  r.InstellingSoort = 2;
  // The index equals InstellingSoort: the value 2 selects characteristic 2. The reference stays
  // valid because this test does not call SetUp again.
  TTrafoBelastingafhankelijk& e = r.Belastingafhankelijk[2];
  e.Pmin[1] = -10;
  e.Pmax[1] = 10;
  e.Umin[1] = 100;
  e.Umax[1] = 120;
  e.Pmin[2] = 0;
  e.Umin[2] = 1;  // not tested while P<< is 0
  e.Pmax[2] = 0;
  e.Umax[2] = 1;
  EXPECT_TRUE(Run(false)) << msg;

  struct Case {
    std::function<void()> Spoil;
    std::string Msg;
  };
  // With 110 kV throughout, 88 is 0.8 x 110 and 132 is 1.2 x 110. The outer points are bound to
  // the inner ones: P<< may not exceed P< (-10), P>> not be below P> (10), and U>> not be below U>
  // (120). A nonzero outer P also switches on the test of its voltage.
  const std::vector<Case> cases = {
      {[&] { e.Pmin[1] = 5; }, "P< te groot: 5, maximaal 0; "},
      {[&] { e.Pmax[1] = 101; }, "P> te groot: 101, maximaal 100; "},
      {[&] { e.Umin[1] = 80; }, "U< te klein: 80, minimaal 88; "},
      {[&] { e.Umax[1] = 140; }, "U> te groot: 140, maximaal 132; "},
      {[&] { e.Pmin[2] = -5; }, "P<< te groot: -5, maximaal -10; "},
      {[&] { e.Pmin[2] = -20; }, "U<< te klein: 1, minimaal 88; "},
      {[&] { e.Pmax[2] = 5; }, "P>> te klein: 5, minimaal 10; "},
      {[&] { e.Pmax[2] = 20; }, "U>> te klein: 1, minimaal 120; "},
  };
  // A copy, not a reference: it restores the characteristic after each case, since both the
  // spoiling and the repair write into the transformer.
  const TTrafoBelastingafhankelijk sound = e;
  for (size_t i = 0; i < cases.size(); ++i) {
    e = sound;
    cases[i].Spoil();
    EXPECT_FALSE(Run(false)) << i;
    EXPECT_EQ(msg, cases[i].Msg) << i;
    EXPECT_TRUE(Run(true)) << i << ": " << msg;
  }
  // Another characteristic is not looked at.
  e = sound;
  r.Belastingafhankelijk[3].Pmin[1] = 50;
  EXPECT_TRUE(Run(false)) << msg;
}

TEST_F(DwTrafoCheck, MasterTransformer) {
  auto belasting = CreateBelasting(k2);
  auto trafo = CreateTrafo(nullptr, k1, k2);
  auto ander = CreateDwTrafo(nullptr, k1, k2, k3);
  t->SpanningsRegeling.MeesterTrafo = belasting.get();
  // A load cannot act as master, and repair does not clear the pointer. Both a two-winding and
  // another three-winding transformer are accepted below.
  for (const bool repair : {false, true}) {
    EXPECT_FALSE(Run(repair));
    EXPECT_EQ(msg, "Meestertransformator is geen transformator; ");
  }
  t->SpanningsRegeling.MeesterTrafo = trafo.get();
  EXPECT_TRUE(Run(false)) << msg;
  t->SpanningsRegeling.MeesterTrafo = ander.get();
  EXPECT_TRUE(Run(false)) << msg;
}

}  // namespace
