#pragma once

#include "platform/runtime_error.h"

namespace edrive {

// a / b, error 11 when b is 0. Inside a step only the divisor is tested; whether
// the results are finite is tested once, after the step.
inline double divideChecked(double a, double b) {
  if (b == 0.0) throw RuntimeError(errnum::divisionByZero);
  return a / b;
}

}  // namespace edrive
