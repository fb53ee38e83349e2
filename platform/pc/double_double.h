// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Double-double arithmetic: a value held as the unevaluated sum hi + lo of two
// doubles, about 106 bits. Built from plain double operations alone, each one
// rounded to nearest (the build contracts nothing into a fused multiply-add),
// so every build gives the same bits.
#pragma once

namespace pc::dd {

struct Double2 {
  double hi;
  double lo;
};

// a + b exactly, for any a and b.
inline Double2 TwoSum(double a, double b) {
  const double sum = a + b;
  const double b_part = sum - a;
  return {sum, (a - (sum - b_part)) + (b - b_part)};
}

// a + b exactly, when |a| >= |b| (or a is 0).
inline Double2 FastTwoSum(double a, double b) {
  const double sum = a + b;
  return {sum, b - (sum - a)};
}

// Veltkamp's split: a = hi + lo with hi holding 26 bits, lo the other 27.
inline Double2 Split(double a) {
  const double scaled = 134217729.0 * a;  // 2^27 + 1
  const double hi = scaled - (scaled - a);
  return {hi, a - hi};
}

// a * b exactly (Dekker's product), for |a|, |b| well inside the range.
inline Double2 TwoProduct(double a, double b) {
  const double product = a * b;
  const Double2 as = Split(a);
  const Double2 bs = Split(b);
  const double error =
      ((as.hi * bs.hi - product) + as.hi * bs.lo + as.lo * bs.hi) + as.lo * bs.lo;
  return {product, error};
}

inline Double2 Add(Double2 a, Double2 b) {
  Double2 high = TwoSum(a.hi, b.hi);
  const Double2 low = TwoSum(a.lo, b.lo);
  high = FastTwoSum(high.hi, high.lo + low.hi);
  return FastTwoSum(high.hi, high.lo + low.lo);
}

inline Double2 Multiply(Double2 a, Double2 b) {
  const Double2 product = TwoProduct(a.hi, b.hi);
  return FastTwoSum(product.hi, product.lo + (a.hi * b.lo + a.lo * b.hi));
}

inline Double2 Multiply(Double2 a, double b) {
  const Double2 product = TwoProduct(a.hi, b);
  return FastTwoSum(product.hi, product.lo + a.lo * b);
}

}  // namespace pc::dd
