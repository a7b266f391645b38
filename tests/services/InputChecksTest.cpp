/*
 * Exercises the checks for typed numbers, the index helpers for option groups and the filter for
 * single keys. A refused value raises a message box, which ScriptedMessagePort records, so tests
 * compare port.last() or expect boxes() to stay empty. The port is not passed to the checks, so it
 * is declared before the first call. SetMessageTitles picks the first half of the box title.
 */
#include "services/InputChecks.h"
#include "support/ScriptedMessagePort.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tesk;
using tesk::test::ScriptedMessagePort;

TEST(CheckRange, PassesInsideTheRangeSilently) {
  ScriptedMessagePort port;
  EXPECT_TRUE(CheckRange("25", 25, 75, "Default CMRR"));
  EXPECT_TRUE(CheckRange(" 75 ", 25, 75, "Default CMRR"));
  EXPECT_TRUE(CheckRange("12abc", 0, 20, ""));  // the leading number counts
  EXPECT_TRUE(port.boxes().empty());
}

TEST(CheckRange, OutsideTheRange) {
  ScriptedMessagePort port;
  SetMessageTitles(7);
  // CheckRange writes back into this string: on failure it becomes the prompt prefix, colon and
  // blank included, so a caller cannot reuse it as the bare name.
  std::string field = "Default CMRR";
  EXPECT_FALSE(CheckRange("80", 25, 75, field));
  EXPECT_EQ(field, "Default CMRR: ");
  EXPECT_EQ(port.last().prompt,
            "Default CMRR: Value '80' is outside input range\r\nValid range is: 25-75");
  EXPECT_EQ(port.last().title, "Program Options: Range Error");
  EXPECT_EQ(port.last().buttons, 16);
  EXPECT_FALSE(CheckRange(" 0.5 ", 1.5, 2.25));
  EXPECT_EQ(port.last().prompt, "Value '0.5' is outside input range\r\nValid range is: 1.5-2.25");
  // 1e999 is too large for a double, yet it is reported as out of range, not as unreadable text.
  EXPECT_FALSE(CheckRange("1e999", 0, 10));
  EXPECT_EQ(port.last().prompt, "Value '1e999' is outside input range\r\nValid range is: 0-10");
}

TEST(CheckRange, BlankText) {
  ScriptedMessagePort port;
  EXPECT_FALSE(CheckRange("   ", 0, 10, "Font Size"));
  EXPECT_EQ(port.last().prompt, "Font Size: Blank field not allowed");
  EXPECT_FALSE(CheckRange("", 0, 10));
  EXPECT_EQ(port.last().prompt, "Blank field not allowed");
}

TEST(CheckTypedNumber, RefusesTextThatIsNotWhollyANumber) {
  ScriptedMessagePort port;
  SetMessageTitles(2);
  // Only the form counts here: blank text and 1e999 pass, though CheckRange refuses both, while
  // 12abc passes there and is refused below.
  for (const char* passes : {"8.5", " 8.5 ", "2 5", "-1e3", "12.", "", "   ", "1e999"})
    EXPECT_TRUE(CheckTypedNumber(passes, "Entry height")) << '"' << passes << '"';
  EXPECT_TRUE(port.boxes().empty());
  const struct {
    const char* text;
    std::string prompt;
  } refused[] = {
      {"8,5", "Entry height: Value '8,5' is not a number\r\nUse a point (.) as decimal separator"},
      {" 12abc ", "Entry height: Value '12abc' is not a number"},
      {"7.5.1", "Entry height: Value '7.5.1' is not a number"},
      {"-", "Entry height: Value '-' is not a number"},
  };
  for (const auto& c : refused) {
    EXPECT_FALSE(CheckTypedNumber(c.text, "Entry height")) << c.text;
    EXPECT_EQ(port.last().prompt, c.prompt);
    EXPECT_EQ(port.last().title, "Project Parameters: Invalid Character");
    EXPECT_EQ(port.last().buttons, MbOk + MbIconStop);
  }
  EXPECT_FALSE(CheckTypedNumber("1,5", ""));
  EXPECT_EQ(port.last().prompt,
            "Value '1,5' is not a number\r\nUse a point (.) as decimal separator");
}

TEST(OptionGroups, GetAndSet) {
  ScriptedMessagePort port;
  std::vector<bool> group{false, true, false, true};
  // Indexes 1 and 3 are both set and the higher one wins; with none set, the result is the lower
  // bound, 0 unless given.
  EXPECT_EQ(GetArrayIndex(group), 3);
  EXPECT_EQ(GetArrayIndex({false, false}), 0);
  EXPECT_EQ(GetArrayIndex({false, false}, 1), 1);
  EXPECT_TRUE(SetArrayIndex(group, 2));
  EXPECT_EQ(group, (std::vector<bool>{false, false, true, false}));
  EXPECT_TRUE(port.boxes().empty());
  SetMessageTitles(2);
  // Index 4 is past the four entries: the call fails, but the earlier choice at 2 is cleared all
  // the same.
  EXPECT_FALSE(SetArrayIndex(group, 4));
  EXPECT_EQ(group, (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(port.last().prompt, "Internal Error: SetArrayIndex. Check input/form data.");
  EXPECT_EQ(port.last().title, "Project Parameters: Range Error");
  EXPECT_FALSE(SetArrayIndex(group, 0, 1));  // below the lower bound
}

TEST(NumericKeyFilter, KeepsNumbersAndEditingKeys) {
  struct Case {
    const char* text;
    char key;
    bool kept;
  } cases[] = {
      {"12", 'a', false}, {"12", '.', true}, {"", '.', true},   {"12", '5', true},
      {"", '-', false},   {"1", 'e', false}, {"1e", '5', true}, {"", '%', false},
      {"", '&', false},   {"", '(', false},  {"", '\'', false},
  };
  // A refused key comes back as 0. An e is refused after 1, yet 5 is kept after 1e, so a kept key
  // does not prove the text a number.
  for (const auto& c : cases)
    EXPECT_EQ(NumericKeyFilter(c.key, c.text), c.kept ? c.key : 0) << c.text << " + " << c.key;
  for (int control : {8, 9, 12}) EXPECT_EQ(NumericKeyFilter(control, "abc"), control);
}
