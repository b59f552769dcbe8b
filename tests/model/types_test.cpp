/*
 * Checks the type records of the network model in four respects: release through the common root
 * class, array bounds, the Copy functions and the IsBlank functions. The tests build records,
 * change chosen fields and compare the result with literal values. Copy tests also alter or
 * destroy the source afterwards, which exposes storage shared by accident. Some copies are
 * conditional: a flag or value in the source decides whether a group of fields in the destination
 * is replaced or kept. Blank tests run tables of small changes, each applied to a new record.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "model/data.h"
#include "typelib/comparetype.h"
#include "typelib/kopie.h"

using namespace norvath;

namespace {

// NaN compares false with everything, itself included. It therefore shows which way a condition is
// written: x <= 1 rejects NaN, while !(x > 1) would accept it.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

using TAllTypes =
    std::tuple<TKabeltype, TTrafotype, TSpecialTrafotype, TSmoorSpoelType, TDwTrafoType, TRailType,
               TSynGenType, TSynMotType, TAsynGenType, TAsynMotType, TNulTrafoType, TWindturbineType,
               TLastSchakelaarType, TSmeltveiligheidType, TVermogenSchakelaarType, TSpanningMeetTrafoType,
               TStroomMeetTrafoType, TStroomType, TDistantieType, TSpanningType, TGMType, TOVType,
               TPatroonType, THarmonischenType, THarmonischenNormType, TRendementType, TLijnGeleiderType,
               TAliasType>;
// The release test below picks records by their position in this tuple, so adding, removing or
// moving a class means updating its indices 18, 20 and 27 as well as the count.
static_assert(std::tuple_size_v<TAllTypes> == 28);

// The tuple pointer only lets the compiler deduce T...; it is not dereferenced, so a null pointer
// will do. The fold is true only if every listed class derives from TObject.
template <class... T>
constexpr bool AllDeriveFromObject(std::tuple<T...>*) {
  return (std::is_base_of_v<TObject, T> && ...);
}
static_assert(AllDeriveFromObject(static_cast<TAllTypes*>(nullptr)));

// A record of every class with its owned parts filled, held through the root.
template <class... T>
TOwnedList<TObject> MakeAll(std::tuple<T...>*) {
  // The comma fold below runs the lambda once per class from left to right, so the list index of a
  // record equals the tuple position of its class.
  TOwnedList<TObject> list;
  (
      [&] {
        auto rec = std::make_unique<T>();
        // Long enough to need heap storage in common string implementations, so a record released
        // without running its own destructor would leak the text too.
        rec->Naam = "een naam die langer is dan de korte-tekstbuffer";
        list.push_back(std::move(rec));
      }(),
      ...);
  return list;
}

// Builds a zone whose numbers all follow from r, so a test can predict any point. The fields of a
// point are R, X and Z in that order: r = 10 gives ordinary points {10, 11, 12} and {13, 14, 15},
// and five earth-fault points {10, -10, 20}. The different lengths, 2 and 5, reveal a mix-up of
// the two arrays.
TDistantieZone ZoneWithPoints(TChar shape, double r) {
  TDistantieZone zone;
  zone.Aanwezig = true;
  zone.Karakteristiek = shape;
  zone.Punten = {{r, r + 1, r + 2}, {r + 3, r + 4, r + 5}};
  zone.AardfoutAanwezig = true;
  zone.AardfoutKarakteristiek = U'P';
  zone.AardfoutPunten.assign(5, TDistantiePunt{r, -r, 2 * r});
  return zone;
}

}  // namespace

// ---------------------------------------------------------------------------
// Declarations

TEST(TypeRecords, EveryClassIsReleasedThroughTheRootWithItsOwnedParts) {
  // Run under the sanitizer build: a leak or a double free of a part shows there.
  TOwnedList<TObject> all = MakeAll(static_cast<TAllTypes*>(nullptr));
  // An assertion rather than an expectation, because the fixed indices below would read past the
  // end of a shorter list.
  ASSERT_EQ(all.size(), 28u);
  // Position 18 in the tuple is TDistantieType. Its zones own vectors of points, which the root
  // destructor has to reach.
  auto* dist = CheckedCast<TDistantieType>(all[18].get());
  for (int i = -1; i <= 3; ++i) dist->Zone[i] = ZoneWithPoints(U'C', i);
  auto* gm = CheckedCast<TGMType>(all[20].get());
  gm->Runtime_Sampler = std::make_shared<std::vector<double>>(1000, 0.5);
  auto other = std::make_unique<TGMType>(*gm);  // a copy shares the working array
  EXPECT_EQ(other->Runtime_Sampler, gm->Runtime_Sampler);
  CheckedCast<TAliasType>(all[27].get())->Alias = "nog een lange aliasnaam voor de heap";
  // Destroys every record through a TObject pointer. The sampler array survives this step because
  // the copy in other still holds a reference; it is freed when other goes out of scope.
  all.clear();
}

// The throwing casts use neighbours with similar roles or names, which must not be accepted for
// one another.
TEST(TypeRecords, CastsTellTheClassesApart) {
  TOwned<TObject> obj = std::make_unique<TStroomType>();
  EXPECT_TRUE(IsExactly<TStroomType>(obj.get()));
  EXPECT_FALSE(IsExactly<TSpanningType>(obj.get()));
  EXPECT_NE(CheckedCast<TStroomType>(obj.get()), nullptr);
  EXPECT_THROW(CheckedCast<TSmeltveiligheidType>(obj.get()), EInvalidCast);
  EXPECT_THROW(CheckedCast<TStroomMeetTrafoType>(obj.get()), EInvalidCast);
  // A null pointer is passed through as null instead of throwing, so a caller still has to test
  // the result before using it.
  EXPECT_EQ(CheckedCast<TKabeltype>(static_cast<TObject*>(nullptr)), nullptr);
}

// The sizes are checked at compile time, the ordinals at run time. Inserting an enumerator ahead
// of others shifts their numbers, and code that relies on the numeric value would then read
// another meaning.
TEST(TypeRecords, EnumerationOrdinalsAreOneByteAndFixed) {
  static_assert(sizeof(TSchakeling) == 1 && sizeof(TSpecialTrafoSoort) == 1 && sizeof(TGMIndicator) == 1);
  EXPECT_EQ(sGeen, 0);
  EXPECT_EQ(sD, 1);
  EXPECT_EQ(sYN, 3);
  EXPECT_EQ(sZN, 5);
  EXPECT_EQ(stGeen, 0);
  EXPECT_EQ(stSpaarYNa0asym, 4);
  EXPECT_EQ(stBooster, 5);
  EXPECT_EQ(stDwars, 8);
  EXPECT_EQ(stScheefRT, 10);
  EXPECT_EQ(gmBelasting, 0);
  EXPECT_EQ(gmApparaat, 4);
  EXPECT_EQ(gmBelastingProcent, 6);
}

// The arrays carry their own lower and upper bounds, and these need not start at 0 or 1. An index
// outside them throws ERangeError, so the accesses just inside and just outside each edge fix the
// range.
TEST(TypeRecords, ArrayBoundsAreTheModelsOwn) {
  TDistantieType dist;
  for (int i = -1; i <= 3; ++i) {
    EXPECT_FALSE(dist.Zone[i].Aanwezig);
    EXPECT_TRUE(dist.Zone[i].Punten.empty());
    EXPECT_TRUE(dist.Zone[i].AardfoutPunten.empty());
  }
  // t accepts -1 up to 4, one position further than Zone, which ends at 3. A loop over one must
  // not borrow the limits of the other.
  dist.t[-1] = 1;
  dist.t[4] = 2;
  EXPECT_THROW(dist.t[5], ERangeError);
  EXPECT_THROW(dist.Zone[4], ERangeError);
  EXPECT_THROW(dist.Zone[-2], ERangeError);

  // Both arrays run from 2 to 100: index 1 is rejected, just as 101 is.
  THarmonischenType harm;
  harm.Percentages[2] = 1;
  harm.Hoeken[100] = 1;
  EXPECT_THROW(harm.Percentages[1], ERangeError);
  EXPECT_THROW(harm.Hoeken[101], ERangeError);

  // The 3456 factors are doubles and take 27,648 bytes, so the record is placed on the heap rather
  // than on the stack.
  auto patroon = std::make_unique<TPatroonType>();
  patroon->f[3456] = 1;
  EXPECT_THROW(patroon->f[0], ERangeError);
  EXPECT_THROW(patroon->f[3457], ERangeError);

  auto gm = std::make_unique<TGMType>();
  gm->Distribution[4].Werkdagfactoren[96] = 1;
  gm->Distribution[4].Maandfactoren[12] = 1;
  gm->TrendMaandfactoren[12] = 1;
  EXPECT_THROW(gm->Distribution[0], ERangeError);
  EXPECT_THROW(gm->TrendWerkdagfactoren[97], ERangeError);

  TAsynMotType mot;
  // Each dimension is checked separately: 3 fails on the first index, and 11 fails on the second
  // although the first is valid.
  mot.TmechChar[2][10] = 1;
  EXPECT_THROW(mot.TelChar[3], ERangeError);
  EXPECT_THROW(mot.TelChar[1][11], ERangeError);

  TSmeltveiligheidType fuse;
  EXPECT_THROW(fuse.I[17], ERangeError);
  TRendementType rend;
  EXPECT_THROW(rend.Output[6], ERangeError);
}

// ---------------------------------------------------------------------------
// Copies

TEST(TypeCopies, CableCopyIsIndependentOfItsSource) {
  auto s = std::make_unique<TKabeltype>();
  auto d = std::make_unique<TKabeltype>();
  s->Naam = "3x150 Al VPvKvlqas 10 kV met een lange naam";
  s->ShortNaam = "150Al";
  s->Info = "info";
  s->Unom = 10;
  s->Inom3 = 255;
  s->Loopsnelheid = 160;
  s->Voorkeur = 3;
  // Kept to show that the copy fills the existing record, so pointers to the destination stay
  // valid.
  TKabeltype* const dAddr = d.get();
  CopyKabeltype(*s, *d);
  EXPECT_EQ(d.get(), dAddr);
  EXPECT_EQ(d->Naam, s->Naam);
  EXPECT_EQ(d->ShortNaam, "150Al");
  EXPECT_EQ(d->Info, "info");
  EXPECT_EQ(d->Unom, 10);
  EXPECT_EQ(d->Inom3, 255);
  EXPECT_EQ(d->Loopsnelheid, 160);
  EXPECT_EQ(d->Voorkeur, 3);

  // Changes made on either side after the copy must not show on the other. The source is finally
  // destroyed to prove that the destination does not lean on its text.
  s->Naam[0] = 'X';
  s->Unom = 20;
  EXPECT_EQ(d->Naam, "3x150 Al VPvKvlqas 10 kV met een lange naam");
  EXPECT_EQ(d->Unom, 10);
  d->Info = "changed";
  EXPECT_EQ(s->Info, "info");
  s.reset();
  EXPECT_EQ(d->ShortNaam, "150Al");
}

// Each block gives the source values that differ from those of a new record, so a field left out
// of the copy keeps its initial value in the destination and fails. The chosen fields lie mostly
// at the edges of the record and its arrays, where an incomplete copy is likeliest to stop short.
TEST(TypeCopies, FullCopiesTakeFirstLastAndArrayFields) {
  {
    TTrafotype s, d;
    s.Naam = "50 kVA";
    s.Schak2 = sYN;
    s.Tapmax = 5;
    s.Regelbaar = true;
    s.Voorkeur = 1;
    CopyTrafotype(s, d);
    EXPECT_EQ(d.Naam, "50 kVA");
    EXPECT_EQ(d.Schak2, sYN);
    EXPECT_EQ(d.Tapmax, 5);
    EXPECT_TRUE(d.Regelbaar);
    EXPECT_EQ(d.Voorkeur, 1);
  }
  {
    TSpecialTrafotype s, d;
    s.Naam = "booster";
    s.Soort = stScheefRT;
    s.Uk0_23 = 4;
    s.Voorkeur = 2;
    CopySpecialTrafotype(s, d);
    EXPECT_EQ(d.Naam, "booster");
    EXPECT_EQ(d.Soort, stScheefRT);
    EXPECT_EQ(d.Uk0_23, 4);
    EXPECT_EQ(d.Voorkeur, 2);
  }
  {
    TDwTrafoType s, d;
    s.Schak3 = sZN;
    s.Tapmax_i = 7;
    CopyDwTrafoType(s, d);
    EXPECT_EQ(d.Schak3, sZN);
    EXPECT_EQ(d.Tapmax_i, 7);
  }
  {
    TSmeltveiligheidType s, d;
    // Every point gets its own value, so a shifted or shortened copy is noticed: t[1] is 100 and
    // t[16] is 6.25, which a double holds exactly.
    for (int k = 1; k <= 16; ++k) {
      s.I[k] = k;
      s.t[k] = 100.0 / k;
    }
    s.Driefasig = true;
    CopySmeltveiligheidType(s, d);
    EXPECT_EQ(d.I[16], 16);
    EXPECT_EQ(d.t[1], 100);
    EXPECT_EQ(d.t[16], 100.0 / 16);
    EXPECT_TRUE(d.Driefasig);
  }
  {
    auto s = std::make_unique<TPatroonType>();
    auto d = std::make_unique<TPatroonType>();
    // A negative sort must come through with its sign.
    s->Soort = -289;
    s->f[1] = 0.25;
    s->f[3456] = 0.75;
    CopyPatroonType(*s, *d);
    EXPECT_EQ(d->Soort, -289);
    EXPECT_EQ(d->f[1], 0.25);
    EXPECT_EQ(d->f[3456], 0.75);
  }
  {
    THarmonischenType s, d;
    // The lowest index of one array and the highest of the other, so the copy must honour bounds
    // that start at 2.
    s.Percentages[2] = 3;
    s.Hoeken[100] = 90;
    CopyHarmonischenType(s, d);
    EXPECT_EQ(d.Percentages[2], 3);
    EXPECT_EQ(d.Hoeken[100], 90);
  }
  {
    TRendementType s, d;
    s.Input[1] = 0.1;
    s.Output[5] = 97;
    s.Voorkeur = 4;
    CopyRendementType(s, d);
    EXPECT_EQ(d.Input[1], 0.1);
    EXPECT_EQ(d.Output[5], 97);
    EXPECT_EQ(d.Voorkeur, 4);
  }
  {
    TSpanningMeetTrafoType s, d;
    s.Klasse = "0.5";
    s.Overzetverhouding = "10000/100";
    s.Voorkeur = 1;
    CopySpanningMeetTrafoType(s, d);
    EXPECT_EQ(d.Overzetverhouding, "10000/100");
    EXPECT_EQ(d.Voorkeur, 1);
  }
  {
    TStroomMeetTrafoType s, d;
    s.Klasse = "5P10";
    s.Tthermisch = 1;
    s.Voorkeur = 1;
    CopyStroomMeetTrafoType(s, d);
    EXPECT_EQ(d.Klasse, "5P10");
    EXPECT_EQ(d.Tthermisch, 1);
    EXPECT_EQ(d.Voorkeur, 1);
  }
  {
    // Each pair in this block checks one copy function through one or two fields; the remaining
    // fields of these records are not examined here.
    TSynGenType sg, dg;
    sg.Ikd = 2;
    sg.TdcOnbekend = true;
    CopySynGenType(sg, dg);
    EXPECT_EQ(dg.Ikd, 2);
    EXPECT_TRUE(dg.TdcOnbekend);
    TSynMotType sm, dm;
    sm.R_Xa = 0.1;
    CopySynMotType(sm, dm);
    EXPECT_EQ(dm.R_Xa, 0.1);
    TSmoorSpoelType ss, ds;
    ss.X2 = 3;
    CopySmoorSpoelType(ss, ds);
    EXPECT_EQ(ds.X2, 3);
    TRailType sr, dr;
    sr.Symbool = 2;
    CopyRailType(sr, dr);
    EXPECT_EQ(dr.Symbool, 2);
    TNulTrafoType sn, dn;
    sn.X0 = 9;
    CopyNulTrafoType(sn, dn);
    EXPECT_EQ(dn.X0, 9);
    TWindturbineType sw, dw;
    sw.WindCuttedOut = 25;
    CopyWindturbineType(sw, dw);
    EXPECT_EQ(dw.WindCuttedOut, 25);
    TLastSchakelaarType sl, dl;
    sl.Tthermisch = 3;
    CopyLastSchakelaarType(sl, dl);
    EXPECT_EQ(dl.Tthermisch, 3);
    TVermogenSchakelaarType sv, dv;
    sv.Ikbreek = 16;
    CopyVermogenSchakelaarType(sv, dv);
    EXPECT_EQ(dv.Ikbreek, 16);
  }
}

// The vectors must be copied by value for every zone, including zone -1, which a loop starting at
// 0 would miss.
TEST(TypeCopies, DistanceZonesGetPointArraysOfTheirOwn) {
  auto s = std::make_unique<TDistantieType>();
  auto d = std::make_unique<TDistantieType>();
  s->Naam = "distantie";
  s->t[-1] = 0.05;
  s->t[4] = 3;
  // Every zone gets its own r, from -10 for zone -1 to 30 for zone 3, so zones copied to the wrong
  // index are detected.
  for (int i = -1; i <= 3; ++i) s->Zone[i] = ZoneWithPoints(U'P', 10 * i);
  d->Zone[2] = ZoneWithPoints(U'C', 99);  // replaced, not leaked
  CopyDistantieType(*s, *d);
  EXPECT_EQ(d->t[-1], 0.05);
  EXPECT_EQ(d->t[4], 3);
  for (int i = -1; i <= 3; ++i) {
    ASSERT_EQ(d->Zone[i].Punten.size(), 2u);
    ASSERT_EQ(d->Zone[i].AardfoutPunten.size(), 5u);
    // Equal contents are not enough: different data addresses prove that the points were
    // duplicated.
    EXPECT_NE(d->Zone[i].Punten.data(), s->Zone[i].Punten.data());
    EXPECT_EQ(d->Zone[i].Karakteristiek, U'P');
    // The second point has Z = r + 5 with r = 10 * i, so zone 2 must give 25 and zone -1 must give
    // -5.
    EXPECT_EQ(d->Zone[i].Punten[1].Z, 10 * i + 5);
  }
  // Changes a point in the first zone and empties a vector in the last; the destination must keep
  // both as they were at the time of the copy.
  s->Zone[-1].Punten[0].R = 1234;
  s->Zone[3].AardfoutPunten.clear();
  EXPECT_EQ(d->Zone[-1].Punten[0].R, -10);
  EXPECT_EQ(d->Zone[3].AardfoutPunten.size(), 5u);
  d->Zone[1].Punten.push_back({7, 8, 9});
  EXPECT_EQ(s->Zone[1].Punten.size(), 2u);
  s.reset();
  // Zone 0 was built with r = 0, so Z is 2 * 0. The read comes after the source is gone and would
  // touch freed memory if the points were shared.
  EXPECT_EQ(d->Zone[0].AardfoutPunten[4].Z, 0);
}

// Source and destination are the same object here, so a copy that emptied the destination before
// reading the source would lose the points.
TEST(TypeCopies, CopyingARecordOntoItselfChangesNothing) {
  TDistantieType dist;
  dist.Zone[1] = ZoneWithPoints(U'M', 1);
  CopyDistantieType(dist, dist);
  ASSERT_EQ(dist.Zone[1].Punten.size(), 2u);
  // With r = 1 the second point is {4, 5, 6}, so X is 5.
  EXPECT_EQ(dist.Zone[1].Punten[1].X, 5);

  TAsynGenType gen;
  gen.TmechChar[1][1] = 3;
  // With the flag off the curve is skipped, and skipping must leave it in place rather than clear
  // it.
  gen.TmechCharEnable = false;
  CopyAsynGenType(gen, gen);
  EXPECT_EQ(gen.TmechChar[1][1], 3);
}

// The enable flags themselves are always copied, but a curve only when its flag is set in the
// source. The destination can therefore end up with a flag that is off beside its old curve, so
// read the flag before using the points.
TEST(TypeCopies, AsynchronousCurvesFollowTheirEnableFlags) {
  TAsynGenType s, d;
  s.Naam = "asyn";
  s.TmechCharEnable = false;
  // The two curves are set oppositely, so a copy that tested the wrong flag would fail on both.
  s.TelCharEnable = true;
  s.TmechChar[1][1] = 11;
  s.TelChar[2][10] = 22;
  s.Xr2l = 0.3;
  d.TmechCharEnable = true;
  d.TmechChar[1][1] = 1;
  d.TmechChar[2][10] = 2;
  CopyAsynGenType(s, d);
  EXPECT_EQ(d.Naam, "asyn");
  EXPECT_FALSE(d.TmechCharEnable);
  EXPECT_EQ(d.TmechChar[1][1], 1);  // kept: the source gives no curve
  EXPECT_EQ(d.TmechChar[2][10], 2);
  EXPECT_TRUE(d.TelCharEnable);
  EXPECT_EQ(d.TelChar[2][10], 22);
  EXPECT_EQ(d.Xr2l, 0.3);

  // The same rule for the motor type with the roles of the curves swapped: now TmechChar is
  // replaced and TelChar kept.
  TAsynMotType sm, dm;
  sm.MotorStart = true;
  sm.TmechCharEnable = true;
  sm.TelCharEnable = false;
  sm.TmechChar[2][5] = 5;
  sm.TelChar[1][1] = 6;
  dm.TelChar[1][1] = 60;
  // Starts as true so that the false found afterwards can only have come from the source.
  dm.TelCharEnable = true;
  CopyAsynMotType(sm, dm);
  EXPECT_TRUE(dm.MotorStart);
  EXPECT_EQ(dm.TmechChar[2][5], 5);
  EXPECT_FALSE(dm.TelCharEnable);
  EXPECT_EQ(dm.TelChar[1][1], 60);
}

// InstellingSoort in the source decides: when it is negative, the names, Inom and Voorkeur are
// still copied, but the settings of the destination, including its own InstellingSoort, remain.
TEST(TypeCopies, CurrentProtectionCopiesSettingsOnlyFromASourceWithSettings) {
  // Returns a newly filled destination for each run, so the second copy cannot pass on values left
  // by the first.
  const auto filledDest = [] {
    TStroomType d;
    d.Naam = "oud";
    d.InstellingSoort = 1;
    d.Tinput = 0.01;
    d.Igroot = 100;
    d.I[16] = 5;
    d.Resetmethode = 2;
    d.Inom = 1;
    return d;
  };
  TStroomType s;
  s.Naam = "nieuw";
  s.ShortNaam = "n";
  s.Inom = 400;
  s.Voorkeur = 2;
  s.InstellingSoort = -1;
  s.Tinput = 0.5;
  s.Igroot = 999;
  s.I[16] = 7;
  s.Uproportioneel = true;

  TStroomType d = filledDest();
  CopyStroomType(s, d);
  EXPECT_EQ(d.Naam, "nieuw");
  EXPECT_EQ(d.ShortNaam, "n");
  EXPECT_EQ(d.Inom, 400);
  EXPECT_EQ(d.Voorkeur, 2);
  EXPECT_EQ(d.InstellingSoort, 1);
  EXPECT_EQ(d.Tinput, 0.01);
  EXPECT_EQ(d.Igroot, 100);
  EXPECT_EQ(d.I[16], 5);
  EXPECT_EQ(d.Resetmethode, 2);
  EXPECT_FALSE(d.Uproportioneel);

  s.InstellingSoort = 0;  // 0 is a setting sort: everything is copied
  d = filledDest();
  CopyStroomType(s, d);
  EXPECT_EQ(d.InstellingSoort, 0);
  EXPECT_EQ(d.Tinput, 0.5);
  EXPECT_EQ(d.Igroot, 999);
  EXPECT_EQ(d.I[16], 7);
  // The source never set Resetmethode, yet its 0 replaces the 2 in the destination: a full copy
  // also carries over values still at their default.
  EXPECT_EQ(d.Resetmethode, 0);
  EXPECT_TRUE(d.Uproportioneel);
}

// The names and Voorkeur are copied in every case. Unom belongs to the settings, so with a source
// value of -1 the destination keeps its own 20 along with its thresholds.
TEST(TypeCopies, VoltageProtectionCopiesSettingsOnlyFromANonNegativeUnom) {
  struct Case {
    double sourceUnom;
    bool settingsCopied;
  };
  // Minus zero compares equal to zero and so counts as non-negative. NaN fails the comparison Unom
  // >= 0 and is treated like a negative value; a test written as !(Unom < 0) would wrongly let it
  // through.
  for (const Case& c : {Case{0, true}, Case{-0.0, true}, Case{10, true}, Case{-1, false}, Case{NaN, false}}) {
    SCOPED_TRACE(c.sourceUnom);
    TSpanningType s, d;
    s.Naam = "U";
    s.ShortNaam = "u";
    s.Voorkeur = 5;
    s.Unom = c.sourceUnom;
    s.Uklein = 0.8;
    s.Tegroot = 2;
    d.Unom = 20;
    d.Uklein = 0.7;
    d.Tegroot = 3;
    CopySpanningType(s, d);
    EXPECT_EQ(d.Naam, "U");
    EXPECT_EQ(d.ShortNaam, "u");
    EXPECT_EQ(d.Voorkeur, 5);
    EXPECT_EQ(d.Uklein, c.settingsCopied ? 0.8 : 0.7);
    EXPECT_EQ(d.Tegroot, c.settingsCopied ? 2 : 3);
    EXPECT_EQ(d.Unom, c.settingsCopied ? c.sourceUnom : 20);
  }
}

// ---------------------------------------------------------------------------
// Blank tests

TEST(BlankTypes, NewRecordsAreBlankExceptTheProfileType) {
  EXPECT_TRUE(IsBlankKabeltype(TKabeltype{}));
  EXPECT_TRUE(IsBlankTrafotype(TTrafotype{}));
  EXPECT_TRUE(IsBlankSmoorSpoelType(TSmoorSpoelType{}));
  EXPECT_TRUE(IsBlankRailType(TRailType{}));
  EXPECT_TRUE(IsBlankVermogenSchakelaarType(TVermogenSchakelaarType{}));
  EXPECT_TRUE(IsBlankLastSchakelaarType(TLastSchakelaarType{}));
  EXPECT_TRUE(IsBlankSmeltveiligheidType(TSmeltveiligheidType{}));
  // A new profile record has neither sort 250 or 300 nor factors of 1, and this type needs both to
  // be blank.
  EXPECT_FALSE(IsBlankPatroonType(*std::make_unique<TPatroonType>()));
}

// One case: a change to a new record and whether the record is then blank.
template <class T>
struct BlankCase {
  const char* what;
  std::function<void(T&)> change;
  bool blank;
};

// Applies each change to its own new record, so cases cannot influence one another and their order
// does not matter. The trace adds the description of the case to a failure message.
template <class T>
void CheckBlankCases(bool (*isBlank)(const T&), const std::vector<BlankCase<T>>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Allocated on the heap because T can be as large as TPatroonType.
    auto rec = std::make_unique<T>();
    c.change(*rec);
    EXPECT_EQ(isBlank(*rec), c.blank);
  }
}

// Two rules apply. The rated currents count as blank up to and including 1, which also admits
// negative values; the other tested fields must equal zero exactly, so even an R of 1e-300 makes
// the record non-blank. NaN is never blank under either rule.
TEST(BlankTypes, CableTypeTolerances) {
  CheckBlankCases<TKabeltype>(
      IsBlankKabeltype,
      {
          {"names only", [](TKabeltype& t) { t.Naam = t.ShortNaam = t.Info = "x"; }, true},
          {"untested values",
           [](TKabeltype& t) { t.X = t.TanDelta = t.TR = t.Frequentie = t.Loopsnelheid = 1; }, true},
          {"Inom1 1", [](TKabeltype& t) { t.Inom1 = 1; }, true},
          {"Inom1 1.5", [](TKabeltype& t) { t.Inom1 = 1.5; }, false},
          {"all rated currents 1", [](TKabeltype& t) { t.Inom0 = t.Inom1 = t.Inom2 = t.Inom3 = 1; }, true},
          {"Inom3 just above 1", [](TKabeltype& t) { t.Inom3 = std::nextafter(1.0, 2.0); }, false},
          {"negative Inom0", [](TKabeltype& t) { t.Inom0 = -5; }, true},
          {"minus zero", [](TKabeltype& t) { t.Unom = t.R = t.TIk1s = -0.0; }, true},
          {"R tiny", [](TKabeltype& t) { t.R = 1e-300; }, false},
          {"Prijs", [](TKabeltype& t) { t.Prijs = 1; }, false},
          {"G3", [](TKabeltype& t) { t.G3 = 1; }, false},
          {"TIk1s", [](TKabeltype& t) { t.TIk1s = 250; }, false},
          {"NaN Unom", [](TKabeltype& t) { t.Unom = NaN; }, false},
          {"NaN Inom2", [](TKabeltype& t) { t.Inom2 = NaN; }, false},
      });
}

// Snom counts as blank up to and including 0.001, so a negative value passes too. Tap limits and
// Uk must be zero, and NaN makes the record non-blank.
TEST(BlankTypes, TransformerTypeTolerances) {
  CheckBlankCases<TTrafotype>(IsBlankTrafotype,
                              {
                                  {"Snom 0.001", [](TTrafotype& t) { t.Snom = 0.001; }, true},
                                  {"Snom 0.0011", [](TTrafotype& t) { t.Snom = 0.0011; }, false},
                                  {"Snom negative", [](TTrafotype& t) { t.Snom = -1; }, true},
                                  {"voltages, clock, connections",
                                   [](TTrafotype& t) {
                                     // None of these fields is looked at: a record with voltages,
                                     // clock number and connections filled in still counts as
                                     // blank while its remaining data is empty.
                                     t.Unom1 = 10;
                                     t.Unom2 = 0.4;
                                     t.Klok = 5;
                                     t.Schak1 = sD;
                                     t.Schak2 = sYN;
                                     t.Ukmin = t.Ukmax = t.Pkmin = t.Pkmax = 1;
                                   },
                                   true},
                                  {"Uk", [](TTrafotype& t) { t.Uk = 4; }, false},
                                  {"Tapgrootte", [](TTrafotype& t) { t.Tapgrootte = 0.25; }, false},
                                  {"Tapmin", [](TTrafotype& t) { t.Tapmin = -1; }, false},
                                  {"Tapmax", [](TTrafotype& t) { t.Tapmax = 1; }, false},
                                  {"NaN Snom", [](TTrafotype& t) { t.Snom = NaN; }, false},
                                  {"NaN Ik2s", [](TTrafotype& t) { t.Ik2s = NaN; }, false},
                              });
}

// Which fields count differs by type: Unom is ignored for coils and rails, and Tthermisch is
// ignored for rails but makes a circuit breaker non-blank.
TEST(BlankTypes, CoilRailAndSwitchTypes) {
  CheckBlankCases<TSmoorSpoelType>(IsBlankSmoorSpoelType,
                                   {
                                       {"Unom does not count", [](TSmoorSpoelType& t) { t.Unom = 10; }, true},
                                       {"X2", [](TSmoorSpoelType& t) { t.X2 = 1; }, false},
                                       {"Ik2s", [](TSmoorSpoelType& t) { t.Ik2s = 1; }, false},
                                       {"NaN R", [](TSmoorSpoelType& t) { t.R = NaN; }, false},
                                   });
  CheckBlankCases<TRailType>(IsBlankRailType,
                             {
                                 {"Unom and Tthermisch do not count",
                                  [](TRailType& t) {
                                    t.Unom = 10;
                                    t.Tthermisch = 1;
                                  },
                                  true},
                                 {"Ikthermisch", [](TRailType& t) { t.Ikthermisch = 1; }, false},
                                 {"NaN Inom", [](TRailType& t) { t.Inom = NaN; }, false},
                             });
  CheckBlankCases<TVermogenSchakelaarType>(
      IsBlankVermogenSchakelaarType,
      {
          {"names only", [](TVermogenSchakelaarType& t) { t.Naam = "VS"; }, true},
          {"Schakeltijd", [](TVermogenSchakelaarType& t) { t.Schakeltijd = 0.06; }, false},
          {"Tthermisch", [](TVermogenSchakelaarType& t) { t.Tthermisch = 1; }, false},
          {"NaN Ikbreek", [](TVermogenSchakelaarType& t) { t.Ikbreek = NaN; }, false},
      });
  CheckBlankCases<TLastSchakelaarType>(
      IsBlankLastSchakelaarType,
      {
          {"minus zero", [](TLastSchakelaarType& t) { t.Unom = -0.0; }, true},
          {"Ikmaak", [](TLastSchakelaarType& t) { t.Ikmaak = 1; }, false},
          {"NaN Tthermisch", [](TLastSchakelaarType& t) { t.Tthermisch = NaN; }, false},
      });
}

// A single non-zero or NaN point in either curve is enough to make the fuse non-blank, wherever it
// lies; the cases try the first, a middle and the last position.
TEST(BlankTypes, FuseTypeLooksAtEveryCurvePoint) {
  CheckBlankCases<TSmeltveiligheidType>(
      IsBlankSmeltveiligheidType, {
                                      {"Inom does not count",
                                       [](TSmeltveiligheidType& t) {
                                         t.Inom = 63;
                                         t.Driefasig = true;
                                       },
                                       true},
                                      {"Unom", [](TSmeltveiligheidType& t) { t.Unom = 0.4; }, false},
                                      {"last current", [](TSmeltveiligheidType& t) { t.I[16] = 1; }, false},
                                      {"first time", [](TSmeltveiligheidType& t) { t.t[1] = 1; }, false},
                                      {"NaN time", [](TSmeltveiligheidType& t) { t.t[9] = NaN; }, false},
                                  });
}

TEST(BlankTypes, ProfileTypeIsBlankOnlyWhenFlatWithSort250Or300) {
  // Returns a change function for the table. soort is captured by value because the returned
  // lambda is called after this outer call has ended.
  const auto flat = [](int16_t soort) {
    return [soort](TPatroonType& t) {
      t.Soort = soort;
      for (double& v : t.f) v = 1;
    };
  };
  CheckBlankCases<TPatroonType>(IsBlankPatroonType,
                                {
                                    {"250 flat", flat(250), true},
                                    {"300 flat", flat(300), true},
                                    {"251 flat", flat(251), false},
                                    {"-250 flat", flat(-250), false},
                                    {"250 one factor 0.999",
                                     [&](TPatroonType& t) {
                                       // Starts from a record that would be blank and then spoils
                                       // one factor, so the result can only be due to that factor.
                                       flat(250)(t);
                                       t.f[17] = 0.999;
                                     },
                                     false},
                                    {"300 last factor off",
                                     [&](TPatroonType& t) {
                                       flat(300)(t);
                                       // The difference of 0.0000001 shows that factors are
                                       // compared with 1 without a tolerance; being the last
                                       // index, it also shows that the check runs to the end.
                                       t.f[3456] = 1.0000001;
                                     },
                                     false},
                                    {"250 NaN factor",
                                     [&](TPatroonType& t) {
                                       flat(250)(t);
                                       t.f[1] = NaN;
                                     },
                                     false},
                                    {"250 factors 0", [](TPatroonType& t) { t.Soort = 250; }, false},
                                });
}
