#include "forms/ui/frmFENUParm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

#include "forms/FenuFormRules.h"
#include "forms/FormCalcs.h"
#include "forms/FormOpening.h"
#include "forms/FormsState.h"
#include "forms/VornaFormRules.h"
#include "forms/ui/FormPictures.h"
#include "forms/ui/ParameterFormRows.h"
#include "plots/PlanCoords.h"
#include "project/ProjectState.h"
#include "services/AppError.h"
#include "services/Messages.h"
#include "services/NumberText.h"
#include "services/Settings.h"
#include "services/ui/WindowServices.h"

namespace tesk {

namespace {

constexpr const char* kOptionGroups[] = {"optPrevMining", "optVertical"};
constexpr int kMaxRows = kFenuMaxEntries - 1;
constexpr int kLongwallPictures = 4;
const char* const kRowArrays[] = {"txtEntryCenters", "txtAdvXcutSpacing", "txtAdvXcutAngles"};

QString q(const std::string& s) { return QString::fromStdString(s); }

// Selects a box's whole text whenever it gains the focus.
class SelectAllOnFocus : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) SelectAllText();
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

frmFENUParm::frmFENUParm(QWidget* parent) : QDialog(parent), binder_(form_, FenuBindings()) {
  build();
  guard_ = new ParameterFormGuard(this, Acceptance,
                                  {[this] { return FENU_FormChanged(); }, [this] { FENU_SaveForm(); },
                                   [this] { return binder_.editedOnly([this] { return FENU_FormChanged(); }); }});
  Timer1 = guard_->Timer1;
  connectHandlers();
  connectButtons();
}

void frmFENUParm::build() {
  setObjectName("frmFENUParm");
  setWindowTitle("Input Longwall Gate Parameters");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  form_ = BuildForm(this, Layout());

  auto* combo = form_.get<QComboBox>("Combo1");
  for (int n = 2; n <= kFenuMaxEntries; ++n) combo->addItem(QString::number(n));
  combo->setEditable(false);
  setVisible("txtNumberEntries", false);
  for (const char* hidden : {"txtRegion", "txtOption"}) {
    setVisible(hidden, false);
    setEnabled(hidden, false);
  }
  setVisible("Frame8", false);
  setEnabled("txtSF", false);
  for (const char* message : {"lblMessage1", "lblMessage"}) setVisible(message, false);
  // The column labels of the advanced frame stand over the entry lines.
  for (const char* label : {"Label13", "Label14"}) {
    form_.label(label)->setAutoFillBackground(true);
    form_.label(label)->raise();
  }
  for (const char* under : {"lblXcutSpacingB", "Label20"})
    form_.label(under)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // "Set ... automatically": the caption stands left of its box.
  for (const char* automatic : {"chkArch", "chkAMZ"}) form_.check(automatic)->setLayoutDirection(Qt::RightToLeft);
  for (int i = 1; i <= kMaxRows; ++i) {
    QLineEdit* pillar = form_.box("Text15", i);
    pillar->setText(QString("P%1").arg(i));
    pillar->setAlignment(Qt::AlignCenter);
    pillar->setFocusPolicy(Qt::NoFocus);
    QPalette grey = pillar->palette();
    grey.setColor(QPalette::Base, QColor(192, 192, 192));
    pillar->setPalette(grey);
  }
  QLineEdit* ratio = form_.box("Text10");
  ratio->setFrame(false);
  QPalette black = ratio->palette();
  black.setColor(QPalette::Text, Qt::black);
  ratio->setPalette(black);
  for (int i = 0; i < kLongwallPictures; ++i) {
    auto* picture = form_.get<PictureBox>(FormSnapshot::ElementName("Picture1", i));
    picture->setPainter([i](QPainter& p, const QRect& r) { PaintConfigurationPicture(p, r, i); });
    picture->setVisible(i == 0);
  }
  auto* progress = form_.get<QPlainTextEdit>("txtProgress");
  progress->setReadOnly(true);
  progress->setPlainText("Progress...\n");
  auto* ok = form_.get<QPushButton>("cmdOK");
  ok->setDefault(true);
  ok->setAutoDefault(true);
  SetFormHeight();
}

void frmFENUParm::connectHandlers() {
  auto onText = [this](QLineEdit* box, std::function<void()> handler) {
    connect(box, &QLineEdit::textChanged, this, [this, handler] {
      if (!FormLoading) guarded(handler);
    });
  };
  auto onCheck = [this](const char* name, std::function<void()> handler) {
    connect(form_.check(name), &QCheckBox::toggled, this, [this, handler] { guarded(handler); });
  };
  auto ratioAndArch = [this] {
    Calc_Ext_Ratio();
    automaticArch();
  };

  connect(form_.get<QComboBox>("Combo1"), &QComboBox::currentIndexChanged, this,
          [this] { guarded([this] { Combo1_Click(); }); });
  onText(form_.box("txtDepthCover"), [this] {
    automaticBreadth();
    automaticArch();
  });
  for (const char* name : {"txtXcutAngle", "txtEntryWidth", "txtXcutSpacing"}) onText(form_.box(name), ratioAndArch);
  struct RowArray {
    const char* box;
    const char* equal;
    bool arch;
  };
  for (const RowArray& a : {RowArray{"txtEntryCenters", "chkEqualCenters", true},
                            RowArray{"txtAdvXcutSpacing", "chkEqualSpacing", false},
                            RowArray{"txtAdvXcutAngles", "chkEqualAngles", false}}) {
    for (int i = 1; i <= kMaxRows; ++i)
      onText(form_.box(a.box, i), [this, a, i] {
        Calc_Ext_Ratio();
        if (i == 1 && form_.check(a.equal)->isChecked()) CopyRowOne(form_, a.box, rowsInUse());
        if (a.arch) automaticArch();
      });
    onCheck(a.equal, [this, a] { equalRowsClick(a.equal, a.box); });
  }
  // These run also while the form loads.
  auto always = [this](const char* name, std::function<void()> handler) {
    connect(form_.box(name), &QLineEdit::textChanged, this, [this, handler] { guarded(handler); });
  };
  always("txtExtentFirstGob", [this] { SetSecondPanelState(); });
  always("txtCMRR1", [this] { ShowSuggestedTailgateSF(); });
  always("txtCMRR2", [this] { setIfDifferent("txtCMRR1", form_.box("txtCMRR2")->text()); });
  onCheck("chkAdvanced", [this] {
    SetAdvancedGeometry();
    Calc_Ext_Ratio();
  });
  onCheck("chkMultiple", [this] {
    SetMultiSeamTabs();
    SetFormHeight();
  });
  onCheck("chkArch", [this] {
    setEnabled("txtArchFactor", !form_.check("chkArch")->isChecked());
    automaticArch();
  });
  onCheck("chkAMZ", [this] {
    setEnabled("txtBreadthAMZ", !form_.check("chkAMZ")->isChecked());
    automaticBreadth();
  });
  onCheck("chkCMRRManual1", [this] { manualClick(1); });
  onCheck("chkCMRRManual2", [this] { manualClick(2); });
  OnOptionClick(form_.group("optVertical"), [this](int) { guarded([this] { FENU_SetYORBPicture(); }); });
  OnOptionClick(form_.group("optPrevMining"), [this](int) {
    guarded([this] {
      FENU_SetYORBPicture();
      SetYORBRemnantState();
    });
  });

  auto* selectAll = new SelectAllOnFocus(this);
  for (const auto& [name, w] : form_.all())
    if (qobject_cast<QLineEdit*>(w) && !qobject_cast<QLineEdit*>(w)->isReadOnly()) w->installEventFilter(selectAll);
}

// ---- Reading controls ----

double frmFENUParm::value(const std::string& name) const {
  return ParseLeadingNumber(form_.box(name)->text().toStdString());
}

double frmFENUParm::value(const std::string& name, int index) const {
  return ParseLeadingNumber(form_.box(name, index)->text().toStdString());
}

void frmFENUParm::setVisible(const std::string& name, bool visible) const { form_.widget(name)->setVisible(visible); }
void frmFENUParm::setEnabled(const std::string& name, bool enabled) const { form_.widget(name)->setEnabled(enabled); }

int frmFENUParm::entryCount() const { return RoundToInt16(value("txtNumberEntries")); }
int frmFENUParm::rowsInUse() const { return std::clamp(entryCount() - 1, 0, kMaxRows); }
int frmFENUParm::storedRows() const { return std::clamp(Project().FenuFormData.NumberEntries - 1, 0, kMaxRows); }

FormSnapshot frmFENUParm::snapshot() const { return ReadSnapshot(form_, kOptionGroups); }

void frmFENUParm::guarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const AppError& e) {
    ShowMessage("Error FENUParm: " + e.description(), MbOk | MbIconStop, Titles().ErrorTitle);
  }
}

