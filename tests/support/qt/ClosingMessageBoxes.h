#pragma once
// The program's real message boxes, each closed soon after it comes up and noted with the number
// of message boxes then open: a box shown on top of another notes 2. Installed for its lifetime.
#include "services/Messages.h"
#include "services/ui/QtMessagePort.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <string>
#include <vector>

namespace tesk::test {

class ClosingMessageBoxes {
 public:
  struct Opened {
    std::string text;
    int openBoxes = 0;
  };

  explicit ClosingMessageBoxes(QWidget* parent) : port_(parent) {
    previous_ = SetMessagePort(&port_);
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] { closeTopBox(); });
    timer_.start();
  }
  ~ClosingMessageBoxes() {
    timer_.stop();
    SetMessagePort(previous_);
  }
  ClosingMessageBoxes(const ClosingMessageBoxes&) = delete;
  ClosingMessageBoxes& operator=(const ClosingMessageBoxes&) = delete;

  const std::vector<Opened>& opened() const { return opened_; }

 private:
  void closeTopBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    int open = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      open += qobject_cast<QMessageBox*>(w) != nullptr && w->isVisible();
    opened_.push_back({box->text().toStdString(), open});
    box->close();
  }

  QtMessagePort port_;
  MessagePort* previous_ = nullptr;
  QTimer timer_;
  std::vector<Opened> opened_;
};

}  // namespace tesk::test
