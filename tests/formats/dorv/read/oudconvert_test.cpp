// The conversions of the old-format loads and connections of the oldest Dorv
// files, on hand-made objects.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "formats/dorv/read/oudconvert.h"
#include "model/aansluiting.h"
#include "model/data.h"
#include "model/netwerk.h"
#include "model/opties.h"
#include "platform/dorvutils.h"
#include "platform/errors.h"
#include "testsupport.h"
#include "typelib/sometypes.h"

using namespace norvath;

namespace {

// Sets an option of the process-wide options for the lifetime of the object.
// The library never changes them; a test that needs the other path sets one
// and puts it back.
class OptionOverride {
 public:
  // The old value is read in the initialiser list, before the body overwrites the option; the
  // destructor has nothing else to restore from.
  OptionOverride(bool TOptions::*field, bool value)
      : field_(field), previous_(Options().*field) {
    Options().*field_ = value;
  }
  // A failing ASSERT_ returns from the test body at once, but the destructor still runs, so the
  // next test finds the option as it was.
  ~OptionOverride() { Options().*field_ = previous_; }

 private:
  // ProgramOptions() hands out a const reference. Casting the const away is defined behaviour only
  // while the object behind it is not itself declared const.
  static TOptions& Options() { return const_cast<TOptions&>(ProgramOptions()); }
  bool TOptions::*field_;
  bool previous_;
};

// The reference points into an item that the connection owns, so it lasts only as long as that
// item stays in GMs. An index past the end throws through at() instead of reading beyond the list.
TGM& Item(const TAansluiting& a, size_t i) { return *CheckedCast<TGM>(a.GMs.at(i).get()); }

// The connection hangs on no node here. A test that depends on node data sets Knooppunt itself or
// creates the connection with a node.
TOwned<TAansluiting> NieuweAansluiting(int8_t fasen = 4) {
  TOwned<TAansluiting> a = CreateAansluiting(nullptr);
  a->Fasen = fasen;
  return a;
}

}  // namespace

// ---------------------------------------------------------------------------
// Strand-Axelsson load

TEST(DorvOudConvert, StrandAxelssonFigures) {
  // Component 2 mirrors component 1 with a negative yearly consumption and a negative cos phi, so
  // the same p serves as the expected magnitude for both.
  TBelastingType t;
  t.JaarVerbruik[1] = 4000;
  t.Alfa[1] = 0.25;
  t.Beta[1] = 0.5;
  t.Cosinus[1] = 0.8;
  t.JaarVerbruik[2] = -4000;
  t.Alfa[2] = 0.25;
  t.Beta[2] = 0.5;
  t.Cosinus[2] = -0.8;
  // Worked out for two connections: 0.25 x 0.001 x 4000 x 2 = 2, plus 0.5 x sqrt(8000) = 44.72,
  // together 46.72. Q follows from the sine that belongs to cos phi 0.8, which is 0.6: 46.72 x 0.6
  // / 0.8 = 35.04.
  const double p = 0.25 * 0.001 * 4000 * 2 + 0.5 * std::sqrt(4000.0 * 2);
  const struct {
    const TBelastingType* type;
    int component, count;
    double p, q;
  } cases[] = {
      {&t, 1, 2, p, p * 0.6 / 0.8},
      {&t, 2, 2, -p, -p * 0.6 / -0.8},  // generation: P negated; a negative cos phi turns Q
      {&t, 1, 0, 0, 0},
      {&t, 1, -1, 0, 0},
      {nullptr, 1, 2, 0, 0},
  };
  for (const auto& c : cases) {
    // Both outputs start at 1 so that an expected 0 proves the function wrote them, also for a
    // null type and for a count of zero or less.
    double pp = 1;
    double qq = 1;
    StrandAxelssonPQ(c.type, c.component, c.count, pp, qq);
    EXPECT_DOUBLE_EQ(pp, c.p) << c.component << " " << c.count;
    EXPECT_DOUBLE_EQ(qq, c.q) << c.component << " " << c.count;
    // The separate P and Q functions must give exactly the same doubles as the combined one, hence
    // no tolerance here.
    EXPECT_EQ(StrandAxelssonP(c.type, c.component, c.count), pp);
    EXPECT_EQ(StrandAxelssonQ(c.type, c.component, c.count), qq);
  }
  // At 1 and -1 the sine is zero, 0 would divide by zero and 1.5 would take the root of a negative
  // number. The expected answer is a plain 0 in each of these cases.
  for (double cos : {1.0, -1.0, 0.0, 1.5}) {
    t.Cosinus[1] = cos;
    EXPECT_EQ(StrandAxelssonQ(&t, 1, 2), 0) << cos;
  }
}

