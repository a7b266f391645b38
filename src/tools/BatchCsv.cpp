/*
 * Turns a CSV file of development cases into one saved project and one analysis per accepted line,
 * plus a results file beside the input. RunBatchCsv drives it: ReadBatchRecord cuts the text into
 * records, CheckBatchRecord vets the numbers, BindBatchRecord copies them into the shared
 * Project(), and the host saves and runs that project. The run leaves its figures in the shared
 * Batch() slots, which BatchResultsLine formats and ResultsAppender writes out before the next
 * case overwrites them. Binding relies on the check having passed and on the project having just
 * been reset. A bad line or failed case is noted and the loop goes on, while an unwritable results
 * file ends the run.
 */
#include "tools/BatchCsv.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <map>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "project/BatchResults.h"
#include "analysis/PillarModelWork.h"
#include "services/AppError.h"
#include "services/AtomicFile.h"
#include "services/DataFolders.h"
#include "services/DeferredFlush.h"
#include "services/Messages.h"
#include "services/NumberText.h"
#include "services/Settings.h"
#include "services/Utf8.h"

namespace tesk {

namespace {

namespace fs = std::filesystem;

std::string FieldCount(int line, int count) {
  return "Line " + std::to_string(line) + ": " + std::to_string(count) + " fields, " +
         std::to_string(kBatchFieldCount) + " expected";
}

// An empty string counts as blank too, since the search then finds nothing.
bool BlankText(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

// Fields taken as numbers; 2, 3, 34 and 37 are texts or unused.
bool IsNumberField(int n) { return n == 1 || (n >= 4 && n <= 33) || n == 35 || n == 36 || n >= 38; }
// Fields stored as Singles.
bool IsSingleField(int n) { return n == 32 || n == 36 || n >= 40; }

// Bounds are inclusive and apply to the value after rounding to a whole number.
struct IntegerRange {
  int field;
  int low;
  int high;
};
constexpr IntegerRange kIntegerFields[] = {{9, 1, 10}, {19, 1, 4}, {33, 0, 1},
                                           {35, 0, 1}, {38, 0, 1}, {39, 0, 1}};

// Throws AppError on text that is not a number. CheckBatchRecord catches this and turns it into a
// problem text; the other callers rely on that check having passed.
double Number(const BatchRecord& r, int n) { return ParseLeadingNumber(r.field(n)); }
// The cast is defined only for values a float can hold, which is why the check compares these
// fields with FLT_MAX first.
float Single(const BatchRecord& r, int n) { return static_cast<float>(Number(r, n)); }
int16_t Integer(const BatchRecord& r, int n) { return RoundToInt16(Number(r, n)); }

// The results file after its header: complete lines appended one write each; a failed write
// is cut back to the last complete line.
class ResultsAppender {
 public:
  // Opens an existing file only, as there is no O_CREAT: the header must have been written before.
  // O_NOFOLLOW makes the open fail if the path itself is a symbolic link.
  explicit ResultsAppender(const fs::path& path) : path_(path.string()) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
    if (fd_ < 0) throw ErrorFromErrno(errno, path_);
    struct stat info {};
    if (::fstat(fd_, &info) != 0) throw ErrorFromErrno(errno, path_);
    // The header's length is the first cut-back point, so a failed first line leaves the header
    // intact.
    size_ = info.st_size;
  }
  ~ResultsAppender() {
    if (fd_ >= 0) ::close(fd_);
  }
  ResultsAppender(const ResultsAppender&) = delete;
  ResultsAppender& operator=(const ResultsAppender&) = delete;

  // A write may take only part of the line, so the loop goes on from the bytes already written.
  // The line counts as complete only when all of it is out.
  void append(const std::string& line) {
    std::size_t written = 0;
    while (written < line.size()) {
      const ssize_t n = ::write(fd_, line.data() + written, line.size() - written);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        // A write of zero bytes sets no errno, so it is reported as a full disk instead of looping
        // forever.
        const int err = n < 0 ? errno : ENOSPC;
        if (::ftruncate(fd_, size_) !=
            0) { /* the cut is best effort; the error below is what counts */
        }
        throw ErrorFromErrno(err, path_);
      }
      written += static_cast<std::size_t>(n);
    }
    // Moved on only after the whole line is written: until then size_ marks the end of the
    // previous line, which is where a failure truncates.
    size_ += static_cast<off_t>(line.size());
  }
  void finish() {
    if (::fsync(fd_) != 0) throw ErrorFromErrno(errno, path_);
  }

