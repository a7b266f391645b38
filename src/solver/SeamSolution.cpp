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

  // 4. Interaction until a pass needs at most 10 sweeps per seam, within a bounded number of
  // passes.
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
    if (pass >= maxInteractionPasses) {
      error.Print("Maximum Number of Interaction Passes (%i) Reached\n", maxInteractionPasses);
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
  if (const int code = CheckResultsFinite(); code != kSolverOk) return code;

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
  MultiSeamStress(displacement[source], n, elementWidth, row,
                  std::fabs(depth[target] - depth[source]), rock, kernelScratch_.data());
}

void CYorbRuv2DDoc::ApplyBoundaryConditions(double* d) const {
  d[0] = westBoundary == 1 ? d[1] : 0.0;
  d[n + 1] = eastBoundary == 1 ? d[n] : 0.0;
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
constexpr int kStride = 2;  // elements by which each sweep trails the one before
constexpr int kLag =
    kStride * (kFlight - 1);  // steps between the first and the last sweep in flight
using Flight = std::make_integer_sequence<int, kFlight>;
constexpr int kAnyLaw = -1;

struct SweepConstants {
  double h, c, keep, half, rock;
};

// What the sweeps in flight carry from step to step: per sweep the new displacement of the
// element just updated, the largest absolute change so far and its element.
struct FlightState {
  double left[kFlight];
  double largest[kFlight];
  int at[kFlight];
};

// Stress of cell in sweep P. Law is the cell's law when known for a whole stretch of elements
// (material m, gob rate rate), or kAnyLaw to look it up in the cell.
template <int Law, int P>
inline __attribute__((always_inline)) double CellStress(const SweepCell* cell,
                                                        const SweepConstants& k, const Material& m,
                                                        double rate) {
  // Each element's stress comes from its displacement at the start of its sweep.
  if constexpr (Law == kAnyLaw)
    return LawStress(cell->law, *cell->material, cell->d[P], k.h, cell->s[P], k.rock,
                     cell->gobRate);
  else
    return LawStress<Law>(m, cell->d[P], k.h, cell->s[P], k.rock, rate);
}

// Sweep P's new displacement of cell i from its stress.
template <int P>
inline __attribute__((always_inline)) void UpdateCell(SweepCell* cell, int i, double stress,
                                                      const SweepConstants& k, FlightState& f) {
  const double old = cell->d[P];
  cell->s[P + 1] = stress;
  // New displacements are used at once by the next element of the same sweep.
  const double updated = k.keep * old + k.half * (f.left[P] + cell[1].d[P]) -
                         (stress - cell->sigma0 - cell->sigmaInduced) * k.c;
  cell->d[P + 1] = updated;
  f.left[P] = updated;
  const double change = std::fabs(updated - old);
  if (change > f.largest[P]) {
    f.largest[P] = change;
    f.at[P] = i;
  }
}

// Step t of the pipeline: sweep p updates element t - kStride p. Sweep p trails sweep p - 1 by
// kStride (at least two) elements, so every value it reads is final when it reads it and each
// element sees exactly the operands of a sweep-by-sweep solution; the sweeps in flight are
// independent chains the processor overlaps. The stresses come first, so that a law calling exp
// does not interrupt the displacement chains.
template <int Law, bool Ends, int... P>
inline __attribute__((always_inline)) void Step(SweepCell* cells, int n, int t,
                                                const SweepConstants& k, const Material& m,
                                                double rate, FlightState& f,
                                                std::integer_sequence<int, P...>) {
  const auto inRow = [&](int i) { return !Ends || (i >= 1 && i <= n); };
  double stress[kFlight] = {};
  ((inRow(t - kStride * P)
        ? (void)(stress[P] = CellStress<Law, P>(cells + t - kStride * P, k, m, rate))
        : (void)0),
   ...);
  ((inRow(t - kStride * P)
        ? UpdateCell<P>(cells + t - kStride * P, t - kStride * P, stress[P], k, f)
        : (void)0),
   ...);
}

// Steps t to t + kStride - 1 inside the row. A step's stresses need only what was written
// kStride steps before it, so all stresses of the batch are computed first and the displacement
// chains then run without interruption.
template <int Law, int... P>
inline __attribute__((always_inline)) void StepBatch(SweepCell* cells, int t,
                                                     const SweepConstants& k, const Material& m,
                                                     double rate, FlightState& f,
                                                     std::integer_sequence<int, P...>) {
  double stress[kStride][kFlight];
#pragma GCC unroll 8
  for (int j = 0; j < kStride; ++j)
    ((stress[j][P] = CellStress<Law, P>(cells + t + j - kStride * P, k, m, rate)), ...);
#pragma GCC unroll 8
  for (int j = 0; j < kStride; ++j)
    (UpdateCell<P>(cells + t + j - kStride * P, t + j - kStride * P, stress[j][P], k, f), ...);
}

// Steps first..last, all of whose elements share one law and material.
template <int Law>
void StepsOfOneLaw(SweepCell* cells, int n, int first, int last, const SweepConstants& constants,
                   FlightState& state) {
  // Local copies: the cells' doubles cannot alias them, so they stay in registers.
  const SweepConstants k = constants;
  FlightState f = state;
  const Material m = *cells[first].material;
  const double rate = cells[first].gobRate;
  int t = first;
  for (; t + kStride - 1 <= last; t += kStride) StepBatch<Law>(cells, t, k, m, rate, f, Flight{});
  for (; t <= last; ++t) Step<Law, false>(cells, n, t, k, m, rate, f, Flight{});
  state = f;
}

// Runs kFlight successive sweeps over cells 1..n. Per sweep: the largest absolute change and
// its element (the first on a tie; 0 for none). Where the processor has more registers the sweep
// state fits in them; the arithmetic is the same.
#if defined(__clang__)  // clang takes no multiversioning together with flatten
__attribute__((flatten))
#else
__attribute__((target_clones("avx512f", "default"), flatten))
#endif
void RunSweeps(SweepCell* cells, int n, const SweepConstants& k, double* largestAbs, int* largestAt) {
  FlightState f{};
  for (int p = 0; p < kFlight; ++p) f.left[p] = cells[0].d[p + 1];
  const Material none{};
  for (int t = 1; t <= n + kLag;) {
    if (t <= kLag || t > n) {
      Step<kAnyLaw, true>(cells, n, t, k, none, 0, f, Flight{});
      ++t;
      continue;
    }
    const int last = cells[t - kLag].runEnd;  // steps up to here stay within one law
    if (last < t) {
      Step<kAnyLaw, false>(cells, n, t, k, none, 0, f, Flight{});
      ++t;
      continue;
    }
    switch (cells[t].law) {
      case kLawOpening:
        StepsOfOneLaw<kLawOpening>(cells, n, t, last, k, f);
        break;
      case 1:
        StepsOfOneLaw<1>(cells, n, t, last, k, f);
        break;
      case 2:
        StepsOfOneLaw<2>(cells, n, t, last, k, f);
        break;
      case 3:
        StepsOfOneLaw<3>(cells, n, t, last, k, f);
        break;
      case 4:
        StepsOfOneLaw<4>(cells, n, t, last, k, f);
        break;
      case 5:
        StepsOfOneLaw<5>(cells, n, t, last, k, f);
        break;
      default:
        StepsOfOneLaw<6>(cells, n, t, last, k, f);
        break;
    }
    t = last + 1;
  }
  for (int p = 0; p < kFlight; ++p) {
    largestAbs[p] = f.largest[p];
    largestAt[p] = f.at[p];
  }
}

}  // namespace

