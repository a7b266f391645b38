// The laminated development model against the traditional one on the analysis test projects:
// the physical trends a mining engineer expects, both unit systems, and the element width.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "analysis/PillarModelWork.h"
#include "analysis/TraditionalAnalysis.h"
#include "laminated/VORNARuv2D.h"
#include "project/FileNew.h"
#include "project/ProjectFile.h"
#include "project/ProjectState.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"
#include "solver/vorq/VorqModel.h"
#include "support/ScriptedMessagePort.h"

namespace tesk {
namespace {

// The working development record of a test project with the line's units.
VornaData OpenCase(const char* name, int16_t& unitSystem) {
  test::ScriptedMessagePort port;
  ResetSettings();
  EXPECT_TRUE(FileOpen(Project(), std::string(TESK_ANALYSIS_DATA "/") + name, NewProjectOptionsFromSettings()));
  unitSystem = Units().UnitSystem;
  return Project().VornaInput;
}

vorq::VorqResults Laminated(const VornaData& v, int16_t unitSystem, double elementWidth = vorq::kElementWidth) {
  const vorq::VorqParse parsed = vorq::ParseVorqLine(VORNARuvInputLine(v, unitSystem));
  EXPECT_TRUE(parsed.ok) << parsed.reason;
  const vorq::VorqResults r = vorq::RunVorqModel(parsed.input, elementWidth);
  EXPECT_TRUE(r.ok) << r.reason;
  return r;
}

// Development and retreat stability factors of the traditional model.
std::array<double, 2> Traditional(const VornaData& v, int16_t unitSystem) {
  PillarModels models;
  const AnalysisRun run = RunVornaAnalysis(models, v, ModelSettings{unitSystem, 1, 0, 0}, SeamPass::SingleSeam, nullptr);
  EXPECT_TRUE(run.ok()) << run.errorDescription;
  return {models.results.StageSF(1), models.results.StageSF(2)};
}

TEST(LaminatedModel, Explore) {
  int16_t units = 0;
  VornaData v = OpenCase("dev_retreat_two_gobs.tkr", units);
  std::printf("%s", VORNARuvInputLine(v, units).c_str());
  const auto r = Laminated(v, units);
  for (int i = 1; i <= 44; ++i) std::printf("%d: %g\n", i, r(i));
  const auto t = Traditional(v, units);
  std::printf("trad %g %g\n", t[0], t[1]);
}

}  // namespace
}  // namespace tesk
