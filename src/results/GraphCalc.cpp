/*
 * Fills the table behind a results graph, either by solving the project repeatedly with one input
 * varied or by reading the stress values of the last run. A table of function pointers holds what
 * differs between development and longwall, so one request class serves both. Sweeps write trial
 * values straight into the shared working project, and the host's solver leaves its results in
 * shared models that are read after each point. The inputs are therefore remembered first, put
 * back afterwards and solved once more. The finished table replaces the shared graph only when the
 * request succeeds.
 */
#include "results/GraphCalc.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <string>

#include "analysis/AutomaticInputs.h"
#include "analysis/MultiSeamUnits.h"
#include "analysis/PillarModelWork.h"
#include "laminated/LaminatedState.h"
#include "multiseam/YorbCalc.h"
#include "project/ProjectState.h"
#include "results/GraphData.h"
#include "services/AppError.h"
#include "services/GraphDefaults.h"
#include "services/Messages.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"

namespace tesk {
namespace {

// The working inputs a sweep may vary.
enum class Swept { Depth, EntryHeight, XcutSpacing, Barrier1, Barrier2, Interburden, Remnant };

// Values of one point: series 1..4 (unrecorded curves stay 0) and how many are recorded.
struct PointValues {
  std::array<float, 4> y{};
  int recorded = 0;
  // Fills the next free series and has no bounds check, so a point may add at most four values.
  void Add(double value) { y[static_cast<std::size_t>(recorded++)] = static_cast<float>(value); }
};

// The working record's values its form derives from the depth while "Set automatically" is ticked.
struct DerivedFields {
  double* breadth;
  float* archFactor;
};

// What differs between the development and the longwall generator.
struct GraphTwin {
  int16_t legendAnalysis;
  // A pointer to member lets the constant tables below name the record without having a project at
  // hand.
  YorbData ProjectState::*seamRecord;
  double* (*mainField)(ProjectState&, Swept);  // nullptr for a field the analysis lacks
  float (*archFactor)(const ProjectState&);
  DerivedFields (*derivedFields)(ProjectState&);
  void (*deriveAutomatic)(ProjectState&, int unitSystem);  // as the form does for a typed depth
  PointValues (*stabilityFactors)(const ProjectState&, const PillarModels&);  // kinds 0-2
  bool barrierSweeps;                                                         // kinds 3, 4
  bool (*retreatInterburden)(const ProjectState&);                            // kind 5 curves 3, 4
};

// Returns a pointer into the working record, so writing through it changes the project itself.
// Interburden and remnant width belong to the multiple-seam record and give nullptr here.
double* VornaField(ProjectState& p, Swept f) {
  VornaData& v = p.VornaInput;
  switch (f) {
    case Swept::Depth:
      return &v.DepthCover;
    case Swept::EntryHeight:
      return &v.EntryHeight;
    case Swept::XcutSpacing:
      return &v.XcutSpacing;
    case Swept::Barrier1:
      return &v.SideGob1.BarrierWidth;
    case Swept::Barrier2:
      return &v.SideGob2.BarrierWidth;
    default:
      return nullptr;
  }
}

// The barrier widths give nullptr, and Store does not test for that. Longwall requests for kinds 3
// and 4 must therefore be turned away before a Request exists.
double* FenuField(ProjectState& p, Swept f) {
  FenuData& v = p.FenuInput;
  switch (f) {
    case Swept::Depth:
      return &v.DepthCover;
    case Swept::EntryHeight:
      return &v.EntryHeight;
    case Swept::XcutSpacing:
      return &v.XcutSpacing;
    default:
      return nullptr;
  }
}

// With multiple seams the curves come from the single-seam results instead of the stage factors.
// The second value is added only for retreat mining; otherwise its series stays 0.
PointValues VornaStabilityFactors(const ProjectState& p, const PillarModels& m) {
  const bool multiSeam = p.VornaInput.MultipleSeam != 0;
  const auto& sf = multiSeam ? m.results.SingleSeamResults : m.results.StageSF;
  PointValues v;
  v.Add(sf(1));
  if (p.VornaInput.PillarRecovery == 1) v.Add(sf(2));
  return v;
}

PointValues FenuStabilityFactors(const ProjectState& p, const PillarModels& m) {
  PointValues v;
  if (p.FenuInput.MultipleSeam != 0) {
    v.Add(m.results.FenuSingleSeamResults(1));
    return v;
  }
  v.Add(m.results.FenuStageSF(1));
  const FenuData& f = p.FenuInput;
  // The second longwall curve needs a side gob and more than development loading. GraphCurveCount
  // tests the same two conditions, so a change here belongs there as well.
  if ((f.SideGob1.Extent != 0 || f.SideGob2.Extent != 0) && f.LoadingSelection != 0)
    v.Add(m.results.FenuStageSF(4));
  return v;
}

constexpr GraphTwin kDevelopment{
    1,
    &ProjectState::YorbInput,
    VornaField,
    [](const ProjectState& p) { return p.VornaInput.ArchFactor; },
    [](ProjectState& p) {
      return DerivedFields{&p.VornaInput.BreadthAMZ, &p.VornaInput.ArchFactor};
    },
    [](ProjectState& p, int unitSystem) { DeriveAutomaticInputs(p.VornaInput, unitSystem); },
    VornaStabilityFactors,
    true,
    [](const ProjectState& p) { return p.VornaInput.LoadingCondition > 0; },
};
constexpr GraphTwin kLongwall{
    0,
    &ProjectState::FenuYorbInput,
    FenuField,
    [](const ProjectState& p) { return p.FenuInput.ArchFactor; },
    [](ProjectState& p) {
      return DerivedFields{&p.FenuInput.BreadthAMZ, &p.FenuInput.ArchFactor};
    },
    [](ProjectState& p, int unitSystem) { DeriveAutomaticInputs(p.FenuInput, unitSystem); },
    FenuStabilityFactors,
    false,
    [](const ProjectState&) { return false; },
};

// The inputs of step 3 and the values derived from the depth, remembered before and put back
// after every request.
class RememberedInputs {
 public:
  RememberedInputs(const GraphTwin& t, ProjectState& p) : t_(t), p_(p) {
    for (std::size_t i = 0; i < kMain.size(); ++i) {
      // A field the analysis lacks keeps 0 in main_, and Restore skips it by the same nullptr
      // test.
      if (const double* f = t.mainField(p, kMain[i])) main_[i] = *f;
    }
    interburden_ = (p.*t.seamRecord).Interburden;
    remnant_ = (p.*t.seamRecord).RemnantWidth;
    // A depth sweep can overwrite these two values at every point. Putting back the depth alone
    // would leave them as derived for the last trial depth.
    const DerivedFields derived = t.derivedFields(p);
    breadth_ = *derived.breadth;
    archFactor_ = *derived.archFactor;
  }
  void Restore() const {
    for (std::size_t i = 0; i < kMain.size(); ++i) {
      if (double* f = t_.mainField(p_, kMain[i])) *f = main_[i];
    }
    (p_.*t_.seamRecord).Interburden = interburden_;
    (p_.*t_.seamRecord).RemnantWidth = remnant_;
    const DerivedFields derived = t_.derivedFields(p_);
    *derived.breadth = breadth_;
    *derived.archFactor = archFactor_;
  }
  // Gives the value remembered at construction, not the current one, so the sweep range does not
  // depend on what has been stored since.
  double Value(Swept f) const {
    if (f == Swept::Interburden) return interburden_;
    if (f == Swept::Remnant) return remnant_;
    // The enumerator serves as the index, so the first five members of Swept must keep the order
    // of kMain.
    return main_[static_cast<std::size_t>(f)];
  }

