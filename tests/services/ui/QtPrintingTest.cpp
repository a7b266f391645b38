// A report printed to PDF: header on every page and "Page: 2" on the second.
#include "services/Messages.h"
#include "services/ReportPrinter.h"
#include "services/TextFormat.h"
#include "services/ui/QtPrinting.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"

#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace tesk;

namespace {

QString PdfText(const QString& pdf)
{
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(QtPrinting, MultiPageReportToPdf)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    tesk::test::TempDir dir;
    const QString pdf = QString::fromStdString((dir.path() / "report.pdf").string());
    ResetPrinting();
    Titles().reset();
    InstallQtPrinting(pdf);
    std::string block;
    for (int i = 1; i <= 120; ++i)
        block += "Report line " + std::to_string(i) + "\r\n";
    PrintReport(PrintStart);
    PrintReport(PrintBlock, block);
    PrintReport(PrintEnd);
    const int pages = PrintInfo().Page;
    ResetPrinting();

    ASSERT_TRUE(QFile::exists(pdf));
    const QString text = PdfText(pdf);
    const QStringList pageTexts = text.split('\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages, 2);
    ASSERT_EQ(pageTexts.size(), pages);
    const QString header = "TESK-RUV Version: " + QString::fromStdString(GetVersion(true)) + ", ";
    for (int i = 0; i < pages; ++i) {
        EXPECT_TRUE(pageTexts[i].contains(header)) << "page " << i + 1;
        EXPECT_TRUE(pageTexts[i].contains(QString("Page: %1").arg(i + 1))) << "page " << i + 1;
    }
    EXPECT_TRUE(pageTexts[0].contains("Report line 1\n") || pageTexts[0].contains("Report line 1 "));
    EXPECT_TRUE(pageTexts.last().contains("Report line 120"));
    // Each page's first body line follows the last one of the page before.
    EXPECT_FALSE(pageTexts[1].contains("Report line 1\n"));
}

TEST(QtPrinting, ReportFontIsFixedPitch)
{
    const QString family = ReportFontFamily();
    EXPECT_FALSE(family.isEmpty());
    EXPECT_TRUE(QFontInfo(QFont(family)).fixedPitch()) << family.toStdString();
    EXPECT_FALSE(ScreenFontFamily().isEmpty());
}

TEST(QtPrinting, JobsFollowTheChosenPrinterThenTheInstalledFile)
{
    tesk::test::TempDir dir;
    const QString chosenPdf = QString::fromStdString((dir.path() / "chosen.pdf").string());
    const QString installedPdf = QString::fromStdString((dir.path() / "installed.pdf").string());
    ForgetChosenPrinter();
    InstallQtPrinting();
    ChosenPrinter().setOutputFormat(QPrinter::PdfFormat);
    ChosenPrinter().setOutputFileName(chosenPdf);
    ChosenPrinter().setPageOrientation(QPageLayout::Landscape);
    EXPECT_FALSE(PrinterChosen()); // not until a dialog on it was accepted
    MarkPrinterChosen();
    {
        auto job = StartQtPrintJob();
        EXPECT_EQ(job->printer().outputFileName(), chosenPdf);
        EXPECT_EQ(job->printer().pageLayout().orientation(), QPageLayout::Landscape);
        EXPECT_GT(job->pageWidth(), job->pageHeight());
        job->finish();
    }
    EXPECT_TRUE(QFile::exists(chosenPdf));
    {
        auto job = StartQtPrintJob(QPageLayout::Portrait); // one job's own orientation
        EXPECT_LT(job->pageWidth(), job->pageHeight());
    }
    EXPECT_EQ(ChosenPrinter().pageLayout().orientation(), QPageLayout::Landscape);

    InstallQtPrinting(installedPdf); // a file given at installation wins over the choice
    StartQtPrintJob()->finish();
    EXPECT_TRUE(QFile::exists(installedPdf));
    ForgetChosenPrinter();
    InstallQtPrinting();
}

TEST(QtPrinting, WithoutPrinterAJobGoesToALoggedPdfFile)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a default printer";
    tesk::test::TempHome home;
    tesk::test::ScriptedMessagePort messages;
    ForgetChosenPrinter();
    InstallQtPrinting();
    auto job = StartQtPrintJob();
    const QString file = job->printer().outputFileName();
    EXPECT_TRUE(file.endsWith(".pdf"));
    job->finish();
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(tesk::test::HistoryLines().back(), "Report printed to file: " + file.toStdString());
}
