/*
 * Drives the checks of loads, transformer loads, capacitors, coils, Nultrafo elements and wind
 * turbines, in both refusing and repairing mode. A test typically takes an element on the
 * fixture's 10 kV node, spoils a field, checks without repair and compares the message, then
 * checks with repair and compares the mended field and the adjustment recorded in Notitie. In the
 * check calls the third argument turns repair on and the fourth leaves the description prefix out
 * of the message. Without repair a check stops at its first failure, so a test mends one fault
 * before it expects the next to be reported.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "check/check.h"
#include "model/data.h"
#include "model/naming.h"
#include "model/nieuw.h"

using namespace norvath;

namespace {

// A 10 kV node and a 0.4 kV node that the elements under test hang at.
class ElementCheck : public ::testing::Test {
 protected:
  // Both voltages set limits that later tests count on. The 10 kV of knoop_ is the reference for
  // the voltage ranges, such as the 12 kV ceiling for Unom1, and the 0.4 kV of aarde_ differs on
  // purpose, so that it fails as external earthing node.
  void SetUp() override {
    knoop_ = CreateKnooppunt(nullptr);
    knoop_->Unom = 10;
    aarde_ = CreateKnooppunt(nullptr);
    aarde_->Unom = 0.4;
  }

  // A behaviour that is not constant-power.
  TGedrag* HalfGedrag() {
    // Elements keep a plain pointer to this behaviour. The record is therefore a fixture member,
    // which outlives the elements that are local to a test body.
    half_.Naam = "Half";
    half_.ConstP = 50;
    half_.ConstQ = 100;
    return &half_;
  }

  // A transformer load with a sound 400 kVA D/YN5 type.
  TOwned<TTrafoBel> TrafoBel() {
    // Each value lies within its range, so a test that spoils one field gets a message about that
    // field alone.
    auto e = CreateTrafoBel(knoop_.get());
    TTrafotype& t = *e->TrafoType;
    // The rating also sets the floor for Uk: 4 kW of Pk on 400 kVA is 1 %, so the Uk of 4 below
    // passes.
    t.Snom = 0.4;
    t.Unom1 = 10;
    t.Unom2 = 0.4;
    t.Pnul = 0.6;
    t.Pk = 4;
    t.Uk = 4;
    // Side 1 is needed for a tap range other than zero; with side 0 the check demands that Tapmin
    // and Tapmax are 0.
    t.Tapzijde = 1;
    t.Tapmin = -2;
    t.Tapnom = 0;
    t.Tapmax = 2;
    t.Tapgrootte = 0.25;
    t.Schak1 = sD;
    t.Schak2 = sYN;
    // D with YN asks for an odd clock number; an even one would make this load fail.
    t.Klok = 5;
    return e;
  }

  TOwned<TWindturbine> Windturbine() {
    auto e = CreateWindturbine(knoop_.get());
    // The limit of Pref follows from this power: 1.2 times 2 gives the 2.4 in the wind turbine
    // test.
    e->WindturbineType->Pnom = 2;
    return e;
  }

  // The factories take a bare node pointer, so the fixture owns the nodes and keeps them alive
  // until the elements of the test body are gone.
  TOwned<TKnooppunt> knoop_;
  TOwned<TKnooppunt> aarde_;
  TGedrag half_;
};

// ---- common start ----

TEST(CheckBelastingStart, NilElementNamesTheKind) {
  struct Case {
    std::function<bool(std::string&)> check;
    std::string msg;
  };
  const std::vector<Case> cases = {
      {[](std::string& m) { return CheckTrafoBel(nullptr, m, true, false); },
       "Transformatorbelasting niet toegekend; "},
      {[](std::string& m) { return CheckSpoel(nullptr, m, true, false); }, "Spoel niet toegekend; "},
      {[](std::string& m) { return CheckWindturbine(nullptr, m, true, false); }, "Windturbine niet toegekend; "},
  };
  for (const Case& c : cases) {
    // The old text must be replaced, not extended. Although the prefix is asked for, only the noun
    // appears, as there is no object to describe.
    std::string msg = "old";
    EXPECT_FALSE(c.check(msg));
    EXPECT_EQ(msg, c.msg);
  }
}

// Repair is on in each case, yet the checks fail: a missing node is not something they can fill
// in.
TEST_F(ElementCheck, MissingNodeFailsInRepairWithPrefix) {
  auto b = CreateBelasting(nullptr);
  auto t = CreateTrafoBel(nullptr);
  auto c = CreateCondensator(nullptr);
  auto s = CreateSpoel(nullptr);
  auto n = CreateNultrafo(nullptr);
  auto w = CreateWindturbine(nullptr);
  struct Case {
    TElement* e;
    std::function<bool(std::string&)> check;
  };
  const std::vector<Case> cases = {
      {b.get(), [&](std::string& m) { return CheckBelasting(b.get(), m, true, false); }},
      {t.get(), [&](std::string& m) { return CheckTrafoBel(t.get(), m, true, false); }},
      {c.get(), [&](std::string& m) { return CheckCondensator(c.get(), m, true, false); }},
      {s.get(), [&](std::string& m) { return CheckSpoel(s.get(), m, true, false); }},
      {n.get(), [&](std::string& m) { return CheckNultrafo(n.get(), m, true, false); }},
      {w.get(), [&](std::string& m) { return CheckWindturbine(w.get(), m, true, false); }},
  };
  for (const Case& k : cases) {
    std::string msg = "old";
    EXPECT_FALSE(k.check(msg));
    // The prefix is built with the describing function itself, so this test fixes where the
    // description goes and not how it reads.
    EXPECT_EQ(msg, DescribeKetmarObjectByFlags(k.e, 31, true) + ": knooppunt niet toegekend; ");
  }
}

TEST_F(ElementCheck, PrefixResetAndFactoryElementsPass) {
  auto b = CreateBelasting(knoop_.get());
  auto n = CreateNultrafo(knoop_.get());
  std::string msg = "old";
  // A passing check leaves no text, not even the prefix.
  EXPECT_TRUE(CheckBelasting(b.get(), msg, false, false));
  EXPECT_EQ(msg, "");
  EXPECT_TRUE(CheckNultrafo(n.get(), msg, false, true));
  EXPECT_EQ(msg, "");
  // Unlike the load and the Nultrafo above, these two come from the fixture helpers, which fill in
  // their type data.
  auto w = Windturbine();
  EXPECT_TRUE(CheckWindturbine(w.get(), msg, false, true)) << msg;
  auto t = TrafoBel();
  EXPECT_TRUE(CheckTrafoBel(t.get(), msg, false, true)) << msg;
  // The joined text is empty only when each of the three notes is, so a passing check without
  // repair has recorded no adjustment.
  EXPECT_EQ(b->Notitie + t->Notitie + w->Notitie, "");
}

TEST_F(ElementCheck, TrafoBelWithoutTypeFailsInRepair) {
  auto t = TrafoBel();
  // Dropping the type record leaves nothing to clamp. The check has to report this even in repair
  // mode and must not read through the empty pointer.
  t->TrafoType.reset();
  std::string msg;
  EXPECT_FALSE(CheckTrafoBel(t.get(), msg, true, true));
  EXPECT_EQ(msg, "type niet toegekend; ");
}

// ---- loads ----

TEST_F(ElementCheck, PowerControlNeedsConstantPowerBehaviour) {
  for (bool repair : {true, false}) {
    // A new load for each mode, because repair replaces the behaviour that the other mode needs to
    // find.
    auto b = CreateBelasting(knoop_.get());
    b->Gedrag = HalfGedrag();
    b->PUregeling.Aanwezig = true;
    std::string msg;
    if (repair) {
      EXPECT_TRUE(CheckBelasting(b.get(), msg, true, true));
      EXPECT_EQ(msg, "");
      // Repair points the load at the shared default behaviour; half_ itself is not rewritten to
      // constant power.
      EXPECT_EQ(b->Gedrag, DefaultGedrag());
      EXPECT_EQ(b->Notitie, "Aanpassing van belastingsgedrag: Half --> " + DefaultGedrag()->Naam);
      EXPECT_EQ(DefaultGedrag()->Naam, "Default");
    } else {
      EXPECT_FALSE(CheckBelasting(b.get(), msg, false, true));
      EXPECT_EQ(msg, "Alleen constant-vermogen-gedrag toegestaan bij P-regeling; ");
      EXPECT_EQ(b->Gedrag, &half_);
    }
  }
}

TEST_F(ElementCheck, BehaviourWithoutCurvesIsKeptAndEachCurveTriggersTheRule) {
  auto b = CreateBelasting(knoop_.get());
  b->Gedrag = HalfGedrag();
  std::string msg;
  EXPECT_TRUE(CheckBelasting(b.get(), msg, false, true));
  EXPECT_EQ(b->Gedrag, &half_);
  // P(U) is covered by the previous test. The other two controls are switched on one at a time, so
  // each failure belongs to a single control.
  b->Pfregeling.Aanwezig = true;
  EXPECT_FALSE(CheckBelasting(b.get(), msg, false, true));
  b->Pfregeling.Aanwezig = false;
  b->PIregeling.Aanwezig = true;
  EXPECT_FALSE(CheckBelasting(b.get(), msg, false, true));
}

TEST_F(ElementCheck, MissingBehaviourIsRepairedBeforePowerControl) {
  auto b = CreateBelasting(knoop_.get());
  b->Gedrag = nullptr;
  b->PUregeling.Aanwezig = true;
  std::string msg;
  EXPECT_TRUE(CheckBelasting(b.get(), msg, true, true));
  // The check returns true and still leaves this text, unlike a silent clamp. A caller must judge
  // by the result and not by an empty message.
  EXPECT_EQ(msg, "gedrag niet toegekend; ");
  EXPECT_EQ(b->Gedrag, DefaultGedrag());
  // The missing behaviour is filled in first, so the power control rule finds the default already
  // in place and records no replacement.
  EXPECT_EQ(b->Notitie, "");
  b->Gedrag = nullptr;
  EXPECT_FALSE(CheckBelasting(b.get(), msg, false, true));
  EXPECT_EQ(msg, "gedrag niet toegekend; ");
}

TEST_F(ElementCheck, ControlCurvePointsAreClampedOnlyWhenInUse) {
  auto b = CreateBelasting(knoop_.get());
  // One point of each curve is put out of range, and P(I) gets two. While no control is present,
  // none of them may be reported.
  b->PUregeling.Curve.Input[3] = 1.5;
  b->Pfregeling.Curve.Input_Hz[5] = 80;
  b->PIregeling.Curve.Input[2] = -2;
  b->PIregeling.Curve.Output[4] = 1.5;
  std::string msg;
  EXPECT_TRUE(CheckBelasting(b.get(), msg, false, true));  // no curve in use

  b->PUregeling.Aanwezig = true;
  EXPECT_FALSE(CheckBelasting(b.get(), msg, false, true));
  EXPECT_EQ(msg, "P(U)-curve.Input[3] te groot: 1.5, maximaal 1.2; ");
  // Each control is switched off again before the next goes on; otherwise the earlier curve would
  // fail first and hide the later one.
  b->PUregeling.Aanwezig = false;
  b->Pfregeling.Aanwezig = true;
  EXPECT_FALSE(CheckBelasting(b.get(), msg, false, true));
  EXPECT_EQ(msg, "P(f)-curve.Input[5] te groot: 80, maximaal 70; ");
  b->Pfregeling.Aanwezig = false;
  b->PIregeling.Aanwezig = true;
  EXPECT_FALSE(CheckBelasting(b.get(), msg, false, true));
  EXPECT_EQ(msg, "P(I)-curve.Input[2] te klein: -2, minimaal -1.5; ");

  b->PUregeling.Aanwezig = true;
  b->Pfregeling.Aanwezig = true;
  // With all three controls on, one repairing call must work through every curve. Each bad point
  // moves to the nearest limit, for example 80 to 70 and -2 to -1.5.
  EXPECT_TRUE(CheckBelasting(b.get(), msg, true, true));
  EXPECT_DOUBLE_EQ(b->PUregeling.Curve.Input[3], 1.2);
  EXPECT_DOUBLE_EQ(b->Pfregeling.Curve.Input_Hz[5], 70);
  EXPECT_DOUBLE_EQ(b->PIregeling.Curve.Input[2], -1.5);
  EXPECT_DOUBLE_EQ(b->PIregeling.Curve.Output[4], 1);
  // The same call makes several adjustments, so this one is searched for within the note and not
  // compared with the whole of it.
  EXPECT_NE(b->Notitie.find("Aanpassing van P(I)-curve.Output[4]: 1.5 --> 1"), std::string::npos);
}

TEST_F(ElementCheck, CapacityLimitationTimes) {
  auto b = CreateBelasting(knoop_.get());
  auto add = [&](double begin, double eind) {
    auto c = std::make_unique<TCapaciteitsbeperking>();
    c->BeginTijd = begin;
    c->EindTijd = eind;
    b->Contract->Capaciteitsbeperkingen.push_back(std::move(c));
  };
  // Times are fractions of a day. The first entry is sound, the second ends at 1.25, which is
  // 30:00, and the third begins before midnight.
  add(0.25, 0.5);
  add(0.5, 1.25);
  add(-0.5, 0.5);
  std::string msg;
  EXPECT_FALSE(CheckBelasting(b.get(), msg, false, true));
  EXPECT_EQ(msg, "Eindtijd te groot, maximaal 24:00; ");  // the walk ends at the first failure
  EXPECT_TRUE(CheckBelasting(b.get(), msg, true, true));
  // An end beyond 24:00 is not clamped to 1 but loses its whole day, 1.25 becoming 0.25. A
  // negative begin is set to 0.
  EXPECT_DOUBLE_EQ(b->Contract->Capaciteitsbeperkingen[1]->EindTijd, 0.25);
  EXPECT_DOUBLE_EQ(b->Contract->Capaciteitsbeperkingen[2]->BeginTijd, 0);
}

// ---- external earthing ----

// The shunt coil's external earthing node; the other elements' are tested
// with the checks both products share (check_element_test.cpp).
TEST_F(ElementCheck, ExternalEarthingNodeMustMatchTheVoltage) {
  auto s = CreateSpoel(knoop_.get());
  // The pointers lead into the element's own fields, so the loop can set and inspect them without
  // knowing the kind of element.
  struct Case {
    int32_t* N;
    TKnooppunt** Aarding;
    std::string* Note;
    std::function<bool(std::string&, bool)> check;
  };
  const std::vector<Case> cases = {
      {&s->N, &s->AardingsKnooppunt, &s->Notitie,
       [&](std::string& m, bool r) { return CheckSpoel(s.get(), m, r, true); }},
  };
  for (const Case& k : cases) {
    std::string msg;
    *k.N = 2;
    *k.Aarding = nullptr;  // no external node: nothing to test
    EXPECT_TRUE(k.check(msg, false));
    *k.Aarding = aarde_.get();
    EXPECT_FALSE(k.check(msg, false));
    EXPECT_EQ(msg, "Unom van het externe aardingsknooppunt te klein: 0.4, minimaal 10; ");
    EXPECT_TRUE(k.check(msg, true));
    EXPECT_EQ(msg, "");
    // Repair gives up the earthing setting and does not touch the node's voltage. N is therefore
    // set to 2 again before the matching case below.
    EXPECT_EQ(*k.N, 0);
    EXPECT_EQ(*k.Note, "Aanpassing van Sterpuntaarding: 2 --> 0");
    *k.N = 2;
    aarde_->Unom = 10;
    EXPECT_TRUE(k.check(msg, false));
    // Puts back the fixture's voltage, so that a further row in the table would again start from a
    // mismatch.
    aarde_->Unom = 0.4;
  }
}

// ---- transformer loads ----

TEST_F(ElementCheck, TrafoBelClockParity) {
  // The rows show the parity rule. Y against D or Z needs an odd clock number; D with D, Y with Y
  // and Z with D need an even one. When either winding is sGeen, parity is not tested. Repair
  // writes -1 where odd is needed and 0 where even is needed.
  struct Case {
    TSchakeling s1, s2;
    int8_t klok;
    bool ok;             // without repair
    int8_t repaired;     // Klok after repair
    std::string msg;     // without repair
  };
  const std::vector<Case> cases = {
      {sD, sYN, 0, false, -1, "even klokgetal: 0; "},
      {sD, sYN, 11, true, 11, ""},
      {sY, sY, 5, false, 0, "oneven klokgetal: 5; "},
      {sYN, sYN, 6, true, 6, ""},
      {sZN, sD, 3, false, 0, "oneven klokgetal: 3; "},
      {sD, sD, 4, true, 4, ""},
      {sYN, sZN, 2, false, -1, "even klokgetal: 2; "},
      {sZ, sY, 1, true, 1, ""},
      {sGeen, sD, 3, true, 3, ""},
      {sD, sGeen, 2, true, 2, ""},
  };
  for (const Case& c : cases) {
    auto t = TrafoBel();
    t->TrafoType->Schak1 = c.s1;
    t->TrafoType->Schak2 = c.s2;
    t->TrafoType->Klok = c.klok;
    std::string msg;
    // The call without repair leaves Klok alone, so the repairing call below starts from the same
    // value. The unary plus prints the int8_t as a number and not as a character.
    EXPECT_EQ(CheckTrafoBel(t.get(), msg, false, true), c.ok) << +c.klok;
    EXPECT_EQ(msg, c.msg);
    EXPECT_TRUE(CheckTrafoBel(t.get(), msg, true, true));
    EXPECT_EQ(msg, "");
    EXPECT_EQ(t->TrafoType->Klok, c.repaired);
    const std::string note = c.repaired == c.klok ? std::string()
                                                  : "Aanpassing van Klokgetal: " + std::to_string(c.klok) +
                                                        " --> " + std::to_string(c.repaired);
    EXPECT_EQ(t->Notitie, note);
  }
}

TEST_F(ElementCheck, TrafoBelTypeRanges) {
  struct Case {
    std::function<void(TTrafoBel&)> set;
    std::string msg;  // without repair
    // Tests the value after repair, which is not always the limit named in the message: Unom1 of
    // 20 goes back to 10 and not to the maximum of 12.
    std::function<bool(const TTrafoBel&)> repaired;
  };
  // The uk row spoils Pk and not Uk: 40 kW on 400 kVA is 10 %, which lifts the minimum above the
  // Uk of 4. Repair then raises Uk and leaves the check passing.
  const std::vector<Case> cases = {
      {[](TTrafoBel& t) { t.TrafoType->Unom2 = 0; }, "Unom2 te klein: 0, minimaal 0.001; ",
       [](const TTrafoBel& t) { return t.TrafoType->Unom2 == 0.4; }},
      {[](TTrafoBel& t) { t.TrafoType->Unom1 = 20; }, "Unom1 te groot: 20, maximaal 12; ",
       [](const TTrafoBel& t) { return t.TrafoType->Unom1 == 10; }},
      {[](TTrafoBel& t) { t.TrafoType->Snom = 0; }, "Snom te klein: 0, minimaal 0.001; ",
       [](const TTrafoBel& t) { return t.TrafoType->Snom == 0.001; }},
      {[](TTrafoBel& t) { t.TrafoType->Pk = 40; }, "uk te klein: 4, minimaal 10; ",
       [](const TTrafoBel& t) { return t.TrafoType->Uk == 10; }},
      {[](TTrafoBel& t) { t.EigenBmax = 200; }, "Bmax te groot: 200, maximaal 150; ",
       [](const TTrafoBel& t) { return t.EigenBmax == 150; }},
      {[](TTrafoBel& t) { t.TrafoType->Tapzijde = 0; }, "Trapmin te klein: -2, minimaal 0; ",
       [](const TTrafoBel& t) { return t.TrafoType->Tapmin == 0 && t.TrafoType->Tapmax == 0; }},
      {[](TTrafoBel& t) { t.TrafoType->Tapnom = 5; }, "Trapnom te groot: 5, maximaal 2; ",
       [](const TTrafoBel& t) { return t.TrafoType->Tapnom == 2; }},
      {[](TTrafoBel& t) {
         // A nominal tap of 1 shows where repair takes its value from: Trapstand becomes Tapnom,
         // not the nearest limit -2 and not 0.
         t.TrafoType->Tapnom = 1;
         t.Trapstand = -7;
       },
       "Trapstand te klein: -7, minimaal -2; ", [](const TTrafoBel& t) { return t.Trapstand == 1; }},
      {[](TTrafoBel& t) { t.TrafoType->Tapgrootte = 1.5; }, "Trapgrootte te groot: 1.5, maximaal 1; ",
       [](const TTrafoBel& t) { return t.TrafoType->Tapgrootte == 1; }},
      {[](TTrafoBel& t) { t.PV.Groei = nullptr; }, "groei niet toegekend; ",
       [](const TTrafoBel& t) { return t.PV.Groei == GeenGroei(); }},
  };
  for (const Case& c : cases) {
    auto t = TrafoBel();
    c.set(*t);
    std::string msg;
    EXPECT_FALSE(CheckTrafoBel(t.get(), msg, false, true));
    EXPECT_EQ(msg, c.msg);
    EXPECT_TRUE(CheckTrafoBel(t.get(), msg, true, true));
    EXPECT_TRUE(c.repaired(*t)) << c.msg;
  }
}

// ---- capacitors and coils ----


TEST_F(ElementCheck, CapacitorFilterAndVoltageRanges) {
  auto c = CreateCondensator(knoop_.get());
  c->PassiefFilter.Frequentie = 6000;
  std::string msg;
  EXPECT_FALSE(CheckCondensator(c.get(), msg, false, true));
  EXPECT_EQ(msg, "Filterfrequentie te groot: 6000, maximaal 5000; ");
  // The frequency has to be mended first, as its failure would end the check before the quality is
  // reached.
  c->PassiefFilter.Frequentie = 0;
  c->PassiefFilter.Kwaliteit = -1;
  EXPECT_FALSE(CheckCondensator(c.get(), msg, false, true));
  EXPECT_EQ(msg, "Filterkwaliteit te klein: -1, minimaal 0; ");
  c->PassiefFilter.Kwaliteit = 0;

  // Switching voltages are tested only when the control is on; Uuit at or above Uin.
  c->SpanningsRegeling.Uin = 10.5;
  c->SpanningsRegeling.Uuit = 10;
  EXPECT_TRUE(CheckCondensator(c.get(), msg, false, true));
  c->SpanningsRegeling.Aan = true;
  EXPECT_FALSE(CheckCondensator(c.get(), msg, false, true));
  EXPECT_EQ(msg, "Uuit te klein: 10, minimaal 10.5; ");
  // Uin is mended before Uuit is tested. In the other order Uuit would be held against a Uin of
  // 20, whereas now 10 is valid and stays.
  c->SpanningsRegeling.Uin = 20;
  EXPECT_TRUE(CheckCondensator(c.get(), msg, true, true));
  EXPECT_EQ(c->SpanningsRegeling.Uin, 10);   // reset to U
  EXPECT_EQ(c->SpanningsRegeling.Uuit, 10);  // then within Uin .. 1.2 U
}

TEST_F(ElementCheck, CoilNeedsUinAtOrAboveUuit) {
  auto s = CreateSpoel(knoop_.get());
  // The demand is the reverse of the capacitor's: here Uin may not lie below Uuit.
  s->Uuit = 10.5;
  s->Uin = 10;
  std::string msg;
  EXPECT_TRUE(CheckSpoel(s.get(), msg, false, true));  // no control: not tested
  s->Regeling = true;
  EXPECT_FALSE(CheckSpoel(s.get(), msg, false, true));
  EXPECT_EQ(msg, "Uin te klein: 10, minimaal 10.5; ");
  EXPECT_TRUE(CheckSpoel(s.get(), msg, true, true));
  // Repair raises Uin to Uuit and leaves Uuit where it was.
  EXPECT_EQ(s->Uin, 10.5);
  EXPECT_EQ(s->Notitie, "Aanpassing van Uin: 10 --> 10.5");
  // The limit follows the node: 0.8 times 10 kV is 8. The voltages mended above no longer fail, so
  // Unom is the fault reported.
  s->Unom = 7;
  EXPECT_FALSE(CheckSpoel(s.get(), msg, false, true));
  EXPECT_EQ(msg, "Unom te klein: 7, minimaal 8; ");
}

// ---- wind turbines ----

TEST_F(ElementCheck, WindturbineCountFailsInBothModes) {
  auto w = Windturbine();
  // A count outside 1 to 99 is refused and not clamped, so repair mode gives the same kind of
  // failure as the plain check.
  w->Aantal = 0;
  std::string msg;
  EXPECT_FALSE(CheckWindturbine(w.get(), msg, true, true));
  EXPECT_EQ(msg, "Aantal te klein: 0, minimaal 1; ");
  w->Aantal = 100;
  EXPECT_FALSE(CheckWindturbine(w.get(), msg, false, true));
  EXPECT_EQ(msg, "Aantal te groot: 100, maximaal 99; ");
}

TEST_F(ElementCheck, WindturbineWindSpeedsAndPower) {
  auto w = Windturbine();
  // The upper limit of the cut-in speed is the nominal speed, so lowering WindNom to 4 makes a
  // cut-in of 5 too high.
  w->WindturbineType->WindNom = 4;
  w->WindturbineType->WindCutIn = 5;
  std::string msg;
  EXPECT_FALSE(CheckWindturbine(w.get(), msg, false, true));
  EXPECT_EQ(msg, "Cut-in windsnelheid te groot: 5, maximaal 4; ");
  EXPECT_TRUE(CheckWindturbine(w.get(), msg, true, true));
  EXPECT_EQ(w->WindturbineType->WindCutIn, 4);
  EXPECT_EQ(w->Notitie, "Aanpassing van Cut-in windsnelheid: 5 --> 4");

  // A second turbine, so that the speeds changed above play no part in the tests of Pref and the
  // cutted-out speed.
  auto v = Windturbine();
  v->Pref = 3;
  EXPECT_FALSE(CheckWindturbine(v.get(), msg, false, true));
  EXPECT_EQ(msg, "Pref te groot: 3, maximaal 2.4; ");
  // Back in range, or Pref would be reported again before the wind speed.
  v->Pref = 0;
  v->WindturbineType->WindCuttedOut = 20;  // below cutting-out 25
  EXPECT_FALSE(CheckWindturbine(v.get(), msg, false, true));
  EXPECT_EQ(msg, "Cutted-out windsnelheid te klein: 20, minimaal 25; ");
}

TEST_F(ElementCheck, WindturbineReactiveControlByKind) {
  auto w = Windturbine();
  // Both faults stay in place while the kind changes, so the messages show which field belongs to
  // which kind of control.
  w->Inverter.Qregeling.Cosref = 0;
  w->Inverter.Qregeling.Curve.Output[2] = 1;
  std::string msg;
  EXPECT_FALSE(CheckWindturbine(w.get(), msg, false, true));
  EXPECT_EQ(msg, "cos phi te klein: 0, minimaal 0.1; ");
  w->Inverter.Qregeling.Soort = 1;
  EXPECT_FALSE(CheckWindturbine(w.get(), msg, false, true));
  EXPECT_EQ(msg, "Q-curve.Output[2] te groot: 1, maximaal 0.75; ");
  EXPECT_TRUE(CheckWindturbine(w.get(), msg, true, true));
  EXPECT_EQ(w->Inverter.Qregeling.Curve.Output[2], 0.75);
  EXPECT_EQ(w->Inverter.Qregeling.Cosref, 0);  // not tested for a curve control
  // A kind above 2 fails outright here; the call is made without repair, so the kind has to be set
  // back by hand below.
  w->Inverter.Qregeling.Soort = 3;
  EXPECT_FALSE(CheckWindturbine(w.get(), msg, false, true));
  EXPECT_EQ(msg, "Q-regelingsoort te groot: 3, maximaal 2; ");
  w->Inverter.PUregeling.Aanwezig = true;
  // The kind is made valid again so that the P(U) point is the fault reported. For a turbine this
  // control sits in the inverter, and its output may not be negative.
  w->Inverter.Qregeling.Soort = 2;
  w->Inverter.PUregeling.Curve.Output[5] = -0.5;
  EXPECT_FALSE(CheckWindturbine(w.get(), msg, false, true));
  EXPECT_EQ(msg, "P(U)-curve.Output[5] te klein: -0.5, minimaal 0; ");
}

}  // namespace