// The two value sets of one part are converted independently: the sign of the yearly consumption
// and the search for a fitting type decide whether a set ends as generation, GM items or load.
TEST(DorvOudConvert, StrandAxelssonPartOfAConnection) {
  auto n = norvath::testing::NewNetwerk();
  TPatroon profiel2;
  auto a = NieuweAansluiting(1);
  auto sa = std::make_unique<TSA>();
  sa->Aanwezig = true;
  sa->Aantal = 3;
  sa->Patroon[2] = &profiel2;
  sa->Belastingtype = std::make_unique<TBelastingType>();
  TBelastingType& t = *sa->Belastingtype;
  t.JaarVerbruik[1] = -2000;  // generation
  t.Beta[1] = 0.1;
  t.Cosinus[1] = 1;
  t.JaarVerbruik[2] = 3000;  // a consumption type fits: GM items, no load
  t.Cosinus[2] = 0.95;
  a->OudeSA = std::move(sa);

  ConvertOudeSA(*a, *n);

  EXPECT_EQ(a->OudeSA, nullptr);
  EXPECT_TRUE(a->Opwekking.Aanwezig);
  // Alfa[1] is left unset, so only the root term counts: 0.1 x sqrt(6000) = 7.746, divided by 1000
  // gives 0.007746. It lands in P1 because the connection has phase code 1.
  EXPECT_DOUBLE_EQ(a->Opwekking.P1, 0.1 * std::sqrt(2000.0 * 3) / 1000);  // minus a negative P
  EXPECT_FALSE(a->Belasting.Aanwezig);
  // The connection form makes one item for each of the three in Aantal. Their own P stays 0; the
  // consumption of 3000 is found back in the name of the type.
  ASSERT_EQ(a->GMs.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Item(*a, i).GMtype->Naam, "sjv3000");
    EXPECT_EQ(Item(*a, i).CosPhi, 0.95);
    EXPECT_EQ(Item(*a, i).P, 0);
  }
  // Three items of the same type add a single entry to the network's list, and the items refer to
  // that entry, not to the built-in type.
  ASSERT_EQ(n->GMTypeLijst.size(), 1u);
  EXPECT_EQ(Item(*a, 0).GMtype, n->GMTypeLijst[0].get());  // the network's copy
  EXPECT_NE(Item(*a, 0).GMtype, FindBuiltinGMType("sjv3000"));

  // No consumption type fits (beyond 110000): load, a third per phase at
  // phase code 4, with the value set's profile.
  auto b = NieuweAansluiting(4);
  auto sa2 = std::make_unique<TSA>();
  sa2->Aanwezig = true;
  sa2->Aantal = 1;
  sa2->Patroon[1] = &profiel2;
  sa2->Belastingtype = std::make_unique<TBelastingType>();
  sa2->Belastingtype->JaarVerbruik[1] = 200000;
  sa2->Belastingtype->Alfa[1] = 0.3;
  sa2->Belastingtype->Cosinus[1] = 1;
  b->OudeSA = std::move(sa2);
  ConvertOudeSA(*b, *n);
  EXPECT_TRUE(b->Belasting.Aanwezig);
  // With Beta unset and a count of 1: 0.3 x 0.001 x 200000 = 60, divided by 1000 is 0.06, and a
  // third of that is 0.02 per phase. P1 must stay 0, or the load would be counted twice.
  EXPECT_DOUBLE_EQ(b->Belasting.Pa, 0.3 * 0.001 * 200000 / 1000 / 3);
  EXPECT_DOUBLE_EQ(b->Belasting.Pc, b->Belasting.Pa);
  EXPECT_EQ(b->Belasting.P1, 0);
  EXPECT_EQ(b->Patroon, &profiel2);
  EXPECT_TRUE(b->GMs.empty());

  // A part that is not present is dropped all the same.
  auto c = NieuweAansluiting();
  c->OudeSA = std::make_unique<TSA>();
  ConvertOudeSA(*c, *n);
  EXPECT_EQ(c->OudeSA, nullptr);
  EXPECT_TRUE(c->GMs.empty());
}

TEST(DorvOudConvert, OptionGradesTheElevatedConsumptionFinely) {
  // E 5125 between the curves: the coarse grading gives 5000, the fine 5250.
  const double e = 5125;
  // The root is taken for 100 connections, although the part converted below has a count of 1: the
  // comparison with the two curves does not depend on the part's own count.
  const double s = std::sqrt(e * 100);
  const double l1 = (e * 0.02332 + s * 0.0159) * 1.1;
  const double l2 = (e * 0.02532 + s * 0.0335) * 1.2;
  // A fresh network and connection are needed in each turn, because the conversion uses up OudeSA
  // and adds types to the network.
  for (bool pressimor : {false, true}) {
    OptionOverride optie(&TOptions::PressimorDorv7, pressimor);
    auto n = norvath::testing::NewNetwerk();
    auto a = NieuweAansluiting();
    auto sa = std::make_unique<TSA>();
    sa->Aanwezig = true;
    sa->Aantal = 1;
    sa->Belastingtype = std::make_unique<TBelastingType>();
    sa->Belastingtype->JaarVerbruik[1] = e;
    // Alfa stays unset, so Beta alone places the load between the curves: Beta x s must equal
    // their mean. With s = 715.9, l1 = 143.99 and l2 = 184.50 the mean is 164.24 and Beta about
    // 0.2294.
    sa->Belastingtype->Beta[1] = (l1 + l2) / 2 / s;
    a->OudeSA = std::move(sa);
    ConvertOudeSA(*a, *n);
    ASSERT_EQ(a->GMs.size(), 1u);
    EXPECT_EQ(Item(*a, 0).GMtype->Naam, pressimor ? "Verhoogd sjv5250" : "Verhoogd sjv5000");
  }
}

// ---------------------------------------------------------------------------
// Cooking, charging points and PV

