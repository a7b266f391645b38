#pragma once
// The reference documents installed with the program's data (in its "docs/" folder) and the example
// projects (in its "examples/" folder): file names and titles, filled once at start-up.
#include <array>
#include <cstdint>
#include <string>

namespace tesk {

inline constexpr int kDocEntries = 51;  // indexes 0..50; 11, 12, 21..23, 31..38, 41..44 are used
struct DocTablesState {
  std::array<std::string, kDocEntries> FileName;  // relative to AppDataPath
  std::array<std::string, kDocEntries> Title;
  void reset() { *this = DocTablesState{}; }
};
DocTablesState& DocTables();
// The document indexes in use, in button order.
inline constexpr int kDocIndexes[] = {11, 12, 21, 22, 23, 31, 32, 33, 34,
                                      35, 36, 37, 38, 41, 42, 43, 44};
void FillDocTables();

inline constexpr int kExampleGroups = 6;
inline constexpr int kMaxExamples = 20;
struct ExampleTablesState {
  std::array<std::string, kExampleGroups> IntroName;  // introduction document, without ".pdf"
  std::array<int, kExampleGroups> Count{};
  std::array<std::array<std::string, kMaxExamples>, kExampleGroups>
      Name;  // [group - 1][number - 1]
  void reset() { *this = ExampleTablesState{}; }
};
ExampleTablesState& ExampleTables();
void FillExampleTables();
// The folder code of group 1..6: "1A", "1B", "1C", "1D", "2", "3".
const char* ExampleGroupCode(int group);

}  // namespace tesk

namespace tesk {
// The example list's hand-over to the Help menu's handler, which clears it before each command
// and opens ExampleLoadPath afterwards when ExampleLoadRequested is -1.
struct ExampleLoadState {
  int16_t ExampleLoadRequested = 0;
  std::string ExampleLoadPath;
  void reset() { *this = ExampleLoadState{}; }
};
ExampleLoadState& ExampleLoad();
}  // namespace tesk
