#pragma once
// One seam alone under the laminated overburden: the single-seam pass of the two-seam model on a
// row of element codes, for callers that lay out their own section (the laminated development
// model). English units throughout: feet, psi.

#include <string>
#include <vector>

namespace tesk::solver {

struct OneSeamProblem {
  // One code per element, left to right: "A" crosscut coal (its modulus and yield-zone peaks carry
  // the extraction ratio), "B".."I" its yield zones from the core ("B") to the rib ("I"); "J" solid
  // coal, "K".."R" its yield zones; "S" gob; "1" an opening.
  std::string codes;
  double elementWidth = 0;     // ft, > 0
  double thickness = 0;        // seam (entry) height, ft, > 0
  double depth = 0;            // depth of cover, ft, > 0
  double extractionRatio = 0;  // of the crosscut coal, 0 <= ER < 1
  double coalStrength = 0;     // in situ coal strength, psi (yield-zone peaks)
  double stressGradient = 0;   // vertical stress per foot of depth, psi/ft
  // Stress added to the premining stress of each element, psi (load brought into the section from
  // outside it); empty for none, else one value per element.
  std::vector<double> addedStress;
};

struct OneSeamSolution {
  int code = -1;       // SolverErrorCode; -1 until solved
  std::string reason;  // the model's error text when code is not 0
  int sweeps = 0;
  double preminingStress = 0;   // psi
  std::vector<double> stress;   // per element, psi; crosscut coal as full-pillar stress
  std::vector<double> closure;  // per element, ft
};

// How far a change at the edge of a wide gob reaches into it, ft: where the gob has settled to
// the premining stress, a disturbance of its closure fades by the factor e over this length (the
// overburden's lamination bending against the gob's stiffness at that stress).
double GobSettlingLength(double thickness, double depth, double stressGradient) noexcept;

// Solves the row. Never throws: allocation failure gives code 3, bad values code 2, a material
// without a law 11, no convergence 12.
OneSeamSolution SolveOneSeam(const OneSeamProblem& problem) noexcept;

}  // namespace tesk::solver