 private:
  static constexpr std::array<Swept, 5> kMain{Swept::Depth, Swept::EntryHeight, Swept::XcutSpacing,
                                              Swept::Barrier1, Swept::Barrier2};
  const GraphTwin& t_;
  ProjectState& p_;
  std::array<double, 5> main_{};
  float interburden_ = 0;
  float remnant_ = 0;
  double breadth_ = 0;
  float archFactor_ = 0;
};

bool Metric() { return Units().UnitSystem != 0; }
// Takes feet and returns metres when the project is metric; Stress does the same from psi to MPa.
double Length(double feet) { return Metric() ? feet / FtPerM : feet; }
double Stress(double psi) { return Metric() ? psi / PsiPerMPa : psi; }

class Request {
 public:
  // The inputs are remembered during construction, before Run can change them. Members are
  // initialised in declaration order, so t_ and p_ must stay declared ahead of inputs_.
  Request(const GraphTwin& t, int16_t kind, GraphHost& host)
      : t_(t), kind_(kind), host_(host), p_(Project()), inputs_(t, p_) {}

  bool Run() {
    GraphResults& out = Graph();
    // The names are copied before the new ones are set, because after a fault the previous graph
    // stays in place and needs its own legends.
    const std::array<std::string, 4> legends = Graphs().CurveName;
    SetCurveLegends(kind_, t_.legendAnalysis);
    host_.SetCallerBusy(true);
    try {
      if (kind_ >= 6 && kind_ <= 9) {
        Profile();
      } else {
        Sweep();
      }
    } catch (const std::exception& e) {
      // The inputs go back before the solve, so that the shared results belong to the user's
      // values again. A fault in a profile request needs no solve, since solved_ is set only by a
      // sweep.
      inputs_.Restore();
      if (solved_) FinalSolveAfterFault();
      Graphs().CurveName = legends;
      host_.SetCallerBusy(false);
      ShowMessage("Graph not drawn: " + ToAppError(e).description(), MbOk | MbIconStop);
      host_.ResetMainPointer();
      return false;
    }
    // Until this point the points were collected in the request's own table, so a fault leaves the
    // earlier graph's data whole.
    out.GraphData = std::move(table_);
    out.GraphNumPoints = points_;
    out.GraphKind = kind_;
    host_.SetCallerBusy(false);
    host_.ShowGraph(kind_);
    host_.ResetMainPointer();
    return true;
  }

