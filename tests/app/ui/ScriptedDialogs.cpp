/*
 * Builds the actions that answer the main window's dialogs. Each function only returns a closure;
 * the dialog double runs it later with the dialog that was opened. The closure checks the dialog's
 * type, fills it and clicks a real button, so the dialog's own handlers run.
 */
#include "ScriptedDialogs.h"

#include "app/ui/frmDisclaimer.h"
#include "app/ui/frmTESKDesc.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace tesk::test {

ScriptedDialogs::Action AcceptDisclaimer(bool doNotShowAgain) {
  return [doNotShowAgain](QDialog& d) {
    // A wrong dialog gives null here, and the fatal assert leaves the action before a click.
    auto* dlg = qobject_cast<frmDisclaimer*>(&d);
    ASSERT_NE(dlg, nullptr) << "expected the disclaimer, got " << d.objectName().toStdString();
    dlg->chkShow->setChecked(doNotShowAgain);
    dlg->Command1->click();
  };
}

ScriptedDialogs::Action RefuseDisclaimer() {
  return [](QDialog& d) {
    auto* dlg = qobject_cast<frmDisclaimer*>(&d);
    ASSERT_NE(dlg, nullptr) << "expected the disclaimer, got " << d.objectName().toStdString();
    dlg->cmdNoAccept->click();
  };
}

ScriptedDialogs::Action Describe(std::optional<std::string> title,
                                 std::optional<std::string> description, std::optional<int> units,
                                 DescClose close, bool setAsDefault) {
  // Captured by copy, as the arguments are gone when the action runs.
  return [=](QDialog& d) {
    auto* dlg = qobject_cast<frmTESKDesc*>(&d);
    ASSERT_NE(dlg, nullptr) << "expected the description dialog, got "
                            << d.objectName().toStdString();
    if (title) dlg->Text1->setText(QString::fromStdString(*title));
    if (description) dlg->Text2->setPlainText(QString::fromStdString(*description));
    // The units value is an index into Option1, and its button must be enabled.
    if (units) {
      ASSERT_TRUE(dlg->Option1[*units]->isEnabled());
      dlg->Option1[*units]->setChecked(true);
    }
    // Set on every run, unlike the optional fields, so false also clears a ticked box.
    dlg->chkDefault->setChecked(setAsDefault);
    switch (close) {
      case DescClose::OK:
        dlg->cmdOK->click();
        break;
      case DescClose::Cancel:
        dlg->cmdCancel->click();
        break;
      case DescClose::NextForm:
        dlg->cmdNext->click();
        break;
    }
  };
}

}  // namespace tesk::test
