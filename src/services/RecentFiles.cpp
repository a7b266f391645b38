#include "services/RecentFiles.h"

#include <algorithm>
#include <utility>

#include "services/DataFolders.h"
#include "services/IniFile.h"

namespace tesk {

RecentFileMenu& RecentMenu() {
  static RecentFileMenu menu;
  return menu;
}

void BuildRecentMenu() {
  const Settings& s = settings();
  RecentFileMenu& menu = RecentMenu();
  menu.RecentMenuShown = false;
  if (s.KeepFileNames != 1) return;
  const int n = std::clamp<int>(s.MaxLastFiles, 0, MaxRecentFiles);
  for (int i = 0; i < n; ++i) {
    if (s.LastFile[i].empty()) continue;
    menu.Caption[i] = s.ShortRecentFiles == 1 ? s.LastFile[i] : s.LastFileLong[i];
    menu.RecentMenuShown = true;
  }
}

bool AddRecentFile(std::string_view currentFileName, int16_t currentFileMode) {
  Settings& s = settings();
  RecentFileMenu& menu = RecentMenu();
  const std::string name = GetFileName(std::string(currentFileName), false);
  const std::string caption = s.ShortRecentFiles == 1 ? name : std::string(currentFileName);
  if (s.KeepFileNames == 0 || !IniValueWritable(currentFileName)) return false;
  s.OpenedHere.emplace_back(currentFileName);

  // A place without a menu element (empty caption) never matches; shifting
  // gives it one, so adding always succeeds.
  const int count = std::clamp<int>(s.MaxLastFiles, 0, MaxRecentFiles);
  for (int i = 0; i < count; ++i) {
    if (menu.Caption[i].empty() || menu.Caption[i] != caption) continue;
    // An exchange with the first place, not a rotation; the file is
    // written at exit.
    std::swap(menu.Caption[i], menu.Caption[0]);
    std::swap(s.LastFile[i], s.LastFile[0]);
    std::swap(s.LastFileLong[i], s.LastFileLong[0]);
    std::swap(s.LastFileMode[i], s.LastFileMode[0]);
    s.LastFileLong[0] = std::string(currentFileName);
    return true;
  }

  if (count < MaxRecentFiles) s.MaxLastFiles = int16_t(count + 1);
  for (int j = s.MaxLastFiles - 1; j >= 1; --j) {
    menu.Caption[j] = menu.Caption[j - 1];
    s.LastFile[j] = s.LastFile[j - 1];
    s.LastFileLong[j] = s.LastFileLong[j - 1];
    s.LastFileMode[j] = s.LastFileMode[j - 1];
  }
  s.LastFile[0] = name;
  s.LastFileMode[0] = currentFileMode;
  s.LastFileLong[0] = std::string(currentFileName);
  menu.Caption[0] = caption;
  menu.SeparatorVisible = true;
  const auto listed = s.LastFileLong;
  SaveDefaultSettings(FileMenuSection);
  // Merged with the entries another copy of the program wrote meanwhile: the menu shows the list.
  if (s.LastFileLong != listed)
    for (int i = 0; i < MaxRecentFiles; ++i)
      menu.Caption[i] = i >= s.MaxLastFiles       ? std::string()
                        : s.ShortRecentFiles == 1 ? s.LastFile[i]
                                                  : s.LastFileLong[i];
  return true;
}

std::string GetRecentFile(int index) {
  if (index < 1 || index > MaxRecentFiles) return {};
  return settings().LastFileLong[size_t(index - 1)];
}

}  // namespace tesk
