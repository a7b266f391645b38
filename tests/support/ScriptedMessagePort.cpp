/*
 * Each box is recorded before its answer is chosen: the front of the queue, or SafeMessageAnswer
 * once the queue is empty. The history text is copied at that moment, so later changes to it do
 * not alter the record.
 */
#include "support/ScriptedMessagePort.h"

namespace tesk::test {

ScriptedMessagePort::ScriptedMessagePort(bool resetServices) {
  if (resetServices) {
    ResetMessageServices();
    History().DisplayHistoryWin = 1;
  }
  previous_ = SetMessagePort(this);
}

ScriptedMessagePort::~ScriptedMessagePort() { SetMessagePort(previous_); }

std::vector<std::string> ScriptedMessagePort::prompts() const {
  std::vector<std::string> out;
  for (const auto& box : boxes_) out.push_back(box.prompt);
  return out;
}

int ScriptedMessagePort::showBox(const std::string& prompt, int buttons, const std::string& title,
                                 const std::string& helpFile, int helpContext) {
  boxes_.push_back({prompt, buttons, title, helpFile, helpContext, History().Text});
  if (!answers_.empty()) {
    int answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  return SafeMessageAnswer(buttons);
}

std::vector<std::string> HistoryLines() {
  std::vector<std::string> lines;
  const std::string& text = History().Text;
  size_t start = 0;
  // Only lines closed by CR LF are taken. The cut is at the first ". " alone: "3. Title: One. Two"
  // becomes "Title: One. Two".
  for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
    std::string line = text.substr(start, end - start);
    size_t dot = line.find(". ");
    lines.push_back(dot == std::string::npos ? line : line.substr(dot + 2));
    start = end + 2;
  }
  return lines;
}

}  // namespace tesk::test
