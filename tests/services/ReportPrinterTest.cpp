/*
 * Runs print jobs against a page that records texts, positions and fonts instead of printing. A
 * job is opened with PrintStart, fed with blocks or lines and closed with PrintEnd; the page
 * header comes from the printing code itself. Printer and clock are replaced through process-wide
 * hooks, which makes header text and page breaks predictable. The last test covers the choice of a
 * font from a device's list.
 */
#include "services/AppError.h"
#include "services/Messages.h"
#include "services/ReportPrinter.h"
#include "services/TextFormat.h"
#include "support/RecordingPrintTarget.h"

#include <gtest/gtest.h>

using namespace tesk;
using tesk::test::PrintRecord;
using tesk::test::RecordingPrintTarget;

namespace {

// A job on a recording page with a fixed clock: 10 Feb 2023, 14:05:09.
class ReportPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPrinting();
    Titles().reset();
    // The factory reads height when a job asks for a printer, so a test can change it before
    // PrintStart. The record belongs to the fixture and can still be examined after the job has
    // ended.
    SetPrintTargetFactory(
        [this] { return std::make_unique<RecordingPrintTarget>(record, 12240, height, 180); });
    SetPrintClock([] {
      std::tm t{};
      // std::tm counts years from 1900 and months from 0, so 123 and 1 mean February 2023.
      t.tm_year = 123, t.tm_mon = 1, t.tm_mday = 10, t.tm_hour = 14, t.tm_min = 5, t.tm_sec = 9;
      return t;
    });
  }
  // The installed factory holds a pointer to this fixture and must be gone before the fixture is
  // destroyed.
  void TearDown() override { ResetPrinting(); }

  PrintRecord record;
  int height = 15840;
};

}  // namespace

TEST_F(ReportPrinterTest, StartPrintsTheHeaderWithoutAPageFeed) {
  PrintReport(PrintStart);
  PrintReport(PrintEnd);
  // Starting a job uses the page that is already there; an extra feed would make this 2.
  EXPECT_EQ(record.pages, 1);
  EXPECT_TRUE(record.finished);
  EXPECT_TRUE(record.reportFont);
  ASSERT_EQ(record.texts.size(), 2u);
  const auto& left = record.texts[0];
  EXPECT_EQ(left.text, "TESK-RUV Version: " + GetVersion(true) + ", 2/10/2023, 14:05:09");
  EXPECT_EQ(left.x, 1152);
  EXPECT_EQ(left.y, 576);
  EXPECT_TRUE(left.italic);
  const auto& label = record.texts[1];
  EXPECT_EQ(label.text, "Page: 1");
  EXPECT_EQ(label.y, 576);
  EXPECT_EQ(label.x, 12240 - 1152 - 1008);  // 1.2 x 7 characters x 120 twips
  EXPECT_EQ(PrintInfo().Page, 1);
}

TEST_F(ReportPrinterTest, TextBlockPrintsEveryLineAtTheMargin) {
  PrintReport(PrintStart);
  // The closing line end does not add an empty line: this block is two lines, and the next one
  // continues below them.
  PrintReport(PrintBlock, "A\r\nB\r\n");
  PrintReport(PrintBlock, "C\r\nD");  // the trailing piece is printed too
  PrintReport(PrintEnd);
  // The first two texts are the header and the page number, so the body begins at index 2.
  std::vector<std::string> body(record.texts.size() - 2);
  std::transform(record.texts.begin() + 2, record.texts.end(), body.begin(),
                 [](const auto& t) { return t.text; });
  EXPECT_EQ(body, (std::vector<std::string>{"A", "B", "C", "D"}));
  EXPECT_EQ(record.texts[2].x, 1152);
  EXPECT_EQ(record.texts[2].y, 1152);
  EXPECT_EQ(record.texts[3].y, 1152 + 180);
  EXPECT_FALSE(record.texts[2].italic);
}

TEST_F(ReportPrinterTest, PageBreaksBelowHeightLess1872) {
  // Body room: from 1152 until the position passes 15840 - 1872 = 13968, 180 twips a line:
  // after line k the position is 1152 + 180k, which passes 13968 at k = 72.
  PrintReport(PrintStart);
  std::string block;
  for (int i = 1; i <= 100; ++i) block += "line " + std::to_string(i) + "\r\n";
  PrintReport(PrintBlock, block);
  PrintReport(PrintEnd);
  EXPECT_EQ(record.pages, 2);
  auto page1 = record.onPage(1), page2 = record.onPage(2);
  ASSERT_EQ(page1.size(), 2u + 72u);
  EXPECT_EQ(page1.back(), "line 72");
  EXPECT_EQ(page2[0], "TESK-RUV Version: " + GetVersion(true) + ", 2/10/2023, 14:05:09");
  EXPECT_EQ(page2[1], "Page: 2");
  EXPECT_EQ(page2[2], "line 73");
  const auto firstBody = std::find_if(record.texts.begin(), record.texts.end(),
                                      [](const auto& t) { return t.text == "line 73"; });
  EXPECT_EQ(firstBody->y, 1152);
  EXPECT_EQ(PrintInfo().Page, 2);
}

TEST_F(ReportPrinterTest, NoPrinterIsError482) {
  SetPrintTargetFactory(
      []() -> std::unique_ptr<PrintTarget> { throw AppError(482, "Printer error"); });
  try {
    PrintReport(PrintStart);
    FAIL();
  } catch (const AppError& e) {
    EXPECT_EQ(e.number(), 482);
  }
  // A start that failed must not leave a half-open job behind, so printing a line throws too.
  EXPECT_THROW(PrintReport(PrintLine, "x"), AppError);  // no job is open
}

// Names match regardless of letter case, and the device's own spelling is returned. For a printer
// the order is Courier New, Arial, the given fallback, then the device's first font.
TEST(PrinterFonts, ChoiceOverTheDevicesFonts) {
  const std::vector<std::string> printer{"Helvetica", "courier new", "Arial"};
  EXPECT_EQ(FindFontIndex("Courier New", printer), 1);
  EXPECT_EQ(FindFontIndex("Times", printer), -1);
  EXPECT_EQ(DefaultPrinterFont(printer, "Mono"), "courier new");
  EXPECT_EQ(DefaultPrinterFont({"Helvetica", "Arial"}, "Mono"), "Arial");
  EXPECT_EQ(DefaultPrinterFont({"Helvetica", "Times"}, "Mono"), "Mono");
  EXPECT_EQ(DefaultPrinterFont({"Helvetica", "Times"}, ""),
            "Helvetica");  // the device's first font
  // With no fallback given, "System" is preferred to the first font in the list.
  EXPECT_EQ(DefaultScreenFont({"Terminal", "System"}, ""), "System");
  EXPECT_EQ(DefaultScreenFont({"DejaVu Sans"}, "Sans"), "Sans");
}
