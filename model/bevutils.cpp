#include "model/bevutils.h"

#include <cmath>

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// A formula's result, or 0 when it is not a finite number: the builders read 0
// as "no crossing", so a value that cannot be evaluated never reaches a list.
double Defined(double x) { return std::isfinite(x) ? x : 0; }

// The larger of a and b; b when they are unordered (a NaN time becomes b).
double MaxOf(double a, double b) { return a > b ? a : b; }
// The smaller of a and b; b when they are unordered.
double MinOf(double a, double b) { return a < b ? a : b; }

// Point k of n on the logarithmic scale from a to b (k = 0 gives a); 0 when
// either end is not positive.
double LogStep(double a, double b, int n, int k) {
  if (!(a > 0) || !(b > 0)) return 0;
  const double la = std::log10(a);
  return Defined(std::pow(10.0, la + (std::log10(b) - la) / n * k));
}

// Times close above 1000 s and 10000 s are taken as those round values, so a
// curve that starts at a round time shows it.
double SnapRoundTime(double t, bool alsoTenThousand) {
  if (t >= 1000 && t <= 1001) return 1000;
  if (alsoTenThousand && t >= 10000 && t <= 10010) return 10000;
  return t;
}

// The current for a curve factor M on an inverse curve that stays flat above
// Igroot * Id: 0 when the current lies above that limit.
double CappedCurrent(const TStroomType& Type, double M) {
  const double current = Type.Igroot * M;
  if (current > Type.Igroot * Type.Id) return 0;
  return Defined(current);
}

// Alpha and k of the standard inverse sorts 11 to 14.
bool IecConstants(int sort, double& Alpha, double& K) {
  switch (sort) {
    case 11: Alpha = 0.02; K = 0.14; return true;
    case 12: Alpha = 1; K = 13.5; return true;
    case 13: Alpha = 2; K = 80; return true;
    case 14: Alpha = 1; K = 120; return true;
    default: return false;
  }
}

// Curve time and its inverse of an inverse-time setting sort.
double SortTime(const TStroomType& Type, double I) {
  double alpha = 0, k = 0;
  if (IecConstants(Type.InstellingSoort, alpha, k)) return IecInverseTime(Type, I, alpha, k);
  switch (Type.InstellingSoort) {
    case 15: return RiInverseTime(Type, I);
    case 21: return FormulaTime(Type, I);
    case 31: return Curve31Time(Type, I);
    case 32: return Curve32Time(Type, I);
    default: return 0;
  }
}

double SortCurrent(const TStroomType& Type, double T) {
  double alpha = 0, k = 0;
  if (IecConstants(Type.InstellingSoort, alpha, k)) return IecInverseCurrent(Type, T, alpha, k);
  switch (Type.InstellingSoort) {
    case 15: return RiInverseCurrent(Type, T);
    case 21: return FormulaCurrent(Type, T);
    case 31: return Curve31Current(Type, T);
    case 32: return Curve32Current(Type, T);
    default: return 0;
  }
}

// Sort 0: the point table, delayed by Tinput, sorted.
void BuildTableCurve(const TStroomType& Type, TCurvePoints& Curve) {
  for (int i = 1; i <= 16; ++i)
    if (Type.I[i] > 0 && Type.t[i] > 0) AddCurvePoint(Curve, Type.I[i], Type.t[i] + Type.Tinput);
  SortCurvePoints(Curve);
}

// Sort 1: up to three definite-time stages as a staircase.
void BuildStagesCurve(const TStroomType& Type, TCurvePoints& Curve) {
  const double Tin = Type.Tinput;
  if (Type.Igroot > 0) AddCurvePointMinTime(Curve, Type.Igroot, Type.Tgroot + Tin);
  if (Type.Igroter > 0) {
    if (Type.Igroot > 0) AddCurvePointMinTime(Curve, Type.Igroter, Type.Tgroot + Tin);
    AddCurvePointMinTime(Curve, Type.Igroter, Type.Tgroter + Tin);
  }
  if (Type.Igrootst > 0) {
    if (Type.Igroter > 0)
      AddCurvePointMinTime(Curve, Type.Igrootst, Type.Tgroter + Tin);
    else if (Type.Igroot > 0)
      AddCurvePointMinTime(Curve, Type.Igrootst, Type.Tgroot + Tin);
    AddCurvePointMinTime(Curve, Type.Igrootst, Type.Tgrootst + Tin);
  }
}

// The current at which the inverse curve crosses a definite-time stage
// (Istage, Tstage): 0 when the stage is not set or the crossing lies at or
// below the stage current, 100000 when the curve never reaches Tstage.
double StageCrossing(const TStroomType& Type, double Istage, double Tstage) {
  if (Istage == 0) return 0;
  double x = SortCurrent(Type, Tstage);
  if (x == 0) x = 100000;
  if (x <= Istage) x = 0;
  return x;
}

