/*
 * Runs the development and pillar recovery form: it builds the controls, fills them from the
 * project, keeps dependent controls in step with each edit, validates, and copies the values back.
 * The binder moves values between the controls and two sets of records, the saved form data that
 * loading, saving and change detection use, and the working input prepared for the analysis. While
 * FormLoading is set, most text handlers and the pop-up messages stay quiet, because the boxes are
 * then being filled by code. The Leave flags are shared state: validation sets them and the choice
 * of leave-pillar diagram reads them.
 */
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

// Ten entries, the most the list offers, have nine pillar rows between them; kMaxRows + 1 is
// therefore the entry limit.
constexpr int kMaxRows = 9;

const char* const kTwoGobWarning =
    "In the TESK data base, of the 19 case histories of Active Retreat and Two Side Gobs under "
    "deep cover, only 7 "
    "were successful.  This extraction sequence should be accompanied by substantial side barrier "
    "pillars, or "
    "otherwise avoided.";

}  // namespace

// build() has to come first, since the later steps look controls up by name. The binder can take
// form_ in the initializer list because the base class that owns it is constructed before this
// class's members.
frmVORNAParm::frmVORNAParm(QWidget* parent)
    : ParameterForm({"Error VORNAParm: ",
                     "frmVORNA",
                     1,
                     "Editing Development / Room-and-Pillar Parameters",
                     "Input Development / Room-and-Pillar Parameters",
                     kMaxRows + 1,
                     {"optRuv", "optAnal", "optPrevMining", "optVertical"},
                     PlanAnalysis::Vorna},
                    parent),
      binder_(form_, VornaBindings()) {
  build();
  startGuard({[this] { return VORNA_FormChanged(); }, [this] { VORNA_SaveForm(); },
              [this] { return binder_.editedOnly([this] { return VORNA_FormChanged(); }); }},
             [] { return Forms().BatchMode != 0; });
  connectHandlers();
  connectButtons();
}

