#pragma once
// Working blocks of the two traditional pillar-system models and the result arrays they write.
//
// Units: those of the project (UnitSystem 0 English, 1 metric) except the coal strength,
// which is held as force per square length (psf = psi x 144, kPa = MPa x 1000) so that
// strength x area is a force (lb or kN). Loads per unit length are lb/ft or kN/m, angles radians.
// Arrays are 1-based as in the model's formulas; element 0 is never used.
//
// The development block (PillarModelWork) and the longwall block (FenuModelWork) share one layout
// for their common variables (PillarBlock): a longwall twin such as FenuUnitWeight is
// FenuModelWork::ModelUnitWeight. Nine variables are shared by both models (PillarShared), so a
// longwall run overwrites the development values of those nine and the reverse.

#include <cstdint>
#include <string>

#include "project/Records.h"

namespace tesk {

inline constexpr int kMaxDevRows = 9;   // development: at most 10 entries
inline constexpr int kMaxFenuRows = 5;  // longwall: at most 6 entries
inline constexpr int kMaxDevEntries = 10;
inline constexpr int kMaxFenuEntries = 6;

// (stage 1..2, side 1..2) and (stage 1..2, loading case 1..4)
using StageSideTable = IndexedArray<IndexedArray<double, 1, 2>, 1, 2>;
using StageCaseTable = IndexedArray<IndexedArray<double, 1, 4>, 1, 2>;

// The nine variables both models read and write.
struct PillarShared {
  double MineHeight = 0;                         // h, mining height
  double CoverDepth = 0;                         // H, depth of cover
  IndexedArray<double, 1, 10> RowXcutSpacing;    // crosscut centre spacing of row i (1..9 set)
  IndexedArray<double, 1, 10> RowXcutAngle;      // crosscut angle of row i, radians
  IndexedArray<double, 1, 10> RowPillarLength;   // RowXcutSpacing(i) - entry width
  IndexedArray<double, 1, 2> ModelBarrierWidth;  // barrier beside side gob 1 and 2
  IndexedArray<double, 1, 9> PillarStrength;     // unit strength of the row's pillars, psf or kPa
                                                 // (RowPillarStrength to the grid builder)
  IndexedArray<double, 1, 9> PillarCapacity;     // load-bearing capacity of one pillar
                                                 // (RowLoadCapacity to the grid builder)
  StageSideTable BarrierSF;                      // barrier stability factor (stage, side)
};

// Variables every model block has; the longwall block holds them as its Fenu twins.
struct PillarBlock {
  // Input group, set by the preparation.
  int16_t LoadUnitsOption = 0;   // copy of OutputStrGradUnits (0 lbs, 1 tons)
  double ModelUnitWeight = 0;    // gamma
  double ModelCoalStrength = 0;  // S1, psf or kPa
  double ModelEntryWidth = 0;    // We
  double ModelBreadth = 0;       // B, breadth of the active mining zone
  int16_t ModelEntries = 0;      // number of entries
  int16_t ModelRows = 0;         // number of entries - 1
  double SystemWidth = 0;        // W = sum of the entry centres
  IndexedArray<double, 1, 9> RowEntryCenters;
  IndexedArray<double, 1, 9> RowPillarWidth;
  IndexedArray<double, 2, 4> GobExtent;         // 2 active gob, 3 and 4 side (panel) gobs
  IndexedArray<double, 3, 4> ModelSlabCut;      // 3..4
  IndexedArray<double, 2, 4> AbutmentAngleRad;  // 2..4
  IndexedArray<double, 1, 2> LeftPillarWidth;   // pillars left in side gob 1 and 2
  IndexedArray<double, 1, 14> RowLeftFlag;  // 1.0 where row i is left; 13 first, 14 last side row
  int16_t LeftRowsFirst = 0;
  int16_t LeftRowsLastStart = 0;
  float ModelArchFactor = 0;  // Fpa
  int16_t RowIndex = 0;       // the model's loop index, last loop's end after a call

  // Per row.
  IndexedArray<double, 1, 9> RowPillarLengthPerp;
  IndexedArray<double, 1, 9> RowPillarWidthAlong;
  IndexedArray<double, 1, 9> RowPillarArea;
  IndexedArray<double, 1, 9> StrengthWidth;
  IndexedArray<double, 1, 9> StrengthLength;

  // System.
  double AMZArea = 0, AMZPillarArea = 0, ExtractionRatio = 0, SystemCapacity = 0;
  double ActiveWidth = 0, ActivePillarArea = 0, ActiveArea = 0, ActiveExtractionRatio = 0;
  double ActiveCapacity = 0;
  IndexedArray<double, 1, 2> StageCapacity;
  double DevelopmentLoad = 0, ActiveDevLoad = 0;

