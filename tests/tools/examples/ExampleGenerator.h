#pragma once
// The example projects under examples/ are produced, not written by hand: a table of each
// example's own inputs (examples/inputs.txt) and this generator, which builds each project the
// way the program does: a new project of the example's unit system and type, the inputs typed
// into the parameter form's boxes, the values the form derives on opening (FormOpening.h), then
// the project writer. So every example opens in its form unchanged.
//
// The table: a block per example, "[<group code>/<name>]", then "key = value" lines; "#" starts a
// comment line. Keys: title, shows (its line in examples/README.md), note (optional: what the
// example teaches beyond that, such as a design that fails and why it is shown; it follows the
// shows line in README.md and the title in the project's description), starter (the file name of
// the group's starter project, without ".TKR", for one example a group), units (English or
// metric), project (development or longwall), retreat and multiple (0 or 1), check (any number:
// a promise of the shows line or note that the example's report pages must keep, read by the
// examples' test; not written anywhere), and the names of the form's bound controls (per-row
// boxes take one value per pillar row, separated by blanks).
//
// A check is one of
//   shows TEXT                        the pages hold TEXT (a run of blanks and line breaks is one
//                                     blank, so a wrapped warning matches)
//   lacks TEXT                        they do not
//   LABEL [after HEADING] OP NUMBER   the figure printed after LABEL, on the first line starting
//                                     with LABEL (after the first line holding HEADING), compared
//                                     by OP: <, <=, >, >= or =
//   LABEL [after HEADING] is TEXT     what that line prints after LABEL is TEXT
//   e.g. "SECOND SIDE GOB BARRIER after [Retreat] < 1.5", "Leave Pillar Row #1 is yes".
// A longwall project's one roof rating is given as txtCMRR1; both CMRR boxes show it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace tesk::examples {

struct ExampleInputs {
  std::string path;  // "<group code>/<name>", the file without ".tes"
  std::string title;
  std::string shows;
  std::string note;     // empty: none
  std::string starter;  // empty: not a starter project
  int16_t units = 0;    // 0 English, 1 metric
  int16_t project = 0;  // 0 development, 1 longwall
  int16_t retreat = 0;
  int16_t multiple = 0;
  std::vector<std::pair<std::string, std::string>> controls;  // control name, value text
  std::vector<std::string> checks;
  int line = 0;  // of the block's heading, for messages
};

// Reads the table; a malformed line or an unknown key throws std::runtime_error naming the line.
std::vector<ExampleInputs> ReadExampleTable(const std::filesystem::path& table);

// Writes one example project to `file`. Throws std::runtime_error on an unknown control.
void WriteExampleProject(const ExampleInputs& example, const std::filesystem::path& file);

// Writes every example under `out` (<group code>/<name>.tes), the starter projects
// (starters/<starter>.TKR) and README.md; returns the files written, relative to `out`.
std::vector<std::filesystem::path> WriteExamples(const std::vector<ExampleInputs>& table,
                                                 const std::filesystem::path& out);

}  // namespace tesk::examples
