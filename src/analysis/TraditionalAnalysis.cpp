/*
 * Runs one pillar analysis as a guarded transaction on the caller's models. The public functions
 * wrap their preparation and stage driver in two lambdas and hand them to runGuarded, which copies
 * the models, prepares, drives and turns the outcome into a status. The overloads without a models
 * argument supply the process-wide models, the project's working records and the current settings,
 * then call the same path.
 */
#include "analysis/TraditionalAnalysis.h"

#include <exception>
#include <memory>

#include "analysis/StageDrivers.h"
#include "project/ProjectState.h"
#include "services/AppError.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"

namespace tesk {
namespace {

template <typename Prepare, typename Drive>
AnalysisRun runGuarded(PillarModels& models, Prepare prepare, Drive drive) {
  AnalysisRun run;
  // The whole model state is a few kilobytes; a copy restores it exactly after a failure.
  const auto before = std::make_unique<PillarModels>(models);
  try {
    // Preparation runs inside the try, so an exception thrown there is also rolled back and
    // reported as Failed; only a plain false return becomes Refused.
    if (!prepare()) {
      run.status = AnalysisRunStatus::Refused;
      return run;
    }
    drive();
    run.status = AnalysisRunStatus::Done;
  } catch (const std::exception& e) {
    // Copies back into the caller's object instead of replacing it, so references held to the
    // models stay valid.
    models = *before;
    const AppError error = ToAppError(e);
    run.status = AnalysisRunStatus::Failed;
    run.errorNumber = error.number();
    run.errorDescription = error.description();
  }
  return run;
}

}  // namespace

AnalysisRun RunVornaAnalysis(PillarModels& models, const VornaData& vi,
                             const ModelSettings& settings, SeamPass pass, ProgressSink* progress) {
  return runGuarded(
      models, [&] { return VORNA_PrepareInput(models, vi, settings); },
      [&] {
        if (pass == SeamPass::MultipleSeam) {
          VORNA_RunMultiSeam(models, vi, settings.UnitSystem, progress);
        } else {
          VORNA_RunSingleSeam(models, vi, settings.UnitSystem, progress);
        }
      });
}

AnalysisRun RunFenuAnalysis(PillarModels& models, const FenuData& fi, const ModelSettings& settings,
                            SeamPass pass, ProgressSink* progress) {
  // The longwall form's single-seam run asks for no progress lines.
  if (pass == SeamPass::SingleSeam) progress = nullptr;
  return runGuarded(
      models, [&] { return FENU_PrepareInput(models, fi, settings); },
      [&] {
        // Each branch runs one driver only; a caller that needs both passes makes two calls.
        if (pass == SeamPass::MultipleSeam) {
          FENU_RunMultiSeam(models, fi, settings.UnitSystem, progress);
        } else {
          FENU_RunSingleSeam(models, fi, settings.UnitSystem, progress);
        }
      });
}

ModelSettings CurrentModelSettings() {
  const Settings& s = settings();
  return ModelSettings{Units().UnitSystem, s.OutputStrGradUnits, s.OutputStrUnits, s.RoundTESKSF};
}

AnalysisRun RunVornaAnalysis(SeamPass pass, ProgressSink* progress) {
  return RunVornaAnalysis(Models(), Project().VornaInput, CurrentModelSettings(), pass, progress);
}

AnalysisRun RunFenuAnalysis(SeamPass pass, ProgressSink* progress) {
  return RunFenuAnalysis(Models(), Project().FenuInput, CurrentModelSettings(), pass, progress);
}

}  // namespace tesk
