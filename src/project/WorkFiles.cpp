/*
 * Builds work-file paths as text from a folder, the project's bare name and an extension, without
 * opening the files. The folder choice sits in the three-argument overload; the others add the
 * current setting and turn an empty result into an error.
 */
#include "project/WorkFiles.h"

#include "services/DataFolders.h"
#include "services/Settings.h"

namespace tesk {

std::string WorkCopyPath() { return Folders().SharedTempPath + kWorkCopyName; }

std::string GetWorkFileName(std::string_view projectPath, std::string_view extension,
                            int16_t iOptDir) {
  // No separator is inserted between folder and name, so the folder texts must end with one. For
  // "/data/mine.TES", ".in2" and option 2 the result is "/mine.in2".
  const std::string file = GetFileName(projectPath, true) + std::string(extension);
  switch (iOptDir) {
    case 0:
      return Folders().AppPath + file;
    case 1:
      return PrivateTempFolder() + file;
    case 2:
      return "/" + file;
    case 3:
      return Folders().SharedTempPath + file;
    default:
      return {};
  }
}

std::string GetWorkFileName(std::string_view projectPath, std::string_view extension) {
  return GetWorkFileName(projectPath, extension, settings().iOptDir);
}

std::string RequireWorkFileName(std::string_view projectPath, std::string_view extension) {
  std::string path = GetWorkFileName(projectPath, extension);
  if (path.empty()) throw NoWorkFolderError();
  return path;
}

AppError NoWorkFolderError() {
  constexpr int kErrPathNotFound = 76;
  return AppError(kErrPathNotFound,
                  StandardErrorText(kErrPathNotFound) +
                      ": no folder is chosen for the work files. Choose one under "
                      "\"Temporary file location\" in Utilities > Options.");
}

}  // namespace tesk
