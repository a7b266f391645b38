#include "solver/CYorbRuv2DDoc.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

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
  BuildElementLaws(1);
  BuildElementLaws(2);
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

void CYorbRuv2DDoc::BuildElementLaws(int seam) {
  // The first element without a law decides the failure of every sweep of this seam, as the
  // element-by-element stress routine would at its first sweep.
  lawError_[seam] = 0;
  const int* material = materialIndex[seam];
  for (int i = 1; i <= n; ++i) {
    const LawLookup law = LookUpLaw(materials, material[i]);
    if (law.error != 0) {
      lawError_[seam] = law.error;
      return;
    }
    elementLaw_[seam][static_cast<size_t>(i)] = static_cast<signed char>(law.law);
    elementMaterial_[seam][static_cast<size_t>(i)] =
        law.law == kLawOpening ? &materials[0] : &materials[material[i]];
  }
}

namespace {

constexpr int kFlight = kSweepsInFlight;

struct SweepConstants {
  double h, c, keep, half, rock;
};

// Sweep p (0-based) of the element cell; left is the new displacement of the element before it
// in the same sweep. Returns the element's new displacement.
template <int P>
inline __attribute__((always_inline)) double UpdateCell(SweepCell* cell, const SweepConstants& k,
                                                        double left) {
  const double old = cell->d[P];
  // Each element's stress comes from its displacement at the start of its sweep.
  const double stress = LawStress(cell->law, *cell->material, old / k.h, cell->s[P], k.rock);
  cell->s[P + 1] = stress;
  // New displacements are used at once by the next element of the same sweep.
  const double updated = k.keep * old + k.half * (left + cell[1].d[P]) -
                         (stress - cell->sigma0 - cell->sigmaInduced) * k.c;
  cell->d[P + 1] = updated;
  return updated;
}

// Runs kFlight successive sweeps of a seam together over cells 0..n+1. Sweep p trails sweep
// p - 1 by two elements, so every value it reads is final when it reads it and each element
// sees exactly the operands of a sweep-by-sweep solution; the sweeps in flight are independent
// chains the processor overlaps. Per sweep: the largest absolute change and its element (the
// first on a tie; 0 for none).
template <int... P>
void RunSweeps(SweepCell* cells, int n, const SweepConstants& k, double* largestAbs, int* largestAt,
               std::integer_sequence<int, P...>) {
  double left[kFlight] = {cells[0].d[P + 1]...};
  double big[kFlight] = {};
  int at[kFlight] = {};
  const auto step = [&]<bool Checked>(int t) __attribute__((always_inline)) {
    (
        [&] {
          const int i = t - 2 * P;
          if (Checked && (i < 1 || i > n)) return;
          SweepCell* cell = cells + i;
          const double old = cell->d[P];
          left[P] = UpdateCell<P>(cell, k, left[P]);
          const double change = std::fabs(left[P] - old);
          if (change > big[P]) {
            big[P] = change;
            at[P] = i;
          }
        }(),
        ...);
  };
  constexpr int lag = 2 * (kFlight - 1);
  int t = 1;
  for (; t <= lag && t <= n + lag; ++t) step.template operator()<true>(t);
  for (; t <= n; ++t) step.template operator()<false>(t);
  for (; t <= n + lag; ++t) step.template operator()<true>(t);
  for (int p = 0; p < kFlight; ++p) {
    largestAbs[p] = big[p];
    largestAt[p] = at[p];
  }
}

}  // namespace

int CYorbRuv2DDoc::SOR(int seam) {
  if (lawError_[seam] != 0) {
    error.Print("%s", kElementStressMessages[lawError_[seam]]);
    return -kSolverMaterialLaw;
  }
  const double half = overRelaxation / 2;
  const SweepConstants k{thickness[seam], (2 / (lambda * rockModulus)) * std::pow(elementWidth, 2) * half,
                         1 - overRelaxation, half, rockModulus};
  double* d = displacement[seam];
  double* sigma = stress[seam];
  // Both boundaries hold the displacement at zero (the model's boundary flags are 0), so cells
  // 0 and n+1 keep zeros in every slot.
  ApplyBoundaryConditions(d);
  SweepCell* cells = sweepCells_.data();
  for (int i = 0; i <= n + 1; ++i) {
    SweepCell& cell = cells[i];
    std::fill(std::begin(cell.d), std::end(cell.d), d[i]);
    std::fill(std::begin(cell.s), std::end(cell.s), sigma[i]);
    cell.sigma0 = premining[seam][i];
    cell.sigmaInduced = induced[seam][i];
    cell.material = elementMaterial_[seam][static_cast<size_t>(i)];
    cell.law = elementLaw_[seam][static_cast<size_t>(i)];
  }
  const auto keepState = [&](int slot) {
    for (int i = 1; i <= n; ++i) {
      d[i] = cells[i].d[slot];
      sigma[i] = cells[i].s[slot];
    }
  };

  double largestAbs[kFlight];
  int largestAt[kFlight];
  for (int counter = 0;;) {
    RunSweeps(cells, n, k, largestAbs, largestAt, std::make_integer_sequence<int, kFlight>{});
    for (int p = 0; p < kFlight; ++p) {
      ++counter;
      const int at = largestAt[p];
      const double largest = at == 0 ? 0.0 : cells[at].d[p + 1] - cells[at].d[p];
      // A diverging seam overflows; its displacements then spread inf or NaN to the row's end.
      if (!std::isfinite(largest) || !std::isfinite(cells[n].d[p + 1])) {
        error.Print("Solution diverged in seam %i\n", seam);
        return -kSolverNotConverged;
      }
      if (counter % 100 == 0)
        log.Print("Interation = %i, Maximum Displacement Error = %g, at grid element %i \n", counter,
                  largest, at);
      if (counter >= maxIterations) {
        error.Print("Maximum Number of Iterations (%i) Reached \n", maxIterations);
        return -kSolverNotConverged;
      }
      if (!(std::fabs(largest) > convergenceCriterion)) {
        keepState(p + 1);
        return counter;
      }
    }
    // The newest state becomes the start of the next sweeps.
    for (int i = 1; i <= n; ++i) {
      cells[i].d[0] = cells[i].d[kFlight];
      cells[i].s[0] = cells[i].s[kFlight];
    }
  }
}

}  // namespace tesk::solver
