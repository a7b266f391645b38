#pragma once
// Test double for the printer dialogs: records which dialog was shown, in order, and answers from a
// queue (true accepted, false cancelled). Once the queue is empty a dialog is accepted. Installs
// itself; restores the previous port at the end.
#include "services/PrintDialogs.h"

#include <deque>
#include <string>
#include <vector>

namespace tesk::test {

class ScriptedPrintDialogs : public PrintDialogPort {
 public:
  ScriptedPrintDialogs() { previous_ = SetPrintDialogPort(this); }
  ~ScriptedPrintDialogs() override { SetPrintDialogPort(previous_); }

  // Answers for the next dialogs, in order.
  void queue(std::initializer_list<bool> answers) { answers_.insert(answers_.end(), answers); }

  bool printerSetup() override { return answer("setup"); }
  bool printDialog() override { return answer("print"); }

  // "setup" and "print", one per dialog shown.
  std::vector<std::string> shown;

 private:
  bool answer(const char* kind) {
    shown.emplace_back(kind);
    if (answers_.empty()) return true;
    const bool a = answers_.front();
    answers_.pop_front();
    return a;
  }

  std::deque<bool> answers_;
  PrintDialogPort* previous_ = nullptr;
};

}  // namespace tesk::test