// Sorts 11 to 15 and 21: the inverse curve from the current where it takes
// 10000 s, cut by the second and third stage where they cross it.
void BuildInverseCurve(const TStroomType& Type, TCurvePoints& Curve) {
  const double Tin = Type.Tinput;
  const double Imax = Type.Igroot * Type.Id;
  auto tc = [&](double x) { return SortTime(Type, x); };

  double Y = SortCurrent(Type, 10000);
  if (Y > 0 && Y < Type.Igroot + 1) Y = Type.Igroot + 1;
  const double Z = StageCrossing(Type, Type.Igroter, Type.Tgroter);
  if (Type.Igroter != 0 && Type.Igroter <= Y) Y = 0;
  const double W = StageCrossing(Type, Type.Igrootst, Type.Tgrootst);
  if (Type.Igrootst != 0 && Type.Igrootst <= Y) Y = 0;

  if (Y > 0) AddCurvePoint(Curve, Y, SnapRoundTime(tc(Y), true) + Tin);

  // n steps of the curve from a to b on a logarithmic current scale, from
  // step s; the flat part's corner Imax is put in where the steps pass it.
  auto segment = [&](double a, double b, int n, int s) {
    double previous = 0;
    for (int k = s; k <= n; ++k) {
      const double x = k == n ? b : LogStep(a, b, n, k);
      if (previous > 0 && previous < Imax && x > Imax) AddCurvePoint(Curve, Imax, tc(Imax) + Tin);
      AddCurvePoint(Curve, x, tc(x) + Tin);
      previous = x;
    }
  };

  if (Z == 0 && W == 0) {
    if (Y > 0) segment(Y, Imax, 50, 1);
  } else if (Z == 0) {
    if (Y > 0) segment(Y, Type.Igrootst, 25, 1);
    AddCurvePointMinTime(Curve, Type.Igrootst, Type.Tgrootst + Tin);
    if (W < 100000) {
      AddCurvePointMinTime(Curve, W, Type.Tgrootst + Tin);
      segment(W, Imax, 10, 0);
    }
  } else if (W == 0) {
    if (Y > 0) segment(Y, Type.Igroter, 25, 1);
    AddCurvePointMinTime(Curve, Type.Igroter, Type.Tgroter + Tin);
    if (Z < 100000) {
      AddCurvePointMinTime(Curve, Z, Type.Tgroter + Tin);
      segment(Z, Imax, 10, 0);
    }
  } else {
    if (Y > 0) segment(Y, Type.Igroter, 25, 1);
    AddCurvePointMinTime(Curve, Type.Igroter, Type.Tgroter + Tin);
    if (Type.Igrootst <= Z) {
      AddCurvePointMinTime(Curve, Type.Igrootst, Type.Tgroter + Tin);
    } else {
      AddCurvePointMinTime(Curve, Z, Type.Tgroter + Tin);
      segment(Z, Type.Igrootst, 10, 0);
    }
    AddCurvePointMinTime(Curve, Type.Igrootst, Type.Tgrootst + Tin);
    if (W < 100000) {
      AddCurvePointMinTime(Curve, W, Type.Tgrootst + Tin);
      segment(W, Imax, 10, 0);
    }
  }
}

// Sorts 31 and 32: the logarithmic curve from Igroot in 15 steps down to
// 0.0101 s, held at Tgroter from the second stage on.
void BuildLogCurve(const TStroomType& Type, TCurvePoints& Curve) {
  if (!(Type.Igroot > 0)) return;
  const double Tin = Type.Tinput;
  const double t0 = SnapRoundTime(SortTime(Type, Type.Igroot), false);
  AddCurvePointMinTime(Curve, Type.Igroot, t0 + Tin);
  const double Iend = SortCurrent(Type, 0.0101);
  for (int i = 1; i <= 15; ++i) {
    const double x = LogStep(Type.Igroot, Iend, 15, i);
    double t = SortTime(Type, x);
    if (Type.Igroter > 0 && x >= Type.Igroter && t >= Type.Tgroter) t = Type.Tgroter;
    AddCurvePointMinTime(Curve, x, t + Tin);
  }
}

