/*
 * Routes the program's messages to whatever port is installed, builds their titles and keeps a
 * numbered history text. ShowMessage records a prompt in the history first and then asks the port;
 * with no port it returns a fixed answer, so callers get a result either way. Titles, history and
 * port are process-wide state, which ResetMessageServices puts back together. The remaining
 * functions shorten file names and quoted items for display.
 */
#include "services/Messages.h"

#include "services/ProgramInfo.h"
#include "services/Utf8.h"

namespace tesk {

namespace {

// Not owned: nothing here deletes it, so a port must be replaced before it is destroyed. Null
// means no box can be shown.
MessagePort* g_port = nullptr;

// Number of CR LF pairs in the text.
int CountLineEnds(std::string_view text) {
  int count = 0;
  for (size_t pos = text.find("\r\n"); pos != std::string_view::npos;
       pos = text.find("\r\n", pos + 1))
    ++count;
  return count;
}

}  // namespace

// Returns the previous port so that a caller can put it back afterwards.
MessagePort* SetMessagePort(MessagePort* port) {
  MessagePort* previous = g_port;
  g_port = port;
  return previous;
}

MessagePort* CurrentMessagePort() { return g_port; }

int SafeMessageAnswer(int buttons) {
  // Only the low three bits choose the button set; icon flags lie above them, as in 48 & 7 = 0. A
  // question nobody can answer is declined with No or Cancel.
  switch (buttons & 7) {
    case MbOk:
      return IdOk;
    case MbYesNo:
      return IdNo;
    default:
      return IdCancel;
  }
}

void MessageTitles::reset() {
  *this = MessageTitles{};
  // The qualifier is needed because the member of the same name hides the namespace constant.
  ProgramTitle = std::string(tesk::ProgramTitle);
  DefaultMsgTitle = "Message";
  TitlePrefix[1] = "Project Description: ";
  TitlePrefix[2] = "Project Parameters: ";
  TitlePrefix[7] = "Program Options: ";
  TitlePrefix[8] = "Settings: ";
  ExeNameUpper = std::string(ProgramShortName);
}

MessageTitles& Titles() {
  static MessageTitles titles = [] {
    MessageTitles t;
    t.reset();
    return t;
  }();
  return titles;
}

void SetMessageTitles(int n) {
  MessageTitles& t = Titles();
  // A number outside 1..13 gives titles without a prefix; 8 gives "Settings: Range Error" after a
  // reset.
  const std::string prefix = (n >= 1 && n <= 13) ? t.TitlePrefix[n] : std::string();
  t.RangeErrorTitle = prefix + "Range Error";
  t.RangeWarningTitle = prefix + "Range Warning";
  t.InvalidCharTitle = prefix + "Invalid Character";
  t.ErrorTitle = prefix + "Error";
  t.LogicErrorTitle = prefix + "Logic Error";
  t.DefaultMsgTitle = "Message";
}

void HistoryLog::add(std::string_view text) {
  if (DisplayHistoryWin == 1) {
    // Measured before the new entry is added, so the text can exceed the limit by that entry.
    if (Utf8Length(Text) >= static_cast<size_t>(MaxDisplaySize)) {
      // Lines are counted, not entries, as a prompt may itself contain CR LF. With 5 line ends, 3
      // lines go; with 2 or fewer nothing is dropped, however long the text.
      int count = CountLineEnds(Text);
      // Keep the last two lines: drop the first line count - 2 times.
      for (int i = 0; i < count - 2; ++i) Text.erase(0, Text.find("\r\n") + 2);
    }
    // Numbers run up to 16384 and then start again at 1.
    if (++HistoryCounter > 16384) HistoryCounter = 1;
    Text += std::to_string(HistoryCounter) + ". " + std::string(text) + "\r\n";
  }
  if (onChanged) onChanged(Text);
}

// The counter is left alone, so numbering continues after a clear.
void HistoryLog::clear() {
  Text.clear();
  if (onChanged) onChanged(Text);
}

void HistoryLog::reset() { *this = HistoryLog{}; }

HistoryLog& History() {
  static HistoryLog log;
  return log;
}

void AddHistory(std::string_view text) { History().add(text); }

int ShowMessage(const std::string& prompt, int buttons, std::string& title,
                const std::string& helpFile, int helpContext) {
  // Logged before an empty title is filled in: the history then says "Message" while the box shows
  // the program title, which the caller's variable also receives.
  AddHistory((title.empty() ? std::string("Message") : title) + ": " + prompt);
  if (title.empty())
    title = Titles().ProgramTitle.empty() ? std::string(ProgramShortName) : Titles().ProgramTitle;
  if (!g_port) return SafeMessageAnswer(buttons);
  return g_port->showBox(prompt, buttons, title, helpFile, helpContext);
}

int ShowMessage(const std::string& prompt, int buttons, const std::string& title,
                const std::string& helpFile, int helpContext) {
  // The non-const copy selects the other overload and keeps the caller's title unchanged.
  std::string local = title;
  return ShowMessage(prompt, buttons, local, helpFile, helpContext);
}

// Unlike ShowMessage, adds nothing to the history and passes an empty title on as it is.
int ShowDirectMessage(const std::string& prompt, int buttons, const std::string& title,
                      const std::string& helpFile, int helpContext) {
  if (!g_port) return SafeMessageAnswer(buttons);
  return g_port->showBox(prompt, buttons, title, helpFile, helpContext);
}

void ShowHelpHint() {
  ShowMessage("Position the cursor on any item on the form and press F1 for context-sensitive Help",
              48, "Help");
}

std::string FormCaption(std::string_view tag, std::string_view fileName, bool unsaved) {
  std::string shown(fileName);
  const size_t length = Utf8Length(fileName);
  // 10 + 3 + 37 makes exactly 50 characters; a name of 60 keeps its first 10 and those from offset
  // 23 on.
  if (length > 50) shown = Utf8Mid(fileName, 0, 10) + "..." + Utf8Mid(fileName, length - 37);
  return std::string(tag) + ": " + shown + (unsaved ? "*" : "");
}

namespace {

// The text with each control character (C0, DEL and C1) written as \xNN and each bidirectional
// control as \uNNNN, so that a quoted item can neither drive a terminal, hide text in a message
// nor turn the text around it.
std::string ShownControls(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const HiddenCharacter hidden = HiddenCharacterAt(text, i);
    if (hidden.bytes == 0) {
      out += text[i++];
      continue;
    }
    const int digits = hidden.code <= 0xFF ? 2 : 4;
    out += digits == 2 ? "\\x" : "\\u";
    // Highest hex digit first: code 0x0A takes shifts 4 and 0 and gives \x0A.
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
      out += kHex[(hidden.code >> shift) & 0x0F];
    i += hidden.bytes;
  }
  return out;
}

std::string Quoted(std::string_view item, char quote, std::size_t characters) {
  // Only the start is looked at: Utf8Offset stops at the bound, whatever the item's size.
  const std::size_t cut = Utf8Offset(item, characters);
  const std::string mark = quote == '\0' ? std::string() : std::string(1, quote);
  // Cut before escaping, so no escape is split, though the shown text may grow past the limit.
  const std::string shown = ShownControls(item.substr(0, cut));
  if (cut >= item.size()) return mark + shown + mark;
  return mark + shown + "..." + mark + " (" + std::to_string(Utf8Length(item)) + " characters)";
}

}  // namespace

std::string QuotedItem(std::string_view item, char quote) {
  return Quoted(item, quote, kQuotedItemCharacters);
}

std::string QuotedName(std::string_view name) { return Quoted(name, '\0', kQuotedNameCharacters); }

void ResetMessageServices() {
  Titles().reset();
  History().reset();
  g_port = nullptr;
}

}  // namespace tesk
