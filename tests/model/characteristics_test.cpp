#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "model/asynmach.h"
#include "model/bevutils.h"
#include "model/data.h"

using namespace norvath;

namespace {

using TPoints = std::vector<std::pair<double, double>>;

TPoints PointsOf(const TCurvePoints& curve) {
  TPoints out;
  for (int j = 1; j <= curve.Aantal; ++j) out.emplace_back(curve.I[j], curve.t[j]);
  return out;
}

TCurvePoints CurveOf(const TPoints& points) {
  TCurvePoints curve;
  for (const auto& [I, t] : points) AddCurvePoint(curve, I, t);
  return curve;
}

void ExpectPoints(const TCurvePoints& curve, const TPoints& expected) {
  const TPoints actual = PointsOf(curve);
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t j = 0; j < expected.size(); ++j) {
    EXPECT_NEAR(actual[j].first, expected[j].first, 1e-9 * std::fabs(expected[j].first)) << "point " << j + 1;
    EXPECT_NEAR(actual[j].second, expected[j].second, 1e-9 * std::fabs(expected[j].second)) << "point " << j + 1;
  }
}

// A standard inverse type (sort 11): pickup 100 A, m 0.1, flat from 20 x Igroot.
TStroomType StandardInverse() {
  TStroomType type;
  type.InstellingSoort = 11;
  type.Igroot = 100;
  type.m = 0.1;
  type.Id = 20;
  return type;
}

}  // namespace

// ---- Point lists ----

TEST(CurvePoints, OrderTest) {
  struct Case {
    TPoints points;
    bool unordered;
  };
  const Case cases[] = {
      {{}, false},
      {{{1, 1}}, false},
      {{{1, 5}, {2, 1}, {2, 0.5}}, false},
      {{{2, 1}, {1, 5}}, true},
      {{{10, 1}, {10, 5}}, true},   // equal currents: the longer time comes first
      {{{10, 5}, {10, 1}}, false},
      {{{10, 5}, {10, 5}}, false},
      {{{1, 9}, {2, 5}, {3, 1}, {2.5, 0.1}}, true},  // only the last pair is out of order
  };
  for (const auto& c : cases) EXPECT_EQ(IsCurveUnordered(CurveOf(c.points)), c.unordered) << c.points.size();
}

TEST(CurvePoints, SortByCurrentThenLongestTimeFirst) {
  TCurvePoints curve = CurveOf({{10, 1}, {10, 5}});
  SortCurvePoints(curve);
  ExpectPoints(curve, {{10, 5}, {10, 1}});

  curve = CurveOf({{300, 0.2}, {100, 3}, {200, 1}, {100, 7}, {300, 0.5}, {50, 20}});
  SortCurvePoints(curve);
  ExpectPoints(curve, {{50, 20}, {100, 7}, {100, 3}, {200, 1}, {300, 0.5}, {300, 0.2}});
  EXPECT_FALSE(IsCurveUnordered(curve));
}

TEST(CurvePoints, TheFiftySecondPointRaisesAndLeavesTheListAsItWas) {
  TCurvePoints curve;
  for (int j = 1; j <= 51; ++j) AddCurvePoint(curve, j, 100.0 / j);
  EXPECT_EQ(curve.Aantal, 51);
  EXPECT_THROW(AddCurvePoint(curve, 52, 1), ERangeError);
  EXPECT_THROW(AddCurvePointMinTime(curve, 52, 1), ERangeError);
  EXPECT_EQ(curve.Aantal, 51);
  EXPECT_EQ(curve.I[51], 51);

  TCurvePoints broken;  // a count no list can hold is refused as well
  broken.Aantal = -1;
  EXPECT_THROW(AddCurvePoint(broken, 1, 1), ERangeError);
}

