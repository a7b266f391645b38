#pragma once
// What a parameter form lends to its multiple-seam run: the progress box that receives the run's
// lines, and the host that lets window messages run, shows the form busy and, after a failure,
// gives the form back the enabled state it had when the run began.
#include <QPlainTextEdit>

#include "multiseam/MultiSeamRun.h"
#include "services/Progress.h"

namespace tesk {

// The run's lines in the form's progress box; with `replaceFirst` the first line replaces the text.
class ProgressBox final : public ProgressSink {
 public:
  ProgressBox(QPlainTextEdit* box, bool replaceFirst) : box_(box), replace_(replaceFirst) {}
  void addLine(const std::string& line) override;
  void MoveCaretToEnd();

 private:
  QPlainTextEdit* box_;
  bool replace_;
};

class FormRunHost final : public MultiSeamRunHost {
 public:
  FormRunHost(QWidget* form, ProgressBox& progress)
      : form_(form), progress_(progress), wasEnabled_(form->isEnabled()) {}
  void ProcessPendingMessages() override;
  void ShowBusy() override;
  void MoveProgressCaretToEnd() override { progress_.MoveCaretToEnd(); }
  void FinishRun(bool succeeded) override;

 private:
  QWidget* form_;
  ProgressBox& progress_;
  bool wasEnabled_;
};

}  // namespace tesk
