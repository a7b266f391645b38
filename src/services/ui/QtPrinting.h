#pragma once
// Printing on a QPrinter: the printer chosen in the printer dialogs, else the default printer, or a
// PDF file when the machine has none. Positions arrive in twips and are converted at the device's
// resolution (dpi / 1440).
#include "services/ReportPrinter.h"

#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace tesk {

class QtPrintTarget : public PrintTarget {
 public:
  // Starts painting on the printer (takes it over); AppError 482 when that fails.
  explicit QtPrintTarget(std::unique_ptr<QPrinter> printer);
  ~QtPrintTarget() override;

  int pageWidth() const override;
  int pageHeight() const override;
  int lineHeight() const override;
  int textWidth(std::string_view text) const override;
  void setReportFont() override;
  void setItalic(bool italic) override;
  void drawText(int x, int y, std::string_view text) override;
  void newPage() override;
  void finish() override;

  QPrinter& printer() { return *printer_; }
  // The job's painter, for pictures drawn straight onto the page (device pixels).
  QPainter& painter() { return painter_; }

 private:
  double toDevice(int twips) const;
  int toTwips(double device) const;

  std::unique_ptr<QPrinter> printer_;
  QPainter painter_;
  bool finished_ = false;
};

// Installs the Qt print target as PrintReport's target. With `pdfPath` set every job goes to that
// PDF file; otherwise see StartQtPrintJob.
void InstallQtPrinting(const QString& pdfPath = {});

// Starts a job (report or picture): the PDF file given to InstallQtPrinting, else the printer
// chosen in an accepted printer dialog (its printer, paper, orientation and copies), else the
// default printer, else a new dated PDF file (NewPrintFile). A job that writes a PDF file in place
// of printing ends with the message "Printed to file: <path>". `orientation` overrides the page
// orientation of this job only. AppError 482 when painting cannot begin.
std::unique_ptr<QtPrintTarget> StartQtPrintJob(
    std::optional<QPageLayout::Orientation> orientation = {});

// Where every print without a printer goes: "<UserDataPath><PROGRAM>-Print-yyyyMMdd-HHmmss.pdf",
// "-2", "-3", ... added when that name is taken (`preferred` first when given). The file is
// created empty here, so an earlier output is never overwritten.
QString NewPrintFile(const QString& preferred = {});
std::string PrintedToFileText(const std::string& path);

// Shows a printer dialog on ChosenPrinter(): `exec` runs it and says whether it was accepted,
// which makes the printer the chosen one. A PDF-file printer without a file of the user's own
// first gets the next dated file's name, so the dialog shows where the output goes; kept as it
// is, every job gets a new dated file.
bool RunPrinterDialog(const std::function<bool(QPrinter&)>& exec);

// The printer the dialogs edit. It counts as chosen once a dialog on it was accepted; until then
// jobs follow the default printer. ForgetChosenPrinter drops the choice (tests).
QPrinter& ChosenPrinter();
bool PrinterChosen();
void MarkPrinterChosen();
void ForgetChosenPrinter();

// A new PDF-file printer (A4 by default).
std::unique_ptr<QPrinter> MakePdfPrinter(const QString& path);

// Fonts of the device lists: the report font ("Courier New", "Courier", "Arial", else the system's
// fixed font) and the screen default ("Arial", "Courier New", "System", "Terminal", else the
// system's general font).
QStringList FontFamilies();
QString ReportFontFamily();
QString ScreenFontFamily();

// The font PrintRotated draws in over a surface whose current font is `current`.
QFont RotatedFont(const QFont& current, const QString& faceName);

// Draws a text at `pos` turned by `angle` degrees (counter-clockwise) in the face given, 1.5 times
// the painter's current font size; the painter's font is left as it was.
void PrintRotated(QPainter& painter, QPointF pos, const QString& faceName, const QString& text,
                  float angle);

}  // namespace tesk
