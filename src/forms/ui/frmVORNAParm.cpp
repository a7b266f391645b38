#include "forms/ui/frmVORNAParm.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

#include "forms/FormCalcs.h"
#include "forms/FormOpening.h"
#include "forms/FormsState.h"
#include "forms/ui/FormPictures.h"
#include "forms/ui/ParameterFormRows.h"
#include "plots/PlanCoords.h"
#include "project/ProjectState.h"
#include "services/AppError.h"
#include "services/Messages.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"
#include "services/ui/WindowServices.h"

namespace tesk {

namespace {

constexpr const char* kOptionGroups[] = {"optRuv", "optAnal", "optPrevMining", "optVertical"};
constexpr int kMaxRows = 9;

const char* const kTwoGobWarning =
    "In the TESK data base, of the 19 case histories of Active Retreat and Two Side Gobs under deep cover, only 7 "
    "were successful.  This extraction sequence should be accompanied by substantial side barrier pillars, or "
    "otherwise avoided.";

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

frmVORNAParm::frmVORNAParm(QWidget* parent) : QDialog(parent), binder_(form_, VornaBindings()) {
  build();
  guard_ = new ParameterFormGuard(
      this, Acceptance,
      {[this] { return VORNA_FormChanged(); }, [this] { VORNA_SaveForm(); },
       [this] { return binder_.editedOnly([this] { return VORNA_FormChanged(); }); }},
      [] { return Forms().BatchMode != 0; });
  connectHandlers();
  connectButtons();
}

void frmVORNAParm::build() {
  setObjectName("frmVORNAParm");
  setWindowTitle("Input Development and Pillar Recovery Parameters");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  form_ = BuildForm(this, Layout());

  auto* combo = form_.get<QComboBox>("Combo1");
  for (int n = 2; n <= 10; ++n) combo->addItem(QString::number(n));
  combo->setEditable(false);
  form_.widget("txtNumberEntries")->setVisible(false);
  for (const char* hidden : {"txtRegion", "txtOption"}) {
    form_.widget(hidden)->setVisible(false);
    form_.widget(hidden)->setEnabled(false);
  }
  form_.label("lblXcutSpacingB")->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  for (int i = 1; i <= kMaxRows; ++i) {
    QLineEdit* pillar = form_.box("Text15", i);
    pillar->setText(QString("P%1").arg(i));
    pillar->setAlignment(Qt::AlignCenter);
    QPalette grey = pillar->palette();
    grey.setColor(QPalette::Base, QColor(192, 192, 192));
    pillar->setPalette(grey);
  }
  form_.box("Text10")->setFrame(false);
  for (int i = 0; i < kLeavePillarDiagrams; ++i) {
    auto* picture = form_.get<PictureBox>(FormSnapshot::ElementName("Picture2", i));
    picture->setPainter([i](QPainter& p, const QRect& r) { PaintLeavePillarDiagram(p, r, i); });
    picture->setAccessibleName("Pillars left diagram");
    picture->setVisible(i == 0);
  }
  for (int i = 0; i < kConfigurationPictures; ++i) {
    auto* picture = form_.get<PictureBox>(FormSnapshot::ElementName("Picture1", i));
    picture->setPainter([i](QPainter& p, const QRect& r) { PaintConfigurationPicture(p, r, i); });
    picture->setAccessibleName("Multiple seam configuration");
    picture->setVisible(i == 4);
  }
  form_.widget("Picture3")->setAccessibleName("Plan preview");
  auto* progress = form_.get<QPlainTextEdit>("txtProgress");
  progress->setReadOnly(true);
  progress->setPlainText("Progress...\n");
  auto* ok = form_.get<QPushButton>("cmdOK");
  ok->setDefault(true);
  ok->setAutoDefault(true);
  SetFormHeight();
}

void frmVORNAParm::connectHandlers() {
  auto onText = [this](const char* name, std::function<void()> handler, bool always = false) {
    connect(form_.box(name), &QLineEdit::textChanged, this, [this, handler, always] {
      if (always || !FormLoading) guarded(handler);
    });
  };
  auto onCheck = [this](QCheckBox* box, std::function<void()> handler) {
    connect(box, &QCheckBox::toggled, this, [this, handler] { guarded(handler); });
  };
  auto archIfAuto = [this] {
    if (form_.check("chkArch")->isChecked())
      form_.box("txtArchFactor")->setText(q(DecimalPointText(Calc_Arch())));
  };

  connect(form_.get<QComboBox>("Combo1"), &QComboBox::currentIndexChanged, this, [this] { guarded([this] { Combo1_Click(); }); });

  onText("txtDepthCover", [this, archIfAuto] {
    if (form_.check("chkAMZ")->isChecked())
      form_.box("txtBreadthAMZ")->setText(q(DecimalPointText(Calc_AMZ(value("txtDepthCover")))));
    archIfAuto();
  });
  for (const char* name : {"txtXcutAngle", "txtEntryWidth", "txtXcutSpacing"})
    onText(name, [this, archIfAuto] {
      Calc_Ext_Ratio();
      archIfAuto();
    });
  struct RowArray {
    const char* box;
    const char* equal;
    bool arch;
  };
  for (const RowArray& a : {RowArray{"txtEntryCenters", "chkEqualCenters", true},
                            RowArray{"txtAdvXcutSpacing", "chkEqualSpacing", false},
                            RowArray{"txtAdvXcutAngles", "chkEqualAngles", false}})
    for (int i = 1; i <= kMaxRows; ++i)
      connect(form_.box(a.box, i), &QLineEdit::textChanged, this, [this, a, i, archIfAuto] {
        if (FormLoading) return;
        guarded([&] {
          Calc_Ext_Ratio();
          if (i == 1 && form_.check(a.equal)->isChecked()) copyRowOne(a.box);
          if (a.arch) archIfAuto();
        });
      });
  onText("txtExtentActiveGob", [this] { SetAnalysisLayout(); }, true);
  onText("txtBarrierFirstGob", [this] { SetRowAState(); }, true);
  onText("txtBarrierSecondGob", [this] { SetRowBState(); }, true);

  onCheck(form_.check("chkAdvanced"), [this] {
    SetAdvancedGeometry();
    Calc_Ext_Ratio();
  });
  onCheck(form_.check("chkAMZ"), [this] {
    const bool automatic = form_.check("chkAMZ")->isChecked();
    form_.box("txtBreadthAMZ")->setEnabled(!automatic);
    if (automatic) form_.box("txtBreadthAMZ")->setText(q(DecimalPointText(Calc_AMZ(value("txtDepthCover")))));
  });
  onCheck(form_.check("chkArch"), [this] {
    const bool automatic = form_.check("chkArch")->isChecked();
    form_.box("txtArchFactor")->setEnabled(!automatic);
    if (automatic) form_.box("txtArchFactor")->setText(q(DecimalPointText(Calc_Arch())));
  });
  onCheck(form_.check("chkCMRRManual1"), [this] {
    const bool manual = form_.check("chkCMRRManual1")->isChecked();
    setEnabled("txtCMRR", manual);
    setEnabled("cmdCMRR", !manual);
  });
  onCheck(form_.check("chkEqualAngles"), [this] { equalRowsClick("chkEqualAngles", "txtAdvXcutAngles"); });
  onCheck(form_.check("chkEqualCenters"), [this] { equalRowsClick("chkEqualCenters", "txtEntryCenters"); });
  onCheck(form_.check("chkEqualSpacing"), [this] { equalRowsClick("chkEqualSpacing", "txtAdvXcutSpacing"); });
  onCheck(form_.check("chkMultiple"), [this] {
    SetOptionalTabs();
    SetFormHeight();
  });
  onCheck(form_.check("chkPillarRec"), [this] { SetOptionalTabs(); });
  for (int i = 1; i <= kMaxRows + 1; ++i) onCheck(form_.check("chkPillarLeft", i), [this] { SetLeavePillarPicture(); });
  onCheck(form_.check("chkRowA"), [this] { rowClick("chkRowA", "lblwidRowA", "txtWidthA"); });
  onCheck(form_.check("chkRowB"), [this] { rowClick("chkRowB", "lblwidRowB", "txtWidthB"); });
  OnOptionClick(form_.group("optAnal"), [this](int) { guarded([this] { SetAnalysisLayout(); }); });
  OnOptionClick(form_.group("optPrevMining"), [this](int) {
    guarded([this] {
      VORNA_SetYORBPicture();
      SetPrevMiningInputs();
    });
  });
  OnOptionClick(form_.group("optVertical"), [this](int) { guarded([this] { VORNA_SetYORBPicture(); }); });

  // Boxes that select their whole text on focus; three multiple-seam boxes also drop keys that
  // would make them non-numeric.
  auto* selectAll = new SelectAllOnFocus(this);
  for (const char* name :
       {"txtEntryHeight", "txtDepthCover", "txtXcutAngle", "txtEntryWidth", "txtXcutSpacing", "txtNumberEntries",
        "txtCoalStrength", "txtUnitWeight", "txtBreadthAMZ", "txtArchFactor", "txtExtentActiveGob",
        "txtAbutmentAngleActiveGob", "txtExtentFirstGob", "txtAbutmentAngleFirstGob", "txtBarrierFirstGob",
        "txtSlabcutFirstGob", "txtExtentSecondGob", "txtAbutmentAngleSecondGob", "txtBarrierSecondGob",
        "txtSlabcutSecondGob", "txtWidthA", "txtWidthB", "txtInter", "txtSeam", "txtGobWidth", "txtCMRR",
        "txtRemnant", "txtGobWidth1", "txtGobWidth2"})
    form_.widget(name)->installEventFilter(selectAll);
  for (const char* array : {"txtEntryCenters", "txtAdvXcutSpacing", "txtAdvXcutAngles"})
    for (int i = 1; i <= kMaxRows; ++i) form_.widget(array, i)->installEventFilter(selectAll);
  for (const char* name : {"txtInter", "txtSeam", "txtGobWidth"}) InstallNumericKeyFilter(form_.box(name));
}

// ---- Reading controls ----

double frmVORNAParm::value(const std::string& name) const {
  return ParseLeadingNumber(form_.box(name)->text().toStdString());
}

double frmVORNAParm::value(const std::string& name, int index) const {
  return ParseLeadingNumber(form_.box(name, index)->text().toStdString());
}

void frmVORNAParm::setVisible(const std::string& name, bool visible) const { form_.widget(name)->setVisible(visible); }
void frmVORNAParm::setEnabled(const std::string& name, bool enabled) const { form_.widget(name)->setEnabled(enabled); }

int frmVORNAParm::entryCount() const { return RoundToInt16(value("txtNumberEntries")); }

int frmVORNAParm::storedRows() const {
  return std::clamp(Project().VornaFormData.NumberEntries - 1, 0, kMaxRows);
}

FormSnapshot frmVORNAParm::snapshot() const { return ReadSnapshot(form_, kOptionGroups); }

void frmVORNAParm::guarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const AppError& e) {
    ShowMessage("Error VORNAParm: " + e.description(), MbOk | MbIconStop, Titles().ErrorTitle);
  }
}

