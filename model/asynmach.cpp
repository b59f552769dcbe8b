#include "model/asynmach.h"

#include <array>
#include <cmath>

namespace norvath::inline NORVATH_PRODUCT {

void FitPCosCurve(double PScale, double URatio,
                  double P1, double Cos1, double Eta1,
                  double P2, double Cos2, double Eta2,
                  double P3, double Cos3, double Eta3,
                  double P4, double Cos4, double Eta4,
                  double P5, double Cos5, double Eta5,
                  bool IsGenerator,
                  double& PScaleOut, double& CosRef, double& Slope1, double& Slope2,
                  double& Intercept1, double& Intercept2, double& Quality, uint8_t& Status) {
  struct TPoint {
    double P, Cos, Eta;
  };
  const std::array<TPoint, 5> points{{{P1, Cos1, Eta1}, {P2, Cos2, Eta2}, {P3, Cos3, Eta3},
                                      {P4, Cos4, Eta4}, {P5, Cos5, Eta5}}};

  Status = 0;
  PScaleOut = PScale;
  // The reference point: the rated point, unless a further point lies at
  // exactly 1 per unit.
  CosRef = points[0].Cos;
  double EtaRef = points[0].Eta;
  for (size_t i = 1; i < points.size(); ++i) {
    if (points[i].P == 1) {
      CosRef = points[i].Cos;
      EtaRef = points[i].Eta;
      break;
    }
  }

  // Each point as (X, Y) = (-reactive power, -apparent power squared) at the
  // machine's voltage, its load corrected for the efficiency.
  double Sx = 0, Sy = 0, Sxx = 0, Syy = 0, Sxy = 0;
  int n = 0;
  for (const TPoint& p : points) {
    if (!(p.P > 0)) continue;
    double x = p.P * PScale;
    if (IsGenerator) {
      if (EtaRef == 0) continue;
      x = x * p.Eta / EtaRef;
    } else {
      if (p.Eta == 0) continue;
      x = x * EtaRef / p.Eta;
    }
    const double divisor = URatio * URatio * p.Cos;
    const double sine2 = 1 - p.Cos * p.Cos;
    if (divisor == 0 || !(sine2 >= 0)) continue;
    const double s = x / divisor;
    const double X = -s * std::sqrt(sine2);
    const double Y = -s * s;
    if (!std::isfinite(X) || !std::isfinite(Y)) continue;
    Sx += X;
    Sy += Y;
    Sxx += X * X;
    Syy += Y * Y;
    Sxy += X * Y;
    ++n;
  }
  if (n < 3) {
    Status = 2;
    return;
  }

  const double K = n * Sxx - Sx * Sx;
  const double L = n * Sxy - Sx * Sy;
  const double J = n * Syy - Sy * Sy;
  // Y on X.
  if (K == 0) {
    Slope1 = 1;
    Intercept1 = 1;
  } else {
    Slope1 = L / K;
    Intercept1 = (Sxx * Sy - Sx * Sxy) / K;
  }
  // X on Y, written as Y against X.
  if (L == 0) {
    Slope2 = 1;
    Intercept2 = 1;
  } else {
    Slope2 = J / L;
    Intercept2 = -(Syy * Sx - Sy * Sxy) / L;
  }
  Quality = K == 0 || J == 0 ? 0 : L * L / (K * J);
  // A quality that cannot be evaluated is no fit.
  if (!std::isfinite(Quality)) Quality = 0;
  if (Quality < 0.97) Status = 1;
}

}  // namespace norvath::inline NORVATH_PRODUCT
