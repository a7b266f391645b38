/*
 * Lets the user edit the project's title, description, mining type and units in a dialog. The
 * constructor builds the controls and fills them from the shared project state, which then stays
 * untouched while the user edits. OK, Next Form, Cancel and the title bar's close button all end
 * in done(), which has unload() write the fields back, but only if OK or Next Form was pressed.
 * After that, done() calls the owner's menu callback and sets the pending flags that say whether
 * the parameter form is to follow.
 */
#include "app/ui/frmTESKDesc.h"

#include "project/ProjectState.h"
#include "services/Messages.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"
#include "services/ui/ControlFit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>

#include <algorithm>
#include <QVBoxLayout>

namespace tesk {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QString& t) { return t.toStdString(); }

}  // namespace

frmTESKDesc::frmTESKDesc(std::function<void()> fileNewKeepUnits, std::function<void()> setEditMenu,
                         QWidget* parent)
    : QDialog(parent),
      fileNewKeepUnits_(std::move(fileNewKeepUnits)),
      setEditMenu_(std::move(setEditMenu)) {
  setObjectName("frmTESKDesc");
  setWindowTitle("Project Description");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  Frame1 = new QGroupBox("Title and description", this);
  Frame1->setObjectName("Frame1");
  Text1 = new QLineEdit(Frame1);
  Text1->setObjectName("Text1");
  Text2 = new QPlainTextEdit(Frame1);
  Text2->setObjectName("Text2");
  Text2->setTabChangesFocus(true);
  auto* titleLabel = new QLabel("Title", Frame1);
  titleLabel->setBuddy(Text1);
  auto* descLabel = new QLabel("Description", Frame1);
  descLabel->setBuddy(Text2);
  auto* g1 = new QGridLayout(Frame1);
  g1->addWidget(titleLabel, 0, 0);
  g1->addWidget(Text1, 0, 1);
  g1->addWidget(descLabel, 1, 0, Qt::AlignTop);
  g1->addWidget(Text2, 1, 1);

  Frame2 = new QGroupBox("Project Type", this);
  Frame2->setObjectName("Frame2");
  optMining[0] = new QRadioButton("Development /  Room-and-Pillar", Frame2);
  optMining[1] = new QRadioButton("Longwall Gate", Frame2);
  optMining[1]->setEnabled(false);  // a longwall project comes from the options, not from here
  auto* g2 = new QVBoxLayout(Frame2);
  for (int i = 0; i < 2; ++i) {
    optMining[i]->setObjectName(QString("optMining_%1").arg(i));
    g2->addWidget(optMining[i]);
    // One click toggles both buttons, one off and one on; acting only on the one that goes on
    // gives a single call. loading_ keeps a value set by loadFromProject from being treated as a
    // choice by the user.
    connect(optMining[i], &QRadioButton::toggled, this, [this](bool on) {
      if (on && !loading_) optMiningClick();
    });
  }

  Frame3 = new QGroupBox("Project Options", this);
  Frame3->setObjectName("Frame3");
  chkPillarRec = new QCheckBox("Retreat Mining", Frame3);
  chkPillarRec->setObjectName("chkPillarRec");
  chkMultiple = new QCheckBox("Multiple Seam (Development)", Frame3);
  chkMultiple->setObjectName("chkMultiple");
  chkMultiple->setEnabled(false);
  auto* g3 = new QVBoxLayout(Frame3);
  g3->addWidget(chkPillarRec);
  g3->addWidget(chkMultiple);
  // Though hidden, the two boxes carry project values: loadFromProject ticks them and unload reads
  // them back, so without them those settings would not survive OK.
  Frame3->setVisible(false);

  chkDefault = new QCheckBox("Set As Default", this);
  chkDefault->setObjectName("chkDefault");

  Frame4 = new QGroupBox("Current units", this);
  Frame4->setObjectName("Frame4");
  Option1[0] = new QRadioButton("feet, lbs", Frame4);
  Option1[1] = new QRadioButton("meters, kN", Frame4);
  auto* g4 = new QVBoxLayout(Frame4);
  for (int i = 0; i < 2; ++i) {
    Option1[i]->setObjectName(QString("Option1_%1").arg(i));
    g4->addWidget(Option1[i]);
  }

  cmdOK = new QPushButton("OK", this);
  cmdOK->setObjectName("cmdOK");
  cmdOK->setDefault(true);
  cmdCancel = new QPushButton("Cancel", this);
  cmdCancel->setObjectName("cmdCancel");
  cmdHelp = new QPushButton("Help", this);
  cmdHelp->setObjectName("cmdHelp");
  cmdNext = new QPushButton("Next Form", this);
  cmdNext->setObjectName("cmdNext");

  auto* right = new QVBoxLayout;
  right->addWidget(Frame2);
  right->addWidget(Frame3);
  right->addWidget(Frame4);
  right->addWidget(chkDefault);
  right->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(Frame1, 1);
  top->addLayout(right);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdHelp);
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  buttons->addWidget(cmdNext);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(buttons);
  // Title and description keep the room they were designed with at a larger font.
  resize(ScaledToText(this, {680, 340}));

  connect(cmdOK, &QPushButton::clicked, this, [this] { closeWith(false); });
  connect(cmdNext, &QPushButton::clicked, this, [this] { closeWith(true); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdHelp, &QPushButton::clicked, this, [] { ShowHelpHint(); });
  connect(Text2, &QPlainTextEdit::textChanged, this, &frmTESKDesc::limitDescription);

  loadFromProject();
}

