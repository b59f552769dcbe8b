/*
 * Pins down how protection types and the secondary objects that carry them are checked: which
 * values pass, which text a failure gives and what repair changes. The type checks get a struct,
 * append failures to msg and put repairs in note; the object checks replace msg and put repairs in
 * the object's Notitie. Messages are compared whole, so they also fix the order of the tests and
 * the point where a check stops. Many tests run one object without repair first and with it after,
 * which relies on the first call leaving the data alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "check/check.h"
#include "model/naming.h"
#include "model/nieuw.h"

using namespace norvath;

namespace {

// A current-protection type as a breaker's factory makes it, of a setting kind.
TStroomType StroomType(int8_t Soort) {
  TStroomType t;
  // Afval has a minimum of 0.5, as the 0.4 case below shows. A valid value here keeps a case from
  // stopping on Afval instead of on the field it sets.
  t.Afval = 0.95;
  t.Id = 20;
  t.InstellingSoort = Soort;
  return t;
}

// Lets a case list its stages in braces, as current and time by turns. {200, 0.5, 100, 1, 0, 0}
// reads as I> 200 with t> 0.5, I>> 100 with t>> 1 and an unused third stage.
struct TStages {
  double Igroot, Tgroot, Igroter, Tgroter, Igrootst, Tgrootst;
};

// Overwrites all six fields, so nothing from an earlier call or from the defaults stays behind in
// a stage that a case leaves at 0.
void SetStages(TStroomType& t, const TStages& s) {
  t.Igroot = s.Igroot;
  t.Tgroot = s.Tgroot;
  t.Igroter = s.Igroter;
  t.Tgroter = s.Tgroter;
  t.Igrootst = s.Igrootst;
  t.Tgrootst = s.Tgrootst;
}

// Compares the doubles exactly, which works because the expected values are swapped, untouched or
// set to 0, not the outcome of rounding. EXPECT rather than ASSERT lets one call show each field
// that differs.
void ExpectStages(const TStroomType& t, const TStages& s) {
  EXPECT_EQ(t.Igroot, s.Igroot);
  EXPECT_EQ(t.Tgroot, s.Tgroot);
  EXPECT_EQ(t.Igroter, s.Igroter);
  EXPECT_EQ(t.Tgroter, s.Tgroter);
  EXPECT_EQ(t.Igrootst, s.Igrootst);
  EXPECT_EQ(t.Tgrootst, s.Tgrootst);
}

}  // namespace

// ---- Current-protection types ----

TEST(CheckStroomType, DefiniteStagesAreSwappedIntoOrder) {
  // Msg is only the part that the check adds behind the prefix, and Note is the whole note. Before
  // and After are equal where nothing may move.
  struct TCase {
    const char* Name;
    int8_t Soort;
    bool Repair;
    TStages Before, After;
    const char* Note;
    const char* Msg;
    bool Ok;
  };
  // In order means that currents rise from stage to stage while times fall. An unused stage is
  // passed over: in "third below first" I>> is 0, so I> 200 is compared with I>>> 100 and those
  // two change places. Their times 0.5 and 0.2 already fall, so they stay and the swap is noted.
  const TCase cases[] = {
      // The times follow the currents when that puts them in order: no note.
      {"currents and times", 1, true, {200, 0.5, 100, 1, 0, 0}, {100, 1, 200, 0.5, 0, 0}, "", "", true},
      // The times would end up out of order: they stay, the swap is noted.
      {"currents only", 1, true, {200, 0.5, 100, 0.2, 0, 0}, {100, 0.5, 200, 0.2, 0, 0},
       "I> en I>> omgedraaid", "", true},
      {"times only", 1, true, {100, 0.3, 200, 0.6, 0, 0}, {100, 0.6, 200, 0.3, 0, 0}, "t> en t>> omgedraaid", "",
       true},
      // A reversed staircase of three stages comes out fully ordered.
      {"three stages", 1, true, {300, 0.2, 200, 0.5, 100, 1}, {100, 1, 200, 0.5, 300, 0.2}, "", "", true},
      {"third below first", 1, true, {200, 0.5, 0, 0, 100, 0.2}, {100, 0.5, 0, 0, 200, 0.2},
       "I> en I>>> omgedraaid", "", true},
      {"third time slower than second", 1, true, {100, 1, 200, 0.3, 300, 0.6}, {100, 1, 200, 0.6, 300, 0.3},
       "t>> en t>>> omgedraaid", "", true},
      // Without repair the order is reported and nothing changes.
      {"unrepaired", 1, false, {200, 0.5, 100, 1, 0, 0}, {200, 0.5, 100, 1, 0, 0}, "",
       "I>> is kleiner dan I>; ", false},
      {"unrepaired three", 1, false, {100, 1, 300, 0.5, 200, 0.2}, {100, 1, 300, 0.5, 200, 0.2}, "",
       "I>>> is kleiner dan I>>; ", false},
      // The inverse kinds swap currents but never times alone.
      {"inverse currents", 11, true, {200, 0.5, 100, 0.2, 0, 0}, {100, 0.5, 200, 0.2, 0, 0},
       "I> en I>> omgedraaid", "", true},
      {"inverse no time swap", 12, true, {100, 0.3, 200, 0.6, 0, 0}, {100, 0.3, 200, 0.6, 0, 0}, "", "", true},
      // Kinds 31 and 32 are never reordered.
      {"kind 31", 31, true, {200, 0, 100, 0.2, 0, 0}, {200, 0, 100, 0.2, 0, 0}, "", "I>> is kleiner dan I>; ",
       false},
  };
  for (const TCase& c : cases) {
    // A failure inside ExpectStages is reported at the helper's own line, so the trace is what
    // tells which case it belongs to.
    SCOPED_TRACE(c.Name);
    TStroomType t = StroomType(c.Soort);
    // The inverse kinds refuse an m below 0.001. Without a valid m, kinds 11 and 12 could fail on
    // that before their stages are compared.
    t.m = 1;
    SetStages(t, c.Before);
    // Starting with text shows that the check appends: the caller's prefix has to survive both a
    // pass and a failure.
    std::string msg = "Vermogenschakelaar X: ", note;
    EXPECT_EQ(CheckStroomType(t, msg, c.Repair, note), c.Ok);
    EXPECT_EQ(msg, std::string("Vermogenschakelaar X: ") + c.Msg);
    EXPECT_EQ(note, c.Note);
    ExpectStages(t, c.After);
  }
}

// A time without a current is a failure, and repair clears the time instead of making up a
// current. Unlike a range failure this does not end the check, so both stages are reported in one
// call.
TEST(CheckStroomType, StageWithoutCurrent) {
  TStroomType t = StroomType(1);
  // The first two stages have only a time. The third is complete and must come through the repair
  // unchanged.
  SetStages(t, {0, 0.4, 0, 0.3, 100, 0.1});
  std::string msg, note;
  EXPECT_FALSE(CheckStroomType(t, msg, false, note));
  EXPECT_EQ(msg, "I> is nul; I>> is nul; ");
  EXPECT_EQ(t.Tgroot, 0.4);

  // Only msg needs clearing, since the call without repair wrote nothing in note. The note below
  // is compared whole and would show it.
  msg.clear();
  EXPECT_TRUE(CheckStroomType(t, msg, true, note));
  EXPECT_EQ(msg, "");
  EXPECT_EQ(note, "Aanpassing van t>: 0.4 --> 0\r\nAanpassing van t>>: 0.3 --> 0");
  ExpectStages(t, {0, 0, 0, 0, 100, 0.1});

  // The inverse kinds do not test or repair t> (it is no setting there).
  TStroomType inv = StroomType(13);
  SetStages(inv, {100, 0, 0, 0.3, 0, 0});
  inv.m = 1;
  msg.clear();
  note.clear();
  EXPECT_FALSE(CheckStroomType(inv, msg, false, note));
  EXPECT_EQ(msg, "I>> is nul; ");
}

// A value out of range stops the check at once, so each case expects a single message even where
// more than one value is wrong.
TEST(CheckStroomType, RangesEndAtTheFirstFailure) {
  struct TCase {
    const char* Name;
    int8_t Soort;
    // Lambdas without captures convert to a plain function pointer, so each row can carry its own
    // small setup. A lambda that captures something would not compile here.
    void (*Set)(TStroomType&);
    const char* Msg;
  };
  const TCase cases[] = {
      {"name", 1, [](TStroomType& t) { t.Naam = "a'b"; }, "Stroombeveiligingstype bevat quote(s); "},
      {"t,input", 1, [](TStroomType& t) { t.Tinput = 2; }, "t,input te groot: 2, maximaal 1; "},
      {"t> before Afval", 1,
       [](TStroomType& t) {
         // Both values are wrong but only the t> text is expected, which fixes that t> is tested
         // ahead of Afval.
         t.Tgroot = -1;
         t.Afval = 0;
       },
       "t> te klein: -1, minimaal 0; "},
      {"Afval", 41, [](TStroomType& t) { t.Afval = 0.4; }, "Afval-aanspreekverhouding te klein: 0.4, minimaal 0.5; "},
      {"inverse I>", 11, [](TStroomType& t) { t.Igroot = 0.5; }, "I> te klein: 0.5, minimaal 1; "},
      {"inverse m", 15,
       [](TStroomType& t) {
         // I> has a minimum of 1 for the inverse kinds. A valid 10 brings the check past it to m,
         // the field this case is about.
         t.Igroot = 10;
         t.m = 0;
       },
       "m te klein: 0, minimaal 0.001; "},
      {"kind 21 Beta", 21,
       [](TStroomType& t) {
         // I> and m are made valid so that the check gets as far as Beta, which the test leaves at
         // 0.
         t.Igroot = 10;
         t.m = 1;
       },
       "Beta te klein: 0, minimaal 0.01; "},
      {"kind 32 I>", 32, [](TStroomType& t) { t.Igroot = 0; }, "I> te klein: 0, minimaal 1; "},
      // An invalid kind is reported; its stages are not looked at.
      {"kind 7", 7, [](TStroomType& t) { t.Igroot = -5; }, "onjuiste instellingsoort voor stroombeveiliging; "},
      {"kind 16", 16, [](TStroomType&) {}, "onjuiste instellingsoort voor stroombeveiliging; "},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TStroomType t = StroomType(c.Soort);
    c.Set(t);
    std::string msg, note;
    EXPECT_FALSE(CheckStroomType(t, msg, false, note));
    EXPECT_EQ(msg, c.Msg);
    EXPECT_EQ(note, "");
  }
  // Kind -1 has no stage settings: whatever they hold passes.
  TStroomType none = StroomType(-1);
  // These values break rules that hold for other kinds: I>> is 0 with a time of 3, a failure for
  // kind 1, and the Afval of 0 set next is below the 0.5 asked of kind 41.
  SetStages(none, {-5, 7, 0, 3, 2, 0});
  none.Afval = 0;
  std::string msg, note;
  EXPECT_TRUE(CheckStroomType(none, msg, false, note));
  EXPECT_EQ(msg, "");
}

TEST(CheckStroomType, Kind41Limits) {
  // Hands out a fresh type each time, so a repair in one part cannot reach the next. As built it
  // breaks the limit tested first: 300² x 0.5 = 45000 against 100² x 1 = 10000.
  auto make = [] {
    TStroomType t = StroomType(41);
    SetStages(t, {100, 1, 300, 0.5, 0, 0});
    t.Ilt = 100;
    t.Alfa = 2;
    t.Ist = 300;
    return t;
  };
  // Ist² t>> = 45000 lies above Ilt^Alfa t> = 10000: never repaired.
  for (bool repair : {false, true}) {
    TStroomType t = make();
    std::string msg, note;
    EXPECT_FALSE(CheckStroomType(t, msg, repair, note));
    // The two escaped bytes are ² in UTF-8, written out so that the text does not depend on the
    // encoding the compiler assumes. The escape ends before the t, which is no hex digit.
    EXPECT_EQ(msg, "@I\xC2\xB2t te groot: 45000, maximaal 10000; ");
  }
  TStroomType ok = make();
  ok.Ilt = 300;  // 300² x 1 = 90000 >= 45000
  std::string msg, note;
  EXPECT_TRUE(CheckStroomType(ok, msg, false, note));

  // The lower bounds follow the stages: Ilt from I>, I>> from 1.25 I>.
  TStroomType low = make();
  low.Ilt = 50;
  msg.clear();
  EXPECT_FALSE(CheckStroomType(low, msg, false, note));
  EXPECT_EQ(msg, "@I te klein: 50, minimaal 100; ");
  // Ilt is valid again and Ist 0 makes Ist² t>> zero, so only the lower bound of I>> is left to
  // fail. With I> 100 that bound is 1.25 x 100 = 125, and repair lifts 110 to it, whereas the
  // limit above is not repaired.
  low.Ilt = 300;
  low.Igroter = 110;
  low.Ist = 0;
  msg.clear();
  EXPECT_TRUE(CheckStroomType(low, msg, true, note));
  EXPECT_EQ(low.Igroter, 125);
  EXPECT_EQ(note, "Aanpassing van I>>: 110 --> 125");
}

TEST(CheckStroomType, CurvePoints) {
  auto make = [] {
    TStroomType t = StroomType(0);
    t.I[1] = 100;
    t.t[1] = 10;
    t.I[3] = 50;
    t.t[3] = 0;
    t.I[7] = 0;
    t.t[7] = 2;
    return t;
  };
  TStroomType t = make();
  std::string msg, note;
  EXPECT_FALSE(CheckStroomType(t, msg, false, note));
  EXPECT_EQ(msg, "punt 3 in curve heeft I of t nul; punt 7 in curve heeft I of t nul; ");
  // Without repair the stray time is reported but stays where it was.
  EXPECT_EQ(t.t[7], 2);

  t = make();
  msg.clear();
  EXPECT_TRUE(CheckStroomType(t, msg, true, note));
  EXPECT_EQ(msg, "");
  // The two halves are repaired differently: a current without time gets the time 0.001, and a
  // time without current is cleared.
  EXPECT_EQ(t.t[3], 0.001);
  EXPECT_EQ(t.t[7], 0);
  EXPECT_EQ(note, "Aanpassing van t[3]: 0 --> 0.001\r\nAanpassing van t[7]: 2 --> 0");

  // A current out of range ends the curve tests: the times are not tested.
  t = make();
  // Points 3 and 7 are still half filled, yet they are missing from the expected text too, because
  // the range failure comes before the test for complete points.
  t.I[2] = -1;
  t.t[5] = -1;
  msg.clear();
  note.clear();
  EXPECT_FALSE(CheckStroomType(t, msg, false, note));
  EXPECT_EQ(msg, "I[2] te klein: -1, minimaal 0; ");
}

// ---- Voltage-protection types ----

TEST(CheckSpanningType, RulesAndNominalVoltage) {
  // There is no Repair column because the outcome must be the same in both modes. A voltage of 0
  // is not compared with Unom, and an Unom of 0 switches that comparison off.
  struct TCase {
    const char* Name;
    double Uklein, Ukleiner, Ugroot, Ugroter;
    double Unom;
    const char* Msg;
  };
  const TCase cases[] = {
      // U<< above a U< of 0 is still an order failure; Unom is then not looked at.
      {"order low", 0, 0.8, 0, 0, 10, "U< is kleiner dan U<<; "},
      {"order high", 0, 0, 12, 11, 10, "U> is groter dan U>>; "},
      {"U> below Unom", 0, 0, 9, 0, 10, "U> is kleiner dan Unom; "},
      {"no Unom", 0, 0, 9, 0, 0, ""},
      {"all Unom rules", 12, 11, 9, 9.5, 10,
       "U< is groter dan Unom; U<< is groter dan Unom; U> is kleiner dan Unom; U>> is kleiner dan Unom; "},
      {"in order", 9, 8, 11, 12, 10, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TSpanningType t;
    t.Uklein = c.Uklein;
    t.Ukleiner = c.Ukleiner;
    t.Ugroot = c.Ugroot;
    t.Ugroter = c.Ugroter;
    // The same t serves both passes, since the order and Unom rules only report and change
    // nothing.
    for (bool repair : {false, true}) {
      std::string msg, note;
      // A case passes exactly when it lists no message, so the table needs no column for the
      // result.
      EXPECT_EQ(CheckSpanningType(t, c.Unom, msg, repair, note), std::string(c.Msg).empty());
      EXPECT_EQ(msg, c.Msg);
    }
  }
}

TEST(CheckSpanningType, StagesWithoutVoltage) {
  TSpanningType t;
  t.Ugroot = 0;
  t.Tgroot = 0.5;
  t.Uklein = 0;
  t.Tklein = 1;
  t.Uegroot = 0;
  t.Tegroot = 2;  // no rule for Ue>, but repaired like the others
  std::string msg, note;
  // Both failures come from one call, with U< first although the test sets U> first. The order of
  // the text is that of the check.
  EXPECT_FALSE(CheckSpanningType(t, 10, msg, false, note));
  EXPECT_EQ(msg, "U< is nul; U> is nul; ");
  msg.clear();
  EXPECT_TRUE(CheckSpanningType(t, 10, msg, true, note));
  EXPECT_EQ(note, "Aanpassing van t<: 1 --> 0\r\nAanpassing van t>: 0.5 --> 0\r\nAanpassing van te>: 2 --> 0");
  EXPECT_EQ(t.Tegroot, 0);

  TSpanningType bad;
  bad.Naam = "x'y";
  msg.clear();
  EXPECT_FALSE(CheckSpanningType(bad, 10, msg, false, note));
  EXPECT_EQ(msg, "Spaningsbeveiligingstype bevat quote(s); ");
}

// ---- Distance-protection types ----

TEST(CheckDistantieType, BackwardZoneAndDirectionalTime) {
  // Zone and t share their index, and -1 is the backward zone. When present it needs a time, and
  // repair fills in 9999 instead of dropping the zone.
  TDistantieType t;
  t.Zone[-1].Aanwezig = true;
  std::string msg, note;
  EXPECT_FALSE(CheckDistantieType(t, msg, false, note));
  EXPECT_EQ(msg, "t,achterwaarts is nul; ");
  msg.clear();
  EXPECT_TRUE(CheckDistantieType(t, msg, true, note));
  EXPECT_EQ(t.t[-1], 9999);
  EXPECT_EQ(note, "Aanpassing van t,achterwaarts: 0 --> 9999");

  // A present zone slower than the directional time; never repaired.
  TDistantieType g;
  // t[4] is the directional time. Zone 2 needs 0.8 and so is slower than 0.5, which is reported as
  // a directional time that is too small.
  g.t[4] = 0.5;
  g.t[2] = 0.8;
  g.Zone[2].Aanwezig = true;
  for (bool repair : {false, true}) {
    msg.clear();
    EXPECT_FALSE(CheckDistantieType(g, msg, repair, note));
    EXPECT_EQ(msg, "t,gericht is te klein; ");
  }
  // The same times pass once the zone is absent, so only zones that are present are compared.
  g.Zone[2].Aanwezig = false;
  msg.clear();
  EXPECT_TRUE(CheckDistantieType(g, msg, false, note));

  TDistantieType k;
  // Only Kn, over its limit of 10, may appear in the message. The 400 in Knhoek must not add a
  // second text.
  k.Kn = 11;
  k.Knhoek = 400;
  msg.clear();
  EXPECT_FALSE(CheckDistantieType(k, msg, false, note));
  EXPECT_EQ(msg, "Kn te groot: 11, maximaal 10; ");
}

// ---- Differential settings ----

TEST(CheckDifferentiaalType, StagesBySettingKind) {
  // Builds a first stage with a time of 0.3 but no current, with m and dId in range. Whether that
  // fails then depends on the setting kind alone.
  auto make = [](int8_t soort) {
    RDifferentiaalType t;
    t.InstellingSoort = soort;
    t.m = 1;
    t.dId = 20;
    t.dIgroot = 0;
    t.Tgroot = 0.3;
    return t;
  };
  // Kind 0 has no first stage to test.
  for (bool repair : {false, true}) {
    RDifferentiaalType t = make(0);
    std::string msg, note;
    EXPECT_TRUE(CheckDifferentiaalType(t, msg, repair, note));
    EXPECT_EQ(t.Tgroot, 0.3);
    EXPECT_EQ(note, "");
  }
  RDifferentiaalType t = make(1);
  std::string msg, note;
  EXPECT_FALSE(CheckDifferentiaalType(t, msg, false, note));
  EXPECT_EQ(msg, "dI> is nul; ");
  msg.clear();
  EXPECT_TRUE(CheckDifferentiaalType(t, msg, true, note));
  EXPECT_EQ(t.Tgroot, 0);
  EXPECT_EQ(note, "Aanpassing van t>: 0.3 --> 0");

  // Whatever the kind: dI>> without current, and dI>> below dI> (never repaired).
  RDifferentiaalType u = make(0);
  // Clearing t> leaves the first stage empty, so the one thing left to report is dI>> with a time
  // of 0.2 and no current.
  u.Tgroot = 0;
  u.Tgroter = 0.2;
  msg.clear();
  note.clear();
  EXPECT_FALSE(CheckDifferentiaalType(u, msg, false, note));
  EXPECT_EQ(msg, "dI>> is nul; ");
  // Two differential stages in the wrong order are not swapped, unlike the current stages of kind
  // 1: the call with repair still fails.
  u.dIgroot = 10;
  u.dIgroter = 5;
  msg.clear();
  EXPECT_FALSE(CheckDifferentiaalType(u, msg, true, note));
  EXPECT_EQ(msg, "dI>> is kleiner dan dI>; ");

  // This type also has a dI> of 0 with a time, a failure for kind 1. Only dId is reported, so its
  // range is tested before the stages.
  RDifferentiaalType r = make(1);
  r.dId = 60;
  msg.clear();
  EXPECT_FALSE(CheckDifferentiaalType(r, msg, false, note));
  EXPECT_EQ(msg, "dId te groot: 60, maximaal 50; ");
}

// ---- Secondary objects ----

namespace {

// Two nodes and a cable between them, to host secondary objects.
class CheckSecundair : public ::testing::Test {
 protected:
  // The nodes get different nominal voltages, 10 and 0.4, so that a result shows which end of the
  // cable a check has used.
  void SetUp() override {
    Knoop1 = CreateKnooppunt(nullptr);
    Knoop1->Naam = "A";
    Knoop1->Unom = 10;
    Knoop2 = CreateKnooppunt(nullptr);
    Knoop2->Naam = "B";
    Knoop2->Unom = 0.4;
    Kabel = CreateKabel(nullptr, Knoop1.get(), Knoop2.get());
    Kabel->Naam = "K";
  }

  // Side 1 is the end at Knoop1, side 2 the end at Knoop2. The breaker passes its check as made,
  // so a test has to break only the one value it is about.
  TOwned<TVermogenSchakelaar> Schakelaar(int32_t Zijde = 1) {
    auto s = CreateVermogenSchakelaar(nullptr, Kabel.get(), Zijde);
    s->Naam = "VS";
    return s;
  }

  // Uses the naming function itself, so the expected text follows any change in how objects are
  // described. It reads the object as it is now: after a repair of the name it gives another
  // prefix.
  static std::string Prefix(const TSecundair* Obj) { return DescribeKetmarObjectByFlags(Obj, 127, true) + ": "; }

  // Members are destroyed in reverse order, so the cable, declared last, goes before the nodes
  // whose raw pointers it was given.
  TOwned<TKnooppunt> Knoop1, Knoop2;
  TOwned<TKabel> Kabel;
};

}  // namespace

TEST_F(CheckSecundair, NilObjects) {
  // The old text has to vanish, since object checks replace msg where type checks append to it.
  // The last two arguments are repair and leaving out the prefix; a null object gets no prefix
  // even when that is false, as there is nothing to describe.
  std::string msg = "old";
  EXPECT_FALSE(CheckSmeltVeiligheid(nullptr, msg, true, false));
  EXPECT_EQ(msg, "Smeltveiligheid niet toegekend; ");
  EXPECT_FALSE(CheckLastSchakelaar(nullptr, msg, true, false));
  EXPECT_EQ(msg, "Lastschakelaar niet toegekend; ");
  EXPECT_FALSE(CheckVermogenSchakelaar(nullptr, msg, true, false));
  EXPECT_EQ(msg, "Vermogenschakelaar niet toegekend; ");
  EXPECT_FALSE(CheckVerklikker(nullptr, msg, true, false));
  EXPECT_EQ(msg, "Kortsluitverklikker niet toegekend; ");
  EXPECT_FALSE(CheckMeetveld(nullptr, msg, true, false));
  EXPECT_EQ(msg, "Meetveld niet toegekend; ");
}

TEST_F(CheckSecundair, HostAndSide) {
  // A fuse on a node is refused; a measure field on a node is tested with side 0.
  auto fuse = CreateSmeltVeiligheid(nullptr, Knoop1.get(), 0);
  std::string msg = "old";
  EXPECT_FALSE(CheckSmeltVeiligheid(fuse.get(), msg, true, false));
  EXPECT_EQ(msg, Prefix(fuse.get()) + "in foutief objectsoort; ");
  // The comparison above has Prefix on the expected side and would not notice a description
  // without the object's kind, so that is tested apart.
  EXPECT_NE(Prefix(fuse.get()).find("Smeltveiligheid"), std::string::npos);

  auto veld = CreateMeetveld(nullptr, Knoop1.get(), 0);
  // A measure field without any transformer is refused, so one has to be present before the side
  // can decide the result.
  veld->StroomMeetTrafo[3].Aanwezig = true;
  EXPECT_TRUE(CheckMeetveld(veld.get(), msg, true, true));
  EXPECT_EQ(msg, "");
  // The highest side depends on the host: 0 on a node, 2 on a cable as the indicator below shows.
  // Repair does not correct a wrong side.
  veld->Zijde = 1;
  EXPECT_FALSE(CheckMeetveld(veld.get(), msg, true, true));
  EXPECT_EQ(msg, "Zijde te groot: 1, maximaal 0; ");

  auto verklikker = CreateVerklikker(nullptr, nullptr, 1);
  EXPECT_FALSE(CheckVerklikker(verklikker.get(), msg, true, true));
  EXPECT_EQ(msg, "in-object niet toegekend; ");
  // The same object is mended step by step, each step uncovering the next failure: first the
  // missing host, then the side and last the quote in the name, which repair turns into an
  // underscore.
  verklikker->KetmarObject = Kabel.get();
  verklikker->Zijde = 3;
  EXPECT_FALSE(CheckVerklikker(verklikker.get(), msg, true, true));
  EXPECT_EQ(msg, "Zijde te groot: 3, maximaal 2; ");
  verklikker->Zijde = 2;
  verklikker->Naam = "v'1";
  EXPECT_TRUE(CheckVerklikker(verklikker.get(), msg, true, true));
  EXPECT_EQ(verklikker->Naam, "v_1");
}

TEST_F(CheckSecundair, MeasureFieldTransformers) {
  auto veld = CreateMeetveld(nullptr, Kabel.get(), 2);
  std::string msg;
  // Repair is on but cannot supply a transformer, so the field still fails.
  EXPECT_FALSE(CheckMeetveld(veld.get(), msg, true, true));
  EXPECT_EQ(msg, "Geen meettransformator(en); ");
  veld->SpanningMeetTrafo.Aanwezig = true;
  // Transformer 2 is tested although it is not present.
  veld->StroomMeetTrafo[2].StroomMeetTrafoType->Ikthermisch = -1;
  EXPECT_FALSE(CheckMeetveld(veld.get(), msg, false, true));
  EXPECT_EQ(msg, "Ik,thermisch te klein: -1, minimaal 0; ");
  EXPECT_TRUE(CheckMeetveld(veld.get(), msg, true, true));
  EXPECT_EQ(veld->Notitie, "Aanpassing van Ik,thermisch: -1 --> 0");
}

// A name repaired before a later failure: the prefix shows the old name.
TEST_F(CheckSecundair, PrefixShowsTheNameBeforeItsRepair) {
  auto fuse = CreateSmeltVeiligheid(nullptr, Kabel.get(), 1);
  fuse->Naam = "F'1";
  fuse->Zijde = 3;
  // Has to be taken before the check, because repair changes the name and Prefix would then give
  // F_1. That repair stands even though the check goes on to fail on the side.
  const std::string before = Prefix(fuse.get());
  std::string msg;
  EXPECT_FALSE(CheckSmeltVeiligheid(fuse.get(), msg, true, false));
  EXPECT_EQ(fuse->Naam, "F_1");
  EXPECT_EQ(msg, before + "Zijde te groot: 3, maximaal 2; ");
}

TEST_F(CheckSecundair, FuseType) {
  auto fuse = CreateSmeltVeiligheid(nullptr, Kabel.get(), 1);
  // The range failure of Inom ends the check, so the half-filled point 4 shows up only after Inom
  // is made valid below.
  fuse->SmeltveiligheidType->Inom = -5;
  fuse->SmeltveiligheidType->I[4] = 30;  // a point without time is not reached
  std::string msg;
  EXPECT_FALSE(CheckSmeltVeiligheid(fuse.get(), msg, false, false));
  EXPECT_EQ(msg, Prefix(fuse.get()) + "Inom te klein: -5, minimaal 0; ");

  fuse->SmeltveiligheidType->Inom = 63;
  EXPECT_FALSE(CheckSmeltVeiligheid(fuse.get(), msg, false, true));
  EXPECT_EQ(msg, "punt 4 in curve heeft I of t nul; ");
  EXPECT_TRUE(CheckSmeltVeiligheid(fuse.get(), msg, true, true));
  EXPECT_EQ(fuse->SmeltveiligheidType->t[4], 0.001);
  EXPECT_EQ(fuse->Notitie, "Aanpassing van t[4]: 0 --> 0.001");

  auto zonderType = CreateSmeltVeiligheid(nullptr, Kabel.get(), 1);
  // Repair does not create a type for a fuse that has none; it is reported as a failure.
  zonderType->SmeltveiligheidType.reset();
  EXPECT_FALSE(CheckSmeltVeiligheid(zonderType.get(), msg, true, true));
  EXPECT_EQ(msg, "type niet toegekend; ");
}

TEST_F(CheckSecundair, LoadSwitchLimits) {
  auto ls = CreateLastSchakelaar(nullptr, Kabel.get(), 1);
  // A Bmax above 200 is cut back to that limit, and the note keeps the old value beside the new
  // one.
  ls->EigenBmaxmax = 250;
  std::string msg;
  EXPECT_FALSE(CheckLastSchakelaar(ls.get(), msg, false, true));
  EXPECT_EQ(msg, "Bmax te groot: 250, maximaal 200; ");
  EXPECT_TRUE(CheckLastSchakelaar(ls.get(), msg, true, true));
  EXPECT_EQ(ls->EigenBmaxmax, 200);
  EXPECT_EQ(ls->Notitie, "Aanpassing van Bmax: 250 --> 200");
  ls->LastSchakelaarType->Naam = "T'1";
  EXPECT_FALSE(CheckLastSchakelaar(ls.get(), msg, false, true));
  EXPECT_EQ(msg, "Lastschakelaartype bevat quote(s); ");
}

TEST_F(CheckSecundair, BreakerValues) {
  auto vs = Schakelaar();
  std::string msg;
  // A passing check leaves no text, not even the prefix.
  msg = "old";
  EXPECT_TRUE(CheckVermogenSchakelaar(vs.get(), msg, false, false));
  EXPECT_EQ(msg, "");

  vs->EigenBmaxmax = 250;
  EXPECT_TRUE(CheckVermogenSchakelaar(vs.get(), msg, true, true));
  EXPECT_EQ(vs->EigenBmaxmax, 200);
  EXPECT_EQ(vs->Notitie, "Aanpassing van Bmax: 250 --> 200");

  // A direction out of range fails in both modes and ends the check: the
  // lists are then not looked at.
  vs->Stroom1.Richting = 2;
  // A null entry would be reported without repair and removed with it. That the message lacks it
  // and the list still has size 1 shows that the check stopped before the lists.
  vs->ReserveSchakelaars.push_back(nullptr);
  for (bool repair : {false, true}) {
    EXPECT_FALSE(CheckVermogenSchakelaar(vs.get(), msg, repair, true));
    EXPECT_EQ(msg, "Richting eerste stroombeveiliging te groot: 2, maximaal 1; ");
  }
  EXPECT_EQ(vs->ReserveSchakelaars.size(), 1u);

  auto info = Schakelaar();
  // The quote is found although this test does not mark the frequency protection as present.
  info->Frequentie.Info = "a'b";
  EXPECT_FALSE(CheckVermogenSchakelaar(info.get(), msg, false, true));
  EXPECT_EQ(msg, "Info bevat quote(s); ");
  auto rca = Schakelaar();
  // The two angles are treated differently: an Aard2 angle of -200 is brought back to -180, while
  // a Stroom2 angle of 95 fails on its limit of 90 even with repair on.
  rca->Aard2.RCA = -200;
  EXPECT_TRUE(CheckVermogenSchakelaar(rca.get(), msg, true, true));
  EXPECT_EQ(rca->Aard2.RCA, -180);
  rca->Stroom2.RCA = 95;
  EXPECT_FALSE(CheckVermogenSchakelaar(rca.get(), msg, true, true));
  EXPECT_EQ(msg, "RCA tweede stroombeveiliging te groot: 95, maximaal 90; ");
}

TEST_F(CheckSecundair, BreakerProtections) {
  // A present current protection: its failure follows the breaker's prefix,
  // its repairs go into the breaker's note.
  auto vs = Schakelaar();
  // The same stages as the "currents only" case above: the times 0.5 and 0.2 already fall, so only
  // the currents change places and the swap is noted.
  vs->Aard2.Aanwezig = true;
  vs->Aard2.Type_->InstellingSoort = 1;
  vs->Aard2.Type_->Igroot = 200;
  vs->Aard2.Type_->Tgroot = 0.5;
  vs->Aard2.Type_->Igroter = 100;
  vs->Aard2.Type_->Tgroter = 0.2;
  std::string msg;
  EXPECT_FALSE(CheckVermogenSchakelaar(vs.get(), msg, false, false));
  EXPECT_EQ(msg, Prefix(vs.get()) + "I>> is kleiner dan I>; ");
  EXPECT_TRUE(CheckVermogenSchakelaar(vs.get(), msg, true, false));
  EXPECT_EQ(vs->Notitie, "I> en I>> omgedraaid");
  // An absent protection is not tested.
  vs->Aard2.Aanwezig = false;
  // 99 is no valid kind and would fail if it were tested, so passing shows that the type of an
  // absent protection is skipped.
  vs->Stroom3.Type_->InstellingSoort = 99;
  EXPECT_TRUE(CheckVermogenSchakelaar(vs.get(), msg, false, true));

  // The voltage protection compares with the voltage of the breaker's node.
  for (int zijde : {1, 2}) {
    auto sp = Schakelaar(zijde);
    sp->Spanning.Aanwezig = true;
    // 9 is below the 10 of the node on side 1 but above the 0.4 on side 2, so only the breaker on
    // side 1 fails.
    sp->Spanning.Type_->Ugroot = 9;
    EXPECT_EQ(CheckVermogenSchakelaar(sp.get(), msg, true, true), zijde == 2) << zijde;
    EXPECT_EQ(msg, zijde == 1 ? "U> is kleiner dan Unom; " : "");
  }

  auto th = Schakelaar();
  th->Thermisch.Aanwezig = true;
  // I>> must reach the larger of 60 and 80. Its 70 would satisfy I> alone, so the failure proves
  // that Istart counts too, and repair raises it to 80.
  th->Thermisch.Ipre = 50;
  th->Thermisch.Igroot = 60;
  th->Thermisch.Istart = 80;
  th->Thermisch.Igroter = 70;  // below the larger of I> and Istart
  EXPECT_FALSE(CheckVermogenSchakelaar(th.get(), msg, false, true));
  EXPECT_EQ(msg, "I>> te klein: 70, minimaal 80; ");
  EXPECT_TRUE(CheckVermogenSchakelaar(th.get(), msg, true, true));
  EXPECT_EQ(th->Thermisch.Igroter, 80);

  auto dif = Schakelaar();
  dif->Differentiaal.Aanwezig = true;
  dif->Differentiaal.k3 = 2;
  EXPECT_FALSE(CheckVermogenSchakelaar(dif.get(), msg, false, true));
  EXPECT_EQ(msg, "k3 te groot: 2, maximaal 1; ");
}

TEST_F(CheckSecundair, BreakerEarthDifferentialJumpAndFrequency) {
  auto ad = Schakelaar();
  ad->AardDifferentiaal.Aanwezig = true;
  // A current without a time: repair keeps the 50 and fills in 9999 as the time, where a time
  // without a current is cleared instead.
  ad->AardDifferentiaal.dIgroot = 50;
  std::string msg;
  EXPECT_FALSE(CheckVermogenSchakelaar(ad.get(), msg, false, true));
  EXPECT_EQ(msg, "dI> of t> is nul; ");
  EXPECT_TRUE(CheckVermogenSchakelaar(ad.get(), msg, true, true));
  EXPECT_EQ(ad->AardDifferentiaal.Tgroot, 9999);
  EXPECT_EQ(ad->Notitie, "Aanpassing van t>: 0 --> 9999");

  // Jump angle and frequencies fail even with repair and keep their values.
  auto vj = Schakelaar();
  vj->Vectorsprong.Aanwezig = true;
  vj->Vectorsprong.dPhigroot = 400;
  EXPECT_FALSE(CheckVermogenSchakelaar(vj.get(), msg, true, true));
  EXPECT_EQ(msg, "dPhi> te groot: 400, maximaal 360; ");
  EXPECT_EQ(vj->Vectorsprong.dPhigroot, 400);

  auto fr = Schakelaar();
  fr->Frequentie.Aanwezig = true;
  // Both frequencies lie above 100, but only f< is expected in the text, as its failure ends the
  // check.
  fr->Frequentie.Fklein = 120;
  fr->Frequentie.Fgroot = 130;
  EXPECT_FALSE(CheckVermogenSchakelaar(fr.get(), msg, true, true));
  EXPECT_EQ(msg, "f< te groot: 120, maximaal 100; ");
  EXPECT_EQ(fr->Frequentie.Fklein, 120);
}

TEST_F(CheckSecundair, BreakerReferenceLists) {
  // The lists hold raw pointers to these breakers, so both are declared first and outlive the
  // breaker that refers to them.
  auto other = Schakelaar();
  auto other2 = Schakelaar();
  // Each list mixes known breakers with null ones. The blocking list has them at both ends, so
  // removal must cope with the first and the last entry and still keep the middle one.
  auto make = [&] {
    auto vs = Schakelaar();
    vs->ReserveSchakelaars = {other.get(), nullptr, other2.get()};
    vs->BlokkeerBeveiligingen = {{1, nullptr, 2}, {3, other.get(), 4}, {5, nullptr, 6}};
    vs->MeeneemSchakelaars = {{1, other2.get()}, {2, nullptr}};
    return vs;
  };
  auto vs = make();
  std::string msg;
  // Each bad entry gives its own text, two for the blocking list and one for each of the others,
  // in the order blocking, reserve, then meeneem. The lists keep their sizes.
  EXPECT_FALSE(CheckVermogenSchakelaar(vs.get(), msg, false, true));
  EXPECT_EQ(msg,
            "onbekende vermogenschakelaar in blokkeerbeveiligingenlijst; "
            "onbekende vermogenschakelaar in blokkeerbeveiligingenlijst; "
            "onbekend object in reservevermogenschakelaarlijst; "
            "onbekende vermogenschakelaar in meeneemvermogenschakelaarlijst; ");
  EXPECT_EQ(vs->ReserveSchakelaars.size(), 3u);
  EXPECT_EQ(vs->BlokkeerBeveiligingen.size(), 3u);
  EXPECT_EQ(vs->MeeneemSchakelaars.size(), 2u);

  EXPECT_TRUE(CheckVermogenSchakelaar(vs.get(), msg, true, true));
  EXPECT_EQ(msg, "");
  EXPECT_EQ(vs->Notitie,
            "Onbekende vermogenschakelaar uit blokkeerbeveiligingenlijst verwijderd\r\n"
            "Onbekende vermogenschakelaar uit blokkeerbeveiligingenlijst verwijderd\r\n"
            "Onbekend object uit reservevermogenschakelaarlijst verwijderd\r\n"
            "Onbekende vermogenschakelaar uit meeneemvermogenschakelaarlijst verwijderd");
  // The known breakers keep their order when the null between them is taken out.
  EXPECT_EQ(vs->ReserveSchakelaars, (TRefList<TVermogenSchakelaar>{other.get(), other2.get()}));
  // ASSERT ends the test here if the size is wrong, because the next line would otherwise read an
  // element that may not exist.
  ASSERT_EQ(vs->BlokkeerBeveiligingen.size(), 1u);
  // The index 3 identifies the middle entry, the one that had a breaker.
  EXPECT_EQ(vs->BlokkeerBeveiligingen[0].BeveiligingIndex, 3);
  ASSERT_EQ(vs->MeeneemSchakelaars.size(), 1u);
  EXPECT_EQ(vs->MeeneemSchakelaars[0].MeeneemSchakelaar, other2.get());
}
