/*
 * Turns the project records into line-by-line text and back. One set of visit templates fixes the
 * item order, and LayoutWriter and ItemReader are the two ends that plug into it. Saving builds
 * the whole text in memory, hands it to the atomic file write and only then updates the project.
 * Opening reads the text into a staging copy of the project, which replaces the open one once the
 * read has succeeded. The title and description sit outside the visitors and have their own rules
 * for line breaks and the end marker.
 */
#include "project/ProjectFile.h"

#include <algorithm>
#include <cstdint>

#include <sys/stat.h>

#include "project/ItemReader.h"
#include "services/AppError.h"
#include "services/AtomicFile.h"
#include "services/Messages.h"
#include "services/NumberText.h"
#include "services/SequentialFile.h"
#include "services/StartupDefaults.h"
#include "services/UnitLabels.h"

namespace tesk {

namespace {

constexpr const char* kStartDesc = "##StartDesc##";
constexpr const char* kEndDesc = "##EndDesc##";

// ---------------------------------------------------------------------------
// The layout after the description, item by item. The writer and the reader walk
// the same function, so their orders cannot drift apart.

template <typename IO, typename Record>
void visitGeometry(IO& io, Record& r, int maxEntries) {
  io.number(r.EntryHeight);
  io.number(r.DepthCover);
  io.number(r.XcutAngle);
  io.number(r.EntryWidth);
  io.number(r.XcutSpacing);
  // The count comes before the arrays because their length depends on it: 5 entries give 4
  // centers, then 4 spacings, then 4 angles, and 1 entry gives none.
  const int n = io.entries(r.NumberEntries, maxEntries);
  for (int i = 1; i <= n - 1; ++i) io.number(r.EntryCenters(i));
  for (int i = 1; i <= n - 1; ++i) io.number(r.AdvXcutSpacing(i));
  for (int i = 1; i <= n - 1; ++i) io.number(r.AdvXcutAngles(i));
  io.number(r.CoalStrength);
  io.number(r.UnitWeight);
  io.number(r.BreadthAMZ);
}

// Covers ten items: two for the active gob, then four for each side gob, with side 1 complete
// before side 2.
template <typename IO, typename Record>
void visitGobs(IO& io, Record& r) {
  io.number(r.ActiveGob.Extent);
  io.number(r.ActiveGob.AbutmentAngle);
  for (SideGobRec* s : {&r.SideGob1, &r.SideGob2}) {
    io.number(s->Extent);
    io.number(s->AbutmentAngle);
    io.number(s->BarrierWidth);
    io.number(s->SlabCut);
  }
}

// The two multiple-seam blocks share this body and differ only in their markers, which reveal
// items that have slipped out of place. RunStatus is not among the items, so a project file does
// not carry it.
template <typename IO>
void visitYorb(IO& io, YorbData& y, const char* start, const char* end) {
  io.marker(start);
  io.integer(y.PrevMining);
  io.integer(y.Vertical);
  for (float* f : {&y.Interburden, &y.SeamThickness, &y.GobWidth, &y.RemnantWidth, &y.GobWidth1,
                   &y.GobWidth2, &y.CMRR}) {
    io.number(*f);
  }
  io.integer(y.CMRRRegion);
  io.integer(y.CMRROption);
  io.integer(y.CMRRManual);
  io.marker(end);
}

// Passed by value, yet its members are references: the reader fills the caller's records through
// it, so those records must outlive the walk.
struct RecordRefs {
  TeskData& tesk;
  VornaData& vorna;
  FenuData& fenu;
  YorbData& yorb;
  YorbData& fenuYorb;
};

// Values in the file carry no names, only positions. An item added, dropped or moved here shifts
// all that follow, so files written before the change would be misread or refused at a marker.
template <typename IO>
void visitRecords(IO& io, RecordRefs r) {
  io.marker("##TESK START##");
  io.integer(r.tesk.Method);
  io.integer(r.tesk.PillarRecovery);
  io.integer(r.tesk.MultipleSeam);
  io.marker("##TESK END##");

  VornaData& v = r.vorna;
  io.marker("##VORNA START##");
  visitGeometry(io, v, kVornaMaxEntries);
  for (int16_t* flag : {&v.AutoAMZ, &v.AutoArch, &v.AdvancedGeometry, &v.PillarRecovery,
                        &v.MultipleSeam, &v.LoadingModel, &v.LoadingCondition}) {
    io.integer(*flag);
  }
  io.printSingle(v.ArchFactor);
  visitGobs(io, v);
  io.integer(v.PillarsLeft.FirstRowLeft);
  io.integer(v.PillarsLeft.LastRowLeft);
  io.number(v.PillarsLeft.WidthA);
  io.number(v.PillarsLeft.WidthB);
  // Uses the count already handled with the geometry. The writer's rowsOf maps 0 to 1, which gives
  // no rows, just as the reader gets none after turning that 0 into 1.
  for (int i = 1; i <= io.rowsOf(v.NumberEntries) - 1; ++i)
    io.plainInteger(v.PillarsLeft.PillarLeft(i));
  io.marker("##VORNA END##");

  FenuData& f = r.fenu;
  io.marker("##FENU START##");
  visitGeometry(io, f, kFenuMaxEntries);
  for (int16_t* flag :
       {&f.AutoAMZ, &f.AutoArch, &f.AdvancedGeometry, &f.MultipleSeam, &f.LoadingSelection}) {
    io.integer(*flag);
  }
  io.printSingle(f.ArchFactor);
  visitGobs(io, f);
  io.integer(f.CMRR);
  io.number(f.SuggestedTailgateSF);
  io.marker("##FENU END##");

  visitYorb(io, r.yorb, "##YORB - 1 START##", "##YORB - 1 END##");
  visitYorb(io, r.fenuYorb, "##YORB - 2 START##", "##YORB - 2 END##");
}

// ---------------------------------------------------------------------------
// Writer

class LayoutWriter {
 public:
  // Offers the method names the visitors call on ItemReader, so they compile against either. The
  // references are non-const only to match the reader; nothing here changes a record.
  explicit LayoutWriter(SequentialWriter& w) : w_(w) {}
  void marker(const char* text) { w_.text(text); }
  void integer(int16_t& v) { w_.integer(v); }
  void plainInteger(int16_t& v) { w_.number(v); }
  void number(double& v) { w_.number(v); }
  void number(float& v) { w_.number(v); }
  void printSingle(float& v) { w_.printSingle(v); }
  // The count is written as held; its arrays follow for n - 1 rows, n = 1 when it is 0.
  int entries(int16_t& n, int maxEntries) {
    if (n < 0 || n > maxEntries) {
      throw AppError(9, "Subscript out of range: number of entries " + std::to_string(n) +
                            " is not in 0.." + std::to_string(maxEntries));
    }
    w_.integer(n);
    return rowsOf(n);
  }
  static int rowsOf(int16_t n) { return n == 0 ? 1 : n; }

