/*
 * Exercises the message boxes, the numbered history log and the small text helpers that build
 * captions and quote names. Tests that show a box first create a ScriptedMessagePort, which
 * answers from a queue and records the boxes, so nothing waits for a user. Titles and log live
 * behind the global accessors Titles() and History(); the code under test writes them, and tests
 * also set their fields directly to reach a state quickly. Expected entry numbers such as "1."
 * hold only while a test starts with a fresh log and counter.
 */
#include "services/Messages.h"
#include "support/ScriptedMessagePort.h"

#include <gtest/gtest.h>

using namespace tesk;
using tesk::test::HistoryLines;
using tesk::test::ScriptedMessagePort;

TEST(ShowMessage, LogsTitleAndPromptBeforeTheBox) {
  ScriptedMessagePort port;
  // The titles must be set before RangeErrorTitle is read below; number 2 supplies the prefix
  // "Project Parameters: ".
  SetMessageTitles(2);
  port.queue(IdYes);
  EXPECT_EQ(ShowMessage("X", MbYesNo, Titles().RangeErrorTitle), IdYes);
  EXPECT_EQ(History().Text, "1. Project Parameters: Range Error: X\r\n");
  ASSERT_EQ(port.boxes().size(), 1u);
  EXPECT_EQ(port.last().historyAtShow, History().Text);  // logged before the box came up
  EXPECT_EQ(port.last().title, "Project Parameters: Range Error");
  EXPECT_EQ(port.last().buttons, MbYesNo);
}

TEST(ShowMessage, EmptyTitleLogsMessageAndShowsProgramTitle) {
  ScriptedMessagePort port;
  std::string title;
  ShowMessage("X", MbOk, title);
  // HistoryLines leaves out the entry number that the raw text would carry. With an empty title
  // the log uses the label "Message", not the program title that the box gets.
  EXPECT_EQ(HistoryLines(), std::vector<std::string>{"Message: X"});
  EXPECT_EQ(port.last().title, "TESK - Laminated Overburden");
  EXPECT_EQ(title, "TESK - Laminated Overburden");  // the caller's variable too
}

TEST(ShowMessage, WithHistoryOffStillShowsTheBox) {
  ScriptedMessagePort port;
  // Zero turns off the log alone: no text is added and no number is used up, yet the box must
  // still reach the port.
  History().DisplayHistoryWin = 0;
  ShowMessage("X");
  EXPECT_EQ(port.boxes().size(), 1u);
  EXPECT_EQ(History().HistoryCounter, 0);
  EXPECT_EQ(History().Text, "");
}

TEST(ShowMessage, WithoutAPortAnswersSafely) {
  // With no port to ask, the answer has to follow from the buttons: OK where that is the sole
  // choice, otherwise the one that does not go ahead.
  ResetMessageServices();
  EXPECT_EQ(ShowMessage("q", MbOk), IdOk);
  // The icon value is added to the button value, so the buttons must be separated from it before
  // an answer is chosen.
  EXPECT_EQ(ShowMessage("q", MbYesNo + MbIconQuestion), IdNo);
  // These buttons include both No and Cancel; Cancel takes precedence.
  EXPECT_EQ(ShowMessage("q", MbYesNoCancel), IdCancel);
  EXPECT_EQ(ShowMessage("q", MbRetryCancel), IdCancel);
}

TEST(SetMessageTitles, PrefixesAndEmptyOnes) {
  ScriptedMessagePort port;
  EXPECT_EQ(Titles().ErrorTitle, "");  // before the first call
  SetMessageTitles(7);
  EXPECT_EQ(Titles().RangeErrorTitle, "Program Options: Range Error");
  EXPECT_EQ(Titles().RangeWarningTitle, "Program Options: Range Warning");
  EXPECT_EQ(Titles().InvalidCharTitle, "Program Options: Invalid Character");
  EXPECT_EQ(Titles().ErrorTitle, "Program Options: Error");
  EXPECT_EQ(Titles().LogicErrorTitle, "Program Options: Logic Error");
  // Overwritten on purpose, to show that SetMessageTitles also restores the default title and not
  // just the prefixed ones.
  Titles().DefaultMsgTitle = "x";
  // Number 3 has no prefix, so the titles stand alone without a leading ": ".
  SetMessageTitles(3);
  EXPECT_EQ(Titles().ErrorTitle, "Error");
  EXPECT_EQ(Titles().DefaultMsgTitle, "Message");
  // A number outside the range is not an error; it gives the bare titles, as 3 does.
  for (int outside : {0, 14, -1}) {
    SetMessageTitles(outside);
    EXPECT_EQ(Titles().RangeErrorTitle, "Range Error");
  }
}

