#pragma once
// Checked arithmetic of the pillar models. The models must never put NaN or infinity into a
// result: a division by zero, the logarithm or square root of an invalid value, or an overflow
// raises the arithmetic run-time error (AppError 6 "Overflow" / 5 "Invalid procedure call or
// argument", both ending the run), with a description that names the input to look at.

#include <string>

namespace tesk::checked {

inline constexpr int kErrInvalidCall = 5;
inline constexpr int kErrOverflow = 6;

[[noreturn]] void RaiseDivisionByZero(const char* what);
[[noreturn]] void RaiseInvalidArgument(const char* operation, const char* what);
[[noreturn]] void RaiseOverflow(const char* what);

// x / y; y = 0 or a non-finite quotient raises.
double Div(double x, double y, const char* what);
// x raised to p through the general power function; NaN or overflow raises.
double Pow(double x, double p, const char* what);
// sqrt as x ^ 0.5; x < 0 raises.
double Sqrt(double x, const char* what);
// Natural logarithm; x <= 0 raises.
double Log(double x, const char* what);
// A finite value or the overflow error.
double Finite(double x, const char* what);
// The value stored into a 32-bit float; beyond the float range raises the overflow error.
float ToSingle(double x, const char* what);

}  // namespace tesk::checked
