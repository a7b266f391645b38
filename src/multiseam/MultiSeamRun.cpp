/*
 * Drives one multiple-seam run from the project records to finished report pages, with a single
 * Run class serving both analyses through a small table of their differences. Execute checks the
 * interburden, calls Steps, and turns any exception into a status and a clean-up. Steps works in a
 * fixed order: save a copy, convert to feet, build the grid, call the solver, read its stresses,
 * run the pillar model, convert back, write the pages. The steps pass data through the
 * process-wide project, plan, model and laminated records, so runs must not overlap.
 */
#include "multiseam/MultiSeamRun.h"

#include <filesystem>
#include <optional>

#include "analysis/MultiSeamUnits.h"
#include "analysis/PillarModelWork.h"
#include "analysis/TraditionalAnalysis.h"
#include "analysis/VornaReportPages.h"
#include "laminated/LaminatedState.h"
#include "multiseam/YorbCalc.h"
#include "plots/PlanCoords.h"
#include "project/InputReport.h"
#include "project/ProjectFile.h"
#include "project/ProjectState.h"
#include "project/WorkFiles.h"
#include "services/AppError.h"
#include "services/AtomicFile.h"
#include "services/Messages.h"
#include "services/NumberText.h"
#include "services/Progress.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"

namespace tesk {
namespace {

constexpr int kErrFileAccess = 75;

// What differs between the two analyses' runs.
struct Twin {
  YorbAnalysis analysis;
  const char* errorPrefix;
  int16_t caller;
  RoundTripAnalysis units;
};
constexpr Twin kDevelopment{YorbAnalysis::Development, "Error VORNAParm: ", kCallerDevelopmentForm,
                            RoundTripAnalysis::Development};
constexpr Twin kLongwall{YorbAnalysis::Longwall, "Error FENUParm: ", kCallerLongwallForm,
                         RoundTripAnalysis::Longwall};

// A step that has told the user already ends the run through this.
struct StepRefused {};

// The solver's return code of the last call, so a code without a message of its own can still be
// reported.
YorbRuvFunction gSolver = nullptr;
int gLastSolverCode = 0;
// Has the plain signature RunYorbRuv accepts, which leaves no room for captured state; the real
// function and its code therefore travel in the two variables above. CallSolver sets gSolver
// before passing this on, since it is called without a null check.
int CapturingSolver(const char* path) {
  gLastSolverCode = gSolver(path);
  return gLastSolverCode;
}

// Good for one Execute: the saved geometry, the round trip and the work copy path belong to a
// single run.
class Run {
 public:
  Run(const Twin& twin, ProgressSink* progress, MultiSeamRunHost* host, YorbRuvFunction solver)
      : t_(twin), progress_(progress), host_(host), solver_(solver) {}

  MultiSeamRunResult Execute() {
    MultiSeamRunResult result;
    ProjectState& p = Project();
    ClearAnalysisPages();
    // Six pages only for a development run whose PillarRecovery is exactly 1; other values and the
    // longwall analysis give four.
    p.OutBufLastPage = Development() ? (p.VornaInput.PillarRecovery == 1 ? 6 : 4) : 4;
    Models().results.SFResults.reset();  // nothing of an earlier run may reach this report
    if (!Development()) ClearLongwallStagesNotRun();
    try {
      Line("Checking parameters ...");
      p.TeskInput.Method = Development() ? 0 : 1;  // the grid builds from this analysis' records
      SeamRecord(p).RunStatus = Development() ? 1 : 0;
      if (SeamRecord(p).Vertical == 1 && double(SeamRecord(p).Interburden) >= DepthCover(p)) {
        // The other seam would lie at or above the surface.
        ShowMessage(kInterburdenDepthMessage);
        // A refusal skips CleanUpAfterFailure: the records are not yet converted and no row
        // geometry is saved, so there is nothing to restore. The pages were already emptied above.
        result.status = MultiSeamRunStatus::Refused;
      } else {
        YorbLogarithms(SeamRecord(p).CMRR,
                       SeamRecord(p).Interburden);  // the model's inputs, before the solver
        Steps();
        result.status = MultiSeamRunStatus::Done;
      }
    } catch (const StepRefused&) {
      // The message stays empty, which tells the caller that the step has shown its own.
      result.status = MultiSeamRunStatus::Failed;
    } catch (const std::exception& e) {
      result.status = MultiSeamRunStatus::Failed;
      result.message = t_.errorPrefix + ToAppError(e).description();
      PlainBox(result.message);
    }
    // Records and units are restored before the host hears of the end, so a form that reads them
    // in FinishRun sees the values from before the run. FinishRun is called for a refusal too,
    // with false.
    if (result.status == MultiSeamRunStatus::Failed) CleanUpAfterFailure();
    if (host_ != nullptr) host_->FinishRun(result.ok());
    RemoveWorkCopy();
    return result;
  }

