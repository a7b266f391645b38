#include "tools/CaseWorkbook.h"

#include <cmath>
#include <map>

#include <sys/stat.h>

#include "project/ProjectFile.h"
#include "services/AppError.h"
#include "services/DeferredFlush.h"
#include "services/Messages.h"
#include "services/NumberText.h"
#include "services/SequentialFile.h"
#include "services/StartupDefaults.h"
#include "tools/BatchCsv.h"

namespace tesk {

namespace {

const WorkbookCell kEmptyCell;

// A bad cell ends the row's import with this text.
struct BadCell {
  std::string text;
};

// The cell as a text in the general format.
std::string CellText(const WorkbookCell& c) {
  switch (c.kind) {
    case WorkbookCell::Number:
      return DecimalPointText(c.number);
    case WorkbookCell::Text:
      return c.text;
    case WorkbookCell::Empty:
      break;
  }
  return {};
}

class RowReader {
 public:
  RowReader(CellTable& cells, int row) : cells_(cells), row_(row) {}

  std::string text(int column) const { return CellText(cells_.at(row_, column)); }
  std::size_t textSize(int column) const {
    const WorkbookCell& c = cells_.at(row_, column);
    return c.kind == WorkbookCell::Text ? c.text.size() : text(column).size();
  }
  // The cell's text added to `out` without a copy of its own.
  void appendText(std::string& out, int column) const {
    const WorkbookCell& c = cells_.at(row_, column);
    if (c.kind == WorkbookCell::Text)
      out += c.text;
    else
      out += CellText(c);
  }
  // The cell's text, taken out of the table: the row's cells are let go once it is built.
  std::string takeText(int column) {
    WorkbookCell* c = cells_.find(row_, column);
    return c != nullptr && c->kind == WorkbookCell::Text ? std::move(c->text) : text(column);
  }

  // An empty cell is 0; a text is a number only when it is one whole, and one a double holds.
  double number(int column) const {
    const WorkbookCell& c = cells_.at(row_, column);
    if (c.kind == WorkbookCell::Number) return c.number;
    if (c.kind == WorkbookCell::Empty) return 0;
    if (!IsNumericText(c.text)) throw bad(column, c.text, "is not a number");
    try {
      return ParseLeadingNumber(c.text);
    } catch (const AppError&) {
      throw bad(column, c.text, "is out of range");
    }
  }

  std::optional<double> plainNumber(int column) const {
    const WorkbookCell& c = cells_.at(row_, column);
    return c.kind == WorkbookCell::Number ? std::optional<double>(c.number) : std::nullopt;
  }

  int16_t entries(int column) const {
    const double v = number(column);
    const double rounded = std::nearbyint(v);
    if (rounded < 0 || rounded > kVornaMaxEntries)
      throw bad(column, text(column),
                "is not a number of entries from 0 to " + std::to_string(kVornaMaxEntries));
    return static_cast<int16_t>(rounded);
  }

  bool blank(int column) const {
    const WorkbookCell& c = cells_.at(row_, column);
    return c.kind == WorkbookCell::Empty ||
           (c.kind == WorkbookCell::Text && c.text.find_first_not_of(" \t") == std::string::npos);
  }

  BadCell bad(int column, const std::string& value, const std::string& why) const {
    return {"Row " + std::to_string(row_) + ", column " + std::to_string(column) + " (" +
            CellName(row_, column) + "): " + QuotedItem(value, '\'') + " " + why};
  }

