// The type-record routines only the Dorv build has, and what the shared
// copies carry of the Dorv fields.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "model/data.h"
#include "typelib/comparetype.h"
#include "typelib/dorvtypen.h"
#include "typelib/kopie.h"
#include "typelib/sometypes.h"

using namespace norvath;

namespace {

// The curve gets a value at its first current, I[1], and its last time, t[16], so a copy that
// misses either end shows up.
TOwned<TSmeltveiligheidType> Fuse() {
  auto fuse = std::make_unique<TSmeltveiligheidType>();
  fuse->Naam = "gG 63";
  fuse->Unom = 0.4;
  fuse->I[1] = 120;
  fuse->t[16] = 0.01;
  return fuse;
}

TOwned<TStroomType> CurrentProtection() {
  auto stroom = std::make_unique<TStroomType>();
  stroom->Naam = "I> 200";
  stroom->InstellingSoort = 1;
  stroom->Igroot = 200;
  stroom->Tgroot = 0.4;
  return stroom;
}

}  // namespace

// ---------------------------------------------------------------------------
// The protection slot

TEST(DorvTypeCopies, ProtectionSlotTakesTheClassOfItsSource) {
  auto fuse = Fuse();
  auto stroom = CurrentProtection();

  // A fuse type into a slot holding a current-protection type.
  TOwned<TObject> slot = CurrentProtection();
  // The classes differ, so the slot cannot keep its record: it receives a new one of the source's
  // class, with its own copy of the values.
  CopyBeveiligingtype(fuse.get(), slot);
  auto* asFuse = CheckedCast<TSmeltveiligheidType>(slot.get());
  EXPECT_TRUE(IsExactly<TSmeltveiligheidType>(asFuse));
  EXPECT_EQ(asFuse->Naam, "gG 63");
  EXPECT_EQ(asFuse->I[1], 120);
  EXPECT_EQ(asFuse->t[16], 0.01);
  EXPECT_NE(slot.get(), fuse.get());

  // A second fuse type keeps the slot's record and overwrites its values.
  TObject* kept = slot.get();
  fuse->Naam = "gG 80";
  CopyBeveiligingtype(fuse.get(), slot);
  EXPECT_EQ(slot.get(), kept);
  EXPECT_EQ(CheckedCast<TSmeltveiligheidType>(slot.get())->Naam, "gG 80");

  // The reverse: a current-protection type into a slot holding a fuse type.
  CopyBeveiligingtype(stroom.get(), slot);
  // The class change replaced the record, so asFuse and kept must not be used from here on.
  auto* asStroom = CheckedCast<TStroomType>(slot.get());
  EXPECT_TRUE(IsExactly<TStroomType>(asStroom));
  EXPECT_EQ(asStroom->Naam, "I> 200");
  EXPECT_EQ(asStroom->Igroot, 200);

  // A source of another class leaves the slot alone; nil releases it.
  TOVType lamp;
  CopyBeveiligingtype(&lamp, slot);
  EXPECT_EQ(slot.get(), asStroom);
  CopyBeveiligingtype(nullptr, slot);
  EXPECT_EQ(slot, nullptr);
  CopyBeveiligingtype(nullptr, slot);
  EXPECT_EQ(slot, nullptr);

  // An empty slot gets a record of the source's class.
  CopyBeveiligingtype(stroom.get(), slot);
  EXPECT_TRUE(IsExactly<TStroomType>(slot.get()));
}

// ---------------------------------------------------------------------------
// GM and lamp types