 private:
  bool Development() const { return t_.analysis == YorbAnalysis::Development; }
  // Returns a reference into the project, so the RunStatus set in Execute lands in the working
  // record itself.
  YorbData& SeamRecord(ProjectState& p) const {
    return Development() ? p.YorbInput : p.FenuYorbInput;
  }
  double DepthCover(const ProjectState& p) const {
    return Development() ? p.VornaInput.DepthCover : p.FenuInput.DepthCover;
  }
  // Pillar rows lie between entries: 4 entries give 3 rows.
  int16_t Rows(const ProjectState& p) const {
    return static_cast<int16_t>(
        (Development() ? p.VornaInput.NumberEntries : p.FenuInput.NumberEntries) - 1);
  }
  RowGeomRec& RowGeom() const { return Development() ? Plan().VornaRowGeom : Plan().FenuRowGeom; }

  void Line(const std::string& text) {
    if (progress_ != nullptr) progress_->addLine(text);
  }
  void LineAndMessages(const std::string& text) {
    Line(text);
    if (host_ != nullptr) host_->ProcessPendingMessages();
  }
  void Busy() {
    if (host_ != nullptr) host_->ShowBusy();
  }
  void CaretToEnd() {
    if (host_ != nullptr) host_->MoveProgressCaretToEnd();
  }

  // The run's error box is a plain box, not logged to the history.
  static void PlainBox(const std::string& text) {
    if (MessagePort* port = CurrentMessagePort())
      port->showBox(text, MbOk, Titles().ProgramTitle, "", 0);
  }

  void Steps() {
    ProjectState& p = Project();
    // The path is kept before the save starts, so RemoveWorkCopy also deletes a file left by a
    // save that throws.
    workCopy_ = WorkCopyPath();
    FileSaveTmp(p, workCopy_);
    if (host_ != nullptr) host_->ProcessPendingMessages();
    Busy();
    LineAndMessages("Creating Grid for Multiple Seam ...");

    // Must be read before the round trip begins, because that switches a metric project to English
    // units. The report calculation later needs the project's own system.
    Yorb().YorbMetric = Units().UnitSystem;
    // Copied before RowSpacingsToFeet alters the spacings; both the success path and the clean-up
    // put this copy back.
    rowGeom_ = RowGeom();
    roundTrip_.emplace(t_.units);
    if (roundTrip_->Converted()) RowSpacingsToFeet(RowGeom(), Rows(p));
    if (!CreateMultiSeamGrid()) throw StepRefused{};  // the grid builder has shown its message

    LineAndMessages("Saving Temporary Files ...");
    const std::string input = RequireWorkFileName(p.CurrentFileName, ".in2");
    const std::string stresses = RequireWorkFileName(p.CurrentFileName, ".yo1");
    const std::string grid = RequireWorkFileName(p.CurrentFileName, ".grid");
    const LaminatedState& l = Laminated();
    WriteFileAtomic(grid, SeamGridFileText(l.Codes.row(1), l.Codes.row(2)),
                    ExistingTarget::ReplaceName);
    if (!WriteRuv2DInputFile(input)) {
      throw AppError(kErrFileAccess, "Could not write the solver input file " + input);
    }

    Busy();
    LineAndMessages("Invoking Multiple Seam Calculations ...");
    if (!CallSolver(input)) {
      Line("Calculations aborted ...");
      CaretToEnd();
      throw StepRefused{};
    }

    Busy();
    LineAndMessages("Reading Multi Seam Stress ...");
    ReadAverages(stresses);
    CaretToEnd();
    if (host_ != nullptr) host_->ProcessPendingMessages();

    const AnalysisRun run = Development() ? RunVornaAnalysis(SeamPass::MultipleSeam, progress_)
                                          : RunFenuAnalysis(SeamPass::MultipleSeam, progress_);
    // A failed analysis carries an error number and text, which go to Execute's handler to be
    // shown with the prefix.
    if (run.status == AnalysisRunStatus::Failed)
      throw AppError(run.errorNumber, run.errorDescription);
    if (!run.ok()) throw StepRefused{};  // the model's check has shown its message

    // Has to come before the report calls: with YorbMetric at 1 the calculation multiplies the
    // record lengths by FtPerM, so lengths still in feet would be scaled twice.
    roundTrip_->ConvertBack();
    RowGeom() = *rowGeom_;
    if (Development()) {
      VORNA_WriteReportPages(2);
    } else {
      FENU_WriteReportPages(2);
    }
    // Left true, this flag would make the calculation return before it writes page 1.
    Yorb().YorbReportSkip = false;
    int16_t page = 1;
    if (Development()) {
      VORNA_MultiSeamCalc(page);
      VORNA_LoadOutBuf0(1);
    } else {
      FENU_MultiSeamCalc(page);
      FENU_LoadOutBuf0(1);
    }
    // Recorded as the last step, so a run that fails earlier leaves the previous entry in place.
    Laminated().LastRun =
        LastMultiSeamRun{true, Laminated().Grid, RequireWorkFileName(p.CurrentFileName, ".dat"),
                         RequireWorkFileName(p.CurrentFileName, ".yo2")};
  }