TEST(HistoryLog, CounterWrapsAfter16384) {
  ScriptedMessagePort port;
  // The counter holds the last number used. From 16383 the next entry is 16384, and the one after
  // it starts again at 1, not 0.
  History().HistoryCounter = 16383;
  AddHistory("a");
  AddHistory("b");
  EXPECT_EQ(History().Text, "16384. a\r\n1. b\r\n");
}

TEST(HistoryLog, CutToTheLastTwoLinesAtTheLimit) {
  ScriptedMessagePort port;
  HistoryLog& log = History();
  // 100 lines of 40 characters plus 96 characters more: 4096 characters in all.
  for (int i = 0; i < 100; ++i) log.Text += std::string(38, 'a' + i % 26) + "\r\n";
  log.Text = std::string(96, 'z') + log.Text;
  ASSERT_EQ(log.Text.size(), 4096u);
  AddHistory("new");
  std::string two =
      std::string(38, 'a' + 98 % 26) + "\r\n" + std::string(38, 'a' + 99 % 26) + "\r\n";
  EXPECT_EQ(log.Text, two + "1. new\r\n");
}

TEST(HistoryLog, OneOrTwoLinesOverTheLimitAreKept) {
  ScriptedMessagePort port;
  HistoryLog& log = History();
  log.MaxDisplaySize = 10;
  log.Text = std::string(20, 'a') + "\r\n" + std::string(20, 'b') + "\r\n";
  // The log already holds 44 characters against a limit of 10, but two lines are the least that a
  // cut keeps, so nothing is lost here.
  AddHistory("c");
  EXPECT_EQ(log.Text, std::string(20, 'a') + "\r\n" + std::string(20, 'b') + "\r\n1. c\r\n");
  AddHistory("d");  // now three lines: cut to the last two, then append
  EXPECT_EQ(log.Text, std::string(20, 'b') + "\r\n1. c\r\n2. d\r\n");
}

TEST(HistoryLog, ClearKeepsTheCounterAndListenersMirror) {
  ScriptedMessagePort port;
  std::string mirror;
  // The listener gets the whole text, not just the new entry, so a plain assignment keeps the
  // mirror equal to the log. An emptied log is reported as well.
  History().onChanged = [&](const std::string& text) { mirror = text; };
  AddHistory("a");
  EXPECT_EQ(mirror, "1. a\r\n");
  History().clear();
  EXPECT_EQ(mirror, "");
  // Clearing drops the text but not the numbering, so this entry is number 2.
  AddHistory("b");
  EXPECT_EQ(mirror, "2. b\r\n");
}

TEST(ShowHelpHint, ExclamationBoxTitledHelp) {
  ScriptedMessagePort port;
  ShowHelpHint();
  EXPECT_EQ(port.last().prompt,
            "Position the cursor on any item on the form and press F1 for context-sensitive Help");
  // The bare number pins the value that reaches the port, independent of the constants' names.
  EXPECT_EQ(port.last().buttons, 48);
  EXPECT_EQ(port.last().title, "Help");
}

TEST(FormCaption, ShortensLongNamesAndMarksChanges) {
  const std::string name50(50, 'n');
  // Fifty characters is the longest name shown whole.
  EXPECT_EQ(FormCaption("TESK", name50, false), "TESK: " + name50);
  // At 51 characters the first 10 and last 37 are kept around three dots, 50 in total, so the four
  // 'x' vanish. The change mark "*" comes on top of that length.
  std::string name51 = "0123456789" + std::string(4, 'x') + std::string(37, 'e');
  ASSERT_EQ(name51.size(), 51u);
  EXPECT_EQ(FormCaption("TESK", name51, true), "TESK: 0123456789..." + std::string(37, 'e') + "*");
}

