// A report printed to PDF: header on every page and "Page: 2" on the second.
#include "services/AppError.h"
#include "services/DataFolders.h"
#include "services/Messages.h"
#include "services/ReportPrinter.h"
#include "services/TextFormat.h"
#include "services/ui/QtPrinting.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <filesystem>

using namespace tesk;
namespace fs = std::filesystem;

namespace {

QString PdfText(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", pdf, "-"});
  if (!p.waitForFinished(20000) || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

TEST(QtPrinting, MultiPageReportToPdf) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty())
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  tesk::test::TempDir dir;
  const QString pdf = QString::fromStdString((dir.path() / "report.pdf").string());
  ResetPrinting();
  Titles().reset();
  InstallQtPrinting(pdf);
  std::string block;
  for (int i = 1; i <= 120; ++i) block += "Report line " + std::to_string(i) + "\r\n";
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

TEST(QtPrinting, ReportFontIsFixedPitch) {
  const QString family = ReportFontFamily();
  EXPECT_FALSE(family.isEmpty());
  EXPECT_TRUE(QFontInfo(QFont(family)).fixedPitch()) << family.toStdString();
  EXPECT_FALSE(ScreenFontFamily().isEmpty());
}

TEST(QtPrinting, JobsFollowTheChosenPrinterThenTheInstalledFile) {
  tesk::test::TempDir dir;
  const QString chosenPdf = QString::fromStdString((dir.path() / "chosen.pdf").string());
  const QString installedPdf = QString::fromStdString((dir.path() / "installed.pdf").string());
  ForgetChosenPrinter();
  InstallQtPrinting();
  ChosenPrinter().setOutputFormat(QPrinter::PdfFormat);
  ChosenPrinter().setOutputFileName(chosenPdf);
  ChosenPrinter().setPageOrientation(QPageLayout::Landscape);
  EXPECT_FALSE(PrinterChosen());  // not until a dialog on it was accepted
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
    auto job = StartQtPrintJob(QPageLayout::Portrait);  // one job's own orientation
    EXPECT_LT(job->pageWidth(), job->pageHeight());
  }
  EXPECT_EQ(ChosenPrinter().pageLayout().orientation(), QPageLayout::Landscape);

  InstallQtPrinting(installedPdf);  // a file given at installation wins over the choice
  StartQtPrintJob()->finish();
  EXPECT_TRUE(QFile::exists(installedPdf));
  ForgetChosenPrinter();
  InstallQtPrinting();
}

// A printer that writes PDF files (what a machine without printers has) whose file the user did not
// name: every job goes to a new dated file in the data folder and ends naming it.
class PrintFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Folders();
    Folders().UserDataPath = dir.path().string() + "/";
    ForgetChosenPrinter();
    InstallQtPrinting();
    ChosenPrinter().setOutputFormat(QPrinter::PdfFormat);
  }
  void TearDown() override {
    ForgetChosenPrinter();
    Folders() = saved_;
  }
  // The PDF files of the data folder, by name.
  QStringList files() const {
    return QDir(QString::fromStdString(dir.path().string()))
        .entryList({"*.pdf"}, QDir::Files, QDir::Name);
  }
  static void printOnePage() {
    auto job = StartQtPrintJob();
    job->drawText(PrintLeftMargin, PrintBodyTop, "one line");
    job->finish();
  }

  tesk::test::TempDir dir;
  tesk::test::ScriptedMessagePort messages;
  DataFolders saved_;
};