TEST(DorvOudConvert, ChargingPointTypeByPowerAndOption) {
  // With V at zero the given P is kept; otherwise P follows from V, as 1000 gives 0.0107 even
  // where P says 0.007. Kind asLP turns the home type at V 1000 into the public one. With the
  // option on, the rows with P 0.007 get the suffixed names, while P 0 leads to an EV type for
  // particular values of V and to the plain home type at V 1000.
  const struct {
    double p;
    int32_t v;
    TAansluitingSoort soort;
    bool pressimor;
    double expectedP;
    const char* type;
  } cases[] = {
      {0.005, 1000, asCombi, false, 0.0107, "Huislaadpunt"},
      {0.005, 2000, asCombi, false, 0.0154, "Openbaar laadpunt"},
      {0.007, 0, asCombi, false, 0.007, "Laadpunt met vermogen"},
      {0.007, 1000, asLP, false, 0.0107, "Openbaar laadpunt"},
      {0.007, 0, asCombi, true, 0.007, "Laadpunt met vermogen (Pressimor)"},
      {0.007, 2000, asCombi, true, 0.0154, "Openbaar laadpunt (Pressimor)"},
      {0, 279, asCombi, true, 0.0056, "EV appartement"},
      {0, 770, asCombi, true, 0.0094, "EV tussenwoning"},
      {0, 852, asCombi, true, 0.0099, "EV hoekwoning"},
      {0, 1235, asCombi, true, 0.012, "EV 2-onder-1kap"},
      {0, 1255, asCombi, true, 0.0121, "EV vrijstaande"},
      {0, 1000, asCombi, true, 0.0107, "Huislaadpunt"},
  };
  for (const auto& c : cases) {
    OptionOverride optie(&TOptions::PressimorDorv7, c.pressimor);
    auto n = norvath::testing::NewNetwerk();
    auto a = NieuweAansluiting();
    a->Soort = c.soort;
    auto lp = std::make_unique<TLaadpunt>();
    lp->Aanwezig = true;
    lp->P = c.p;
    lp->V = c.v;
    a->OudeLaadpunt = std::move(lp);
    ConvertOudeKokenAndLaadpunt(*a, *n);
    EXPECT_EQ(a->OudeLaadpunt, nullptr);
    ASSERT_EQ(a->GMs.size(), 1u) << c.v;
    EXPECT_EQ(Item(*a, 0).GMtype->Naam, c.type) << c.v << " " << c.pressimor;
    // The comparison is exact, so a power derived from V has to come out as the very double of the
    // four-decimal literal.
    EXPECT_EQ(Item(*a, 0).P, c.expectedP) << c.v;
    EXPECT_EQ(Item(*a, 0).CosPhi, 1) << c.v;
  }
  // The overrides of the loop are gone by now, so this checks that the last one put the option
  // back.
  EXPECT_FALSE(ProgramOptions().PressimorDorv7);
}

TEST(DorvOudConvert, CookingAndPVShareOneNetworkCopyPerType) {
  auto n = norvath::testing::NewNetwerk();
  auto a = NieuweAansluiting(2);
  auto b = NieuweAansluiting(4);
  // Both connections are converted into the same network, which is what lets the type be shared.
  // The phase code of each connection goes to its own item, so 2 and 4 can differ while the type
  // is one object.
  for (TAansluiting* x : {a.get(), b.get()}) {
    auto koken = std::make_unique<TKoken>();
    koken->Aanwezig = true;
    koken->P = 0.004;
    x->OudeKoken = std::move(koken);
    ConvertOudeKokenAndLaadpunt(*x, *n);
    EXPECT_EQ(x->OudeKoken, nullptr);
  }
  ASSERT_EQ(a->GMs.size(), 1u);
  ASSERT_EQ(b->GMs.size(), 1u);
  EXPECT_EQ(Item(*a, 0).GMtype, Item(*b, 0).GMtype);
  EXPECT_EQ(Item(*a, 0).GMtype->Naam, "Koken");
  EXPECT_EQ(Item(*a, 0).KleinApparaatFasen, 2);
  EXPECT_EQ(Item(*b, 0).KleinApparaatFasen, 4);
  EXPECT_EQ(Item(*a, 0).P, 0.004);
  EXPECT_EQ(n->GMTypeLijst.size(), 1u);

  // A cooking part without power, or not present, makes no item.
  auto c = NieuweAansluiting();
  c->OudeKoken = std::make_unique<TKoken>();
  // Only the flag is set; P keeps its default. The old part must be removed even though it yields
  // no item.
  CheckedCast<TKoken>(c->OudeKoken.get())->Aanwezig = true;
  ConvertOudeKokenAndLaadpunt(*c, *n);
  EXPECT_TRUE(c->GMs.empty());
  EXPECT_EQ(c->OudeKoken, nullptr);

  c->PV.Aanwezig = true;
  c->PV.Inverter.Snom = 0.005;
  // Panel 2 is left unset between two filled ones, so the conversion has to add up the panels and
  // not stop at a gap: 0.002 + 0.0025 = 0.0045.
  c->PV.Paneel[1].Pnom = 0.002;
  c->PV.Paneel[3].Pnom = 0.0025;
  ConvertAansluitingPVToGM(*c, *n);
  EXPECT_FALSE(c->PV.Aanwezig);
  ASSERT_EQ(c->GMs.size(), 1u);
  EXPECT_EQ(Item(*c, 0).GMtype->Naam, "PV");
  EXPECT_DOUBLE_EQ(Item(*c, 0).P, 0.0045);  // the panels, below the inverter
  ConvertAansluitingPVToGM(*c, *n);  // no longer present: nothing more
  EXPECT_EQ(c->GMs.size(), 1u);
}

// ---------------------------------------------------------------------------
// Phase code, kind and GUID of a connection

