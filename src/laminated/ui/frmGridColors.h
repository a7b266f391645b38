#pragma once
// "Color Assignments": the grid colour table as 3 x 10 coloured cells. Picks change the cells;
// the table takes them when the dialog closes with OK. "Default Set" and "Black && White" change
// the table at once.
#include <QColor>
#include <QDialog>
#include <QList>

#include <functional>
#include <optional>

class QGroupBox;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace tesk {

// The colour dialog: the chosen colour, or nothing when it was cancelled.
using ColorPicker = std::function<std::optional<QColor>(QWidget* parent, const QColor& initial)>;
// The platform's colour dialog.
std::optional<QColor> PickColorWithDialog(QWidget* parent, const QColor& initial);

class frmGridColors : public QDialog {
  Q_OBJECT
 public:
  explicit frmGridColors(ColorPicker picker = PickColorWithDialog, QWidget* parent = nullptr);

  void FillColorGrid();
  // The colour dialog for the selected block of cells.
  void PickGridColor();

  void Command4_Click();  // "Black && White"
  void Command5_Click();  // "Default Set"
  void Command2_Click();  // "OK"

  bool modified() const { return modified_; }

  QTableWidget* vsFlexArray1 = nullptr;
  QGroupBox* fraTarget = nullptr;
  QList<QRadioButton*> Option1;
  QPushButton* Command4 = nullptr;
  QPushButton* Command5 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command3 = nullptr;

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  ColorPicker picker_;
  bool modified_ = false;
  bool closed_ = false;
};

}  // namespace tesk
