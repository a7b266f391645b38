/*
 * Reads the solver's three result files and serves their values by one-based index. The readers
 * pull numbers through ResultFile, which turns an early end or a bad item into an AppError with
 * path and line. The two per-element readers collect a whole file in local tables first, then grow
 * the StressProfile with Reserve, copy the values in and set the element edges. Both set those
 * edges from their own grid, so the files of one solution have to be read with the same grid.
 */
#include "laminated/SolverResults.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "services/AppError.h"
#include "services/NumberText.h"
#include "services/SequentialFile.h"
#include "services/Messages.h"

namespace tesk {

namespace {

constexpr int kErrTypeMismatch = 13;
constexpr int kErrPastEnd = 62;
constexpr int kResultsHeadingLines = 32;

[[noreturn]] void Fail(int number, const std::filesystem::path& path, int line) {
  throw AppError(number, StandardErrorText(number) + ": " + QuotedName(path.string()) + " (line " +
                             std::to_string(line) + ")");
}

std::string Lower(std::string s) {
  for (char& ch : s) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return s;
}

// One file being read item by item, with its path for the messages.
class ResultFile {
 public:
  explicit ResultFile(std::filesystem::path path)
      : path_(std::move(path)), reader_(SequentialReader::fromFile(path_, /*noFollow=*/true)) {}

  float Number() {
    // Taken before the read, so an error names the line where the search for the item began.
    const int line = reader_.lineNumber();
    const std::optional<std::string> item = reader_.readNumberItem();
    if (!item) Fail(kErrPastEnd, path_, line);
    if (IsNumericText(*item)) return static_cast<float>(ParseLeadingNumber(*item));
    // The C library's texts for values that are not finite.
    std::string t = Lower(*item);
    const bool negative = !t.empty() && t[0] == '-';
    // The sign goes before the comparison, so "-inf" and "+inf" both match "inf"; for a nan it is
    // dropped.
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) t.erase(0, 1);
    if (t == "inf" || t == "infinity") {
      return negative ? -std::numeric_limits<float>::infinity()
                      : std::numeric_limits<float>::infinity();
    }
    // The second test accepts a nan with a suffix, such as "nan(ind)".
    if (t == "nan" || t.rfind("nan(", 0) == 0) return std::numeric_limits<float>::quiet_NaN();
    Fail(kErrTypeMismatch, path_, line);
  }

  void SkipLine() {
    const int line = reader_.lineNumber();
    if (!reader_.readLine()) Fail(kErrPastEnd, path_, line);
  }

 private:
  std::filesystem::path path_;
  SequentialReader reader_;
};

// Both bounds are inclusive. A violation is a std::out_of_range, not an AppError, so handlers for
// AppError do not catch it.
void CheckIndex(int i, int lo, int hi) {
  if (i < lo || i > hi) throw std::out_of_range("Subscript out of range: " + std::to_string(i));
}

}  // namespace

float StressProfile::SeamResult(int seam, int value, int element) const {
  // The seam has to be checked first, because the element check below already uses it to pick a
  // table.
  CheckIndex(seam, 1, 2);
  CheckIndex(value, 1, kSeamResultValues);
  CheckIndex(element, 1, static_cast<int>(seam_[seam - 1].size()));
  return seam_[seam - 1][static_cast<size_t>(element - 1)][static_cast<size_t>(value - 1)];
}

float StressProfile::Profile(int which, int element) const {
  CheckIndex(which, 1, 2);
  CheckIndex(element, 1, static_cast<int>(profile_.size()));
  return profile_[static_cast<size_t>(element - 1)][static_cast<size_t>(which - 1)];
}

float StressProfile::X(int element) const {
  CheckIndex(element, 1, Elements());
  return x_[static_cast<size_t>(element - 1)];
}

// Only grows, and grows all tables together, so they share one length and Elements() holds for
// each of them. New rows are zero until their own file is read.
void StressProfile::Reserve(int n) {
  const auto size = static_cast<size_t>(n);
  for (auto& s : seam_) {
    if (s.size() < size) s.resize(size, {});
  }
  if (profile_.size() < size) profile_.resize(size, {});
  if (x_.size() < size) x_.resize(size, 0.0f);
}

void StressProfile::SetX(int n, float elementWidth) {
  // Each edge is a fresh product in double, rounded once, so no error adds up along the row: width
  // 10 gives 10, 20, 30. The index is unchecked, so Reserve(n) has to come first.
  for (int i = 1; i <= n; ++i)
    x_[static_cast<size_t>(i - 1)] = static_cast<float>(double(elementWidth) * i);
}

std::array<float, 3> ReadCriticalStresses(const std::filesystem::path& path) {
  ResultFile file(path);
  std::array<float, 3> avg{};
  for (float& v : avg) v = file.Number();
  return avg;
}

void ReadSolverSeamResults(const std::filesystem::path& path, const GridParams& grid,
                           StressProfile& profile) {
  const int n = grid.NumElements;
  ResultFile file(path);
  for (int k = 0; k < kResultsHeadingLines; ++k) file.SkipLine();
  // Read everything before storing, so a short file leaves the tables as they were.
  std::vector<std::array<float, kSeamResultValues>> seams[2];
  for (int s = 0; s < 2; ++s) {
    // The line between the two seam blocks is consumed here, before Number could take its text for
    // a value of seam 2.
    if (s == 1) file.SkipLine();
    seams[s].resize(static_cast<size_t>(std::max(n, 0)));
    for (auto& element : seams[s]) {
      for (float& v : element) v = file.Number();
    }
  }
  // std::copy writes into existing elements, so the tables need their size before the copy.
  profile.Reserve(n);
  for (int s = 0; s < 2; ++s) std::copy(seams[s].begin(), seams[s].end(), profile.seam_[s].begin());
  profile.SetX(n, grid.ElementWidth);
}

void ReadSolverStressProfile(const std::filesystem::path& path, const GridParams& grid,
                             StressProfile& profile) {
  const int n = grid.NumElements;
  ResultFile file(path);
  std::vector<std::array<float, 2>> values(static_cast<size_t>(std::max(n, 0)));
  for (auto& element : values) {
    for (float& v : element) v = file.Number();
  }
  // Reached only when every value was read; a failed read has thrown by now and left the profile
  // unchanged.
  profile.Reserve(n);
  std::copy(values.begin(), values.end(), profile.profile_.begin());
  profile.SetX(n, grid.ElementWidth);
}

}  // namespace tesk