TEST(CurvePoints, MinimumTime) {
  TCurvePoints curve;
  AddCurvePointMinTime(curve, 10, 0);
  AddCurvePointMinTime(curve, 20, -3);
  AddCurvePointMinTime(curve, 30, 0.5);
  AddCurvePointMinTime(curve, 40, std::nan(""));
  ExpectPoints(curve, {{10, 0.001}, {20, 0.001}, {30, 0.5}, {40, 0.001}});
}

// ---- Fuse characteristics ----

TEST(FuseCurve, PointsAboveZeroSorted) {
  TSmeltveiligheidType fuse;
  fuse.I[1] = 100;
  fuse.t[1] = 10;
  fuse.I[2] = 50;
  fuse.t[2] = 100;
  fuse.I[3] = 80;  // no time: does not count
  fuse.I[16] = 400;
  fuse.t[16] = 0.01;
  TCurvePoints curve;
  EXPECT_TRUE(BuildSmeltveiligheidTypeCurve(fuse, curve));
  ExpectPoints(curve, {{50, 100}, {100, 10}, {400, 0.01}});
  EXPECT_FALSE(IsSmeltveiligheidTypeCurveUnordered(fuse));

  TSmeltveiligheidType empty;
  curve = CurveOf({{1, 1}});  // the builder starts from an empty list
  EXPECT_FALSE(BuildSmeltveiligheidTypeCurve(empty, curve));
  EXPECT_EQ(curve.Aantal, 0);
  EXPECT_FALSE(IsSmeltveiligheidTypeCurveUnordered(empty));
}

// ---- Current-protection characteristics ----

TEST(StroomTypeCurve, PointTableIsDelayedAndSorted) {
  TStroomType type;
  type.InstellingSoort = 0;
  type.Tinput = 0.05;
  type.I[1] = 200;
  type.t[1] = 1;
  type.I[2] = 100;
  type.t[2] = 5;
  type.I[3] = 0;
  type.t[3] = 3;
  type.I[4] = 100;
  type.t[4] = 7;
  TCurvePoints curve;
  EXPECT_TRUE(BuildStroomTypeCurve(type, curve));
  ExpectPoints(curve, {{100, 7.05}, {100, 5.05}, {200, 1.05}});
  EXPECT_FALSE(IsStroomTypeCurveUnordered(type));
}

TEST(StroomTypeCurve, DefiniteTimeStages) {
  TStroomType type;
  type.InstellingSoort = 1;
  type.Igroot = 100;
  type.Tgroot = 1;
  type.Igroter = 500;
  type.Tgroter = 0.2;
  TCurvePoints curve;
  EXPECT_TRUE(BuildStroomTypeCurve(type, curve));
  ExpectPoints(curve, {{100, 1}, {500, 1}, {500, 0.2}});

  // Third stage after the first alone, a zero stage time, and the delay.
  type.Igroter = 0;
  type.Igrootst = 2000;
  type.Tgrootst = 0;
  type.Tinput = 0.5;
  BuildStroomTypeCurve(type, curve);
  ExpectPoints(curve, {{100, 1.5}, {2000, 1.5}, {2000, 0.5}});
  type.Tinput = 0;
  BuildStroomTypeCurve(type, curve);
  ExpectPoints(curve, {{100, 1}, {2000, 1}, {2000, 0.001}});

  // The stages are kept in the order built: a second stage below the first
  // makes the characteristic unordered.
  TStroomType reversed;
  reversed.InstellingSoort = 1;
  reversed.Igroot = 500;
  reversed.Tgroot = 1;
  reversed.Igroter = 100;
  reversed.Tgroter = 0.2;
  EXPECT_TRUE(IsStroomTypeCurveUnordered(reversed));
}

