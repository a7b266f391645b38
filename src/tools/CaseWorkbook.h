#pragma once
// The hidden case import: rows of the sheet "Cases" of a case-history workbook become development
// project files, one per row, without any analysis. The workbook reader (window side) hands over a
// plain table of cells; everything from there on is here. All rows are read and checked before
// the first file is written.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "project/FileNew.h"
#include "project/ProjectState.h"

namespace tesk {

// One cell as the workbook holds it: nothing, a number or a text (shared, inline or the text
// result of a formula; a formula's number result is a number).
struct WorkbookCell {
  enum Kind { Empty, Number, Text } kind = Empty;
  double number = 0;
  std::string text;
};

// Cells by row and column, both 1-based.
class CellTable {
 public:
  void set(int row, int column, WorkbookCell cell);
  const WorkbookCell& at(int row, int column) const;
  WorkbookCell* find(int row, int column);  // nullptr when the cell is empty
  // Lets the cells of the row go (lastRow stays).
  void dropRow(int row);
  // Counts a non-empty row that is not stored.
  void noteRow(int row) { lastRow_ = row > lastRow_ ? row : lastRow_; }
  // The last row holding a cell that is not empty (0 for none).
  int lastRow() const { return lastRow_; }

 private:
  std::map<std::pair<int, int>, WorkbookCell> cells_;
  int lastRow_ = 0;
};

inline constexpr int kFirstCaseRow = 3;
inline constexpr int kLastCaseRow = 647;

// Rows of the row box's value: 0 row 3 only, 999 rows 3 to 647, 3..647 that row; else none.
std::optional<std::pair<int, int>> WorkbookRowRange(double boxValue);

// "E12" for row 12, column 5.
std::string CellName(int row, int column);

// The pressure-arch factor of an imported row, in Singles and unrounded: 1 when the span P of the
// entry centre distances 1..n-1 is 0; else 1 - 0.28 ln(H / P) when the depth H is over 25, 1 when
// H - 80 < P; at least 0.28. 25 and 80 are applied in the project's units as they stand.
float WorkbookArchFactor(double depth, const VornaData& v);

// One row made into a project: the saved set, title and description of a new project, and the
// file name (no folder) it is to be written under.
struct ImportedCase {
  int row = 0;
  std::string fileName;
  ProjectState project;
};

struct WorkbookImport {
  std::vector<ImportedCase> cases;
  std::vector<std::string>
      problems;  // one per bad row: "Row 12, column 5 (E12): 'abc' is not a number"
};

// Builds the projects of rows first..last. Each starts from `base` reset as by File > New (the
// file name reset, `unitSystem` kept) and takes the cells of the row, its description re-wrapped
// as the save writes it; a row with columns 1 and 3 empty is passed over, a row with a cell that
// cannot be taken as a number (or one beyond a double, "1e999") or with more than 10 entries, or
// whose project file would be larger than the project reader takes, is listed in `problems` and
// left out. The table is used up: each row's cells are let go once the row is built, so a huge
// text is not held three times over. `extension` is the project-file extension. A row
// whose file name an earlier row already gives, or that names something already in `folder` (where
// the files are to be written), is listed in `problems` and left out too: no file is written over.
WorkbookImport BuildWorkbookCases(CellTable cells, int first, int last, const ProjectState& base,
                                  int16_t unitSystem, const NewProjectOptions& options,
                                  const std::string& extension,
                                  const std::filesystem::path& folder);

// Writes the built cases into `folder`, one whole file each (File > New's history line, then the
// save's), calling `written` with each row. The open project becomes each case in turn (moved out
// of `cases`) and ends as the last one, saved. A failed write raises AppError; the files written
// before it stay. The files are flushed to disk together after the last; a failed flush raises
// AppError too.
void WriteWorkbookCases(std::vector<ImportedCase> cases, const std::filesystem::path& folder,
                        const std::function<void(int row)>& written = {});

}  // namespace tesk
