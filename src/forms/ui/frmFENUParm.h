#pragma once
// The longwall gate parameter form: every longwall gate input and its multiple-seam variant on
// four tabs. This class holds the controls, their binding to the project's records, the
// validation, and the layout and derived values that follow each edit. The window's own life
// (closing, commands, linked inputs, warnings) is added on top of these public operations;
// FillControls runs the control steps of the load in their required order.
#include <QDialog>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "forms/FenuBindings.h"
#include "forms/FormClosing.h"
#include "forms/FormRules.h"
#include "forms/ui/FormBinder.h"
#include "forms/ui/ParameterFormGuard.h"
#include "laminated/SolverCall.h"
#include "forms/ui/PlanPreview.h"
#include "services/ui/FormBuilder.h"
#include "services/ui/FormLoading.h"

namespace tesk {

class frmFENUParm : public QDialog {
  Q_OBJECT
 public:
  explicit frmFENUParm(QWidget* parent = nullptr);

  // The whole load: process-wide plot values, message titles, FillControls, the history line,
  // caption and centring.
  void Form_Load();
  // The form is the window the plan windows hand back to.
  void Form_Activate();

  // Results: validates, copies the form into the working records and runs the analysis; the
  // results window opens with this form disabled behind it.
  void cmdResults_Click();
  // OK accepts (closing stores; a case-history warning just shown holds the first OK back);
  // Cancel closes (the discard question applies); Previous Form accepts, closes and leaves the
  // main window to open the project description next.
  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdPrevForm_Click();
  void cmdHelp_Click();
  void cmdCopyClip_Click();
  // View Plan: the zoomable plan window (ViewChildWindow 1) or the outline preview in Picture3.
  void cmdView_Click();
  void FENU_DrawPreview();
  void cmdViewLarge_Click();
  // The CMRR estimator: the first button hands over the region, rock type and value; the second
  // reopens it on the state of its previous use.
  void cmdCMRR1_Click();
  void cmdCMRR2_Click();
  // A page of the tab control brought to the front: help context, focus, tab stops.
  void SSTab1_Click(int page);

  // The roof-rating estimator, modal over the form, and the large view of the configuration
  // picture. Tests replace them.
  std::function<bool(QWidget* owner)> OpenEstimator;
  std::function<void(QWidget* owner)> OpenLargeView;

  // The control table the window is built from (structural tests walk it too).
  static const std::vector<ControlSpec>& Layout();
  const BuiltForm& controls() const { return form_; }

  // Closing, OK guard, case-history warnings and their Timer1.
  ParameterFormGuard& guard() const { return *guard_; }

  // Form members (true for the original's -1). The acceptance flags are shared with the closing
  // machinery (guard()).
  tesk::FormLoading FormLoading;
  FormAcceptance Acceptance;
  bool& OKClicked = Acceptance.Accepted;
  bool& ParametersSaved = Acceptance.Modified;
  bool& SuppressOK = Acceptance.SuppressOK;
  QTimer* Timer1 = nullptr;  // the guard's: started after each case-history warning
  // Called after FENU_SaveForm marked the project modified (the main window's caption).
  std::function<void()> SetMainFormCaption;
  // The solver library's binding for the multiple-seam run (nullptr: libYorbRuv_v9.so).
  YorbRuvFunction Solver = nullptr;
  // True from a Results click until its run has ended: Results, OK and closing wait for it.
  bool busy() const { return busy_; }

  // Control steps of the load, in order: the entry list's first item, the saved records into the
  // controls (FormLoading set), the tabs, the first page, the extraction ratio, advanced geometry,
  // then the automatic values, the tab stops and the height.
  void FillControls();

  // Movers between the controls and the records.
  void FENU_LoadForm();
  void FENU_SaveForm();
  bool FENU_FormChanged() const;
  void FENU_FormToInput();
  void FENU_FormToYORB();

  // Validation: the first failure is shown, its tab brought forward and its box focused.
  bool FENU_ValidateForm();
  bool FENU_ValidateYORB();

  // Layout and derived values.
  void FENU_SetEntryCount(int count);
  void SetMultiSeamTabs();
  void SetAdvancedGeometry();
  void SetFormHeight();
  void SetFormHeightSolve();
  void FENU_SetYORBPicture();
  void SetYORBRemnantState();
  // A first panel width above 0 enables the second panel's boxes; otherwise the second width
  // becomes "0" and both boxes are disabled, with the note shown.
  void SetSecondPanelState();
  // Mirrors txtCMRR1 into txtCMRR2 and shows 2 - 0.016 CMRR in txtSF; a CMRR outside 0..100 is
  // refused ("Invalid CMRR") and both boxes emptied.
  void ShowSuggestedTailgateSF();
  std::int32_t Calc_AMZ(double depth) const;
  float Calc_Arch() const;
  void Calc_Ext_Ratio();
  void FixTabStops();
  void Combo1_Click();

  // The configuration picture now shown (-1 none).
  int shownConfigurationPicture() const;
  // Entries (value of txtNumberEntries, whole).
  int entryCount() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void reject() override;

 private:
  void connectButtons();
  void build();
  void connectHandlers();
  double value(const std::string& name) const;
  double value(const std::string& name, int index) const;
  void setVisible(const std::string& name, bool visible) const;
  void setEnabled(const std::string& name, bool enabled) const;
  void manualClick(int box);
  void equalRowsClick(const char* check, const char* array);
  void estimatorClick(bool handOver);
  void setIfDifferent(const char* name, const QString& text);
  void automaticArch();
  void automaticBreadth();
  void showFailure(const RuleFailure& failure);
  // Runs a handler; an arithmetic fault is reported as this form's error, never passed on.
  void guarded(const std::function<void()>& handler);
  FormSnapshot snapshot() const;
  int storedRows() const;
  int rowsInUse() const;

  BuiltForm form_;
  FormBinder<FenuRecordSet> binder_;
  ParameterFormGuard* guard_ = nullptr;
  PlanPreview preview_;  // the outline preview Picture3 shows
  bool busy_ = false;
};

}  // namespace tesk
