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

std::optional<QString> ScriptedDialogs::fileDialog(QWidget*, const FileDialogRequest& request)
{
    fileRequests.push_back(request);
    if (files_.empty())
        return std::nullopt;
    const auto [chosen, path] = files_.front();
    files_.pop_front();
    if (!chosen)
        return std::nullopt;
    return path;
}

int ScriptedDialogs::execModal(QDialog& dialog)
{
    modalShown.push_back(dialog.objectName());
    // TESK_UI_SNAPSHOT_DIR=<folder> keeps a picture of every dialog, to look at the layout.
    const QString snapshots = qEnvironmentVariable("TESK_UI_SNAPSHOT_DIR");
    if (!snapshots.isEmpty()) {
        dialog.adjustSize();
        dialog.grab().save(QString("%1/%2.png").arg(snapshots, dialog.objectName()));
    }
    if (modal_.empty()) {
        dialog.reject();
    } else {
        Action action = std::move(modal_.front());
        modal_.pop_front();
        action(dialog);
        if (dialog.isVisible())
            dialog.reject();
    }
    return dialog.result();
}

std::optional<QColor> ScriptedDialogs::colorDialog(QWidget*, const QColor&)
{
    if (colors_.empty())
        return std::nullopt;
    const std::optional<QColor> answer = colors_.front();
    colors_.pop_front();
    return answer;
}

ScriptedDialogs::Action AcceptDisclaimer(bool doNotShowAgain)
{
    return [doNotShowAgain](QDialog& d) {
        auto* dlg = qobject_cast<frmDisclaimer*>(&d);
        ASSERT_NE(dlg, nullptr) << "expected the disclaimer, got " << d.objectName().toStdString();
        dlg->chkShow->setChecked(doNotShowAgain);
        dlg->Command1->click();
    };
}

ScriptedDialogs::Action RefuseDisclaimer()
{
    return [](QDialog& d) {
        auto* dlg = qobject_cast<frmDisclaimer*>(&d);
        ASSERT_NE(dlg, nullptr) << "expected the disclaimer, got " << d.objectName().toStdString();
        dlg->cmdNoAccept->click();
    };
}

ScriptedDialogs::Action Describe(std::optional<std::string> title, std::optional<std::string> description,
                                 std::optional<int> units, DescClose close, bool setAsDefault)
{
    return [=](QDialog& d) {
        auto* dlg = qobject_cast<frmTESKDesc*>(&d);
        ASSERT_NE(dlg, nullptr) << "expected the description dialog, got " << d.objectName().toStdString();
        if (title)
            dlg->Text1->setText(QString::fromStdString(*title));
        if (description)
            dlg->Text2->setPlainText(QString::fromStdString(*description));
        if (units) {
            ASSERT_TRUE(dlg->Option1[*units]->isEnabled());
            dlg->Option1[*units]->setChecked(true);
        }
        dlg->chkDefault->setChecked(setAsDefault);
        switch (close) {
        case DescClose::OK: dlg->cmdOK->click(); break;
        case DescClose::Cancel: dlg->cmdCancel->click(); break;
        case DescClose::NextForm: dlg->cmdNext->click(); break;
        }
    };
}

ScriptedDialogs::Action CancelDialog()
{
    return [](QDialog& d) { d.reject(); };
}

} // namespace tesk::test
