#pragma once
// The program-options dialog: edits the [TESKOptions] values, written when OK closes it. Shown
// modeless with the main window disabled behind it.
#include "services/ui/FormBuilder.h"

#include <QDialog>

#include <functional>
#include <vector>

namespace tesk {

class AppDialogs;

// Commands of other subsystems that the dialog's buttons run, set once at start-up. A button
// whose command is not set stays disabled. Each gets the dialog as the owner of its windows.
struct OptionsCommands {
  std::function<void(QWidget* dialog)> FileAssoc;         // "Create File Association"
  std::function<void(QWidget* dialog)> FileAssocCurUser;  // "... - Current User"
  std::function<void(QWidget* dialog)> BatchProcessCSV;   // hidden "Import and Process CSV file"
  std::function<void(QWidget* dialog)>
      ImportCasesWorkbook;  // hidden "Import Excel Row (not Visible)"
};
OptionsCommands& OptionsDialogCommands();

class frmTESKOpts : public QDialog {
  Q_OBJECT
 public:
  explicit frmTESKOpts(AppDialogs& dialogs, QWidget* parent = nullptr);

  static const std::vector<ControlSpec>& Layout();
  const BuiltForm& controls() const { return form_; }

  // The window's event handlers; public so that tests and the batch tools reach them.
  void Form_Load();
  void Command2_Click();  // OK
  void Command1_Click();  // Cancel
  void cmdCMRR1_Click();
  void cmdImportProcCSV_Click();
  void cmdImport_Click();
  bool ValidateOptions();
  bool Modified() const { return modified_; }

  void done(int result) override;

 private:
  void CopyIn();
  void CopyOut();
  void optMining_Click(int index);
  void Check5_Click();
  void SetMultiSeamCaption();
  void runCommand(std::function<void(QWidget*)> OptionsCommands::*command);

  AppDialogs& dialogs_;
  BuiltForm form_;
  bool modified_ = false;
  bool unloaded_ = false;
};

}  // namespace tesk
