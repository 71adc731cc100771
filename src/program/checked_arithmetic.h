#pragma once

// Arithmetic that fails the way the classic run time does: a division by zero is
// error 11, a result too large for a double is error 6. Used where the preparation
// and the displays compute, so that nothing non-finite is ever stored or shown.

#include <cmath>

#include "text/runtime_error.h"

namespace edrive {

// Throws RuntimeError(number). Out of line, so that the checks below stay small
// enough to be inlined into the model's steps on every target.
[[noreturn]] void raiseCheckedError(int number);

// Error 6 unless v is a finite number.
inline double checkedValue(double v) {
  if (!std::isfinite(v)) raiseCheckedError(errnum::overflow);
  return v;
}

// a / b, error 11 when b is 0. Inside a step only the divisor is tested; whether
// the results are finite is tested once, after the step.
inline double divideChecked(double a, double b) {
  if (b == 0.0) raiseCheckedError(errnum::divisionByZero);
  return a / b;
}

// a / b, error 11 when b is 0 and error 6 when the quotient is not finite.
inline double checkedQuotient(double a, double b) { return checkedValue(divideChecked(a, b)); }

inline double checkedProduct(double a, double b) { return checkedValue(a * b); }

}  // namespace edrive