// ---- Load steps ----

void frmVORNAParm::FillControls() {
  auto* combo = form_.get<QComboBox>("Combo1");
  if (combo->currentIndex() != 0)
    combo->setCurrentIndex(0);
  else
    guarded([this] { Combo1_Click(); });
  {
    FormLoadingScope loading(FormLoading);
    VORNA_LoadForm();
    SetOptionalTabs();
    form_.tabs("SSTab1")->setCurrentIndex(0);
    guarded([this] {
      Calc_Ext_Ratio();
      SetAdvancedGeometry();
    });
  }
  TwoGobWarningPending = true;
  guarded([this] {
    if (form_.check("chkArch")->isChecked()) form_.box("txtArchFactor")->setText(q(DecimalPointText(Calc_Arch())));
    if (form_.check("chkAMZ")->isChecked())
      form_.box("txtBreadthAMZ")->setText(q(DecimalPointText(Calc_AMZ(value("txtDepthCover")))));
    SetRowAState();
    SetRowBState();
  });
  FixTabStops(form_.tabs("SSTab1")->currentIndex());
  binder_.noteLoaded();
}

void frmVORNAParm::VORNA_LoadForm() {
  ProjectState& p = Project();
  const VornaRecordSet saved{&p.VornaFormData, &p.YorbFormData};
  const int units = Units().UnitSystem;
  const int rows = storedRows();
  binder_.load(saved, kVornaGeometry, rows, units);
  binder_.load(saved, kVornaCount, rows, units);
  // The list offers 2 to 10; a stored count outside it (files may hold 1) shows as 2.
  auto* combo = form_.get<QComboBox>("Combo1");
  const int item = std::max(combo->findText(form_.box("txtNumberEntries")->text()), 0);
  if (combo->currentIndex() != item)
    combo->setCurrentIndex(item);
  else
    guarded([this] { Combo1_Click(); });
  binder_.load(saved, kVornaFlags, rows, units);
  binder_.load(saved, kVornaDefaults, rows, units);
  binder_.load(saved, kVornaRows, rows, units);
  guarded([this] { VORNA_SetEntryCount(entryCount()); });
  binder_.load(saved, kVornaOptions, rows, units);
  guarded([this] { SetAnalysisLayout(); });
  binder_.load(saved, kVornaGob, rows, units);
  binder_.load(saved, kVornaRowsAB, rows, units);
  binder_.load(saved, kVornaPillarLeft, rows, units);
  binder_.load(saved, kVornaYorbOptions, rows, units);
  binder_.load(saved, kVornaYorbValues, rows, units);
  const bool manual = form_.check("chkCMRRManual1")->isChecked();
  setEnabled("txtCMRR", manual);
  setEnabled("cmdCMRR", !manual);
}

