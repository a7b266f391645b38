#pragma once
// The project file: a text file, one item a line (CR LF), in a fixed order of
// sections, tagged "FRUV_101" on its first line. The work copy has the same layout
// with the working set and the tag "TESK_102"; nothing reads it back.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "project/FileNew.h"
#include "project/ItemReader.h"
#include "project/ProjectState.h"

namespace tesk {

enum class RecordSet { Saved, Working };

inline constexpr const char* kInvalidFormatMessage =
    "Invalid TESK-RUV file format. File can not be opened.";

// The text of a project file of `set` in `unitSystem`. `description` is written as it is (already
// re-wrapped), a line equal to "##EndDesc##" with one leading blank so the block still
// ends where it should; CR and LF in the title are dropped. Raises AppError when a
// record cannot be written (an entry count outside 0..10 / 0..6, a non-finite number).
std::string ProjectFileText(const ProjectState& p, int16_t unitSystem, RecordSet set,
                            std::string_view tag, std::string_view description);

// The size in bytes of ProjectFileText with the same arguments, counted without building it.
std::uint64_t ProjectFileSize(const ProjectState& p, int16_t unitSystem, RecordSet set,
                              std::string_view tag, std::string_view description);

// Reads a project file's text into `staging` and `unitSystem`, which hold a reset
// project (ResetProject with resetName false, resetUnits true). Raises ProjectFormatError with the
// reason when the text is not a complete, valid project file; `staging` is then partly filled and
// must be thrown away.
void ReadProjectText(std::string_view text, ProjectState& staging, int16_t& unitSystem);

// Opens `path` as the project: the file is read and checked completely before anything
// of the open project changes. On success the project is reset (as by File > New with
// the file name kept), filled from the file (the unit system Units().UnitSystem too) and
// marked loaded and clean, CurrentFileName := path, ProjFileFormat := 101, and the header,
// the development records and the development multiple-seam record are copied to the
// working set. History: "Opening: " and the path before the file is read, whatever follows,
// and "File initialized. ..." once it is open. On a refused file the message names the file
// and the reason, the open project stays as it was, and the result is false. A file that
// cannot be read raises AppError.
// The save question about the previous project is the caller's.
bool FileOpen(ProjectState& p, const std::filesystem::path& path, const NewProjectOptions& options);

// Writes the saved set to CurrentFileName through a temporary file beside it that
// replaces the target only once it is complete. Re-wraps the description first. On
// success: history "Saving: " and the path, ProjectSaved set, an entry count of 0 held
// as 1; returns true. A failed write raises AppError, leaves the previous file and
// ProjectSaved as they were.
bool FileSave(ProjectState& p);

// Writes the work copy of the working set to `path` (a symbolic link there is refused);
// history "Saving TMP: " and the path. ProjectSaved is not changed. Failures raise AppError.
bool FileSaveTmp(ProjectState& p, const std::filesystem::path& path);

}  // namespace tesk