void frmVORNAParm::build() {
  setObjectName("frmVORNAParm");
  setWindowTitle("Input Development and Pillar Recovery Parameters");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  buildForm(Layout(), kConfigurationPictures);
  form_.label("lblXcutSpacingB")->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  for (int i = 0; i < kLeavePillarDiagrams; ++i) {
    auto* picture = form_.get<PictureBox>(FormSnapshot::ElementName("Picture2", i));
    // The index is captured by value because the painter runs long after this loop has ended.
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
  SetFormHeight();
}

// Wires each control to the step that follows its edit. The small helpers take their handler by
// value, since the connections outlive this function, and run it through guarded.
void frmVORNAParm::connectHandlers() {
  // FormLoading is tested when the signal arrives, not when it is connected. Handlers passed with
  // always set also run during a load, because they decide which controls are shown or enabled for
  // the loaded values.
  auto onText = [this](const char* name, std::function<void()> handler, bool always = false) {
    connect(form_.box(name), &QLineEdit::textChanged, this, [this, handler, always] {
      if (always || !FormLoading) guarded(handler);
    });
  };
  // These handlers have no FormLoading test, so ticks set by the load run them as well. Qt emits
  // toggled only when the state really changes.
  auto onCheck = [this](QCheckBox* box, std::function<void()> handler) {
    connect(box, &QCheckBox::toggled, this, [this, handler] { guarded(handler); });
  };

  connect(form_.get<QComboBox>("Combo1"), &QComboBox::currentIndexChanged, this,
          [this] { guarded([this] { Combo1_Click(); }); });

  connectDerivedValues();
  onText(
      "txtExtentActiveGob", [this] { SetAnalysisLayout(); }, true);
  onText(
      "txtBarrierFirstGob", [this] { SetRowAState(); }, true);
  onText(
      "txtBarrierSecondGob", [this] { SetRowBState(); }, true);

  // Typing a value and using the estimator exclude each other: a manual setting opens the box and
  // closes the button, and the reverse.
  onCheck(form_.check("chkCMRRManual1"), [this] {
    const bool manual = form_.check("chkCMRRManual1")->isChecked();
    setControlEnabled("txtCMRR", manual);
    setControlEnabled("cmdCMRR", !manual);
  });
  onCheck(form_.check("chkMultiple"), [this] {
    SetOptionalTabs();
    SetFormHeight();
  });
  onCheck(form_.check("chkPillarRec"), [this] { SetOptionalTabs(); });
  for (int i = 1; i <= kMaxRows + 1; ++i)
    onCheck(form_.check("chkPillarLeft", i), [this] { SetLeavePillarPicture(); });
  onCheck(form_.check("chkRowA"), [this] { rowClick("chkRowA", "lblwidRowA", "txtWidthA"); });
  onCheck(form_.check("chkRowB"), [this] { rowClick("chkRowB", "lblwidRowB", "txtWidthB"); });
  OnOptionClick(form_.group("optAnal"), [this](int) { guarded([this] { SetAnalysisLayout(); }); });
  // The kind of previous mining affects both the picture and the inputs that apply, whereas the
  // vertical position below affects the picture alone.
  OnOptionClick(form_.group("optPrevMining"), [this](int) {
    guarded([this] {
      VORNA_SetYORBPicture();
      SetPrevMiningInputs();
    });
  });
  OnOptionClick(form_.group("optVertical"),
                [this](int) { guarded([this] { VORNA_SetYORBPicture(); }); });

  // Boxes select their whole text on focus; three multiple-seam boxes also drop keys that would
  // make them non-numeric.
  selectAllOnFocus();
  for (const char* name : {"txtInter", "txtSeam", "txtGobWidth"})
    InstallNumericKeyFilter(form_.box(name));
}

// ---- Reading controls ----

int frmVORNAParm::storedRows() const {
  // Rows held by the saved record, not those now on the form: 5 entries give 4 rows, 1 or fewer
  // give 0, and a count above 10 is cut to 9. Loading and change detection both use it, so they
  // cover the same rows.
  return std::clamp(Project().VornaFormData.NumberEntries - 1, 0, kMaxRows);
}

// ---- Load steps ----

void frmVORNAParm::FillControls() {
  // Gives the list a valid selection before any saved value is read.
  selectEntryItem(0, [this] { Combo1_Click(); });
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
  // Armed again by each load. The next SetAnalysisLayout that finds option 3 selected shows the
  // warning and disarms it, whether an option click or an edit of the extent led there.
  TwoGobWarningPending = true;
  // These steps stand outside the loading scope because they derive values from the boxes, which
  // must all be filled by now.
  guarded([this] {
    automaticArch();
    automaticBreadth();
    SetRowAState();
    SetRowBState();
  });
  // Comes last, so the automatic values set just above are already in the boxes when the binder
  // takes note.
  binder_.noteLoaded();
}

// Loads the binding groups in dependency order: the entry count before the rows, and the options
// before the layout that reads them. The row count is taken once from the saved record when the
// helper is created.
void frmVORNAParm::VORNA_LoadForm() {
  ProjectState& p = Project();
  const VornaRecordSet saved{&p.VornaFormData, &p.YorbFormData};
  // One load step: a group of the binding table from the saved records.
  const auto load = [&, rows = storedRows()](int group) {
    binder_.load(saved, group, rows, Units().UnitSystem);
  };
  load(kVornaGeometry);
  load(kVornaCount);
  // The list offers 2 to 10; a stored count outside it (files may hold 1) shows as 2.
  auto* combo = form_.get<QComboBox>("Combo1");
  // findText gives -1 for a count that is not listed, and max turns that into item 0. A stored 5
  // selects item 3, as the list starts at 2.
  const int item = std::max(combo->findText(form_.box("txtNumberEntries")->text()), 0);
  selectEntryItem(item, [this] { Combo1_Click(); });
  load(kVornaFlags);
  load(kVornaDefaults);
  load(kVornaRows);
  // Repeated now that the row boxes hold their saved values, so that filling empty rows works on
  // the loaded state.
  guarded([this] { VORNA_SetEntryCount(entryCount()); });
  load(kVornaOptions);
  guarded([this] { SetAnalysisLayout(); });
  load(kVornaGob);
  load(kVornaRowsAB);
  load(kVornaPillarLeft);
  load(kVornaYorbOptions);
  load(kVornaYorbValues);
  // Set directly because toggled does not fire when the loaded tick equals the one already shown,
  // and the box and button would then keep their old state.
  const bool manual = form_.check("chkCMRRManual1")->isChecked();
  setControlEnabled("txtCMRR", manual);
  setControlEnabled("cmdCMRR", !manual);
}

// Stores all groups, multiple-seam values included, for the rows now in use on the form.
void frmVORNAParm::VORNA_SaveForm() {
  ProjectState& p = Project();
  VornaRecordSet saved{&p.VornaFormData, &p.YorbFormData};
  binder_.store(saved, rowsInUse());
  noteStored();
}

bool frmVORNAParm::VORNA_FormChanged() const {
  ProjectState& p = Project();
  const VornaRecordSet saved{&p.VornaFormData, &p.YorbFormData};
  const bool multiple = form_.check("chkMultiple")->isChecked();
  // Multiple-seam fields count as changed only while chkMultiple is ticked, so leftovers on the
  // hidden page do not make the form look edited.
  return binder_.changed(saved, storedRows(), [multiple](const FieldBinding<VornaRecordSet>& b) {
    return multiple || !IsVornaYorbGroup(b.group);
  });
}

// Copies everything except the multiple-seam groups into the working input, then spreads the
// crosscut geometry over the rows. VORNA_FormToYORB uses the opposite filter, so between them the
// two cover all bindings.
void frmVORNAParm::VORNA_FormToInput() {
  ProjectState& p = Project();
  VornaData& in = p.VornaInput;
  VornaRecordSet working{&in, &p.YorbInput};
  const int rows = rowsInUse();
  binder_.store(working, rows,
                [](const FieldBinding<VornaRecordSet>& b) { return !IsVornaYorbGroup(b.group); });
  RowGeomRec& geom = Plan().VornaRowGeom;
  for (int i = 1; i <= rows; ++i) {
    const bool advanced = in.AdvancedGeometry != 0;
    // Without advanced geometry each row gets the single value: a spacing of 60 with three rows
    // gives 60, 60, 60. With it, row i takes its own entry.
    geom.RowXcutSpacing(i) = static_cast<float>(advanced ? in.AdvXcutSpacing(i) : in.XcutSpacing);
    geom.RowXcutAngle(i) = static_cast<float>(advanced ? in.AdvXcutAngles(i) : in.XcutAngle);
  }
  VornaRowsLeftForModels(in);
}

void frmVORNAParm::VORNA_FormToYORB() {
  ProjectState& p = Project();
  VornaRecordSet working{&p.VornaInput, &p.YorbInput};
  binder_.store(working, 0,
                [](const FieldBinding<VornaRecordSet>& b) { return IsVornaYorbGroup(b.group); });
}

// ---- Validation ----

bool frmVORNAParm::VORNA_ValidateForm() {
  // A value typed as no number (a comma for the decimal point, letters) is refused before the
  // ranges are checked, so no value is silently cut to its leading number.
  if (!binder_.checkTypedNumbers(rowsInUse())) return false;
  // The tesk:: prefix is needed: inside the class the plain name finds this member, which hides
  // the free function that does the range checks.
  const VornaFormCheck check = tesk::VORNA_ValidateForm(snapshot());
  // The barrier flags are taken over even when the check also reports a failure, and keep their
  // earlier values when it returns none.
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

void frmVORNAParm::ValidateLeavePillars() {
  const int n = rowsInUse();
  // One element more than there are rows, so that box k is element k; element 0 is not used.
  std::vector<bool> left(static_cast<size_t>(n) + 1, false);
  for (int k = 1; k <= n; ++k)
    left[static_cast<size_t>(k)] = form_.check("chkPillarLeft", k)->isChecked();
  const LeavePillarCheck check = tesk::ValidateLeavePillars(n, left);
  Leave = check.flags;
  // While the form loads, the diagram follows the stored pillars but nothing is cleared or said.
  if (check.clearBox > 0 && !FormLoading) {
    ShowMessage("Invalid Leave Pillar", MbOk, "");
    // Clearing the tick fires its handler, which comes back through SetLeavePillarPicture into
    // this method. That inner pass recomputes Leave from the corrected boxes, so the flags are up
    // to date when the outer call goes on.
    form_.check("chkPillarLeft", check.clearBox)->setChecked(false);
  }
}

// ---- Layout and derived values ----

void frmVORNAParm::VORNA_SetEntryCount(int entries) {
  const int e = std::clamp(entries, 2, kMaxRows + 1);
  for (int i = 1; i <= kMaxRows + 1; ++i) {
    if (i <= kMaxRows) setControlVisible(FormSnapshot::ElementName("Text15", i), i <= e - 1);
    for (const char* line : {"Line1", "Line2", "Line3"})
      setControlVisible(FormSnapshot::ElementName(line, i), i <= e);
    if (i <= kMaxRows)
      for (const char* array : {"txtEntryCenters", "txtAdvXcutSpacing", "txtAdvXcutAngles"})
        setControlVisible(FormSnapshot::ElementName(array, i), i <= e - 1);
    QCheckBox* left = form_.check("chkPillarLeft", i);
    left->setVisible(i <= e - 1);
    // Only the first and the last pillar can be chosen to be left; with 4 entries, boxes 1 and 3
    // are enabled and box 2 is shown disabled.
    left->setEnabled(i == 1 || i == e - 1);
  }
  // The loop stops at 10, so this eleventh line has to be hidden by itself.
  setControlVisible("Line3_11", false);
  fillEmptyRows({"txtEntryCenters", "txtAdvXcutSpacing", "txtAdvXcutAngles"}, e);
}

// Arranges the retreat page for the selected option and the active gob extent. The warning waits
// until loading is over, so opening a project already set to option 3 does not use it up.
void frmVORNAParm::SetAnalysisLayout() {
  const int t = GetArrayIndex(form_.group("optAnal"));
  if (t == 3 && !FormLoading && TwoGobWarningPending) {
    ShowMessage(std::string("Warning: ") + kTwoGobWarning, MbOk, "");
    TwoGobWarningPending = false;
  }
  const double extent = value("txtExtentActiveGob");
  for (const auto& [name, shown] : AnalysisLayoutVisibility(
           t, extent, form_.check("chkRowA")->isChecked(), form_.check("chkRowB")->isChecked()))
    setControlVisible(name, shown);
  // Runs after the general visibility pass, so the width box and its label end up following their
  // row's check box.
  if (t >= 2) rowClick("chkRowA", "lblwidRowA", "txtWidthA");
  if (t == 3) rowClick("chkRowB", "lblwidRowB", "txtWidthB");
  // Option 0 or a zero extent leaves no pillars to be kept, so their ticks are dropped before the
  // diagram is chosen.
  if (t == 0 || extent == 0)
    for (int k = 1; k <= rowsInUse(); ++k) form_.check("chkPillarLeft", k)->setChecked(false);
  SetLeavePillarPicture();
}

void frmVORNAParm::rowClick(const char* check, const char* label, const char* box) {
  const bool checked = form_.check(check)->isChecked();
  setControlVisible(label, checked);
  setControlVisible(box, checked);
  SetLeavePillarPicture();
}

void frmVORNAParm::SetRowAState() { sideGobRowState("txtBarrierFirstGob", "chkRowA"); }

void frmVORNAParm::SetRowBState() { sideGobRowState("txtBarrierSecondGob", "chkRowB"); }

void frmVORNAParm::sideGobRowState(const char* barrier, const char* row) {
  const bool offered = SideGobRowOffered(value(barrier));
  // Unticked before it is disabled; otherwise a row no longer offered would still count in the
  // layout, with no way for the user to clear it.
  if (!offered) form_.check(row)->setChecked(false);
  setControlEnabled(row, offered);
}

void frmVORNAParm::SetLeavePillarPicture() {
  // Must come first: it refreshes Leave, which LeaveCode turns into part of the diagram index
  // below.
  ValidateLeavePillars();
  const int t = GetArrayIndex(form_.group("optAnal"));
  const int index =
      t == 0 ? 0
             : LeaveDiagramIndex(t, form_.check("chkRowA")->isChecked() ? 1 : 0,
                                 form_.check("chkRowB")->isChecked() ? 1 : 0, LeaveCode(Leave));
  for (int i = 0; i < kLeavePillarDiagrams; ++i)
    setControlVisible(FormSnapshot::ElementName("Picture2", i), i == index);
}

// Tests isHidden rather than isVisible, because a diagram on a page that is not in front is not
// visible yet is still the chosen one. Returns -1 when all are hidden.
int frmVORNAParm::shownLeaveDiagram() const {
  for (int i = 0; i < kLeavePillarDiagrams; ++i)
    if (!form_.widget("Picture2", i)->isHidden()) return i;
  return -1;
}

int frmVORNAParm::Calc_Ext_Ratio() {
  // Besides showing the ratio, this passes the total width on to the plan coordinates, so they
  // follow the same edit.
  Plan().Coords.TotalWidth = showExtRatio().TotalWidth;
  return 0;
}

void frmVORNAParm::VORNA_SetYORBPicture() {
  const int index = YorbPictureIndexOf(GetArrayIndex(form_.group("optVertical")),
                                       GetArrayIndex(form_.group("optPrevMining")), true);
  for (int i = 0; i < kConfigurationPictures; ++i)
    setControlVisible(FormSnapshot::ElementName("Picture1", i), i == index);
  // Kept in the shared forms state so that code outside this window can tell which configuration
  // is shown.
  Forms().YorbPictureIndex = static_cast<int16_t>(index);
}

void frmVORNAParm::SetPrevMiningInputs() { SetPrevMiningState(form_); }

void frmVORNAParm::SetOptionalTabs() {
  QTabWidget* tabs = form_.tabs("SSTab1");
  // Hiding a tab, unlike removing it, keeps the page numbers unchanged, so 2 and 3 stay valid
  // whichever pages are shown.
  tabs->setTabVisible(2, form_.check("chkPillarRec")->isChecked());
  tabs->setTabVisible(3, form_.check("chkMultiple")->isChecked());
}

// Reads the working input rather than the check box, so VORNA_FormToInput must have run for the
// height to match the form.
void frmVORNAParm::SetFormHeightSolve() { setHeightFor(Project().VornaInput.MultipleSeam != 0); }

void frmVORNAParm::Combo1_Click() {
  auto* combo = form_.get<QComboBox>("Combo1");
  form_.box("txtNumberEntries")->setText(combo->currentText());
  VORNA_SetEntryCount(entryCount());
  // Called once the rows fit the new count and the empty ones have been filled.
  entryCountChanged();
}

}  // namespace tesk