void frmVORNAParm::VORNA_SaveForm() {
  ProjectState& p = Project();
  VornaRecordSet saved{&p.VornaFormData, &p.YorbFormData};
  binder_.store(saved, std::clamp(entryCount() - 1, 0, kMaxRows));
  p.ProjectSaved = false;
  p.ProjectEmpty = false;
  FormModified = true;
  if (SetMainFormCaption) SetMainFormCaption();
}

bool frmVORNAParm::VORNA_FormChanged() const {
  ProjectState& p = Project();
  const VornaRecordSet saved{&p.VornaFormData, &p.YorbFormData};
  const bool multiple = form_.check("chkMultiple")->isChecked();
  return binder_.changed(saved, storedRows(), [multiple](const FieldBinding<VornaRecordSet>& b) {
    return multiple || !IsVornaYorbGroup(b.group);
  });
}

void frmVORNAParm::VORNA_FormToInput() {
  ProjectState& p = Project();
  VornaData& in = p.VornaInput;
  VornaRecordSet working{&in, &p.YorbInput};
  const int rows = std::clamp(entryCount() - 1, 0, kMaxRows);
  binder_.store(working, rows, [](const FieldBinding<VornaRecordSet>& b) { return !IsVornaYorbGroup(b.group); });
  RowGeomRec& geom = Plan().VornaRowGeom;
  for (int i = 1; i <= rows; ++i) {
    const bool advanced = in.AdvancedGeometry != 0;
    geom.RowXcutSpacing(i) = static_cast<float>(advanced ? in.AdvXcutSpacing(i) : in.XcutSpacing);
    geom.RowXcutAngle(i) = static_cast<float>(advanced ? in.AdvXcutAngles(i) : in.XcutAngle);
  }
  VornaRowsLeftForModels(in);
}

