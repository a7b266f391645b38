/*
 * Writes the solver's input file from the grid, binds the solver's entry point from a shared
 * library at run time, and calls it with the path of an input file. Both RunYorbRuv overloads go
 * through CallSolver, which lets the optional host process messages around the call and turns a
 * non-zero result into a message and false. The host pointer and the table of bindings are shared
 * by the whole process.
 */
#include "laminated/SolverCall.h"

#include <dlfcn.h>

#include <map>
#include <system_error>

#include "laminated/SolverInputFile.h"
#include "services/AppError.h"
#include "services/Messages.h"

namespace tesk {

namespace {

constexpr int kErrLoadingLibrary = 48;
constexpr int kErrFileNotFound = 53;
constexpr int kErrNoEntryPoint = 453;

// Returns a reference to the pointer itself, so SetSolverCallHost can assign through it; null
// means that no host is set and the host steps are skipped.
SolverCallHost*& Host() {
  static SolverCallHost* host = nullptr;
  return host;
}

// Bindings made so far, by library path and entry name; the libraries stay loaded.
std::map<std::pair<std::string, std::string>, void*>& Bindings() {
  static std::map<std::pair<std::string, std::string>, void*> bindings;
  return bindings;
}

}  // namespace

void ProcessHostMessages() {
  if (Host() != nullptr) Host()->ProcessPendingMessages();
}

// Hands back the previous host so that a caller can restore it later; the pointer is only stored
// here, never deleted.
SolverCallHost* SetSolverCallHost(SolverCallHost* host) {
  SolverCallHost* previous = Host();
  Host() = host;
  return previous;
}

bool WriteRuv2DInputFile(const std::string& path, const GridParams& grid,
                         const SeamCodeGrid& codes) {
  if (codes.size() != grid.NumElements) return false;  // the rows must hold exactly n codes
  SolverInputFile file;
  file.unitSystem = 1;  // feet and psi
  file.extractionRatio1 = grid.SeamER(1);
  file.extractionRatio2 = grid.SeamER(2);
  file.elementWidth = grid.ElementWidth;
  file.elementCount = grid.NumElements;
  file.depth1 = grid.SeamDepth(1);
  file.depth2 = grid.SeamDepth(2);
  file.thickness1 = grid.SeamThickness(1);
  file.thickness2 = grid.SeamThickness(2);
  file.criticalElement = grid.CriticalElement;
  file.criticalSeam = grid.CriticalSeam;
  file.seam1Codes = codes.row(1);
  file.seam2Codes = codes.row(2);
  return file.Write(path);
}

std::string SolverErrorMessage(int code) {
  const char* text = nullptr;
  switch (code) {
    case 1:
      text = "ReadInput-> Could not open the YorbRuv2D input file";
      break;
    case 2:
      text = "ReadInput-> Could not accurately read the YorbRuv2D input file";
      break;
    case 3:
      text = "ReadInput-> Unable to allocate memory for grid matrices";
      break;
    case 4:
      text = "ReadInput-> Could not read Seam 1 material character codes";
      break;
    case 5:
      text = "ReadInput-> Could not read Seam 2 material character codes";
      break;
    case 11:
      text = "SOR-> Material Code Out of Range in Element Stress Routine";
      break;
    case 12:
      text = "SOR-> Maximum Number of Iterations Reached";
      break;
    case 21:
      text = "Strain_Safety_Factor-> Material Code Out of Range in Safety Factor Routine";
      break;
    case 31:
      text =
          "Pillar_Average_Modulus-> Material Code Out of Range in Pillar Average Modulus Routine";
      break;
    case 41:
      text = "Could not create the solver output files";
      break;
    default:
      // Codes without a text, 0 included, give an empty string, which CallSolver takes as nothing
      // to show.
      return {};
  }
  return std::string("Error in Solution Module: ") + text;
}

std::filesystem::path ExecutableFolder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // A failed link read gives an empty path rather than an exception; BindLibraryEntry then skips
  // the program folder.
  return ec ? std::filesystem::path() : exe.parent_path();
}

void* BindLibraryEntry(const std::filesystem::path& programFolder, const std::string& fileName,
                       const char* entryName) {
  const std::filesystem::path local = programFolder / fileName;
  std::error_code ec;
  // Without the empty check, a bare file name would be looked up in the current directory.
  const bool inProgramFolder = !programFolder.empty() && std::filesystem::exists(local, ec);
  // With no copy in the program folder, the name goes to dlopen as given, and the system's library
  // search applies if it holds no slash.
  const std::string key = inProgramFolder ? local.string() : fileName;
  if (auto found = Bindings().find({key, entryName}); found != Bindings().end())
    return found->second;

  // Clears any older error, so that the text read after a failure belongs to this load.
  dlerror();
  // RTLD_NOW resolves the library's undefined functions here, so a missing one fails the load
  // instead of stopping a solver run midway.
  void* handle = dlopen(key.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    if (inProgramFolder) {
      throw AppError(kErrLoadingLibrary,
                     "Error in loading DLL: " + key + (why ? std::string(": ") + why : ""));
    }
    throw AppError(kErrFileNotFound,
                   StandardErrorText(kErrFileNotFound) + ": " + QuotedName(fileName));
  }
  dlerror();
  void* entry = dlsym(handle, entryName);
  if (entry == nullptr) {
    // Nothing has been recorded for this handle yet, so it is released before the throw; a later
    // call starts again from dlopen.
    dlclose(handle);
    throw AppError(kErrNoEntryPoint,
                   std::string("Can't find DLL entry point ") + entryName + " in " + fileName);
  }
  Bindings()[{key, entryName}] = entry;  // kept loaded until the program ends
  return entry;
}

YorbRuvFunction BindYorbRuv(const std::filesystem::path& programFolder,
                            const std::string& fileName) {
  return reinterpret_cast<YorbRuvFunction>(
      BindLibraryEntry(programFolder, fileName, kSolverEntryName));
}

namespace {

// `bind` is a callable so that the library is loaded only after the host has processed its
// messages and disabled the calling form. An AppError from binding passes straight through to the
// caller. Because the result is cut to 16 bits, a return of 65539 counts as code 3.
template <typename Bind>
bool CallSolver(const std::string& path, int16_t caller, Bind bind) {
  ProcessHostMessages();
  // Only these two caller values have a form to disable; any other value runs the solver without
  // this step.
  if (Host() != nullptr && (caller == kCallerLongwallForm || caller == kCallerDevelopmentForm)) {
    Host()->DisableCallerForm(caller);
  }
  const YorbRuvFunction solver = bind();
  // The caller reads the low 16 bits of the result.
  const auto code = static_cast<int16_t>(solver(path.c_str()));
  ProcessHostMessages();
  if (code == 0) return true;
  const std::string message = SolverErrorMessage(code);
  if (!message.empty()) ShowMessage(message);
  // An unknown code still fails the run, but without a message.
  return false;
}

}  // namespace

bool RunYorbRuv(const std::string& path, int16_t caller) {
  return CallSolver(path, caller, [] { return BindYorbRuv(ExecutableFolder()); });
}

// Takes a ready function in place of the library lookup; host steps and error handling stay the
// same.
bool RunYorbRuv(const std::string& path, int16_t caller, YorbRuvFunction solver) {
  return CallSolver(path, caller, [solver] { return solver; });
}

}  // namespace tesk
