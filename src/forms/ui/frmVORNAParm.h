#pragma once
// The development parameter form: every development / retreat input and the development
// multiple-seam inputs, on four tabs. This class holds the controls, their binding to the
// project's records, the validation and the layout and derived values that follow each edit.
// The window's own life (load sequence, OK / Cancel / Prev Form, runs, warnings on leaving a box)
// is added by its owner on top of the public operations below; FillControls runs the control
// steps of the load in their required order.
#include <QDialog>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms/FormClosing.h"
#include "forms/FormRules.h"
#include "forms/VornaBindings.h"
#include "forms/VornaFormRules.h"
#include "forms/VornaRuns.h"
#include "forms/ui/FormBinder.h"
#include "forms/ui/ParameterFormGuard.h"
#include "forms/ui/PlanPreview.h"
#include "services/ui/FormBuilder.h"
#include "services/ui/FormLoading.h"

namespace tesk {

// The form is the host of its own runs: the window work of the multiple-seam run and of the solver
// library call.
class frmVORNAParm : public QDialog, public VornaRunHost, public SolverCallHost {
  Q_OBJECT
 public:
  explicit frmVORNAParm(QWidget* parent = nullptr);

  // The whole load: process-wide plot values, message titles, FillControls, the history line,
  // caption, height and centring.
  void Form_Load();

  // Buttons. Results validates, copies the form into the working records and runs the analysis;
  // the results window opens with this form disabled behind it. OK accepts (closing stores);
  // Cancel closes (the discard question applies).
  void cmdResults_Click();
  void cmdOK_Click();
  void cmdCancel_Click();
  // Prev Form accepts like OK (the multiple-seam inputs are checked too when "Multiple seam" is
  // checked), closes and leaves the main window to open the project description next.
  void cmdPrevForm_Click();
  void cmdHelp_Click();
  void cmdCopyClip_Click();
  // View Plan: the zoomable plan window (ViewChildWindow 1) or the outline preview in Picture3.
  void cmdView_Click();
  void VORNA_DrawPreview();
  // CMRR Estimator and Large View, through the opener hooks below.
  void cmdCMRR_Click();
  void cmdViewLarge_Click();
  // A page of the tab control shown: its help context, the focus, the tab stops.
  void SSTab1_Click(int tab);
  // The form is the window the plan windows hand back to.
  void Form_Activate();

  // The roof-rating estimator, modal over the form (true: closed with OK), and the large view of
  // the configuration picture. Tests replace them.
  std::function<bool(QWidget* owner)> OpenEstimator;
  std::function<void(QWidget* owner)> OpenLargeView;

  // Window work of a run (the run's host): pending messages, busy state, the progress box's
  // caret, the end of a run (a failure gives back the enabled state the form had at its start),
  // the height for the run, and the solver call disabling this form.
  void ProcessPendingMessages() override;
  void ShowBusy() override;
  void MoveProgressCaretToEnd() override;
  void FinishRun(bool succeeded) override;
  // The same rule as SetFormHeight from the working record's multiple-seam flag (runs).
  void SetFormHeightSolve() override;
  void DisableCallerForm(int16_t caller) override;

  // The control table the window is built from (structural tests walk it too).
  static const std::vector<ControlSpec>& Layout();
  const BuiltForm& controls() const { return form_; }
  // Closing, OK guard, case-history warnings and their Timer1.
  ParameterFormGuard& guard() const { return *guard_; }

  // Form members; true where the flag is -1 (set). The acceptance flags are shared with the
  // closing machinery (guard()).
  tesk::FormLoading FormLoading;
  FormAcceptance Acceptance;
  bool& SaveOnUnload = Acceptance.Accepted;
  bool& FormModified = Acceptance.Modified;
  bool& SuppressOK = Acceptance.SuppressOK;
  bool TwoGobWarningPending = false;
  LeaveFlags Leave;  // leave-pattern flags of the pillars left in the active panel
  // Called after VORNA_SaveForm marked the project modified (the main window's caption).
  std::function<void()> SetMainFormCaption;

  // Control steps of the load, in order: the entry list's first item, the saved records into the
  // controls (FormLoading set), the optional tabs, the first tab, the extraction ratio, advanced
  // geometry, then the pending two-gob warning, the automatic values and the row A/B states.
  void FillControls();

  // Movers between the controls and the records.
  void VORNA_LoadForm();
  void VORNA_SaveForm();
  bool VORNA_FormChanged() const;
  void VORNA_FormToInput();
  void VORNA_FormToYORB();

  // Validation: the first failure is shown, its tab brought forward and its control focused.
  bool VORNA_ValidateForm();
  bool VORNA_ValidateYORB();
  bool CheckWorkYORB();
  void ValidateLeavePillars();

  // Layout and derived values.
  void VORNA_SetEntryCount(int entries);
  void SetAnalysisLayout();
  void SetRowAState();
  void SetRowBState();
  void SetLeavePillarPicture();
  std::int32_t Calc_AMZ(double depth) const;
  float Calc_Arch() const;
  int Calc_Ext_Ratio();
  void VORNA_SetYORBPicture();
  void SetPrevMiningInputs();
  void FixTabStops(int currentTab);
  void SetOptionalTabs();
  void SetAdvancedGeometry();
  void SetFormHeight();
  void Combo1_Click();

  // The leave-pillar diagram and configuration picture now shown (-1 none).
  int shownLeaveDiagram() const;
  int shownConfigurationPicture() const;

  // Entries (value of txtNumberEntries, whole) and pillar rows in use.
  int entryCount() const;

 protected:
  // Every way out (OK, Cancel, Esc, the close box) asks the discard question when needed, then
  // stores an accepted form and logs whether the project parameters changed.
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  bool event(QEvent* event) override;

 private:
  void runResults();
  void showDatabaseWarnings();
  void connectButtons();
  void build();
  void connectHandlers();
  double value(const std::string& name) const;
  double value(const std::string& name, int index) const;
  void setVisible(const std::string& name, bool visible) const;
  void setEnabled(const std::string& name, bool enabled) const;
  void rowClick(const char* check, const char* label, const char* box);
  void equalRowsClick(const char* check, const char* array);
  void copyRowOne(const char* array);
  void showFailure(const RuleFailure& failure);
  // Runs a handler; an arithmetic fault is reported as this form's error, never passed on.
  void guarded(const std::function<void()>& handler);
  FormSnapshot snapshot() const;
  int storedRows() const;

  bool enabledAtRunStart_ = true;
  BuiltForm form_;
  FormBinder<VornaRecordSet> binder_;
  ParameterFormGuard* guard_ = nullptr;
  PlanPreview preview_;  // the outline preview Picture3 shows
};

}  // namespace tesk