 private:
  std::string path_;
  int fd_ = -1;
  off_t size_ = 0;
};

// For failures that end the run; problems of single lines go through ShowSummary instead.
void ShowRunError(const std::string& what, const std::string& description) {
  ShowMessage(what + description, MbOk | MbIconStop, Titles().ErrorTitle);
}

// One closing message for the lines that were skipped or failed.
void ShowSummary(const BatchCsvOutcome& outcome) {
  // Keeps the message box to a readable height: with 23 problems it lists 20 and adds "... and 3
  // more".
  constexpr std::size_t kListed = 20;
  std::string text = std::to_string(outcome.problems.size()) +
                     " line(s) of the batch file were skipped or failed:";
  for (std::size_t i = 0; i < outcome.problems.size() && i < kListed; ++i)
    text += "\r\n" + outcome.problems[i];
  if (outcome.problems.size() > kListed)
    text += "\r\n... and " + std::to_string(outcome.problems.size() - kListed) +
            " more (see the history)";
  ShowMessage(text, MbOk | MbIconExclamation);
}

}  // namespace

// Reads up to 44 items and notes whether the line ended with the last one. Too few items, or a
// 44th that does not end its line, gives BadLine. The outer loop repeats only for blank lines.
BatchRead ReadBatchRecord(SequentialReader& in) {
  BatchRead result;
  while (!in.atEnd()) {
    // Taken before any item is read, because a quoted field may contain line ends and move the
    // reader's line number on.
    const int line = in.lineNumber();
    BatchRecord& r = result.record;
    r.line = line;
    int count = 0;
    bool lineEnded = false;
    while (count < kBatchFieldCount) {
      std::optional<std::string> item = in.readItem();
      if (!item) break;  // end of the text (or inside an unclosed quote)
      r.fields[static_cast<std::size_t>(count++)] = std::move(*item);
      if (in.atLineStart() || in.atEnd()) {
        lineEnded = true;
        break;
      }
    }
    if (count == 1 && lineEnded && BlankText(r.fields[0]))
      continue;  // a blank line holds no record
    if (count < kBatchFieldCount) {
      result.kind = BatchRead::BadLine;
      result.problem = FieldCount(line, count);
      return result;
    }
    // All 44 fields are there but the line goes on. The rest is read to get the true count for the
    // message and to bring the cursor to the next line: with 46 fields, two more items are read
    // and 46 is reported.
    if (!lineEnded) {
      while (in.readItem()) {
        ++count;
        if (in.atLineStart()) break;
      }
      result.kind = BatchRead::BadLine;
      result.problem = FieldCount(line, count);
      return result;
    }
    result.kind = BatchRead::Record;
    return result;
  }
  result.kind = BatchRead::End;
  return result;
}

bool IsDevelopmentCase(const BatchRecord& record) { return record.field(37).starts_with("Devel"); }

// Two passes: first every numeric field must parse and fit, then the whole-number fields must lie
// in range. An unreadable field 30 is therefore reported before an out-of-range field 9.
std::string CheckBatchRecord(const BatchRecord& record) {
  const std::string where = "Line " + std::to_string(record.line) + ", field ";
  for (int n = 1; n <= kBatchFieldCount; ++n) {
    if (!IsNumberField(n)) continue;
    double v = 0;
    try {
      v = Number(record, n);
    } catch (const AppError&) {
      return where + std::to_string(n) + ": " + QuotedItem(record.field(n), '\'') +
             " is not a valid number";
    }
    if (IsSingleField(n) && std::fabs(v) > FLT_MAX)
      return where + std::to_string(n) + ": " + QuotedItem(record.field(n), '\'') + " is too large";
  }
  for (const IntegerRange& f : kIntegerFields) {
    const double v = Number(record, f.field);
    // The range test looks at the rounded value, as an Integer is what gets bound: for field 9,
    // 10.4 becomes 10 and passes, 10.6 becomes 11 and is refused.
    const double rounded = std::nearbyint(v);
    if (rounded < f.low || rounded > f.high)
      return where + std::to_string(f.field) + ": Value " +
             QuotedItem(record.field(f.field), '\'') +
             " is outside input range. Valid range is: " + std::to_string(f.low) + "-" +
             std::to_string(f.high);
  }
  return {};
}

