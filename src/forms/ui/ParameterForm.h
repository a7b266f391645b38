#pragma once
// What the development and longwall parameter forms share over their control tables: the window
// built from the table, the load skeleton, the command buttons both carry (OK, Cancel, Prev Form,
// Help, Copy, View Plan, Large View), the ways the window closes, the handler guard with the form's
// error-box prefix, and the readers and helpers over controls of the same names. Each form adds its
// layout table, its bindings, its rules, its runs and its own controls' behaviour.
#include <QDialog>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "forms/FormCalcs.h"
#include "forms/FormClosing.h"
#include "forms/FormRules.h"
#include "forms/ui/ParameterFormGuard.h"
#include "forms/ui/PlanPreview.h"
#include "plots/PlanInput.h"
#include "services/ui/FormBuilder.h"
#include "services/ui/FormLoading.h"

namespace tesk {

// Where one form differs in the shared machinery.
struct ParameterFormKind {
  const char* errorPrefix;                // its run-time error box: "Error VORNAParm: "
  const char* activeInputForm;            // its name in the plot selection
  int16_t plotCaller;                     // the plot windows' caller number
  const char* history;                    // the history line its load adds
  const char* caption;                    // its caption once loaded
  int maxEntries;                         // the entry list's largest count
  std::vector<const char*> optionGroups;  // the option arrays its rules read
  PlanAnalysis plan;                      // the plan its preview draws
};

class ParameterForm : public QDialog {
  Q_OBJECT
 public:
  // The whole load: process-wide plot values, message titles, FillControls, the history line,
  // caption, height and centring.
  void Form_Load();
  // The form is the window the plan windows hand back to.
  void Form_Activate();

  // OK accepts (closing stores; a case-history warning just shown holds the first OK back); Cancel
  // closes (the discard question applies); Prev Form accepts like OK (the multiple-seam inputs are
  // checked too when "Multiple seam" is checked), closes and leaves the main window to open the
  // project description next.
  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdPrevForm_Click();
  void cmdHelp_Click();
  void cmdCopyClip_Click();
  // View Plan: the zoomable plan window (ViewChildWindow 1) or the outline preview in Picture3.
  void cmdView_Click();
  void cmdViewLarge_Click();

  // The roof-rating estimator, modal over the form (true: closed with OK), and the large view of
  // the configuration picture. Tests replace them.
  std::function<bool(QWidget* owner)> OpenEstimator;
  std::function<void(QWidget* owner)> OpenLargeView;
  // Called after the form stored its boxes and marked the project modified (main caption).
  std::function<void()> SetMainFormCaption;

  // The control table's widgets (structural tests walk them too).
  const BuiltForm& controls() const { return form_; }
  // Closing, OK guard, case-history warnings and their Timer1.
  ParameterFormGuard& guard() const { return *guard_; }

  // Form members; the acceptance flags are shared with the closing machinery (guard()).
  tesk::FormLoading FormLoading;
  FormAcceptance Acceptance;
  bool& SuppressOK = Acceptance.SuppressOK;

  // Control steps of the load, in the form's required order.
  virtual void FillControls() = 0;
  // Taller with the progress box when "Multiple seam" is checked and the setting shows it.
  void SetFormHeight();

  // Derived values from the boxes: the automatic breadth for a depth and the automatic arch factor
  // (the same core functions as opening a project without its window).
  std::int32_t Calc_AMZ(double depth) const;
  float Calc_Arch() const;
  // "Advanced geometry": its frame shown and the single angle and spacing disabled; rows without an
  // angle take 90 and rows without a spacing the single spacing.
  void SetAdvancedGeometry();

  // Entries (value of txtNumberEntries, whole).
  int entryCount() const;
  // The configuration picture now shown (-1 none).
  int shownConfigurationPicture() const;

 protected:
  ParameterForm(ParameterFormKind kind, QWidget* parent);

  // The form's own validation of its boxes and of its multiple-seam boxes (message shown).
  virtual bool validateForm() = 0;
  virtual bool validateYorb() = 0;
  // The working records View Plan draws from.
  virtual void viewInputs() = 0;

