// The element and connection checks of the Dorv build: its own forms of the
// source and machine checks, the shared load, capacitor, earthing-transformer,
// battery and PV checks without the Ketmar rows, and the connection check.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "check/check.h"
#include "dorv/model/aansluiting.h"
#include "model/asynmach.h"
#include "model/naming.h"
#include "model/nieuw.h"
#include "check/element_support.h"
#include "platform/Utils.h"

using namespace norvath;
using namespace norvath::checktest;

namespace {

// The Dorv checks at a low-voltage node.
class DorvCheckElement : public ElementAtNode {
 protected:
  DorvCheckElement() : ElementAtNode(0.4) {}
};

// Builds the expected prefix from the element as it is at the time of the call. A test whose
// repair changes the name has to call this before the check.
std::string Prefix(const TElement* e) { return DescribeKetmarObjectByFlags(e, 31, true) + ": "; }

// A connection check without prefix, which appends to what the message
// holds: here an empty message.
bool CheckAansluitingAlone(TAansluiting* a, std::string& msg, bool repair) {
  // In this mode CheckAansluiting keeps what the message holds, so text from an earlier call would
  // otherwise end up in the comparison.
  msg.clear();
  return CheckAansluiting(a, msg, repair, true);
}

}  // namespace

TEST(DorvCheckFrame, NilConnection) {
  std::string msg = "earlier";
  // The appending mode is asked for, yet the earlier text is replaced. A null connection also
  // fails with repair on, as there is no object to work on.
  EXPECT_FALSE(CheckAansluiting(nullptr, msg, true, true));
  EXPECT_EQ(msg, "Aansluiting niet toegekend; ");
}

// Every element the factories make at a low-voltage node passes in both
// modes, and a passing check leaves an empty message.
TEST_F(DorvCheckElement, NewElementsPass) {
  auto patroon = ProfileFromTo(1, 1);
  // The elements are created anew for each mode, so nothing done in the first pass can help the
  // second.
  for (bool repair : {false, true}) {
    auto bron = CreateNetvoeding(Knoop.get());
    auto bel = CreateBelasting(Knoop.get());
    auto cond = CreateCondensator(Knoop.get());
    auto nul = CreateNultrafo(Knoop.get());
    auto accu = CreateAccu(Knoop.get());
    auto pv = CreatePV(Knoop.get());
    auto aansl = CreateAansluiting(Knoop.get());
    // Text left over on purpose: the comparison after the first check shows that a pass also
    // removes what was there before.
    Msg = "earlier";
    EXPECT_TRUE(CheckNetvoeding(bron.get(), Msg, repair, false)) << Msg;
    EXPECT_EQ(Msg, "");
    EXPECT_TRUE(CheckBelasting(bel.get(), Msg, repair, false)) << Msg;
    EXPECT_TRUE(CheckCondensator(cond.get(), Msg, repair, false)) << Msg;
    EXPECT_TRUE(CheckNultrafo(nul.get(), Msg, repair, false)) << Msg;
    EXPECT_TRUE(CheckAccu(accu.get(), Msg, repair, false)) << Msg;
    EXPECT_TRUE(CheckPV(pv.get(), Msg, repair, false)) << Msg;
    EXPECT_TRUE(CheckAansluiting(aansl.get(), Msg, repair, false)) << Msg;
    EXPECT_EQ(Msg, "");
    // The joined notes are empty only if each note is empty, so this shows in one comparison that
    // repair mode logged no change to an element that was already in order.
    EXPECT_EQ(bron->Notitie + bel->Notitie + cond->Notitie + nul->Notitie + accu->Notitie + pv->Notitie +
                  aansl->Notitie,
              "");
  }
}

// ---- Source ----

