#pragma once
// The program's side of the laminated development library: the one-line ".VORQ" input written
// from the working development record, the call of VORNA_Run_RUV in libVORNARUVDLL.so (bound by
// name at the first call and kept), the reading of the "_VORQ.CSV" result file and the laminated
// report pages 1 to 4 written from it. Each step reports done or why not; nothing here opens a
// window or asks a question.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "project/Records.h"

namespace tesk {

class ProgressSink;

inline constexpr const char* kLaminatedLibraryName = "libVORNARUVDLL.so";
inline constexpr const char* kLaminatedEntryName = "VORNA_Run_RUV";

enum class LaminatedStatus : int16_t {
  NotRun,
  Done,
  InputNotWritten,  // the input file could not be written; the error classifier has told the user
  RunTimeError,     // a run-time error (library or entry point missing, no work folder, ...)
  SolutionFailed,   // the library failed or left no usable result file
  TraditionalRefused,  // the comparison's traditional run refused; its check has told the user
};

// Outcome of a step of the laminated road.
struct LaminatedStep {
  LaminatedStatus status = LaminatedStatus::NotRun;
  int errorNumber = 0;  // RunTimeError: the error's number
  std::string reason;   // RunTimeError: its description; SolutionFailed: what failed
  bool ok() const { return status == LaminatedStatus::Done; }
  // What the caller shows: "Error VORNAParm: " + reason for a run-time error, "Laminated solution
  // failed: " + reason for a failed solution; empty when the user has been told already or all
  // went well.
  std::string message() const;
};

// Input path of the project at `projectPath` by folder mode: 0 the program folder, 1 the private
// per-user temporary folder, 2 "/", 3 UserTempPath; the project's title (file name cut at its
// first ".") followed by `extension` (".VORQ"). Any other mode gives empty text.
std::string GetVORQFileName(std::string_view projectPath, std::string_view extension,
                            int16_t iOptDir);
std::string GetVORQFileName(std::string_view projectPath,
                            std::string_view extension);  // iOptDir setting
// Result path: the title followed by "_VORQ" and `extension` (".CSV"), beside the input file.
std::string GetVORQCsvFileName(std::string_view projectPath, std::string_view extension,
                               int16_t iOptDir);
std::string GetVORQCsvFileName(std::string_view projectPath, std::string_view extension);

// The input line: 52 comma-separated fields and CR LF, values in the project's units. A value
// that is not a finite number raises AppError 6.
std::string VORNARuvInputLine(const VornaData& v, int16_t unitSystem);
// Writes the line to `path` (temporary file and rename; a link at the path is replaced, never
// followed). A failure goes to the error classifier (shown, Retry offered) and gives false.
bool WriteVORNARuvInput(const std::string& path, const VornaData& v, int16_t unitSystem);

using VornaRunFunction = int16_t (*)(const char* path);
// VORNA_Run_RUV of `fileName`, bound as BindLibraryEntry says (AppError 53 / 48 / 453).
VornaRunFunction BindVORNARuv(const std::filesystem::path& programFolder,
                              const std::string& fileName = kLaminatedLibraryName);

// Result path of the last run, set by RunVORNARuv before the library is called; empty until then.
std::string& VorqResultPath();

// Builds both paths of the current project, sets VorqResultPath, deletes the old result file and
// log, writes the input from Project().VornaInput and calls the library. Done when the library
// returned nonzero; its log line joins the reason of a failure. The library (`libraryFile`, other
// names for stand-ins) is bound from the program's folder at its first call.
LaminatedStep RunVORNARuv(const std::string& libraryFile = kLaminatedLibraryName);

// The 44 numbers of a result file (index 1..44; 1..9 are not used by the pages).
struct VorqNumbers {
  std::array<double, 45> value{};
  double operator()(int i) const { return value[static_cast<size_t>(i)]; }
};
// Reads a result file: a header line, then 44 finite numbers separated by commas, blanks or line
// ends. A missing, empty, short or non-numeric file is a SolutionFailed naming the file.
LaminatedStep ReadVorqResultFile(const std::string& path, VorqNumbers& out);

// Pages 1 to 4 of OutBuf from the file at VorqResultPath: the laminated model alone, or with the
// last traditional results beside page 1's values. A failed read leaves pages 1 to 4 empty.
LaminatedStep VORNARuv_WriteResults();
LaminatedStep VORNARuv_WriteResultsWithTrad();
// The pages from given numbers (what both writers do after reading the file).
void VORNARuv_WritePages(const VorqNumbers& numbers, bool withTraditional);

// The traditional run of the comparison: writes the single-seam pages and gives true, or tells the
// user why not and gives false.
using TraditionalPagesRun = std::function<bool(ProgressSink* progress)>;

// The laminated road of the development form after the user's Yes: clears pages 1 to 6 and the
// multiple-seam flag of the working record, runs the library and, for loading model 2, the
// traditional single-seam model (its pages first, then the caution message), then writes the
// laminated pages and sets OutBufLastPage (4, or 5 with the comparison). Any failure leaves pages 1
// to 6 empty; the caller shows message() and keeps the form enabled. Page 0 and the results window
// are the caller's. `traditional` replaces the built-in traditional run (the form passes its own).
LaminatedStep RunLaminatedModel(int16_t loadingModel, ProgressSink* progress,
                                const std::string& libraryFile = kLaminatedLibraryName,
                                const TraditionalPagesRun& traditional = {});

}  // namespace tesk
