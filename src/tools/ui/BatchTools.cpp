#include "tools/ui/BatchTools.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

#include <filesystem>
#include <optional>

#include "forms/FormsState.h"
#include "forms/ui/frmVORNAParm.h"
#include "project/FileNew.h"
#include "project/ProjectState.h"
#include "results/ui/ResultsWindow.h"
#include "services/AppError.h"
#include "services/DataFolders.h"
#include "services/Messages.h"
#include "services/NumberText.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"
#include "services/ui/AppDialogs.h"
#include "tools/BatchCsv.h"
#include "tools/CaseWorkbook.h"
#include "tools/ui/XlsxReader.h"

namespace tesk {

namespace {

namespace fs = std::filesystem;

// BatchMode is set only while the cases run, however the run ends.
class BatchModeScope {
 public:
  BatchModeScope() { Forms().BatchMode = -1; }
  ~BatchModeScope() { Forms().BatchMode = 0; }
  BatchModeScope(const BatchModeScope&) = delete;
  BatchModeScope& operator=(const BatchModeScope&) = delete;
};

// The open dialog of both tools: the bare name of the last batch file preset, DataPath first.
std::optional<std::string> ChooseBatchFile(QWidget* owner, AppDialogs& dialogs,
                                           const QString& filter, const QString& selected) {
  FileDialogRequest request;
  request.mode = FileDialogRequest::Mode::Open;
  std::string folder = settings().DataPath;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  request.directory = QString::fromStdString(folder);
  if (Forms().BatchFileName.find_first_not_of(' ') != std::string::npos)
    request.fileName = QString::fromStdString(GetFileName(Forms().BatchFileName, false));
  request.filter = filter;
  request.selectedFilter = selected;
  const std::optional<QString> chosen = dialogs.fileDialog(owner, request);
  if (!chosen || chosen->isEmpty()) return std::nullopt;
  return chosen->toStdString();
}

// Each case through the development form as the user's commands would run it.
class FormCaseHost final : public BatchCsvHost {
 public:
  explicit FormCaseHost(BatchToolsHost& host) : host_(host) {}
  void FileNew() override { host_.FileNew(); }
  bool FileMenuSave() override { return host_.FileMenuSave(); }
  bool RunCase() override {
    auto* form = new frmVORNAParm;
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->SetMainFormCaption = [this] { host_.ProjectReplaced(); };
    form->Form_Load();
    form->show();
    // Only a run that ended with its report shows the results window for this form.
    ResultsCaller() = nullptr;
    form->cmdResults_Click();
    frmResTxtPlt* results = ResultsForm();
    const bool done = ResultsCaller() == form && results != nullptr && results->isVisible();
    if (results != nullptr && results->isVisible()) results->cmdOK_Click();
    form->cmdCancel_Click();
    // The closed windows go now, not when the run is over: a long file opens thousands of them.
    // Their other posted events go too: left queued, every later window's destruction would scan
    // them all, and a run of a few hundred cases slowed to a crawl.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return done;
  }

 private:
  BatchToolsHost& host_;
};

void ShowImportSummary(const std::vector<std::string>& problems, int written) {
  std::string text = std::to_string(written) + " project file(s) written; " +
                     std::to_string(problems.size()) + " row(s) skipped:";
  for (const std::string& p : problems) text += "\r\n" + p;
  ShowMessage(text, MbOk | MbIconExclamation);
}

}  // namespace

void BatchProcessCSV(QWidget* optionsDialog, AppDialogs& dialogs, BatchToolsHost& host) {
  if (ShowMessage("This operation will import all lines in CSV file and process data. Individual "
                  "and summary "
                  "output file will be generated. Proceed?",
                  MbYesNo) != IdYes)
    return;
  const std::optional<std::string> chosen =
      ChooseBatchFile(optionsDialog, dialogs, "All Files (*);;Excel Files (*.CSV *.csv)",
                      "Excel Files (*.CSV *.csv)");
  if (!chosen) return;
  Forms().BatchFileName = *chosen;
  if (!host.AskSaveChanges()) return;
  {
    BatchModeScope batch;
    FormCaseHost cases(host);
    RunBatchCsv(*chosen, Folders().RootDataPath, cases);
  }
  host.ProjectReplaced();
}

void ImportCasesWorkbook(QWidget* optionsDialog, AppDialogs& dialogs, BatchToolsHost& host) {
  if (ShowMessage("This operation will override current data. Proceed?", MbYesNo) != IdYes) return;
  const std::optional<std::string> chosen = ChooseBatchFile(
      optionsDialog, dialogs, "All Files (*);;Excel Files (*.xlsx)", "Excel Files (*.xlsx)");
  if (!chosen) return;
  Forms().BatchFileName = *chosen;
  const fs::path path(*chosen);
  const std::string name = path.filename().string();
  std::string extension = path.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == ".xls") {
    ShowMessage("Only .xlsx workbooks can be imported; save " + QuotedName(name) +
                    " as an .xlsx workbook first.",
                MbOk | MbIconStop, Titles().ErrorTitle);
    return;
  }
  auto* rowBox = optionsDialog->findChild<QLineEdit*>("Text3");
  auto* progress = optionsDialog->findChild<QLabel*>("Label4");
  std::optional<std::pair<int, int>> rows;
  try {
    rows = WorkbookRowRange(ParseLeadingNumber(rowBox ? rowBox->text().toStdString() : "0"));
  } catch (const AppError&) {
  }
  if (!rows) {
    ShowMessage("Row: enter 0 for row 3, 999 for rows 3 to 647, or one row from 3 to 647.",
                MbOk | MbIconStop, Titles().RangeErrorTitle);
    return;
  }
  if (!host.AskSaveChanges()) return;

  // Everything is read and checked before the first file is written; the cells are let go
  // before the files are written, so the largest texts are never held more than twice.
  WorkbookImport import;
  {
    XlsxSheet sheet = ReadXlsxSheet(QString::fromStdString(*chosen), "Cases");
    if (!sheet.ok) {
      ShowMessage(sheet.error, MbOk | MbIconStop, Titles().ErrorTitle);
      return;
    }
    if (rows->second == kLastCaseRow && rows->first != rows->second &&
        sheet.cells.lastRow() > kLastCaseRow) {
      ShowMessage("The sheet \"Cases\" of " + QuotedName(name) + " holds rows past row " +
                      std::to_string(kLastCaseRow) + " (up to row " +
                      std::to_string(sheet.cells.lastRow()) + "); nothing was imported.",
                  MbOk | MbIconStop, Titles().ErrorTitle);
      return;
    }
    import = BuildWorkbookCases(std::move(sheet.cells), rows->first, rows->second, Project(),
                                Units().UnitSystem, NewProjectOptionsFromSettings(),
                                settings().FileExtension, path.parent_path());
  }
  int written = 0;
  try {
    WriteWorkbookCases(std::move(import.cases), path.parent_path(), [&](int row) {
      ++written;
      if (progress) progress->setText(QString::number(row) + ":completed");
      QApplication::processEvents();
    });
  } catch (const AppError& e) {
    ShowMessage("Error occurred: " + e.description() + " (" + std::to_string(e.number()) + ")",
                MbOk | MbIconStop, Titles().ErrorTitle);
  }
  host.ProjectReplaced();
  if (!import.problems.empty()) ShowImportSummary(import.problems, written);
}

}  // namespace tesk