TEST(StroomTypeCurve, StandardInverseFillsTheList) {
  const TStroomType type = StandardInverse();
  // The curve takes 10000 s at about 100.007 A; the start is raised to 101 A.
  EXPECT_NEAR(IecInverseCurrent(type, 10000, 0.02, 0.14), 100.007, 0.001);
  TCurvePoints curve;
  EXPECT_TRUE(BuildStroomTypeCurve(type, curve));
  ASSERT_EQ(curve.Aantal, 51);
  EXPECT_DOUBLE_EQ(curve.I[1], 101);
  EXPECT_NEAR(curve.t[1], 0.014 / (std::pow(1.01, 0.02) - 1), 1e-9);
  EXPECT_DOUBLE_EQ(curve.I[51], 2000);
  EXPECT_NEAR(curve.t[51], 0.014 / (std::pow(20, 0.02) - 1), 1e-12);
  EXPECT_FALSE(IsCurveUnordered(curve));
  for (int j = 2; j <= 51; ++j) EXPECT_LT(curve.t[j], curve.t[j - 1]) << j;
}

TEST(StroomTypeCurve, InverseCurveCutByTheThirdStageAboveTheFlatPart) {
  // The third stage lies above 20 x Igroot, where the curve runs flat and never
  // reaches Tgrootst: the steps towards Igrootst put in the corner at 2000 A.
  TStroomType type = StandardInverse();
  type.Igrootst = 3000;
  type.Tgrootst = 0.05;
  type.Tinput = 0.01;
  TCurvePoints curve;
  BuildStroomTypeCurve(type, curve);
  ASSERT_EQ(curve.Aantal, 1 + 25 + 1 + 1);
  const double flat = IecInverseTime(type, 2000, 0.02, 0.14) + 0.01;
  int corner = 0;
  for (int j = 1; j <= curve.Aantal; ++j) {
    if (curve.I[j] == 2000) corner = j;
    if (curve.I[j] > 2000 && j < curve.Aantal) {
      EXPECT_DOUBLE_EQ(curve.t[j], flat) << j;
    }
  }
  ASSERT_GT(corner, 1);
  EXPECT_LT(curve.I[corner - 1], 2000);
  EXPECT_DOUBLE_EQ(curve.t[corner], flat);
  EXPECT_DOUBLE_EQ(curve.I[curve.Aantal - 1], 3000);
  EXPECT_DOUBLE_EQ(curve.I[curve.Aantal], 3000);
  EXPECT_DOUBLE_EQ(curve.t[curve.Aantal], 0.06);
}

TEST(StroomTypeCurve, InverseCurveCutByTheSecondStage) {
  TStroomType type = StandardInverse();
  type.Igroter = 300;
  type.Tgroter = 0.5;
  const double Z = IecInverseCurrent(type, 0.5, 0.02, 0.14);  // about 398 A
  ASSERT_GT(Z, 300);
  TCurvePoints curve;
  BuildStroomTypeCurve(type, curve);
  // Start, 25 steps to Igroter, the stage corner, the crossing and 11 steps.
  ASSERT_EQ(curve.Aantal, 1 + 25 + 1 + 1 + 11);
  EXPECT_DOUBLE_EQ(curve.I[26], 300);
  EXPECT_DOUBLE_EQ(curve.I[27], 300);
  EXPECT_DOUBLE_EQ(curve.t[27], 0.5);
  EXPECT_DOUBLE_EQ(curve.I[28], Z);
  EXPECT_DOUBLE_EQ(curve.t[28], 0.5);
  EXPECT_NEAR(curve.I[29], Z, 1e-9 * Z);  // the steps start at the crossing itself
  EXPECT_DOUBLE_EQ(curve.I[39], 2000);

  // A second stage below the start of the curve drops the curve part.
  type.Igroter = 100.5;
  BuildStroomTypeCurve(type, curve);
  EXPECT_DOUBLE_EQ(curve.I[1], 100.5);
  EXPECT_DOUBLE_EQ(curve.t[1], 0.5);
}