void frmVORNAParm::VORNA_FormToYORB() {
  ProjectState& p = Project();
  VornaRecordSet working{&p.VornaInput, &p.YorbInput};
  binder_.store(working, 0, [](const FieldBinding<VornaRecordSet>& b) { return IsVornaYorbGroup(b.group); });
}

// ---- Validation ----

void frmVORNAParm::showFailure(const RuleFailure& failure) {
  const std::string& title = failure.title == RuleTitle::Logic ? Titles().LogicErrorTitle : Titles().RangeErrorTitle;
  ShowMessage(failure.message, MbOk | MbIconStop, title);
  QWidget* w = form_.widget(failure.objectName());
  QTabWidget* tabs = form_.tabs("SSTab1");
  // A control on a hidden tab: the message only.
  if (!tabs->isTabVisible(failure.tab)) return;
  tabs->setCurrentIndex(failure.tab);
  if (w && w->isVisibleTo(tabs) && w->isEnabled()) w->setFocus();
}

bool frmVORNAParm::VORNA_ValidateForm() {
  const VornaFormCheck check = tesk::VORNA_ValidateForm(snapshot());
  if (check.leaveEnds) {
    Leave.LeaveAtLeftBarrier = check.leaveEnds->first;
    Leave.LeaveAtRightBarrier = check.leaveEnds->second;
  }
  if (check.failure) showFailure(*check.failure);
  return !check.failure;
}

bool frmVORNAParm::VORNA_ValidateYORB() {
  const auto failure = tesk::VORNA_ValidateYORB(snapshot());
  if (failure) showFailure(*failure);
  return !failure;
}

bool frmVORNAParm::CheckWorkYORB() {
  const auto failure = tesk::VORNA_ValidateYORB(YorbSnapshot(Project().YorbInput));
  if (failure) ShowMessage("Check Multiple Seam Parameters. " + failure->message, MbOk, "");
  return !failure;
}