// ---- Load steps ----

void frmFENUParm::FillControls() {
  auto* combo = form_.get<QComboBox>("Combo1");
  if (combo->currentIndex() != 0)
    combo->setCurrentIndex(0);
  else
    guarded([this] { Combo1_Click(); });
  {
    FormLoadingScope loading(FormLoading);
    ParametersSaved = false;
    FENU_LoadForm();
    SetMultiSeamTabs();
    QTabWidget* tabs = form_.tabs("SSTab1");
    if (tabs->currentIndex() != 0)
      tabs->setCurrentIndex(0);
    else
      SSTab1_Click(0);
    guarded([this] {
      Calc_Ext_Ratio();
      SetAdvancedGeometry();
    });
  }
  guarded([this] {
    automaticArch();
    automaticBreadth();
    ShowSuggestedTailgateSF();
  });
  FixTabStops();
  guarded([this] { SetSecondPanelState(); });
  SetFormHeight();
  binder_.noteLoaded();
}

void frmFENUParm::FENU_LoadForm() {
  ProjectState& p = Project();
  const FenuRecordSet saved{&p.FenuFormData, &p.FenuYorbFormData};
  const int units = Units().UnitSystem;
  const int rows = storedRows();
  binder_.load(saved, kFenuGeometry, rows, units);
  binder_.load(saved, kFenuCount, rows, units);
  // The list offers 2 to 6 and accepts only its items; a stored count outside (files may hold 1)
  // takes the nearest item, and the hidden box follows, so the count shown is the one used.
  auto* combo = form_.get<QComboBox>("Combo1");
  const int item = std::clamp(static_cast<int>(p.FenuFormData.NumberEntries), 2, kFenuMaxEntries) - 2;
  if (combo->currentIndex() != item)
    combo->setCurrentIndex(item);
  else
    guarded([this] { Combo1_Click(); });
  binder_.load(saved, kFenuFlags, rows, units);
  binder_.load(saved, kFenuDefaults, rows, units);
  binder_.load(saved, kFenuRows, rows, units);
  binder_.load(saved, kFenuRoof, rows, units);
  binder_.load(saved, kFenuYorbRoof, rows, units);
  guarded([this] { FENU_SetEntryCount(entryCount()); });
  binder_.load(saved, kFenuPanels, rows, units);
  binder_.load(saved, kFenuYorbLayout, rows, units);
  binder_.load(saved, kFenuYorbValues, rows, units);
  binder_.load(saved, kFenuRoofIndex, rows, units);
  // The manual boxes' click handlers run even when the box already showed the value.
  binder_.load(saved, kFenuManual1, rows, units);
  guarded([this] { manualClick(1); });
  binder_.load(saved, kFenuManual2, rows, units);
  guarded([this] { manualClick(2); });
}

