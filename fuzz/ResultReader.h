#pragma once
// The three solver result readers share one harness: the tables hold the results of an earlier
// read when the fuzzed file comes, and a refused file (AppError) must leave them as they were.

#include <vector>

#include "Harness.h"
#include "laminated/SolverResults.h"
#include "services/AppError.h"

namespace tesk::fuzz {

// The grid the fuzzed files are read for: the seeds were written by a run of 40 elements.
inline GridParams ResultGrid() {
  GridParams grid;
  grid.NumElements = 40;
  grid.ElementWidth = 2;
  return grid;
}

inline std::vector<float> Tables(const StressProfile& p) {
  std::vector<float> all;
  for (int e = 1; e <= p.Elements(); ++e) {
    for (int seam = 1; seam <= 2; ++seam)
      for (int v = 1; v <= kSeamResultValues; ++v) all.push_back(p.SeamResult(seam, v, e));
    all.push_back(p.Profile(1, e));
    all.push_back(p.Profile(2, e));
    all.push_back(p.X(e));
  }
  return all;
}

// Runs `read(path, profile)` on the bytes written as `name`.
template <typename Read>
int ReadResultFile(const char* name, const uint8_t* data, size_t size, Read read) {
  static const Folder folder;
  static const StressProfile earlier = [] {
    StressProfile p;
    const GridParams small = [] {
      GridParams g = ResultGrid();
      g.NumElements = 3;
      return g;
    }();
    const uint8_t profile[] = "1, 2\r\n3, 4\r\n5, 6\r\n";
    ReadSolverStressProfile(folder.Write("earlier.yo2", profile, sizeof profile - 1), small, p);
    std::filesystem::remove(folder.path() / "earlier.yo2");
    return p;
  }();
  const std::filesystem::path file = folder.Write(name, data, size);
  StressProfile p = earlier;
  const auto entered = folder.Enter();
  try {
    read(file, p);
  } catch (const AppError&) {
    FUZZ_REQUIRE(Tables(p) == Tables(earlier));
  }
  folder.ExpectOnly({name});
  return 0;
}

}  // namespace tesk::fuzz
