// The solver call: input file from the grid, library binding by name, return-code messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "laminated/SolverCall.h"
#include "services/AppError.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"
#include "services/Messages.h"

namespace tesk {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps each \r\n as it is on disk, so a comparison with the result also checks the
// line ends. A file that cannot be opened gives an empty string, not an error.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Both calls go into one list, so a test can check their order against each other and not only
// that each was made.
class RecordingHost : public SolverCallHost {
 public:
  void ProcessPendingMessages() override { events.push_back("messages"); }
  void DisableCallerForm(int16_t caller) override {
    events.push_back("disable " + std::to_string(caller));
  }
  std::vector<std::string> events;
};

// Installs a host for one test.
struct HostScope {
  RecordingHost host;
  // Members are initialised in declaration order, so host must stay declared above this line: its
  // address is handed out here. The host that was installed before is kept for the destructor.
  SolverCallHost* previous = SetSolverCallHost(&host);
  // The destructor body runs before the members are destroyed, so the pointer to host is withdrawn
  // while host still exists.
  ~HostScope() { SetSolverCallHost(previous); }
};

// The tests choose what this library returns through the input path: "code12" in the name gives
// return code 12, and a name without a code, such as case.in2, gives success.
YorbRuvFunction StandIn() { return BindYorbRuv(TESK_BIN_DIR, "libYorbRuvStandIn.so"); }

TEST(SolverCall, EveryLibraryCodeHasItsMessage) {
  struct Case {
    int code;
    const char* message;
  };
  const Case cases[] = {
      {1, "Error in Solution Module: ReadInput-> Could not open the YorbRuv2D input file"},
      {2,
       "Error in Solution Module: ReadInput-> Could not accurately read the YorbRuv2D input file"},
      {3, "Error in Solution Module: ReadInput-> Unable to allocate memory for grid matrices"},
      {4, "Error in Solution Module: ReadInput-> Could not read Seam 1 material character codes"},
      {5, "Error in Solution Module: ReadInput-> Could not read Seam 2 material character codes"},
      {11, "Error in Solution Module: SOR-> Material Code Out of Range in Element Stress Routine"},
      {12, "Error in Solution Module: SOR-> Maximum Number of Iterations Reached"},
      {21,
       "Error in Solution Module: Strain_Safety_Factor-> Material Code Out of Range in Safety "
       "Factor Routine"},
      {31,
       "Error in Solution Module: Pillar_Average_Modulus-> Material Code Out of Range in Pillar "
       "Average Modulus Routine"},
      {41, "Error in Solution Module: Could not create the solver output files"},
  };
  const YorbRuvFunction solver = StandIn();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // A new port for each code, so the single box counted below belongs to this code alone.
    test::ScriptedMessagePort port;
    EXPECT_FALSE(
        RunYorbRuv("/data/code" + std::to_string(c.code) + ".in2", kCallerDevelopmentForm, solver));
    // ASSERT stops the test here if no box was shown, because last() needs one to look at.
    ASSERT_EQ(port.boxes().size(), 1u);
    EXPECT_EQ(port.last().prompt, c.message);
    EXPECT_EQ(port.last().buttons, MbOk);
    EXPECT_EQ(port.last().title, "TESK - Laminated Overburden");  // no title of its own
  }
}

TEST(SolverCall, SuccessAndUnknownCodesShowNothing) {
  const YorbRuvFunction solver = StandIn();
  // One port serves all three calls. The final count of one, together with its text, shows that
  // the success and code 7 stayed silent and that the box came from the third call.
  test::ScriptedMessagePort port;
  EXPECT_TRUE(RunYorbRuv("/data/case.in2", kCallerLongwallForm, solver));
  // Code 7 has no message of its own: the run still returns false, but no box appears.
  EXPECT_FALSE(RunYorbRuv("/data/code7.in2", kCallerLongwallForm, solver));
  // Only the low 16 bits count: 65536 + 12 reads as 12.
  EXPECT_FALSE(RunYorbRuv("/data/code65548.in2", kCallerLongwallForm, solver));
  ASSERT_EQ(port.boxes().size(), 1u);
  EXPECT_EQ(port.last().prompt,
            "Error in Solution Module: SOR-> Maximum Number of Iterations Reached");
}

