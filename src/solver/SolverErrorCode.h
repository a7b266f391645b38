#pragma once

// Return codes of YorbRuv. The program's link maps each to its message.
namespace tesk::solver {

enum SolverErrorCode : int {
  kSolverOk = 0,
  kSolverCannotOpenInput = 1,
  kSolverBadInput = 2,       // unreadable first line, or values the model cannot work with
  kSolverNoMemory = 3,       // any allocation of the call failed
  kSolverSeam1Codes = 4,     // missing or short code row of seam 1
  kSolverSeam2Codes = 5,     // missing or short code row of seam 2
  kSolverMaterialLaw = 11,   // an element material without a stress law
  kSolverNotConverged = 12,  // sweep limit, diverging seam or interaction-pass limit
  kSolverSafetyFactorMaterial = 21,
  kSolverModulusMaterial = 31,
  kSolverCannotWriteOutput = 41,
};

}  // namespace tesk::solver