TEST(DorvOudConvert, PhaseCodeOfAConnection) {
  // The load's phases: one phase moves into P1/Q1, two phases are three-phase.
  const struct {
    // In the first row only phase b carries load: Pb 0.003 and Qb 0.001 move to P1 and Q1, and the
    // code becomes 0. In the second row phases a and c both carry load, so the code is 4 and the
    // values stay where they are.
    double pa, pb, qb, pc;
    int8_t fasen;
    double p1, q1;
  } lasten[] = {
      {0, 0.003, 0.001, 0, 0, 0.003, 0.001},
      {0.003, 0, 0, 0.002, 4, 0, 0},
  };
  for (const auto& c : lasten) {
    auto a = NieuweAansluiting(0);
    a->Belasting.Aanwezig = true;
    a->Belasting.Pa = c.pa;
    a->Belasting.Pb = c.pb;
    a->Belasting.Qb = c.qb;
    a->Belasting.Pc = c.pc;
    // The call changes the connection as well as returning a code. The second argument, 4, does
    // not show in the first row's result of 0: the load's own phases decide.
    EXPECT_EQ(DetermineAansluitingFasen(*a, 4, 0), c.fasen) << c.pa;
    EXPECT_EQ(a->Belasting.P1, c.p1) << c.pa;
    EXPECT_EQ(a->Belasting.Q1, c.q1) << c.pa;
    const bool kept = c.fasen == 4;
    EXPECT_EQ(a->Belasting.Pa, kept ? c.pa : 0) << c.pa;
    EXPECT_EQ(a->Belasting.Pb, kept ? c.pb : 0) << c.pa;
    EXPECT_EQ(a->Belasting.Qb, kept ? c.qb : 0) << c.pa;
    EXPECT_EQ(a->Belasting.Pc, kept ? c.pc : 0) << c.pa;
  }
  {
    auto a = NieuweAansluiting(0);
    // An item without further data says nothing about phases, so the code passed as the second
    // argument comes back unchanged.
    a->GMs.push_back(std::make_unique<TGM>());
    EXPECT_EQ(DetermineAansluitingFasen(*a, 2, 0), 2);
    EXPECT_EQ(DetermineAansluitingFasen(*a, 4, 0), 4);
  }
  {
    auto a = NieuweAansluiting(0);
    a->Opwekking.Aanwezig = true;
    // A single value between two phases is enough for code 4, even though the second argument is
    // 1.
    a->Opwekking.Qab = 0.001;  // a phase pair
    EXPECT_EQ(DetermineAansluitingFasen(*a, 1, 0), 4);
  }
  {
    auto a = NieuweAansluiting(0);
    a->PV.Aanwezig = true;
    // For PV the inverter's phase code is the answer, not the second argument. A later call must
    // respect a code that has been set, as the 3 below shows.
    EXPECT_EQ(DetermineAansluitingFasen(*a, 1, 0), 4);
    EXPECT_EQ(a->PV.Inverter.Fasen, 4);
    a->PV.Inverter.Fasen = 3;
    EXPECT_EQ(DetermineAansluitingFasen(*a, 1, 0), 3);
  }
  {
    auto a = NieuweAansluiting(0);
    a->Accu.Aanwezig = true;
    // For a battery the third argument counts: 0 falls back to 4, any set code such as 2 is
    // returned as given.
    EXPECT_EQ(DetermineAansluitingFasen(*a, 1, 0), 4);
    EXPECT_EQ(DetermineAansluitingFasen(*a, 1, 2), 2);
  }
  {
    TKnooppunt ls;
    ls.Unom = 0.4;
    auto a = NieuweAansluiting(0);
    a->Knooppunt = &ls;
    a->OV.Aanwezig = true;
    a->OV.Fasen = 3;
    // The limit is 0.8 x 0.4 = 0.32. At 0.23 the lighting keeps its own phase code 3; at 0.4 it is
    // above the limit and counts as 4.
    a->OV.OVtype->Unom = 0.23;
    EXPECT_EQ(DetermineAansluitingFasen(*a, 1, 0), 3);
    a->OV.OVtype->Unom = 0.4;  // at least 0.8 x the node's voltage
    EXPECT_EQ(DetermineAansluitingFasen(*a, 1, 0), 4);
  }
  // With no part present the result is 0, whatever code is passed in.
  EXPECT_EQ(DetermineAansluitingFasen(*NieuweAansluiting(0), 3, 0), 0);
}

TEST(DorvOudConvert, KindOfAnOldCode) {
  EXPECT_EQ(OldCodeToAansluitingSoort(2), asOV);
  EXPECT_EQ(OldCodeToAansluitingSoort(3), asLP);
  // Negative and unknown codes are no error; they fall back to the combined kind.
  for (int32_t code : {-1, 0, 1, 4, 99}) EXPECT_EQ(OldCodeToAansluitingSoort(code), asCombi) << code;
}