// Also the source of the project's file name, so field 2 may bring in characters a file name
// cannot hold; SafeFileComponent cleans them there.
std::string BatchCaseName(const BatchRecord& record) {
  return Format(Number(record, 1), "000") + "-" + record.field(2);
}

// Needs a record that passed CheckBatchRecord. It sets only the fields listed, so anything else
// keeps what the reset before it left.
void BindBatchRecord(const BatchRecord& r, ProjectState& p, int16_t projectPillarRec,
                     int16_t projectMultiSeam) {
  p.ProjDescription = BatchCaseName(r);
  p.ProjTitle = r.field(3);
  p.TeskFormData.Method = 0;
  // The header's two flags come from the program's options, whereas the flags of the same names in
  // VornaFormData below come from fields 38 and 39 of the record.
  p.TeskFormData.PillarRecovery = projectPillarRec;
  p.TeskFormData.MultipleSeam = projectMultiSeam;

  VornaData& v = p.VornaFormData;
  v.EntryHeight = Number(r, 4);
  v.DepthCover = Number(r, 5);
  v.EntryWidth = Number(r, 6);
  v.XcutSpacing = Number(r, 7);
  v.XcutAngle = Number(r, 8);
  v.NumberEntries = Integer(r, 9);
  // Centre 1 comes from field 10 and centre 9 from field 18. All nine are copied whatever the
  // number of entries.
  for (int i = 1; i <= 9; ++i) v.EntryCenters(i) = Number(r, 9 + i);
  // The file counts loading conditions from 1 and the project from 0, so 1..4 is stored as 0..3.
  v.LoadingCondition = static_cast<int16_t>(Integer(r, 19) - 1);
  v.ActiveGob.Extent = Number(r, 20);
  v.SideGob1.Extent = Number(r, 21);
  v.SideGob2.Extent = Number(r, 22);
  v.SideGob1.BarrierWidth = Number(r, 23);
  v.SideGob2.BarrierWidth = Number(r, 24);
  v.SideGob1.SlabCut = Number(r, 25);
  v.SideGob2.SlabCut = Number(r, 26);
  v.ActiveGob.AbutmentAngle = Number(r, 27);
  v.SideGob1.AbutmentAngle = Number(r, 28);
  v.SideGob2.AbutmentAngle = Number(r, 29);
  v.CoalStrength = Number(r, 30);
  v.UnitWeight = Number(r, 31);
  v.PillarRecovery = Integer(r, 38);
  v.MultipleSeam = Integer(r, 39);
  // From here to WidthB the values are fixed, since the record has no fields for them.
  v.BreadthAMZ = 0.0;
  v.AutoAMZ = 1;
  v.ArchFactor = 1.0f;
  v.AutoArch = 1;
  v.AdvancedGeometry = 0;
  v.PillarsLeft.FirstRowLeft = 0;
  v.PillarsLeft.LastRowLeft = 0;
  v.PillarsLeft.WidthA = 0;
  v.PillarsLeft.WidthB = 0;

  YorbData& y = p.YorbFormData;
  y.Interburden = Single(r, 32);
  y.Vertical = Integer(r, 33);
  y.PrevMining = Integer(r, 35);
  y.CMRR = Single(r, 36);
  y.GobWidth = Single(r, 40);
  y.RemnantWidth = Single(r, 41);
  y.GobWidth1 = Single(r, 42);
  y.GobWidth2 = Single(r, 43);
  y.SeamThickness = Single(r, 44);
  p.ProjectEmpty = false;
}

