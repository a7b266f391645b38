/*
 * Shows the terms of use and reports whether the user agreed. The dialog starts out as refused and
 * only the accepting button changes that, so the other ways of closing it need no handling.
 * ShowDisclaimer runs it, then reads the flag and, after an acceptance, the check box; a ticked
 * box clears the setting that the main window tests at start-up. The dialog takes its height from
 * the wrapped text and centres itself when shown.
 */
#include "app/ui/frmDisclaimer.h"

#include "app/AppTexts.h"
#include "services/ui/AppDialogs.h"
#include "services/Messages.h"
#include "services/Settings.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace tesk {
namespace {

QFont disclaimerFont() {
  // Courier New where installed, else the system's fixed-pitch font.
  QFont font = QFontDatabase::families().contains("Courier New")
                   ? QFont("Courier New")
                   : QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSizeF(9.75);
  return font;
}

}  // namespace

frmDisclaimer::frmDisclaimer(QWidget* parent) : QDialog(parent) {
  setObjectName("frmDisclaimer");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(QString::fromStdString(DisclaimerCaption(Titles().ExeNameUpper)));

  lblDisclaimer = new QLabel(this);
  lblDisclaimer->setObjectName("lblDisclaimer");
  lblDisclaimer->setFont(disclaimerFont());
  lblDisclaimer->setWordWrap(true);
  // The label needs plain \n line ends; trimming drops blank lines at both ends of the text.
  lblDisclaimer->setText(QString::fromStdString(DisclaimerText()).replace("\r\n", "\n").trimmed());
  lblDisclaimer->setFrameShape(QFrame::StyledPanel);
  lblDisclaimer->setMargin(8);
  lblDisclaimer->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  chkShow = new QCheckBox(this);
  chkShow->setObjectName("chkShow");
  // A check box does not wrap; a label beside it carries the long text.
  auto* chkText = new QLabel(DisclaimerAcceptOnceText, this);
  chkText->setWordWrap(true);
  chkText->setBuddy(chkShow);

  cmdNoAccept = new QPushButton("Do not Accept and Exit", this);
  cmdNoAccept->setObjectName("cmdNoAccept");
  Command1 = new QPushButton("Accept and Continue", this);
  Command1->setObjectName("Command1");
  // Without auto-default this button does not take over Enter even when it has the focus;
  // accepting needs a click or the space bar.
  Command1->setAutoDefault(false);
  cmdNoAccept->setAutoDefault(true);
  cmdNoAccept->setDefault(true);

  auto* chkRow = new QHBoxLayout;
  chkRow->addWidget(chkShow, 0, Qt::AlignTop);
  chkRow->addWidget(chkText, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addWidget(cmdNoAccept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblDisclaimer, 1);
  layout->addLayout(chkRow);
  layout->addLayout(buttons);

  connect(cmdNoAccept, &QPushButton::clicked, this, &QDialog::reject);
  connect(Command1, &QPushButton::clicked, this, [this] {
    // Set before the dialog closes, since ShowDisclaimer reads this flag and not the dialog's
    // result code.
    accepted_ = true;
    accept();
  });
  // The text wraps at a fixed width and the dialog takes the height the text needs.
  lblDisclaimer->setFixedWidth(600);
  // Holds the dialog at the layout's size hint, so it follows the text and the user cannot resize
  // it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  cmdNoAccept->setFocus();
}

void frmDisclaimer::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // On a free area of 1920 by 1040 at the origin, a 640 by 480 dialog moves to (959, 519) minus
  // (319, 239), which is (640, 280).
  if (const QScreen* screen = this->screen()) {
    const QRect avail = screen->availableGeometry();
    move(avail.center() - rect().center());
  }
}

bool frmDisclaimer::acceptOnce() const { return chkShow->isChecked(); }

}  // namespace tesk

namespace tesk {

bool ShowDisclaimer(AppDialogs& dialogs, QWidget* parent) {
  frmDisclaimer dialog(parent);
  dialogs.execModal(dialog);
  if (!dialog.accepted()) return false;
  // The tick counts only together with acceptance: ticking the box and then refusing leaves the
  // setting as it was.
  if (dialog.acceptOnce()) {
    settings().ShowDisclaim = 0;
    SaveDefaultSettings(SettingsSectionNo);
  }
  return true;
}

}  // namespace tesk
