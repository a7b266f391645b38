#pragma once
// Message boxes, the command-history log and the message titles. Computation code calls
// ShowMessage/AddHistory; the box itself comes from whatever MessagePort the program installed
// (a Qt message box in the program, a scripted fake in tests). The history log is a plain model
// that works before any window exists; the main window's pane mirrors it.
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tesk {

// Button sets and icons of a box (added together), and the answers.
enum MessageButtons : int {
  MbOk = 0,
  MbOkCancel = 1,
  MbYesNoCancel = 3,
  MbYesNo = 4,
  MbRetryCancel = 5,
  MbIconStop = 16,
  MbIconQuestion = 32,
  MbIconExclamation = 48,
  MbIconInformation = 64,
  // Which button Enter answers: the first unless one of these is added.
  MbDefaultButton2 = 256,
  MbDefaultButton3 = 512,
};
enum MessageAnswer : int {
  IdOk = 1,
  IdCancel = 2,
  IdAbort = 3,
  IdRetry = 4,
  IdIgnore = 5,
  IdYes = 6,
  IdNo = 7
};

// Shows one modal box and returns the button pressed (an IdXxx value).
class MessagePort {
 public:
  virtual ~MessagePort() = default;
  virtual int showBox(const std::string& prompt, int buttons, const std::string& title,
                      const std::string& helpFile, int helpContext) = 0;
};

// Installs the port boxes go to and returns the previous one (nullptr: none). Without a port a
// box answers the safe way: OK for an OK box, No for Yes/No, Cancel otherwise.
MessagePort* SetMessagePort(MessagePort* port);
MessagePort* CurrentMessagePort();
// The answer of a box nobody can click: OK for an OK box, No for Yes/No, Cancel otherwise.
int SafeMessageAnswer(int buttons);

// Process-wide message titles. TitlePrefix is indexed 1..13 (element 0 unused).
struct MessageTitles {
  std::string ProgramTitle;     // "TESK - Laminated Overburden": title of a box given none
  std::string DefaultMsgTitle;  // "Message"
  std::array<std::string, 14> TitlePrefix;
  std::string RangeErrorTitle;
  std::string RangeWarningTitle;
  std::string InvalidCharTitle;
  std::string ErrorTitle;
  std::string LogicErrorTitle;
  std::string ExeNameUpper;  // the program file's name in capitals, "TESK-RUV"

  // Start values: program title and short name, "Message", the four named prefixes
  // (1, 2, 7, 8), the five titles empty.
  void reset();
};
MessageTitles& Titles();

// The five titles := TitlePrefix(n) & "Range Error" / "Range Warning" / "Invalid Character" /
// "Error" / "Logic Error"; DefaultMsgTitle := "Message". n outside 1..13 gives no prefix.
void SetMessageTitles(int n);

// The numbered line log of the history pane.
struct HistoryLog {
  std::string Text;           // the pane's text: "n. text" CR LF per line
  int HistoryCounter = 0;     // number of the last line, 1..16384, then 1 again
  int MaxDisplaySize = 4096;  // characters; at or above it the pane is cut to its last two lines
  int DisplayHistoryWin = 0;  // 1: the log is kept; 0: nothing is appended
  // Called after every change of Text (the main window's pane mirrors it).
  std::function<void(const std::string&)> onChanged;

  void add(std::string_view text);
  void clear();  // empties the text; the counter keeps running
  void reset();  // start values, no listener
};
HistoryLog& History();

// Appends one numbered line to the history (when DisplayHistoryWin is 1).
void AddHistory(std::string_view text);

// Logs "title: prompt" (or "Message: prompt" for an empty title), replaces an empty title by
// ProgramTitle (also in the caller's variable), then shows the box and returns the answer.
int ShowMessage(const std::string& prompt, int buttons, std::string& title,
                const std::string& helpFile = "", int helpContext = 0);
int ShowMessage(const std::string& prompt, int buttons = MbOk, const std::string& title = "",
                const std::string& helpFile = "", int helpContext = 0);

// A box shown directly, without a history line (save questions, prompts the program does not
// log); without a port it gets the safe answer.
int ShowDirectMessage(const std::string& prompt, int buttons, const std::string& title,
                      const std::string& helpFile = "", int helpContext = 0);

// The Help buttons' hint box.
void ShowHelpHint();

// Caption of a window: its tag, ": ", the file name (at most 50 characters, else its first 10,
// "..." and its last 37) and "*" while the project has unsaved changes.
std::string FormCaption(std::string_view tag, std::string_view fileName, bool unsaved);

// An item of a file or a text of a box as a message quotes it: the item between `quote`s (none
// for '\0'); an item longer than 60 characters by its first 60 only, then "..." and its length, as
// in "7777...7777..." (1000000 characters), so a huge item never makes a huge box or history line.
// A control character (below 0x20, 0x7F, U+0080 to U+009F) is shown as \xNN ("\x1B" for ESC), a
// bidirectional control (U+202A to U+202E, U+2066 to U+2069) as \uNNNN ("\u202E"): an item never
// colours a terminal, puts invisible text into a message or turns the text around it.
inline constexpr std::size_t kQuotedItemCharacters = 60;
std::string QuotedItem(std::string_view item, char quote = '"');

// A file name as a message, a problem line or standard error names it: the quoted item without
// quote marks and bounded at a path's own limit (4096 bytes on Linux), not at 60 characters, so an
// ordinary path reads whole, file name included, and any name is shown escaped.
inline constexpr std::size_t kQuotedNameCharacters = 4096;
std::string QuotedName(std::string_view name);

// Titles, history and port back to their start values (tests).
void ResetMessageServices();

}  // namespace tesk
