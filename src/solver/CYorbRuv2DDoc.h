#pragma once

#include <string>
#include <vector>

#include "solver/MaterialLaws.h"
#include "solver/SeamKernels.h"
#include "solver/SeamRows.h"
#include "solver/SolverErrorCode.h"
#include "solver/SolverTextFile.h"

namespace tesk::solver {

// Sweeps of one seam solution run together (see SOR).
constexpr int kSweepsInFlight = 4;

// One element as the sweeps in flight see it: its displacement and stress in the state before
// them (slot 0) and after each of them (slots 1..kSweepsInFlight), with its fixed data.
struct SweepCell {
  double d[kSweepsInFlight + 1];
  double s[kSweepsInFlight + 1];
  double sigma0;
  double sigmaInduced;
  const Material* material;
  double gobRate;  // GobRate of the material, for the gob law
  int law;
  int runEnd;  // last element of the stretch with this law and material
};

// The model of one solver call: reads the input file, builds and solves the two-seam laminated
// model and writes the output files. Lives for exactly one call; everything it allocates is
// released when it is destroyed. Lengths are in the working unit after SetModelParameters
// (inches for unit system 1), stresses in psi for the English systems, pascals otherwise.
class CYorbRuv2DDoc {
 public:
  static constexpr int kMaxElements = 32767;  // the program writes the count as 16 bits

  // Runs the whole sequence for the input file at path; returns a SolverErrorCode.
  int Run(const std::string& path);

  // Steps of the run, public so that tests can drive them one by one.
  int ReadInput();
  void PrintInputData();
  int Solve();

  void SetModelParameters();
  // The two halves of SetModelParameters: the built-in properties (lengths to the working unit),
  // then the material table from them. A caller may change the properties in between.
  void SetBuiltInProperties();
  void BuildMaterialTable();
  void AllocateMatrices();
  void ConvertSeamCodes();
  void SetPillarCodes(int seam);
  // Law and material of every element of a seam (after ConvertSeamCodes).
  void BuildElementLaws(int seam);
  void PrintModelData();

  int SOR(int seam);
  void ApplyBoundaryConditions(double* displacement) const;
  void ExchangeStresses(int source);
  void AdjustForExtractionRatio(int seam);
  int Strain_Safety_Factor(int seam);
  // Mean modulus of the pillar first..last of a seam; -31 when an element has no modulus.
  double Pillar_Average_Modulus(int seam, int first, int last);
  double PillarAverageStrain(int seam, int first, int last) const;
  static double AverageOver(const double* row, int first, int last);
  void PillarAverageStress(int seam);
  void HorizontalStrain(int seam);
  void ConvertOutputUnits();

  // kSolverOk when every value the result files carry is a finite number; otherwise names the
  // first other one in the error file and returns kSolverNotConverged.
  int CheckResultsFinite();
  bool PrintRuv2DFile();
  bool PrintCritParamFile1();
  bool PrintCritParamFile2();

  // ---- names of the call
  std::string inputPath, inputName, inputTitle, baseName;
  std::string logName, errorName, resultsName, criticalStressName, profileName;
  SolverTextFile log, error;

  // ---- sizes and input values
  int numSeams = 2;
  int unitSystem = 0;
  int numYieldZones = 8;
  int numMaterials = 19;
  int n = 0;
  double elementWidth = 0;
  int criticalSeam = 0, criticalElement = 0;
  double depth[3] = {0, 0, 0};  // per seam, index 1..2
  double thickness[3] = {0, 0, 0};
  double extractionRatio[3] = {0, 0, 0};
  double preminingStress[3] = {0, 0, 0};

  // ---- built-in properties (SetModelParameters)
  double rockModulus = 0, rockPoisson = 0, laminationThickness = 0, lambda = 0, stressGradient = 0;
  double coalStrength = 0, coalModulus = 0, coalPoisson = 0, coalPlasticModulus = 0;
  double gobInitialModulus = 0, gobFinalModulus = 0, gobPeakStress = 0, gobHeightFactor = 0,
         gobPoisson = 0;
  double overRelaxation = 0, convergenceCriterion = 0;
  int maxIterations = 0;
  int maxInteractionPasses = 1000;  // bound of the interaction loop (not reset by the set-up)
  int westBoundary = 0, eastBoundary = 0;

  double criticalSingleSeamStress = 0;
  Material materials[kMaterialSlots];

  // ---- element rows
  SeamRows<char> codes;
  SeamRows<int> materialIndex, pillarCode;
  SeamRows<double> displacement, stress, premining, induced, singleSeam, pillarAverage,
      pillarAverageInduced, elementSafetyFactor, pillarSafetyFactor, remoteDisplacement, slope,
      horizontalStrain;

 private:
  int ReadCodeRow(const std::string& line, int seam);
  int CheckInputValues();
  void LogSeamSolved(int seam, int sweeps);
  void WriteMaterial(int index);
  void WriteCodeBlock();
  void WriteGeneralValues();
  bool OpenOutputFiles();
  // Notes an output file that could not be created or written; always false.
  bool ReportOutputFailure(const std::string& name);
  int AllocationFailed();
  void ReleaseAll();

  // Per seam and element: the stress law and its material, fixed once the codes are known.
  std::vector<signed char> elementLaw_[3];
  std::vector<const Material*> elementMaterial_[3];
  int lawError_[3] = {0, 0, 0};  // per seam: first element stress error (1 to 3), 0 for none
  // Elements 0..n+1 as the sweeps of the pipelined seam solution see them (see SOR).
  std::vector<SweepCell> sweepCells_;
  std::vector<double> kernelScratch_;
};

}  // namespace tesk::solver
