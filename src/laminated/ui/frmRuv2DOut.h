#pragma once
// "Access Ruv2D Output File(s)": opens the solver's log, its results in the model-file layout and
// its critical-stress file of the current project in the external viewer.
#include <QDialog>

#include <string>

class QPushButton;

namespace tesk {

class frmRuv2DOut : public QDialog {
  Q_OBJECT
 public:
  explicit frmRuv2DOut(QWidget* parent = nullptr);

  // Starts the viewer on the current project's work file with this extension (".out", ".dat",
  // ".yo1"). A missing file or a viewer that cannot be started is reported; false then.
  bool OpenWorkFile(const std::string& extension);

  QPushButton* cmdOutput = nullptr;
  QPushButton* cmdInput = nullptr;
  QPushButton* cmdResults = nullptr;
  QPushButton* cmdExit = nullptr;
};

}  // namespace tesk
