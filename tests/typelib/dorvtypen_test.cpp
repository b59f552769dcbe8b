// The type-record routines only the Dorv build has, and what the shared
// copies carry of the Dorv fields.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "model/data.h"
#include "typelib/comparetype.h"
#include "typelib/dorvtypen.h"
#include "typelib/kopie.h"

using namespace norvath;

namespace {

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
    auto type = std::make_unique<TStroomType>();
    c.change(*type);
    EXPECT_EQ(IsBlankStroomType(*type), c.blank) << c.what;
  }
}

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