void frmTESKDesc::loadFromProject() {
  SetMessageTitles(1);
  AddHistory("Editing Project Description");
  descModified_ = false;

  ProjectState& p = Project();
  // With loading_ set, the signals that these assignments raise neither run optMiningClick nor
  // take back a description that is over the limit.
  loading_ = true;
  Text1->setText(q(p.ProjTitle));
  Text2->setPlainText(q(p.ProjDescription).replace("\r\n", "\n"));
  acceptedText_ = Text2->toPlainText();
  // Only development can be chosen here; any other stored type shows as longwall.
  optMining[p.TeskFormData.Method == 0 ? 0 : 1]->setChecked(true);
  chkPillarRec->setChecked(p.TeskFormData.PillarRecovery == 1);
  chkMultiple->setChecked(p.TeskFormData.MultipleSeam == 1);
  chkDefault->setChecked(p.TeskFormData.SetAsDefault == 1);
  setMultipleCaption();

  // A project that holds data offers no change of units.
  const int units = Units().UnitSystem;
  for (auto* o : Option1) o->setEnabled(!p.UnitsLocked);
  Option1[units == 1 ? 1 : 0]->setEnabled(true);
  Option1[units == 1 ? 1 : 0]->setChecked(true);
  loading_ = false;
}

void frmTESKDesc::optMiningClick() {
  const bool longwall = !optMining[0]->isChecked();
  if (longwall) chkPillarRec->setChecked(false);
  chkPillarRec->setEnabled(!longwall);
  chkMultiple->setEnabled(true);
  setMultipleCaption();
}

void frmTESKDesc::setMultipleCaption() {
  chkMultiple->setText(optMining[1]->isChecked() ? "Multiple Seam (Development)" : "Multiple Seam");
}

void frmTESKDesc::limitDescription() {
  // The limit holds for what the user types: an edit that makes the text longer than the
  // limit is taken back. A longer text loaded from a file stays whole and can be shortened.
  const QString text = Text2->toPlainText();
  // Growth is measured against the last accepted text, not just the limit. If the limit were 100
  // and a loaded text had 150 characters, deleting one passes with 149, but typing one more from
  // there is refused.
  if (!loading_ && text.size() > MaxDescriptionLength && text.size() > acceptedText_.size()) {
    // The caret goes back to where the rejected text was to be inserted.
    const int insertedAt = Text2->textCursor().position() - int(text.size() - acceptedText_.size());
    QSignalBlocker block(Text2);
    Text2->setPlainText(acceptedText_);
    QTextCursor cursor = Text2->textCursor();
    // With 100 characters accepted and the caret at 40, pasting 5 leaves the caret at 45 in a text
    // of 105; 45 - 5 gives 40 again. The clamp keeps the position inside the restored text.
    cursor.setPosition(std::clamp<int>(insertedAt, 0, acceptedText_.size()));
    Text2->setTextCursor(cursor);
    return;
  }
  acceptedText_ = text;
}