TEST(DorvOudConvert, GUIDOfTheNodeFollowsThePhaseOfItsConnection) {
  // The node takes over ownership, so the address is taken before the move and the returned
  // pointer is valid only while the node lives.
  auto MetAansluiting = [](TKnooppunt& knoop, int16_t subNr) {
    TOwned<TAansluiting> a = CreateAansluiting(&knoop);
    a->SubNr = subNr;
    TAansluiting& raw = *a;
    knoop.ElementLijst.push_back(std::move(a));
    return &raw;
  };
  {
    TKnooppunt knoop;
    knoop.Nr = 7;
    knoop.GUID = TGUID{0x12345678, 0x9ABC, 0x4DEF, {1, 2, 3, 4, 5, 6, 7, 8}};
    TAansluiting* a = MetAansluiting(knoop, 2);
    AdjustGUIDForAansluitingFase(*a);
    // The target is s = (Nr + SubNr) mod 3 + 1, here 9 mod 3 + 1 = 1. The GUID has its own t = sum
    // mod 3 + 1, and D3 is shifted by s - t, so that afterwards both give the same figure.
    EXPECT_EQ((GUIDSum(knoop.GUID) + 0) % 3 + 1, (7 + 2) % 3 + 1);
  }
  {
    TKnooppunt knoop;  // a negative number: the remainder truncates toward zero
    knoop.Nr = -4;
    knoop.GUID = TGUID{0, 0, 0x4000, {}};
    TAansluiting* a = MetAansluiting(knoop, 0);
    AdjustGUIDForAansluitingFase(*a);  // s = -1 + 1 = 0; t = 16384 mod 3 + 1 = 2
    // The shift is 0 - 2. The new sum 16382 gives t = 3 while s is 0, so for a negative number the
    // two agree only modulo 3.
    EXPECT_EQ(knoop.GUID.D3, 0x4000 - 2);
  }
  {
    TKnooppunt knoop;
    knoop.GUID = TGUID{1, 0, 0, {}};  // s 1, t 2: D3 would become -1
    TAansluiting* a = MetAansluiting(knoop, 0);
    // The copy shows that the range is checked before anything is written: after the exception the
    // GUID must be untouched.
    const TGUID voor = knoop.GUID;
    EXPECT_THROW(AdjustGUIDForAansluitingFase(*a), ERangeError);
    EXPECT_EQ(knoop.GUID, voor);
  }
  {
    TKnooppunt knoop;
    knoop.Nr = 1;
    knoop.GUID = TGUID{0, 0, 0xFFFF, {}};  // s 2, t 1: D3 would become 65536
    TAansluiting* a = MetAansluiting(knoop, 0);
    const TGUID voor = knoop.GUID;
    EXPECT_THROW(AdjustGUIDForAansluitingFase(*a), ERangeError);
    EXPECT_EQ(knoop.GUID, voor);
  }
}

// ---------------------------------------------------------------------------
// Loads spread along a cable

