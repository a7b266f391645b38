/*
 * Prints a report line by line onto a target made by the installed factory. PrintReport drives the
 * job: PrintStart opens the target and writes the first header, PrintLine and PrintBlock add text,
 * PrintEnd finishes it. The open target lives in Job(), the page number, position and date in
 * PrintInfo(), both process-wide, so one job runs at a time. The font choosers are independent of
 * the job.
 */
#include "services/ReportPrinter.h"

#include "services/AppError.h"
#include "services/Messages.h"
#include "services/TextFormat.h"

#include <algorithm>
#include <cmath>

namespace tesk {

namespace {

// The factory and clock outlast a job; target is set only while one is open.
struct PrintJob {
  PrintTargetFactory factory;
  std::function<std::tm()> clock;
  std::unique_ptr<PrintTarget> target;
};

PrintJob& Job() {
  static PrintJob job;
  return job;
}

std::tm LocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

std::string TwoDigits(int v) { return std::string(v < 10 ? "0" : "").append(std::to_string(v)); }

// Leaves CurrentY at the top of the body, so the next line lands below the header.
void PrintHeader(PrintTarget& target, PrintInfoRecord& info) {
  target.setItalic(true);
  target.drawText(PrintLeftMargin, PrintHeaderY, PrintHeaderText(info));
  const std::string label = "Page: " + std::to_string(info.Page);
  // Measured while italic is still on, as the label is drawn. The factor 1.2 leaves slack: a label
  // 150 wide starts 180 left of the margin.
  const int x = target.pageWidth() - PrintRightMargin -
                static_cast<int>(std::lround(1.2 * target.textWidth(label)));
  target.drawText(x, PrintHeaderY, label);
  info.CurrentY = PrintBodyTop;
  target.setItalic(false);
}

// Error 482 covers both a failed start and printing with no job open.
PrintTarget& OpenTarget() {
  if (!Job().target) throw AppError(482, StandardErrorText(482));
  return *Job().target;
}

void PrintOneLine(std::string_view text) {
  PrintTarget& target = OpenTarget();
  PrintInfoRecord& info = PrintInfo();
  target.drawText(PrintLeftMargin, info.CurrentY, text);
  info.CurrentY += target.lineHeight();
  // Tested after drawing, so the line that crosses the limit stays on the old page and the new
  // page gets its header at once.
  if (info.CurrentY > target.pageHeight() - PrintBottomReserve) {
    target.newPage();
    ++info.Page;
    PrintHeader(target, info);
  }
}

bool SameName(std::string_view a, std::string_view b) {
  // Lengths are compared first because std::equal reads as many characters from b as a has.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           // Taken as unsigned char since tolower is undefined for negative values.
           return std::tolower(x) == std::tolower(y);
         });
}

std::string ChooseFont(std::initializer_list<std::string_view> preferred,
                       const std::vector<std::string>& fonts, const std::string& fallback) {
  // The order of preference beats the order of the list: with "arial" and "COURIER" installed,
  // DefaultPrinterFont returns "COURIER", spelled as in the list.
  for (std::string_view name : preferred)
    if (int i = FindFontIndex(name, fonts); i >= 0) return fonts[static_cast<size_t>(i)];
  if (!fallback.empty()) return fallback;
  return fonts.empty() ? std::string() : fonts.front();
}

}  // namespace

void SetPrintTargetFactory(PrintTargetFactory factory) { Job().factory = std::move(factory); }

void SetPrintClock(std::function<std::tm()> clock) { Job().clock = std::move(clock); }

PrintInfoRecord& PrintInfo() {
  static PrintInfoRecord info;
  return info;
}

std::string PrintHeaderText(const PrintInfoRecord& info) {
  return Titles().ExeNameUpper + " Version: " + GetVersion(true) + ", " + info.Date + ", " +
         info.Time;
}

void PrintReport(int mode, std::string_view text) {
  PrintJob& job = Job();
  switch (mode) {
    case PrintStart: {
      // A job still open is dropped here without finish().
      job.target.reset();
      if (job.factory) job.target = job.factory();
      PrintTarget& target = OpenTarget();
      target.setReportFont();
      const std::tm now = job.clock ? job.clock() : LocalNow();
      PrintInfoRecord& info = PrintInfo();
      // tm_mon counts from 0 and tm_year from 1900. These fields must be filled before
      // PrintHeader, which prints them.
      info.Date = std::to_string(now.tm_mon + 1) + "/" + std::to_string(now.tm_mday) + "/" +
                  std::to_string(now.tm_year + 1900);
      info.Time =
          TwoDigits(now.tm_hour) + ":" + TwoDigits(now.tm_min) + ":" + TwoDigits(now.tm_sec);
      info.Page = 1;
      PrintHeader(target, info);
      break;
    }
    case PrintLine:
      PrintOneLine(text);
      break;
    case PrintBlock: {
      size_t start = 0;
      // Two CR LF in a row print an empty line, while one at the very end adds none.
      for (size_t end = text.find("\r\n"); end != std::string_view::npos;
           end = text.find("\r\n", start)) {
        PrintOneLine(text.substr(start, end - start));
        start = end + 2;
      }
      if (start < text.size())  // a last line without CR LF is printed too
        PrintOneLine(text.substr(start));
      break;
    }
    case PrintEnd: {
      // Moved out first, so the job is closed even if finish() throws, and a second PrintEnd
      // raises 482.
      std::unique_ptr<PrintTarget> target = std::move(job.target);
      if (!target) throw AppError(482, StandardErrorText(482));
      target->finish();
      break;
    }
    default:
      break;
  }
}

// The first match wins; 0 is a valid index, so callers must test against -1.
int FindFontIndex(std::string_view name, const std::vector<std::string>& fonts) {
  for (size_t i = 0; i < fonts.size(); ++i)
    if (SameName(fonts[i], name)) return static_cast<int>(i);
  return -1;
}

std::string DefaultPrinterFont(const std::vector<std::string>& fonts,
                               const std::string& fixedFallback) {
  return ChooseFont({"Courier New", "Courier", "Arial"}, fonts, fixedFallback);
}

std::string DefaultScreenFont(const std::vector<std::string>& fonts,
                              const std::string& generalFallback) {
  return ChooseFont({"Arial", "Courier New", "System", "Terminal"}, fonts, generalFallback);
}

// Also forgets the factory and clock, so PrintStart fails until a factory is installed again.
void ResetPrinting() {
  Job() = PrintJob{};
  PrintInfo() = PrintInfoRecord{};
}

}  // namespace tesk