  bool CallSolver(const std::string& input) {
    const YorbRuvFunction bound = solver_ != nullptr ? solver_ : BindYorbRuv(ExecutableFolder());
    gSolver = bound;
    // Cleared so that a failure before the solver is reached cannot report the code of an earlier
    // run.
    gLastSolverCode = 0;
    if (RunYorbRuv(input, t_.caller, CapturingSolver)) return true;
    const auto code = static_cast<int16_t>(gLastSolverCode);
    // A code without a message of its own still tells the user.
    if (SolverErrorMessage(code).empty())
      ShowMessage("Error in Solution Module: return code " + std::to_string(code));
    return false;
  }

  // Fills AvgStresses, whose second element becomes the multiple-seam stress of the report, so
  // this runs before the report calculation. A negative second value counts as 0; the first and
  // third are stored as read.
  void ReadAverages(const std::string& path) {
    const std::array<float, 3> avg = ReadCriticalStresses(path);
    IndexedArray<float, 1, 3>& a = Models().results.AvgStresses;
    a(1) = avg[0];
    a(2) = avg[1] >= 0 ? avg[1] : 0.0f;
    a(3) = avg[2];
    Line("avgSingleSeamStress = " + DecimalPointText(a(1)));
    Line("avgMultiSeamStress = " + DecimalPointText(a(2)));
    const float s = Laminated().Grid.OneMinusER;
    // Spreads the average over the remaining fraction of the area: 900 with OneMinusER at 0.75
    // becomes 1200. A fraction of 0 or less skips the division and keeps the average as read.
    if (s > 0) {
      const auto adjusted = static_cast<float>(double(a(2)) / s);
      Line("avgMultiSeamStress adjusted= " + DecimalPointText(adjusted));
      a(2) = adjusted;
    }
  }

  // The longwall run computes the development stage only, yet its data page prints the side
  // abutments, the barrier R-factors and the design loadings of all five stages: they print as
  // after a fresh start, never as an earlier single-seam run left them.
  static void ClearLongwallStagesNotRun() {
    // Only later-stage elements are zeroed; FenuDesignLoad(1), for example, keeps its value.
    FenuModelWork& w = Models().fenu;
    for (int i = 3; i <= 4; ++i) w.SideAbutmentLoad(i) = 0;
    for (int i = 1; i <= 2; ++i) w.BarrierRFactor(i) = 0;
    for (int i = 2; i <= 5; ++i) w.FenuDesignLoad(i) = 0;
  }

  static void ClearAnalysisPages() {
    // Page 0 is not touched here; LoadOutBuf0 fills it at the end of a successful run.
    for (int16_t page = 1; page <= 6; ++page) Project().OutBuf(page).clear();
  }

  void CleanUpAfterFailure() {
    roundTrip_.reset();  // restores the records and the unit system when not yet converted back
    // Empty when the run failed before the copy was made, and then the geometry has not been
    // changed either.
    if (rowGeom_) RowGeom() = *rowGeom_;
    ClearAnalysisPages();
  }

  void RemoveWorkCopy() {
    // Still empty after a refusal or a failure ahead of Steps. The error code overload keeps a
    // failed delete from throwing out of Execute, where no handler is left.
    if (workCopy_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove(workCopy_, ignored);
  }

  const Twin& t_;
  ProgressSink* progress_;
  MultiSeamRunHost* host_;
  YorbRuvFunction solver_;
  std::string workCopy_;
  // Row geometry in the project's own units, empty until Steps saves it.
  std::optional<RowGeomRec> rowGeom_;
  // Engaged from the conversion to feet onwards; resetting it early is what undoes the conversion
  // after a failure.
  std::optional<MetricRoundTrip> roundTrip_;
};

}  // namespace

std::string SeamGridFileText(const std::string& seam1, const std::string& seam2) {
  return seam1 + "\r\n" + seam2 + "\r\n";
}

MultiSeamRunResult VORNA_SolveMultiSeam(ProgressSink* progress, MultiSeamRunHost* host,
                                        YorbRuvFunction solver) {
  // The temporary Run ends with this call; what outlasts it is the returned result, the
  // process-wide records and the files.
  return Run(kDevelopment, progress, host, solver).Execute();
}

MultiSeamRunResult FENU_SolveMultiSeam(ProgressSink* progress, MultiSeamRunHost* host,
                                       YorbRuvFunction solver) {
  return Run(kLongwall, progress, host, solver).Execute();
}

}  // namespace tesk
