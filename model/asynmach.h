// Asynchronous machine curves: the least-squares line through the apparent
// and reactive power of an asynchronous machine type's load points, by which
// the post-load checks judge the type's power-factor (and efficiency) data.
#pragma once

#include <cstdint>

#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

// Fits the points (P per unit, Cos power factor, Eta efficiency in percent),
// the rated point (1) first, of a generator (IsGenerator) or motor.
// PScale is the power of 1 per unit, URatio the machine's voltage ratio.
// A point takes part when its P is above 0 and it can be placed on the curve
// (its divisors are not 0, |Cos| is at most 1 and its values are finite).
// Status: 0 fitted, 1 fitted with Quality below 0.97, 2 fewer than three
// points take part (then only PScaleOut and CosRef are set).
void FitPCosCurve(double PScale, double URatio,
                  double P1, double Cos1, double Eta1,
                  double P2, double Cos2, double Eta2,
                  double P3, double Cos3, double Eta3,
                  double P4, double Cos4, double Eta4,
                  double P5, double Cos5, double Eta5,
                  bool IsGenerator,
                  double& PScaleOut, double& CosRef, double& Slope1, double& Slope2,
                  double& Intercept1, double& Intercept2, double& Quality, uint8_t& Status);

}  // namespace norvath::inline NORVATH_PRODUCT
