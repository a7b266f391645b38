#pragma once
// The program's side of the link to the solver library: the solver input written from the grid,
// the call of YorbRuv in libYorbRuv_v9.so (loaded by name at the first call, from the program's
// folder first, then the system's library path, and kept loaded), and its return codes turned into
// the program's messages.

#include <cstdint>
#include <filesystem>
#include <string>

#include "laminated/GridParams.h"

namespace tesk {

inline constexpr const char* kSolverLibraryName = "libYorbRuv_v9.so";
inline constexpr const char* kSolverEntryName = "YorbRuv";

// Caller codes of RunYorbRuv.
inline constexpr int16_t kCallerLongwallForm = 0;     // frmFENUParm
inline constexpr int16_t kCallerDevelopmentForm = 1;  // frmVORNAParm

// What the call needs of the windows; the parameter forms implement it.
class SolverCallHost {
 public:
  virtual ~SolverCallHost() = default;
  // Lets pending window messages run (repaints, progress lines).
  virtual void ProcessPendingMessages() = 0;
  // Disables the parameter form of the caller code (0 longwall, 1 development); the run driver
  // enables it again.
  virtual void DisableCallerForm(int16_t caller) = 0;
};

// Installs the host the call reaches and returns the previous one (nullptr: none, nothing is
// disabled and no messages run).
SolverCallHost* SetSolverCallHost(SolverCallHost* host);

// Writes the solver input file from the grid: true, or false on any failure (no message).
bool WriteRuv2DInputFile(const std::string& path, const GridParams& grid,
                         const SeamCodeGrid& codes);

// The message of a solver return code; empty for 0 and for codes the library does not return.
std::string SolverErrorMessage(int code);

// Lets the host's pending window messages run (nothing without a host).
void ProcessHostMessages();

// Binds the function `entryName` of the library file `fileName`: from `programFolder` first, then
// by name through the system's library path. The library stays loaded until the process ends and
// a later call returns the same binding. A library that cannot be found or loaded raises AppError
// 53 / 48, a missing entry point AppError 453, each naming the library.
void* BindLibraryEntry(const std::filesystem::path& programFolder, const std::string& fileName,
                       const char* entryName);

using YorbRuvFunction = int (*)(const char* path);

// Binds YorbRuv of the library file `fileName` (BindLibraryEntry).
YorbRuvFunction BindYorbRuv(const std::filesystem::path& programFolder,
                            const std::string& fileName = kSolverLibraryName);

// The folder of the running executable.
std::filesystem::path ExecutableFolder();

// Calls the solver library with the input file's path. True on code 0; a code with a message shows
// it (ShowMessage, no title, OK) and gives false; any other code false without a message. The
// library is bound on the first call (BindYorbRuv from the executable's folder); a binding failure
// raises its AppError to the run driver.
bool RunYorbRuv(const std::string& path, int16_t caller);
// The same with a given binding (tests, stand-in libraries).
bool RunYorbRuv(const std::string& path, int16_t caller, YorbRuvFunction solver);

}  // namespace tesk