TEST(QuotedItem, ALongItemIsQuotedByItsFirstSixtyCharactersAndControlsEscaped) {
  const std::string sixty(60, 'a');
  // Tells characters from bytes: 61 characters take 122 bytes, and the cut after 60 must fall at
  // byte 120, not at byte 60 or inside a pair.
  const std::string accents = [] {
    std::string s;
    for (int i = 0; i < 61; ++i) s += "\xC3\xA9";  // é, two bytes each
    return s;
  }();
  const struct {
    std::string item;
    // A zero character means that no marks are put around the item.
    char quote;
    std::string quoted;
  } cases[] = {
      {"", '"', "\"\""},
      {"228.6x", '\'', "'228.6x'"},
      {"007", '\0', "007"},
      {std::string(61, '0') + "7", '\0', std::string(60, '0') + "... (62 characters)"},
      {sixty, '"', "\"" + sixty + "\""},
      {sixty + "b", '"', "\"" + sixty + "...\" (61 characters)"},
      {accents, '\'', "'" + accents.substr(0, 120) + "...' (61 characters)"},
      {std::string(1000000, '7'), '"', "\"" + std::string(60, '7') + "...\" (1000000 characters)"},
      // Control characters are shown, not sent: ESC, NUL, DEL and a C1 control (U+009B).
      {"\x1B[31mred", '\'', "'\\x1B[31mred'"},
      {std::string("a\0b\x7F\xC2\x9B\tc", 8), '\0', "a\\x00b\\x7F\\x9B\\x09c"},
      {"\xC2\xA0\xC3\xA9", '"', "\"\xC2\xA0\xC3\xA9\""},  // no-break space and é stay
      {std::string(59, 'e') + "\x1B\x1B", '\0', std::string(59, 'e') + "\\x1B... (61 characters)"},
      // Bidirectional controls are shown too, so a name cannot turn the text around it; the
      // characters beside them (U+2029, U+202F, U+2065, U+206A) stay.
      {"a\xE2\x80\xAEgpj.TKR", '"', "\"a\\u202Egpj.TKR\""},
      {"\xE2\x80\xAA\xE2\x80\xAD\xE2\x81\xA6\xE2\x81\xA9", '\0', "\\u202A\\u202D\\u2066\\u2069"},
      {"\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA", '\0',
       "\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA"},
      {"bad\x1B[31mRED\x1B[0m\xC2\x9Bx\xE2\x80\xAE.TKR", '"',
       "\"bad\\x1B[31mRED\\x1B[0m\\x9Bx\\u202E.TKR\""},
      {std::string(59, 'e') + "\xE2\x80\xAE\xE2\x80\xAE", '\0',
       std::string(59, 'e') + "\\u202E... (61 characters)"},
  };
  // The limit counts characters before escaping: 59 letters and two ESC make 61, so the first ESC
  // is the 60th and is still shown, as four characters. The NUL case passes its length of 8
  // explicitly because a plain literal would end at the NUL.
  for (const auto& c : cases) EXPECT_EQ(QuotedItem(c.item, c.quote), c.quoted);
  // A file name is the same quote without the marks: an ordinary name reads as it is.
  EXPECT_EQ(QuotedName("/home/u/a b.TKR"), "/home/u/a b.TKR");
  EXPECT_EQ(QuotedName("x\x1B\xE2\x80\xAE.TKR"), "x\\x1B\\u202E.TKR");
  // A long path keeps its file name; only one beyond a path's own limit is cut.
  const std::string deep = "/" + std::string(300, 'd') + "/Panel-3.TKR";
  // This path has 313 characters, far above the 60 allowed for an item, and still comes back
  // whole.
  EXPECT_EQ(QuotedName(deep), deep);
  EXPECT_EQ(QuotedName(std::string(5000, 'a')), std::string(4096, 'a') + "... (5000 characters)");
}
