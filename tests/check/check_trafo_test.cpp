/*
 * Exercises the checks of ordinary and special transformers against limits, messages and repairs.
 * A fixture builds a valid transformer between two nodes; a test then spoils a value, calls
 * Check(false) to read the refusal in msg, and usually Check(true) to see the corrected value and
 * its log line in Notitie. Repair changes the objects in place, so the refusal has to be read
 * first. Faults without an obvious correction fail in both modes. The winding, clock and earthing
 * tests are built only without NORVATH_PRODUCT_DORV; with it, one test shows instead that such
 * data is ignored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/check.h"
#include "model/data.h"
#include "model/naming.h"
#include "model/nieuw.h"

using namespace norvath;

namespace {

// For tests that pin down only part of a message or log; the others compare the full text.
bool Contains(const std::string& Text, const std::string& Part) { return Text.find(Part) != std::string::npos; }

// A 10/0.4 kV transformer of 0.4 MVA, Dyn5, that passes every test.
class TrafoTest : public ::testing::Test {
 protected:
  // Besides the run before each test, some tests call this again halfway to start from a valid
  // transformer with an empty Notitie. It does not clear msg, and references taken from Type()
  // before such a call no longer belong to t.
  void SetUp() override {
    k1 = CreateKnooppunt(nullptr);
    k1->Unom = 10;
    k2 = CreateKnooppunt(nullptr);
    k2->Unom = 0.4;
    t = CreateTrafo(nullptr, k1.get(), k2.get());
    TTrafotype& T = Type();
    T.Naam = "400 kVA";
    T.Snom = 0.4;
    T.Unom1 = 10;
    T.Unom2 = 0.4;
    T.Pk = 5;
    // Must stay above the bound that follows from the losses: Pk / (Snom * Unom1) = 5 / (0.4 * 10)
    // = 1.25.
    T.Uk = 4;
    T.Pnul = 1;
    T.Schak1 = sD;
    T.Schak2 = sYN;
    // A delta winding against a star winding needs an odd clock number. A test that changes Schak2
    // to sD therefore also has to change this.
    T.Klok = 5;
    T.Tapzijde = 1;
    T.Tapmin = -5;
    T.Tapnom = 0;
    T.Tapmax = 5;
    T.Tapgrootte = 0.25;
    T.Zijde_Z0 = 0;
    // Winding 1 is a delta, so it has no star point to earth; winding 2 is sYN and may have one.
    t->N1 = 0;
    t->N2 = 1;
    t->Klok_ = 0;
  }

  // Dereferences the type record, so it must not be used once a test has reset TrafoType.
  TTrafotype& Type() { return *t->TrafoType; }
  // The last argument leaves out the object description in front of the message, so that tests can
  // compare the bare text. Calls that pass false get that prefix.
  bool Check(bool Repair) { return CheckTrafo(t.get(), msg, Repair, true); }

  TOwned<TKnooppunt> k1;
  TOwned<TKnooppunt> k2;
  // Declared after the nodes and therefore destroyed before them, since it was given plain
  // pointers to both.
  TOwned<TTrafo> t;
  std::string msg;
};

TEST_F(TrafoTest, ValidTransformerPassesInBothModesWithoutChanges) {
  EXPECT_TRUE(Check(false)) << msg;
  EXPECT_TRUE(Check(true)) << msg;
  EXPECT_EQ(msg, "");
  EXPECT_EQ(t->Notitie, "");
}

// A null object fails even with repair on, and its message has no prefix although one is asked
// for, as there is no object to describe. The "old" text shows that the check replaces what the
// caller's string held.
TEST_F(TrafoTest, NilObjectsAndPrefix) {
  std::string m = "old";
  EXPECT_FALSE(CheckTrafo(nullptr, m, true, false));
  EXPECT_EQ(m, "Transformator niet toegekend; ");
  m = "old";
  EXPECT_FALSE(CheckSpecialTrafo(nullptr, m, true, false));
  EXPECT_EQ(m, "Speciale transformator niet toegekend; ");

  // A passing check leaves no text, not even the prefix.
  m = "old";
  EXPECT_TRUE(CheckTrafo(t.get(), m, true, false));
  EXPECT_EQ(m, "");
  // A measuring side of 0 is not repaired, which gives a failure that also occurs in repair mode,
  // where the prefix can be examined.
  t->SpanningsRegeling.EigenAanwezig = true;
  t->SpanningsRegeling.Meetzijde = 0;
  EXPECT_FALSE(CheckTrafo(t.get(), m, true, false));
  EXPECT_EQ(m, DescribeKetmarObjectByFlags(t.get(), 31, true) + ": Meetzijde te klein: 0, minimaal 1; ");
  // A name repaired before that failure: the prefix shows the old name.
  t->Naam = "T'1";
  // Has to be built before the call, because the check itself turns T'1 into T_1 and a later
  // description would show the new name.
  const std::string before = DescribeKetmarObjectByFlags(t.get(), 31, true) + ": ";
  EXPECT_FALSE(CheckTrafo(t.get(), m, true, false));
  EXPECT_EQ(t->Naam, "T_1");
  EXPECT_EQ(m, before + "Meetzijde te klein: 0, minimaal 1; ");
}

TEST_F(TrafoTest, MissingEndsOrTypeFailInRepairMode) {
  struct Case {
    int Fault;
    std::string Text;
  };
  const std::vector<Case> cases = {{1, "eerste knooppunt niet toegekend; "},
                                   {2, "tweede knooppunt niet toegekend; "},
                                   {3, "van- en naar-knooppunt gelijk; "},
                                   {4, "type niet toegekend; "}};
  for (const Case& c : cases) {
    // Each round needs new objects, because the previous fault is still in t.
    SetUp();
    auto s = CreateSpecialTrafo(nullptr, k1.get(), k2.get());
    switch (c.Fault) {
      case 1: t->FirstKnoop = nullptr; s->FirstKnoop = nullptr; break;
      case 2: t->SecKnoop = nullptr; s->SecKnoop = nullptr; break;
      case 3: t->SecKnoop = k1.get(); s->SecKnoop = k1.get(); break;
      default: t->TrafoType.reset(); s->SpecialTrafoType.reset(); break;
    }
    EXPECT_FALSE(CheckTrafo(t.get(), msg, true, true));
    EXPECT_EQ(msg, c.Text);
    EXPECT_FALSE(CheckSpecialTrafo(s.get(), msg, true, true));
    EXPECT_EQ(msg, c.Text);
  }
}

// At a 10 kV node 11 is accepted and 13 is not, the limit being 12. Repair goes back to the node
// voltage of 10, not to the nearest limit. The CheckNominalVoltage=no entry switches the test off,
// so that 13 then stays in both modes.
TEST_F(TrafoTest, RatedVoltageAgainstNodeVoltage) {
  Type().Unom1 = 11;
  EXPECT_TRUE(Check(false)) << msg;

  Type().Unom1 = 13;
  EXPECT_FALSE(Check(false));
  EXPECT_EQ(msg, "Unom1 te groot: 13, maximaal 12; ");
  EXPECT_TRUE(Check(true));
  EXPECT_EQ(Type().Unom1, 10);
  EXPECT_EQ(t->Notitie, "Aanpassing van Unom1: 13 --> 10");

  Type().Unom1 = 13;
  // Emptied so that the last expectation proves that nothing was logged with the test switched
  // off.
  t->Notitie.clear();
  t->Bijzonderheden.push_back("CheckNominalVoltage=no");
  EXPECT_TRUE(Check(false)) << msg;
  EXPECT_TRUE(Check(true));
  EXPECT_EQ(Type().Unom1, 13);
  EXPECT_EQ(t->Notitie, "");
}

TEST_F(TrafoTest, ShortCircuitVoltageLowerBoundFromLosses) {
  Type().Uk = 1;  // Pk 5 / (0.4 * 10) = 1.25 exceeds 1
  EXPECT_FALSE(Check(false));
  EXPECT_EQ(msg, "uk te klein: 1, minimaal 1.25; ");
  EXPECT_TRUE(Check(true));
  EXPECT_DOUBLE_EQ(Type().Uk, 1.25);
}

// The lower bound of uk divides by Snom. The message names Snom alone, which shows that the check
// ends there and never gets to a division by 0.
TEST_F(TrafoTest, RatedPowerZeroWithoutRepairFailsWithoutDividing) {
  Type().Snom = 0;
  EXPECT_FALSE(Check(false));
  EXPECT_EQ(msg, "Snom te klein: 0, minimaal 0.001; ");
  EXPECT_TRUE(Check(true));
  EXPECT_EQ(Type().Snom, 0.001);
}

TEST_F(TrafoTest, MinimumLosses) {
  Type().Pkmin = 0;
  // Also the upper limit for Pkmin. The bound on uk drops to 2 / (0.4 * 10) = 0.5, so Uk 4 remains
  // valid and only Pkmin can fail.
  Type().Pk = 2;
  EXPECT_TRUE(Check(false)) << msg;
  Type().Pkmin = 3;
  EXPECT_FALSE(Check(false));
  EXPECT_EQ(msg, "Pkmin te groot: 3, maximaal 2; ");
  EXPECT_TRUE(Check(true));
  EXPECT_EQ(Type().Pkmin, 2);
}

TEST_F(TrafoTest, TapsAndTapPosition) {
  // Without a tapped side all tap values have to be 0. Several are wrong here, but without repair
  // only the first, Trapmin, is reported; repair sets them all to 0 in one call.
  Type().Tapzijde = 0;
  Type().Tapgrootte = 0;
  Type().Tapnom = 2;
  t->Trapstand = 3;
  EXPECT_FALSE(Check(false));
  EXPECT_EQ(msg, "Trapmin te klein: -5, minimaal 0; ");
  EXPECT_TRUE(Check(true));
  EXPECT_EQ(Type().Tapmin, 0);
  EXPECT_EQ(Type().Tapmax, 0);
  EXPECT_EQ(Type().Tapnom, 0);
  EXPECT_EQ(t->Trapstand, 0);
  EXPECT_TRUE(Contains(t->Notitie, "Aanpassing van Trapmin: -5 --> 0")) << t->Notitie;

  SetUp();
  // Beyond Tapmax 5. Repair returns the position to 0 rather than to the nearest end.
  t->Trapstand = 7.5;
  EXPECT_FALSE(Check(false));
  EXPECT_TRUE(Contains(msg, "Trapstand")) << msg;
  EXPECT_TRUE(Check(true));
  EXPECT_EQ(t->Trapstand, 0);

  SetUp();
  Type().Tapgrootte = 1.5;  // at most 0.1 * Unom1 = 1
  EXPECT_FALSE(Check(false));
  EXPECT_EQ(msg, "Trapgrootte te groot: 1.5, maximaal 1; ");
}

// Windings, star points, clock numbers and the zero-sequence side: only
// Ketmar transformers are tested on them.
#if !defined(NORVATH_PRODUCT_DORV)
TEST_F(TrafoTest, MissingWindingsRepairedToDelta) {
  Type().Schak1 = sGeen;
  Type().Schak2 = sGeen;
  // Both windings will be repaired to delta, a pair that needs an even clock number and has no
  // star point. With 5 and an earthed N2 left in place, the log would not be limited to the two
  // winding lines.
  Type().Klok = 0;
  t->N2 = 0;
  EXPECT_FALSE(Check(false));
  EXPECT_EQ(msg, "ongeldige schakeling; ");
  EXPECT_TRUE(Check(true)) << msg;
  EXPECT_EQ(Type().Schak1, sD);
  EXPECT_EQ(Type().Schak2, sD);
  EXPECT_EQ(t->Notitie, "Aanpassing van Schakeling1: ? --> D\r\nAanpassing van Schakeling2: ? --> d");
}

TEST_F(TrafoTest, StarPointOnUnearthedWinding) {
  t->N1 = 1;  // winding 1 is D
  EXPECT_FALSE(Check(false));
  EXPECT_EQ(msg, "sterpuntsaarding onterecht aangesloten; ");
  EXPECT_TRUE(Check(true));
  EXPECT_EQ(t->N1, 0);
  EXPECT_EQ(t->Notitie, "Aanpassing van Sterpuntaarding1: 1 --> 0");
}

// Delta with star and star with zigzag need odd numbers; two alike windings and delta with zigzag
// need even ones. Repair adds one, so 11 becomes 12 and not 0. A Klok_ of 0 is accepted even where
// the pair asks for odd, as the first row shows. The fourth row has both numbers wrong and gets
// both reported in one message.
TEST_F(TrafoTest, ClockNumbers) {
  struct Case {
    TSchakeling Schak1, Schak2;
    int8_t Klok, Klok_;
    std::string Msg;  // without repair
    int8_t RepairedKlok, RepairedKlok_;
    std::string Note;
  };
  const std::vector<Case> cases = {
      {sD, sYN, 0, 0, "even klokgetal: 0; ", 1, 0, "Aanpassing van Klokgetal: 0 --> 1"},
      {sY, sY, 11, 0, "oneven klokgetal: 11; ", 12, 0, "Aanpassing van Klokgetal: 11 --> 12"},
      {sZ, sD, 0, 3, "oneven aansluitklokgetal: 3; ", 0, 4, "Aanpassing van Aansluitklokgetal: 3 --> 4"},
      {sYN, sZN, 2, 4, "even klokgetal: 2; even aansluitklokgetal: 4; ", 3, 5,
       "Aanpassing van Klokgetal: 2 --> 3\r\nAanpassing van Aansluitklokgetal: 4 --> 5"},
      {sD, sD, 6, 0, "", 6, 0, ""},
  };
  for (const Case& c : cases) {
    SetUp();
    Type().Schak1 = c.Schak1;
    Type().Schak2 = c.Schak2;
    // Some rows make winding 2 a delta, so its star point is disconnected to leave the clock
    // numbers as the only possible fault.
    t->N2 = 0;
    Type().Klok = c.Klok;
    t->Klok_ = c.Klok_;
    EXPECT_EQ(Check(false), c.Msg.empty());
    EXPECT_EQ(msg, c.Msg);
    EXPECT_TRUE(Check(true)) << msg;
    EXPECT_EQ(Type().Klok, c.RepairedKlok);
    EXPECT_EQ(t->Klok_, c.RepairedKlok_);
    EXPECT_EQ(t->Notitie, c.Note);
  }
}

// Two deltas need an even number, but 127 is the largest int8_t and adding one would not fit. The
// check therefore fails in repair mode too and leaves the value alone.
TEST_F(TrafoTest, LargestClockNumberIsNotWrapped) {
  Type().Schak2 = sD;
  t->N2 = 0;
  Type().Klok = 127;
  EXPECT_FALSE(Check(true));
  EXPECT_EQ(msg, "oneven klokgetal: 127; ");
  EXPECT_EQ(Type().Klok, 127);
}

// Zero-sequence values cannot be measured on a delta winding. Repair resets the side to 0 instead
// of choosing the other winding.
TEST_F(TrafoTest, ZeroSequenceSideOnDeltaWinding) {
  Type().Zijde_Z0 = 1;
  EXPECT_FALSE(Check(false));
  EXPECT_EQ(msg, "Z0 kan niet aan w1 gemeten zijn; ");
  EXPECT_TRUE(Check(true));
  EXPECT_EQ(Type().Zijde_Z0, 0);
  EXPECT_EQ(t->Notitie, "Aanpassing van Zijde Z0: 1 --> 0");

  SetUp();
  Type().Schak2 = sD;
  // Keeps the pair of deltas valid, so that only the zero-sequence side is at fault.
  Type().Klok = 0;
  t->N2 = 0;
  Type().Zijde_Z0 = 2;
  EXPECT_FALSE(Check(false));
  EXPECT_EQ(msg, "Z0 kan niet aan w2 gemeten zijn; ");
}
#else
// A Dorv transformer is not tested on its windings, star points, clock
// numbers, zero-sequence side, external earthing nodes, nor on the control
// settings outside its voltage control and the second loading limit.
TEST_F(TrafoTest, KetmarOnlyDataIsNotTested) {
  // All the unusual values are set together: a pass with an empty log covers them at once.
  auto aarde = CreateKnooppunt(nullptr);
  aarde->Unom = 10;
  Type().Schak1 = sGeen;
  Type().Klok = 4;
  Type().Zijde_Z0 = 2;
  Type().Schak2 = sD;
  t->N1 = 1;
  t->N2 = 2;
  t->AardingsKnooppunt2 = aarde.get();
  t->Klok_ = 3;
  t->SpanningsRegeling.Uset = 2000;
  t->SpanningsRegeling.Uband = 20;
  t->FaseDraaiing = 90;
  t->EigenBmaxmax = 500;
  EXPECT_TRUE(Check(false)) << msg;
  EXPECT_TRUE(Check(true)) << msg;
  EXPECT_EQ(t->Notitie, "");
  EXPECT_EQ(Type().Schak1, sGeen);
  EXPECT_EQ(t->N2, 2);
}
#endif

TEST_F(TrafoTest, VoltageControlMeasuringSide) {
  t->SpanningsRegeling.EigenAanwezig = true;
  t->SpanningsRegeling.Meetzijde = 0;
  // Fails with repair on, since the check does not choose a measuring side itself.
  EXPECT_FALSE(Check(true));
  EXPECT_EQ(msg, "Meetzijde te klein: 0, minimaal 1; ");

  t->SpanningsRegeling.Meetzijde = 2;
  // The limits are 0.7 and 1.5 times the rated voltage of the measured side; repair puts Uset at
  // that voltage, 0.4.
  t->SpanningsRegeling.Uset = 1;  // 0.28 to 0.6 around Unom2 0.4
  EXPECT_FALSE(Check(false));
  EXPECT_EQ(msg, "Uset te groot: 1, maximaal 0.6; ");
  EXPECT_TRUE(Check(true));
  EXPECT_EQ(t->SpanningsRegeling.Uset, 0.4);

  auto regel = CreateKnooppunt(nullptr);
  regel->Unom = 20;
  // With -1 the reference is the voltage of RegelKnooppunt instead of a winding, so repair sets
  // Uset to 20 and not to 0.4.
  t->SpanningsRegeling.Meetzijde = -1;
  t->SpanningsRegeling.Uset = 1;
  EXPECT_TRUE(Check(false)) << msg;  // no regulated node: nothing to test
  t->SpanningsRegeling.RegelKnooppunt = regel.get();
  EXPECT_TRUE(Check(true));
  EXPECT_EQ(t->SpanningsRegeling.Uset, 20);
}

TEST_F(TrafoTest, LoadDependentSetPoints) {
  TTrafoSpanningsRegeling& r = t->SpanningsRegeling;
  r.EigenAanwezig = true;
  r.Meetzijde = 2;
  r.Uset = 0.4;
  // Selects the record that is tested: 3 here and 1 further down, each matching the index used in
  // Belastingafhankelijk. Within a record, index 1 is the inner pair of limits and index 2 the
  // outer one.
  r.InstellingSoort = 3;
  TTrafoBelastingafhankelijk& e = r.Belastingafhankelijk[3];
  e.Pmin[1] = -50;
  e.Pmax[1] = 50;
  e.Umin[1] = 0.38;
  e.Umax[1] = 0.42;
  EXPECT_TRUE(Check(false)) << msg;

  // P< may not be positive, so repair brings 5 down to 0.
  e.Pmin[1] = 5;
  EXPECT_FALSE(Check(false));
  EXPECT_EQ(msg, "P< te groot: 5, maximaal 0; ");
  EXPECT_TRUE(Check(true));
  EXPECT_EQ(e.Pmin[1], 0);

  e.Pmin[1] = -50;
  e.Pmax[2] = 60;
  e.Umax[2] = 0.5;  // above Uset * 1.2
  EXPECT_FALSE(Check(false));
  EXPECT_EQ(msg, "U>> te groot: 0.5, maximaal 0.48; ");
  e.Pmax[2] = 0;  // second pair not given: not tested
  EXPECT_TRUE(Check(false)) << msg;

  // The first record: P<< and U<< only when P<< is given, U<< up to U<.
  r.InstellingSoort = 1;
  TTrafoBelastingafhankelijk& eerste = r.Belastingafhankelijk[1];
  eerste.Pmin[1] = -50;
  eerste.Umin[1] = 0.38;
  eerste.Umax[1] = 0.42;
  eerste.Umin[2] = 0.1;
  EXPECT_TRUE(Check(false)) << msg;
  // Giving P<< makes U<< count: 0.1 is below 0.8 * Uset = 0.32, though it passed a moment ago.
  eerste.Pmin[2] = -60;
  EXPECT_FALSE(Check(false));
  EXPECT_EQ(msg, "U<< te klein: 0.1, minimaal 0.32; ");
  // P<< has to lie at or below P<, which is -50. U<< is still wrong as well, but P<< is tested
  // first and is the only one reported.
  eerste.Pmin[2] = -40;
  EXPECT_FALSE(Check(false));
  EXPECT_EQ(msg, "P<< te groot: -40, maximaal -50; ");
}

// MeesterTrafo can point to a node as well as a transformer, so the check has to look at the kind
// of object. A wrong kind fails in repair mode too.
TEST_F(TrafoTest, MasterTransformerKind) {
  auto andere = CreateTrafo(nullptr, k1.get(), k2.get());
  auto knoop = CreateKnooppunt(nullptr);
  t->SpanningsRegeling.MeesterTrafo = andere.get();
  EXPECT_TRUE(Check(true)) << msg;
  t->SpanningsRegeling.MeesterTrafo = knoop.get();
  EXPECT_FALSE(Check(true));
  EXPECT_EQ(msg, "Meestertransformator is geen transformator; ");
}

#if !defined(NORVATH_PRODUCT_DORV)
TEST_F(TrafoTest, ExternalEarthingNode) {
  auto aarde = CreateKnooppunt(nullptr);
  aarde->Unom = 10;
  // Value 2 earths the star point through AardingsKnooppunt2, whose voltage may not exceed the 0.4
  // of this side. Repair gives up the earthing by setting N2 to 0, so N2 has to be set again for
  // the second half.
  t->N2 = 2;
  t->AardingsKnooppunt2 = aarde.get();
  EXPECT_FALSE(Check(false));
  EXPECT_EQ(msg, "Unom van het externe aardingsknooppunt te groot: 10, maximaal 0.4; ");
  EXPECT_TRUE(Check(true));
  EXPECT_EQ(t->N2, 0);
  EXPECT_EQ(t->Notitie, "Aanpassing van Sterpuntaarding2: 2 --> 0");

  aarde->Unom = 0.4;
  t->N2 = 2;
  t->Notitie.clear();
  EXPECT_TRUE(Check(false)) << msg;
  EXPECT_TRUE(Check(true));
  EXPECT_EQ(t->N2, 2);
}
#endif

// A 10/10 kV booster that passes every test.
class SpecialTrafoTest : public ::testing::Test {
 protected:
  // Unom1 and Unom2 are not set: the values that CreateSpecialTrafo leaves there already pass.
  // Pkmin and Ukmin belong to the lowest tap, Pkmax and Ukmax to the highest. Each uk stays above
  // its loss bound, for example 22 / (10 * 10) = 0.22 against Ukmax 0.6.
  void SetUp() override {
    k1 = CreateKnooppunt(nullptr);
    k1->Unom = 10;
    k2 = CreateKnooppunt(nullptr);
    k2->Unom = 10;
    s = CreateSpecialTrafo(nullptr, k1.get(), k2.get());
    TSpecialTrafotype& T = Type();
    T.Soort = stBooster;
    T.Snom = 10;
    T.Pknom = 20;
    T.Uknom = 0.5;  // no lower limit of 1
    T.Pkmin = 18;
    T.Ukmin = 0.4;
    T.Pkmax = 22;
    T.Ukmax = 0.6;
    T.Tapzijde = 2;
    T.Tapmin = -8;
    T.Tapnom = 0;
    T.Tapmax = 8;
    T.Tapgrootte = 0.1;
  }

  TSpecialTrafotype& Type() { return *s->SpecialTrafoType; }
  bool Check(bool Repair) { return CheckSpecialTrafo(s.get(), msg, Repair, true); }

  TOwned<TKnooppunt> k1;
  TOwned<TKnooppunt> k2;
  TOwned<TSpecialTrafo> s;
  std::string msg;
};

TEST_F(SpecialTrafoTest, ValidSpecialTransformerPasses) {
  EXPECT_TRUE(Check(false)) << msg;
  EXPECT_TRUE(Check(true)) << msg;
  EXPECT_EQ(s->Notitie, "");
  // A passing check leaves no text; a failing one starts with the prefix.
  std::string m = "old";
  EXPECT_TRUE(CheckSpecialTrafo(s.get(), m, true, false));
  EXPECT_EQ(m, "");
  s->SpanningsRegeling.EigenAanwezig = true;
  s->SpanningsRegeling.Meetzijde = 0;
  EXPECT_FALSE(CheckSpecialTrafo(s.get(), m, true, false));
  EXPECT_EQ(m, DescribeKetmarObjectByFlags(s.get(), 31, true) + ": Meetzijde te klein: 0, minimaal 1; ");
}

TEST_F(SpecialTrafoTest, WithoutKindFailsAlsoInRepairMode) {
  // Repair has no kind to fall back on, so this remains an error.
  Type().Soort = stGeen;
  EXPECT_FALSE(Check(true));
  EXPECT_EQ(msg, "geen soort; ");
}

TEST_F(SpecialTrafoTest, RatedVoltageWindowIsWider) {
  // At the same 10 kV an ordinary transformer stops at 12; here the limit is 15. Repair still
  // returns to the node voltage.
  Type().Unom1 = 14;
  EXPECT_TRUE(Check(false)) << msg;
  Type().Unom1 = 16;
  EXPECT_FALSE(Check(false));
  EXPECT_EQ(msg, "Unom1 te groot: 16, maximaal 15; ");
  EXPECT_TRUE(Check(true));
  EXPECT_EQ(Type().Unom1, 10);
}

TEST_F(SpecialTrafoTest, ShortCircuitVoltageLowerBoundFromLosses) {
  Type().Ukmin = 0.1;  // Pkmin 18 / (10 * 10) = 0.18
  EXPECT_FALSE(Check(false));
  EXPECT_EQ(msg, "ukmin te klein: 0.1, minimaal 0.18; ");
  EXPECT_TRUE(Check(true));
  EXPECT_DOUBLE_EQ(Type().Ukmin, 0.18);
}

TEST_F(SpecialTrafoTest, NominalTapAtAnEndCarriesNominalValues) {
  // The lowest tap now coincides with Tapnom 0, so its values must equal the nominal ones: Ukmin
  // goes from 0.4 to 0.5 and Pkmin from 18 to 20. The second half does the same at the highest
  // tap.
  Type().Tapmin = 0;
  EXPECT_FALSE(Check(false));
  EXPECT_EQ(msg, "ukmin te klein: 0.4, minimaal 0.5; ");
  EXPECT_TRUE(Check(true));
  EXPECT_EQ(Type().Ukmin, 0.5);
  EXPECT_EQ(Type().Pkmin, 20);

  SetUp();
  Type().Tapmax = 0;
  EXPECT_TRUE(Check(true));
  EXPECT_EQ(Type().Ukmax, 0.5);
  EXPECT_EQ(Type().Pkmax, 20);
}

TEST_F(SpecialTrafoTest, PhaseTapPositionsOnlyForAsymmetricAutotransformer) {
  // One step past Tapmax 8, yet ignored while the kind is still stBooster.
  s->Trapstand_b = 9;
  EXPECT_TRUE(Check(false)) << msg;
  Type().Soort = stSpaarYNa0asym;
  EXPECT_FALSE(Check(false));
  EXPECT_TRUE(Contains(msg, "Trapstand b")) << msg;
  EXPECT_TRUE(Check(true));
  EXPECT_EQ(s->Trapstand_b, 0);
}

TEST_F(SpecialTrafoTest, ControlSettings) {
  // Repair keeps Pmin and raises Pmax to it. Equal limits are valid, so the next failure concerns
  // InstellingSoort alone.
  s->VermogensRegeling.Pmin = 5;
  s->VermogensRegeling.Pmax = 2;
  EXPECT_FALSE(Check(false));
  EXPECT_EQ(msg, "Pmax te klein: 2, minimaal 5; ");
  EXPECT_TRUE(Check(true));
  EXPECT_EQ(s->VermogensRegeling.Pmax, 5);

  s->SpanningsRegeling.InstellingSoort = 2;
  EXPECT_FALSE(Check(false));
  EXPECT_EQ(msg, "Spanningsregelingsoort te groot: 2, maximaal 1; ");
}

TEST_F(SpecialTrafoTest, VoltageControl) {
  TSpecialTrafoSpanningsRegeling& r = s->SpanningsRegeling;
  r.EigenAanwezig = true;
  r.Meetzijde = 0;
  EXPECT_FALSE(Check(true));
  EXPECT_EQ(msg, "Meetzijde te klein: 0, minimaal 1; ");

  r.Meetzijde = 1;
  r.Uset = 10;
  r.InstellingSoort = 1;
  r.Pmin[1] = -100;
  r.Pmax[1] = 100;
  r.Umin[1] = 9.5;
  // Repair brings this limit down to its maximum of 12, unlike a wrong rated voltage, which
  // returns to the node voltage.
  r.Umax[1] = 13;  // above Uset * 1.2
  EXPECT_FALSE(Check(false));
  EXPECT_EQ(msg, "U> te groot: 13, maximaal 12; ");
  EXPECT_TRUE(Check(true));
  EXPECT_EQ(r.Umax[1], 12);

  r.Uset = 20;  // 7 to 15 around Unom1 10
  EXPECT_FALSE(Check(false));
  EXPECT_EQ(msg, "Uset te groot: 20, maximaal 15; ");
}

}  // namespace