  // The table's window and what both forms set on it: the entry list, the hidden boxes, the pillar
  // names, the ratio box, the configuration pictures, the progress box and OK as default.
  void buildForm(const std::vector<ControlSpec>& layout, int pictures);
  // The closing guard over the form's movers.
  void startGuard(FormCloseHooks hooks, std::function<bool()> batchMode = {});
  // The shared command buttons, the tab control's page change, the plan preview, the default
  // estimator and large view, the case-history warnings of `caseHistoryBoxes` and user edits.
  void connectCommonButtons(std::function<void(int)> tabClick,
                            std::vector<const char*> caseHistoryBoxes);
  // A click on the form's button `button` runs `command` once the warning of the box the click
  // left, if any, has been shown and closed: warnings come one at a time, before what the command
  // shows.
  void onClick(const char* button, std::function<void()> command);
  // Every editable box selects its whole text when it takes the focus.
  void selectAllOnFocus();
  // The entry list's item `item` chosen; its click runs also when the item was already chosen.
  void selectEntryItem(int item, const std::function<void()>& combo1Click);
  // Runs a handler; an arithmetic fault is reported as this form's error, never passed on.
  void guarded(const std::function<void()>& handler);

  // Readers of the boxes: the leading number of a box's text (0 when none).
  double value(const std::string& name) const;
  double value(const std::string& name, int index) const;
  // Shows / enables the control `name`; the form's own setVisible and setEnabled stay Qt's.
  void setControlVisible(const std::string& name, bool visible) const;
  void setControlEnabled(const std::string& name, bool enabled) const;
  FormSnapshot snapshot() const;
  // Pillar rows in use (entries less one, within the rows the form has).
  int rowsInUse() const;
  int maxRows() const { return kind_.maxEntries - 1; }

  // After the boxes were stored: the project modified and unsaved, the form's store noted, the
  // main window's caption told.
  void noteStored();
  // The first failure of a validation: its message under its title, its tab brought forward and its
  // box focused (when its tab is shown).
  void showFailure(const RuleFailure& failure);
  // A control the failure's focus is for, lying in a frame the form keeps hidden: the form may
  // bring the frame up.
  virtual void revealForFocus(QWidget*) {}

  // The "Equal ..." boxes over the per-row boxes, and box 1 copied along its row.
  void equalRowsClick(const char* check, const char* array);
  void copyRowOne(const char* array);
  // The roof-rating estimator over the form and what it hands back. `handOver`: it opens on the
  // form's region, rock type and the value of `inputBox`; otherwise on the state of its previous
  // use. An estimate goes into every box of `cmrrBoxes` (with a manual region also when
  // `manualTakesValue`); a manual region ticks `manualBoxes`. Each change is an edit made through
  // another window.
  struct EstimatorLink {
    const char* inputBox;
    bool handOver;
    std::vector<const char*> cmrrBoxes;
    std::vector<const char*> manualBoxes;
    bool manualTakesValue;
  };
  void openEstimator(const EstimatorLink& link);
  void drawPreview();
  // The boxes the derived values follow, not while loading: the depth gives a new automatic breadth
  // and arch factor; the single angle, entry width and spacing a new extraction ratio and arch
  // factor. The per-row boxes of centres, advanced spacings and angles give a new ratio, copy box 1
  // along its row while its "Equal ..." box is ticked and, for the centres, a new arch factor; each
  // "Equal ..." box applies itself when clicked. "Advanced geometry" and the two "automatically"
  // boxes apply themselves when clicked.
  void connectDerivedValues();
  // After the entry count changed: the equal centres applied and, unless loading, the ratio and
  // the automatic arch factor.
  void entryCountChanged();
  // The extraction ratio shown again after one of its inputs changed (a form may keep more of it).
  virtual void ratioInputsChanged() { showExtRatio(); }
  // The automatic arch factor and breadth into their boxes while their "automatically" boxes are
  // ticked.
  void automaticArch();
  void automaticBreadth();
  // The extraction ratio of the boxes into Text10.
  ExtRatioResult showExtRatio();
  // Per-row boxes 2 to entries - 1 that hold 0 take box 1's value when box 1 has one.
  void fillEmptyRows(std::initializer_list<const char*> arrays, int entries);
  // Client height for a run or the form: taller when `multiple` and the progress box is shown.
  void setHeightFor(bool multiple);

  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  bool event(QEvent* event) override;

  BuiltForm form_;
  ParameterFormGuard* guard_ = nullptr;
  PlanPreview preview_;  // the outline preview Picture3 shows
  // True from a Results click until its run has ended: Results, OK and closing wait for it.
  bool busy_ = false;

 private:
  void putEstimate(const char* name, int value);

  ParameterFormKind kind_;
  int pictures_ = 0;
  Qt::FocusPolicy progressFocus_ = Qt::NoFocus;  // the progress box's own, while it is in sight
};

}  // namespace tesk