TEST_F(DorvCheckElement, NetvoedingVoltageBandAndShortCircuitPower) {
  // One source with its two voltages and short-circuit power, and the voltages expected after the
  // check.
  struct Row {
    double umin, umax, sk2nom;
    bool repair, ok;
    const char* msg;
    double uminAfter, umaxAfter;
  };
  // Repair resets a voltage to 0.4 and does not clamp it to the violated bound: Umin 0.1 has the
  // bound 0.2 but becomes 0.4, and Umax 0.7 also becomes 0.4.
  const Row rows[] = {
      {0.4, 0.42, 10, false, true, "", 0.4, 0.42},
      {0.1, 0.42, 10, false, false, "Umin te klein: 0.1, minimaal 0.2; ", 0.1, 0.42},
      {0.1, 0.42, 10, true, true, "", 0.4, 0.42},
      {0.4, 0.3, 10, false, false, "Umax te klein: 0.3, minimaal 0.4; ", 0.4, 0.3},
      {0.4, 0.7, 10, true, true, "", 0.4, 0.4},
      // The short-circuit power is never repaired.
      {0.4, 0.42, -1, true, false, "Sk\"nom te klein: -1, minimaal 0; ", 0.4, 0.42},
  };
  for (const Row& r : rows) {
    auto bron = CreateNetvoeding(Knoop.get());
    bron->Umin = r.umin;
    bron->Umax = r.umax;
    bron->Sk2nom = r.sk2nom;
    // The message is not cleared between rows. A passing row after a failing one still expects an
    // empty text, so this check starts its message afresh even without prefix, unlike
    // CheckAansluiting.
    EXPECT_EQ(CheckNetvoeding(bron.get(), Msg, r.repair, true), r.ok) << r.msg;
    EXPECT_EQ(Msg, r.msg);
    EXPECT_EQ(bron->Umin, r.uminAfter);
    EXPECT_EQ(bron->Umax, r.umaxAfter);
  }
}


// ---- Synchronous generator ----

TEST_F(DorvCheckElement, SynGenSetPointByNodeLevel) {
  // The set point is in kV, but at low voltage it is compared and reported as a phase voltage in
  // whole volts.
  struct Row {
    double unom, uref;
    bool ok;
    const char* msg;
  };
  // Worked at 0.4 kV: half of it over the square root of 3 is 115.47 V, rounded to 115, and one
  // and a half times gives 346.41, rounded to 346. A set point of 0.198 gives 114.3, rounds to 114
  // and fails, while 0.199 is saved by rounding.
  const Row rows[] = {
      // Low voltage: phase voltages in whole volts, 133 within 115 .. 346.
      {0.4, 0.23, true, ""},
      {0.4, 0.2, true, ""},    // 115.47 rounds to 115
      {0.4, 0.199, true, ""},  // 114.89 rounds to 115
      {0.4, 0.198, false, "Uref te klein: 114, minimaal 115; "},
      {0.4, 0.6, true, ""},    // 346.41 rounds to 346
      {0.4, 0.601, false, "Uref te groot: 347, maximaal 346; "},
      // Above 1 kV in volts against half and one and a half times Unom.
      {10, 5, true, ""},
      {10, 4.9, false, "Uref te klein: 4900, minimaal 5000; "},
      {10, 15.1, false, "Uref te groot: 15100, maximaal 15000; "},
  };
  for (const Row& r : rows) {
    // Both modes expect the same result and message, so a set point out of range is reported and
    // never repaired.
    for (bool repair : {false, true}) {
      // The node is shared by all rows, so its voltage has to be set again each time.
      Knoop->Unom = r.unom;
      auto gen = GoodSynGen(Knoop.get());
      gen->Regeling = sgrU;
      gen->UQstatiek = 4;
      gen->Uref = r.uref;
      EXPECT_EQ(CheckSynGen(gen.get(), Msg, repair, true), r.ok) << r.unom << " " << r.uref;
      EXPECT_EQ(Msg, r.msg) << r.unom << " " << r.uref;
      // A failing set point must also come out unchanged with repair on.
      EXPECT_EQ(gen->Uref, r.uref);
    }
  }
}

TEST_F(DorvCheckElement, SynGenLeavesTheKetmarExcitationData) {
  auto gen = GoodSynGen(Knoop.get());
  // These two type values are bait: the exact message and note below name only Cosref, so the
  // check neither reports nor changes them.
  gen->SynGenType->Bekrachtiging = 7;
  gen->SynGenType->Ufmax = 9;
  gen->Regeling = sgrCos;
  gen->Cosref = 2;
  EXPECT_FALSE(CheckSynGen(gen.get(), Msg, false, true));
  EXPECT_EQ(Msg, "Cosref te groot: 2, maximaal 1; ");
  EXPECT_TRUE(CheckSynGen(gen.get(), Msg, true, true)) << Msg;
  // The note has one entry, Cosref clamped from 2 to its maximum 1.
  EXPECT_EQ(gen->Notitie, "Aanpassing van Cosref: 2 --> 1");
  EXPECT_EQ(gen->SynGenType->Bekrachtiging, 7);
}

// ---- External earthing node ----


// ---- Asynchronous machines ----