TEST_F(PrintFileTest, EveryJobGetsItsOwnDatedFileAndNamesIt) {
  MarkPrinterChosen();
  const QString folder = QString::fromStdString(dir.path().string()) + "/";
  // The name the next job would take is held by an earlier output: that file stays as it was.
  const QString taken = NewPrintFile();
  {
    QFile earlier(taken);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier output");
  }
  printOnePage();
  printOnePage();
  const QStringList pdfs = files();
  ASSERT_EQ(pdfs.size(), 3) << pdfs.join(' ').toStdString();
  const QRegularExpression dated("^TESK-RUV-Print-\\d{8}-\\d{6}(-\\d+)?\\.pdf$");
  for (const QString& name : pdfs) EXPECT_TRUE(dated.match(name).hasMatch()) << name.toStdString();
  EXPECT_EQ(tesk::test::ReadWholeFile(taken.toStdString()), "earlier output");
  ASSERT_EQ(messages.boxes().size(), 2u);
  QStringList told;
  for (const auto& box : messages.boxes()) {
    ASSERT_EQ(box.prompt.rfind("Printed to file: " + folder.toStdString(), 0), 0u) << box.prompt;
    EXPECT_EQ(box.buttons, MbOk + MbIconInformation);
    const QString file =
        QString::fromStdString(box.prompt.substr(std::string("Printed to file: ").size()));
    EXPECT_NE(file, taken);
    EXPECT_TRUE(tesk::test::ReadWholeFile(file.toStdString()).rfind("%PDF", 0) == 0)
        << file.toStdString();
    told << file;
  }
  EXPECT_NE(told[0], told[1]);
}

TEST_F(PrintFileTest, PrinterDialogsShowTheDatedFileOrKeepTheUsersOwn) {
  const QString folder = QString::fromStdString(dir.path().string()) + "/";
  QString shown;
  // Cancelled: the printer is as it was and not chosen.
  EXPECT_FALSE(RunPrinterDialog([&](QPrinter& p) {
    shown = p.outputFileName();
    return false;
  }));
  EXPECT_TRUE(shown.startsWith(folder + "TESK-RUV-Print-")) << shown.toStdString();
  EXPECT_TRUE(ChosenPrinter().outputFileName().isEmpty());
  EXPECT_EQ(ChosenPrinter().outputFormat(), QPrinter::PdfFormat);
  EXPECT_FALSE(PrinterChosen());
  EXPECT_TRUE(files().isEmpty()) << "a dialog writes nothing";

  // Accepted as shown: each job a new dated file, the first one the name shown.
  EXPECT_TRUE(RunPrinterDialog([&](QPrinter& p) {
    shown = p.outputFileName();
    return true;
  }));
  EXPECT_TRUE(PrinterChosen());
  printOnePage();
  printOnePage();
  EXPECT_EQ(files().size(), 2);
  EXPECT_EQ(messages.boxes().at(0).prompt, PrintedToFileText(shown.toStdString()));

  // A file the user named is the user's: every job writes it, and says so.
  const QString own = QString::fromStdString((dir.path() / "mine.pdf").string());
  EXPECT_TRUE(RunPrinterDialog([&](QPrinter& p) {
    EXPECT_TRUE(p.outputFileName().startsWith(folder + "TESK-RUV-Print-")) << "a new dated name";
    p.setOutputFileName(own);
    return true;
  }));
  printOnePage();
  EXPECT_EQ(messages.last().prompt, "Printed to file: " + own.toStdString());
  EXPECT_TRUE(RunPrinterDialog([&](QPrinter& p) {
    EXPECT_EQ(p.outputFileName(), own);
    return true;
  }));
  EXPECT_EQ(files().size(), 3);
}

TEST_F(PrintFileTest, WithoutPrinterAJobGoesToADatedFile) {
  if (!QPrinterInfo::defaultPrinter().isNull())
    GTEST_SKIP() << "this machine has a default printer";
  ForgetChosenPrinter();  // nothing chosen: the machine's own lack of a printer
  printOnePage();
  ASSERT_EQ(files().size(), 1);
  EXPECT_EQ(messages.last().prompt,
            PrintedToFileText((dir.path() / files().front().toStdString()).string()));
}

TEST_F(PrintFileTest, AFolderThatCannotBeWrittenIsAPrinterErrorAndLeavesNothing) {
  MarkPrinterChosen();
  Folders().UserDataPath = (dir.path() / "missing").string() + "/";
  try {
    printOnePage();
    FAIL() << "no error";
  } catch (const AppError& e) {
    EXPECT_EQ(e.number(), 482);
  }
  EXPECT_TRUE(messages.boxes().empty());
  EXPECT_FALSE(fs::exists(dir.path() / "missing"));
}