void frmVORNAParm::ValidateLeavePillars() {
  const int n = std::clamp(entryCount() - 1, 0, kMaxRows);
  std::vector<bool> left(static_cast<size_t>(n) + 1, false);
  for (int k = 1; k <= n; ++k) left[static_cast<size_t>(k)] = form_.check("chkPillarLeft", k)->isChecked();
  const LeavePillarCheck check = tesk::ValidateLeavePillars(n, left);
  Leave = check.flags;
  // While the form loads, the diagram follows the stored pillars but nothing is cleared or said.
  if (check.clearBox > 0 && !FormLoading) {
    ShowMessage("Invalid Leave Pillar", MbOk, "");
    form_.check("chkPillarLeft", check.clearBox)->setChecked(false);
  }
}

// ---- Layout and derived values ----

void frmVORNAParm::VORNA_SetEntryCount(int entries) {
  const int e = std::clamp(entries, 2, kMaxRows + 1);
  for (int i = 1; i <= kMaxRows + 1; ++i) {
    if (i <= kMaxRows) setVisible(FormSnapshot::ElementName("Text15", i), i <= e - 1);
    for (const char* line : {"Line1", "Line2", "Line3"}) setVisible(FormSnapshot::ElementName(line, i), i <= e);
    if (i <= kMaxRows)
      for (const char* array : {"txtEntryCenters", "txtAdvXcutSpacing", "txtAdvXcutAngles"})
        setVisible(FormSnapshot::ElementName(array, i), i <= e - 1);
    QCheckBox* left = form_.check("chkPillarLeft", i);
    left->setVisible(i <= e - 1);
    left->setEnabled(i == 1 || i == e - 1);
  }
  setVisible("Line3_11", false);
  for (const char* array : {"txtEntryCenters", "txtAdvXcutSpacing", "txtAdvXcutAngles"}) {
    const double first = value(array, 1);
    for (int i = 2; i <= e - 1; ++i)
      if (first != 0 && value(array, i) == 0) form_.box(array, i)->setText(form_.box(array, 1)->text());
  }
}

void frmVORNAParm::SetAnalysisLayout() {
  const int t = GetArrayIndex(form_.group("optAnal"));
  if (t == 3 && !FormLoading && TwoGobWarningPending) {
    ShowMessage(std::string("Warning: ") + kTwoGobWarning, MbOk, "");
    TwoGobWarningPending = false;
  }
  const double extent = value("txtExtentActiveGob");
  for (const auto& [name, shown] : AnalysisLayoutVisibility(t, extent, form_.check("chkRowA")->isChecked(),
                                                            form_.check("chkRowB")->isChecked()))
    setVisible(name, shown);
  if (t >= 2) rowClick("chkRowA", "lblwidRowA", "txtWidthA");
  if (t == 3) rowClick("chkRowB", "lblwidRowB", "txtWidthB");
  if (t == 0 || extent == 0)
    for (int k = 1; k <= std::clamp(entryCount() - 1, 0, kMaxRows); ++k)
      form_.check("chkPillarLeft", k)->setChecked(false);
  SetLeavePillarPicture();
}

void frmVORNAParm::rowClick(const char* check, const char* label, const char* box) {
  const bool checked = form_.check(check)->isChecked();
  setVisible(label, checked);
  setVisible(box, checked);
  SetLeavePillarPicture();
}

void frmVORNAParm::SetRowAState() {
  const bool none = value("txtBarrierFirstGob") == 0;
  if (none) form_.check("chkRowA")->setChecked(false);
  setEnabled("chkRowA", !none);
}

void frmVORNAParm::SetRowBState() {
  const bool none = value("txtBarrierSecondGob") == 0;
  if (none) form_.check("chkRowB")->setChecked(false);
  setEnabled("chkRowB", !none);
}

void frmVORNAParm::SetLeavePillarPicture() {
  ValidateLeavePillars();
  const int t = GetArrayIndex(form_.group("optAnal"));
  const int index = t == 0 ? 0
                           : LeaveDiagramIndex(t, form_.check("chkRowA")->isChecked() ? 1 : 0,
                                               form_.check("chkRowB")->isChecked() ? 1 : 0, LeaveCode(Leave));
  for (int i = 0; i < kLeavePillarDiagrams; ++i) setVisible(FormSnapshot::ElementName("Picture2", i), i == index);
}

int frmVORNAParm::shownLeaveDiagram() const {
  for (int i = 0; i < kLeavePillarDiagrams; ++i)
    if (!form_.widget("Picture2", i)->isHidden()) return i;
  return -1;
}