TEST_F(DorvCheckElement, AsynGenSpeedAndBreakdownTorque) {
  auto gen = CreateAsynGen(Knoop.get());
  gen->AsynGenType->Unom = 0.4;
  gen->AsynGenType->Pnom = 1;
  gen->AsynGenType->Toerental = 10;
  EXPECT_FALSE(CheckAsynGen(gen.get(), Msg, false, true));
  EXPECT_EQ(Msg, "Toerental te klein: 10, minimaal 60; ");
  // Set only after the first call, whose message therefore names the speed alone. The repair run
  // then has two values to change and logs the speed before the torque.
  gen->AsynGenType->KippKoppel = 900;
  EXPECT_TRUE(CheckAsynGen(gen.get(), Msg, true, true)) << Msg;
  EXPECT_EQ(gen->Notitie, "Aanpassing van Toerental: 10 --> 60\r\nAanpassing van Kippkoppel: 900 --> 500");

  // Too few load points: the curve fit fails in both modes.
  gen->AsynGenType->p2 = 0.5;
  gen->AsynGenType->cos2 = 0.8;
  gen->AsynGenType->p3 = gen->AsynGenType->p4 = gen->AsynGenType->p5 = 0;
  // The speed and torque were repaired to 60 and 500 above, so the curve is the only complaint
  // left, and repair cannot supply the points it lacks.
  for (bool repair : {false, true}) {
    EXPECT_FALSE(CheckAsynGen(gen.get(), Msg, repair, true));
    EXPECT_EQ(Msg, "p-cos-curve heeft minder dan drie records; ");
  }
}

TEST_F(DorvCheckElement, AsynMotSinglePhase) {
  // The motor's phase counts only when it is single-phase: the last row passes with phase 0. The
  // single-phase flag also changes the voltage window. At 0.4 kV the phase voltage is 0.231, and
  // 0.8 and 1.2 times that give 0.185 and 0.277. A three-phase type is held against the node
  // voltage itself, with 0.8 x 0.4 = 0.32 as minimum.
  struct Row {
    bool eenfasig;
    double typeUnom;
    int8_t fase;
    bool ok;
    const char* msg;
  };
  // The phase window at 0.4 kV: 0.185 .. 0.277.
  const Row rows[] = {
      {true, 0.23, 1, true, ""},
      {true, 0.23, 0, false, "Fase te klein: 0, minimaal 1; "},
      {true, 0.23, 4, false, "Fase te groot: 4, maximaal 3; "},
      {true, 0.4, 2, false, "Unom te groot: 0.4, maximaal 0.277; "},
      {true, 0.184, 2, false, "Unom te klein: 0.184, minimaal 0.185; "},
      {false, 0.23, 0, false, "Unom te klein: 0.23, minimaal 0.32; "},
      {false, 0.4, 0, true, ""},
  };
  for (const Row& r : rows) {
    // Neither the phase nor the type's voltage is repaired, so each row expects the same outcome
    // in both modes.
    for (bool repair : {false, true}) {
      auto mot = GoodAsynMot(Knoop.get());
      mot->AsynMotType->Eenfasig = r.eenfasig;
      mot->AsynMotType->Unom = r.typeUnom;
      mot->Fase = r.fase;
      EXPECT_EQ(CheckAsynMot(mot.get(), Msg, repair, true), r.ok) << r.msg;
      EXPECT_EQ(Msg, r.msg);
      // The type's voltage is never reset.
      EXPECT_EQ(mot->AsynMotType->Unom, r.typeUnom);
    }
  }
}



// ---- Load, capacitor ----

TEST_F(DorvCheckElement, BelastingGrowthAndProfile) {
  auto bel = CreateBelasting(Knoop.get());
  bel->Groei = nullptr;
  bel->Gedrag = nullptr;  // a Dorv load's behaviour is not tested
  // Both references are null, but the message names only the growth.
  EXPECT_FALSE(CheckBelasting(bel.get(), Msg, false, true));
  EXPECT_EQ(Msg, "groei niet toegekend; ");
  // Repair supplies a growth but leaves the behaviour null, so code that uses a checked load
  // cannot count on Gedrag being set.
  EXPECT_TRUE(CheckBelasting(bel.get(), Msg, true, true));
  EXPECT_NE(bel->Groei, nullptr);
  EXPECT_EQ(bel->Gedrag, nullptr);
}


// ---- Battery, PV ----