TEST(DorvTypeCopies, GMTypeSharesItsSamplerAndKeepsItsWorkingData) {
  TGMType source;
  source.Nr = 7;
  source.Naam = "Woning";
  source.Indicator = gmWP;
  source.DefaultP = 3.5;
  source.DefaultCosPhi = 0.95;
  source.Correlatie = 0.3;
  source.Distribution[4].Gemiddelde = 1.5;
  source.Distribution[4].Maandfactoren[12] = 0.8;
  source.TrendWerkdagfactoren[96] = 1.1;
  source.TrendWeekenddagfactoren[1] = 0.9;
  source.TrendMaandfactoren[6] = 1.2;
  source.Runtime_Sampler = std::make_shared<std::vector<double>>(4, 0.25);
  source.P95_runtime[10] = 5;
  source.P95_bepaald[10] = true;

  auto dest = std::make_unique<TGMType>();
  // The working data is set at different indexes: 10 in the source, 3 here. The copy may neither
  // bring over the source's 5 nor clear the destination's 9.
  dest->P95_runtime[3] = 9;
  dest->P95_bepaald[3] = true;
  CopyGMType(source, *dest);
  EXPECT_EQ(dest->Nr, 7);
  EXPECT_EQ(dest->Naam, "Woning");
  EXPECT_EQ(dest->Indicator, gmWP);
  EXPECT_EQ(dest->DefaultP, 3.5);
  EXPECT_EQ(dest->DefaultCosPhi, 0.95);
  EXPECT_EQ(dest->Correlatie, 0.3);
  EXPECT_EQ(dest->Distribution[4].Gemiddelde, 1.5);
  EXPECT_EQ(dest->Distribution[4].Maandfactoren[12], 0.8);
  EXPECT_EQ(dest->TrendWerkdagfactoren[96], 1.1);
  EXPECT_EQ(dest->TrendWeekenddagfactoren[1], 0.9);
  EXPECT_EQ(dest->TrendMaandfactoren[6], 1.2);
  EXPECT_EQ(dest->P95_runtime[10], 0);
  EXPECT_FALSE(dest->P95_bepaald[10]);
  EXPECT_EQ(dest->P95_runtime[3], 9);
  EXPECT_TRUE(dest->P95_bepaald[3]);

  // One sampler array: a change through the source shows through the copy.
  (*source.Runtime_Sampler)[2] = 0.75;
  // Equal shared pointers mean one and the same array, not two with equal contents.
  ASSERT_EQ(dest->Runtime_Sampler, source.Runtime_Sampler);
  EXPECT_EQ((*dest->Runtime_Sampler)[2], 0.75);
  dest.reset();  // releasing either one leaves the other's array alive
  EXPECT_EQ((*source.Runtime_Sampler)[2], 0.75);
}

TEST(DorvTypeCopies, LampTypeCopiesEveryField) {
  TOVType source;
  source.Naam = "SOX 35";
  source.Unom = 0.23;
  source.Inom = 0.6;
  source.Cosnom = 0.9;
  source.Voorkeur = 2;
  TOVType dest;
  CopyOVType(source, dest);
  EXPECT_EQ(dest.Naam, "SOX 35");
  EXPECT_EQ(dest.Unom, 0.23);
  EXPECT_EQ(dest.Inom, 0.6);
  EXPECT_EQ(dest.Cosnom, 0.9);
  EXPECT_EQ(dest.Voorkeur, 2);
}

// ---------------------------------------------------------------------------
// The shared copies carry the Dorv values

TEST(DorvTypeCopies, SharedCopiesCarryTheDorvValues) {
  TKabeltype kabel;
  kabel.R = 0.2;
  kabel.r_g = 1;
  kabel.x_hh_t = 2;
  kabel.Ik1s_h = 3;
  kabel.Nul = 1.5;
  kabel.Voorkeur = 1;
  TKabeltype kabelCopy;
  CopyKabeltype(kabel, kabelCopy);
  EXPECT_EQ(kabelCopy.R, 0.2);
  EXPECT_EQ(kabelCopy.r_g, 1);
  EXPECT_EQ(kabelCopy.x_hh_t, 2);
  EXPECT_EQ(kabelCopy.Ik1s_h, 3);
  EXPECT_EQ(kabelCopy.Nul, 1.5);
  EXPECT_EQ(kabelCopy.Voorkeur, 1);

  TSpecialTrafotype special;
  special.R0URomin = 1;
  special.Z0URknom = 2;
  special.Z0RUkmax = 3;
  special.Tapmax = 9;
  TSpecialTrafotype specialCopy;
  CopySpecialTrafotype(special, specialCopy);
  EXPECT_EQ(specialCopy.R0URomin, 1);
  EXPECT_EQ(specialCopy.Z0URknom, 2);
  EXPECT_EQ(specialCopy.Z0RUkmax, 3);
  EXPECT_EQ(specialCopy.Tapmax, 9);

  // The single-phase flag goes with a motor type; a curve the source does not
  // enable stays the destination's, its False flag is copied.
  TAsynMotType motor;
  motor.Eenfasig = true;
  motor.TmechCharEnable = false;
  motor.TmechChar[1][1] = 5;
  TAsynMotType motorCopy;
  motorCopy.TmechCharEnable = true;
  motorCopy.TmechChar[1][1] = 7;
  CopyAsynMotType(motor, motorCopy);
  EXPECT_TRUE(motorCopy.Eenfasig);
  EXPECT_FALSE(motorCopy.TmechCharEnable);
  // The result is 7 and not 5: the old curve stays behind a False flag, so TmechCharEnable must be
  // read before the curve is used.
  EXPECT_EQ(motorCopy.TmechChar[1][1], 7);
}