 private:
  // The swept field of the kind.
  Swept Field() const {
    switch (kind_) {
      case 1:
        return Swept::EntryHeight;
      case 2:
        return Swept::XcutSpacing;
      case 3:
        return Swept::Barrier1;
      case 4:
        return Swept::Barrier2;
      case 10:
        return Swept::Interburden;
      case 11:
        return Swept::Remnant;
      default:
        return Swept::Depth;  // kinds 0 and 5
    }
  }

  void Store(Swept f, float x) {
    if (f == Swept::Interburden) {
      (p_.*t_.seamRecord).Interburden = x;
    } else if (f == Swept::Remnant) {
      (p_.*t_.seamRecord).RemnantWidth = x;
    } else {
      *t_.mainField(p_, f) = x;
    }
  }

  // Barrier sweeps solve only widths greater than that side gob's slab cut.
  bool Qualifies(float x) const {
    if (kind_ == 3) return double(x) > p_.VornaInput.SideGob1.SlabCut;
    if (kind_ == 4) return double(x) > p_.VornaInput.SideGob2.SlabCut;
    return true;
  }

  // The tests run upwards and rely on lower kinds having returned already. Kinds 6 to 9 do not
  // arrive here, because Run sends them to Profile.
  PointValues Values() const {
    const PillarModels& m = Models();
    PointValues v;
    if (kind_ <= 2) return t_.stabilityFactors(p_, m);
    if (kind_ <= 4) {
      // Kind 3 reads side gob 1 and kind 4 reads side gob 2. The second curve exists only for a
      // loading condition above development.
      const int side = kind_ - 2;
      v.Add(m.shared.BarrierSF(1)(side));
      if (p_.VornaInput.LoadingCondition > 0) v.Add(m.shared.BarrierSF(2)(side));
      return v;
    }
    if (kind_ == 5) {
      const YorbResultsRec& r = Yorb().YorbResults;
      v.Add(Length(r.CritInterburdenDev[0]));
      v.Add(Length(r.CritInterburdenDev[1]));
      if (t_.retreatInterburden(p_)) {
        v.Add(Length(r.CritInterburdenRet[0]));
        v.Add(Length(r.CritInterburdenRet[1]));
      }
      return v;
    }
    v.Add(Stress(double(m.results.AvgStresses(2)) * double(t_.archFactor(p_))));  // kinds 10, 11
    return v;
  }

  // Appends a point unless one of its values is not a finite number.
  void Record(float x, const float* y, int count) {
    if (!std::isfinite(x)) return;
    for (int i = 0; i < count; ++i) {
      if (!std::isfinite(y[i])) return;
    }
    // The counter rises first, so points are numbered from 1, with x in row 0 and the curves in
    // the rows after it. A rejected point uses no number, and the next one closes the gap.
    ++points_;
    table_(0, points_) = x;
    for (int i = 0; i < count; ++i) table_(i + 1, points_) = y[i];
  }

  // The plot range is given in percent of the current value and split into five steps. A depth of
  // 1000 with a range of 50 to 150 gives start 500, end 1500 and step 200, hence a span of 5 and
  // six points: 500, 700, 900, 1100, 1300 and 1500.
  void Sweep() {
    const Swept field = Field();
    const Settings& s = settings();
    const double v = inputs_.Value(field);
    const auto stepFraction =
        static_cast<float>((double(s.PlotRangeMax) / 100 - double(s.PlotRangeMin) / 100) / 5);
    const auto start = static_cast<float>(v * s.PlotRangeMin / 100);
    const auto end = static_cast<float>(v * s.PlotRangeMax / 100);
    auto step = static_cast<float>(v * stepFraction);
    // The step is 0 when the input is 0 or both range limits are equal. A step of 1 avoids
    // dividing by zero, and the span of 0 then yields a single point.
    if (step == 0) step = 1;
    const double span = (double(end) - double(start)) / double(step);
    const int capacity = static_cast<int>(std::nearbyint(span + 2));
    // Rounding instead of truncating keeps the last point when float error makes the span slightly
    // less than a whole number.
    const int count = std::max(0, static_cast<int>(std::nearbyint(span)) + 1);
    table_.Create(6, std::max(capacity, count));
    for (int i = 0; i < count; ++i) {
      // Each x is computed from the start rather than from the previous x, so rounding errors do
      // not add up along the sweep.
      const auto x = static_cast<float>(double(start) + i * double(step));
      if (!Qualifies(x)) continue;
      // Set before the project is touched, so that a fault in any of the following steps still
      // leads to a final solve.
      solved_ = true;
      Store(field, x);
      // A typed depth changes the breadth and arch factor the form sets automatically, so the
      // point is the run of the project with this depth entered.
      if (field == Swept::Depth) t_.deriveAutomatic(p_, Units().UnitSystem);
      if (!host_.Solve()) continue;  // a refused or failed run leaves no point
      const PointValues values = Values();
      Record(x, values.y.data(), 4);
    }
    // The order matters: solving first would leave the shared models with the results of the last
    // trial value while the project shows the user's inputs.
    inputs_.Restore();
    host_.Solve();
  }

