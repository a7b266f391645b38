/*
 * Turns each solved seam's element stresses and closures into pillar results: full-pillar
 * stresses, averages, strain-based safety factors, the horizontal strain from remote displacement,
 * and output units. One walk over the pillar codes finds each pillar's first and last element for
 * the safety factors and averages. Results go into the model's shared rows, several of them scaled
 * in place, so Solve's order matters: extraction ratio first, then safety factors and averages,
 * then horizontal strain, and unit conversion last.
 */
#include "solver/CYorbRuv2DDoc.h"

#include <cmath>

namespace tesk::solver {

namespace {

// Walks the pillars of a row (edge codes 1 interior, 2 first, 3 last, 0 open) and calls
// visit(first, last) for each. A pillar starts at its last code 2, or at its end element itself
// when that is element 1 or follows an open element (a one-element pillar).
template <typename Visit>
int ForEachPillar(const int* code, int n, Visit visit) {
  // For codes 0 2 1 3 0 3 the visits are (2, 4) and (6, 6): the end at 6 follows an open element,
  // so it becomes its own start. A nonzero result from visit ends the walk and is returned.
  int first = 1;
  for (int i = 1; i <= n; ++i) {
    if (code[i] == 2 || (code[i] == 3 && (i == 1 || code[i - 1] == 0))) first = i;
    if (code[i] == 3) {
      if (const int result = visit(first, i); result != 0) return result;
    }
  }
  return 0;
}

int Sign(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

}  // namespace

void CYorbRuv2DDoc::AdjustForExtractionRatio(int seam) {
  // An extraction ratio of 0.5 gives factor 2, so 1000 becomes 2000. The rows are scaled in place,
  // so a second call for the same seam would scale them again.
  const double factor = 1 / (1 - extractionRatio[seam]);
  for (int i = 1; i <= n; ++i) {
    const int code = pillarCode[seam][i];
    if (code >= 1 && code <= 3) {
      stress[seam][i] *= factor;
      singleSeam[seam][i] *= factor;
    }
  }
}

double CYorbRuv2DDoc::AverageOver(const double* row, int first, int last) {
  double sum = 0;
  for (int i = first; i <= last; ++i) sum += row[i];
  return sum / (last - first + 1);
}

double CYorbRuv2DDoc::PillarAverageStrain(int seam, int first, int last) const {
  double sum = 0;
  for (int i = first; i <= last; ++i) sum += displacement[seam][i] / thickness[seam];
  return sum / (last - first + 1);
}

// A softening or plastic element counts with its secant modulus, peak stress over peak strain:
// 4000 at 0.01 gives 400000. The caller tests for -31 before dividing by the result.
double CYorbRuv2DDoc::Pillar_Average_Modulus(int seam, int first, int last) {
  double sum = 0;
  for (int i = first; i <= last; ++i) {
    const int index = materialIndex[seam][i];
    const Material& m = materials[index >= 0 && index < kMaterialSlots ? index : 0];
    switch (MaterialTypeOf(materials, index)) {
      case 1:
        sum += m.p[0];
        break;
      case 2:
      case 3:
        sum += m.p[0] / m.p[1];
        break;
      default:
        error.Print("Material Code Out of Range in Pillar Average Modulus Routine - PM1\n");
        return -31;
    }
  }
  return sum / (last - first + 1);
}

int CYorbRuv2DDoc::Strain_Safety_Factor(int seam) {
  const double h = thickness[seam];
  return ForEachPillar(pillarCode[seam], n, [&](int first, int last) {
    const double width = (last - first + 1) * elementWidth;
    const double strength = PillarStrength(width, h, coalStrength) * (1 - extractionRatio[seam]);
    const double modulus = Pillar_Average_Modulus(seam, first, last);
    if (modulus == -31) return static_cast<int>(kSolverModulusMaterial);
    const double failureStrain = strength / modulus;
    for (int j = first; j <= last; ++j) {
      const double strain = displacement[seam][j] / h;
      const int index = materialIndex[seam][j];
      switch (MaterialTypeOf(materials, index)) {
        case 1:
          elementSafetyFactor[seam][j] = failureStrain / strain;
          break;
        case 2:
        case 3:
          elementSafetyFactor[seam][j] = materials[index].p[1] / strain;
          break;
        default:
          error.Print("Material Code Out of Range in Safety Factor Routine - SSS1\n");
          return static_cast<int>(kSolverSafetyFactorMaterial);
      }
    }
    // Taken from the mean strain, not from the mean of the element factors: with failure strain
    // 0.01 and strains 0.005 and 0.015 the pillar factor is 1, while linear elastic element
    // factors of 2 and 0.67 would average 1.33.
    const double pillarFactor = failureStrain / PillarAverageStrain(seam, first, last);
    for (int j = first; j <= last; ++j) pillarSafetyFactor[seam][j] = pillarFactor;
    return 0;
  });
}

void CYorbRuv2DDoc::PillarAverageStress(int seam) {
  ForEachPillar(pillarCode[seam], n, [&](int first, int last) {
    const double average = AverageOver(stress[seam], first, last);
    const double averageInduced = AverageOver(induced[seam], first, last);
    for (int j = first; j <= last; ++j) {
      pillarAverage[seam][j] = average;
      pillarAverageInduced[seam][j] = averageInduced;
    }
    return 0;
  });
}

void CYorbRuv2DDoc::HorizontalStrain(int seam) {
  // The strain law works in metres; the width is converted in a local copy only.
  double* u = remoteDisplacement[seam];
  double* s = slope[seam];
  double a = elementWidth;
  const bool inches = unitSystem == 0 || unitSystem == 1;
  if (inches) {
    // Places 0 and n + 1 are converted too, because the end slopes read them.
    for (int j = 0; j <= n + 1; ++j) u[j] *= 0.0254;
    a *= 0.0254;
  }
  for (int j = 0; j <= n; ++j) s[j] = (u[j + 1] - u[j]) / a;
  s[n + 1] = s[n];
  for (int i = 1; i <= n; ++i) {
    // A curvature of 0.0015 per metre gives a strain of 0.006, positive where displacement and
    // curvature agree in sign; a zero in either gives 0.
    const double curvature = (s[i] - s[i - 1]) / a;
    horizontalStrain[seam][i] =
        (Sign(u[i]) * Sign(curvature)) * std::sqrt(std::fabs(0.024 * curvature));
  }
  if (inches)
    for (int j = 0; j <= n + 1; ++j) u[j] /= 0.0254;
}

void CYorbRuv2DDoc::ConvertOutputUnits() {
  if (unitSystem == 1) {
    elementWidth /= 12;
    laminationThickness /= 12;
    for (int s = 1; s <= 2; ++s) {
      thickness[s] /= 12;
      depth[s] /= 12;
      for (int i = 1; i <= n; ++i) {
        displacement[s][i] /= 12;
        remoteDisplacement[s][i] /= 12;
      }
    }
    // Stress per inch becomes stress per foot, so this multiplies where the lengths divide.
    stressGradient *= 12;
  } else if (unitSystem == 3) {
    for (int s = 1; s <= 2; ++s) {
      for (auto* rows : {&stress, &induced, &singleSeam, &pillarAverage, &pillarAverageInduced})
        for (int i = 1; i <= n; ++i) (*rows)[s][i] /= 1000000;
    }
    criticalSingleSeamStress /= 1000000;
  }
}

}  // namespace tesk::solver
