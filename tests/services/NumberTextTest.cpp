/*
 * Pins how numbers become text and text becomes numbers, independent of the user's locale. The
 * writers differ in precision and layout: general form, pattern form, print form and fewest
 * digits. The readers differ in strictness, from taking a leading number and ignoring the rest to
 * demanding that the whole text be one number. Most checks are tables of input and expected
 * result, so a new edge case is one more row.
 */
#include "services/AppError.h"
#include "services/NumberText.h"
#include "support/CommaLocale.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cmath>
#include <limits>

using namespace tesk;

// Doubles are written with 15 significant digits and floats with 7, which is why 0.1 + 0.2 reads
// "0.3". Exponent form starts below 0.0001 and, for doubles, at 1e15. Negative zero loses its
// sign.
TEST(DecimalPointText, GeneralFormAtTheTypesPrecision) {
  EXPECT_EQ(DecimalPointText(0.0001), "0.0001");
  EXPECT_EQ(DecimalPointText(0.00001), "1E-05");
  EXPECT_EQ(DecimalPointText(1e15), "1E+15");
  EXPECT_EQ(DecimalPointText(123456789012345.0), "123456789012345");
  EXPECT_EQ(DecimalPointText(6.2052831780978), "6.2052831780978");
  EXPECT_EQ(DecimalPointText(0.1 + 0.2), "0.3");
  EXPECT_EQ(DecimalPointText(1.5), "1.5");
  EXPECT_EQ(DecimalPointText(-2.0), "-2");
  EXPECT_EQ(DecimalPointText(-0.0), "0");
  EXPECT_EQ(DecimalPointText(1.2345678f), "1.234568");
  EXPECT_EQ(DecimalPointText(0.1f), "0.1");
  EXPECT_EQ(DecimalPointText(-0.0f), "0");
  EXPECT_EQ(DecimalPointText(42), "42");
  // Given text, the function changes just the first comma to a point.
  EXPECT_EQ(DecimalPointText("a,b,c"), "a.b,c");
}

TEST(DecimalPointText, NonFiniteIsAnOverflowNotText) {
  for (double v :
       {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    // Caught by hand rather than with EXPECT_THROW because the error number matters too.
    try {
      DecimalPointText(v);
      FAIL() << "no error for " << v;
    } catch (const AppError& e) {
      EXPECT_EQ(e.number(), 6);
    }
  }
}

// The user's numeric locale must not leak into file text.
TEST(DecimalPointText, CommaLocaleStillWritesAndReadsPoint) {
  tesk::test::CommaLocale comma;
  if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma available";
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.1f", 1.5);
  ASSERT_STREQ(buf, "1,5");  // the locale is really in force
  EXPECT_EQ(DecimalPointText(1.5), "1.5");
  EXPECT_EQ(DecimalPointText(1.5f), "1.5");
  EXPECT_EQ(Format(1234.5, "##0.00"), "1234.50");
  EXPECT_EQ(Format(12345, "#.00E+00"), "1.23E+04");
  EXPECT_DOUBLE_EQ(ParseLeadingNumber("2.25"), 2.25);
}

// Blanks are dropped even inside the number, so "1 e -2" is read as 1e-2. Reading stops at the
// first character that does not fit, and an unfinished exponent is ignored: "1e+" gives 1. Text
// without a number gives 0, as does a value too small for a double, while one too large throws.
TEST(ParseLeadingNumber, ValSemantics) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"12abc", 12},  {"1,5", 1},   {"2 5", 25}, {"1e3", 1000},  {"  -3.5", -3.5},
      {"", 0},        {"abc", 0},   {".5", 0.5}, {"1.2.3", 1.2}, {"1e", 1},
      {"1e+", 1},     {"1D2", 100}, {"- 4", -4}, {"+7", 7},      {"1 e -2", 0.01},
      {"\t8\r\n", 8}, {"12.", 12},  {"--5", 0},  {"1e-400", 0},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(ParseLeadingNumber(c.text), c.value) << '"' << c.text << '"';
  EXPECT_THROW(ParseLeadingNumber("1e999"), AppError);
}

// Drops blanks like ParseLeadingNumber, but what remains must be one complete number: "12abc"
// gives 12 there and no value here. A number that is too large still throws instead of counting as
// mistyped.
TEST(ParseTypedNumber, WholeTextOnceBlanksAreDropped) {
  const struct {
    const char* text;
    double value;
  } numbers[] = {{"8.5", 8.5}, {" 8.5 ", 8.5}, {"2 5", 25},  {"1e3", 1000}, {"- 4", -4},
                 {"+.5", 0.5}, {"12.", 12},    {"1D2", 100}, {"\t8\r\n", 8}};
  for (const auto& c : numbers) {
    const auto value = ParseTypedNumber(c.text);
    ASSERT_TRUE(value) << '"' << c.text << '"';
    EXPECT_DOUBLE_EQ(*value, c.value) << '"' << c.text << '"';
  }
  for (const char* no :
       {"", "  ", "8,5", "1,5", "12abc", "7.5.1", "-", ".", "1e", "1e+", "--5", "abc"})
    EXPECT_FALSE(ParseTypedNumber(no)) << '"' << no << '"';
  EXPECT_THROW(ParseTypedNumber("1e999"), AppError);
}

