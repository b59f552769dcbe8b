// Protection characteristics: the time-current curve of a fuse type or of a
// current-protection type as a list of (current, time) points, the order test
// of such a list, and the curve formulas of the inverse-time setting sorts
// with their inverses (the current at which a curve reaches a time).
#pragma once

#include <cstdint>

#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

// A time-current characteristic of at most 51 points, held by value.
// Points 1..Aantal are in use.
struct TCurvePoints {
  int32_t Aantal = 0;                // number of points in use, 0..51
  TOffsetArray<double, 1, 51> I;     // current of each point (A)
  TOffsetArray<double, 1, 51> t;     // time of each point (s)
};

// Appends one point. A list that already holds 51 points raises ERangeError
// and stays as it was.
void AddCurvePoint(TCurvePoints& Curve, double I, double t);
// Appends (I, max(t, 0.001)).
void AddCurvePointMinTime(TCurvePoints& Curve, double I, double t);
// True when a neighbouring pair j, j+1 has I[j] > I[j+1], or equal currents
// with t[j+1] > t[j].
bool IsCurveUnordered(const TCurvePoints& Curve);
// When the list is unordered: sorts by current ascending and, for equal
// currents, by time descending.
void SortCurvePoints(TCurvePoints& Curve);

// The melting curve of a fuse type (points with current and time above 0),
// sorted. True when it has a point.
bool BuildSmeltveiligheidTypeCurve(const TSmeltveiligheidType& Type, TCurvePoints& Curve);
// The characteristic of a current-protection type's setting sort. True when it
// has a point. Raises ERangeError when the characteristic outgrows the list.
bool BuildStroomTypeCurve(const TStroomType& Type, TCurvePoints& Curve);
bool IsStroomTypeCurveUnordered(const TStroomType& Type);
bool IsSmeltveiligheidTypeCurveUnordered(const TSmeltveiligheidType& Type);

// Curve time at a current I. Every formula gives 0 when it cannot be
// evaluated (no pickup, a current below the pickup, a zero divisor, a value
// outside the domain of a power or logarithm, a result that is not finite).
// IecInverseTime serves the sorts 11 to 14 with their Alpha and K.
double IecInverseTime(const TStroomType& Type, double I, double Alpha, double K);
double RiInverseTime(const TStroomType& Type, double I);       // sort 15
double FormulaTime(const TStroomType& Type, double I);         // sort 21
double Curve31Time(const TStroomType& Type, double I);         // sort 31
double Curve32Time(const TStroomType& Type, double I);         // sort 32

// Current at which a curve reaches the time T; 0 when there is none.
double IecInverseCurrent(const TStroomType& Type, double T, double Alpha, double K);
double RiInverseCurrent(const TStroomType& Type, double T);
double FormulaCurrent(const TStroomType& Type, double T);
double Curve31Current(const TStroomType& Type, double T);
double Curve32Current(const TStroomType& Type, double T);

}  // namespace norvath::inline NORVATH_PRODUCT
