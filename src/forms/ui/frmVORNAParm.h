#pragma once
// The development parameter form: every development / retreat input and the development
// multiple-seam inputs, on four tabs. This class holds the controls, their binding to the
// project's records, the validation and the layout and derived values that follow each edit.
// The window's life shared with the longwall form (load, OK / Cancel / Prev Form, View Plan,
// closing) is the parameter-form base's; FillControls runs the control steps of the load in their
// required order.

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
#include "forms/ui/ParameterForm.h"

namespace tesk {

// The form is the host of its own runs: the window work of the multiple-seam run and of the solver
// library call.
class frmVORNAParm : public ParameterForm, public VornaRunHost, public SolverCallHost {
  Q_OBJECT
 public:
  explicit frmVORNAParm(QWidget* parent = nullptr);

  // Results validates, copies the form into the working records and runs the analysis; the
  // results window opens with this form disabled behind it.
  void cmdResults_Click();
  // CMRR Estimator, through the opener hook.
  void cmdCMRR_Click();
  // A page of the tab control shown: its help context, the focus, the tab stops.
  void SSTab1_Click(int tab);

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

  // Form members; true where the flag is -1 (set).
  bool& SaveOnUnload = Acceptance.Accepted;
  bool& FormModified = Acceptance.Modified;
  bool TwoGobWarningPending = false;
  LeaveFlags Leave;  // leave-pattern flags of the pillars left in the active panel

  // Control steps of the load, in order: the entry list's first item, the saved records into the
  // controls (FormLoading set), the optional tabs, the first tab, the extraction ratio, advanced
  // geometry, then the pending two-gob warning, the automatic values and the row A/B states.
  void FillControls() override;

  // Movers between the controls and the records.
  void VORNA_LoadForm();
  void VORNA_SaveForm();
  bool VORNA_FormChanged() const;
  void VORNA_FormToInput();
  void VORNA_FormToYORB();

  // Validation: the first failure is shown, its tab brought forward and its control focused.
  bool VORNA_ValidateForm();
  bool VORNA_ValidateYORB();
  void ValidateLeavePillars();

  // Layout and derived values.
  void VORNA_SetEntryCount(int entries);
  void SetAnalysisLayout();
  void SetRowAState();
  void SetRowBState();
  void SetLeavePillarPicture();
  int Calc_Ext_Ratio();
  void VORNA_SetYORBPicture();
  void SetPrevMiningInputs();
  void SetOptionalTabs();
  void Combo1_Click();

  // The leave-pillar diagram now shown (-1 none).
  int shownLeaveDiagram() const;

 protected:
  bool validateForm() override { return VORNA_ValidateForm(); }
  bool validateYorb() override { return VORNA_ValidateYORB(); }
  void viewInputs() override;
  void ratioInputsChanged() override { Calc_Ext_Ratio(); }

 private:
  void runResults();
  void showDatabaseWarnings();
  void connectButtons();
  void build();
  void connectHandlers();
  void rowClick(const char* check, const char* label, const char* box);
  // A side-gob row's box, cleared and disabled when its barrier's box reads 0.
  void sideGobRowState(const char* barrier, const char* row);
  int storedRows() const;

  bool enabledAtRunStart_ = true;
  FormBinder<VornaRecordSet> binder_;
};

}  // namespace tesk