void frmFENUParm::FENU_SaveForm() {
  ProjectState& p = Project();
  FenuRecordSet saved{&p.FenuFormData, &p.FenuYorbFormData};
  binder_.store(saved, rowsInUse(), [](const FieldBinding<FenuRecordSet>& b) { return b.group != kFenuManual2; });
  p.FenuFormData.LoadingSelection = 3;
  p.ProjectSaved = false;
  p.ProjectEmpty = false;
  ParametersSaved = true;
  if (SetMainFormCaption) SetMainFormCaption();
}

bool frmFENUParm::FENU_FormChanged() const {
  ProjectState& p = Project();
  const FenuRecordSet saved{&p.FenuFormData, &p.FenuYorbFormData};
  const bool multiple = form_.check("chkMultiple")->isChecked();
  return binder_.changed(saved, storedRows(), [multiple](const FieldBinding<FenuRecordSet>& b) {
    return b.group != kFenuManual2 && (multiple || !IsFenuMultipleSeamGroup(b.group));
  });
}

void frmFENUParm::FENU_FormToInput() {
  ProjectState& p = Project();
  FenuData& in = p.FenuInput;
  FenuRecordSet working{&in, &p.FenuYorbInput};
  const int rows = rowsInUse();
  // The layout and widths go with the multiple-seam run; the roof rating, its region and option
  // and the manual flag (second box last) always.
  binder_.store(working, rows, [](const FieldBinding<FenuRecordSet>& b) {
    return b.group != kFenuYorbLayout && b.group != kFenuYorbValues;
  });
  RowGeomRec& geom = Plan().FenuRowGeom;
  const bool advanced = in.AdvancedGeometry != 0;
  for (int i = 1; i <= rows; ++i) {
    geom.RowXcutSpacing(i) = static_cast<float>(advanced ? in.AdvXcutSpacing(i) : in.XcutSpacing);
    geom.RowXcutAngle(i) = static_cast<float>(advanced ? in.AdvXcutAngles(i) : in.XcutAngle);
  }
  FenuRunSettings(in, p.FenuFormData, false);
}

