#include "services/StartupDefaults.h"

#include "services/DataFolders.h"
#include "services/Messages.h"
#include "services/ProgramInfo.h"
#include "services/RecentFiles.h"
#include "services/SequentialFile.h"
#include "services/Settings.h"
#include "services/TextFormat.h"
#include "services/UnitLabels.h"
#include "services/Utf8.h"

namespace tesk {
namespace {

constexpr std::string_view StartDescMarker = "##StartDesc##";
constexpr std::string_view EndDescMarker = "##EndDesc##";
constexpr std::size_t DescriptionWidth = 60;

// Blank after trimming (blanks only, as the description rules count them).
std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

void appendLine(std::string& text, const std::string& line) {
  if (trimBlanks(line).empty()) return;
  text += line;
  text += "\r\n";
}

}  // namespace

StartupGlobals& Globals() {
  static StartupGlobals values;
  return values;
}

void InitGlobals(const std::string& defaultScreenFont) {
  Units().reset();
  Globals().reset();
  RecentMenu().reset();

  SetAppPath();
  SetupDataFolders();
  DataFolders& folders = Folders();
  folders.CurrentPath = folders.UserDataPath;
  Globals().AppHelpFile = folders.AppDataPath + std::string(ProgramShortName) + ".CHM";

  // Every setting at its start value; the recent-file entries empty.
  ResetSettings(folders.UserDataPath, defaultScreenFont);
  Globals().FolderPickerStart = folders.UserDataPath;

  History().HistoryCounter = 0;
  Titles().DefaultMsgTitle = "Message";
}

std::optional<std::string> ReadDescription(const LineSource& readLine, int16_t projFileFormat,
                                           bool markedBlockAllowed) {
  std::string description;
  if (markedBlockAllowed && projFileFormat >= 50) {
    std::optional<std::string> line = readLine();
    if (line && *line == StartDescMarker) line = readLine();
    // Exact comparison: a text line " ##EndDesc##" (written so) stays text.
    while (line && *line != EndDescMarker) {
      appendLine(description, *line);
      line = readLine();
    }
    if (!line) return std::nullopt;
    return description;
  }
  for (int i = 0; i < 5; ++i) {
    std::optional<std::string> line = readLine();
    if (!line) return std::nullopt;
    appendLine(description, *line);
  }
  return description;
}

std::optional<std::string> ReadDescription(SequentialReader& file, int16_t projFileFormat,
                                           bool markedBlockAllowed) {
  return ReadDescription([&file] { return file.readLine(); }, projFileFormat, markedBlockAllowed);
}

std::string RewrapDescription(std::string_view description) {
  std::string text;
  text.reserve(description.size() + description.size() / 30);
  // The lines as a file of the text would give them back, taken from the text itself: a
  // description of any size is never copied line by line.
  ForEachLine(description, [&](std::string_view line) {
    const std::string_view trimmed = trimBlanks(line);
    if (trimmed.empty()) return;
    if (Utf8Length(trimmed) <= DescriptionWidth) {
      text += line;
    } else {
      int pieces = 0;
      WrapLine60(text, line, pieces);
    }
    text += "\r\n";
  });
  if (!text.empty()) text.resize(text.size() - 2);
  return text;
}

}  // namespace tesk
