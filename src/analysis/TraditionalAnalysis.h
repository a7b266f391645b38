#pragma once
// One entry point per analysis that runs the whole traditional computation from the working
// records: preparation and checks, then the stage driver. The parameter forms, the graph sweeps,
// the batch tools and the tests all call these.
//
// A run that fails in a stage (an arithmetic fault) leaves the models exactly as they were
// before the run, so the previous results stay intact, and reports the error for the caller's
// "Error VORNAParm: " / "Error FENUParm: " message.

#include <cstdint>
#include <string>

#include "analysis/ModelInput.h"
#include "analysis/PillarModelWork.h"
#include "project/Records.h"

namespace tesk {

class ProgressSink;

enum class AnalysisRunStatus : int16_t {
  NotRun,   // nothing was attempted
  Refused,  // a check failed; its message has been shown; nothing computed
  Done,     // every stage computed
  Failed,   // a stage raised a run-time error; the models are as before the run
};

enum class SeamPass : int16_t {
  SingleSeam,    // the single-seam driver
  MultipleSeam,  // the multiple-seam driver; AvgStresses filled, working input in English units
};

struct AnalysisRun {
  AnalysisRunStatus status = AnalysisRunStatus::NotRun;
  int errorNumber = 0;           // run-time error number when Failed
  std::string errorDescription;  // its description (names the input to look at)
  bool ok() const { return status == AnalysisRunStatus::Done; }
};

// The development / retreat analysis (both stages).
AnalysisRun RunVornaAnalysis(PillarModels& models, const VornaData& vi,
                             const ModelSettings& settings, SeamPass pass, ProgressSink* progress);
// The longwall gate analysis (five stages single seam, development twice multiple seam). Its
// single-seam run writes no progress lines, as the longwall form's run never asks for them.
AnalysisRun RunFenuAnalysis(PillarModels& models, const FenuData& fi, const ModelSettings& settings,
                            SeamPass pass, ProgressSink* progress);

// The settings a run reads now: the project's unit system, OutputStrGradUnits, OutputStrUnits
// and RoundTESKSF.
ModelSettings CurrentModelSettings();

// The process-wide runs: Models() from the project's working records (VornaInput / FenuInput)
// with the current settings.
AnalysisRun RunVornaAnalysis(SeamPass pass, ProgressSink* progress);
AnalysisRun RunFenuAnalysis(SeamPass pass, ProgressSink* progress);

}  // namespace tesk