// ---------------------------------------------------------------------------
// Blank tests and the description

TEST(DorvBlankTypes, CurrentProtectionTestsItsFieldsInOrder) {
  struct Case {
    const char* what;
    void (*change)(TStroomType&);
    bool blank;
  };
  // Tinput and Toutput count before InstellingSoort is looked at: with sort -1, Toutput 0.02 still
  // makes the type filled, while I[1] 5 and Igroot 3 do not. Sorts 1 and -2 count as filled by
  // themselves. NaN is not equal to zero, so it counts as a value. Names, Inom, Id, Ilt, Ist,
  // Afval and Treset play no part.
  const Case cases[] = {
      {"new", [](TStroomType&) {}, true},
      {"names and Inom", [](TStroomType& t) { t.Naam = t.ShortNaam = "x"; t.Inom = 100; t.Id = 20; }, true},
      {"Tinput", [](TStroomType& t) { t.Tinput = 0.01; }, false},
      {"Toutput before sort -1", [](TStroomType& t) { t.Toutput = 0.02; t.InstellingSoort = -1; }, false},
      {"sort -1 with curve and stages",
       [](TStroomType& t) { t.InstellingSoort = -1; t.I[1] = 5; t.Igroot = 3; }, true},
      {"sort 1 without settings", [](TStroomType& t) { t.InstellingSoort = 1; }, false},
      {"sort -2", [](TStroomType& t) { t.InstellingSoort = -2; }, false},
      {"last curve time", [](TStroomType& t) { t.t[16] = 1; }, false},
      {"first curve current", [](TStroomType& t) { t.I[1] = 1; }, false},
      {"Tgrootst", [](TStroomType& t) { t.Tgrootst = 1; }, false},
      {"m", [](TStroomType& t) { t.m = 0.1; }, false},
      {"formula constant e", [](TStroomType& t) { t.e = 1; }, false},
      {"NaN Beta", [](TStroomType& t) { t.Beta = std::numeric_limits<double>::quiet_NaN(); }, false},
      {"untested stage values", [](TStroomType& t) { t.Ilt = t.Ist = t.Afval = t.Treset = 1; }, true},
  };
  for (const Case& c : cases) {
    // A new record for each case, so no earlier change carries over.
    auto type = std::make_unique<TStroomType>();
    c.change(*type);
    EXPECT_EQ(IsBlankStroomType(*type), c.blank) << c.what;
  }
}

// Name, number, DefaultP and the month and weekday factors do not count: they may be set and the
// type is still blank.
TEST(DorvBlankTypes, GMTypeIsBlankWithoutCorrelationMeansAndDeviations) {
  auto type = std::make_unique<TGMType>();
  type->Naam = "Woning";
  type->Nr = 3;
  type->DefaultP = 2;
  type->TrendMaandfactoren[1] = 1.1;
  type->Distribution[2].Werkdagfactoren[5] = 0.7;
  EXPECT_TRUE(IsBlankGMType(*type));
  type->Distribution[4].StandaardDeviatie = 0.1;
  EXPECT_FALSE(IsBlankGMType(*type));
  // Reset before the next field, so that each check rests on one value alone.
  type->Distribution[4].StandaardDeviatie = 0;
  type->Distribution[1].Gemiddelde = 0.5;
  EXPECT_FALSE(IsBlankGMType(*type));
  type->Distribution[1].Gemiddelde = 0;
  type->Correlatie = 0.2;
  EXPECT_FALSE(IsBlankGMType(*type));
}

TEST(DorvBlankTypes, GMTypeDescription) {
  TGMType type;
  EXPECT_EQ(DescribeGMType(type), "GM-type ");
  type.Naam = "Warmtepomp";
  EXPECT_EQ(DescribeGMType(type), "GM-type Warmtepomp");
}

// ---------------------------------------------------------------------------
// The Dorv values of the built-in cable types

