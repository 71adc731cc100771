/*
 * Throws the RuntimeError behind the header's inline checks.
 */
#include "program/checked_arithmetic.h"

namespace edrive {

void raiseCheckedError(int number) { throw RuntimeError(number); }

}  // namespace edrive
