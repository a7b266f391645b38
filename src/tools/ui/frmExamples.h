#pragma once
// The example-project list: six groups, each with its examples, its introduction and explanation
// documents and a command that copies the chosen project into the user's data folder and hands
// it to the main window for opening (ExampleLoad()).
#include "services/ui/FormBuilder.h"

#include <QDialog>

class QTableWidget;

namespace tesk {

class frmExamples : public QDialog {
  Q_OBJECT
 public:
  explicit frmExamples(QWidget* parent = nullptr);

  static const std::vector<ControlSpec>& Layout();
  const BuiltForm& controls() const { return form_; }
  QTableWidget* VSFlexGrid1(int group) const;  // group 1..6
  QPushButton* cmdView(int group, int element) const;

  // A click on button `element` (0 introduction, 1 explanation, 2 load) of group 1..6.
  void cmdView_Click(int group, int element);

 private:
  BuiltForm form_;
};

}  // namespace tesk
