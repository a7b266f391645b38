#include "services/ui/QtPrinting.h"

#include "services/AppError.h"
#include "services/DataFolders.h"
#include "services/Messages.h"

#include <QDateTime>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPrinterInfo>

#include <cmath>

namespace tesk {

namespace {

[[noreturn]] void PrinterError() { throw AppError(482, StandardErrorText(482)); }

std::vector<std::string> ToStd(const QStringList& list)
{
    std::vector<std::string> out;
    out.reserve(static_cast<size_t>(list.size()));
    for (const QString& s : list)
        out.push_back(s.toStdString());
    return out;
}

// Logs where a job without a printer went once the file is complete.
class PdfFallbackTarget : public QtPrintTarget {
public:
    using QtPrintTarget::QtPrintTarget;
    void finish() override
    {
        QtPrintTarget::finish();
        AddHistory("Report printed to file: " + printer().outputFileName().toStdString());
    }
};

} // namespace

QtPrintTarget::QtPrintTarget(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer))
{
    if (!printer_ || !painter_.begin(printer_.get()))
        PrinterError();
}

QtPrintTarget::~QtPrintTarget()
{
    if (painter_.isActive())
        painter_.end();
}

double QtPrintTarget::toDevice(int twips) const { return twips * printer_->resolution() / 1440.0; }

int QtPrintTarget::toTwips(double device) const
{
    return static_cast<int>(std::lround(device * 1440.0 / printer_->resolution()));
}

int QtPrintTarget::pageWidth() const { return toTwips(printer_->pageRect(QPrinter::DevicePixel).width()); }

int QtPrintTarget::pageHeight() const { return toTwips(printer_->pageRect(QPrinter::DevicePixel).height()); }

int QtPrintTarget::lineHeight() const { return toTwips(QFontMetricsF(painter_.font(), printer_.get()).height()); }

int QtPrintTarget::textWidth(std::string_view text) const
{
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return toTwips(QFontMetricsF(painter_.font(), printer_.get()).horizontalAdvance(s));
}

void QtPrintTarget::setReportFont()
{
    QFont font(ReportFontFamily());
    font.setPointSize(9);
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    font.setStyleHint(QFont::TypeWriter);
    painter_.setFont(font);
}

void QtPrintTarget::setItalic(bool italic)
{
    QFont font = painter_.font();
    font.setItalic(italic);
    painter_.setFont(font);
}

void QtPrintTarget::drawText(int x, int y, std::string_view text)
{
    const QFontMetricsF metrics(painter_.font(), printer_.get());
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    painter_.drawText(QPointF(toDevice(x), toDevice(y) + metrics.ascent()), s);
}

void QtPrintTarget::newPage()
{
    if (!printer_->newPage())
        PrinterError();
}

void QtPrintTarget::finish()
{
    if (finished_)
        return;
    finished_ = true;
    if (!painter_.end() || printer_->printerState() == QPrinter::Error)
        PrinterError();
}

std::unique_ptr<QPrinter> MakePdfPrinter(const QString& path)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setPageSize(QPageSize(QPageSize::A4));
    return printer;
}

namespace {

QString g_pdfOverride;
std::unique_ptr<QPrinter> g_chosen;
bool g_chosenValid = false;

QString FallbackPdfPath()
{
    QString folder = QString::fromStdString(Folders().UserTempPath);
    if (folder.isEmpty())
        folder = QString::fromStdString(GetTempFolder());
    return folder + QString::fromStdString(Titles().ExeNameUpper) + "-Report-" +
           QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss") + ".pdf";
}

// A fresh printer with the chosen printer's settings (a QPrinter cannot be copied).
std::unique_ptr<QPrinter> CopyOfChosen(bool& toFallbackFile)
{
    const QPrinter& from = *g_chosen;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    toFallbackFile = false;
    if (from.outputFormat() == QPrinter::PdfFormat) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        QString file = from.outputFileName();
        if (file.isEmpty()) {
            file = FallbackPdfPath();
            toFallbackFile = true;
        }
        printer->setOutputFileName(file);
    } else {
        printer->setPrinterName(from.printerName());
    }
    printer->setPageLayout(from.pageLayout());
    printer->setCopyCount(from.copyCount());
    printer->setColorMode(from.colorMode());
    printer->setDuplex(from.duplex());
    return printer;
}

} // namespace

