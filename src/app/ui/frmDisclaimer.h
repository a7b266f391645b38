#pragma once
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace tesk {

// The liability disclaimer. Accepting closes it with Accepted; every other way out
// (the refusing button, Enter, Esc, the window's close box) is a refusal.
class frmDisclaimer : public QDialog {
  Q_OBJECT
 public:
  explicit frmDisclaimer(QWidget* parent = nullptr);

  bool accepted() const { return accepted_; }
  bool acceptOnce() const;  // "do not show this disclaimer again" ticked

  QLabel* lblDisclaimer = nullptr;
  QCheckBox* chkShow = nullptr;
  QPushButton* cmdNoAccept = nullptr;
  QPushButton* Command1 = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  bool accepted_ = false;
};

}  // namespace tesk

namespace tesk {
class AppDialogs;
// Shows the disclaimer modally. True when the user accepted; accepting with the box ticked
// hides the disclaimer from the next start on.
bool ShowDisclaimer(AppDialogs& dialogs, QWidget* parent);
}  // namespace tesk