TEST(DorvBuiltinTypes, LowVoltageCablesCarryTheirConductorValues) {
  const TKabeltype& k = ktVulto4x6Cu();
  EXPECT_EQ(k.r_g, 3.1313);
  EXPECT_EQ(k.x_g, 0.9282);
  EXPECT_EQ(k.r_gg_t, 0.0493);
  EXPECT_EQ(k.x_ga, 0.8191);
  EXPECT_EQ(k.Inom_a, 24);
  EXPECT_EQ(k.Ik1s_a, 0.85);
  EXPECT_EQ(k.Nul, 1);
  for (double v : {k.r_h, k.x_h, k.r_gh_n, k.x_gh_n, k.r_gh_t, k.x_gh_t, k.r_hh_n, k.x_hh_n, k.r_hh_t, k.x_hh_t, k.r_ha,
                   k.x_ha, k.Inom_h, k.Ik1s_h})
    EXPECT_EQ(v, 0);

  // The copy a converted connection receives carries them.
  TKabeltype kopie;
  CopyKabeltype(k, kopie);
  EXPECT_EQ(kopie.r_g, 3.1313);
  EXPECT_EQ(kopie.Nul, 1);

  // The checks below go by position: entries 0, 6 and 8 carry Dorv values and those from 9 on are
  // the medium-voltage types. Inserting or reordering types shifts these indexes.
  const auto kabels = BuiltinKabeltypes();
  EXPECT_EQ(kabels[0].r_g, 12);
  EXPECT_EQ(kabels[0].Ik1s_a, 0.2);
  EXPECT_EQ(kabels[0].r_h, 0);
  const TKabeltype& alk150 = kabels[8];  // "4*150 VVMvKhsas/Alk 4*6": further conductors too
  EXPECT_EQ(alk150.Naam, "4*150 VVMvKhsas/Alk 4*6");
  EXPECT_EQ(alk150.r_g, 0.2554);
  EXPECT_EQ(alk150.Inom_a, 200);
  EXPECT_EQ(alk150.r_h, 2.9469);
  EXPECT_EQ(alk150.x_hh_t, 0.7137);
  EXPECT_EQ(alk150.Ik1s_h, 1.05);
  EXPECT_EQ(kabels[6].r_gh_n, 0.0504);
  for (size_t i = 9; i < kabels.size(); ++i) {  // the medium-voltage cables have none
    const TKabeltype& mv = kabels[i];
    EXPECT_EQ(mv.r_g, 0) << mv.Naam;
    EXPECT_EQ(mv.Inom_a, 0) << mv.Naam;
    EXPECT_EQ(mv.r_h, 0) << mv.Naam;
    EXPECT_EQ(mv.Nul, 0) << mv.Naam;
  }
  const TSpecialTrafotype& s = BuiltinSpecialTrafotype();
  EXPECT_EQ(s.R0URomin, 0);
  EXPECT_EQ(s.Z0RUkmax, 0);
  // A nonzero Tapmin shows that the record is filled, so the zeros above are not those of an empty
  // one.
  EXPECT_EQ(s.Tapmin, -57);
}

// ---------------------------------------------------------------------------
// The consumption type of an old load type

namespace {

// Alfa and Beta that put the load figure of E below the first curve, between
// the curves, or exactly on either curve.
struct TKromme {
  double Alfa, Beta;
};
// With both zero the load figure is 0, which lies below L1 for any E other than 0.
TKromme OnderL1() { return {0, 0}; }
// Aims at the midpoint, away from rounding at either curve, and divides by s so that Beta x s
// gives that figure. For E 400: a = 400, s = 200, L1 = 13.7588, L2 = 20.1936, midpoint 16.9762,
// Beta 0.084881. E must not be 0, as the division would then be 0 / 0.
TKromme TussenL1EnL2(double e) {
  // Beta alone: P = Beta x s against L1 and L2 of E.
  const double a = std::fabs(e);
  const double s = std::sqrt(a * 100);
  const double l1 = (a * 0.02332 + s * 0.0159) * 1.1;
  const double l2 = (a * 0.02532 + s * 0.0335) * 1.2;
  return {0, (l1 + l2) / 2 / s};
}

// Turns a null result into text, so the tables can state "no match" as a name and a failure prints
// both sides.
std::string NaamVan(const TGMType* gm) { return gm == nullptr ? "nil" : gm->Naam; }

}  // namespace