  // Nothing is solved here; the values come from the last laminated run. Kinds 6 and 7 plot seam
  // results and kinds 8 and 9 the stress profile, with 7 and 9 showing a detail window of the row.
  void Profile() {
    if (kind_ <= 7) {
      ReadLastRunSeamResults();
    } else {
      ReadLastRunStressProfile();
    }
    const GridParams& grid = Laminated().LastRun.Grid;
    const StressProfile& profile = Laminated().Profile;
    const bool detail = kind_ == 7 || kind_ == 9;
    const int n = grid.NumElements;
    const int j = grid.CriticalElement;
    // The window begins half-way to the critical element and is as long as that element's number.
    // With element 40 of 100, offset is 20 and elements 21 to 60 are plotted.
    const int offset = detail ? j / 2 : 0;
    // The detail window stops at the last element of the row.
    const int count = std::max(0, detail ? std::min(j, n - offset) : n);
    table_.Create(2, count);
    const float ssStress = Models().results.SFResults.SingleSeamDevStress * t_.archFactor(p_);
    for (int i = 1; i <= count; ++i) {
      const int e = offset + i;
      float y[2];
      if (kind_ <= 7) {
        const float average = profile.SeamResult(grid.CriticalSeam, 4, e);
        const float single =
            average - profile.SeamResult(grid.CriticalSeam, 5, e) / grid.OneMinusER;
        y[0] = average;
        // Unless the setting asks for the element's own value, the second curve is a constant
        // stress. It still drops to 0 wherever the element value is 0, so both choices are empty
        // at the same places.
        y[1] = settings().PlotSSstress == 1 ? single : (single != 0 ? ssStress : 0.0f);
      } else {
        y[0] = profile.Profile(2, e);
        y[1] = profile.Profile(1, e);
      }
      for (float& value : y) value = static_cast<float>(Stress(value));
      Record(static_cast<float>(Length(profile.X(e))), y, 2);
    }
  }

  // An exception leaving this method would escape from Run's handler and skip the legends, the
  // busy state and the message.
  void FinalSolveAfterFault() {
    try {
      host_.Solve();
    } catch (const std::exception&) {  // the fault being reported already says what went wrong
    }
  }

  const GraphTwin& t_;
  const int16_t kind_;
  GraphHost& host_;
  ProjectState& p_;
  const RememberedInputs inputs_;
  GraphTable table_;
  int32_t points_ = 0;
  bool solved_ = false;
};

// Unsupported kinds are refused before a Request is built, so the result is false with no message
// and no change to project or graph.
bool Calc(const GraphTwin& t, int16_t kind, GraphHost& host) {
  if (kind < 0 || kind > 11 || (!t.barrierSweeps && (kind == 3 || kind == 4))) return false;
  return Request(t, kind, host).Run();
}

}  // namespace

bool VORNA_GraphCalc(int16_t kind, GraphHost& host) { return Calc(kDevelopment, kind, host); }

bool FENU_GraphCalc(int16_t kind, GraphHost& host) { return Calc(kLongwall, kind, host); }

// Answers from the working inputs at the time of the call, not from the stored graph. Analysis 1
// means development and any other value longwall. Kind 5 gives 2 curves for development loading
// alone and 4 with a gob loading condition, while longwall has 2.
int16_t GraphCurveCount(int kind, int analysis) {
  const ProjectState& p = Project();
  if (kind >= 10) return 1;
  if (kind >= 5) {
    if (kind == 5 && analysis == 1) return p.VornaInput.LoadingCondition == 0 ? 2 : 4;
    return 2;
  }
  if (analysis == 1) {
    const VornaData& v = p.VornaInput;
    return (v.ActiveGob.Extent == 0 || v.LoadingCondition == 0) ? 1 : 2;
  }
  const FenuData& f = p.FenuInput;
  if (f.MultipleSeam == 1) return 1;
  if ((f.SideGob1.Extent == 0 && f.SideGob2.Extent == 0) || f.LoadingSelection == 0) return 1;
  return 2;
}

}  // namespace tesk