int frmVORNAParm::shownConfigurationPicture() const {
  for (int i = 0; i < kConfigurationPictures; ++i)
    if (!form_.widget("Picture1", i)->isHidden()) return i;
  return -1;
}

std::int32_t frmVORNAParm::Calc_AMZ(double depth) const { return tesk::Calc_AMZ(depth, Units().UnitSystem); }

float frmVORNAParm::Calc_Arch() const {
  std::vector<double> centres;
  const int rows = std::clamp(entryCount() - 1, 0, kMaxRows);
  for (int i = 1; i <= rows; ++i) centres.push_back(value("txtEntryCenters", i));
  return tesk::Calc_Arch(centres, value("txtDepthCover"), Units().UnitSystem);
}

int frmVORNAParm::Calc_Ext_Ratio() {
  const int rows = std::clamp(static_cast<int>(RoundToInt16(value("txtNumberEntries") - 1)), 0, kMaxRows);
  std::vector<double> centres, spacing, angles;
  for (int i = 1; i <= rows; ++i) {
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
  const ExtRatioResult result = tesk::Calc_Ext_Ratio(in);
  Plan().Coords.TotalWidth = result.TotalWidth;
  form_.box("Text10")->setText(q(result.text()));
  return 0;
}

void frmVORNAParm::VORNA_SetYORBPicture() {
  const int index = YorbPictureIndexOf(GetArrayIndex(form_.group("optVertical")),
                                       GetArrayIndex(form_.group("optPrevMining")), true);
  for (int i = 0; i < kConfigurationPictures; ++i) setVisible(FormSnapshot::ElementName("Picture1", i), i == index);
  Forms().YorbPictureIndex = static_cast<int16_t>(index);
}

void frmVORNAParm::SetPrevMiningInputs() { SetPrevMiningState(form_); }

// The tab control keeps the controls of the pages not shown out of the Tab order by itself.
void frmVORNAParm::FixTabStops(int) {}

void frmVORNAParm::SetOptionalTabs() {
  QTabWidget* tabs = form_.tabs("SSTab1");
  tabs->setTabVisible(2, form_.check("chkPillarRec")->isChecked());
  tabs->setTabVisible(3, form_.check("chkMultiple")->isChecked());
}

void frmVORNAParm::SetAdvancedGeometry() {
  const bool advanced = form_.check("chkAdvanced")->isChecked();
  setVisible("frmAdvanced", advanced);
  for (const char* name : {"lblXcutAngle", "txtXcutAngle", "lblXcutSpacingA", "lblXcutSpacingB", "txtXcutSpacing"})
    setEnabled(name, !advanced);
  if (!advanced) return;
  for (int i = 1; i <= std::clamp(entryCount() - 1, 0, kMaxRows); ++i) {
    if (value("txtAdvXcutAngles", i) == 0) form_.box("txtAdvXcutAngles", i)->setText("90");
    if (value("txtAdvXcutSpacing", i) == 0)
      form_.box("txtAdvXcutSpacing", i)->setText(form_.box("txtXcutSpacing")->text());
  }
}

void frmVORNAParm::SetFormHeight() {
  const bool tall = form_.check("chkMultiple")->isChecked() && settings().Ruv2DViewProgress == 1;
  SetClientSizeTwips(this, 11295, tall ? 9540 : 8400);
}

void frmVORNAParm::SetFormHeightSolve() {
  const bool tall = Project().VornaInput.MultipleSeam != 0 && settings().Ruv2DViewProgress == 1;
  SetClientSizeTwips(this, 11295, tall ? 9540 : 8400);
}

void frmVORNAParm::Combo1_Click() {
  auto* combo = form_.get<QComboBox>("Combo1");
  form_.box("txtNumberEntries")->setText(combo->currentText());
  VORNA_SetEntryCount(entryCount());
  equalRowsClick("chkEqualCenters", "txtEntryCenters");
  if (FormLoading) return;
  Calc_Ext_Ratio();
  if (form_.check("chkArch")->isChecked()) form_.box("txtArchFactor")->setText(q(DecimalPointText(Calc_Arch())));
}

void frmVORNAParm::copyRowOne(const char* array) { CopyRowOne(form_, array, std::clamp(entryCount() - 1, 0, kMaxRows)); }

void frmVORNAParm::equalRowsClick(const char* check, const char* array) {
  ApplyEqualRows(form_, check, array, std::clamp(entryCount() - 1, 0, kMaxRows));
}

}  // namespace tesk