QPrinter& ChosenPrinter()
{
    if (!g_chosen) {
        g_chosen = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (QPrinterInfo::defaultPrinter().isNull())
            g_chosen->setOutputFormat(QPrinter::PdfFormat);
    }
    return *g_chosen;
}

bool PrinterChosen() { return g_chosen && g_chosenValid; }

void MarkPrinterChosen()
{
    ChosenPrinter();
    g_chosenValid = true;
}

void ForgetChosenPrinter()
{
    g_chosen.reset();
    g_chosenValid = false;
}

std::unique_ptr<QtPrintTarget> StartQtPrintJob(std::optional<QPageLayout::Orientation> orientation)
{
    std::unique_ptr<QPrinter> printer;
    bool toFallbackFile = false;
    if (!g_pdfOverride.isEmpty()) {
        printer = MakePdfPrinter(g_pdfOverride);
    } else if (PrinterChosen()) {
        printer = CopyOfChosen(toFallbackFile);
    } else if (!QPrinterInfo::defaultPrinter().isNull()) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    } else {
        printer = MakePdfPrinter(FallbackPdfPath());
        toFallbackFile = true;
    }
    if (orientation)
        printer->setPageOrientation(*orientation);
    if (toFallbackFile)
        return std::make_unique<PdfFallbackTarget>(std::move(printer));
    return std::make_unique<QtPrintTarget>(std::move(printer));
}

void InstallQtPrinting(const QString& pdfPath)
{
    g_pdfOverride = pdfPath;
    SetPrintTargetFactory([]() -> std::unique_ptr<PrintTarget> { return StartQtPrintJob(); });
}

QStringList FontFamilies() { return QFontDatabase::families(); }

QString ReportFontFamily()
{
    const QStringList families = FontFamilies();
    // Without the named fonts, fontconfig stands in metric-compatible ones (Courier New is
    // Liberation Mono); such a stand-in counts as long as it is fixed-pitch.
    for (const QString& name : {QStringLiteral("Courier New"), QStringLiteral("Courier")}) {
        if (families.contains(name, Qt::CaseInsensitive))
            break;
        const QString resolved = QFontInfo(QFont(name)).family();
        if (QFontDatabase::isFixedPitch(resolved))
            return resolved;
    }
    QString fixed = QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family();
    if (!QFontDatabase::isFixedPitch(fixed)) {
        fixed.clear();
        for (const QString& f : families)
            if (QFontDatabase::isFixedPitch(f)) {
                fixed = f;
                break;
            }
    }
    return QString::fromStdString(DefaultPrinterFont(ToStd(families), fixed.toStdString()));
}

QString ScreenFontFamily()
{
    const QString general = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    return QString::fromStdString(DefaultScreenFont(ToStd(FontFamilies()), general.toStdString()));
}

void PrintRotated(QPainter& painter, QPointF pos, const QString& faceName, const QString& text, float angle)
{
    const QFont previous = painter.font();
    QFont font(faceName);
    const double size = previous.pointSizeF() > 0 ? previous.pointSizeF() : previous.pixelSize();
    if (previous.pointSizeF() > 0)
        font.setPointSize(static_cast<int>(std::lround(1.5 * size)));
    else
        font.setPixelSize(static_cast<int>(std::lround(1.5 * size)));
    font.setWeight(QFont::Normal);
    painter.save();
    painter.setFont(font);
    painter.translate(pos);
    painter.rotate(-std::round(angle * 10.0) / 10.0); // counter-clockwise, in tenths of a degree
    painter.drawText(QPointF(0, QFontMetricsF(font, painter.device()).ascent()), text);
    painter.restore();
    painter.setFont(previous);
}

} // namespace tesk
