/*
 * Turns numbers into text and text into numbers without using the current locale.
 * ParseLeadingNumber and ParseTypedNumber drop blanks, let NumberPrefix measure how much of the
 * text is a number, and hand that to ConvertNumber; they differ in what they do with leftover
 * characters. Output starts from the digits of std::to_chars, which Format reshapes through
 * ParsePattern and Compose. GeneralText, ConvertNumber, Format and the two integer conversions
 * share ThrowOverflow for values they cannot represent.
 */
#include "services/NumberText.h"

#include "services/AppError.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <system_error>

namespace tesk {

namespace {

[[noreturn]] void ThrowOverflow() { throw AppError(6, StandardErrorText(6)); }

// %.<precision>G in the C locale, "-0" as "0".
std::string GeneralText(double value, int precision) {
  if (!std::isfinite(value)) ThrowOverflow();
  // Catches -0.0 too, since it compares equal to 0.0; to_chars would write its sign.
  if (value == 0.0) return "0";
  std::array<char, 64> buf{};
  // General form switches to an exponent below 1E-04 or from 10^precision up: at precision 7,
  // 1234567 stays as it is and 12345678 becomes 1.234568E+07.
  auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::general,
                           precision);
  std::string text(buf.data(), res.ptr);
  for (char& c : text)
    if (c == 'e') c = 'E';
  return text;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string WithoutBlanks(std::string_view text) {
  std::string compact;
  compact.reserve(text.size());
  for (char c : text)
    if (!IsBlank(c)) compact += c;
  return compact;
}

// Longest prefix of `s` (blanks already removed) that forms a number; empty when there is none.
std::string_view NumberPrefix(std::string_view s) {
  // Digits on both sides of the point share one count, so "5." and ".5" are numbers while "." and
  // "+" are not.
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return {};
  size_t end = i;
  // The exponent is scanned with a second index and accepted only if it has a digit. "1e+"
  // therefore ends after the "1", and "1d3" is taken whole.
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    size_t expDigits = 0;
    while (j < s.size() && IsDigit(s[j])) ++j, ++expDigits;
    if (expDigits > 0) end = j;
  }
  return s.substr(0, end);
}

// Converts a validated number text ("." decimal point, exponent letter E) independent of locale.
double ConvertNumber(std::string text) {
  // strtod knows no D exponent, so "1d3" has to become "1E3" first.
  for (char& c : text)
    if (c == 'd' || c == 'D') c = 'E';
  // Created once on first use and kept for the life of the process.
  static locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
  // strtod sets errno only on failure, so an old ERANGE would otherwise be read as this call's.
  errno = 0;
  double v = strtod_l(text.c_str(), nullptr, cLocale);
  // ERANGE is also reported for underflow; the infinity test lets only overflow raise the error.
  if (errno == ERANGE && std::isinf(v)) ThrowOverflow();
  return v;  // a value too small to represent reads as 0 or a denormal
}

// What a Format pattern asks for: zeros are digits that must appear, hashes are decimals dropped
// when they are trailing zeros.
struct Pattern {
  int intZeros = 0;
  bool thousands = false;
  bool point = false;
  int decZeros = 0;
  int decHashes = 0;
  bool exponent = false;
  bool expPlus = false;
  int expDigits = 0;
};

Pattern ParsePattern(std::string_view p) {
  Pattern pat;
  // The pattern is split at its first E before the point is sought, so zeros of the exponent never
  // count as decimals.
  size_t e = p.find_first_of("eE");
  std::string_view mant = p.substr(0, e);
  if (e != std::string_view::npos) {
    pat.exponent = true;
    std::string_view ex = p.substr(e + 1);
    if (!ex.empty() && (ex[0] == '+' || ex[0] == '-')) {
      // Stays false for "E-00", where only negative exponents show a sign: 1500 in "0.00E-00"
      // gives "1.50E03".
      pat.expPlus = ex[0] == '+';
      ex.remove_prefix(1);
    }
    for (char c : ex)
      if (c == '0' || c == '#') ++pat.expDigits;
  }
  size_t dot = mant.find('.');
  std::string_view ip = mant.substr(0, dot);
  for (char c : ip) {
    if (c == '0')
      ++pat.intZeros;
    else if (c == ',')
      pat.thousands = true;
  }
  if (dot != std::string_view::npos) {
    pat.point = true;
    for (char c : mant.substr(dot + 1)) {
      if (c == '0')
        ++pat.decZeros;
      else if (c == '#')
        ++pat.decHashes;
    }
  }
  return pat;
}

std::string GroupThousands(const std::string& digits) {
  std::string out;
  int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    // A comma goes in where the number of digits still to come is a multiple of three: for "12345"
    // that is at i = 2, giving "12,345".
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// Integer and fraction digits of the mantissa after the pattern's own rules.
std::string Compose(std::string intDigits, std::string frac, const Pattern& pat) {
  // A lone 0 before the point shows only if the pattern has a 0 there: 0.5 in "#.0" gives ".5".
  if (intDigits == "0" && pat.intZeros == 0) intDigits.clear();
  // Padding comes before grouping, so the added zeros are grouped too: 5 in "0,000" becomes
  // "0005", then "0,005".
  while (static_cast<int>(intDigits.size()) < pat.intZeros)
    intDigits.insert(intDigits.begin(), '0');
  if (pat.thousands) intDigits = GroupThousands(intDigits);
  // Trailing zeros go only down to the required decimals: 2.5 in "0.0##" arrives as "500" and
  // leaves as "5".
  while (static_cast<int>(frac.size()) > pat.decZeros && !frac.empty() && frac.back() == '0')
    frac.pop_back();
  std::string out = intDigits;
  if (pat.point) out += "." + frac;
  return out;
}

bool AllZero(std::string_view s) {
  for (char c : s)
    if (c >= '1' && c <= '9') return false;
  return true;
}

}  // namespace

std::string DecimalPointText(double value) { return GeneralText(value, 15); }

std::string DecimalPointText(float value) { return GeneralText(static_cast<double>(value), 7); }

double SingleAsDecimal(float value) {
  if (!std::isfinite(value)) return value;
  if (value == 0) return 0.0;  // no "-0"
  std::array<char, 32> text{};
  // The shortest text is taken at float precision and then read as a double; casting directly
  // would keep the float's binary error.
  const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
  double decimal = value;
  std::from_chars(text.data(), written.ptr, decimal);
  return decimal;
}

std::optional<std::string> ShortestNumberText(std::string_view text) {
  double value = 0;
  const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also accepts "inf" and "nan" and stops quietly at trailing text, so error code, end
  // position and finiteness are each tested.
  if (read.ec != std::errc() || read.ptr != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  std::array<char, 32> buf{};
  // Without a format argument to_chars picks the shorter of plain and exponent form, so "100000"
  // comes back as "1E+05".
  const auto written = std::to_chars(buf.data(), buf.data() + buf.size(), value);
  std::string out(buf.data(), written.ptr);
  for (char& c : out)
    if (c == 'e') c = 'E';
  return out;
}

std::string DecimalPointText(std::string_view text) {
  std::string out(text);
  if (auto pos = out.find(','); pos != std::string::npos) out[pos] = '.';
  return out;
}

double ParseLeadingNumber(std::string_view text) {
  const std::string compact = WithoutBlanks(text);
  std::string_view num = NumberPrefix(compact);
  if (num.empty()) return 0.0;
  return ConvertNumber(std::string(num));
}

std::optional<double> ParseTypedNumber(std::string_view text) {
  const std::string compact = WithoutBlanks(text);
  // An empty text needs its own test: its prefix has length 0 as well and would pass the
  // comparison.
  if (compact.empty() || NumberPrefix(compact).size() != compact.size()) return std::nullopt;
  return ConvertNumber(compact);
}

// Only outer blanks are dropped, so "2 5" is refused here although ParseTypedNumber reads it as
// 25. Range is not tested: "1e999" passes, yet converting it raises the overflow error.
bool IsNumericText(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return !text.empty() && NumberPrefix(text).size() == text.size();
}

std::string Format(double value, std::string_view pattern) {
  if (!std::isfinite(value)) ThrowOverflow();
  const Pattern pat = ParsePattern(pattern);
  const int decimals = pat.decZeros + pat.decHashes;
  // Room for the 309 integer digits of the largest double, the point and up to 202 decimals.
  std::array<char, 512> buf{};
  std::string body;
  bool zero = false;
  if (!pat.exponent) {
    // Works on the absolute value, so Compose sees digits only; the sign is added at the end.
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value),
                             std::chars_format::fixed, decimals);
    std::string digits(buf.data(), res.ptr);
    size_t dot = digits.find('.');
    std::string ip = digits.substr(0, dot);
    std::string frac = dot == std::string::npos ? "" : digits.substr(dot + 1);
    // Judged on the rounded digits: -0.004 in "0.00" gives "0.00", not "-0.00".
    zero = AllZero(digits);
    body = Compose(ip, frac, pat);
  } else {
    // Zero skips the conversion and keeps these digits with exponent 0.
    std::string ip = "0", frac(decimals, '0');
    int exp = 0;
    if (value != 0.0) {
      auto res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value),
                               std::chars_format::scientific, decimals);
      std::string digits(buf.data(), res.ptr);
      size_t e = digits.find('e');
      std::string mant = digits.substr(0, e);
      // from_chars rejects a leading "+", so it is stepped over; a "-" is read as part of the
      // exponent.
      std::from_chars(digits.data() + e + 1 + (digits[e + 1] == '+' ? 1 : 0),
                      digits.data() + digits.size(), exp);
      size_t dot = mant.find('.');
      ip = mant.substr(0, dot);
      frac = dot == std::string::npos ? "" : mant.substr(dot + 1);
    }
    zero = value == 0.0;
    std::string expText = std::to_string(exp < 0 ? -exp : exp);
    while (static_cast<int>(expText.size()) < pat.expDigits) expText.insert(expText.begin(), '0');
    body = Compose(ip, frac, pat) + "E" + (exp < 0 ? "-" : (pat.expPlus ? "+" : "")) + expText;
  }
  return (value < 0 && !zero) ? "-" + body : body;
}