TEST(StroomTypeCurve, FullestInverseCompositionOutgrowsTheList) {
  // Both stages set, both crossings found, the third stage above the second
  // crossing: 52 points, one more than a list holds.
  TStroomType type = StandardInverse();
  type.Igroter = 300;
  type.Tgroter = 0.5;   // crossing near 398 A
  type.Igrootst = 600;
  type.Tgrootst = 0.3;  // crossing near 978 A
  TCurvePoints curve;
  EXPECT_THROW(BuildStroomTypeCurve(type, curve), ERangeError);
  EXPECT_EQ(curve.Aantal, 51);
  EXPECT_THROW(IsStroomTypeCurveUnordered(type), ERangeError);

  // With the third stage at or below the second crossing the curve fits.
  type.Igrootst = 390;
  type.Tgrootst = 0.3;
  EXPECT_TRUE(BuildStroomTypeCurve(type, curve));
  EXPECT_LE(curve.Aantal, 51);
}

TEST(StroomTypeCurve, LongAndShortTimeStages) {
  TStroomType type;
  type.InstellingSoort = 41;
  type.Igroot = 100;
  type.Ilt = 100;
  type.Alfa = 2;
  type.Tgroot = 10;
  type.Igroter = 600;
  type.Tgroter = 0.1;
  type.Ist = 800;
  type.Igrootst = 2000;
  type.Tgrootst = 0.02;
  TCurvePoints curve;
  BuildStroomTypeCurve(type, curve);
  ExpectPoints(curve, {{100, 10}, {600, 10.0 / 36}, {600, 0.1 * 16 / 9}, {800, 0.1}, {2000, 0.1}, {2000, 0.02}});

  // Short-time pickup above the third stage: the third stage on the I2t part.
  type.Ist = 3000;
  BuildStroomTypeCurve(type, curve);
  ExpectPoints(curve, {{100, 10}, {600, 10.0 / 36}, {600, 2.5}, {2000, 0.225}, {2000, 0.02}});

  // Only the long-time stage: it ends where it reaches 0.1 s.
  TStroomType longOnly;
  longOnly.InstellingSoort = 41;
  longOnly.Igroot = 100;
  longOnly.Ilt = 100;
  longOnly.Alfa = 2;
  longOnly.Tgroot = 10;
  BuildStroomTypeCurve(longOnly, curve);
  ExpectPoints(curve, {{100, 10}, {1000, 0.1}});
}

TEST(StroomTypeCurve, LogarithmicCurves) {
  TStroomType type;
  type.InstellingSoort = 31;
  type.Igroot = 100;
  type.m = 0.1;
  TCurvePoints curve;
  BuildStroomTypeCurve(type, curve);
  ASSERT_EQ(curve.Aantal, 16);
  EXPECT_DOUBLE_EQ(curve.I[1], 100);
  EXPECT_NEAR(curve.t[16], 0.0101, 1e-9);  // ends where the curve reaches 0.0101 s
  EXPECT_FALSE(IsCurveUnordered(curve));

  // The second stage holds the time from its current on.
  type.InstellingSoort = 32;
  type.Igroter = 300;
  type.Tgroter = 0.05;
  BuildStroomTypeCurve(type, curve);
  ASSERT_EQ(curve.Aantal, 16);
  for (int j = 2; j <= 16; ++j)
    if (curve.I[j] >= 300) {
      EXPECT_LE(curve.t[j], 0.05) << j;
    }
}

TEST(StroomTypeCurve, UnknownSortGivesNoPoints) {
  TStroomType type = StandardInverse();
  for (int sort : {5, 16, -1}) {
    type.InstellingSoort = static_cast<int8_t>(sort);
    TCurvePoints curve = CurveOf({{1, 1}});
    EXPECT_FALSE(BuildStroomTypeCurve(type, curve)) << sort;
    EXPECT_EQ(curve.Aantal, 0);
  }
}