// Sort 41: a long-time stage (Ilt, Alfa) and a short-time stage (Ist) with a
// definite-time third stage.
void BuildLongShortCurve(const TStroomType& Type, TCurvePoints& Curve) {
  const double Tin = Type.Tinput;
  auto L = [&](double x) { return x == 0 ? 0 : Defined(std::pow(Type.Ilt / x, Type.Alfa) * Type.Tgroot); };
  auto S = [&](double x) {
    if (x == 0) return 0.0;
    const double r = Type.Ist / x;
    return Defined(r * r * Type.Tgroter);
  };
  auto shortTime = [&]() {
    if (Type.Ist <= 0) {
      AddCurvePointMinTime(Curve, Type.Igroter, Type.Tgroter + Tin);
    } else {
      AddCurvePointMinTime(Curve, Type.Igroter, S(Type.Igroter) + Tin);
      if (Type.Igrootst <= 0 || Type.Ist <= Type.Igrootst)
        AddCurvePointMinTime(Curve, Type.Ist, Type.Tgroter + Tin);
      else
        AddCurvePointMinTime(Curve, Type.Igrootst, S(Type.Igrootst) + Tin);
    }
    if (Type.Igrootst > 0) {
      if (Type.Ist < Type.Igrootst) AddCurvePointMinTime(Curve, Type.Igrootst, Type.Tgroter + Tin);
      AddCurvePointMinTime(Curve, Type.Igrootst, Type.Tgrootst + Tin);
    }
  };

  if (Type.Igroot > 0) {
    AddCurvePointMinTime(Curve, Type.Igroot, L(Type.Igroot) + Tin);
    if (Type.Igroter > 0) {
      AddCurvePointMinTime(Curve, Type.Igroter, L(Type.Igroter) + Tin);
      shortTime();
    } else if (Type.Igrootst > 0) {
      AddCurvePointMinTime(Curve, Type.Igrootst, L(Type.Igrootst) + Tin);
      AddCurvePointMinTime(Curve, Type.Igrootst, Type.Tgrootst + Tin);
    } else if (Type.Ilt > 0) {
      // The current at which the long-time stage reaches 0.1 s.
      double x = 0;
      if (Type.Tgroot != 0 && Type.Alfa != 0) {
        const double denominator = std::pow(0.1 / Type.Tgroot, 1 / Type.Alfa);
        if (denominator != 0) x = Defined(Type.Ilt / denominator);
      }
      AddCurvePointMinTime(Curve, x, Tin + 0.1);
    }
  } else if (Type.Igroter > 0) {
    shortTime();
  } else if (Type.Igrootst > 0) {
    AddCurvePointMinTime(Curve, Type.Igrootst, Type.Tgrootst + Tin);
  }
}

}  // namespace

// ---- Point lists ----

void AddCurvePoint(TCurvePoints& Curve, double I, double t) {
  if (Curve.Aantal < 0 || Curve.Aantal >= decltype(Curve.I)::High) throw ERangeError();
  const int j = Curve.Aantal + 1;
  Curve.I[j] = I;
  Curve.t[j] = t;
  Curve.Aantal = j;
}

void AddCurvePointMinTime(TCurvePoints& Curve, double I, double t) { AddCurvePoint(Curve, I, MaxOf(t, 0.001)); }

bool IsCurveUnordered(const TCurvePoints& Curve) {
  for (int j = 1; j < Curve.Aantal; ++j) {
    if (Curve.I[j] > Curve.I[j + 1]) return true;
    if (Curve.I[j] == Curve.I[j + 1] && Curve.t[j + 1] > Curve.t[j]) return true;
  }
  return false;
}

void SortCurvePoints(TCurvePoints& Curve) {
  if (!IsCurveUnordered(Curve)) return;
  // Insertion sort: at most 51 points, stable, and well defined whatever the
  // values are (an unordered NaN only stays where it is).
  auto before = [&](double Ia, double ta, double Ib, double tb) { return Ia < Ib || (Ia == Ib && ta > tb); };
  for (int j = 2; j <= Curve.Aantal; ++j) {
    const double Ij = Curve.I[j];
    const double tj = Curve.t[j];
    int k = j - 1;
    while (k >= 1 && before(Ij, tj, Curve.I[k], Curve.t[k])) {
      Curve.I[k + 1] = Curve.I[k];
      Curve.t[k + 1] = Curve.t[k];
      --k;
    }
    Curve.I[k + 1] = Ij;
    Curve.t[k + 1] = tj;
  }
}

// ---- Characteristics of the types ----

bool BuildSmeltveiligheidTypeCurve(const TSmeltveiligheidType& Type, TCurvePoints& Curve) {
  Curve.Aantal = 0;
  for (int i = 1; i <= 16; ++i)
    if (Type.I[i] > 0 && Type.t[i] > 0) AddCurvePoint(Curve, Type.I[i], Type.t[i]);
  SortCurvePoints(Curve);
  return Curve.Aantal > 0;
}

bool BuildStroomTypeCurve(const TStroomType& Type, TCurvePoints& Curve) {
  Curve.Aantal = 0;
  switch (Type.InstellingSoort) {
    case 0: BuildTableCurve(Type, Curve); break;
    case 1: BuildStagesCurve(Type, Curve); break;
    case 11: case 12: case 13: case 14: case 15: case 21: BuildInverseCurve(Type, Curve); break;
    case 31: case 32: BuildLogCurve(Type, Curve); break;
    case 41: BuildLongShortCurve(Type, Curve); break;
    default: break;
  }
  return Curve.Aantal > 0;
}

