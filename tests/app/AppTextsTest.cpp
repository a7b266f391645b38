/*
 * Checks the strings the program builds for its command line, disclaimer and About box against
 * literal text, including the CRLF line ends and blank lines between their parts.
 */
#include "app/AppTexts.h"
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace tesk {
namespace {

// Arguments are rejoined with one space, so an unquoted path split at a space is whole again;
// quotes go wherever they stand, and a bare pair leaves an empty string.
TEST(CommandLine, JoinsArgumentsAndRemovesEveryQuote) {
  const struct {
    std::vector<std::string> args;
    std::string expected;
  } cases[] = {
      {{}, ""},
      {{"\"/home/u/mine.TKR\""}, "/home/u/mine.TKR"},
      {{"/home/u/my", "project.TKR"}, "/home/u/my project.TKR"},
      {{"/a/\"b\"/c\".TKR"}, "/a/b/c.TKR"},
      {{"\"\""}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(JoinCommandLine(c.args), c.expected);
}

TEST(AppTexts, DisclaimerTextIsTheClauseBetweenBlankLines) {
  const std::string text = DisclaimerText();
  // Searching backwards from position 0 can match only at the start, so a result of 0 means the
  // text begins with this literal.
  EXPECT_EQ(text.rfind("Disclaimer of Liability Clause\r\n\r\nThis software is provided 'AS IS' "
                       "without warranty of any kind",
                       0),
            0u);
  EXPECT_NE(text.find("by the authors, the user expressly waives"), std::string::npos);
  EXPECT_TRUE(text.ends_with("in whole or in part. \r\n\r\n"));
  EXPECT_EQ(DisclaimerCaption("TESK-RUV"), "Disclaimer for TESK-RUV");
}

TEST(AppTexts, AboutBoxCarriesVersionAndFixedRevisionDate) {
  EXPECT_EQ(AboutTitle("TESK-RUV"), "About the TESK-RUV Program");
  const std::string text = AboutText("TESK-RUV", "1.0.04");
  EXPECT_EQ(
      text.rfind("TESK-RUV\r\n\r\nVersion: 1.0.04\r\n\r\nRevision Date: 10-Feb-2023\r\n\r\n", 0),
      0u);
  EXPECT_EQ(HelpFileMissingText("TESK-RUV.PDF"), "Help file (TESK-RUV.PDF) not available");
}

}  // namespace
}  // namespace tesk