TEST(CurveFormulas, TimeAndCurrentAreInverse) {
  TStroomType type = StandardInverse();
  type.Alfa = 0.02;
  type.Beta = 0.14;
  type.c = 1;
  type.d = 1;
  // Sort 21 with these constants is the standard inverse curve.
  EXPECT_NEAR(FormulaTime(type, 500), IecInverseTime(type, 500, 0.02, 0.14), 1e-12);
  for (double I : {150.0, 230.0, 260.0, 400.0, 1500.0}) {
    for (auto [alpha, k] : {std::pair{0.02, 0.14}, {1.0, 13.5}, {2.0, 80.0}, {1.0, 120.0}})
      EXPECT_NEAR(IecInverseCurrent(type, IecInverseTime(type, I, alpha, k), alpha, k), I, 1e-6 * I);
    EXPECT_NEAR(RiInverseCurrent(type, RiInverseTime(type, I)), I, 1e-6 * I);
    EXPECT_NEAR(FormulaCurrent(type, FormulaTime(type, I)), I, 1e-6 * I);
    EXPECT_NEAR(Curve31Current(type, Curve31Time(type, I)), I, 1e-6 * I);
    // Sort 32: three pieces, at M 1.5 (first), 2.3 and 2.6 (second), 4 and 15 (third).
    EXPECT_NEAR(Curve32Current(type, Curve32Time(type, I)), I, 1e-6 * I);
  }
  EXPECT_NEAR(Curve32Time(type, 200), 10 * type.m * std::pow(10, 3 - 7.16 * std::log10(2)), 1e-12);
}

TEST(CurveFormulas, NoCrossingGivesZero) {
  TStroomType type = StandardInverse();
  // Below the pickup, and without a pickup.
  EXPECT_EQ(IecInverseTime(type, 99, 0.02, 0.14), 0);
  EXPECT_EQ(RiInverseTime(type, 99), 0);
  EXPECT_EQ(Curve31Time(type, 99), 0);
  EXPECT_EQ(Curve32Time(type, 99), 0);
  EXPECT_EQ(IecInverseTime(type, 100, 0.02, 0.14), 0);  // M^alpha = 1
  // Above Igroot * Id the curve is flat; a shorter time has no current.
  EXPECT_EQ(IecInverseTime(type, 5000, 0.02, 0.14), IecInverseTime(type, 2000, 0.02, 0.14));
  EXPECT_EQ(IecInverseCurrent(type, 0.2, 0.02, 0.14), 0);
  EXPECT_EQ(IecInverseCurrent(type, 0, 0.02, 0.14), 0);
  EXPECT_EQ(IecInverseCurrent(type, 1, 0, 0.14), 0);
  // Zero divisors and values outside a formula's domain.
  TStroomType bad = type;
  bad.c = 0;
  bad.Alfa = 1;
  bad.d = 0;
  EXPECT_EQ(FormulaTime(bad, 500), 0);
  EXPECT_EQ(FormulaCurrent(bad, 1), 0);
  bad.m = 0;
  EXPECT_EQ(FormulaCurrent(bad, 1), 0);
  EXPECT_EQ(Curve31Current(bad, 1), 0);
  EXPECT_EQ(Curve32Current(bad, 1), 0);
  EXPECT_EQ(RiInverseCurrent(type, 0.1), 0);  // 0.339 - m / T <= 0
  bad = type;
  bad.Igroot = 0;
  EXPECT_EQ(IecInverseTime(bad, 500, 0.02, 0.14), 0);
  EXPECT_EQ(RiInverseTime(bad, 0), 0);
  EXPECT_EQ(Curve31Time(bad, 500), 0);
  EXPECT_EQ(Curve32Time(bad, 500), 0);
  EXPECT_EQ(Curve32Current(bad, 1), 0);
  bad = type;
  bad.m = -1;  // a negative time multiplier: no logarithm of the time
  EXPECT_EQ(Curve31Current(bad, 1), 0);
  EXPECT_EQ(IecInverseCurrent(bad, 0.1, 2, 80), 0);  // root of a negative number
}

// ---- Asynchronous machine curves ----

