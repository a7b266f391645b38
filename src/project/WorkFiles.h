#pragma once
// Paths of the solver's work files and of the project's work copy.

#include <cstdint>
#include <string>
#include <string_view>

#include "services/AppError.h"

namespace tesk {

inline constexpr const char* kWorkCopyName = "~tmpwork.TES";

// The work copy the multiple-seam runs write: "~tmpwork.TES" in the shared temporary
// data folder.
std::string WorkCopyPath();

// Path of a work file for the project at `projectPath` with `extension` (".in2",
// ".grid", ".out", ...): the project file's name without folders, cut before its first
// "." unless that is its first character, plus the extension, in the folder chosen by
// `iOptDir`: 0 the program folder, 1 the private per-user temporary folder (created
// 0700, owner-checked; AppError 70 when it cannot be trusted), 2 the root folder "/",
// 3 the shared temporary data folder. Any other value gives empty text.
std::string GetWorkFileName(std::string_view projectPath, std::string_view extension,
                            int16_t iOptDir);
// The same in the folder of the iOptDir setting.
std::string GetWorkFileName(std::string_view projectPath, std::string_view extension);
// The same for a run that cannot go on without the file: when the setting names no folder it
// raises NoWorkFolderError().
std::string RequireWorkFileName(std::string_view projectPath, std::string_view extension);
// AppError 76 ("Path not found") telling the user to choose a temporary file location.
AppError NoWorkFolderError();

}  // namespace tesk
