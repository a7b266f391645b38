/*
 * Wraps the arithmetic so that a bad operand or result throws with the caller's text in the
 * message. Results pass through Finite, or through ToSingle for 32-bit values, so infinity and NaN
 * both stop there.
 */
#include "analysis/CheckedMath.h"

#include <cmath>

#include "services/AppError.h"

namespace tesk::checked {

void RaiseDivisionByZero(const char* what) {
  throw AppError(kErrOverflow, std::string("Division by zero: ") + what);
}

void RaiseInvalidArgument(const char* operation, const char* what) {
  throw AppError(kErrInvalidCall,
                 std::string("Invalid procedure call or argument (") + operation + "): " + what);
}

void RaiseOverflow(const char* what) {
  throw AppError(kErrOverflow, std::string("Overflow: ") + what);
}

double Div(double x, double y, const char* what) {
  if (y == 0.0) RaiseDivisionByZero(what);
  return Finite(x / y, what);
}

double Pow(double x, double p, const char* what) {
  const double r = std::pow(x, p);
  // A negative base with a fractional exponent gives NaN and counts as a bad argument; an infinite
  // result goes on to Finite as an overflow.
  if (std::isnan(r)) RaiseInvalidArgument("power", what);
  return Finite(r, what);
}

double Sqrt(double x, const char* what) {
  // NaN passes this test, but Pow then refuses it.
  if (x < 0.0) RaiseInvalidArgument("square root of a negative value", what);
  return Pow(x, 0.5, what);
}

double Log(double x, const char* what) {
  // The negated comparison also catches NaN.
  if (!(x > 0.0)) RaiseInvalidArgument("logarithm of zero or less", what);
  return Finite(std::log(x), what);
}

double Finite(double x, const char* what) {
  if (!std::isfinite(x)) RaiseOverflow(what);
  return x;
}

float ToSingle(double x, const char* what) {
  // Values just above the largest float still round to it; only a real overflow raises.
  const float f = static_cast<float>(x);
  if (!std::isfinite(f)) RaiseOverflow(what);
  return f;
}

}  // namespace tesk::checked
