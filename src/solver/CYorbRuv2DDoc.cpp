#include "solver/CYorbRuv2DDoc.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace tesk::solver {

namespace {

constexpr size_t kMaxLineKept = 1 << 20;  // a line longer than this is cut (only its start matters)
constexpr const char* kCannotCreateOutput = "Could not create the solver output files\n";
// Narrower elements (0.01 in, ft or m) are no mine geometry; far below it the kernels lose all
// precision and then give infinities and NaN.
constexpr double kMinElementWidth = 0.01;

// Opens the input for reading and writing, as the solver requires; only regular files qualify
// (a pipe or device would block or feed endless data), and a link in the last component is refused.
std::FILE* OpenForUpdate(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return nullptr;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* file = ::fdopen(fd, "r+b");
  if (file == nullptr) ::close(fd);
  return file;
}

// One line; CR LF, LF and a lone CR all end it. False at end of file with nothing read.
bool ReadLine(std::FILE* file, std::string& line) {
  line.clear();
  bool any = false;
  for (int c; (c = std::getc(file)) != EOF;) {
    any = true;
    if (c == '\n') return true;
    if (c == '\r') {
      const int next = std::getc(file);
      if (next != '\n' && next != EOF) std::ungetc(next, file);
      return true;
    }
    if (line.size() < kMaxLineKept) line += static_cast<char>(c);
  }
  return any;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

}  // namespace

int CYorbRuv2DDoc::Run(const std::string& path) {
  // 1. The input must open for update; otherwise the only trace is the fixed-name error file.
  if (std::FILE* probe = OpenForUpdate(path)) {
    std::fclose(probe);
  } else {
    SolverTextFile fallback;
    if (fallback.Create("YorbRuv2D.err", true))
      fallback.Print("Could not open the YorbRuv2D input file - SR1\n");
    fallback.Close();
    return kSolverCannotOpenInput;
  }

  // 2.-4. Names: outputs sit next to the input, named after it without its extension.
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path full = fs::absolute(fs::path(path), ec);
  if (ec) full = fs::path(path);
  inputPath = full.string();
  inputName = full.filename().string();
  inputTitle = full.stem().string();
  baseName = fs::path(full).replace_extension().string();
  logName = baseName + ".out";
  errorName = baseName + ".err";
  resultsName = baseName + ".dat";
  criticalStressName = baseName + ".yo1";
  profileName = baseName + ".yo2";

  // 5. Log and error file, unbuffered.
  if (!OpenOutputFiles()) {
    ReleaseAll();
    return kSolverCannotWriteOutput;
  }

  int code = kSolverOk;
  try {
    code = ReadInput();  // 6.
    if (code == kSolverOk) {
      PrintInputData();  // 7.
      code = Solve();    // 8.
    }
  } catch (const std::bad_alloc&) {
    code = AllocationFailed();
  }

  // 9. A successful run whose log could not be written completely is not a success.
  const bool logWritten = log.Close();
  if (code == kSolverOk && !logWritten) {
    ReportOutputFailure(logName);
    code = kSolverCannotWriteOutput;
  }
  if (!error.Close() && code == kSolverOk) code = kSolverCannotWriteOutput;
  ReleaseAll();
  return code;
}

bool CYorbRuv2DDoc::OpenOutputFiles() {
  const bool logOpen = log.Create(logName, true);
  const bool errorOpen = error.Create(errorName, true);
  if (logOpen && errorOpen) return true;
  SolverTextFile fallback;
  SolverTextFile& target = errorOpen ? error : fallback;
  if (errorOpen || fallback.Create("YorbRuv2D.err", true)) {
    target.Print("%s", kCannotCreateOutput);
    target.Print("%s\n", (logOpen ? errorName : logName).c_str());
  }
  fallback.Close();
  log.Close();
  error.Close();
  return false;
}

bool CYorbRuv2DDoc::ReportOutputFailure(const std::string& name) {
  error.Print("%s", kCannotCreateOutput);
  error.Print("%s\n", name.c_str());
  return false;
}

int CYorbRuv2DDoc::AllocationFailed() {
  ReleaseAll();
  error.Print("Unable to allocate memory for grid matrices\n");
  return kSolverNoMemory;
}

int CYorbRuv2DDoc::ReadInput() {
  std::FILE* file = OpenForUpdate(inputPath);
  if (file == nullptr) {
    error.Print("Could not open the YorbRuv2D input file\n");
    return kSolverCannotOpenInput;
  }
  std::string lines[3];
  for (std::string& line : lines) ReadLine(file, line);
  std::fclose(file);

  const char* first = lines[0].c_str();
  if (std::strncmp(first, "\xEF\xBB\xBF", 3) == 0) first += 3;
  // The last value has nothing after it to stop the scan, so "%i" would read "1e9" or "1.5" as 1;
  // it must end the line or be followed by a blank or a comma (a further value is ignored).
  // Integers are scanned wide and saturated, so a huge one fails its range check instead of
  // wrapping into it.
  int end = 0;
  long integers[4] = {0, 0, 0, 0};
  const int values =
      std::sscanf(first, "%li, %lf, %lf, %lf, %li, %lf, %lf, %lf, %lf, %li, %li%n", &integers[0],
                  &extractionRatio[1], &extractionRatio[2], &elementWidth, &integers[1], &depth[1],
                  &depth[2], &thickness[1], &thickness[2], &integers[2], &integers[3], &end);
  int* const targets[4] = {&unitSystem, &n, &criticalElement, &criticalSeam};
  for (int k = 0; k < 4; ++k)
    *targets[k] = static_cast<int>(std::clamp<long>(integers[k], INT_MIN, INT_MAX));
  if (values < 11) {
    error.Print("Could not accurately read the YorbRuv2D input file\n");
    return kSolverBadInput;
  }
  if (first[end] != '\0' && first[end] != ',' && !IsBlank(first[end])) {
    error.Print("Could not accurately read the YorbRuv2D input file\n");
    error.Print("Critical seam must be a whole number\n");
    return kSolverBadInput;
  }
  if (const int code = CheckInputValues(); code != kSolverOk) return code;

  try {
    codes.Allocate(n);
    materialIndex.Allocate(n);
  } catch (const std::bad_alloc&) {
    return AllocationFailed();
  }
  if (const int code = ReadCodeRow(lines[1], 1); code != kSolverOk) return code;
  return ReadCodeRow(lines[2], 2);
}

int CYorbRuv2DDoc::CheckInputValues() {
  // The model indexes its rows by these values and divides by the others; refuse what it cannot
  // use.
  char reason[160] = "";
  if (unitSystem < 0 || unitSystem > 3) {
    std::snprintf(reason, sizeof reason, "Unit system %i is not one of 0 to 3", unitSystem);
  } else if (n < 1 || n > kMaxElements) {
    std::snprintf(reason, sizeof reason, "Number of elements %i is outside 1 to %i", n,
                  kMaxElements);
  } else if (criticalSeam != 1 && criticalSeam != 2) {
    std::snprintf(reason, sizeof reason, "Critical seam %i is neither 1 nor 2", criticalSeam);
  } else if (criticalElement < 1 || criticalElement > n) {
    std::snprintf(reason, sizeof reason, "Critical element %i is outside 1 to %i", criticalElement,
                  n);
  } else if (!(std::isfinite(elementWidth) && elementWidth > 0)) {
    std::snprintf(reason, sizeof reason, "Element width must be a number greater than 0");
  } else if (elementWidth < kMinElementWidth) {
    std::snprintf(reason, sizeof reason, "Element width must be at least %g", kMinElementWidth);
  } else {
    for (int s = 1; s <= 2 && reason[0] == '\0'; ++s) {
      if (!(std::isfinite(thickness[s]) && thickness[s] > 0))
        std::snprintf(reason, sizeof reason, "Seam %i thickness must be a number greater than 0",
                      s);
      else if (!(std::isfinite(extractionRatio[s]) && extractionRatio[s] >= 0 &&
                 extractionRatio[s] < 1))
        std::snprintf(reason, sizeof reason,
                      "Seam %i extraction ratio must be at least 0 and less than 1", s);
      else if (!(std::isfinite(depth[s]) && depth[s] > 0))
        std::snprintf(reason, sizeof reason, "Seam %i depth must be a number greater than 0", s);
    }
    if (reason[0] == '\0' && depth[1] == depth[2])
      std::snprintf(reason, sizeof reason, "The two seams must lie at different depths");
  }
  if (reason[0] == '\0') return kSolverOk;
  error.Print("Could not accurately read the YorbRuv2D input file\n");
  error.Print("%s\n", reason);
  return kSolverBadInput;
}

int CYorbRuv2DDoc::ReadCodeRow(const std::string& line, int seam) {
  // The row is the line's first blank-delimited word, cut at n characters; it must cover all n.
  const char* text = line.c_str();
  const size_t length = std::strlen(text);
  size_t begin = 0;
  while (begin < length && IsBlank(text[begin])) ++begin;
  size_t end = begin;
  while (end < length && !IsBlank(text[end])) ++end;
  const size_t word = end - begin;
  if (word < static_cast<size_t>(n)) {
    error.Print("Could not read Seam %i material character codes\n", seam);
    if (word > 0)
      error.Print("Seam %i has %i material character codes for %i elements\n", seam,
                  static_cast<int>(word), n);
    return seam == 1 ? kSolverSeam1Codes : kSolverSeam2Codes;
  }
  std::memcpy(codes[seam] + 1, text + begin, static_cast<size_t>(n));
  return kSolverOk;
}

void CYorbRuv2DDoc::ReleaseAll() {
  for (auto* rows : {&codes}) rows->Release();
  for (auto* rows : {&materialIndex, &pillarCode}) rows->Release();
  for (auto* rows : {&displacement, &stress, &premining, &induced, &singleSeam, &pillarAverage,
                     &pillarAverageInduced, &elementSafetyFactor, &pillarSafetyFactor,
                     &remoteDisplacement, &slope, &horizontalStrain})
    rows->Release();
  for (auto& laws : elementLaw_) std::vector<signed char>().swap(laws);
  for (auto& list : elementMaterial_) std::vector<const Material*>().swap(list);
  std::vector<SweepCell>().swap(sweepCells_);
  std::vector<double>().swap(kernelScratch_);
}

}  // namespace tesk::solver