TEST_F(DorvCheckElement, AccuPhaseOfASinglePhaseBattery) {
  auto accu = CreateAccu(Knoop.get());
  accu->Fase = 0;
  // Phase 0 is accepted as long as the battery is not single-phase.
  EXPECT_TRUE(CheckAccu(accu.get(), Msg, true, true)) << Msg;
  accu->Eenfasig = true;
  // Once the battery is single-phase the same 0 fails in both modes, since repair does not choose
  // a phase.
  for (bool repair : {false, true}) {
    EXPECT_FALSE(CheckAccu(accu.get(), Msg, repair, true));
    EXPECT_EQ(Msg, "Fase te klein: 0, minimaal 1; ");
  }
  accu->Fase = 3;
  EXPECT_TRUE(CheckAccu(accu.get(), Msg, false, true)) << Msg;
}



// ---- Connection ----

TEST_F(DorvCheckElement, AansluitingOnlyAtLowVoltage) {
  struct Row {
    double unom;
    bool ok;
  };
  // The limit includes 1 kV itself: 1 passes and 10 fails.
  for (const Row& r : {Row{10, false}, Row{1, true}, Row{0.4, true}}) {
    Knoop->Unom = r.unom;
    auto a = CreateAansluiting(Knoop.get());
    EXPECT_EQ(CheckAansluiting(a.get(), Msg, true, false), r.ok) << r.unom;
    // A failing check puts the element's description before the complaint. A passing one leaves
    // nothing, not even the description.
    EXPECT_EQ(Msg, r.ok ? "" : Prefix(a.get()) + "niet aan LS-knooppunt; ");
  }
  // Without a node there is no voltage to judge, so the missing node is the only complaint, and
  // repair cannot supply one.
  auto los = CreateAansluiting(nullptr);
  EXPECT_FALSE(CheckAansluitingAlone(los.get(), Msg, true));
  EXPECT_EQ(Msg, "knooppunt niet toegekend; ");
}

TEST_F(DorvCheckElement, AansluitingGMItems) {
  // Declared before the connection because the items keep a plain pointer to it. Locals are
  // destroyed in reverse order, so the type outlives them.
  TGMType gmtype;
  auto a = CreateAansluiting(Knoop.get());
  for (int i = 0; i < 2; ++i) {
    a->GMs.push_back(std::make_unique<TGM>());
    // The list holds the items by a more general type. The cast is valid because a TGM was added
    // on the line above.
    auto& gm = static_cast<TGM&>(*a->GMs.back());
    gm.GMtype = &gmtype;
    gm.P = 1;
    gm.CosPhi = 0.9;
  }
  auto& tweede = static_cast<TGM&>(*a->GMs[1]);
  // The fault is put in the second item, so the test also shows that the check goes on past a
  // first item that passes.
  tweede.CosPhi = 0;
  EXPECT_FALSE(CheckAansluitingAlone(a.get(), Msg, false));
  // The complaint does not say which item failed.
  EXPECT_EQ(Msg, "CosPhi te klein: 0, minimaal 0.1; ");
  EXPECT_TRUE(CheckAansluitingAlone(a.get(), Msg, true)) << Msg;
  EXPECT_EQ(tweede.CosPhi, 0.1);
  // A GM item without type fails, also under repair.
  tweede.GMtype = nullptr;
  EXPECT_FALSE(CheckAansluitingAlone(a.get(), Msg, true));
  EXPECT_EQ(Msg, "GM-type niet toegekend; ");
}

TEST_F(DorvCheckElement, AansluitingHeatPumpYearOfBuilding) {
  // One year of building, checked in the given mode, with the year, message and note expected
  // afterwards.
  struct Row {
    int32_t jaar;
    bool repair, ok;
    int32_t after;
    const char* msg;
    const char* note;
  };
  // Year 0 passes and stays 0 even under repair, although it lies outside 1900 to 2100. Other
  // years are clamped: 1850 goes to 1900 and 2200 to 2100.
  const Row rows[] = {
      {0, false, true, 0, "", ""},
      {0, true, true, 0, "", ""},
      {1850, false, false, 1850, "Warmtepomp.Woningbouwjaar te klein: 1850, minimaal 1900; ", ""},
      {1850, true, true, 1900, "", "Aanpassing van Warmtepomp.Woningbouwjaar: 1850 --> 1900"},
      {2200, true, true, 2100, "", "Aanpassing van Warmtepomp.Woningbouwjaar: 2200 --> 2100"},
  };
  auto patroon = ProfileFromTo(1, 1);
  for (const Row& r : rows) {
    auto a = CreateAansluiting(Knoop.get());
    // Without this flag the heat pump would not be tested at all and every row would pass.
    a->Warmtepomp.Aanwezig = true;
    a->Warmtepomp.Aantal = 1;
    a->Warmtepomp.Cosnom = -0.9;  // the sign is a direction, the size is tested
    a->Warmtepomp.Patroon = patroon.get();
    a->Warmtepomp.Bouwjaar = r.jaar;
    EXPECT_EQ(CheckAansluitingAlone(a.get(), Msg, r.repair), r.ok) << r.jaar;
    EXPECT_EQ(Msg, r.msg);
    EXPECT_EQ(a->Warmtepomp.Bouwjaar, r.after);
    // The note must match exactly, so it also shows that the negative Cosnom was accepted without
    // an adjustment.
    EXPECT_EQ(a->Notitie, r.note);
  }
}

