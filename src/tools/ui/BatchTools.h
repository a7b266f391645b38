#pragma once
// The two hidden tools of the options dialog: the CSV batch run (each case through the real
// development form and its results window) and the case import from a workbook. The main window
// lends its project commands through BatchToolsHost; the file dialog is the program's AppDialogs.
#include <functional>

class QWidget;

namespace tesk {

class AppDialogs;

// What the tools need of the main window.
class BatchToolsHost {
 public:
  virtual ~BatchToolsHost() = default;
  // The save question about a modified project; false when the user cancelled (or the save failed).
  virtual bool AskSaveChanges() = 0;
  // File > New with the name reset to "Untitled" and the unit system kept.
  virtual void FileNew() = 0;
  // Saves under CurrentFileName without asking for a name; reports its own failure.
  virtual bool FileMenuSave() = 0;
  // The open project was replaced behind the main window's back: caption and Input menu.
  virtual void ProjectReplaced() = 0;
};

// Click handler of cmdImportProcCSV: asks, lets the user choose the file, asks to save a changed
// project, then runs every case with BatchMode set (reset however the run ends).
void BatchProcessCSV(QWidget* optionsDialog, AppDialogs& dialogs, BatchToolsHost& host);

// Click handler of cmdImport: asks, lets the user choose an .xlsx workbook, asks to save a changed
// project, reads the rows the hidden row box Text3 names and writes one project file per row into
// the workbook's folder. The hidden label Label4 shows each row as it is written.
void ImportCasesWorkbook(QWidget* optionsDialog, AppDialogs& dialogs, BatchToolsHost& host);

}  // namespace tesk
