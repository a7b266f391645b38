/*
 * Turns the input values into a model ready to solve: constants in the working unit, a material
 * table indexed by code letter, element rows, and each element's material and place in its pillar.
 * All steps share the object's fields, so their order matters. The properties come first because
 * the table and the premining stress use the scaled lengths, and pillar codes need the table, the
 * allocated rows and the converted codes.
 */
#include "solver/CYorbRuv2DDoc.h"

#include <cmath>

namespace tesk::solver {

namespace {

// Built-in properties of the English (inches, psi) and the metric (metres, pascals) systems.
struct UnitDefaults {
  double rockModulus, laminationThickness, stressGradient, coalStrength, coalModulus,
      gobInitialModulus, gobFinalModulus, gobPeakStress, convergenceCriterion;
};
// Values are matched to the members by position, so a reordered member needs both lists reordered.
constexpr UnitDefaults kEnglish{3000000, 600, 0.09375, 900, 300000, 100, 300000, 4000, 1.0E-6};
constexpr UnitDefaults kMetric{20000000000.0, 15,         25448,    6200000, 2000000000,
                               690000,        2000000000, 27600000, 1.0E-8};

}  // namespace

void CYorbRuv2DDoc::SetModelParameters() {
  SetBuiltInProperties();
  BuildMaterialTable();
}

void CYorbRuv2DDoc::SetBuiltInProperties() {
  numSeams = 2;
  numYieldZones = 8;
  numMaterials = 2 * numYieldZones + 3;
  westBoundary = 0;
  eastBoundary = 0;
  coalPoisson = 0.33;
  coalPlasticModulus = 0;
  gobHeightFactor = 1.0;
  gobPoisson = 0.33;
  overRelaxation = 1.65;
  maxIterations = 20000;

  // Scales the fields in place, so a second call would multiply them by 12 again. System 0 takes
  // the same English constants unscaled, its lengths being inches already.
  if (unitSystem == 1) {  // feet in the file, inches inside
    elementWidth *= 12;
    for (int s = 1; s <= 2; ++s) {
      thickness[s] *= 12;
      depth[s] *= 12;
    }
  }

  const UnitDefaults& defaults = (unitSystem == 0 || unitSystem == 1) ? kEnglish : kMetric;
  rockModulus = defaults.rockModulus;
  laminationThickness = defaults.laminationThickness;
  stressGradient = defaults.stressGradient;
  coalStrength = defaults.coalStrength;
  coalModulus = defaults.coalModulus;
  gobInitialModulus = defaults.gobInitialModulus;
  gobFinalModulus = defaults.gobFinalModulus;
  gobPeakStress = defaults.gobPeakStress;
  convergenceCriterion = defaults.convergenceCriterion;
  rockPoisson = 0.25;
  // With the English values this is sqrt(360000 / 11.25), about 178.9 in.
  lambda = std::sqrt(std::pow(laminationThickness, 2) / (12 * (1 - std::pow(rockPoisson, 2))));
}

void CYorbRuv2DDoc::BuildMaterialTable() {
  // Slots left at type 0 make LookUpLaw return error 3; with 8 zones these are the letters T to Z.
  for (Material& m : materials) m = Material{};
  // Solid coal of each seam; its modulus carries the seam's extraction ratio.
  const int solidIndex[3] = {0, 0, numYieldZones + 1};
  for (int s = 1; s <= 2; ++s) {
    Material& solid = materials[solidIndex[s]];
    solid.type = 1;
    solid.p[0] = (1 - extractionRatio[s]) * coalModulus;
    solid.p[1] = coalPoisson;
  }
  // Yield zones of each seam, zone k at (zones + 0.5 - k) element widths from the rib.
  for (int s = 1; s <= 2; ++s) {
    for (int k = 1; k <= numYieldZones; ++k) {
      // Zone 8 is centred half an element from the rib, zone 1 at 7.5. For 120 in elements and a
      // 60 in seam, zone 8 peaks at 900 * (0.64 + 2.16) = 2520 psi.
      const double x = (numYieldZones + 0.5 - k) * elementWidth;
      const double peak = YieldZoneStrength(x, thickness[s], coalStrength);
      Material& zone = materials[solidIndex[s] + k];
      zone.type = 3;
      zone.p[0] = (1 - extractionRatio[s]) * peak;
      // The peak strain leaves out the extraction ratio, so the slope p[0] / p[1] equals the solid
      // coal's reduced modulus.
      zone.p[1] = peak / coalModulus;
      zone.p[2] = coalPlasticModulus;
      zone.p[3] = coalPoisson;
      zone.p[4] = coalModulus;
    }
  }
  Material& gob = materials[2 * numYieldZones + 2];
  gob.type = 5;
  gob.p[0] = gobInitialModulus;
  gob.p[1] = gobFinalModulus;
  gob.p[2] = gobPeakStress;
  gob.p[3] = gobHeightFactor;
  gob.p[4] = gobPoisson;
}

void CYorbRuv2DDoc::AllocateMatrices() {
  for (auto* rows : {&pillarCode}) rows->Allocate(n);
  for (auto* rows : {&displacement, &stress, &premining, &induced, &singleSeam, &pillarAverage,
                     &pillarAverageInduced, &elementSafetyFactor, &pillarSafetyFactor,
                     &remoteDisplacement, &slope, &horizontalStrain})
    rows->Allocate(n);
  kernelScratch_.assign(static_cast<size_t>(KernelScratchSize(n)), 0.0);
  sweepCells_.assign(static_cast<size_t>(n) + 2, SweepCell{});
  for (int s = 1; s <= 2; ++s) {
    elementLaw_[s].assign(static_cast<size_t>(n) + 2, 0);
    // These pointers lead into this object's own table, which BuildMaterialTable refills in place.
    elementMaterial_[s].assign(static_cast<size_t>(n) + 2, &materials[0]);
    preminingStress[s] = stressGradient * depth[s];
    for (int i = 1; i <= n; ++i) premining[s][i] = preminingStress[s];
  }
}

void CYorbRuv2DDoc::ConvertSeamCodes() {
  for (int s = 1; s <= 2; ++s)
    for (int i = 1; i <= n; ++i) materialIndex[s][i] = CharToMaterialCode(codes[s][i]);
}

// Marks openings 0, a pillar's first element 2, its last 3 and those between 1; the codes 1AAA1A
// give 0 2 1 3 0 3. A one-element pillar ends as 3, since the end mark overwrites the 2.
void CYorbRuv2DDoc::SetPillarCodes(int seam) {
  int* code = pillarCode[seam];
  const int* material = materialIndex[seam];
  bool previousOpen = false;
  for (int i = 1; i <= n; ++i) {
    const int type = MaterialTypeOf(materials, material[i]);
    const bool open = material[i] == kOpeningIndex || type == 4 || type == 5 || type == 6;
    if (open) {
      code[i] = 0;
      // The end of a pillar shows one element late; the test on i keeps a leading opening from
      // writing to element 0.
      if (i != 1 && !previousOpen) code[i - 1] = 3;
      previousOpen = true;
    } else {
      code[i] = (previousOpen || i == 1) ? 2 : 1;
      previousOpen = false;
      if (i == n) code[i] = 3;
    }
  }
}

}  // namespace tesk::solver
