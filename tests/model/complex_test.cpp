/*
 * Checks complex arithmetic between complex and real operands in both orders, plus the edge cases
 * of negated zero and division by zero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/Complex.h"

using namespace norvath;

TEST(Complex, ArithmeticInAllOperandForms) {
  const TComplex a{1, 2}, b{3, 4};
  EXPECT_EQ(a * b, (TComplex{-5, 10}));
  // (1+2i)/(3+4i) is (11+2i)/25, so 0.44 and 0.08; neither is exact in binary, hence the DOUBLE_EQ
  // comparisons.
  const TComplex q = a / b;
  EXPECT_DOUBLE_EQ(q.re, 0.44);
  EXPECT_DOUBLE_EQ(q.im, 0.08);
  EXPECT_EQ(2.0 / MakeComplex(0, 1), MakeComplex(0, -2));
  EXPECT_EQ(5.0 - a, (TComplex{4, -2}));
  EXPECT_EQ(a - 5.0, (TComplex{-4, 2}));
  EXPECT_EQ(a + b, (TComplex{4, 6}));
  EXPECT_EQ(1.0 + a, (TComplex{2, 2}));
  EXPECT_EQ(a + 1.0, (TComplex{2, 2}));
  EXPECT_EQ(a - b, (TComplex{-2, -2}));
  EXPECT_EQ(2.0 * a, (TComplex{2, 4}));
  EXPECT_EQ(a * 2.0, (TComplex{2, 4}));
  EXPECT_EQ(a / 2.0, (TComplex{0.5, 1}));
  EXPECT_EQ(MakeComplex(3, 4), b);
}

TEST(Complex, NegationFlipsSignsAndDivisionByZeroRaisesNothing) {
  const TComplex n = -ComplexZero;
  // The sign bit is read directly because -0.0 compares equal to 0.0.
  EXPECT_TRUE(std::signbit(n.re));
  EXPECT_TRUE(std::signbit(n.im));
  EXPECT_EQ(n, ComplexZero);
  EXPECT_EQ(ComplexOne, (TComplex{1, 0}));
  const TComplex z = TComplex{1, 1} / ComplexZero;
  EXPECT_FALSE(std::isfinite(z.re));
}
