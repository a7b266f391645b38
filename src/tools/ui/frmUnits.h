#pragma once
// The unit-conversion calculator: five tabs, each converting one number into every unit of its
// quantity as the user types or picks the unit. Changes no project data and no setting.
#include "services/ui/FormBuilder.h"

#include <QDialog>

namespace tesk {

class frmUnits : public QDialog {
  Q_OBJECT
 public:
  explicit frmUnits(QWidget* parent = nullptr);

  static const std::vector<ControlSpec>& Layout();
  const BuiltForm& controls() const { return form_; }

  // Recomputes tab `tab`'s result boxes from its input box and selected unit.
  void Convert(int tab);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Form_Load();
  void Form_Activate();
  void SSTab1_Click();

  BuiltForm form_;
  bool loading_ = false;
  bool activated_ = false;
};

}  // namespace tesk
