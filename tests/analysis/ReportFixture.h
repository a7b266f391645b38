#pragma once
// Fixture of the report-page tests: every process-wide owner the writers read starts from its
// reset state, and expected pages are read from tests/analysis/data byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "project/BatchResults.h"
#include "analysis/PillarModelWork.h"
#include "project/ProjectState.h"
#include "services/Messages.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"

namespace tesk::test {

inline std::string ReadExpectedPage(const std::string& name) {
  std::ifstream in(std::string(TESK_TEST_DATA) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << "missing expected page " << name;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class ReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Project().reset();
    Models() = PillarModels{};
    ResetSettings();
    Units().reset();
    Batch().reset();
    ResetMessageServices();
    History().DisplayHistoryWin = 1;
  }
  void TearDown() override {
    Project().reset();
    Models() = PillarModels{};
    ResetSettings();
    Units().reset();
    ResetMessageServices();
  }
  ProjectState& project = Project();
  PillarModels& models = Models();
};

}  // namespace tesk::test
