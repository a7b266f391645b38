#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The program's built-in start values, set first thing at start-up before the
// settings file is read, and the project description text: reading its block
// from a project file and re-wrapping it to lines of at most 60 characters.
namespace tesk {

// Process-wide values that the start-up defaults set and later dialogs keep.
struct StartupGlobals {
  std::string AppHelpFile;        // AppDataPath + "TESK-RUV.CHM"
  std::string FolderPickerStart;  // where the folder picker starts; UserDataPath
  std::string BrowseLastFolder;   // the text-file browser's last folder, not saved
  int16_t UnitsLastTab = 0;       // the unit calculator's tab
  int16_t ConvertFileOption = 0;  // the file-conversion dialog's choice

  void reset() { *this = StartupGlobals{}; }
};
StartupGlobals& Globals();

// Unit system English, an empty recent-file list, the program and data folders
// (created under the user's documents folder), the help file, every setting at
// its start value (font names from `defaultScreenFont`), history counter 0 and
// the plain message title. The project's own state flags are the project
// model's to reset.
void InitGlobals(const std::string& defaultScreenFont);

// Gives the next whole line of the file, or nothing at its end.
using LineSource = std::function<std::optional<std::string>()>;

// Reads the description block. With a marked block allowed and a file format
// of 50 or more: an optional "##StartDesc##" line, then the lines up to
// "##EndDesc##"; older files: exactly five lines. Blank lines are dropped, the
// others joined with CR LF (one after each). The end of the file inside the
// block is a format error: nothing is returned.
std::optional<std::string> ReadDescription(const LineSource& readLine, int16_t projFileFormat,
                                           bool markedBlockAllowed);
class SequentialReader;
std::optional<std::string> ReadDescription(SequentialReader& file, int16_t projFileFormat,
                                           bool markedBlockAllowed);

// Blank lines dropped; a line whose trimmed length is at most 60 characters
// stays as it is; a longer one is cut at a blank into pieces of at most 60
// characters. The lines are joined with CR LF, without one after the last.
std::string RewrapDescription(std::string_view description);

}  // namespace tesk