 private:
  SequentialWriter& w_;
};

std::string withoutLineBreaks(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c != '\r' && c != '\n') out += c;
  }
  return out;
}

// True when the description needs no guard below: no end marker, every line ended by CR LF.
bool writtenAsItIs(std::string_view description) {
  // A marker inside a longer line also counts as a hit. That is harmless, because guardDescription
  // then compares whole lines and leaves such a line alone.
  if (description.find(kEndDesc) != std::string_view::npos) return false;
  for (std::size_t i = 0; i < description.size(); ++i) {
    if (description[i] == '\n' && (i == 0 || description[i - 1] != '\r')) return false;
    if (description[i] == '\r' && (i + 1 == description.size() || description[i + 1] != '\n'))
      return false;
  }
  return true;
}

// A description line that reads as the end marker is written with one leading blank.
std::string guardDescription(std::string_view description) {
  // For a line "a", a lone LF and then the end marker, the loop emits "a", CR LF, a blank and the
  // marker. A break at the very end leaves an empty last line, so that break is kept.
  std::string out;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = description.find_first_of("\r\n", start);
    std::string_view line =
        description.substr(start, end == std::string_view::npos ? end : end - start);
    if (line == kEndDesc) out += ' ';
    out.append(line);
    if (end == std::string_view::npos) break;
    std::size_t next = end + 1;
    // CR LF counts as one break; without this step it would come out as two.
    if (description[end] == '\r' && next < description.size() && description[next] == '\n') ++next;
    out.append("\r\n");
    start = next;
  }
  return out;
}