std::string SafeFileComponent(std::string_view name, std::string_view extension) {
  // At most 255 bytes are kept, and the one after them is looked at: a huge name is not copied.
  // The look stops on a character boundary, so no character is cut in two before it is cleaned.
  if (name.size() > 256) name = name.substr(0, Utf8CharStart(name, 256));
  std::string stem;
  stem.reserve(name.size());
  // Stays true only while nothing but dots has been seen: "..a.b" becomes "__a.b", with the inner
  // dot kept.
  bool leading = true;
  for (std::size_t i = 0; i < name.size();) {
    const char c = name[i];
    // Control characters (C1 included) and bidirectional controls: a name the program makes
    // neither drives a terminal nor turns the text around it wherever it is shown.
    const std::size_t hidden = HiddenCharacterAt(name, i).bytes;
    const bool bad = hidden > 0 || c == '/' || c == '\\' || (leading && c == '.');
    leading = leading && c == '.';
    if (bad) {
      stem += '_';
      // A hidden character may take several bytes; all are skipped together so that it yields a
      // single "_".
      i += hidden > 0 ? hidden : 1;
    } else {
      stem += c;
      ++i;
    }
  }
  if (stem.empty()) stem.push_back('_');
  // The extension's bytes come off the 255 first: ".tes" leaves 251 for the stem. The cut moves
  // back to a character start, so the stem can end up a few bytes shorter.
  const std::size_t limit = extension.size() < 255 ? 255 - extension.size() : 1;
  if (stem.size() > limit) stem.resize(Utf8CharStart(stem, limit));
  return stem + std::string(extension);
}

