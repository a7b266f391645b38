#pragma once
// The hidden CSV batch run: a text file of development cases (a header line, then records of 44
// fields) becomes one project file and one analysis per case, and one results file with a line of
// 17 results per case. The road itself is plain C++; the window side supplies the project commands
// and the analysis run through BatchCsvHost.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "project/ProjectState.h"
#include "services/SequentialFile.h"

namespace tesk {

inline constexpr int kBatchFieldCount = 44;

// First line of the results file (19 columns; the last two names begin with a blank).
inline constexpr const char* kBatchResultsHeader =
    "ID,Mine,MULTIPLE SEAM PILLAR SF (Dev),MULTIPLE SEAM PILLAR SF (Retreat),Single seam "
    "development stress,"
    "Multiple seam stress,Total vertical stress (Dev),Retreat abutment stress,Total vertical "
    "stress (Retreat),"
    "Critical Interburden for Development,Critical Interburden for Development (with support),"
    "Critical Interburden for Retreat,Critical Interburden for Retreat (with support),SINGLE SEAM "
    "SF (Dev),"
    "SINGLE SEAM SF (Ret),Extraction Ratio within AMZ,TOTAL LOAD-BEARING CAPACITY OF PILLARS "
    "WITHIN AMZ, PFA,"
    " Dev Abut Stress";

// One record: the texts of its 44 fields as read (quotes dropped) and the line it starts on.
struct BatchRecord {
  int line = 0;
  std::array<std::string, kBatchFieldCount> fields;
  const std::string& field(int n) const { return fields.at(static_cast<std::size_t>(n - 1)); }
};

// Next record of the input, whose cursor stands at a line start. A record must begin and end a
// line: a line that ends before field 44, or goes on after it, comes back as BadLine with its line
// and field count, and the cursor stands at the next line. Blank lines are passed over.
struct BatchRead {
  enum Kind { Record, BadLine, End } kind = End;
  BatchRecord record;
  std::string problem;  // BadLine: "Line 4: 43 fields, 44 expected"
};
BatchRead ReadBatchRecord(SequentialReader& in);

// True when field 37 begins with "Devel" (exact case): only such records are cases.
bool IsDevelopmentCase(const BatchRecord& record);

// The record's numbers after the range checks: empty when it may be bound, else the first
// problem, naming line and field ("Line 5, field 9: Value '12' is outside input range ...").
// Entries 1..10, loading condition 1..4, the flags of fields 33, 35, 38, 39 0 or 1; a number too
// large for its field is refused too.
std::string CheckBatchRecord(const BatchRecord& record);

// Fills the saved records of a project just reset by File > New from a checked record: the
// description "007-Main", the title, the header (development, pillar recovery and multiple seam
// from the two options), the development and multiple-seam fields and the fixed values.
void BindBatchRecord(const BatchRecord& record, ProjectState& p, int16_t projectPillarRec,
                     int16_t projectMultiSeam);

// The case's description: field 1 as a number formatted "000", "-", field 2.
std::string BatchCaseName(const BatchRecord& record);

// A name reduced to one safe file-name component with the extension appended: "/", "\", NUL,
// control characters (C1 included) and bidirectional controls (U+202A to U+202E, U+2066 to
// U+2069) become one "_" each, so do leading dots; at most 255 bytes in all (cut on a character
// boundary); never empty.
std::string SafeFileComponent(std::string_view name, std::string_view extension);

// A CSV cell: quoted (RFC 4180) only when it holds a comma, a quote or a line end.
std::string CsvCell(std::string_view text);

// A CSV cell for text from the input that a spreadsheet must show as text: one that begins with a
// tab or CR, or whose first character after blanks and tabs is "=", "+", "-", "@" or CR, gets a
// leading apostrophe and quotes, so it is never taken for a formula; any other is CsvCell's.
std::string CsvTextCell(std::string_view text);

// A results line with CR LF: ID and Mine, then the result slots in column order in general number
// form, the last (slot 17) in print form. Without `slots` (a case not run or failed) the 17 cells
// are empty, except that a `note` goes into the first of them. An ID that is a plain number is
// written as read; any other ID and the mine name as CsvTextCell.
std::string BatchResultsLine(std::string_view id, std::string_view mine,
                             const IndexedArray<float, 1, 20>* slots, std::string_view note = {});

// "Results-" + the input's name up to its first "." + ".csv", in the input's folder.
std::filesystem::path BatchResultsPath(const std::filesystem::path& input);

// What the road needs of the program around it.
class BatchCsvHost {
 public:
  virtual ~BatchCsvHost() = default;
  // File > New with the file name reset to "Untitled" and the unit system kept (history line).
  virtual void FileNew() = 0;
  // Saves the open project under CurrentFileName without a dialog; reports its own failure.
  virtual bool FileMenuSave() = 0;
  // Runs the development analysis of the saved records as the form's Results does; true only when
  // the run ended with its report.
  virtual bool RunCase() = 0;
};

struct BatchCsvOutcome {
  bool ran = false;                   // the results file got its header and the records were read
  int cases = 0;                      // cases run
  int done = 0;                       // cases whose run ended with its report
  std::vector<std::string> problems;  // one per skipped or failed line, in order
};

// Runs every case of `input`. The folder "TESK" under `rootDataPath` is created once; the results
// file gets its header before any case and a complete line per case. An input that cannot be
// read, a folder that cannot be made or a results file that cannot be written: one message,
// nothing run. A bad line is reported and skipped, a failed case gets empty result cells; a case
// whose number an earlier case of the run already had is not saved or run, and its results line
// says so (its project would replace the earlier case's); one
// closing message lists the skipped and failed lines; a clean run ends silently. A failed write
// of the results file keeps its complete lines and stops the run with one message. The case
// projects reach the disk together at the end of the run; if that fails, one message says so.
BatchCsvOutcome RunBatchCsv(const std::filesystem::path& input,
                            const std::filesystem::path& rootDataPath, BatchCsvHost& host);

}  // namespace tesk