RecordRefs savedRecords(ProjectState& p) {
  return {p.TeskFormData, p.VornaFormData, p.FenuFormData, p.YorbFormData, p.FenuYorbFormData};
}

bool hasProjectTag(SequentialReader& r) {
  const auto tag = r.readItem();
  return tag && *tag == kProjectFileTag;
}

// A refused file may be one a save left cut off; the newest copy such a save kept is named.
std::string refusedMessage(const std::filesystem::path& path, const std::string& reason) {
  std::string msg = std::string(kInvalidFormatMessage) + "\r\n" + QuotedName(path.string());
  if (!reason.empty()) msg += "\r\n" + reason;
  if (const auto copies = UnfinishedSaveCopies(path); !copies.empty())
    msg += "\r\n" + KeptCopyText(copies.front());
  return msg;
}

// Brings the records in memory in line with what reading the file back would give, where a count
// of 0 becomes 1.
void applyEntryCountInMemory(ProjectState& p, RecordSet set) {
  VornaData& v = set == RecordSet::Saved ? p.VornaFormData : p.VornaInput;
  FenuData& f = set == RecordSet::Saved ? p.FenuFormData : p.FenuInput;
  if (v.NumberEntries == 0) v.NumberEntries = 1;
  if (f.NumberEntries == 0) f.NumberEntries = 1;
}

// The assignments to p come last, so an exception while building the text or writing the file
// leaves the project as it was.
void writeProject(ProjectState& p, RecordSet set, const std::filesystem::path& path,
                  std::string_view tag, ExistingTarget existing) {
  std::string description = RewrapDescription(p.ProjDescription);
  const std::string text = ProjectFileText(p, Units().UnitSystem, set, tag, description);
  WriteFileAtomic(path, text, existing);
  p.ProjDescription = std::move(description);
  p.ProjTitle = withoutLineBreaks(p.ProjTitle);
  applyEntryCountInMemory(p, set);
}

// The file with `title` (already without line breaks) and `description` (already guarded).
std::string layoutText(const ProjectState& p, int16_t unitSystem, RecordSet set,
                       std::string_view tag, std::string_view title, std::string_view description) {
  const bool saved = set == RecordSet::Saved;
  // Copies, because the visitors take non-const references while p is const here.
  TeskData tesk = saved ? p.TeskFormData : p.TeskInput;
  VornaData vorna = saved ? p.VornaFormData : p.VornaInput;
  FenuData fenu = saved ? p.FenuFormData : p.FenuInput;
  YorbData yorb = saved ? p.YorbFormData : p.YorbInput;
  YorbData fenuYorb = saved ? p.FenuYorbFormData : p.FenuYorbInput;

  SequentialWriter w;
  // The records take a few kilobytes; the title and description may be large.
  w.reserve(title.size() + description.size() + 65536);
  w.text(tag);
  w.integer(unitSystem);
  w.text(title);
  w.text(kStartDesc);
  w.text(description);
  w.text(kEndDesc);
  LayoutWriter io(w);
  visitRecords(io, {tesk, vorna, fenu, yorb, fenuYorb});
  return w.take();
}

}  // namespace

std::string ProjectFileText(const ProjectState& p, int16_t unitSystem, RecordSet set,
                            std::string_view tag, std::string_view description) {
  const std::string title = withoutLineBreaks(p.ProjTitle);
  if (writtenAsItIs(description)) return layoutText(p, unitSystem, set, tag, title, description);
  return layoutText(p, unitSystem, set, tag, title, guardDescription(description));
}

std::uint64_t ProjectFileSize(const ProjectState& p, int16_t unitSystem, RecordSet set,
                              std::string_view tag, std::string_view description) {
  // Counted, not built: the title and description of a huge file are not copied for it.
  const std::uint64_t lineBreaks =
      static_cast<std::uint64_t>(std::count(p.ProjTitle.begin(), p.ProjTitle.end(), '\r') +
                                 std::count(p.ProjTitle.begin(), p.ProjTitle.end(), '\n'));
  const std::uint64_t descriptionBytes =
      writtenAsItIs(description) ? description.size() : guardDescription(description).size();
  // The empty title and description still produce their lines, so only their own bytes are added.
  // A title of A, CR, LF, B has 4 bytes, 2 of them line breaks, and adds 2, which is what
  // withoutLineBreaks would leave.
  return layoutText(p, unitSystem, set, tag, {}, {}).size() + p.ProjTitle.size() - lineBreaks +
         descriptionBytes;
}

