// The development form's life around its controls: load, the Results run, OK / Cancel and the
// hand-back when it closes.
#include <QApplication>
#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "analysis/PillarModelWork.h"
#include "forms/VornaRuns.h"
#include "forms/ui/frmVORNAParm.h"
#include "multiseam/MultiSeamRun.h"
#include "plots/PlotSelection.h"
#include "project/ProjectState.h"
#include "results/ui/ResultsWindow.h"
#include "services/Messages.h"
#include "services/Progress.h"
#include "services/Settings.h"
#include "services/ui/WindowServices.h"

namespace tesk {

namespace {

const char* const kArchWarning =
    "The TESK case history data base was analyzed with the Pressure Arch Factor (Fpa) calculated automatically "
    "(Fpa = [1-0.28 times the natural log of the depth-to-pillar system-width ratio]).  Stability Factors (SF) "
    "obtained with a different Fpa may not be comparable to the suggested SF values obtained from TESK's analysis "
    "of the data base.  For more information, see Help/Project Input Parameters.";
const char* const kBreadthWarning =
    "The TESK case history data base was analyzed with the breadth of the pillar system calculated automatically "
    "as 5 times the square root of the depth of cover.  Stability Factors (SF) obtained with a different value "
    "may not be comparable to the suggested SF values obtained from TESK's analysis of the data base.  For more "
    "information, see Help/Project Input Parameters.";

// The run's lines in the form's progress box; the multiple-seam run's first line replaces the text.
class ProgressBox final : public ProgressSink {
 public:
  ProgressBox(QPlainTextEdit* box, bool replaceFirst) : box_(box), replace_(replaceFirst) {}
  void addLine(const std::string& line) override {
    const QString text = QString::fromStdString(line) + "\r\n";
    if (replace_)
      box_->setPlainText(text);
    else
      box_->setPlainText(box_->toPlainText() + text);
    replace_ = false;
    MoveCaretToEnd();
  }
  void MoveCaretToEnd() {
    QTextCursor c = box_->textCursor();
    c.movePosition(QTextCursor::End);
    box_->setTextCursor(c);
  }

 private:
  QPlainTextEdit* box_;
  bool replace_;
};

// The window work the multiple-seam run asks of the form.
class FormRunHost final : public MultiSeamRunHost {
 public:
  FormRunHost(QWidget* form, ProgressBox& progress) : form_(form), progress_(progress), wasEnabled_(form->isEnabled()) {}
  void ProcessPendingMessages() override { QApplication::processEvents(); }
  void ShowBusy() override {
    form_->setEnabled(false);
    form_->setCursor(Qt::WaitCursor);
  }
  void MoveProgressCaretToEnd() override { progress_.MoveCaretToEnd(); }
  void FinishRun(bool succeeded) override {
    form_->unsetCursor();
    if (!succeeded) form_->setEnabled(wasEnabled_);
  }

 private:
  QWidget* form_;
  ProgressBox& progress_;
  bool wasEnabled_;
};

}  // namespace

void frmVORNAParm::connectButtons() {
  auto click = [this](const char* name, void (frmVORNAParm::*handler)()) {
    connect(form_.get<QPushButton>(name), &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
  };
  click("cmdResults", &frmVORNAParm::cmdResults_Click);
  click("cmdOK", &frmVORNAParm::cmdOK_Click);
  click("cmdCancel", &frmVORNAParm::cmdCancel_Click);
}

void frmVORNAParm::Form_Load() {
  PlotSelection().ActiveInputForm = "frmVORNA";
  PlotSelection().PlotFromInputForm = 0;
  SetMessageTitles(2);
  SaveOnUnload = false;
  FormModified = false;
  PlotSelection().PlotCaller = 1;
  FillControls();
  AddHistory("Editing Development / Room-and-Pillar Parameters");
  setWindowTitle("Input Development / Room-and-Pillar Parameters");
  SetFormHeight();
  CenterForm(this);
}

void frmVORNAParm::cmdResults_Click() {
  ProjectState& p = Project();
  p.TeskInput.Method = 0;
  Models().results.SFResults(5) = 0;
  if (!VORNA_ValidateForm()) return;
  VORNA_FormToInput();
  if (!form_.check("chkPillarRec")->isChecked()) p.VornaInput.LoadingCondition = 0;
  // Only the traditional model runs from here; the laminated roads are not part of the program yet.
  if (p.VornaInput.LoadingModel != 0) return;
  if (form_.check("chkMultiple")->isChecked()) {
    if (!VORNA_ValidateYORB()) return;
    VORNA_FormToYORB();
  }
  if (!form_.check("chkArch")->isChecked()) ShowMessage(std::string("Warning: ") + kArchWarning);
  if (!form_.check("chkAMZ")->isChecked()) ShowMessage(std::string("Warning: ") + kBreadthWarning);

  ProgressBox progress(form_.get<QPlainTextEdit>("txtProgress"), p.VornaInput.MultipleSeam != 0);
  FormRunHost host(this, progress);
  if (!VORNA_Solve(&progress, &host)) return;
  QWidget::setEnabled(false);
  ShowResultsWindow(ResultsTwin::Vorna, this);
}

void frmVORNAParm::cmdOK_Click() {
  form_.get<QPushButton>("cmdOK")->setFocus();
  QApplication::processEvents();
  if (VORNA_ValidateForm()) {
    SaveOnUnload = true;
    if (!SuppressOK) close();
  }
  SuppressOK = false;
}

void frmVORNAParm::cmdCancel_Click() { close(); }

void frmVORNAParm::reject() { close(); }

bool frmVORNAParm::Form_QueryUnload() {
  if (settings().IssueWarningCancel == 1 && !SaveOnUnload && VORNA_FormChanged())
    return ShowMessage("Changes in Input Data will be discarded. Proceed?", MbYesNo) == IdYes;
  return true;
}

void frmVORNAParm::Form_Unload() {
  if (SaveOnUnload) {
    if (VORNA_FormChanged()) VORNA_SaveForm();
    Project().UnitsLocked = true;
  }
  AddHistory(FormModified ? "Project Parameters Modified" : "Project Parameters Not Modified");
}

void frmVORNAParm::closeEvent(QCloseEvent* event) {
  if (!Form_QueryUnload()) {
    event->ignore();
    return;
  }
  Form_Unload();
  event->accept();
}

}  // namespace tesk
