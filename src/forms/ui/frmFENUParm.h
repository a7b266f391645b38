#pragma once
// The longwall gate parameter form: every longwall gate input and its multiple-seam variant on
// four tabs. This class holds the controls, their binding to the project's records, the
// validation, and the layout and derived values that follow each edit. The window's life shared
// with the development form (load, OK / Cancel / Prev Form, View Plan, closing) is the
// parameter-form base's; FillControls runs the control steps of the load in their required order.
#include <QTimer>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "forms/FenuBindings.h"
#include "forms/ui/FormBinder.h"
#include "forms/ui/ParameterForm.h"
#include "laminated/SolverCall.h"

namespace tesk {

class frmFENUParm : public ParameterForm {
  Q_OBJECT
 public:
  explicit frmFENUParm(QWidget* parent = nullptr);

  // Results: validates, copies the form into the working records and runs the analysis; the
  // results window opens with this form disabled behind it.
  void cmdResults_Click();
  // The CMRR estimator: the first button hands over the region, rock type and value; the second
  // reopens it on the state of its previous use.
  void cmdCMRR1_Click();
  void cmdCMRR2_Click();
  // A page of the tab control brought to the front: help context, focus, tab stops.
  void SSTab1_Click(int page);

  // The control table the window is built from (structural tests walk it too).
  static const std::vector<ControlSpec>& Layout();

  // The window's state: whether OK accepted the parameters, and whether they were changed.
  bool& OKClicked = Acceptance.Accepted;
  bool& ParametersSaved = Acceptance.Modified;
  QTimer* Timer1 = nullptr;  // the guard's: started after each case-history warning
  // The solver library's binding for the multiple-seam run (nullptr: libYorbRuv_v9.so).
  YorbRuvFunction Solver = nullptr;
  // True from a Results click until its run has ended: Results, OK and closing wait for it.
  bool busy() const { return busy_; }

  // Control steps of the load, in order: the entry list's first item, the saved records into the
  // controls (FormLoading set), the tabs, the first page, the extraction ratio, advanced geometry,
  // then the automatic values, the tab stops and the height.
  void FillControls() override;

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
  void SetFormHeightSolve();
  void FENU_SetYORBPicture();
  void SetYORBRemnantState();
  // A first panel width above 0 enables the second panel's boxes; otherwise the second width
  // becomes "0" and both boxes are disabled, with the note shown.
  void SetSecondPanelState();
  // Mirrors txtCMRR1 into txtCMRR2 and shows 2 - 0.016 CMRR in txtSF; a CMRR outside 0..100 is
  // refused ("Invalid CMRR") and both boxes emptied.
  void ShowSuggestedTailgateSF();
  void Calc_Ext_Ratio();
  void Combo1_Click();

 protected:
  bool validateForm() override { return FENU_ValidateForm(); }
  bool validateYorb() override { return FENU_ValidateYORB(); }
  void viewInputs() override;
  void revealForFocus(QWidget* w) override;

 private:
  void connectButtons();
  void build();
  void connectHandlers();
  void manualClick(int box);
  void setIfDifferent(const char* name, const QString& text);
  int storedRows() const;

  FormBinder<FenuRecordSet> binder_;
};

}  // namespace tesk
