#pragma once
// The one driver of printed text reports. Callers use PrintReport with the modes start (1), one
// line (0) or a text block (3), and end (4). Every line is printed at x 1152 twips; a page is full
// when the print position passes the page height less 1872 twips, and each page starts with a
// header:
// "<PROGRAM> Version: 1.0.04, <m/d/yyyy>, <hh:mm:ss>" at the left and "Page: n" at the right.
// The page arithmetic lives here; a PrintTarget (a printer, a PDF file, a recorder in tests)
// only draws.
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tesk {

// A drawing surface measured in twips (1/1440 inch).
class PrintTarget {
 public:
  virtual ~PrintTarget() = default;
  virtual int pageWidth() const = 0;
  virtual int pageHeight() const = 0;
  // Height of one line and width of a text in the current font.
  virtual int lineHeight() const = 0;
  virtual int textWidth(std::string_view text) const = 0;
  // The report font: DefaultPrinterFont, 9 points, no bold/italic/underline/strike-through.
  virtual void setReportFont() = 0;
  virtual void setItalic(bool italic) = 0;
  // Draws one line of text whose top is at y.
  virtual void drawText(int x, int y, std::string_view text) = 0;
  virtual void newPage() = 0;
  // Ends the document and sends it off. Failures raise AppError 482.
  virtual void finish() = 0;
};

// Creates the target of a new job (the default printer, else a PDF file). Raises AppError 482
// when there is none.
using PrintTargetFactory = std::function<std::unique_ptr<PrintTarget>()>;
void SetPrintTargetFactory(PrintTargetFactory factory);

// The clock of the header (the local time by default; tests fix it).
void SetPrintClock(std::function<std::tm()> clock);

// State of the current job.
struct PrintInfoRecord {
  std::string Date;  // "m/d/yyyy"
  std::string Time;  // "hh:mm:ss"
  int Page = 0;
  int CurrentY = 0;  // print position, twips
};
PrintInfoRecord& PrintInfo();

enum PrintMode : int { PrintLine = 0, PrintStart = 1, PrintBlock = 3, PrintEnd = 4 };

// Layout constants in twips.
inline constexpr int PrintLeftMargin = 1152;
inline constexpr int PrintHeaderY = 576;
inline constexpr int PrintBodyTop = 1152;
inline constexpr int PrintBottomReserve = 1872;
inline constexpr int PrintRightMargin = 1152;

// One printing action. Mode 3 prints every CR LF-ended line of the text and then a last piece
// that has no CR LF. Other modes do nothing. Raises AppError 482 when no job can be started, or
// when lines arrive with no job open.
void PrintReport(int mode, std::string_view text = {});

// The header's left text: ExeNameUpper " Version: " version ", " date ", " time.
std::string PrintHeaderText(const PrintInfoRecord& info);

// Font choice over a device's font list: the first of the preferred names that the device has
// (any letter case), else `fallback` when it is not empty, else the device's first font.
int FindFontIndex(std::string_view name, const std::vector<std::string>& fonts);
std::string DefaultPrinterFont(const std::vector<std::string>& fonts,
                               const std::string& fixedFallback);
std::string DefaultScreenFont(const std::vector<std::string>& fonts,
                              const std::string& generalFallback);

// Ends any open job without printing and forgets factory and clock (tests).
void ResetPrinting();

}  // namespace tesk
