// Report load units and the rounding of printed stability factors.

#include <gtest/gtest.h>

#include <string>

#include "analysis/ReportUnits.h"
#include "analysis/StageDrivers.h"
#include "services/AppError.h"

namespace tesk {
namespace {

struct UnitCase {
  const char* name;
  int16_t unitSystem;
  int16_t loadOption;   // OutputStrGradUnits as copied by the preparation
  int16_t stressUnits;  // OutputStrUnits
  const char* loadLabel;
  const char* stressLabel;
  double load;      // a 3.2e9 lb tributary load as reported
  double strength;  // a 900 x 144 psf strength as reported
};

PillarModels ModelsWithValues(int16_t loadOption) {
  PillarModels m;
  for (PillarBlock* b : {static_cast<PillarBlock*>(&m.vorna), static_cast<PillarBlock*>(&m.fenu)}) {
    b->ModelRows = 2;
    b->LoadUnitsOption = loadOption;
    b->DevelopmentLoad = 3.2e9;
    b->ActiveCapacity = 3.2e9;
    b->StageLoad(2)(4) = 3.2e9;
    b->RemnantLoad(1)(2) = 3.2e9;
    b->LeftPillarSpare(2) = 3.2e9;
    b->BarrierStrength(1) = 900.0 * 144;
    b->LoadUnitsApplied = false;
  }
  m.shared.PillarStrength(2) = 900.0 * 144;
  m.shared.PillarCapacity(2) = 3.2e9;
  m.shared.PillarCapacity(3) = 3.2e9;  // beyond the rows: untouched
  m.fenu.FenuDesignLoad(5) = 3.2e9;
  m.fenu.GobLayout = 4;  // a single-seam run ends with the tailgate stage
  return m;
}

TEST(LoadUnits, LabelsAndInPlaceRescale) {
  const UnitCase cases[] = {
      {"English, tons and psi", 0, 1, 0, " (tons)", " (psi)", 1.6e6, 900},
      {"English, lbs and psf", 0, 0, 1, " (lbs)", " (psf)", 3.2e9, 900.0 * 144},
      {"metric whatever the options", 1, 1, 0, " (kN)", " (kPa)", 3.2e9, 900.0 * 144},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PillarModels m = ModelsWithValues(c.loadOption);
    VORNA_SetLoadUnits(m, c.unitSystem, c.stressUnits);
    EXPECT_EQ(m.vorna.LoadUnitLabel, c.loadLabel);
    EXPECT_EQ(m.vorna.StressUnitLabel, c.stressLabel);
    EXPECT_DOUBLE_EQ(m.vorna.DevelopmentLoad, c.load);
    EXPECT_DOUBLE_EQ(m.vorna.ActiveCapacity, c.load);
    EXPECT_DOUBLE_EQ(m.vorna.StageLoad(2)(4), c.load);
    EXPECT_DOUBLE_EQ(m.vorna.RemnantLoad(1)(2), c.load);
    EXPECT_DOUBLE_EQ(m.vorna.LeftPillarSpare(2), c.load);
    EXPECT_DOUBLE_EQ(m.shared.PillarCapacity(2), c.load);
    EXPECT_DOUBLE_EQ(m.shared.PillarCapacity(3), 3.2e9);
    EXPECT_DOUBLE_EQ(m.shared.PillarStrength(2), c.strength);
    EXPECT_DOUBLE_EQ(m.vorna.BarrierStrength(1), c.strength);

    PillarModels l = ModelsWithValues(c.loadOption);
    FENU_SetLoadUnits(l, c.unitSystem, c.stressUnits);
    EXPECT_EQ(l.fenu.LoadUnitLabel, c.loadLabel);
    EXPECT_EQ(l.fenu.StressUnitLabel, c.stressLabel);
    EXPECT_DOUBLE_EQ(l.fenu.DevelopmentLoad, c.load);
    EXPECT_DOUBLE_EQ(l.fenu.FenuDesignLoad(5), c.load);
    EXPECT_DOUBLE_EQ(l.fenu.ActiveCapacity, 3.2e9);  // not among the longwall's reported loads
    EXPECT_DOUBLE_EQ(l.shared.PillarStrength(2), c.strength);
  }
}

TEST(LoadUnits, RescaleRunsOncePerModelRun) {
  PillarModels m = ModelsWithValues(1);
  VORNA_SetLoadUnits(m, 0, 0);
  VORNA_SetLoadUnits(m, 0, 0);
  EXPECT_DOUBLE_EQ(m.vorna.DevelopmentLoad, 1.6e6);  // not 800
  EXPECT_DOUBLE_EQ(m.shared.PillarStrength(2), 900);
  EXPECT_EQ(m.vorna.LoadUnitLabel, " (tons)");
  // The next run's values are rescaled again.
  ClearStageTables(m.vorna, m.shared);
  m.vorna.DevelopmentLoad = 3.2e9;
  VORNA_SetLoadUnits(m, 0, 0);
  EXPECT_DOUBLE_EQ(m.vorna.DevelopmentLoad, 1.6e6);
}

TEST(RoundSF, EveryMode) {
  const struct {
    double value;
    int16_t mode;
    float expected;
  } cases[] = {
      {1.456, 0, 1.46f},
      {1.456, 1, 1.45f},
      {-1.456, 1, -1.45f},  // towards zero
      {1.5, 2, 1.5f},
      {1.456, 2, 1.456f},  // only stored as a 32-bit float
      {0.125, 0, 0.12f},   // exactly half-way: to the even digit
      {0.375, 0, 0.38f},
      {2.5, 0, 2.5f},
      // 100 x 1.15f is 115 in 32 bits (114.99999762 in 64), so truncation keeps 1.15.
      {1.15, 1, 1.15f},
      {0, 0, 0.0f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundSF(c.value, c.mode), c.expected) << c.value << " mode " << c.mode;
  }
}

TEST(RoundSF, ValueBeyondSinglePrecisionIsAnOverflow) {
  try {
    RoundSF(1e39, 0);
    FAIL() << "no error";
  } catch (const AppError& e) {
    EXPECT_EQ(e.number(), 6);
  }
}

}  // namespace
}  // namespace tesk