TEST(DorvOudConvert, CableLoadsBecomeConnectionGroups) {
  auto n = norvath::testing::NewNetwerk();
  TPatroon eigen;
  TPatroon pvProfiel;
  TKnooppunt ls;
  ls.Unom = 0.4;
  TKabel kabel;
  kabel.FirstKnoop = &ls;
  // The earthing and its resistance belong to the cable in the old form. The conversion has to
  // copy them to each connection it makes, whatever the kind of load.
  kabel.OudeWoningAarding = true;
  kabel.OudeWoningRa = 12;
  // The PV scaling and profile are also kept on the cable and end up in the PV connection made
  // from it.
  kabel.OudePVSchaling = 0.8;
  kabel.OudePVPatroon = &pvProfiel;

  auto belasting = CreateKabelBelasting();
  belasting->Afstand = 10;
  belasting->G = 0.5;
  belasting->Pa = 0.004;
  belasting->Qbc = 0.002;
  belasting->GedragSoort = bgY;
  belasting->Patroon = nullptr;  // no profile: the default one
  auto sa = CreateKabelSA();
  sa->Aantal = 5;
  sa->Fasen = 2;
  sa->Belastingtype->JaarVerbruik[1] = 1000;
  sa->Belastingtype->Cosinus[1] = 0.9;
  auto ov = CreateKabelOV();
  ov->Aantal = 2;
  ov->Fasen = 1;
  ov->OVType->Naam = "Lamp";
  ov->OVType->Unom = 0.23;
  auto pv = CreateKabelPV();
  pv->Aantal = 3;
  pv->Fasen = 4;
  pv->Pnom = 0.003;
  auto wp = CreateKabelWarmtepomp();
  wp->Aantal = 2;
  wp->Patroon = &eigen;
  auto lp = CreateKabelLaadpunt();
  lp->Aantal = 4;
  lp->V = 2000;
  auto koken = CreateKabelKoken();
  koken->Aantal = 6;
  koken->P = 0.003;
  // The parts have different types, so they are cast to their common base to fit one list.
  // release() gives up ownership, and push_back hands it straight to the cable. The order matters:
  // the checks below find each group by its position here.
  for (TObject* o : {static_cast<TObject*>(belasting.release()), static_cast<TObject*>(sa.release()),
                     static_cast<TObject*>(ov.release()), static_cast<TObject*>(pv.release()),
                     static_cast<TObject*>(wp.release()), static_cast<TObject*>(lp.release()),
                     static_cast<TObject*>(koken.release())})
    kabel.OudeVerdeeldeBelastingen.push_back(TOwned<TObject>(o));

  ConvertOudeVerdeeldeBelastingen(kabel, *n);

  EXPECT_TRUE(kabel.OudeVerdeeldeBelastingen.empty());
  ASSERT_EQ(kabel.Aansluitingen.size(), 7u);
  for (const auto& groep : kabel.Aansluitingen) {
    const TAansluiting& a = *groep->Aansluiting;
    // The length of 10 is not the distance of the load: group 1 lies at distance 50 and has this
    // length too.
    EXPECT_EQ(a.Lengte, 10);
    EXPECT_TRUE(a.s_PEh_a);
    EXPECT_EQ(a.Ra, 12);
    EXPECT_EQ(a.Kabeltype->Naam, "Vulto 4x6 Cu");
    EXPECT_EQ(a.Kabeltype->r_g, 3.1313);
    EXPECT_EQ(a.Kabeltype->Nul, 1);
  }
  const TKabelAansluiting& g0 = *kabel.Aansluitingen[0];
  EXPECT_EQ(g0.EersteAfstand, 10);
  EXPECT_EQ(g0.Aantal, 1);
  EXPECT_EQ(g0.Aansluiting->Fasen, 4);
  EXPECT_TRUE(g0.Aansluiting->Belasting.Aanwezig);
  // The simultaneity factor is worked into the values, since the new group has no use for it here:
  // 0.004 x 0.5 = 0.002, and 0.002 x 0.5 = 0.001 for Qbc.
  EXPECT_EQ(g0.Aansluiting->Belasting.Pa, 0.002);
  EXPECT_EQ(g0.Aansluiting->Belasting.Qbc, 0.001);
  EXPECT_EQ(g0.Aansluiting->Belasting.GedragSoort, bgY);
  EXPECT_EQ(g0.Aansluiting->Patroon, DefaultPatroon());

  const TKabelAansluiting& g1 = *kabel.Aansluitingen[1];
  EXPECT_EQ(g1.EersteAfstand, 50);
  // The number of connections stays on the group, so the connection describes just one of the
  // five. In the connection form a count becomes that many items instead.
  EXPECT_EQ(g1.Aantal, 5);
  EXPECT_EQ(g1.Aansluiting->Fasen, 2);
  ASSERT_EQ(g1.Aansluiting->GMs.size(), 1u);  // one item in the cable form
  EXPECT_EQ(Item(*g1.Aansluiting, 0).GMtype->Naam, "sjv1000");
  EXPECT_EQ(Item(*g1.Aansluiting, 0).CosPhi, 0.9);

  const TAansluiting& a2 = *kabel.Aansluitingen[2]->Aansluiting;
  EXPECT_EQ(kabel.Aansluitingen[2]->Aantal, 2);
  EXPECT_TRUE(a2.OV.Aanwezig);
  // The two lamps are counted by the group; repeating the 2 here would double the load.
  EXPECT_EQ(a2.OV.Aantal, 1);
  EXPECT_EQ(a2.OV.Fasen, 1);
  EXPECT_EQ(a2.OV.OVtype->Naam, "Lamp");
  EXPECT_EQ(a2.OV.OVtype->Unom, 0.23);

  const TAansluiting& a3 = *kabel.Aansluitingen[3]->Aansluiting;
  EXPECT_TRUE(a3.PV.Aanwezig);
  EXPECT_EQ(a3.PV.Schaling, 0.8);
  EXPECT_EQ(a3.PV.Patroon, &pvProfiel);
  EXPECT_EQ(a3.PV.Paneel[1].Pnom, 0.003);
  EXPECT_EQ(a3.PV.Paneel[1].Orientatie, 180);
  EXPECT_EQ(a3.PV.Paneel[1].Helling, 30);
  // The old cable form gives only the panel power, and the inverter gets the same rating of 0.003.
  EXPECT_EQ(a3.PV.Inverter.Snom, 0.003);
  EXPECT_EQ(a3.PV.Inverter.Qregeling.Cosref, 1);

  const TKabelAansluiting& g4 = *kabel.Aansluitingen[4];
  // Heat pumps are the other way round: the count of 2 goes into the part itself and the group
  // counts 1. Changing one of these without the other would alter the total.
  EXPECT_EQ(g4.Aantal, 1);
  EXPECT_TRUE(g4.Aansluiting->Warmtepomp.Aanwezig);
  EXPECT_EQ(g4.Aansluiting->Warmtepomp.Aantal, 2);
  EXPECT_EQ(g4.Aansluiting->Warmtepomp.Soort, wpsGrond);
  EXPECT_EQ(g4.Aansluiting->Warmtepomp.Woonoppervlakte, 125);
  EXPECT_EQ(g4.Aansluiting->Warmtepomp.Cosnom, 0.9);
  EXPECT_EQ(g4.Aansluiting->Warmtepomp.Patroon, &eigen);

  const TKabelAansluiting& g5 = *kabel.Aansluitingen[5];
  EXPECT_EQ(g5.Aantal, 4);
  ASSERT_EQ(g5.Aansluiting->GMs.size(), 1u);
  EXPECT_EQ(Item(*g5.Aansluiting, 0).GMtype->Naam, "Openbaar laadpunt");
  EXPECT_EQ(Item(*g5.Aansluiting, 0).P, 0.0154);

  const TKabelAansluiting& g6 = *kabel.Aansluitingen[6];
  EXPECT_EQ(g6.Aantal, 6);
  ASSERT_EQ(g6.Aansluiting->GMs.size(), 1u);
  EXPECT_EQ(Item(*g6.Aansluiting, 0).GMtype->Naam, "Koken");
  // No phase code was set on the cooking load, so this is the default of 4.
  EXPECT_EQ(Item(*g6.Aansluiting, 0).KleinApparaatFasen, 4);
  EXPECT_EQ(Item(*g6.Aansluiting, 0).P, 0.003);
}