int CYorbRuv2DDoc::SOR(int seam) {
  if (lawError_[seam] != 0) {
    error.Print("%s", kElementStressMessages[lawError_[seam]]);
    return -kSolverMaterialLaw;
  }
  const double half = overRelaxation / 2;
  const SweepConstants k{thickness[seam],
                         (2 / (lambda * rockModulus)) * std::pow(elementWidth, 2) * half,
                         1 - overRelaxation, half, rockModulus};
  double* d = displacement[seam];
  double* sigma = stress[seam];
  // Both boundaries hold the displacement at zero (the model's boundary flags are 0), so cells
  // 0 and n+1 keep zeros in every slot.
  ApplyBoundaryConditions(d);
  SweepCell* cells = sweepCells_.data();
  for (int i = n + 1; i >= 0; --i) {
    SweepCell& cell = cells[i];
    std::fill(std::begin(cell.d), std::end(cell.d), d[i]);
    std::fill(std::begin(cell.s), std::end(cell.s), sigma[i]);
    cell.sigma0 = premining[seam][i];
    cell.sigmaInduced = induced[seam][i];
    cell.material = elementMaterial_[seam][static_cast<size_t>(i)];
    cell.law = elementLaw_[seam][static_cast<size_t>(i)];
    cell.gobRate = cell.law == 5 ? GobRate(*cell.material) : 0.0;
    const bool sameAsNext =
        i >= 1 && i < n && cells[i + 1].law == cell.law && cells[i + 1].material == cell.material;
    cell.runEnd = sameAsNext ? cells[i + 1].runEnd : i;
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
    RunSweeps(cells, n, k, largestAbs, largestAt);
    for (int p = 0; p < kFlight; ++p) {
      ++counter;
      const int at = largestAt[p];
      const double largest = at == 0 ? 0.0 : cells[at].d[p + 1] - cells[at].d[p];
      // A diverging seam overflows; its displacements then spread inf or NaN to the row's end.
      if (!std::isfinite(largest) || !std::isfinite(cells[n].d[p + 1])) {
        keepState(p + 1);
        error.Print("Solution diverged in seam %i\n", seam);
        return -kSolverNotConverged;
      }
      if (counter % 100 == 0)
        log.Print("Interation = %i, Maximum Displacement Error = %g, at grid element %i \n",
                  counter, largest, at);
      if (counter >= maxIterations) {
        keepState(p + 1);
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
