#pragma once
// Import of the project files of the three single-method programs: development (".VOR"),
// longwall gate (".FEN") and multiple seam (".YOR"). A file is read completely into a staging
// copy of the project, in the unit system the file names, and replaces the open project only
// when every item was read and checked; a refused file leaves the open project, its flags and
// its name as they were.

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "project/FileNew.h"
#include "project/ItemReader.h"
#include "project/ProjectState.h"

namespace tesk {

enum class ImportFormat { Vorna, Fenu, Yorb };

struct ImportFormatInfo {
  const char* tag;          // the first item must equal it (case-sensitive)
  const char* extension;    // "VOR", "FEN", "YOR"
  const char* refusedTag;   // message when the tag differs
  const char* dialogTitle;  // title of the import file dialog
};
const ImportFormatInfo& ImportInfo(ImportFormat format);

// The file's first item is not the format's tag.
class ImportTagError : public ProjectFormatError {
 public:
  using ProjectFormatError::ProjectFormatError;
};

// Reads an import file's text into `staging` (a project reset as by File > New) and
// `unitSystem`. The description is read as a marked block when staging.ProjFileFormat is 50
// or more. Raises ImportTagError for a refused tag, ProjectFormatError with the line and the
// reason for anything else the file gets wrong; `staging` must then be thrown away.
void ReadImportText(std::string_view text, ImportFormat format, ProjectState& staging,
                    int16_t& unitSystem);

// The import command's reader: resets a copy of `p` with `options` (keeping the name), reads
// `path` into it and, on success, makes it the open project in the loaded, clean state with
// the file's units in Units().UnitSystem; the working set is not touched. History: "Opening: "
// with the path before the file is read, whatever follows, and "File initialized. ..." once it
// is open. A refused file shows the format's
// tag message, or the file, line and reason, and returns false with `p` unchanged. A file that
// cannot be read raises AppError. The save question and the file name are the caller's.
bool ImportProjectFile(ProjectState& p, ImportFormat format, const std::filesystem::path& path,
                       const NewProjectOptions& options);

}  // namespace tesk
