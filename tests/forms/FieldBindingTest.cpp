// Text forms, reading and the change test of the form binding.
#include <gtest/gtest.h>

#include "forms/FieldBinding.h"

namespace tesk {
namespace {

// TwoDecimals keeps the decimal point even when no decimals follow it, so 900 gives "900.", while
// General gives a whole number without a point.
TEST(FieldBinding, TextFormsOfStoredValues) {
  EXPECT_EQ(FieldText(900, FieldType::Double, TextForm::TwoDecimals), "900.");
  EXPECT_EQ(FieldText(901.257, FieldType::Double, TextForm::TwoDecimals), "901.26");
  EXPECT_EQ(FieldText(6.2053, FieldType::Double, TextForm::TwoDecimals), "6.21");
  // 0.62f widened to double is about 0.620000005, so the Single type is needed to get the short
  // text back.
  EXPECT_EQ(FieldText(0.62f, FieldType::Single, TextForm::General), "0.62");
  EXPECT_EQ(FieldText(1100, FieldType::Double, TextForm::General), "1100");
  EXPECT_EQ(FieldText(6, FieldType::Int16, TextForm::Whole), "6");
}

// An empty box reads as 0, and text after a leading number is ignored.
TEST(FieldBinding, ReadingFollowsTheFieldType) {
  EXPECT_EQ(ReadFieldValue("", FieldType::Double), 0);
  EXPECT_EQ(ReadFieldValue("12abc", FieldType::Double), 12);
  EXPECT_EQ(ReadFieldValue("2.5", FieldType::Int16), 2);  // half to even
  EXPECT_EQ(ReadFieldValue("3.5", FieldType::Int16), 4);
  EXPECT_EQ(ReadFieldValue("0.1", FieldType::Single), static_cast<double>(0.1f));
}

// A two-decimal box is expected to compare by its shown text: 6.2053 shows as "6.21", so that text
// is no change, yet "900" differs from "900." although the number is the same. The empty General
// box matches a stored 0 by value. "2.4" counts as changed although an Int16 would store 2.
TEST(FieldBinding, NoPhantomChange) {
  struct Case {
    const char* text;
    double stored;
    FieldType type;
    TextForm form;
    bool changed;
  } cases[] = {
      {"6.21", 6.2053, FieldType::Double, TextForm::TwoDecimals,
       false},  // shown rounded, untouched
      {"6.2", 6.2053, FieldType::Double, TextForm::TwoDecimals, true},
      {"900.", 900, FieldType::Double, TextForm::TwoDecimals, false},
      {"900", 900, FieldType::Double, TextForm::TwoDecimals, true},  // edited text
      {"0.7", 0.7f, FieldType::Single, TextForm::General, false},    // Single compared at 32 bits
      {"0.7", 0.7, FieldType::Double, TextForm::General, false},
      {"0.70001", 0.7, FieldType::Double, TextForm::General, true},
      {"", 0, FieldType::Double, TextForm::General, false},
      {"2.4", 2, FieldType::Int16, TextForm::Whole, true},  // the value as read
  };
  for (const Case& c : cases)
    EXPECT_EQ(FieldChanged(c.text, c.stored, c.type, c.form), c.changed) << c.text;
}

}  // namespace
}  // namespace tesk