TEST_F(DorvCheckElement, AansluitingPartsBehindTheMeter) {
  auto patroon = ProfileFromTo(1, 1);
  // Each row takes a new connection and spoils one part of it. The functions that need the profile
  // capture it by reference, so it must live until the loop has run.
  struct Row {
    const char* name;
    std::function<void(TAansluiting&)> setUp;
    const char* msg;  // without repair
  };
  const Row rows[] = {
      {"Ra is never repaired", [](TAansluiting& a) { a.Ra = -1; }, "Ra te klein: -1, minimaal 0; "},
      {"PV phases",
       [&](TAansluiting& a) {
         a.PV.Aanwezig = true;
         a.PV.Patroon = patroon.get();
         a.PV.Inverter.Qregeling.Cosref = 1;
         a.PV.Inverter.Fasen = 5;
       },
       "PV.Inverter.fase(n) te groot: 5, maximaal 4; "},
      {"wind turbine names joined",
       [&](TAansluiting& a) {
         a.Windmolen.Aanwezig = true;
         a.Windmolen.Patroon = patroon.get();
         // The size is tested here and also reported: -0.05 appears in the message as 0.05.
         a.Windmolen.Inverter.Qregeling.Cosref = -0.05;
       },
       "Windmolen.Inverter.cos phi te klein: 0.05, minimaal 0.1; "},
      {"battery Pref against the inverter",
       [&](TAansluiting& a) {
         a.Accu.Aanwezig = true;
         a.Accu.Patroon = patroon.get();
         // The inverter's Snom of 2 sets the limit for Pref, so 3 is too large.
         a.Accu.Inverter.Snom = 2;
         a.Accu.Inverter.Cosref = 1;
         a.Accu.Pref = 3;
       },
       "Accu.Pref te groot: 3, maximaal 2; "},
      {"a part without its flag is not tested",
       [](TAansluiting& a) {
         // With the PV flag set, 5 phases already fail in the row above. Here 9 passes because the
         // part is not marked as present.
         a.PV.Inverter.Fasen = 9;
         a.Accu.Pref = 1e6;
       },
       ""},
  };
  for (const Row& r : rows) {
    auto a = CreateAansluiting(Knoop.get());
    r.setUp(*a);
    // The expected result follows from the message: an empty text means that the check must pass.
    EXPECT_EQ(CheckAansluitingAlone(a.get(), Msg, false), *r.msg == '\0') << r.name;
    EXPECT_EQ(Msg, r.msg) << r.name;
  }
}

TEST_F(DorvCheckElement, AansluitingWithoutPrefixAppends) {
  auto a = CreateAansluiting(Knoop.get());
  a->Lengte = -3;
  Msg = "Kabel K1: ";
  // The caller's text stays in front of the complaint, which lets a cable put its own description
  // there.
  EXPECT_FALSE(CheckAansluiting(a.get(), Msg, false, true));
  EXPECT_EQ(Msg, "Kabel K1: Lengte te klein: -3, minimaal 0; ");
  Msg = "Kabel K1: ";
  EXPECT_TRUE(CheckAansluiting(a.get(), Msg, true, true));
  // After a pass the caller's text is still there, so the caller has to drop it itself.
  EXPECT_EQ(Msg, "Kabel K1: ");
  EXPECT_EQ(a->Lengte, 0);
  // With prefix the message starts afresh.
  a->Naam = "A'1";
  // Taken while the name still has its quote. The check builds its prefix before it repairs the
  // name, so a description made afterwards would not match.
  const std::string before = Prefix(a.get());
  a->Ra = -1;
  EXPECT_FALSE(CheckAansluiting(a.get(), Msg, true, false));
  EXPECT_EQ(Msg, before + "Ra te klein: -1, minimaal 0; ");
  // One call can repair a field and still fail: the quote is replaced although Ra is refused. A
  // false result therefore does not mean that the connection is unchanged.
  EXPECT_EQ(a->Naam, "A_1");
}
