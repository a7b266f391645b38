#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "services/Settings.h"

// The File menu's list of up to four recently used project files. The
// entries themselves are the [FileMenu] settings (LastFile, LastFileMode,
// LastFileLong, MaxLastFiles); this holds what the menu shows of them.
namespace tesk {

struct RecentFileMenu {
  // Caption of menu element i (index i - 1), as it stood when it was set:
  // the file name when ShortRecentFiles was 1, else the full path. An empty
  // caption means the element is not shown.
  std::array<std::string, MaxRecentFiles> Caption{};
  bool SeparatorVisible = false;  // element 0, the separator above the list
  bool RecentMenuShown = false;   // at least one entry was put into the menu at load

  void reset() { *this = RecentFileMenu{}; }
};
RecentFileMenu& RecentMenu();

// Puts entries 1..MaxLastFiles into the menu (when KeepFileNames is 1).
void BuildRecentMenu();

// After a project file was opened or saved: moves a listed file to the top
// (exchanging places with entry 1) or adds it as entry 1, the fourth dropping
// out, and then writes [FileMenu]. Does nothing when KeepFileNames is 0, nor
// for a name holding a control character (a line break, or any other below
// 0x20, or 0x7F), which the settings file cannot hold: written there it would
// name another file, or make the file unreadable. True when the list took it.
bool AddRecentFile(std::string_view currentFileName, int16_t currentFileMode);

// The full path of entry index (1..4); "" for any other index. The caller
// makes it the current file name and opens it.
std::string GetRecentFile(int index);

}  // namespace tesk
