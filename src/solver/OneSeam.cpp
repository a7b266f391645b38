#include "solver/OneSeam.h"

#include <cmath>
#include <new>

#include "solver/CYorbRuv2DDoc.h"

namespace tesk::solver {

namespace {

bool Positive(double x) { return std::isfinite(x) && x > 0; }

// The pass runs in the two-seam model, whose second material set (solid coal without the
// extraction ratio) serves the barriers and margins; the second seam is never solved.
int Solve(const OneSeamProblem& p, OneSeamSolution& out, CYorbRuv2DDoc& doc) {
  const int n = static_cast<int>(p.codes.size());
  if (n < 1 || n > CYorbRuv2DDoc::kMaxElements || !Positive(p.elementWidth) ||
      !Positive(p.thickness) || !Positive(p.depth) || !std::isfinite(p.extractionRatio) ||
      p.extractionRatio < 0 || p.extractionRatio >= 1 || !Positive(p.coalStrength) ||
      !Positive(p.stressGradient) ||
      (!p.addedStress.empty() && p.addedStress.size() != p.codes.size())) {
    out.reason = "One-seam row values out of range";
    return kSolverBadInput;
  }
  for (double s : p.addedStress) {
    if (!std::isfinite(s)) {
      out.reason = "One-seam added stress is not a number";
      return kSolverBadInput;
    }
  }
  doc.unitSystem = 1;  // feet in, inches inside
  doc.n = n;
  doc.elementWidth = p.elementWidth;
  doc.depth[1] = p.depth;
  doc.depth[2] = p.depth;
  doc.thickness[1] = p.thickness;
  doc.thickness[2] = p.thickness;
  doc.extractionRatio[1] = p.extractionRatio;
  doc.extractionRatio[2] = 0;
  doc.criticalSeam = 1;
  doc.criticalElement = 1;
  doc.SetBuiltInProperties();
  doc.coalStrength = p.coalStrength;
  doc.stressGradient = p.stressGradient / 12;  // psi per inch
  doc.BuildMaterialTable();
  doc.codes.Allocate(n);
  doc.materialIndex.Allocate(n);
  doc.AllocateMatrices();
  for (int s = 1; s <= 2; ++s)
    for (int i = 1; i <= n; ++i) doc.codes[s][i] = p.codes[static_cast<size_t>(i - 1)];
  doc.ConvertSeamCodes();
  doc.SetPillarCodes(1);
  doc.BuildElementLaws(1);
  for (int i = 1; i <= n; ++i)
    doc.induced[1][i] = p.addedStress.empty() ? 0.0 : p.addedStress[static_cast<size_t>(i - 1)];

  const int sweeps = doc.SOR(1);
  if (sweeps < 0) {
    out.reason = doc.error.Buffer();
    while (!out.reason.empty() && (out.reason.back() == '\n' || out.reason.back() == '\r'))
      out.reason.pop_back();
    return -sweeps;
  }
  out.sweeps = sweeps;
  out.preminingStress = doc.preminingStress[1];
  out.stress.resize(static_cast<size_t>(n));
  out.closure.resize(static_cast<size_t>(n));
  // The crosscut coal's stresses back to the pillars' own (the row spreads them over the spacing).
  const double pillarFactor = 1 / (1 - p.extractionRatio);
  for (int i = 1; i <= n; ++i) {
    const int material = doc.materialIndex[1][i];
    const bool crosscutCoal = material >= 0 && material <= doc.numYieldZones;
    out.stress[static_cast<size_t>(i - 1)] = doc.stress[1][i] * (crosscutCoal ? pillarFactor : 1.0);
    out.closure[static_cast<size_t>(i - 1)] = doc.displacement[1][i] / 12;
  }
  return kSolverOk;
}

}  // namespace

double GobSettlingLength(double thickness, double depth, double stressGradient) noexcept {
  CYorbRuv2DDoc doc;
  doc.unitSystem = 1;  // feet in, inches inside
  doc.thickness[1] = thickness;
  doc.depth[1] = depth;
  doc.SetBuiltInProperties();
  // The gob's tangent modulus at the premining stress (its law stiffens with the stress carried).
  const double premining = depth * stressGradient;
  const double rate = (doc.gobFinalModulus - doc.gobInitialModulus) / doc.gobPeakStress;
  const double modulus = doc.gobInitialModulus + rate * premining;
  return std::sqrt(doc.lambda * doc.rockModulus * doc.thickness[1] / (2 * modulus)) / 12;
}

OneSeamSolution SolveOneSeam(const OneSeamProblem& problem) noexcept {
  OneSeamSolution out;
  try {
    CYorbRuv2DDoc doc;
    out.code = Solve(problem, out, doc);
  } catch (const std::bad_alloc&) {
    out.code = kSolverNoMemory;
    out.reason = "Unable to allocate memory for the one-seam row";
  } catch (...) {
    out.code = kSolverNoMemory;
    out.reason = "One-seam solution failed";
  }
  if (out.code != kSolverOk) {
    out.stress.clear();
    out.closure.clear();
  }
  return out;
}

}  // namespace tesk::solver
