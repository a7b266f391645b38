#pragma once
// Test double for message boxes: records every box and answers from a queue. Constructing one
// resets the titles and the history log and installs it; destroying it restores the previous port.
#include "services/Messages.h"

#include <deque>
#include <string>
#include <vector>

namespace tesk::test {

struct ShownBox {
  std::string prompt;
  int buttons = 0;
  std::string title;
  std::string helpFile;
  int helpContext = 0;
  std::string historyAtShow;  // the history text while the box was up
};

class ScriptedMessagePort : public MessagePort {
 public:
  // With `resetServices` (the default) titles and history start afresh and the history log is on.
  explicit ScriptedMessagePort(bool resetServices = true);
  ~ScriptedMessagePort() override;

  // Answers for the next boxes, in order (IdYes, IdRetry, ...). Once the queue is empty a box
  // gets the safe answer: OK for an OK box, No for Yes/No, Cancel otherwise.
  void queue(int answer) { answers_.push_back(answer); }
  void queue(std::initializer_list<int> answers) { answers_.insert(answers_.end(), answers); }

  const std::vector<ShownBox>& boxes() const { return boxes_; }
  const ShownBox& last() const { return boxes_.back(); }
  std::vector<std::string> prompts() const;
  // Answers queued but never used.
  size_t unusedAnswers() const { return answers_.size(); }

  int showBox(const std::string& prompt, int buttons, const std::string& title,
              const std::string& helpFile, int helpContext) override;

 private:
  std::vector<ShownBox> boxes_;
  std::deque<int> answers_;
  MessagePort* previous_ = nullptr;
};

// The history's lines without their numbers ("title: prompt", ...).
std::vector<std::string> HistoryLines();

}  // namespace tesk::test
