#pragma once
// The settings dialog: edits copies of the [Settings] values; OK checks them, stores them,
// applies them to the main window at once and writes the section. The history font is the
// exception: "&History Font" sets it at once, whatever closes the dialog.
#include "services/ui/FormBuilder.h"

#include <QDialog>

#include <functional>

namespace tesk {

class AppDialogs;

// What the dialog applies to the main window.
struct SettingsHost {
  std::function<void()> applyMainSettings;  // history pane and its menu entries, maximised, toolbar
  std::function<void()> applyDisplayFont;   // the history pane's font
};

class frmSet : public QDialog {
  Q_OBJECT
 public:
  frmSet(AppDialogs& dialogs, SettingsHost host, QWidget* parent = nullptr);

  static const std::vector<ControlSpec>& Layout();
  const BuiltForm& controls() const { return form_; }
  bool Modified() const { return modified_; }

  void done(int result) override;

 private:
  void Form_Load();
  void cmdOK_Click();
  void cmdSetPath_Click();
  void Command5_Click();
  void cmdSelect_Click();
  void EnableShortNames();
  void chkDispHist_Click();
  void CopyOut();

  AppDialogs& dialogs_;
  SettingsHost host_;
  BuiltForm form_;
  bool modified_ = false;
  bool loading_ = false;
  bool unloaded_ = false;
};

}  // namespace tesk