namespace {

struct TFit {
  double PScaleOut = -7, CosRef = -7, Slope1 = -7, Slope2 = -7, Intercept1 = -7, Intercept2 = -7, Quality = -7;
  uint8_t Status = 9;
};

struct TPCos {
  double P, Cos, Eta;
};

TFit Fit(double PScale, double URatio, const TPCos (&p)[5], bool IsGenerator) {
  TFit f;
  FitPCosCurve(PScale, URatio, p[0].P, p[0].Cos, p[0].Eta, p[1].P, p[1].Cos, p[1].Eta, p[2].P, p[2].Cos, p[2].Eta,
               p[3].P, p[3].Cos, p[3].Eta, p[4].P, p[4].Cos, p[4].Eta, IsGenerator, f.PScaleOut, f.CosRef,
               f.Slope1, f.Slope2, f.Intercept1, f.Intercept2, f.Quality, f.Status);
  return f;
}

void ExpectSameFit(const TFit& a, const TFit& b) {
  EXPECT_EQ(a.Status, b.Status);
  EXPECT_NEAR(a.Slope1, b.Slope1, 1e-9);
  EXPECT_NEAR(a.Slope2, b.Slope2, 1e-9);
  EXPECT_NEAR(a.Intercept1, b.Intercept1, 1e-9);
  EXPECT_NEAR(a.Intercept2, b.Intercept2, 1e-9);
  EXPECT_NEAR(a.Quality, b.Quality, 1e-9);
}

}  // namespace

TEST(FitPCosCurve, FewerThanThreeUsablePointsIsNoFit) {
  const TFit f = Fit(5, 1, {{1, 0.85, 95}, {0.5, 0.72, 95}, {0, 0.5, 95}, {-1, 0.8, 95}, {0, 0, 0}}, true);
  EXPECT_EQ(f.Status, 2);
  EXPECT_EQ(f.PScaleOut, 5);
  EXPECT_EQ(f.CosRef, 0.85);
  // Nothing else is set.
  EXPECT_EQ(f.Slope1, -7);
  EXPECT_EQ(f.Slope2, -7);
  EXPECT_EQ(f.Intercept1, -7);
  EXPECT_EQ(f.Intercept2, -7);
  EXPECT_EQ(f.Quality, -7);

  // Points that cannot be placed on the curve do not count either: a zero
  // power factor, a power factor above 1, a motor point without efficiency.
  EXPECT_EQ(Fit(1, 1, {{1, 0.85, 90}, {0.5, 0, 90}, {0.7, 1.2, 90}, {0.8, 0.8, 0}, {0.3, 0.6, 90}}, false).Status, 2);
  EXPECT_EQ(Fit(1, 0, {{1, 0.85, 90}, {0.5, 0.7, 90}, {0.7, 0.8, 90}, {0, 0, 0}, {0, 0, 0}}, false).Status, 2);
  EXPECT_EQ(Fit(1, 1, {{1, 0.85, 0}, {0.5, 0.7, 90}, {0.7, 0.8, 90}, {0, 0, 0}, {0, 0, 0}}, true).Status, 2);
}

TEST(FitPCosCurve, PointsOnOneLine) {
  // With PScale 1, URatio 1 and equal efficiencies (X, Y) = (-P tan, -(P/cos)^2);
  // these three lie on Y = 2X. Zero and negative loads are left out.
  const double c1 = std::sqrt(0.75), c3 = std::sqrt(0.84);
  const TFit f = Fit(1, 1, {{c1, c1, 95}, {0.96, 0.8, 95}, {0, 0.5, 95}, {0.8 * c3, c3, 95}, {-0.5, 0.9, 95}}, true);
  EXPECT_EQ(f.Status, 0);
  EXPECT_NEAR(f.Quality, 1, 1e-12);
  EXPECT_NEAR(f.Slope1, 2, 1e-9);
  EXPECT_NEAR(f.Intercept1, 0, 1e-9);
  EXPECT_NEAR(f.Slope2, 2, 1e-9);
  EXPECT_NEAR(f.Intercept2, 0, 1e-9);
}

