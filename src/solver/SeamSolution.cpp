#include "solver/CYorbRuv2DDoc.h"

#include <cmath>

namespace tesk::solver {

namespace {

const char* const kElementStressMessages[4] = {
    "", "Material Code Out of Range in Element Stress Routine - ES1\n",
    "Material Code Out of Range in Element Stress Routine - ES2\n",
    "Material Code Out of Range in Element Stress Routine - ES3\n"};

}  // namespace

int CYorbRuv2DDoc::Solve() {
  // 1. Set-up.
  SetModelParameters();
  AllocateMatrices();
  ConvertSeamCodes();
  SetPillarCodes(1);
  SetPillarCodes(2);
  BuildLawRuns(1);
  BuildLawRuns(2);
  PrintModelData();

  // 2. Each seam alone; the critical seam's pillar stresses are kept as the single-seam values.
  for (int s = 1; s <= 2; ++s) {
    log.Print("Calculating Seam %i Displacements \n", s);
    const int sweeps = SOR(s);
    if (sweeps < 0) return -sweeps;
    LogSeamSolved(s, sweeps);
    if (s == criticalSeam) {
      PillarAverageStress(s);
      criticalSingleSeamStress = pillarAverage[s][criticalElement] / (1 - extractionRatio[s]);
      for (int i = 1; i <= n; ++i) singleSeam[s][i] = stress[s][i];
    }
  }

  // 3. First exchange of induced stresses.
  for (int s = 1; s <= 2; ++s) ExchangeStresses(s);

  // 4. Interaction until a pass needs at most 10 sweeps per seam, within a bounded number of passes.
  for (int pass = 1;; ++pass) {
    int largestSweeps = 0;
    for (int s = 1; s <= 2; ++s) {
      log.Print("Calculating Seam %i Displacements \n", s);
      const int sweeps = SOR(s);
      if (sweeps < 0) return -sweeps;
      LogSeamSolved(s, sweeps);
      ExchangeStresses(s);
      if (sweeps > largestSweeps) largestSweeps = sweeps;
    }
    if (largestSweeps <= 10) break;
    if (pass == kMaxInteractionPasses) {
      error.Print("Maximum Number of Interaction Passes (%i) Reached\n", kMaxInteractionPasses);
      return kSolverNotConverged;
    }
  }

  // 5. Pillar stresses back to full-seam values.
  for (int s = 1; s <= 2; ++s) {
    log.Print("Adjusting the Stress Values for the Extraction Ratio for Seam - %i\n\n", s);
    AdjustForExtractionRatio(s);
  }

  // 6. Safety factors and pillar averages.
  for (int s = 1; s <= 2; ++s) {
    log.Print("Calculating Safety Factors for Seam - %i\n\n", s);
    if (const int code = Strain_Safety_Factor(s); code != kSolverOk) return code;
    log.Print("Calculating Average Pillar Stresses for Seam - %i\n\n", s);
    PillarAverageStress(s);
  }

  // 7. Displacements each seam induces at the other's level.
  log.Print("Calculating the Remote Displacements between the Seams \n\n");
  for (int s = 1; s <= 2; ++s)
    for (int i = 1; i <= n; ++i) remoteDisplacement[s][i] = 0;
  const LaminatedRock rock{rockModulus, lambda};
  for (int s = 1; s <= 2; ++s) {
    const int t = 3 - s;
    RemoteDisplacement(displacement[s], n, elementWidth, remoteDisplacement[t], depth[s] - depth[t],
                       rock, kernelScratch_.data());
  }

  // 8.-9.
  log.Print("Calculating the Horizontal Strains in the Seams \n\n");
  for (int s = 1; s <= 2; ++s) HorizontalStrain(s);
  log.Print("Converting the Output Values to Requested Units - %i \n\n", unitSystem);
  ConvertOutputUnits();

  // 10.-12. Result files, written only now that the solution is complete.
  log.Print("Printing the Ruv2D Compatible File\n\n");
  if (!PrintRuv2DFile()) return kSolverCannotWriteOutput;
  log.Print("Printing the YORB Critical Parameter Files\n\n");
  if (!PrintCritParamFile1() || !PrintCritParamFile2()) return kSolverCannotWriteOutput;
  log.Print("Freeing Program Memory\n\n");
  return kSolverOk;
}

void CYorbRuv2DDoc::LogSeamSolved(int seam, int sweeps) {
  log.Print("Seam %i took %i Iterations to Converge \n\n", seam, sweeps);
}

void CYorbRuv2DDoc::ExchangeStresses(int source) {
  const int target = 3 - source;
  log.Print("Calculating MultiSeam Stresses %i -> %i \n\n", source, target);
  double* row = induced[target];
  for (int i = 1; i <= n; ++i) row[i] = 0;
  const LaminatedRock rock{rockModulus, lambda};
  MultiSeamStress(displacement[source], n, elementWidth, row, std::fabs(depth[target] - depth[source]),
                  rock, kernelScratch_.data());
}

void CYorbRuv2DDoc::ApplyBoundaryConditions(double* d) const {
  d[0] = westBoundary == 1 ? d[1] : 0.0;
  d[n + 1] = eastBoundary == 1 ? d[n] : 0.0;
}

int CYorbRuv2DDoc::Element_Stress(const double* d, double* sigma, int count, const int* material,
                                  double h) {
  for (int i = 1; i <= count; ++i) {
    const LawLookup law = LookUpLaw(materials, material[i]);
    if (law.error != 0) {
      error.Print("%s", kElementStressMessages[law.error]);
      return law.error;
    }
    const Material& m = law.law == kLawOpening ? materials[0] : materials[material[i]];
    sigma[i] = LawStress(law.law, m, d[i] / h, sigma[i], rockModulus);
  }
  return 0;
}

void CYorbRuv2DDoc::BuildLawRuns(int seam) {
  // The first element without a law decides the failure of every sweep of this seam, as the
  // element-by-element stress routine would at its first sweep.
  std::vector<LawRun>& runs = lawRuns_[seam];
  runs.clear();
  lawError_[seam] = 0;
  const int* material = materialIndex[seam];
  for (int i = 1; i <= n; ++i) {
    const LawLookup law = LookUpLaw(materials, material[i]);
    if (law.error != 0) {
      lawError_[seam] = law.error;
      runs.clear();
      return;
    }
    const int index = law.law == kLawOpening ? 0 : material[i];
    if (!runs.empty() && runs.back().law == law.law && runs.back().material == index)
      runs.back().last = i;
    else
      runs.push_back({i, i, law.law, index});
  }
}

template <int Law>
void CYorbRuv2DDoc::SweepRun(const LawRun& run, double* d, double* sigma, const double* sigma0,
                             const double* sigmaInduced, double h, double c, double& largest,
                             double& largestAbs, int& largestAt) const {
  // New displacements are used at once by the next element; each element's stress comes from
  // its displacement at the start of the sweep, which is still in place when it is reached.
  const Material m = materials[run.material];
  const double omega = overRelaxation;
  const double half = omega / 2;
  const double keep = 1 - omega;
  const double rock = rockModulus;
  double previous = d[run.first - 1];
  double big = largestAbs;
  for (int i = run.first; i <= run.last; ++i) {
    const double old = d[i];
    const double s = LawStress<Law>(m, old / h, sigma[i], rock);
    sigma[i] = s;
    const double updated = keep * old + half * (previous + d[i + 1]) - (s - sigma0[i] - sigmaInduced[i]) * c;
    d[i] = updated;
    previous = updated;
    const double change = updated - old;
    if (std::fabs(change) > big) {
      big = std::fabs(change);
      largest = change;
      largestAt = i;
    }
  }
  largestAbs = big;
}

void CYorbRuv2DDoc::Sweep(int seam, double c, double& largest, int& largestAt) {
  double* d = displacement[seam];
  double* sigma = stress[seam];
  const double* sigma0 = premining[seam];
  const double* sigmaInduced = induced[seam];
  const double h = thickness[seam];
  double largestAbs = 0;
  for (const LawRun& run : lawRuns_[seam]) {
    switch (run.law) {
      case kLawOpening:
        SweepRun<kLawOpening>(run, d, sigma, sigma0, sigmaInduced, h, c, largest, largestAbs, largestAt);
        break;
      case 1: SweepRun<1>(run, d, sigma, sigma0, sigmaInduced, h, c, largest, largestAbs, largestAt); break;
      case 2: SweepRun<2>(run, d, sigma, sigma0, sigmaInduced, h, c, largest, largestAbs, largestAt); break;
      case 3: SweepRun<3>(run, d, sigma, sigma0, sigmaInduced, h, c, largest, largestAbs, largestAt); break;
      case 4: SweepRun<4>(run, d, sigma, sigma0, sigmaInduced, h, c, largest, largestAbs, largestAt); break;
      case 5: SweepRun<5>(run, d, sigma, sigma0, sigmaInduced, h, c, largest, largestAbs, largestAt); break;
      default: SweepRun<6>(run, d, sigma, sigma0, sigmaInduced, h, c, largest, largestAbs, largestAt); break;
    }
  }
}

int CYorbRuv2DDoc::SOR(int seam) {
  const double half = overRelaxation / 2;
  const double c = (2 / (lambda * rockModulus)) * std::pow(elementWidth, 2) * half;
  double* d = displacement[seam];
  double largest = convergenceCriterion + 1;  // the first sweep always runs
  for (int counter = 1;; ++counter) {
    if (!(std::fabs(largest) > convergenceCriterion)) return counter - 1;
    if (lawError_[seam] != 0) {
      error.Print("%s", kElementStressMessages[lawError_[seam]]);
      return -kSolverMaterialLaw;
    }
    largest = 0;
    int largestAt = 0;
    ApplyBoundaryConditions(d);
    Sweep(seam, c, largest, largestAt);
    // A diverging seam overflows; its displacements then spread inf or NaN to the row's end.
    if (!std::isfinite(largest) || !std::isfinite(d[n])) {
      error.Print("Solution diverged in seam %i\n", seam);
      return -kSolverNotConverged;
    }
    if (counter % 100 == 0)
      log.Print("Interation = %i, Maximum Displacement Error = %g, at grid element %i \n", counter,
                largest, largestAt);
    if (counter >= maxIterations) {
      error.Print("Maximum Number of Iterations (%i) Reached \n", maxIterations);
      return -kSolverNotConverged;
    }
  }
}

}  // namespace tesk::solver
