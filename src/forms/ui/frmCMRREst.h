#pragma once
// "The Coal Mine Roof Rating (CMRR) Estimator for TESK": the user picks a coal region and a roof
// rock type; OK hands the rating, region and row back through CMRREst().
#include <QDialog>
#include <array>
#include <QList>
#include <QWidget>

class QAbstractButton;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace tesk {

// One region's chart.
class CMRRChartPicture : public QWidget {
  Q_OBJECT
 public:
  CMRRChartPicture(int region, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int region_;
};

class frmCMRREst : public QDialog {
  Q_OBJECT
 public:
  explicit frmCMRREst(QWidget* parent = nullptr);

  void optLocation_Click(int region);
  // The label and the manual flag from the grid's current row.
  void ShowCMRR();

  bool accepted() const { return Accepted; }

  QGroupBox* Frame1 = nullptr;
  QList<QRadioButton*> optLocation;
  QLabel* txtCMRR = nullptr;
  QTableWidget* VSFlexGrid1 = nullptr;
  QList<CMRRChartPicture*> Picture1;
  QPushButton* Command3 = nullptr;  // Help
  QPushButton* Command1 = nullptr;  // Cancel
  QPushButton* Command2 = nullptr;  // OK

  void done(int result) override;

 private:
  QList<QAbstractButton*> locationGroup() const;
  bool Accepted = false;
  bool closed_ = false;
  std::array<int, 3> columnWidths_{};  // pixels
  int rowHeight_ = 0;                  // pixels
};

// Opens the estimator modally over `owner` after the caller has filled CMRREst(); true when a
// value was taken with OK.
bool ShowCMRREstimator(QWidget* owner);

}  // namespace tesk