TEST(FitPCosCurve, RegressionLinesOfAPoorFit) {
  // (X, Y): (-0.5, -1), (-0.72, -1.44), (-0.32, -0.64), (-0.6, -1).
  const double c1 = std::sqrt(0.75), c3 = std::sqrt(0.84);
  const TFit f = Fit(1, 1, {{c1, c1, 95}, {0.96, 0.8, 95}, {0.8 * c3, c3, 95}, {0.8, 0.8, 95}, {0, 0, 0}}, true);
  EXPECT_EQ(f.Status, 1);
  EXPECT_NEAR(f.Slope1, 1.848661233993016, 1e-10);
  EXPECT_NEAR(f.Intercept1, -0.030966239813733025, 1e-10);
  EXPECT_NEAR(f.Slope2, 2.0251889168765773, 1e-10);
  EXPECT_NEAR(f.Intercept2, 0.06347607052896648, 1e-10);
  EXPECT_NEAR(f.Quality, 0.912833967531376, 1e-10);
}

TEST(FitPCosCurve, EqualPointsHaveNoSpread) {
  const TFit f = Fit(1, 1, {{0.5, 1, 95}, {0.5, 1, 95}, {0.5, 1, 95}, {0, 0, 0}, {0, 0, 0}}, true);
  EXPECT_EQ(f.Status, 1);
  EXPECT_EQ(f.Slope1, 1);
  EXPECT_EQ(f.Intercept1, 1);
  EXPECT_EQ(f.Slope2, 1);
  EXPECT_EQ(f.Intercept2, 1);
  EXPECT_EQ(f.Quality, 0);
}

TEST(FitPCosCurve, EfficiencyScalesTheLoad) {
  const TPCos generator95[5] = {{1, 0.85, 95}, {1.25, 0.86, 95}, {0.75, 0.81, 95}, {0.5, 0.72, 95}, {0.25, 0.5, 95}};
  const TPCos generator50[5] = {{1, 0.85, 50}, {1.25, 0.86, 50}, {0.75, 0.81, 50}, {0.5, 0.72, 50}, {0.25, 0.5, 50}};
  const TFit base = Fit(3, 0.95, generator95, true);
  EXPECT_NE(base.Status, 2);
  ExpectSameFit(Fit(3, 0.95, generator50, true), base);  // equal efficiencies cancel
  ExpectSameFit(Fit(3, 0.95, generator95, false), base);

  // A generator scales by Eta / EtaRef, a motor by EtaRef / Eta.
  const TPCos generatorHalf[5] = {{1, 0.85, 90}, {2.5, 0.86, 45}, {0.75, 0.81, 90}, {1.0 / 3, 0.72, 135}, {0.25, 0.5, 90}};
  const TPCos motorHalf[5] = {{1, 0.85, 90}, {0.625, 0.86, 45}, {0.75, 0.81, 90}, {0.75, 0.72, 135}, {0.25, 0.5, 90}};
  ExpectSameFit(Fit(3, 0.95, generatorHalf, true), base);
  ExpectSameFit(Fit(3, 0.95, motorHalf, false), base);
}

TEST(FitPCosCurve, FirstFurtherPointAtRatedLoadIsTheReference) {
  const TPCos points[5] = {{1, 0.85, 90}, {0.5, 0.7, 90}, {1, 0.9, 80}, {1, 0.95, 70}, {0.75, 0.8, 85}};
  const TFit f = Fit(2, 1.05, points, false);
  EXPECT_EQ(f.CosRef, 0.9);
  EXPECT_EQ(f.Status, 1);
  // Efficiency reference 80 (of the third point, not 90 or 70).
  EXPECT_NEAR(f.Slope1, -3.2486857950018018, 1e-9);
  EXPECT_NEAR(f.Intercept1, -6.0838893525607975, 1e-9);
  EXPECT_NEAR(f.Slope2, -35.51381182918794, 1e-9);
  EXPECT_NEAR(f.Intercept2, -34.10471854216356, 1e-9);
  EXPECT_NEAR(f.Quality, 0.09147668548302061, 1e-12);
}