TEST(DorvOudConvert, CableFormOfChargingPointsKnowsNoOption) {
  OptionOverride optie(&TOptions::PressimorDorv7, true);
  auto n = norvath::testing::NewNetwerk();
  TKabel kabel;
  // Under this option the connection form has a suffixed name for a point with its own power and
  // an EV type for 1255. The cable form must give the ordinary names for both.
  for (int32_t v : {0, 1255}) {
    auto lp = CreateKabelLaadpunt();
    lp->Aantal = 1;
    lp->V = v;
    kabel.OudeVerdeeldeBelastingen.push_back(std::move(lp));
  }
  auto zonder = CreateKabelLaadpunt();  // no charging points: no item
  kabel.OudeVerdeeldeBelastingen.push_back(std::move(zonder));
  ConvertOudeVerdeeldeBelastingen(kabel, *n);
  ASSERT_EQ(kabel.Aansluitingen.size(), 3u);
  EXPECT_EQ(Item(*kabel.Aansluitingen[0]->Aansluiting, 0).GMtype->Naam, "Laadpunt met vermogen");
  EXPECT_EQ(Item(*kabel.Aansluitingen[1]->Aansluiting, 0).GMtype->Naam, "Huislaadpunt");
  // A count of zero still produces a group, only without an item, so the groups keep matching the
  // old loads one to one.
  EXPECT_TRUE(kabel.Aansluitingen[2]->Aansluiting->GMs.empty());
}

TEST(DorvOudConvert, EveryCableOfTheNetworkAndTheNouns) {
  auto n = norvath::testing::NewNetwerk();
  auto kabel = std::make_unique<TKabel>();
  kabel->OudeVerdeeldeBelastingen.push_back(CreateKabelKoken());
  // Moving the owner into the branch list leaves the cable at the same address, so this reference
  // stays usable.
  TKabel& k = *kabel;
  n->TakLijst.push_back(std::move(kabel));
  ConvertAllOudeVerdeeldeBelastingen(*n);
  EXPECT_TRUE(k.OudeVerdeeldeBelastingen.empty());
  EXPECT_EQ(k.Aansluitingen.size(), 1u);

  EXPECT_EQ(KabelOudeBelastingNoun(CreateKabelBelasting().get()), "kabelbelasting");
  EXPECT_EQ(KabelOudeBelastingNoun(CreateKabelSA().get()), "Strand-Axelsson-kabelbelasting");
  EXPECT_EQ(KabelOudeBelastingNoun(CreateKabelOV().get()), "kabel-OV");
  EXPECT_EQ(KabelOudeBelastingNoun(CreateKabelPV().get()), "kabel-PV");
  EXPECT_EQ(KabelOudeBelastingNoun(CreateKabelWarmtepomp().get()), "kabel-warmtepomp");
  // Charging points and cooking have no noun and give an empty text rather than an error, so a
  // caller has to allow for that.
  EXPECT_EQ(KabelOudeBelastingNoun(CreateKabelLaadpunt().get()), "");
  EXPECT_EQ(KabelOudeBelastingNoun(CreateKabelKoken().get()), "");
}

// The cable conversion passes these values on where a file gives none, such as distance 50,
// orientation 180 and living area 125, so changing a default also changes converted networks.
TEST(DorvOudConvert, CableLoadDefaults) {
  auto b = CreateKabelBelasting();
  EXPECT_EQ(b->Afstand, 50);
  EXPECT_EQ(b->G, 1.0);
  EXPECT_EQ(b->Groei, GeenGroei());
  EXPECT_EQ(b->Patroon, DefaultPatroon());
  auto sa = CreateKabelSA();
  // The factory creates the nested type as well, which lets callers fill it directly. A bare TSA,
  // as used in the connection tests, has to be given one first.
  EXPECT_NE(sa->Belastingtype, nullptr);
  EXPECT_EQ(sa->Patroon[1], DefaultPatroon());
  EXPECT_EQ(sa->Patroon[2], DefaultPatroon());
  EXPECT_NE(CreateKabelOV()->OVType, nullptr);
  auto pv = CreateKabelPV();
  EXPECT_EQ(pv->Orientatie, 180);
  EXPECT_EQ(pv->Helling, 30);
  EXPECT_EQ(pv->Cosref, 1.0);
  auto wp = CreateKabelWarmtepomp();
  EXPECT_EQ(wp->Soort, wpsGrond);
  EXPECT_EQ(wp->Woonoppervlakte, 125);
  EXPECT_EQ(wp->Cosnom, 0.9);
  EXPECT_EQ(wp->Patroon, DefaultPatroon());
  EXPECT_EQ(CreateKabelLaadpunt()->Patroon, DefaultPatroon());
  EXPECT_EQ(CreateKabelKoken()->Afstand, 50);
}

// ---------------------------------------------------------------------------
// Network-wide steps and growth

TEST(DorvOudConvert, SimultaneityFactorsApplyOnce) {
  auto n = norvath::testing::NewNetwerk();
  auto knoop = std::make_unique<TKnooppunt>();
  knoop->G = 0.5;
  auto bel = std::make_unique<TBelasting>();
  bel->P = 0.01;
  bel->Q = 0.004;
  bel->Pb = 0.002;
  TBelasting& b = *bel;
  auto aansluiting = CreateAansluiting(knoop.get());
  aansluiting->Belasting.P1 = 0.006;
  aansluiting->Opwekking.Pc = 0.008;
  TAansluiting& a = *aansluiting;
  knoop->ElementLijst.push_back(std::move(bel));
  knoop->ElementLijst.push_back(std::move(aansluiting));
  auto leeg = std::make_unique<TKnooppunt>();
  // This node has no elements to scale, but its factor must be reset all the same.
  leeg->G = 3;
  TKnooppunt& l = *leeg;
  n->KnoopLijst.push_back(std::move(knoop));
  n->KnoopLijst.push_back(std::move(leeg));

  // The second round must change nothing: the first one multiplies the powers by G and then sets G
  // to 1. Without that reset P would drop from 0.005 to 0.0025.
  for (int keer = 0; keer < 2; ++keer) {
    ApplySimultaneityFactors(*n);
    // Exact comparison works because a factor of 0.5 only changes the exponent of a double, not
    // its digits.
    EXPECT_EQ(b.P, 0.005);
    EXPECT_EQ(b.Q, 0.002);
    EXPECT_EQ(b.Pb, 0.001);
    EXPECT_EQ(a.Belasting.P1, 0.003);
    EXPECT_EQ(a.Opwekking.Pc, 0.004);
    EXPECT_EQ(l.G, 1.0);
    EXPECT_EQ(n->KnoopLijst[0]->G, 1.0);
  }
}