// descModified_ says that the user confirmed, not that a value differs; unload works that out.
// Both flags must be set before accept(), which runs done() at once.
void frmTESKDesc::closeWith(bool nextForm) {
  descModified_ = true;
  nextForm_ = nextForm;
  accept();
}

// unload comes first so that setEditMenu_ runs with the new values already in the project. Next
// Form leaves PendingParmForm true and OK leaves it false; after Cancel neither pending flag is
// touched here.
void frmTESKDesc::done(int result) {
  unload();
  if (descModified_) {
    if (setEditMenu_) setEditMenu_();
    ProjectState& p = Project();
    p.PendingDescForm = false;
    p.PendingParmForm = nextForm_;
  }
  QDialog::done(result);
}

void frmTESKDesc::unload() {
  if (unloaded_) return;
  unloaded_ = true;
  if (!descModified_) {
    AddHistory("Project Description Not Modified");
    return;
  }
  ProjectState& p = Project();
  // The controls are read into locals and compared before anything is stored; once UnitSystem or
  // the project fields below are assigned, the differences could no longer be seen.
  const int chosenUnits = Option1[1]->isChecked() ? 1 : 0;
  // One line: a line break in the title would shift every later item of the project file.
  const std::string title = s(Text1->text().remove('\r').remove('\n'));
  // The box holds single line ends while the project keeps CR LF; without converting back, an
  // untouched description of several lines would count as changed.
  const std::string description = s(Text2->toPlainText().replace("\n", "\r\n"));
  const int16_t method = optMining[0]->isChecked() ? 0 : 1;
  const int16_t recovery = chkPillarRec->isChecked() ? 1 : 0;
  const int16_t multiple = chkMultiple->isChecked() ? 1 : 0;
  // Only what the project file holds counts: closing with OK or "Next Form" after merely
  // looking must not make the next open or import offer to write over the file.
  const bool changed = chosenUnits != Units().UnitSystem || title != p.ProjTitle ||
                       description != p.ProjDescription || method != p.TeskFormData.Method ||
                       recovery != p.TeskFormData.PillarRecovery ||
                       multiple != p.TeskFormData.MultipleSeam;
  if (chosenUnits != Units().UnitSystem) {
    // The unit system is set before the callback runs, and the title, description and options are
    // stored after it, so whatever it resets in those fields is overwritten by what the user
    // entered.
    Units().UnitSystem = static_cast<int16_t>(chosenUnits);
    if (fileNewKeepUnits_) fileNewKeepUnits_();
  }
  p.ProjTitle = title;
  p.ProjDescription = description;
  p.TeskFormData.Method = method;
  p.TeskFormData.PillarRecovery = recovery;
  p.TeskFormData.MultipleSeam = multiple;
  p.TeskFormData.SetAsDefault = chkDefault->isChecked() ? 1 : 0;
  // The defaults are saved even when the project itself is unchanged, since SetAsDefault takes no
  // part in that comparison.
  if (p.TeskFormData.SetAsDefault == 1) {
    Settings& st = settings();
    st.ProjectMining = p.TeskFormData.Method;
    st.ProjectPillarRec = p.TeskFormData.PillarRecovery;
    st.ProjectMultiSeam = p.TeskFormData.MultipleSeam;
    SaveDefaultSettings(TeskOptionsSection);
  }
  if (!changed) {
    AddHistory("Project Description Not Modified");
    return;
  }
  AddHistory("Project Description Modified");
  p.ProjectSaved = false;
  p.ProjectEmpty = false;
  // From now on loadFromProject offers no other unit system, because the project counts as holding
  // data.
  p.UnitsLocked = true;
}

}  // namespace tesk
