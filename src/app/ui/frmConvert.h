#pragma once
#include <QDialog>

#include <array>
#include <functional>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace tesk {

// "File Conversion Utility": converts the open project to the other unit system. The current
// system cannot be chosen; of the file options only "Load converted project " is offered.
class frmConvert : public QDialog {
  Q_OBJECT
 public:
  // `converted` runs after a successful conversion (the main window's caption).
  explicit frmConvert(std::function<void()> converted, QWidget* parent = nullptr);

  // The file option chosen last; it only restores that choice the next time.
  static int ConvertFileOption;

  QGroupBox* Frame1 = nullptr;  // "Units"
  std::array<QRadioButton*, 2> Option1{};
  QGroupBox* Frame3 = nullptr;  // "File options"
  std::array<QRadioButton*, 2> Option2{};
  QPushButton* Command2 = nullptr;  // "Convert"
  QPushButton* Command1 = nullptr;  // "Cancel"
  QPushButton* Command3 = nullptr;  // "Help"

 protected:
  void done(int result) override;

 private:
  void Convert();

  std::function<void()> converted_;
};

}  // namespace tesk