TEST(DorvOudConvert, DefaultProfileStandsForAfternoonOrEvening) {
  auto n = norvath::testing::NewNetwerk();
  TPatroon* p = DefaultPatroon();
  // The pointer is passed by reference and replaced in place, but only when it is the default
  // profile; a profile of the user's own is left alone below.
  ReplaceDefaultPatroonByMiddag(*n, p);
  EXPECT_EQ(p, MiddagPatroon());
  p = DefaultPatroon();
  ReplaceDefaultPatroonByAvond(*n, p);
  EXPECT_EQ(p, AvondPatroon());
  TPatroon eigen;
  p = &eigen;
  ReplaceDefaultPatroonByMiddag(*n, p);
  EXPECT_EQ(p, &eigen);
  // Without the option the built-in profiles are used and the network's own list stays empty.
  EXPECT_TRUE(n->PatroonLijst.empty());

  OptionOverride optie(&TOptions::PressimorDorv7, true);
  TPatroon* eerste = DefaultPatroon();
  TPatroon* tweede = DefaultPatroon();
  ReplaceDefaultPatroonByMiddag(*n, eerste);
  // The second replacement has to reuse the profile added by the first, or the network would gain
  // a duplicate with each call.
  ReplaceDefaultPatroonByMiddag(*n, tweede);
  ASSERT_EQ(n->PatroonLijst.size(), 1u);
  EXPECT_EQ(eerste, n->PatroonLijst[0].get());
  EXPECT_EQ(tweede, eerste);
  const TPatroon& m = *eerste;
  EXPECT_EQ(GUIDToString(m.GUID), "{62B6C80D-AA22-41F4-B3B9-87B12144C420}");
  EXPECT_EQ(m.Nr, -1);
  EXPECT_EQ(m.Naam, "Middag (Pressimor)");
  EXPECT_EQ(m.PatroonType->Soort, -24);
  // The samples sit on both sides of each change: 7 and 8, 17 and 18, 24 and 25. Past the first 24
  // values the factor is 1 again, up to the last index tried.
  for (int k : {1, 7, 18, 24}) EXPECT_EQ(m.PatroonType->f[k], 0.1) << k;
  for (int k : {8, 17, 25, 3456}) EXPECT_EQ(m.PatroonType->f[k], 1.0) << k;

  TPatroon* avond = DefaultPatroon();
  ReplaceDefaultPatroonByAvond(*n, avond);
  ASSERT_EQ(n->PatroonLijst.size(), 2u);
  EXPECT_EQ(avond->Nr, -2);
  EXPECT_EQ(avond->Naam, "Avond (Pressimor)");
  // The evening variant is high from 18 to 23 and already low again at 24.
  for (int k : {1, 17, 24}) EXPECT_EQ(avond->PatroonType->f[k], 0.1) << k;
  for (int k : {18, 23, 25}) EXPECT_EQ(avond->PatroonType->f[k], 1.0) << k;
}

TEST(DorvOudConvert, GrowthRateBecomesYearlyScalings) {
  auto oud = CreateOudeGroei();
  EXPECT_EQ(oud->Schaling, 1.0);
  EXPECT_EQ(oud->Groei, 0);
  EXPECT_EQ(oud->GroeiSoort, bgExponentieel);
  EXPECT_NE(oud->GUID, TGUID{});
  oud->Nr = 4;
  oud->Naam = "G";
  oud->Schaling = 1.5;
  oud->Groei = 2;
  TGroei groei;
  CopyToGroei(*oud, groei);
  EXPECT_EQ(groei.Nr, 4);
  EXPECT_EQ(groei.Naam, "G");
  EXPECT_EQ(groei.GUID, oud->GUID);
  // The lists run in parallel: the starting year plus 30 years of growth, one date for each
  // scaling.
  ASSERT_EQ(groei.Datum.size(), 31u);
  ASSERT_EQ(groei.Schaling.size(), 31u);
  EXPECT_EQ(groei.Datum[0], 45658);  // 1 January 2025
  EXPECT_EQ(groei.Datum[30], 56615);  // 1 January 2055
  EXPECT_EQ(groei.Schaling[0], 1.5);
  EXPECT_EQ(groei.Schaling[1], 1.53);
  // The factor is built by repeated multiplication, and the product is rounded to three decimals:
  // 1.5 x 1.02^30 = 2.71704 becomes 2.717.
  double b = 1;
  for (int j = 1; j <= 30; ++j) b *= 1.02;
  EXPECT_EQ(groei.Schaling[30], std::nearbyint(1.5 * b * 1000) / 1000);

  oud->GroeiSoort = bgLineair;
  CopyToGroei(*oud, groei);
  // Linear growth adds 2 percent of the starting value each year, without compounding: 1 + 30 x
  // 0.02 = 1.6.
  EXPECT_EQ(groei.Schaling[30], 2.4);  // 1.5 x 1.6
  // Copying into the same object again must replace the lists; appending would give 62 entries.
  EXPECT_EQ(groei.Datum.size(), 31u);
}