bool IsStroomTypeCurveUnordered(const TStroomType& Type) {
  TCurvePoints curve;
  BuildStroomTypeCurve(Type, curve);
  return IsCurveUnordered(curve);
}

bool IsSmeltveiligheidTypeCurveUnordered(const TSmeltveiligheidType& Type) {
  TCurvePoints curve;
  BuildSmeltveiligheidTypeCurve(Type, curve);
  return IsCurveUnordered(curve);
}

// ---- Curve times ----

double IecInverseTime(const TStroomType& Type, double I, double Alpha, double K) {
  const double Ie = MinOf(I, Type.Igroot * Type.Id);
  if (Type.Igroot == 0 || Type.Igroot > Ie) return 0;
  const double Ma = std::pow(Ie / Type.Igroot, Alpha);
  if (Ma == 1) return 0;
  return Defined(Type.m * K / (Ma - 1));
}

double RiInverseTime(const TStroomType& Type, double I) {
  const double Ie = MinOf(I, Type.Igroot * Type.Id);
  if (Ie == 0 || Type.Igroot > Ie) return 0;
  const double q = 0.339 - 0.236 * Type.Igroot / Ie;
  if (!(q > 0)) return 0;
  return Defined(Type.m / q);
}

double FormulaTime(const TStroomType& Type, double I) {
  const double Ie = MinOf(I, Type.Igroot * Type.Id);
  if (Type.Igroot == 0 || Type.Igroot > Ie) return 0;
  const double denominator = Type.c * std::pow(Ie / Type.Igroot, Type.Alfa) - Type.d;
  if (denominator == 0) return 0;
  return Defined(Type.m * (Type.Beta / denominator + Type.e));
}

double Curve31Time(const TStroomType& Type, double I) {
  if (Type.Igroot == 0 || Type.Igroot > I) return 0;
  return Defined(Type.m / 0.1 * std::pow(10.0, 3.66 - 3.832 * std::log10(2 * I / Type.Igroot)));
}

double Curve32Time(const TStroomType& Type, double I) {
  if (!(Type.Igroot > 0)) return 0;
  const double M = I / Type.Igroot;
  if (!(M >= 1)) return 0;
  const double lm = std::log10(M);
  double exponent;
  if (M <= 2)
    exponent = 3 - 7.16 * lm;
  else if (M <= 2.66)
    exponent = 2.47 - 5.4 * lm;
  else
    exponent = 1.98 - 4.24 * lm;
  return Defined(Type.m / 0.1 * std::pow(10.0, exponent));
}

// ---- Currents for a time ----

double IecInverseCurrent(const TStroomType& Type, double T, double Alpha, double K) {
  if (Alpha == 0 || T == 0) return 0;
  return CappedCurrent(Type, std::pow(Type.m * K / T + 1, 1 / Alpha));
}

double RiInverseCurrent(const TStroomType& Type, double T) {
  if (T == 0) return 0;
  const double q = 0.339 - Type.m / T;
  if (!(q > 0)) return 0;
  return CappedCurrent(Type, 0.236 / q);
}

double FormulaCurrent(const TStroomType& Type, double T) {
  if (Type.Alfa == 0 || Type.c == 0 || Type.m == 0) return 0;
  const double a = T / Type.m - Type.e;
  if (a == 0) return 0;
  return CappedCurrent(Type, std::pow((Type.Beta / a + Type.d) / Type.c, 1 / Type.Alfa));
}

double Curve31Current(const TStroomType& Type, double T) {
  if (T == 0 || Type.m == 0) return 0;
  return Defined(Type.Igroot / 2 * std::pow(10.0, (std::log10(0.1 * T / Type.m) - 3.66) / -3.832));
}

double Curve32Current(const TStroomType& Type, double T) {
  if (T == 0 || Type.Igroot == 0 || Type.m == 0) return 0;
  const double lt = std::log10(0.1 * T / Type.m);
  if (!std::isfinite(lt)) return 0;
  // The factor M of each of the three pieces; the first whose range holds it.
  auto factor = [&](double a, double b) { return std::pow(10.0, (lt - b) / -a); };
  const double M1 = factor(7.16, 3);
  if (M1 <= 2) return Defined(Type.Igroot * M1);
  const double M2 = factor(5.4, 2.47);
  if (M2 >= 2 && M2 <= 2.66) return Defined(Type.Igroot * M2);
  const double M3 = factor(4.24, 1.98);
  if (M3 > 2.66) return Defined(Type.Igroot * M3);
  return 0;
}

}  // namespace norvath::inline NORVATH_PRODUCT
