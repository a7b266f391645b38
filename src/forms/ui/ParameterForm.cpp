/*
 * Drives a parameter dialog whose widgets come from a control table and are reached by name. A
 * derived form calls buildForm first, then startGuard before connectCommonButtons, which uses the
 * guard, and Form_Load once the boxes exist. From then on text and check signals recompute the
 * breadth, arch factor and extraction ratio straight from the box texts, so the boxes themselves
 * are the state. Button commands validate, then close, draw or open another window, and closing
 * goes through closeEvent to the guard. Most signal handlers here run inside guarded(), which
 * turns an AppError into a message box.
 */
#include "forms/ui/ParameterForm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>

#include "forms/CMRREstState.h"
#include "forms/FormOpening.h"
#include "forms/ui/FormBinder.h"
#include "forms/ui/ParameterFormRows.h"
#include "forms/ui/frmCMRREst.h"
#include "forms/ui/frmView.h"
#include "plots/PlotSelection.h"
#include "plots/ui/frmPicture.h"
#include "project/ProjectState.h"
#include "services/AppError.h"
#include "services/Messages.h"
#include "services/NumberText.h"
#include "services/Settings.h"
#include "services/ui/ScreenFit.h"
#include "services/ui/WindowServices.h"

namespace tesk {

namespace {}  // namespace

ParameterForm::ParameterForm(ParameterFormKind kind, QWidget* parent)
    : QDialog(parent), kind_(std::move(kind)) {}

void ParameterForm::buildForm(const std::vector<ControlSpec>& layout, int pictures) {
  pictures_ = pictures;
  // On a small desktop, or at a large text size, the form scrolls rather than losing its lower
  // part and the buttons there.
  GiveScrollingPage(this);
  form_ = BuildForm(this, layout);
  auto* combo = form_.get<QComboBox>("Combo1");
  // Every list item is an entry count and the rows are one fewer: with maxEntries 5 the loop adds
  // 2 to 5 and maxRows() is 4.
  for (int n = 2; n <= kind_.maxEntries; ++n) combo->addItem(QString::number(n));
  combo->setEditable(false);
  // Hidden but still in use: entryCount() reads the number of entries from this box, not from the
  // combo.
  setControlVisible("txtNumberEntries", false);
  // These two carry the region and rock type between the form and the estimator; openEstimator
  // reads and writes them as text.
  for (const char* hidden : {"txtRegion", "txtOption"}) {
    setControlVisible(hidden, false);
    setControlEnabled(hidden, false);
  }
  for (int i = 1; i <= maxRows(); ++i) {
    QLineEdit* pillar = form_.box("Text15", i);
    pillar->setText(QString("P%1").arg(i));
    pillar->setAlignment(Qt::AlignCenter);
    QPalette grey = pillar->palette();
    grey.setColor(QPalette::Base, QColor(192, 192, 192));
    pillar->setPalette(grey);
  }
  form_.box("Text10")->setFrame(false);
  auto* progress = form_.get<QPlainTextEdit>("txtProgress");
  progress->setReadOnly(true);
  progress->setPlainText("Progress...\n");
  auto* ok = form_.get<QPushButton>("cmdOK");
  ok->setDefault(true);
  ok->setAutoDefault(true);
}

void ParameterForm::startGuard(FormCloseHooks hooks, std::function<bool()> batchMode) {
  guard_ = new ParameterFormGuard(this, Acceptance, std::move(hooks), std::move(batchMode));
}

void ParameterForm::onClick(const char* button, std::function<void()> command) {
  // The command is moved into the connection because the parameter is gone by the time the button
  // is clicked.
  connect(form_.get<QPushButton>(button), &QPushButton::clicked, this,
          [this, command = std::move(command)] {
            guard_->ShowPendingWarnings();
            command();
          });
}

void ParameterForm::connectCommonButtons(std::function<void(int)> tabClick,
                                         std::vector<const char*> caseHistoryBoxes) {
  onClick("cmdOK", [this] { cmdOK_Click(); });
  onClick("cmdCancel", [this] { cmdCancel_Click(); });
  onClick("cmdPrevForm", [this] { cmdPrevForm_Click(); });
  onClick("cmdHelp", [this] { cmdHelp_Click(); });
  onClick("cmdCopyClip", [this] { cmdCopyClip_Click(); });
  onClick("cmdView", [this] { cmdView_Click(); });
  onClick("cmdViewLarge", [this] { cmdViewLarge_Click(); });
  connect(form_.tabs("SSTab1"), &QTabWidget::currentChanged, this, std::move(tabClick));
  // This overwrites whatever the two hooks held, so a replacement has to be assigned after this
  // call.
  OpenEstimator = ShowCMRREstimator;
  OpenLargeView = ShowLargeView;
  preview_.Attach(form_.get<PictureBox>("Picture3"));
  guard_->WatchCaseHistory(form_,
                           CaseHistoryWarnings({caseHistoryBoxes.begin(), caseHistoryBoxes.end()}));
  guard_->WatchUserEdits();
}

void ParameterForm::selectAllOnFocus() {
  for (const auto& [name, w] : form_.all())
    if (auto* box = qobject_cast<QLineEdit*>(w); box && !box->isReadOnly())
      SelectAllTextOnFocus(box);
}

// ---- Life of the window ----

void ParameterForm::Form_Load() {
  // The plot selection is process-wide, so each load claims it again for this form.
  PlotSelection().ActiveInputForm = kind_.activeInputForm;
  PlotSelection().PlotFromInputForm = 0;
  SetMessageTitles(2);
  // Assigned in place, not replaced by a new object: SuppressOK is a reference into Acceptance and
  // must stay bound to it.
  Acceptance = FormAcceptance{};
  PlotSelection().PlotCaller = kind_.plotCaller;
  FillControls();
  AddHistory(kind_.history);
  setWindowTitle(kind_.caption);
  // Needs FillControls first, since the height depends on chkMultiple, and must precede the
  // centring, which depends on the size.
  SetFormHeight();
  CenterForm(this);
}

void ParameterForm::Form_Activate() { PlotSelection().PlotCaller = kind_.plotCaller; }

bool ParameterForm::event(QEvent* event) {
  // Another window may have put its own caller number into the plot selection while it was in
  // front, so this form's number is set again on each activation.
  if (event->type() == QEvent::WindowActivate) Form_Activate();
  return QDialog::event(event);
}

void ParameterForm::selectEntryItem(int item, const std::function<void()>& combo1Click) {
  auto* combo = form_.get<QComboBox>("Combo1");
  // Qt sends no index change when the current item is set again, so in that case the handler is
  // called directly, under the guard the signal path would otherwise need.
  if (combo->currentIndex() != item)
    combo->setCurrentIndex(item);
  else
    guarded(combo1Click);
}

void ParameterForm::cmdOK_Click() {
  if (busy_) return;
  // AcceptOK only decides whether to go on; close() then sends a close event, and closeEvent can
  // still refuse it.
  if (guard_->AcceptOK(form_.widget("cmdOK"), [this] { return validateForm(); })) close();
}

void ParameterForm::cmdCancel_Click() { close(); }

// Esc closes like the close box.
void ParameterForm::reject() { close(); }

void ParameterForm::closeEvent(QCloseEvent* event) {
  // A running command holds the form; the guard refuses while the form is disabled (a run, a
  // results or plan window in front).
  if (busy_) {
    event->ignore();
    return;
  }
  guard_->CloseEvent(event);
}

void ParameterForm::cmdPrevForm_Click() {
  const bool accepted = guard_->AcceptPrev([this] {
    // Short-circuiting keeps validateYorb from running after validateForm has failed, so the user
    // is not shown a second failure on top of the first.
    return validateForm() && (!form_.check("chkMultiple")->isChecked() || validateYorb());
  });
  // close() returns false when the close event was ignored. The pending flags are then left alone,
  // otherwise the project description would be due while this form is still open.
  if (!accepted || !close()) return;
  // The main window acts on these once it is active again.
  Project().PendingParmForm = false;
  Project().PendingDescForm = true;
}

void ParameterForm::cmdHelp_Click() { ShowHelpHint(); }

void ParameterForm::cmdCopyClip_Click() { CopyDialogToClipboard(this); }

void ParameterForm::cmdView_Click() {
  PlotSelection().PlotType = 1;
  if (!validateForm()) return;
  guarded([this] {
    // Fills the working records before either drawing path runs; both the plan window and the
    // preview come after it.
    viewInputs();
    if (settings().ViewChildWindow == 1) {
      // Activation events are not reliable on every platform: name this form as the window the plan
      // window hands back to before it opens.
      Form_Activate();
      auto* window = new frmPicture;
      window->showFrom(this);
    } else {
      drawPreview();
    }
  });
}

void ParameterForm::drawPreview() { preview_.Draw(kind_.plan); }

void ParameterForm::cmdViewLarge_Click() {
  if (OpenLargeView) OpenLargeView(this);
}

void ParameterForm::openEstimator(const EstimatorLink& link) {
  guarded([this, &link] {
    CMRREstState& est = CMRREst();
    // Zero serves as "no estimate": if the estimator leaves it at 0, no CMRR box is written below.
    est.CMRREstValue = 0;
    if (link.handOver) {
      est.CMRREstRegion = RoundToInt16(value("txtRegion"));
      est.CMRREstRockType = RoundToInt16(value("txtOption"));
      est.CMRREstInput = RoundToInt16(value(link.inputBox));
    }
    if (!OpenEstimator) return;
    // The returned bool is not used; what is taken over is decided from the estimator's state
    // alone.
    OpenEstimator(this);
    // A manual region hands over region and rock type even without an estimate. The value follows
    // only if the link allows it and it is not 0, whereas the other branch writes nothing at all
    // for a value of 0.
    if (est.CMRREstManual != 0) {
      putEstimate("txtRegion", est.CMRREstRegion);
      putEstimate("txtOption", est.CMRREstRockType);
      if (link.manualTakesValue && est.CMRREstValue != 0)
        for (const char* box : link.cmrrBoxes) putEstimate(box, est.CMRREstValue);
      for (const char* manual : link.manualBoxes) {
        // A box already ticked is skipped, so that NoteEdit marks real changes only.
        if (form_.check(manual)->isChecked()) continue;
        form_.check(manual)->setChecked(true);
        guard_->NoteEdit();
      }
    } else if (est.CMRREstValue != 0) {
      for (const char* box : link.cmrrBoxes) putEstimate(box, est.CMRREstValue);
      putEstimate("txtRegion", est.CMRREstRegion);
      putEstimate("txtOption", est.CMRREstRockType);
    }
  });
}

void ParameterForm::putEstimate(const char* name, int value) {
  const QString text = QString::number(value);
  // The comparison is by text, not by number: a box holding "45.0" is rewritten to "45" and counts
  // as an edit, while one holding "45" is left alone and raises no edit.
  if (form_.box(name)->text() == text) return;
  form_.box(name)->setText(text);
  guard_->NoteEdit();
}

void ParameterForm::SetFormHeight() { setHeightFor(form_.check("chkMultiple")->isChecked()); }

void ParameterForm::setHeightFor(bool multiple) {
  // Both conditions are needed for the tall form, which adds 9540 - 8400 = 1140 twips, about 0.8
  // inch at 1440 twips to the inch.
  const bool tall = multiple && settings().Ruv2DViewProgress == 1;
  SetClientSizeTwips(this, 11295, tall ? 9540 : 8400);
  // Below the shorter form's edge the progress box is out of sight: Tab must not lead there.
  auto* progress = form_.get<QPlainTextEdit>("txtProgress");
  // NoFocus here means "not saved yet". Once the box's own policy is stored it is not read again,
  // or a second call on the short form would save the NoFocus set below and Tab could not reach
  // the box on the tall form.
  if (progressFocus_ == Qt::NoFocus) progressFocus_ = progress->focusPolicy();
  progress->setFocusPolicy(tall ? progressFocus_ : Qt::NoFocus);
}

// ---- Derived values ----

std::int32_t ParameterForm::Calc_AMZ(double depth) const {
  // The namespace is spelled out because this member hides the free function of the same name.
  return tesk::Calc_AMZ(depth, Units().UnitSystem);
}

float ParameterForm::Calc_Arch() const {
  std::vector<double> centres;
  // One centre per row in use, so five entries give four distances.
  for (int i = 1; i <= rowsInUse(); ++i) centres.push_back(value("txtEntryCenters", i));
  return tesk::Calc_Arch(centres, value("txtDepthCover"), Units().UnitSystem);
}

void ParameterForm::automaticArch() {
  // When the box is not ticked, the typed factor stays as it is. Writing it starts no loop, as
  // connectDerivedValues attaches no handler to txtArchFactor.
  if (form_.check("chkArch")->isChecked())
    form_.box("txtArchFactor")->setText(QString::fromStdString(DecimalPointText(Calc_Arch())));
}

void ParameterForm::automaticBreadth() {
  if (form_.check("chkAMZ")->isChecked())
    form_.box("txtBreadthAMZ")
        ->setText(QString::fromStdString(DecimalPointText(Calc_AMZ(value("txtDepthCover")))));
}

ExtRatioResult ParameterForm::showExtRatio() {
  // Each spacing, angle and width box must hold a number as Results reads it: text such as
  // "12abc" or "8,5", which Results refuses, gives no ratio rather than one from the digits it
  // starts with.
  bool allNumbers = true;
  // Returns the leading number but also remembers whether the whole text was a number: "12abc"
  // yields 12 for the calculation and clears allNumbers, which later removes the ratio.
  const auto read = [&allNumbers](const QLineEdit* box) {
    const std::string text = box->text().toStdString();
    allNumbers = allNumbers && ParseTypedNumber(text).has_value();
    return ParseLeadingNumber(text);
  };
  ExtRatioInput in;
  in.Advanced = form_.check("chkAdvanced")->isChecked();
  std::vector<double> centres, spacing, angles;
  for (int i = 1; i <= rowsInUse(); ++i) {
    centres.push_back(read(form_.box("txtEntryCenters", i)));
    // Boxes of the geometry not in use are replaced by 0 without being read, so bad text in them
    // cannot blank the ratio. The single spacing and angle below follow the opposite rule.
    spacing.push_back(in.Advanced ? read(form_.box("txtAdvXcutSpacing", i)) : 0);
    angles.push_back(in.Advanced ? read(form_.box("txtAdvXcutAngles", i)) : 0);
  }
  in.EntryCenters = centres;
  in.AdvXcutSpacing = spacing;
  in.AdvXcutAngles = angles;
  // The breadth cancels out of the ratio (only a breadth of 0 leaves it undefined), and a change
  // of it does not refresh the ratio.
  in.Breadth = value("txtBreadthAMZ");
  in.EntryWidth = read(form_.box("txtEntryWidth"));
  in.XcutSpacing = in.Advanced ? 0 : read(form_.box("txtXcutSpacing"));
  in.XcutAngle = in.Advanced ? 0 : read(form_.box("txtXcutAngle"));
  ExtRatioResult result = tesk::Calc_Ext_Ratio(in);
  // Must come before text(), which produces what Text10 shows.
  if (!allNumbers) result.Percent.reset();
  form_.box("Text10")->setText(QString::fromStdString(result.text()));
  return result;
}

void ParameterForm::SetAdvancedGeometry() {
  const bool advanced = form_.check("chkAdvanced")->isChecked();
  setControlVisible("frmAdvanced", advanced);
  for (const char* name :
       {"lblXcutAngle", "txtXcutAngle", "lblXcutSpacingA", "lblXcutSpacingB", "txtXcutSpacing"})
    setControlEnabled(name, !advanced);
  // Unticking leaves the row values untouched, so they are there again when the box is ticked
  // later.
  if (!advanced) return;
  for (int i = 1; i <= rowsInUse(); ++i) {
    if (AdvancedRowValueReplaced(value("txtAdvXcutAngles", i)))
      form_.box("txtAdvXcutAngles", i)->setText(kAdvancedAngleOfZero);
    // The text of the single spacing is copied, not its parsed number, so the row shows exactly
    // what was typed there.
    if (AdvancedRowValueReplaced(value("txtAdvXcutSpacing", i)))
      form_.box("txtAdvXcutSpacing", i)->setText(form_.box("txtXcutSpacing")->text());
  }
}

void ParameterForm::connectDerivedValues() {
  auto onText = [this](const char* name, std::function<void()> handler) {
    connect(form_.box(name), &QLineEdit::textChanged, this, [this, handler] {
      // Text changes are ignored while loading, as the boxes are then only partly filled. Check
      // boxes have no such test: one toggled during the load still sets the enabled states that
      // depend on it.
      if (!FormLoading) guarded(handler);
    });
  };
  auto onCheck = [this](const char* name, std::function<void()> handler) {
    connect(form_.check(name), &QCheckBox::toggled, this, [this, handler] { guarded(handler); });
  };
  onText("txtDepthCover", [this] {
    automaticBreadth();
    automaticArch();
  });
  for (const char* name : {"txtXcutAngle", "txtEntryWidth", "txtXcutSpacing"})
    onText(name, [this] {
      ratioInputsChanged();
      automaticArch();
    });
  onCheck("chkAdvanced", [this] {
    SetAdvancedGeometry();
    ratioInputsChanged();
  });
  onCheck("chkAMZ", [this] {
    // Ticking locks the box against typing; unticking opens it with the last computed breadth
    // still in it as a starting value.
    setControlEnabled("txtBreadthAMZ", !form_.check("chkAMZ")->isChecked());
    automaticBreadth();
  });
  onCheck("chkArch", [this] {
    setControlEnabled("txtArchFactor", !form_.check("chkArch")->isChecked());
    automaticArch();
  });
  struct RowArray {
    const char* box;
    const char* equal;
    bool arch;
  };
  for (const RowArray& a : {RowArray{"txtEntryCenters", "chkEqualCenters", true},
                            RowArray{"txtAdvXcutSpacing", "chkEqualSpacing", false},
                            RowArray{"txtAdvXcutAngles", "chkEqualAngles", false}}) {
    // The row description and index are captured by value, because both loops have ended when the
    // signal arrives.
    for (int i = 1; i <= maxRows(); ++i)
      connect(form_.box(a.box, i), &QLineEdit::textChanged, this, [this, a, i] {
        if (FormLoading) return;
        guarded([&] {
          ratioInputsChanged();
          // Only row 1 copies, so the boxes filled by the copy cannot start another one. The arch
          // factor comes afterwards and thus sees the copied centres.
          if (i == 1 && form_.check(a.equal)->isChecked()) copyRowOne(a.box);
          if (a.arch) automaticArch();
        });
      });
    connect(form_.check(a.equal), &QCheckBox::toggled, this,
            [this, a] { guarded([&] { equalRowsClick(a.equal, a.box); }); });
  }
}

void ParameterForm::entryCountChanged() {
  // Runs during loading too, since a larger count brings rows into use that have not yet taken the
  // value of row 1.
  equalRowsClick("chkEqualCenters", "txtEntryCenters");
  if (FormLoading) return;
  ratioInputsChanged();
  automaticArch();
}

void ParameterForm::fillEmptyRows(std::initializer_list<const char*> arrays, int entries) {
  for (const char* array : arrays) {
    const double first = value(array, 1);
    // Five entries mean rows 2 to 4. With 60, 0, 70 in three rows only the middle one becomes 60.
    // The count is not clamped here as in rowsInUse(), so callers must keep it within maxEntries.
    for (int i = 2; i <= entries - 1; ++i)
      if (TakesFirstRowValue(first, value(array, i)))
        form_.box(array, i)->setText(form_.box(array, 1)->text());
  }
}

// ---- Reading controls ----

double ParameterForm::value(const std::string& name) const {
  return ParseLeadingNumber(form_.box(name)->text().toStdString());
}

double ParameterForm::value(const std::string& name, int index) const {
  return ParseLeadingNumber(form_.box(name, index)->text().toStdString());
}

void ParameterForm::setControlVisible(const std::string& name, bool visible) const {
  form_.widget(name)->setVisible(visible);
}
void ParameterForm::setControlEnabled(const std::string& name, bool enabled) const {
  form_.widget(name)->setEnabled(enabled);
}

int ParameterForm::entryCount() const { return RoundToInt16(value("txtNumberEntries")); }
// An empty box reads 0, giving -1 and so no rows; with maxEntries 7 a text of "9" gives 8, held to
// 6. Loops up to this value therefore stay inside the row boxes.
int ParameterForm::rowsInUse() const { return std::clamp(entryCount() - 1, 0, maxRows()); }

FormSnapshot ParameterForm::snapshot() const { return ReadSnapshot(form_, kind_.optionGroups); }

int ParameterForm::shownConfigurationPicture() const {
  // isHidden() tells whether the picture itself was hidden. isVisible() would also be false while
  // the form is not shown or another tab is in front.
  for (int i = 0; i < pictures_; ++i)
    if (!form_.widget("Picture1", i)->isHidden()) return i;
  return -1;
}

void ParameterForm::guarded(const std::function<void()>& handler) {
  // Only AppError is caught; other exceptions pass through. Whatever the handler changed before
  // the throw stays changed.
  try {
    handler();
  } catch (const AppError& e) {
    ShowMessage(kind_.errorPrefix + e.description(), MbOk | MbIconStop, Titles().ErrorTitle);
  }
}

void ParameterForm::noteStored() {
  // The flags are set before the caption callback, so that it finds the new state.
  Project().ProjectSaved = false;
  Project().ProjectEmpty = false;
  Acceptance.Modified = true;
  if (SetMainFormCaption) SetMainFormCaption();
}

void ParameterForm::showFailure(const RuleFailure& failure) {
  ShowRuleFailure(failure);
  QTabWidget* tabs = form_.tabs("SSTab1");
  // A control on a hidden tab: the message only.
  if (!tabs->isTabVisible(failure.tab)) return;
  // The page has to be current before the focus is set, since widgets on the other pages are not
  // visible to the tab control.
  tabs->setCurrentIndex(failure.tab);
  // An option group's failure names the group, which is no control of its own: nothing to focus.
  QWidget* w = form_.find(failure.objectName());
  if (!w) return;
  // Comes before the visibility test, which a control in a hidden frame would otherwise fail.
  revealForFocus(w);
  if (w->isVisibleTo(tabs) && w->isEnabled()) w->setFocus();
}

void ParameterForm::equalRowsClick(const char* check, const char* array) {
  // Passes the rows in use at this moment: with four entries, three rows.
  ApplyEqualRows(form_, check, array, rowsInUse());
}

void ParameterForm::copyRowOne(const char* array) { CopyRowOne(form_, array, rowsInUse()); }

}  // namespace tesk
