/*
 * Infinity is tested after narrowing, so a finite extended value that rounds past DBL_MAX throws
 * too.
 */
#include "calc/extended/to_double.h"

#include <cmath>

#include "runtime/exceptions.h"

double ToDoubleOrThrow(Extended value) {
  if (value.IsNaN()) throw EInvalidOp();
  const double result = value.ToDouble();
  if (std::isinf(result)) throw EOverflow();
  return result;
}