// nearbyint follows the thread's rounding mode, which is set to nearest-even for the call and then
// restored. The product is itself a rounded double: 1.005 * 100 is just below 100.5, so two
// decimals give 1.
double RoundHalfEven(double x, int digits) {
  const double scale = std::pow(10.0, digits);
  const int saved = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double r = std::nearbyint(x * scale);
  std::fesetround(saved);
  return r / scale;
}

std::int16_t RoundToInt16(double x) {
  const double r = RoundHalfEven(x, 0);
  // The range is tested after rounding: 32767.4 fits, but 32767.5 rounds to 32768 and overflows.
  // The negated form also catches NaN, for which both comparisons are false.
  if (!(r >= std::numeric_limits<std::int16_t>::min() &&
        r <= std::numeric_limits<std::int16_t>::max()))
    ThrowOverflow();
  return static_cast<std::int16_t>(r);
}

std::int32_t RoundToInt32(double x) {
  const double r = RoundHalfEven(x, 0);
  // The test has to precede the cast, because converting an out-of-range double to an integer is
  // undefined.
  if (!(r >= std::numeric_limits<std::int32_t>::min() &&
        r <= std::numeric_limits<std::int32_t>::max()))
    ThrowOverflow();
  return static_cast<std::int32_t>(r);
}

std::string PrintFormInt16(std::int16_t value) {
  std::string digits = std::to_string(value);
  return (value < 0 ? digits : " " + digits) + " ";
}

std::string PrintFormSingle(float value) {
  std::string text = GeneralText(static_cast<double>(value), 7);
  // The sign is taken off first so that the zero before the point is at the front: "-0.5" becomes
  // "0.5", then ".5", and ends as "-.5 ". A plain "0" keeps its digit.
  bool negative = text[0] == '-';
  if (negative) text.erase(0, 1);
  if (text.size() > 1 && text[0] == '0' && text[1] == '.') text.erase(0, 1);
  return (negative ? "-" : " ") + text + " ";
}

}  // namespace tesk
