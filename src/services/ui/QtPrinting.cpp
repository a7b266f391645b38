/*
 * Prints reports and pictures through QPrinter and keeps the printer that the dialogs edit.
 * StartQtPrintJob picks the device and hands it to a QtPrintTarget, which paints from its
 * construction until finish(). The dialogs and the jobs share file-level state, but a job works on
 * a printer of its own, so changes made for one job do not reach the stored choice. The remaining
 * functions choose fonts from the installed families and draw rotated text.
 */
#include "services/ui/QtPrinting.h"

#include "services/AppError.h"
#include "services/DataFolders.h"
#include "services/Messages.h"

#include <QDateTime>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPrinterInfo>

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <unistd.h>

namespace tesk {

namespace {

[[noreturn]] void PrinterError() { throw AppError(482, StandardErrorText(482)); }

std::vector<std::string> ToStd(const QStringList& list) {
  std::vector<std::string> out;
  out.reserve(static_cast<size_t>(list.size()));
  for (const QString& s : list) out.push_back(s.toStdString());
  return out;
}

// A job that writes a PDF file in place of printing: nothing seems to happen otherwise, so the
// end of the job names the file.
class PdfFileTarget : public QtPrintTarget {
 public:
  using QtPrintTarget::QtPrintTarget;
  void finish() override {
    // Comes first because it throws when the job fails, and then no message may claim that a file
    // was printed.
    QtPrintTarget::finish();
    ShowMessage(PrintedToFileText(printer().outputFileName().toStdString()),
                MbOk + MbIconInformation);
  }
};

}  // namespace

QtPrintTarget::QtPrintTarget(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {
  // The painter is a later member than the printer, so it is destroyed first, while the device it
  // paints on still exists.
  if (!printer_ || !painter_.begin(printer_.get())) PrinterError();
}

QtPrintTarget::~QtPrintTarget() {
  // Still active when a job is dropped without finish(), for example by an exception. The result
  // of end() is not turned into an error, since a destructor must not throw.
  if (painter_.isActive()) painter_.end();
}

// An inch has 1440 twips: at 1200 dpi, 720 twips become 600 device pixels.
double QtPrintTarget::toDevice(int twips) const { return twips * printer_->resolution() / 1440.0; }

int QtPrintTarget::toTwips(double device) const {
  // Rounds to the nearest twip: at 1200 dpi, 101 pixels are 121.2 twips and give 121.
  return static_cast<int>(std::lround(device * 1440.0 / printer_->resolution()));
}

int QtPrintTarget::pageWidth() const {
  // This is the area inside the margins, and it follows the orientation, so landscape swaps width
  // and height.
  return toTwips(printer_->pageRect(QPrinter::DevicePixel).width());
}

int QtPrintTarget::pageHeight() const {
  return toTwips(printer_->pageRect(QPrinter::DevicePixel).height());
}

int QtPrintTarget::lineHeight() const {
  // Measured for the printer, not the screen: a font sized in points has a different pixel height
  // on each, and toTwips divides by the printer's resolution.
  return toTwips(QFontMetricsF(painter_.font(), printer_.get()).height());
}

int QtPrintTarget::textWidth(std::string_view text) const {
  // The length is passed along because a string_view need not end in a null character.
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  return toTwips(QFontMetricsF(painter_.font(), printer_.get()).horizontalAdvance(s));
}

void QtPrintTarget::setReportFont() {
  QFont font(ReportFontFamily());
  font.setPointSize(9);
  font.setBold(false);
  font.setItalic(false);
  font.setUnderline(false);
  font.setStrikeOut(false);
  font.setStyleHint(QFont::TypeWriter);
  painter_.setFont(font);
}

void QtPrintTarget::setItalic(bool italic) {
  QFont font = painter_.font();
  font.setItalic(italic);
  painter_.setFont(font);
}

void QtPrintTarget::drawText(int x, int y, std::string_view text) {
  const QFontMetricsF metrics(painter_.font(), printer_.get());
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  // QPainter puts the baseline at the given point; adding the ascent makes `y` the top of the
  // line.
  painter_.drawText(QPointF(toDevice(x), toDevice(y) + metrics.ascent()), s);
}

void QtPrintTarget::newPage() {
  if (!printer_->newPage()) PrinterError();
}

void QtPrintTarget::finish() {
  if (finished_) return;
  // Set before end(), so that a second call after a failure returns quietly instead of reporting
  // it again.
  finished_ = true;
  if (!painter_.end() || printer_->printerState() == QPrinter::Error) PrinterError();
}

std::unique_ptr<QPrinter> MakePdfPrinter(const QString& path) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(path);
  printer->setPageSize(QPageSize(QPageSize::A4));
  return printer;
}

namespace {

QString g_pdfOverride;
std::unique_ptr<QPrinter> g_chosen;
// Kept apart from g_chosen, which already exists once a dialog has been opened, even if the user
// cancelled it.
bool g_chosenValid = false;
// The dated file name a printer dialog last showed; kept as it was, it stands for "a new dated
// file for each job", not for one file that every job overwrites.
QString g_suggestedFile;

// The file name is appended directly to this result, so the folder has to end in a separator.
QString PrintFileFolder() {
  const QString folder = QString::fromStdString(Folders().UserDataPath);
  return folder.isEmpty() ? QString::fromStdString(GetTempFolder()) : folder;
}

QString DatedPrintFile(int number) {
  QString name = QString::fromStdString(Titles().ExeNameUpper) + "-Print-" +
                 QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
  // Number 1 adds nothing and 3 adds "-3". The time is read at each call, so a later number can
  // also carry a later second.
  if (number > 1) name += "-" + QString::number(number);
  return PrintFileFolder() + name + ".pdf";
}

// Creates the file empty, failing when it is there already, so no earlier output is overwritten
// and no other job takes the same name.
// 0 when claimed, else the errno (EEXIST: the name is taken).
int ClaimFile(const QString& path) {
  // O_CREAT with O_EXCL tests and creates in one step; a separate check for the file would let
  // another process take the name in between.
  const int fd =
      ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  ::close(fd);
  return 0;
}

// A fresh printer with the chosen printer's settings (a QPrinter cannot be copied).
std::unique_ptr<QPrinter> CopyOfChosen(bool& toFile, bool& claimed) {
  const QPrinter& from = *g_chosen;
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  toFile = claimed = false;
  if (from.outputFormat() == QPrinter::PdfFormat) {
    printer->setOutputFormat(QPrinter::PdfFormat);
    QString file = from.outputFileName();
    // True when the user named no file of their own. A name the user typed is used again for each
    // job, and since it is not claimed, a failed start does not delete that file.
    claimed = file.isEmpty() || file == g_suggestedFile;
    // The first job after the dialog gets the very name shown there; the next finds that file
    // present and gets a new dated one.
    if (claimed) file = NewPrintFile(file);
    printer->setOutputFileName(file);
    toFile = true;
  } else {
    printer->setPrinterName(from.printerName());
  }
  printer->setPageLayout(from.pageLayout());
  printer->setCopyCount(from.copyCount());
  printer->setColorMode(from.colorMode());
  printer->setDuplex(from.duplex());
  return printer;
}

}  // namespace

// The reference stays valid until ForgetChosenPrinter destroys the printer; the next call then
// makes a new one.
QPrinter& ChosenPrinter() {
  if (!g_chosen) {
    g_chosen = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (QPrinterInfo::defaultPrinter().isNull()) g_chosen->setOutputFormat(QPrinter::PdfFormat);
  }
  return *g_chosen;
}

bool PrinterChosen() { return g_chosen && g_chosenValid; }

void MarkPrinterChosen() {
  ChosenPrinter();
  g_chosenValid = true;
}

void ForgetChosenPrinter() {
  g_chosen.reset();
  g_chosenValid = false;
  g_suggestedFile.clear();
}

bool RunPrinterDialog(const std::function<bool(QPrinter&)>& exec) {
  QPrinter& printer = ChosenPrinter();
  const QString before = printer.outputFileName();
  QString suggested;
  if (printer.outputFormat() == QPrinter::PdfFormat &&
      (before.isEmpty() || before == g_suggestedFile)) {
    // Only a proposal: the file is created when a job starts, so a cancelled dialog leaves no
    // empty file behind.
    suggested = DatedPrintFile(1);
    printer.setOutputFileName(suggested);
  }
  if (!exec(printer)) {
    if (!suggested.isEmpty()) {
      printer.setOutputFileName(before);
      printer.setOutputFormat(QPrinter::PdfFormat);  // an empty name alone would leave PDF
    }
    return false;
  }
  // If the user typed another name, the printer's file name differs from this one, and
  // CopyOfChosen takes it as the user's own.
  if (!suggested.isEmpty()) g_suggestedFile = suggested;
  MarkPrinterChosen();
  return true;
}

QString NewPrintFile(const QString& preferred) {
  if (!preferred.isEmpty() && ClaimFile(preferred) == 0) return preferred;
  // Two jobs in the same second get "-2", "-3", ...; a folder that refuses the name is reported
  // by the job that cannot write there.
  for (int number = 1;; ++number) {
    const QString path = DatedPrintFile(number);
    // Only a taken name moves on to the next number. Other errors, such as a folder without write
    // permission, would repeat for every number and the loop would never end.
    if (ClaimFile(path) != EEXIST) return path;
  }
}

std::string PrintedToFileText(const std::string& path) { return "Printed to file: " + path; }

std::unique_ptr<QtPrintTarget> StartQtPrintJob(
    std::optional<QPageLayout::Orientation> orientation) {
  std::unique_ptr<QPrinter> printer;
  bool toFile = false;
  bool claimed = false;
  if (!g_pdfOverride.isEmpty()) {
    // toFile stays false here, so jobs sent to the installed PDF path end without the "Printed to
    // file" message.
    printer = MakePdfPrinter(g_pdfOverride);
  } else if (PrinterChosen()) {
    printer = CopyOfChosen(toFile, claimed);
  } else if (!QPrinterInfo::defaultPrinter().isNull()) {
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  } else {
    printer = MakePdfPrinter(NewPrintFile());
    toFile = claimed = true;
  }
  if (orientation) printer->setPageOrientation(*orientation);
  if (!toFile) return std::make_unique<QtPrintTarget>(std::move(printer));
  // Read now because the printer is moved into the target below, and the cleanup still needs the
  // name.
  const QString file = printer->outputFileName();
  try {
    return std::make_unique<PdfFileTarget>(std::move(printer));
  } catch (...) {
    if (claimed)  // painting never began: the empty file claimed for it goes again
      QFile::remove(file);
    throw;
  }
}

void InstallQtPrinting(const QString& pdfPath) {
  // An empty path lifts the override, and jobs go back to the chosen or default printer.
  g_pdfOverride = pdfPath;
  SetPrintTargetFactory([]() -> std::unique_ptr<PrintTarget> { return StartQtPrintJob(); });
}

QStringList FontFamilies() { return QFontDatabase::families(); }

QString ReportFontFamily() {
  const QStringList families = FontFamilies();
  // Without the named fonts, fontconfig stands in metric-compatible ones (Courier New is
  // Liberation Mono); such a stand-in counts as long as it is fixed-pitch.
  for (const QString& name : {QStringLiteral("Courier New"), QStringLiteral("Courier")}) {
    // An installed name leaves the pick to DefaultPrinterFont. Otherwise QFontInfo tells which
    // family would really be drawn, and that one is returned if it is fixed-pitch.
    if (families.contains(name, Qt::CaseInsensitive)) break;
    const QString resolved = QFontInfo(QFont(name)).family();
    if (QFontDatabase::isFixedPitch(resolved)) return resolved;
  }
  QString fixed = QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family();
  if (!QFontDatabase::isFixedPitch(fixed)) {
    // Stays empty when no installed family is fixed-pitch.
    fixed.clear();
    for (const QString& f : families)
      if (QFontDatabase::isFixedPitch(f)) {
        fixed = f;
        break;
      }
  }
  return QString::fromStdString(DefaultPrinterFont(ToStd(families), fixed.toStdString()));
}

QString ScreenFontFamily() {
  const QString general = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  return QString::fromStdString(DefaultScreenFont(ToStd(FontFamilies()), general.toStdString()));
}

QFont RotatedFont(const QFont& current, const QString& faceName) {
  QFont font(faceName);
  // pointSizeF() is -1 for a font sized in pixels, so the new font is sized in the same unit as
  // the current one. 9 points give 13.5, rounded to 14; 12 pixels give 18.
  const double size = current.pointSizeF() > 0 ? current.pointSizeF() : current.pixelSize();
  if (current.pointSizeF() > 0)
    font.setPointSize(static_cast<int>(std::lround(1.5 * size)));
  else
    font.setPixelSize(static_cast<int>(std::lround(1.5 * size)));
  font.setWeight(QFont::Normal);
  return font;
}

void PrintRotated(QPainter& painter, QPointF pos, const QString& faceName, const QString& text,
                  float angle) {
  const QFont previous = painter.font();
  const QFont font = RotatedFont(previous, faceName);
  painter.save();
  painter.setFont(font);
  // Moving the origin before turning makes `pos` the pivot; the other way round, `pos` itself
  // would swing about the old origin.
  painter.translate(pos);
  // Qt turns clockwise for positive angles, hence the minus: 12.34 becomes -12.3.
  painter.rotate(-std::round(angle * 10.0) / 10.0);  // counter-clockwise, in tenths of a degree
  painter.drawText(QPointF(0, QFontMetricsF(font, painter.device()).ascent()), text);
  painter.restore();
  painter.setFont(previous);
}

}  // namespace tesk