  // Abutments.
  double AbutmentExtent = 0, AMZRFactor = 0, TanActiveAngle = 0, CriticalHalfWidth = 0;
  double FrontWidth = 0, FrontHalfBase = 0;
  IndexedArray<double, 2, 4> SideAbutmentLoad;  // 2..4, per unit length
  IndexedArray<double, 1, 2> BarrierRFactor;

  // Pillars left in the side gobs, per side.
  IndexedArray<double, 1, 2> LeftPillarStrength, LeftPillarCapacity, LeftPillarTribLoad,
      LeftPillarSpare;

  // Barriers and remnants, per side.
  IndexedArray<double, 1, 2> BarrierStrength, BarrierCapacity, RemnantBarrierWidth, RemnantStrength,
      RemnantOwnCapacity, RemnantCapacity, RemnantSF;

  // Per stage and side.
  StageSideTable SlabCutLoad, ActiveSideShare, RemnantLoad, RemnantToBarrier, BarrierTribLoad,
      BarrierAbutLoad, ArchShedLoad, BarrierLoad;

  // Per stage and loading case; BarrierTransfer is the report's LTRANSBAR,
  // RemnantTransferZone its LTRANSREM.
  StageCaseTable AbutmentLoad, BarrierTransfer, RemnantTransferZone, StageLoad;

  // Report labels chosen by the load-unit step.
  std::string LoadUnitLabel, StressUnitLabel;
  // True once the report rescale has run for the current results (it must run once per run).
  bool LoadUnitsApplied = false;
};

struct PillarModelWork : PillarBlock {
  IndexedArray<double, 1, 2> EdgePillarLength;  // (1) last row, (2) row 1
  IndexedArray<double, 1, 2> EdgeXcutSpacing;   // (1) last row, (2) row 1
  int16_t LoadingCase = 1;                      // k, 1..4
  int16_t VornaArchPassFlag = 0;                // -1 in the recording pass of a multiple-seam run
};

struct FenuModelWork : PillarBlock {
  int16_t GobLayout = 1;  // loading case of the current longwall stage
  int16_t ArchPassFlag = 0;
  IndexedArray<double, 1, 5> FenuDesignLoad;  // per LoadingStage 1..5, lb/ft or kN/m
  int16_t ReportGobLayout = 1;                // gob layout of the longwall report (1, 3 or 4)
};

// The five single-seam stresses (psi, in both unit systems) the multiple-seam model reads,
// written only by multiple-seam runs. Named fields; the index form follows the model's
// numbering: (1) retreat increment, (2) total retreat, (3) total development, (4) single-seam
// development, (5) side-gob increment of development.
struct SFResultsRec {
  float RetreatAbutmentStress = 0;  // (1)
  float TotalRetreatStress = 0;     // (2) second stage: retreat (development model)
  float TotalDevStress = 0;         // (3)
  float SingleSeamDevStress = 0;    // (4)
  float DevAbutmentStress = 0;      // (5) reset to 0 by the forms' Results before each run

  float& operator()(int i);
  float operator()(int i) const;
  void reset() { *this = SFResultsRec{}; }
  bool operator==(const SFResultsRec&) const = default;
};

struct PillarModelResults {
  IndexedArray<double, 1, 2> StageSF;            // 1 development, 2 retreat (VornaStageSF)
  IndexedArray<double, 1, 2> SingleSeamResults;  // multiple-seam SF per stage (VornaSF)
  SFResultsRec SFResults;
  IndexedArray<IndexedArray<float, 1, 4>, 1, 2> ModelResultArrays;  // (stage, case), psi
  IndexedArray<float, 1, 3> AvgStresses;             // solver averages; (2) is read, psi
  IndexedArray<double, 1, 5> FenuStageSF;            // by LoadingStage 1..5
  IndexedArray<double, 1, 5> FenuSingleSeamResults;  // multiple-seam SF per stage (FenuSF)
  IndexedArray<IndexedArray<float, 1, 4>, 1, 2> FenuModelResultArrays;
};

// Everything the two models keep between runs; one process-wide instance (Models()).
struct PillarModels {
  PillarShared shared;
  PillarModelWork vorna;
  FenuModelWork fenu;
  PillarModelResults results;
  int16_t AnalysisStage = 0;   // 1 development, 2 retreat
  int16_t LoadingStage = 0;    // longwall: 1 dev, 2 headgate, 3 bleeder, 4 tailgate, 5 isolated
  float SideLoadFraction = 0;  // longwall: share of the last gob's side load in the stage

  // Zero again, as at start (for tests).
  void reset() { *this = PillarModels{}; }
};

// The process-wide models (zero at start, never cleared as a whole except by reset()).
PillarModels& Models();

}  // namespace tesk
