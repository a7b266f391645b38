/*
 * Pins the exact output of the text layout helpers: padding, dot leaders, two kinds of line
 * wrapping and version strings. The helpers are called directly with literal input, so each case
 * stands alone. Widths are tested at and just past their limits, where a change of one character
 * would show.
 */
#include "services/AppError.h"
#include "services/TextFormat.h"

#include <gtest/gtest.h>

using namespace tesk;

TEST(Align, PaddingAndLongTexts) {
  EXPECT_EQ(AlignRight("12.5", 8), "    12.5");
  EXPECT_EQ(AlignRight("123456789", 8), "123456789");
  EXPECT_EQ(AlignLeft("ab", 4), "ab  ");
  EXPECT_EQ(AlignLeft("abcd", 4), "abcd");
  EXPECT_EQ(AlignLeftDots("Depth of Cover", 20), "Depth of Cover......");
  EXPECT_EQ(AlignLeftDots("Depth of Cover", 14), "Depth of Cover");
  EXPECT_EQ(AlignLeftDots("Höhe", 6), "Höhe..");  // characters, not bytes
  EXPECT_EQ(AlignRightVar(12.5, 6), "  12.5");
  EXPECT_EQ(AlignRightVar("1234567", 6), "1234567");
  EXPECT_EQ(AlignRight("x", 0), "x");
  EXPECT_EQ(AlignRight("x", -3), "x");
}

TEST(DotLeader, FillsOrJoins) {
  EXPECT_EQ(DotLeader("Width", "20", 10), "Width...20");
  // The texts take 5 + 2 characters, so width 7 leaves no room for dots and width 8 leaves room
  // for one.
  EXPECT_EQ(DotLeader("Width", "20", 7), "Width20");
  EXPECT_EQ(DotLeader("Width", "20", 8), "Width.20");
}

TEST(WrapText, BreaksAtBlanksBeforeTheWidth) {
  // Lines take at most width - 1 characters; the last one whatever fits in width.
  const std::string text =
      "The pillar stability factor is below the recommended value for this depth.";
  // "The pillar stability factor" has 27 characters; adding " is" would make 30, one more than the
  // 29 allowed.
  EXPECT_EQ(WrapText(text, 30),
            "The pillar stability factor\r\nis below the recommended\r\nvalue for this depth.\r\n");
  EXPECT_EQ(WrapText("short text", 30), "short text\r\n");
  // At width 20 the text comes back untouched, without even the closing line break, although it is
  // 27 characters long.
  EXPECT_EQ(WrapText("narrow width stays as it is", 20), "narrow width stays as it is");
}

TEST(WrapText, LongRunIsShortenedAndWrappingGoesOn) {
  const std::string word = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwx";  // 50 characters
  // The end of the run is kept: three dots and its last 27 characters fill the width of 30.
  EXPECT_EQ(WrapText(word, 30), "..." + word.substr(23) + "\r\n");
  EXPECT_EQ(WrapText("see " + word + " and more", 30),
            "see\r\n..." + word.substr(23) + "\r\nand more\r\n");
}

TEST(WrapLine60, BreaksAfterTheLastBlankFrom40To60) {
  int pieces = 0;
  auto wrap = [&pieces](std::string_view line) {
    std::string out;
    WrapLine60(out, line, pieces);
    return out;
  };
  std::string line(130, 'x');
  line[54] = ' ';   // position 55
  // The search restarts after each cut, so position 110 is again the 55th character of what
  // remains.
  line[109] = ' ';  // position 110
  EXPECT_EQ(wrap(line),
            line.substr(0, 55) + "\r\n" + line.substr(55, 55) + "\r\n" + line.substr(110));
  // The count is set anew by each call and ends one above the pieces written: 4 for three, 3 for
  // two, 1 for an empty line.
  EXPECT_EQ(pieces, 4);

  std::string hard(70, 'y');
  hard[20] = ' ';  // blank before position 40: hard cut at 60
  EXPECT_EQ(wrap(hard), hard.substr(0, 60) + "\r\n" + hard.substr(60));
  EXPECT_EQ(pieces, 3);

  std::string line61(61, 'w');
  line61[44] = ' ';  // position 45, none in 46..60
  EXPECT_EQ(wrap(line61), line61.substr(0, 45) + "\r\n" + line61.substr(45));
  EXPECT_EQ(wrap(std::string(80, 'v')), std::string(60, 'v') + "\r\n" + std::string(20, 'v'));

  std::string shortRest(50, 'z');  // the search also runs on a line shorter than 60
  shortRest[44] = ' ';
  EXPECT_EQ(wrap(shortRest), shortRest.substr(0, 45) + "\r\n" + shortRest.substr(45));
  EXPECT_EQ(pieces, 3);
  EXPECT_EQ(wrap(""), "");
  EXPECT_EQ(pieces, 1);

  // The pieces go after what the text already holds.
  std::string text = "first\r\n";
  WrapLine60(text, hard, pieces);
  EXPECT_EQ(text, "first\r\n" + hard.substr(0, 60) + "\r\n" + hard.substr(60));
}

TEST(GetVersion, DottedAndPlain) {
  // The third number is padded to two digits in both forms, so 4 becomes "04".
  EXPECT_EQ(GetVersion(true, {1, 0, 4}), "1.0.04");
  EXPECT_EQ(GetVersion(false, {1, 0, 4}), "1004");
  EXPECT_EQ(GetVersion(true, {2, 11, 12}), "2.11.12");
}
