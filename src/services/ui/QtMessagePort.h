#pragma once
// The program's message boxes: ShowMessage's port as a modal QMessageBox.
#include "services/Messages.h"

#include <QPointer>
#include <QWidget>

namespace tesk {

class QtMessagePort : public MessagePort {
 public:
  // A box belongs to the window the user works in (WorkingWindow), so that closing it hands back
  // there; `parent` (the main window; none before it exists) when no window is known.
  explicit QtMessagePort(QWidget* parent = nullptr) : parent_(parent) {}
  void setParent(QWidget* parent) { parent_ = parent; }

  int showBox(const std::string& prompt, int buttons, const std::string& title,
              const std::string& helpFile, int helpContext) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace tesk