void frmFENUParm::FENU_FormToYORB() {
  ProjectState& p = Project();
  FenuRecordSet working{&p.FenuInput, &p.FenuYorbInput};
  binder_.store(working, 0, [](const FieldBinding<FenuRecordSet>& b) {
    return IsFenuYorbGroup(b.group) && b.group != kFenuManual1;
  });
}

// ---- Validation ----

void frmFENUParm::showFailure(const RuleFailure& failure) {
  ShowMessage(failure.message, MbOk | MbIconStop, Titles().RangeErrorTitle);
  QTabWidget* tabs = form_.tabs("SSTab1");
  if (!tabs->isTabVisible(failure.tab)) return;
  tabs->setCurrentIndex(failure.tab);
  QWidget* w = form_.widget(failure.objectName());
  if (!w) return;
  // The breadth lives in a frame that is otherwise never shown: bring it up so the box can take
  // the focus the message points at.
  for (QWidget* up = w->parentWidget(); up && up != tabs; up = up->parentWidget())
    if (up->isHidden() && up->objectName() == "Frame8") up->setVisible(true);
  if (w->isVisibleTo(tabs) && w->isEnabled()) w->setFocus();
}

bool frmFENUParm::FENU_ValidateForm() {
  const auto failure = tesk::FENU_ValidateForm(snapshot());
  if (failure) showFailure(*failure);
  return !failure;
}

bool frmFENUParm::FENU_ValidateYORB() {
  const auto failure = tesk::FENU_ValidateYORB(snapshot());
  if (failure) showFailure(*failure);
  return !failure;
}

// ---- Layout and derived values ----

void frmFENUParm::FENU_SetEntryCount(int count) {
  const int n = std::clamp(count, 2, kFenuMaxEntries);
  for (int i = 1; i <= kFenuMaxEntries; ++i) {
    for (const char* line : {"Line1", "Line2"}) setVisible(FormSnapshot::ElementName(line, i), i <= n);
    if (i > kMaxRows) continue;
    setVisible(FormSnapshot::ElementName("Text15", i), i <= n - 1);
    for (const char* array : kRowArrays) setVisible(FormSnapshot::ElementName(array, i), i <= n - 1);
  }
  for (const char* array : kRowArrays) {
    const double first = value(array, 1);
    for (int i = 2; i <= n - 1; ++i)
      if (first != 0 && value(array, i) == 0) form_.box(array, i)->setText(form_.box(array, 1)->text());
  }
}

void frmFENUParm::SetMultiSeamTabs() {
  const bool multiple = form_.check("chkMultiple")->isChecked();
  QTabWidget* tabs = form_.tabs("SSTab1");
  tabs->setTabVisible(2, !multiple);
  tabs->setTabVisible(3, multiple);
  setVisible("lblMessage1", multiple);
}

void frmFENUParm::SetAdvancedGeometry() {
  const bool advanced = form_.check("chkAdvanced")->isChecked();
  setVisible("frmAdvanced", advanced);
  for (const char* name : {"lblXcutAngle", "txtXcutAngle", "lblXcutSpacingA", "lblXcutSpacingB", "txtXcutSpacing"})
    setEnabled(name, !advanced);
  if (!advanced) return;
  for (int i = 1; i <= rowsInUse(); ++i) {
    if (value("txtAdvXcutAngles", i) == 0) form_.box("txtAdvXcutAngles", i)->setText("90");
    if (value("txtAdvXcutSpacing", i) == 0)
      form_.box("txtAdvXcutSpacing", i)->setText(form_.box("txtXcutSpacing")->text());
  }
}

void frmFENUParm::SetFormHeight() {
  const bool tall = form_.check("chkMultiple")->isChecked() && settings().Ruv2DViewProgress == 1;
  SetClientSizeTwips(this, 11295, tall ? 9540 : 8400);
}

void frmFENUParm::SetFormHeightSolve() {
  const bool tall = Project().FenuInput.MultipleSeam != 0 && settings().Ruv2DViewProgress == 1;
  SetClientSizeTwips(this, 11295, tall ? 9540 : 8400);
}

void frmFENUParm::FENU_SetYORBPicture() {
  const int index = YorbPictureIndexOf(GetArrayIndex(form_.group("optVertical")),
                                       GetArrayIndex(form_.group("optPrevMining")), false);
  for (int i = 0; i < kLongwallPictures; ++i) setVisible(FormSnapshot::ElementName("Picture1", i), i == index);
  Forms().YorbPictureIndex = static_cast<int16_t>(index);
}