// E goes to the nearest grade and a value halfway goes up: 750 lies between 500 and 1000 and gives
// sjv1000; 12499 gives 10000 but 12500 gives 15000. The range runs from 400 to 110000, both
// included; outside it there is no type.
TEST(DorvSjvGMType, CoarseGradingOfBothFamilies) {
  const struct {
    double e;
    bool verhoogd;
    const char* expected;
  } cases[] = {
      {400, false, "sjv500"},          {399.999, false, "nil"},         {750, false, "sjv1000"},
      {749.9, false, "sjv500"},        {5499, false, "sjv5000"},        {5500, false, "sjv6000"},
      {12500, false, "sjv15000"},      {110000, false, "sjv100000"},    {110000.01, false, "nil"},
      {-1000, false, "nil"},           {400, true, "Verhoogd sjv500"},  {750, true, "Verhoogd sjv1000"},
      {12499, true, "Verhoogd sjv10000"}, {110000, true, "Verhoogd sjv100000"}, {399, true, "nil"},
      {50, true, "nil"},
  };
  for (const auto& c : cases) {
    // The position against the curves, not E, selects the family: below L1 the standard one,
    // between L1 and L2 the elevated one.
    const TKromme k = c.verhoogd ? TussenL1EnL2(c.e) : OnderL1();
    EXPECT_EQ(NaamVan(FindSjvGMType(c.e, k.Alfa, k.Beta, false)), c.expected) << c.e << " " << c.verhoogd;
  }
  // The record itself, never a copy.
  EXPECT_EQ(FindSjvGMType(400, 0, 0, false), FindBuiltinGMType("sjv500"));
}

// The fine scale starts at 50, where the coarse one starts at 400, and has steps of 250 just above
// 5000: 5125 is halfway to 5250 and goes up, as 5375 does to 5500. The coarse scale still gives
// 5000 at 5499. The upper limit of 110000 is the same.
TEST(DorvSjvGMType, FineGradingOfTheElevatedFamily) {
  const struct {
    double e;
    const char* expected;
  } cases[] = {
      {50, "Verhoogd sjv100"},     {49.99, "nil"},                {150, "Verhoogd sjv200"},
      {250, "Verhoogd sjv200"},    {5100, "Verhoogd sjv5000"},    {5125, "Verhoogd sjv5250"},
      {5375, "Verhoogd sjv5500"},  {12499, "Verhoogd sjv10000"},  {12500, "Verhoogd sjv15000"},
      {110000, "Verhoogd sjv100000"}, {110001, "nil"},
  };
  for (const auto& c : cases) {
    const TKromme k = TussenL1EnL2(c.e);
    EXPECT_EQ(NaamVan(FindSjvGMType(c.e, k.Alfa, k.Beta, true)), c.expected) << c.e;
  }
  // The fine flag does not change the standard family.
  EXPECT_EQ(NaamVan(FindSjvGMType(250, 0, 0, true)), "nil");
  // The elevated family gives 5250 for this same E.
  EXPECT_EQ(NaamVan(FindSjvGMType(5125, 0, 0, true)), "sjv5000");
}

// Each boundary belongs to the range above it: a figure equal to L1 is already elevated, and one
// equal to L2 is already outside both families. For E 1000, L1 is about 31.18 and L2 about 43.10.
TEST(DorvSjvGMType, TheCurvesThemselvesBelongAbove) {
  // E 1000: a = 1000, s = sqrt(100000).
  const double a = 1000;
  const double s = std::sqrt(a * 100);
  // The terms stand in the same order as in TussenL1EnL2. The comparison is exact, so regrouping
  // them could change the last bit and miss the curve.
  const double l1 = (a * 0.02332 + s * 0.0159) * 1.1;
  const double l2 = (a * 0.02532 + s * 0.0335) * 1.2;
  // Beta alone: P = Beta x s; the Beta near L / s whose figure is exactly L.
  auto betaOp = [&](double l) {
    // The quotient is rounded, so multiplying it by s again can miss l by the last bit.
    double beta = l / s;
    // Moves beta one representable number at a time towards l; 1e9 and -1e9 only give the
    // direction. The limit of 64 ends the loop when no beta gives l exactly and it would step back
    // and forth.
    for (int i = 0; i < 64 && beta * s != l; ++i) beta = std::nextafter(beta, beta * s < l ? 1e9 : -1e9);
    return beta;
  };
  const double opL1 = betaOp(l1);
  const double opL2 = betaOp(l2);
  // Without an exact hit the checks below would test a point beside the curve, so the test stops
  // here.
  ASSERT_EQ(opL1 * s, l1);
  ASSERT_EQ(opL2 * s, l2);
  EXPECT_EQ(NaamVan(FindSjvGMType(1000, 0, opL1, false)), "Verhoogd sjv1000");
  EXPECT_EQ(NaamVan(FindSjvGMType(1000, 0, opL2, false)), "nil");
  // A NaN figure is neither below nor above a curve, and must end as nil instead of falling into a
  // family.
  EXPECT_EQ(NaamVan(FindSjvGMType(1000, std::nan(""), 0, false)), "nil");
}