// Blanks are accepted around the number but not within it, so "1 2" fails here although
// ParseTypedNumber takes "2 5".
TEST(IsNumericText, WholeTextIsOneNumber) {
  for (const char* yes : {"12", "12.", ".5", "-1", "+1.5e-3", " 3 ", "1E5"})
    EXPECT_TRUE(IsNumericText(yes)) << yes;
  for (const char* no : {"", ".", "-", "1e", "12a", "1.2.", "1,5", "1 2"})
    EXPECT_FALSE(IsNumericText(no)) << no;
}

// The result must read back as the same double. Exponent form is used where it is shorter, so
// 0.0001 becomes "1E-04" here but stays "0.0001" in DecimalPointText.
TEST(ShortestNumberText, SameDoubleInTheFewestDigits) {
  const struct {
    const char* text;
    const char* shortest;
  } cases[] = {
      {"9.199999999999999", "9.2"},  // the double nearest 9.2, printed with 16 digits
      {"2.1738448", "2.1738448"},
      {"100", "100"},
      {"-0.30000000000000004", "-0.30000000000000004"},  // 0.1 + 0.2 is not 0.3
      {"3.4028235E+38", "3.4028235E+38"},
      {"1E-45", "1E-45"},
      {"1e-7", "1E-07"},
      {"0.0001", "1E-04"},
      {"1.000000000000000E+16", "1E+16"},
      {"123456789012", "123456789012"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto shortest = ShortestNumberText(c.text);
    ASSERT_TRUE(shortest.has_value());
    EXPECT_EQ(*shortest, c.shortest);
  }
  // Stricter than the other readers: blanks and a plus sign are refused, and an overflow gives no
  // value instead of an error.
  for (const char* no : {"", " 1", "1 ", "+1", "1,5", "12a", "inf", "nan", "1e999", "0x10"})
    EXPECT_FALSE(ShortestNumberText(no).has_value()) << no;
}

// Ties go to the even digit, judged on the stored double: 0.125 gives 0.12 and 0.375 gives 0.38,
// while 2.675 is stored slightly below the tie and gives 2.67. With "#" a leading zero is left out
// but the point stays, as in ".5" and "900.". Rounding can carry into the exponent: -99999 becomes
// -1.00E+05. A result that rounds to zero drops its minus sign.
TEST(Format, Patterns) {
  struct Case {
    double value;
    const char* pattern;
    const char* text;
  } cases[] = {
      {12.5, "0", "12"},
      {13.5, "0", "14"},
      {0.4, "0", "0"},
      {1.5, "0.00", "1.50"},
      {0.125, "0.00", "0.12"},
      {0.375, "0.00", "0.38"},
      {2.675, "0.00", "2.67"},
      {1234.5, "##0", "1234"},
      {0.2, "##0", "0"},
      {3.25, "##0.0", "3.2"},
      {-1.04, "##0.00", "-1.04"},
      {1.0005, "##0.000", "1.000"},
      {7, "#0", "7"},
      {900, "#.##", "900."},
      {0.5, "#.##", ".5"},
      {1.234, "#.##", "1.23"},
      {0, "#.##", "."},
      {12345, "#.00E+00", "1.23E+04"},
      {0, "#.00E+00", ".00E+00"},
      {0.000456, "#.00E+00", "4.56E-04"},
      {-99999, "#.00E+00", "-1.00E+05"},
      {12345.4, "#,000", "12,345"},
      {5, "#,000", "005"},
      {1234567, "#,000", "1,234,567"},
      {-0.001, "0.00", "0.00"},
      {-0.4, "0", "0"},
      {-2.5, "0", "-2"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Format(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
  EXPECT_THROW(Format(std::nan(""), "0.00"), AppError);
}

TEST(RoundHalfEven, TiesToEvenOnTheScaledValue) {
  EXPECT_DOUBLE_EQ(RoundHalfEven(0.125, 2), 0.12);
  EXPECT_DOUBLE_EQ(RoundHalfEven(2.5, 0), 2.0);
  EXPECT_DOUBLE_EQ(RoundHalfEven(3.5, 0), 4.0);
  // Scaled by 10 this is -12.5, a tie that goes to the even -12.
  EXPECT_DOUBLE_EQ(RoundHalfEven(-1.25, 1), -1.2);
  EXPECT_DOUBLE_EQ(RoundHalfEven(1.237, 2), 1.24);
  EXPECT_EQ(RoundToInt16(2.5), 2);
  // The range is checked after rounding: -32768.4 becomes -32768 and fits, while 32767.5 goes to
  // the even 32768 and throws.
  EXPECT_EQ(RoundToInt16(-32768.4), -32768);
  EXPECT_THROW(RoundToInt16(32767.5), AppError);
  EXPECT_EQ(RoundToInt32(1e9), 1000000000);
  EXPECT_THROW(RoundToInt32(std::nan("")), AppError);
}

// A blank stands where a minus sign would be, and one more blank follows the number. Singles also
// lose the zero before the point.
TEST(PrintForm, IntegersAndSingles) {
  EXPECT_EQ(PrintFormInt16(2), " 2 ");
  EXPECT_EQ(PrintFormInt16(-2), "-2 ");
  EXPECT_EQ(PrintFormInt16(0), " 0 ");
  EXPECT_EQ(PrintFormSingle(0.75f), " .75 ");
  EXPECT_EQ(PrintFormSingle(-0.75f), "-.75 ");
  EXPECT_EQ(PrintFormSingle(1.5f), " 1.5 ");
  EXPECT_EQ(PrintFormSingle(1e7f), " 1E+07 ");
  EXPECT_EQ(PrintFormSingle(0.0f), " 0 ");
}
