#pragma once
// The reference-document list: one button per document installed in the program's "docs/"
// folder, grouped by method on four tabs; a click opens the document with the desktop.
#include "services/ui/FormBuilder.h"

#include <QDialog>

namespace tesk {

class frmResource : public QDialog {
  Q_OBJECT
 public:
  explicit frmResource(QWidget* parent = nullptr);

  static const std::vector<ControlSpec>& Layout();
  const BuiltForm& controls() const { return form_; }
  QPushButton* cmdView(int index) const {
    return form_.get<QPushButton>("cmdView_" + std::to_string(index));
  }

  void cmdView_Click(int index);

 private:
  BuiltForm form_;
};

// A title on at most two lines, broken at the blank nearest its middle when it is long.
QString ButtonCaption(const std::string& title);

}  // namespace tesk