 private:
  CellTable& cells_;
  int row_;
};

void BindRow(RowReader& r, int row, ProjectState& p) {
  // The description is put together in place and the title is taken from its cell last: a huge
  // text is held once by the table and once by the project, never more.
  // Four lines: each label followed by the text of its column.
  static constexpr std::pair<const char*, int> kPieces[] = {{"\r\nMine Name: ", 3},
                                                            {", Case Name: ", 2},
                                                            {"\r\nSeam: ", 44},
                                                            {", State/County: ", 46},
                                                            {"/", 47},
                                                            {"\r\nMSHA ID:", 45}};
  std::string& d = p.ProjDescription;
  std::size_t size = 200;
  for (const auto& [label, column] : kPieces) size += r.textSize(column);
  d.clear();
  d.reserve(size);
  d += "Data Import from TESK Database Excel file, row: " + std::to_string(row);
  for (const auto& [label, column] : kPieces) {
    d += label;
    r.appendText(d, column);
  }
  VornaData& v = p.VornaFormData;
  v.EntryHeight = r.number(4);
  v.DepthCover = r.number(5);
  v.XcutAngle = r.number(8);
  v.EntryWidth = r.number(6);
  v.XcutSpacing = r.number(7);
  v.NumberEntries = r.entries(9);
  if (v.NumberEntries == 0) v.NumberEntries = 1;
  for (int k = 1; k <= v.NumberEntries - 1; ++k) v.EntryCenters(k) = r.number(9 + k);
  v.CoalStrength = r.number(32);
  v.UnitWeight = r.number(33);
  v.BreadthAMZ = r.number(20);
  v.AutoAMZ = 1;
  // Only the numbers 1 to 4 set it; any other content leaves File > New's value.
  if (const std::optional<double> loading = r.plainNumber(21);
      loading && (*loading == 1 || *loading == 2 || *loading == 3 || *loading == 4))
    v.LoadingCondition = static_cast<int16_t>(*loading - 1);
  v.ArchFactor = 1.0f;
  v.AutoArch = 1;
  v.ArchFactor = WorkbookArchFactor(v.DepthCover, v);
  v.ActiveGob.Extent = r.number(22);
  v.SideGob1.Extent = r.number(23);
  v.SideGob2.Extent = r.number(24);
  v.SideGob1.BarrierWidth = r.number(25);
  v.SideGob2.BarrierWidth = r.number(26);
  v.SideGob1.SlabCut = r.number(27);
  v.SideGob2.SlabCut = r.number(28);
  v.ActiveGob.AbutmentAngle = r.number(29);
  v.SideGob1.AbutmentAngle = r.number(30);
  v.SideGob2.AbutmentAngle = r.number(31);
  p.ProjTitle = r.takeText(3);
  p.ProjectSaved = false;
  p.ProjectEmpty = false;
}

}  // namespace

void CellTable::set(int row, int column, WorkbookCell cell) {
  if (cell.kind != WorkbookCell::Empty && row > lastRow_) lastRow_ = row;
  cells_[{row, column}] = std::move(cell);
}

const WorkbookCell& CellTable::at(int row, int column) const {
  const auto it = cells_.find({row, column});
  return it == cells_.end() ? kEmptyCell : it->second;
}

WorkbookCell* CellTable::find(int row, int column) {
  const auto it = cells_.find({row, column});
  return it == cells_.end() ? nullptr : &it->second;
}

void CellTable::dropRow(int row) {
  cells_.erase(cells_.lower_bound({row, 0}), cells_.lower_bound({row + 1, 0}));
}

std::optional<std::pair<int, int>> WorkbookRowRange(double boxValue) {
  const double row = std::nearbyint(boxValue);
  if (row == 0) return std::pair{kFirstCaseRow, kFirstCaseRow};
  if (row == 999) return std::pair{kFirstCaseRow, kLastCaseRow};
  if (row >= kFirstCaseRow && row <= kLastCaseRow)
    return std::pair{static_cast<int>(row), static_cast<int>(row)};
  return std::nullopt;
}

std::string CellName(int row, int column) {
  std::string letters;
  for (int c = column; c > 0; c = (c - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
  return letters + std::to_string(row);
}

float WorkbookArchFactor(double depth, const VornaData& v) {
  const float h = static_cast<float>(depth);
  float span = 0;
  for (int k = 1; k <= v.NumberEntries - 1; ++k) span += static_cast<float>(v.EntryCenters(k));
  float factor = 1.0f;
  if (span != 0) {
    if (h > 25) factor = static_cast<float>(1 - 0.28 * std::log(static_cast<double>(h) / span));
    if (h - 80 < span) factor = 1.0f;
  }
  if (factor < 0.28f) factor = 0.28f;
  return factor;
}

WorkbookImport BuildWorkbookCases(CellTable cells, int first, int last, const ProjectState& base,
                                  int16_t unitSystem, const NewProjectOptions& options,
                                  const std::string& extension,
                                  const std::filesystem::path& folder) {
  WorkbookImport out;
  std::map<std::string, int> names;  // file name -> the row that gives it
  for (int row = first; row <= last; ++row) {
    // Whatever becomes of the row, its cells are let go once it is built.
    struct DropRow {
      CellTable& cells;
      int row;
      ~DropRow() { cells.dropRow(row); }
    } drop{cells, row};
    RowReader r(cells, row);
    if (r.blank(1) && r.blank(3)) continue;
    ImportedCase c;
    c.row = row;
    c.project = base;
    int16_t units = unitSystem;
    ResetProject(c.project, units, options, true, false);
    try {
      BindRow(r, row, c.project);
      c.fileName = SafeFileComponent(Format(r.number(1), "000") + "-" + c.project.ProjTitle,
                                     "." + extension);
      // The description as the save will write it: the size of the file is then known before
      // any file is written, and a file the project reader would refuse is never written.
      c.project.ProjDescription = RewrapDescription(c.project.ProjDescription);
      const std::uint64_t bytes =
          ProjectFileSize(c.project, unitSystem, RecordSet::Saved, c.project.currentTag(),
                          c.project.ProjDescription);
      if (bytes > kMaxWholeFileBytes) {
        out.problems.push_back("Row " + std::to_string(row) +
                               ": its project file would be too large to be opened again (" +
                               std::to_string(bytes) + " bytes; at most " +
                               std::to_string(kMaxWholeFileBytes) +
                               " are read); shorten the texts of the row");
        continue;
      }
    } catch (const BadCell& bad) {
      out.problems.push_back(bad.text);
      continue;
    } catch (const AppError& e) {
      out.problems.push_back("Row " + std::to_string(row) + ": " + e.description());
      continue;
    }
    // Two rows of one case number and title give one name: the second would replace the first.
    if (const auto [earlier, fresh] = names.try_emplace(c.fileName, row); !fresh) {
      out.problems.push_back("Row " + std::to_string(row) + ": the file name " +
                             QuotedName(c.fileName) + " was already given by row " +
                             std::to_string(earlier->second));
      continue;
    }
    struct stat existing {};
    if (::lstat((folder / c.fileName).c_str(), &existing) == 0) {
      out.problems.push_back("Row " + std::to_string(row) + ": " + QuotedName(c.fileName) +
                             " already exists in the folder");
      continue;
    }
    out.cases.push_back(std::move(c));
  }
  return out;
}

void WriteWorkbookCases(std::vector<ImportedCase> cases, const std::filesystem::path& folder,
                        const std::function<void(int row)>& written) {
  ProjectState& p = Project();
  DeferredFlush flush;  // the files are made durable once, after the last
  for (ImportedCase& c : cases) {
    p = std::move(c.project);  // each case is held once, however large its texts
    AddHistory(kFileNewHistory);
    p.CurrentFileName = (folder / c.fileName).string();
    FileSave(p);
    if (written) written(c.row);
  }
  flush.finish();
}

}  // namespace tesk
