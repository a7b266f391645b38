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
#include "forms/FormRules.h"
#include "forms/ui/FormBinder.h"
#include "laminated/SolverCall.h"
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

  // Results: validates, copies the form into the working records and runs the analysis; the
  // results window opens with this form disabled behind it.
  void cmdResults_Click();

  // The control table the window is built from (structural tests walk it too).
  static const std::vector<ControlSpec>& Layout();
  const BuiltForm& controls() const { return form_; }

  // Form members (true for the original's -1).
  tesk::FormLoading FormLoading;
  bool ParametersSaved = false;
  QTimer* Timer1 = nullptr;  // idle here; the case-history warnings start it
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
  void tightenLabels() const;
  double value(const std::string& name) const;
  double value(const std::string& name, int index) const;
  void setVisible(const std::string& name, bool visible) const;
  void setEnabled(const std::string& name, bool enabled) const;
  void manualClick(int box);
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
  bool busy_ = false;
};

}  // namespace tesk