void frmFENUParm::SetYORBRemnantState() { SetPrevMiningState(form_); }

void frmFENUParm::SetSecondPanelState() {
  const bool second = value("txtExtentFirstGob") > 0;
  if (!second) form_.box("txtExtentSecondGob")->setText("0");
  for (const char* name : {"txtExtentSecondGob", "txtAbutmentAngleSecondGob"}) setEnabled(name, second);
  setVisible("lblMessage", !second);
}

void frmFENUParm::ShowSuggestedTailgateSF() {
  setIfDifferent("txtCMRR2", form_.box("txtCMRR1")->text());
  const double v = value("txtCMRR1");
  if (v < 0 || v > 100) {
    ShowMessage("Invalid CMRR", MbOk | MbIconStop, Titles().RangeErrorTitle);
    // Emptying the box runs this again on the empty text: both boxes empty, the factor 2.
    form_.box("txtCMRR1")->setText("");
    return;
  }
  form_.box("txtSF")->setText(q(DecimalPointText(tesk::SuggestedTailgateSF(v))));
}

// A text assigned from code raises a change only when it differs; that ends the mirroring.
void frmFENUParm::setIfDifferent(const char* name, const QString& text) {
  if (form_.box(name)->text() != text) form_.box(name)->setText(text);
}

int frmFENUParm::shownConfigurationPicture() const {
  for (int i = 0; i < kLongwallPictures; ++i)
    if (!form_.widget("Picture1", i)->isHidden()) return i;
  return -1;
}

std::int32_t frmFENUParm::Calc_AMZ(double depth) const { return tesk::Calc_AMZ(depth, Units().UnitSystem); }

float frmFENUParm::Calc_Arch() const {
  std::vector<double> centres;
  for (int i = 1; i <= rowsInUse(); ++i) centres.push_back(value("txtEntryCenters", i));
  return tesk::Calc_Arch(centres, value("txtDepthCover"), Units().UnitSystem);
}

void frmFENUParm::Calc_Ext_Ratio() {
  std::vector<double> centres, spacing, angles;
  for (int i = 1; i <= rowsInUse(); ++i) {
    centres.push_back(value("txtEntryCenters", i));
    spacing.push_back(value("txtAdvXcutSpacing", i));
    angles.push_back(value("txtAdvXcutAngles", i));
  }
  ExtRatioInput in;
  in.Breadth = value("txtBreadthAMZ");
  in.EntryWidth = value("txtEntryWidth");
  in.XcutSpacing = value("txtXcutSpacing");
  in.XcutAngle = value("txtXcutAngle");
  in.Advanced = form_.check("chkAdvanced")->isChecked();
  in.EntryCenters = centres;
  in.AdvXcutSpacing = spacing;
  in.AdvXcutAngles = angles;
  form_.box("Text10")->setText(q(tesk::Calc_Ext_Ratio(in).text()));
}

// The tab control keeps the controls of the pages not shown out of the Tab order by itself.
void frmFENUParm::FixTabStops() {}

void frmFENUParm::Combo1_Click() {
  form_.box("txtNumberEntries")->setText(form_.get<QComboBox>("Combo1")->currentText());
  FENU_SetEntryCount(entryCount());
  equalRowsClick("chkEqualCenters", "txtEntryCenters");
  if (FormLoading) return;
  Calc_Ext_Ratio();
  automaticArch();
}

void frmFENUParm::equalRowsClick(const char* check, const char* array) {
  ApplyEqualRows(form_, check, array, rowsInUse());
}

void frmFENUParm::manualClick(int box) {
  const bool manual = form_.check(box == 1 ? "chkCMRRManual1" : "chkCMRRManual2")->isChecked();
  // The two manual boxes are one setting shown on two pages.
  QCheckBox* other = form_.check(box == 1 ? "chkCMRRManual2" : "chkCMRRManual1");
  if (other->isChecked() != manual) other->setChecked(manual);
  setEnabled(box == 1 ? "txtCMRR1" : "txtCMRR2", manual);
  setEnabled(box == 1 ? "cmdCMRR1" : "cmdCMRR2", !manual);
}

void frmFENUParm::automaticArch() {
  if (form_.check("chkArch")->isChecked()) form_.box("txtArchFactor")->setText(q(DecimalPointText(Calc_Arch())));
}

void frmFENUParm::automaticBreadth() {
  if (form_.check("chkAMZ")->isChecked())
    form_.box("txtBreadthAMZ")->setText(q(DecimalPointText(Calc_AMZ(value("txtDepthCover")))));
}

}  // namespace tesk
