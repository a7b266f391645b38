#pragma once
// The one place where numbers become text and text becomes numbers. Files and reports always
// use "." as the decimal point, whatever the user's locale; nothing here reads the locale.
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tesk {

// General number form: the shortest text at the type's precision (%.15G for double, %.7G for
// float, C locale): "0.0001", "1E-05", "1E+15", "6.20528317809783". "-0" is written "0".
// A non-finite value raises AppError 6 ("Overflow"): "nan" and "inf" never reach a file or page.
std::string DecimalPointText(double value);
std::string DecimalPointText(float value);
// The double nearest the shortest decimal that reads back as the single `value`: 0.1f -> 0.1,
// 2.1738448f -> 2.1738448 (not 2.173844814300537, the single's exact binary value). For handing
// a single to something that only takes doubles and prints them, without its binary noise.
// -0 gives 0; a non-finite value is returned as it is.
double SingleAsDecimal(float value);
// The shortest text that reads back as the same double as the number text `text`:
// "9.199999999999999" -> "9.2", "3.4028235E+38" -> "3.4028235E+38", "1E-07" -> "1E-07" (exponent
// with "E" and at least two digits, as %G writes it). None when `text` is not wholly one finite
// number in C form (no blanks, no leading "+").
std::optional<std::string> ShortestNumberText(std::string_view text);
// A text is returned as it is, with its first "," replaced by "." ("a,b,c" -> "a.b,c").
std::string DecimalPointText(std::string_view text);
inline std::string DecimalPointText(const char* text) {
  return DecimalPointText(std::string_view(text));
}
inline std::string DecimalPointText(const std::string& text) {
  return DecimalPointText(std::string_view(text));
}
template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, char>) std::string DecimalPointText(T value) {
  return std::to_string(value);
}

// Reads the leading number of a text: blanks (space, tab, CR, LF) anywhere
// are skipped, "." is the only decimal point, an optional exponent (E or D), reading stops at the
// first character that cannot continue the number, and a text without a number gives 0.
// "12abc" -> 12, "1,5" -> 1, "2 5" -> 25, "1e3" -> 1000. A value beyond double raises
// AppError 6 ("Overflow"); one too small to represent reads as 0.
double ParseLeadingNumber(std::string_view text);

// Reads a number a person typed: the text with its blanks dropped (as ParseLeadingNumber drops
// them) must be wholly one number, with "." as the only decimal point and an optional sign and
// exponent; anything else gives no value. " 8.5 " -> 8.5, "2 5" -> 25, "1e3" -> 1000;
// "8,5", "12abc", "7.5.1", "-" and "" -> none. A value beyond double raises AppError 6.
std::optional<double> ParseTypedNumber(std::string_view text);

// True when the whole text (outer blanks allowed) is one number: optional sign, digits with at
// most one ".", at least one digit, optional exponent with digits ("12." yes, "." / "-" / "1e" no).
bool IsNumericText(std::string_view text);

// The value as a numeric pattern shows it: "0", "0.00", "##0", "##0.0", "##0.00", "##0.000", "#0",
// "#.##" (900 -> "900."), "#.00E+00" (0 -> ".00E+00"), "#,000" (12345.4 -> "12,345", a fixed ",").
// "0" is a required digit, "#" an optional one, "," in the integer part groups thousands, a
// pattern part "E+00"/"E-00" gives scientific form. The value is rounded from its exact binary
// value, ties to even. A result that rounds to zero carries no minus sign. A non-finite value
// raises AppError 6.
std::string Format(double value, std::string_view pattern);

// Half-even rounding to `digits` decimals: x * 10^digits, nearest integer ties to even, divided
// back (0.125 -> 0.12, 2.5 -> 2). digits 0..15.
double RoundHalfEven(double x, int digits);

// The nearest 16- / 32-bit integer, a half to the even one (2.5 -> 2, 3.5 -> 4, -0.5 -> 0); a value
// outside the type's range raises AppError 6 ("Overflow").
std::int16_t RoundToInt16(double x);
std::int32_t RoundToInt32(double x);

// The print form of a 16-bit integer, as the reports and files write it: a blank or "-" before
// the digits and a blank after (" 2 ", "-3 ").
std::string PrintFormInt16(std::int16_t value);
// The print form of a 32-bit float: its general text with 7 significant digits, without the 0
// before the point of a fraction, a blank or "-" before and a blank after (" .75 ", "-1.5 ",
// " 1E+07 ").
std::string PrintFormSingle(float value);

}  // namespace tesk