void ReadProjectText(std::string_view text, ProjectState& staging, int16_t& unitSystem) {
  SequentialReader r{std::string(text)};
  if (!hasProjectTag(r)) ItemReader::fail("");
  ItemReader io(r);
  int16_t units = 0;
  io.integer(units);
  // An unknown unit system does not refuse the file; a 7, for instance, falls back to 0.
  unitSystem = (units == 0 || units == 1) ? units : 0;
  const auto title = r.readLine();
  if (!title) ItemReader::fail("the file ends before the title");
  staging.ProjTitle = *title;
  auto description = ReadDescription(r, kProjFileFormatProject, true);
  if (!description)
    ItemReader::fail("the description has no end marker \"" + std::string(kEndDesc) + "\"");
  staging.ProjDescription = std::move(*description);
  // Fills the saved set only; the working set is left to CopyAfterOpen.
  visitRecords(io, savedRecords(staging));
  // Values above the last loading case are lowered instead of refused, so a 9 becomes 3.
  if (staging.VornaFormData.LoadingCondition > 3) staging.VornaFormData.LoadingCondition = 3;
  if (staging.FenuFormData.LoadingSelection > 3) staging.FenuFormData.LoadingSelection = 3;
}

bool FileOpen(ProjectState& p, const std::filesystem::path& path,
              const NewProjectOptions& options) {
  // The name first, so that whatever reading the file raises or refuses follows it.
  AddHistory("Opening: " + QuotedName(path.string()));
  auto refuse = [&path](const std::string& reason) {
    ShowMessage(refusedMessage(path, reason), MbOk);
    return false;
  };
  // Then the tag: a file of another kind is refused before it is read whole.
  if (ReadFileTag(path) != std::optional<std::string>(kProjectFileTag)) return refuse("");
  std::string text;
  try {
    text = DecodeFileText(ReadFileBytes(path));
  } catch (const FileTooLargeError& e) {
    return refuse(TooLargeReason(e, "a project file"));
  }
  // The reset and the read both work on this copy, so a refusal or an exception halfway leaves the
  // open project and its unit system unchanged. The reset must come first, because it would wipe
  // out what the read stores.
  ProjectState staging = p;
  int16_t stagedUnits = Units().UnitSystem;
  ResetProject(staging, stagedUnits, options, false, true);
  try {
    ReadProjectText(text, staging, stagedUnits);
  } catch (const ProjectFormatError& e) {
    return refuse(e.what());
  }
  staging.CurrentFileName = path.string();
  staging.ProjFileFormat = kProjFileFormatProject;
  staging.ProjectSaved = true;
  staging.ProjectEmpty = false;
  staging.UnitsLocked = true;
  // Run on the staging copy, so that the saved and the working set change together when p is
  // replaced.
  CopyAfterOpen(staging);
  p = std::move(staging);
  Units().UnitSystem = stagedUnits;
  AddHistory(kFileNewHistory);
  return true;
}

bool FileSave(ProjectState& p) {
  // A failed write throws past the lines below, so ProjectSaved and the history change only after
  // the file has been written.
  writeProject(p, RecordSet::Saved, p.CurrentFileName, p.currentTag(), ExistingTarget::KeepLinks);
  p.ProjectSaved = true;
  AddHistory("Saving: " + QuotedName(p.CurrentFileName));
  return true;
}

bool FileSaveTmp(ProjectState& p, const std::filesystem::path& path) {
  struct stat st {};
  // lstat looks at the name itself, where stat would follow the link. For a path that does not
  // exist the call fails and the write goes ahead.
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
    throw ErrorFromErrno(EACCES, path.string());
  writeProject(p, RecordSet::Working, path, kWorkCopyTag, ExistingTarget::ReplaceName);
  AddHistory("Saving TMP: " + QuotedName(path.string()));
  return true;
}

}  // namespace tesk