TEST(SolverCall, DisablesTheCallingFormBetweenPendingMessages) {
  const YorbRuvFunction solver = StandIn();
  test::ScriptedMessagePort port;
  // The braced list needs a single element type, hence int16_t{5} instead of a plain 5.
  for (int16_t caller : {kCallerLongwallForm, kCallerDevelopmentForm, int16_t{5}}) {
    // Created inside the loop, so each caller starts with an empty event list and the previous
    // host is back before the next round.
    HostScope scope;
    RunYorbRuv("/data/case.in2", caller, solver);
    std::vector<std::string> expected = {"messages", "disable " + std::to_string(caller),
                                         "messages"};
    if (caller == 5) expected = {"messages", "messages"};  // any other caller disables nothing
    EXPECT_EQ(scope.host.events, expected);
  }
}

TEST(SolverCall, ProgramFolderComesFirstAndTheBindingIsKept) {
  test::TempDir folder;
  // The copy takes the name in kSolverLibraryName because BindYorbRuv, called without a second
  // argument, looks for that name in the folder.
  fs::copy_file(fs::path(TESK_BIN_DIR) / "libYorbRuvStandIn.so",
                folder.path() / kSolverLibraryName);
  const YorbRuvFunction first = BindYorbRuv(folder.path());
  // Takes the box that code 12 raises in the next call.
  test::ScriptedMessagePort port;
  EXPECT_FALSE(RunYorbRuv("code12", kCallerLongwallForm, first));  // the stand-in answered
  EXPECT_EQ(BindYorbRuv(folder.path()), first);
}

TEST(SolverCall, MissingLibraryOrEntryPointIsARunTimeErrorNamingTheLibrary) {
  test::TempDir empty;
  try {
    BindYorbRuv(empty.path(), "libNoSuchSolver_v9.so");
    // Reached only when the call did not throw; FAIL also leaves the test at once.
    FAIL() << "expected an error";
  } catch (const AppError& e) {
    EXPECT_EQ(e.number(), 53);
    EXPECT_EQ(e.description(), "File not found: libNoSuchSolver_v9.so");
  }
  try {
    // This library is present but lacks the YorbRuv function, which must give a different number
    // from a library that is not there.
    BindYorbRuv(TESK_BIN_DIR, "libYorbRuvNoEntry.so");
    FAIL() << "expected an error";
  } catch (const AppError& e) {
    EXPECT_EQ(e.number(), 453);
    EXPECT_EQ(e.description(), "Can't find DLL entry point YorbRuv in libYorbRuvNoEntry.so");
  }
  // A file of the library's name that is not a library.
  std::ofstream(empty.path() / "libBroken_v9.so") << "not a library";
  try {
    BindYorbRuv(empty.path(), "libBroken_v9.so");
    FAIL() << "expected an error";
  } catch (const AppError& e) {
    EXPECT_EQ(e.number(), 48);
    // Only the library name is looked for; the rest of the description is left open.
    EXPECT_NE(e.description().find("libBroken_v9.so"), std::string::npos);
  }
}

TEST(SolverCall, InputFileIsWrittenFromTheGrid) {
  GridParams grid;
  grid.ElementWidth = 2;
  grid.NumElements = 5;
  grid.CriticalElement = 2;
  grid.CriticalSeam = 2;
  grid.SeamER(2) = 0.25f;
  grid.SeamDepth(1) = 950;
  grid.SeamDepth(2) = 1000;
  grid.SeamThickness(1) = 6;
  grid.SeamThickness(2) = 7.5f;
  SeamCodeGrid codes;
  codes.resize(5);
  // Seams and elements count from 1. Only the middle element differs, and differently in each
  // seam, so swapped or shifted rows would show: seam 1 gives JJSJJ and seam 2 gives AA1AA.
  for (int q = 1; q <= 5; ++q) {
    codes.set(1, q, q == 3 ? 'S' : 'J');
    codes.set(2, q, q == 3 ? '1' : 'A');
  }
  test::TempDir dir;
  const fs::path path = dir.path() / "case.in2";
  ASSERT_TRUE(WriteRuv2DInputFile(path.string(), grid, codes));
  // One line of numbers, one row of five codes per seam, then an empty line. Fractions such as
  // 0.25 and 7.5 have exact binary forms, so no rounding digits can appear in the text.
  EXPECT_EQ(ReadAll(path), "1,0,0.25,2,5,950,1000,6,7.5,2,2\r\nJJSJJ\r\nAA1AA\r\n\r\n");

  // The folder "missing" does not exist, so the file cannot be created; the writer reports this by
  // returning false.
  EXPECT_FALSE(WriteRuv2DInputFile((dir.path() / "missing" / "case.in2").string(), grid, codes));
  // NumElements is still 5, so the grid and the code rows now disagree by one.
  codes.resize(4);  // rows that do not hold n codes are never written
  EXPECT_FALSE(WriteRuv2DInputFile(path.string(), grid, codes));
}

}  // namespace
}  // namespace tesk
