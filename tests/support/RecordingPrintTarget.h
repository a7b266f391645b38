#pragma once
// Test double for printing: a page of given size in twips whose drawn texts are recorded.
#include "services/ReportPrinter.h"

#include <string>
#include <vector>

namespace tesk::test {

struct PrintedText {
  int page = 1;
  int x = 0;
  int y = 0;
  bool italic = false;
  std::string text;
};

// Shared by the target and the test, so the record outlives the job.
struct PrintRecord {
  std::vector<PrintedText> texts;
  int pages = 0;  // pages begun
  bool finished = false;
  bool reportFont = false;
  // Texts of one page, in order.
  std::vector<std::string> onPage(int page) const;
};

class RecordingPrintTarget : public PrintTarget {
 public:
  // A US-letter page (12240 x 15840 twips), lines of 180 twips, 120 twips per character.
  explicit RecordingPrintTarget(PrintRecord& record, int width = 12240, int height = 15840,
                                int line = 180)
      : record_(record), width_(width), height_(height), line_(line) {
    record_.pages = 1;
  }
  int pageWidth() const override { return width_; }
  int pageHeight() const override { return height_; }
  int lineHeight() const override { return line_; }
  int textWidth(std::string_view text) const override {
    return 120 * static_cast<int>(text.size());
  }
  void setReportFont() override { record_.reportFont = true; }
  void setItalic(bool italic) override { italic_ = italic; }
  void drawText(int x, int y, std::string_view text) override {
    record_.texts.push_back({record_.pages, x, y, italic_, std::string(text)});
  }
  void newPage() override { ++record_.pages; }
  void finish() override { record_.finished = true; }

 private:
  PrintRecord& record_;
  int width_, height_, line_;
  bool italic_ = false;
};

}  // namespace tesk::test
