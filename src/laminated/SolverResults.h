#pragma once
// Readers of the solver library's result files: the critical-stress file (".yo1"), the results
// file (".dat") and the stress-profile file (".yo2"). Values in feet and psi.
//
// A missing file, one that ends early or an item that is not a number raises AppError naming the
// file (53 "File not found", 62 "Input past end of file", 13 "Type mismatch"); the caller's request
// then ends in order. The texts "inf" and "nan" (as the C library writes them) are accepted.
// Files are opened without following a symbolic link.

#include <array>
#include <filesystem>
#include <vector>

#include "laminated/GridParams.h"

namespace tesk {

inline constexpr int kSeamResultValues = 9;

// Per-element tables of the last read, sized by the element count of the grid read (element
// columns beyond it keep the values of an earlier, larger read).
class StressProfile {
 public:
  // Nine values of element `element` (1..n) of seam 1 or 2, in the results file's order:
  // displacement, element stress, induced stress, pillar average stress, pillar average induced
  // stress, element safety factor, pillar safety factor, remote displacement, horizontal strain.
  float SeamResult(int seam, int value, int element) const;
  // Stress-profile file: 1 the single-seam stress, 2 the final stress of the critical seam.
  float Profile(int which, int element) const;
  // Right edge of element i: element width x i.
  float X(int element) const;
  int Elements() const { return static_cast<int>(x_.size()); }

  void reset() { *this = StressProfile{}; }

 private:
  friend void ReadSolverSeamResults(const std::filesystem::path&, const GridParams&,
                                    StressProfile&);
  friend void ReadSolverStressProfile(const std::filesystem::path&, const GridParams&,
                                      StressProfile&);
  void Reserve(int n);
  void SetX(int n, float elementWidth);

  std::vector<std::array<float, kSeamResultValues>> seam_[2];
  std::vector<std::array<float, 2>> profile_;
  std::vector<float> x_;
};

// The three averages of the critical-stress file, in file order: single-seam average stress at the
// critical element, average multiple-seam (induced) stress, final average stress of the pillar.
std::array<float, 3> ReadCriticalStresses(const std::filesystem::path& path);

// Results file: 32 heading lines, n element lines of seam 1, one line, n element lines of seam 2.
void ReadSolverSeamResults(const std::filesystem::path& path, const GridParams& grid,
                           StressProfile& profile);

// Stress-profile file: n lines of two values.
void ReadSolverStressProfile(const std::filesystem::path& path, const GridParams& grid,
                             StressProfile& profile);

}  // namespace tesk
