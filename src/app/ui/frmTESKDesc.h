#pragma once
#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace tesk {

// "Project Description": title, description, project type, units of a new project and
// "Set As Default". Nothing is validated; the records change only when the dialog closes
// through OK or "Next Form".
class frmTESKDesc : public QDialog {
  Q_OBJECT
 public:
  // `fileNewKeepUnits` starts an untitled project in the units just chosen (the main
  // window's FileNew(true, false)); `setEditMenu` refreshes the main window's Input menu.
  frmTESKDesc(std::function<void()> fileNewKeepUnits, std::function<void()> setEditMenu,
              QWidget* parent = nullptr);

  bool DescModified() const { return descModified_; }
  bool nextFormChosen() const { return nextForm_; }

  QGroupBox* Frame1 = nullptr;  // "Title and description"
  QLineEdit* Text1 = nullptr;
  QPlainTextEdit* Text2 = nullptr;
  QGroupBox* Frame2 = nullptr;  // "Project Type"
  std::array<QRadioButton*, 2> optMining{};
  QGroupBox* Frame3 = nullptr;  // "Project Options", kept hidden
  QCheckBox* chkPillarRec = nullptr;
  QCheckBox* chkMultiple = nullptr;
  QCheckBox* chkDefault = nullptr;
  QGroupBox* Frame4 = nullptr;  // "Current units"
  std::array<QRadioButton*, 2> Option1{};
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;
  QPushButton* cmdHelp = nullptr;
  QPushButton* cmdNext = nullptr;

  static constexpr int MaxDescriptionLength = 1000;

 protected:
  void done(int result) override;

 private:
  void loadFromProject();
  void optMiningClick();
  void setMultipleCaption();
  void closeWith(bool nextForm);
  void unload();
  void limitDescription();

  std::function<void()> fileNewKeepUnits_;
  std::function<void()> setEditMenu_;
  bool descModified_ = false;
  bool nextForm_ = false;
  bool unloaded_ = false;
  bool loading_ = false;
  QString acceptedText_;  // the description as last accepted within the limit
};

}  // namespace tesk