// Inner quotes are doubled: 6" seam is written as "6"" seam".
std::string CsvCell(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string CsvTextCell(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  // The leading tab needs its own test, because the search for the first character skips tabs.
  // Blanks before a sign do not hide it: "  =A1" still gets the apostrophe.
  const bool formulaLike = text.starts_with('\t') || text.starts_with('\r') ||
                           (first != std::string_view::npos &&
                            std::string_view("=+-@\r").find(text[first]) != std::string_view::npos);
  if (!formulaLike) return CsvCell(text);
  std::string out = "\"'";
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string BatchResultsLine(std::string_view id, std::string_view mine,
                             const IndexedArray<float, 1, 20>* slots, std::string_view note) {
  // A case number such as -7 stays a number; the texts are never left to a spreadsheet to evaluate.
  std::string line =
      (IsNumericText(id) ? CsvCell(id) : CsvTextCell(id)) + "," + CsvTextCell(mine) + ",";
  // Covers all columns but the last, each followed by its comma, so a line without slots has as
  // many cells as a full one. The last column is added after the loop because it uses another
  // number format.
  for (std::size_t k = 0; k + 1 < BatchResultColumns.size(); ++k) {
    if (slots)
      line += DecimalPointText((*slots)(BatchResultColumns[k]));
    else if (k == 0)
      line += CsvTextCell(note);
    line += ",";
  }
  if (slots) line += PrintFormSingle((*slots)(BatchResultColumns.back()));
  return line + "\r\n";
}

fs::path BatchResultsPath(const fs::path& input) {
  return input.parent_path() / ("Results-" + GetFileName(input.string(), true) + ".csv");
}

// The input is opened first, so an unreadable one leaves an earlier results file untouched. The
// results file is replaced only once the case folder is known to exist.
BatchCsvOutcome RunBatchCsv(const fs::path& input, const fs::path& rootDataPath,
                            BatchCsvHost& host) {
  BatchCsvOutcome outcome;
  std::optional<SequentialReader> in;
  try {
    in.emplace(SequentialReader::fromFile(input));
  } catch (const AppError& e) {
    ShowRunError("The batch file could not be read: ", e.description());
    return outcome;
  }
  const fs::path caseFolder = rootDataPath / "TESK";
  std::error_code ec;
  // Makes one level only, so rootDataPath must exist already. The error code is not tested here:
  // an existing folder is fine, and the canonical call below reports one that is absent.
  fs::create_directory(caseFolder, ec);
  fs::path canonicalFolder = fs::canonical(caseFolder, ec);
  if (ec || !fs::is_directory(canonicalFolder)) {
    ShowRunError("The folder for the case projects could not be made: ",
                 QuotedName(caseFolder.string()));
    return outcome;
  }
  const fs::path resultsPath = BatchResultsPath(input);
  std::optional<ResultsAppender> results;
  try {
    // The header replaces any earlier results file in one step; only then can the appender open
    // it, as it does not create files.
    WriteFileAtomic(resultsPath, std::string(kBatchResultsHeader) + "\r\n");
    results.emplace(resultsPath);
  } catch (const AppError& e) {
    ShowRunError("The results file could not be written: ", e.description());
    return outcome;
  }
  outcome.ran = true;
  in->readLine();  // the header

  // Each problem goes to the history at once and into the list for the closing message, which
  // shows only the first ones.
  auto problem = [&](const std::string& text) {
    AddHistory(text);
    outcome.problems.push_back(text);
  };
  std::map<std::string, int> caseLines;  // case number as in the file name -> line of its case
  // The case projects are made durable once for the whole run, not one by one.
  DeferredFlush flush;
  try {
    for (;;) {
      const BatchRead read = ReadBatchRecord(*in);
      if (read.kind == BatchRead::End) break;
      if (read.kind == BatchRead::BadLine) {
        problem(read.problem + "; skipped");
        continue;
      }
      const BatchRecord& r = read.record;
      const std::string lineText = "Line " + std::to_string(r.line);
      if (!IsDevelopmentCase(r)) {
        problem(lineText + ": case kind " + QuotedItem(r.field(37), '\'') +
                " is not a development case; skipped");
        continue;
      }
      if (const std::string bad = CheckBatchRecord(r); !bad.empty()) {
        problem(bad + "; skipped");
        continue;
      }
      // The number names the project file: a second case with it would replace the first one's.
      const std::string number = Format(Number(r, 1), "000");
      // The number is claimed before the case runs, so a case that fails still blocks a later one
      // with its number. Lines skipped by the checks above claim nothing.
      if (const auto [earlier, fresh] = caseLines.try_emplace(number, r.line); !fresh) {
        const std::string note =
            "Case number already used on line " + std::to_string(earlier->second) + "; not run";
        problem(lineText + ": case number " + QuotedItem(r.field(1), '\0') +
                " was already used on line " + std::to_string(earlier->second) + "; not run");
        results->append(BatchResultsLine(r.field(1), r.field(2), nullptr, note));
        continue;
      }
      ++outcome.cases;
      bool done = false;
      std::string failure;
      // Holds a failure within its own case, so the loop goes on to the next line. The append to
      // the results file stands outside, because its failure must end the run.
      try {
        host.FileNew();
        Batch().ClearCaseSlots();
        Models().results.SFResults(5) = 0;
        ProjectState& p = Project();
        BindBatchRecord(r, p, settings().ProjectPillarRec, settings().ProjectMultiSeam);
        const fs::path target = canonicalFolder / SafeFileComponent(p.ProjDescription, ".tes");
        // Resolving the path follows symbolic links: a link in the folder that leads elsewhere
        // gets another parent and is refused. The weak form is needed because the project file
        // usually does not exist yet.
        if (fs::weakly_canonical(target).parent_path() != canonicalFolder)
          throw AppError(52, "the project name leads out of the folder " +
                                 QuotedName(canonicalFolder.string()));
        p.CurrentFileName = target.string();
        // A failed save does not stop the analysis, which works on the project in memory; the case
        // can still deliver results, and the save is listed as a problem.
        if (!host.FileMenuSave())
          failure = "the project " + QuotedName(target.string()) + " was not saved; ";
        done = host.RunCase();
      } catch (const std::exception& e) {
        failure = ToAppError(e).description() + "; ";
      }
      if (done) {
        ++outcome.done;
        // Drops the closing "; ", which is there only to join the text to the sentence added when
        // the case did not run.
        if (!failure.empty()) failure.resize(failure.size() - 2);
      } else {
        failure += "the case " + BatchCaseName(r) + " did not run to its results";
      }
      if (!failure.empty()) problem(lineText + ": " + failure);
      results->append(
          BatchResultsLine(r.field(1), r.field(2), done ? &Batch().BatchResults : nullptr));
    }
    // Forces the lines to disk before the run goes on to flush the projects.
    results->finish();
  } catch (const AppError& e) {
    ShowRunError("The results file could not be written: ", e.description());
    return outcome;
  }
  try {
    flush.finish();
  } catch (const AppError& e) {
    ShowRunError("The case projects could not be written to disk: ", e.description());
    return outcome;
  }
  if (!outcome.problems.empty()) ShowSummary(outcome);
  return outcome;
}

}  // namespace tesk
