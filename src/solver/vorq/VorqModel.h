#pragma once
// The laminated development model: one seam row across the entries under the laminated
// overburden, solved for the development stage and, with an active section, the retreat stage;
// pillar, barrier and remnant loads are the mean element stresses times their areas, capacities
// come from the traditional strength formulas.

#include <array>
#include <string>

#include "solver/vorq/VorqInput.h"

namespace tesk::vorq {

// Element width of the section, ft.
inline constexpr double kElementWidth = 2.0;

inline constexpr int kResultCount = 44;

// The 44 numbers of the result file, in its order, in the line's units (stresses psi or Pa,
// areas ft2 or m2, loads lb or N). 1..9 describe the solution (element width, elements of the
// development row, premining stress, front-abutment stress of retreat, mean pillar stress of
// development and of retreat, crosscut extraction ratio, sweeps of the development and the
// retreat row); 10..44 are the values the program's pages show.
struct VorqResults {
  bool ok = false;
  std::string reason;  // why not, when !ok
  std::array<double, kResultCount> numbers{};
  // Load of each pillar (index pillar - 1), development and retreat, in the line's force unit; not
  // part of the result file.
  std::array<double, 9> pillarLoad[2]{};
  double& operator()(int i) { return numbers[static_cast<size_t>(i - 1)]; }
  double operator()(int i) const { return numbers[static_cast<size_t>(i - 1)]; }
};

// How far a side gob is modelled, ft: some 25 settling lengths of the gob, and at least the
// section's abutment margin. Farther gob no longer changes any result in its ninth digit (far
// below what the pages print) but would be work, so a larger extent, such as a typing slip of
// 54,300 ft, is modelled to this distance; the pages still print the extents as entered.
double SideGobReach(const VorqInput& in);

VorqResults RunVorqModel(const VorqInput& in, double elementWidth = kElementWidth);

}  // namespace tesk::vorq
