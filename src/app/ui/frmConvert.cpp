/*
 * Lets the user switch the open project to the other of two unit systems. The constructor
 * preselects the system not in use; pressing Convert hands the current and the chosen system to
 * the conversion, reports the outcome and closes. The file option lives in a static member, read
 * when the dialog is built and written back however it closes.
 */
#include "app/ui/frmConvert.h"

#include "project/ProjectState.h"
#include "project/UnitConversion.h"
#include "services/Messages.h"
#include "services/UnitLabels.h"
#include "services/ui/WindowServices.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tesk {

int frmConvert::ConvertFileOption = 0;

namespace {

// The index helpers work on a list of plain buttons; the list order makes a button's place its
// option number, 0 or 1.
QList<QAbstractButton*> group(const std::array<QRadioButton*, 2>& buttons) {
  return {buttons[0], buttons[1]};
}

}  // namespace

frmConvert::frmConvert(std::function<void()> converted, QWidget* parent)
    : QDialog(parent), converted_(std::move(converted)) {
  setObjectName("frmConvert");
  setWindowTitle("File Conversion Utility");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);

  Frame1 = new QGroupBox("Units", this);
  Frame1->setObjectName("Frame1");
  const char* unitCaptions[] = {"feet, psi, pcf", "meters, MPa, kN/m3"};
  auto* unitsBox = new QVBoxLayout(Frame1);
  for (int i = 0; i < 2; ++i) {
    // The frame as parent makes each pair its own exclusive group, so choosing a unit leaves the
    // file option alone.
    Option1[i] = new QRadioButton(unitCaptions[i], Frame1);
    Option1[i]->setObjectName(QString("Option1_%1").arg(i));
    unitsBox->addWidget(Option1[i]);
  }
  Frame3 = new QGroupBox("File options", this);
  Frame3->setObjectName("Frame3");
  const char* fileCaptions[] = {"Load converted project ", "Keep original project"};
  auto* fileBox = new QVBoxLayout(Frame3);
  for (int i = 0; i < 2; ++i) {
    Option2[i] = new QRadioButton(fileCaptions[i], Frame3);
    Option2[i]->setObjectName(QString("Option2_%1").arg(i));
    fileBox->addWidget(Option2[i]);
  }

  Command2 = new QPushButton("Convert", this);
  Command2->setObjectName("Command2");
  Command2->setDefault(true);
  Command1 = new QPushButton("Cancel", this);
  Command1->setObjectName("Command1");
  Command3 = new QPushButton("Help", this);
  Command3->setObjectName("Command3");
  connect(Command2, &QPushButton::clicked, this, [this] { Convert(); });
  connect(Command1, &QPushButton::clicked, this, &QDialog::reject);  // Esc presses it too
  connect(Command3, &QPushButton::clicked, this, [] { ShowHelpHint(); });

  auto* groups = new QHBoxLayout;
  groups->addWidget(Frame1);
  groups->addWidget(Frame3);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {Command2, Command1, Command3}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(groups);
  layout->addStretch();
  layout->addLayout(buttons);
  // 5685 x 3030 twips outside; grown where this platform's fonts need more.
  resize(373, 175);
  // Each side takes the larger value: a size hint of 400 by 160 gives 400 by 175.
  setFixedSize(sizeHint().expandedTo(QSize(373, 175)));

  SetMessageTitles(13);
  AddHistory("Loading File Conversion Form");
  // With unit system 0 in force, Option1[0] is cleared and disabled and Option1[1] is checked, so
  // Convert gets 1 as its target.
  for (int i = 0; i < 2; ++i) {
    // The other system is preselected; the current one cannot be chosen.
    const bool current = i == Units().UnitSystem;
    Option1[i]->setChecked(!current);
    Option1[i]->setEnabled(!current);
  }
  SetArrayIndex(group(Option2), ConvertFileOption);
  Option2[1]->setEnabled(false);
  CenterForm(this);
}

void frmConvert::Convert() {
  const int target = GetArrayIndex(group(Option1));
  if (ConvertProjectUnits(Project(), Units().UnitSystem, static_cast<int16_t>(target))) {
    // Runs before the message box, so the caller has reacted to the conversion while the box is
    // still open.
    if (converted_) converted_();
    ShowMessage(kConversionDoneMessage, MbOk);
  } else {
    ShowMessage(kConversionFailedMessage, MbOk);
  }
  // The dialog closes after a failure too; another try means opening it again.
  accept();
}

void frmConvert::done(int result) {
  // Accepting, rejecting and the close box all pass through here, so a cancelled dialog remembers
  // its file option as well.
  ConvertFileOption = GetArrayIndex(group(Option2));
  QDialog::done(result);
}

}  // namespace tesk
