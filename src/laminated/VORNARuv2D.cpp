/*
 * Runs the laminated development model from the working record to finished report pages.
 * RunLaminatedModel clears the pages, lets RunVORNARuv write the input line and call the library,
 * adds the traditional run for loading model 2, and then has the result file read into VorqNumbers
 * and laid out as text. The result path is shared through VorqResultPath, so RunVORNARuv has to
 * come before either page writer. Failures travel as LaminatedStep values: an AppError caught in a
 * step becomes RunTimeError or SolutionFailed, and the pages are emptied so that no partial report
 * remains.
 */
#include "laminated/VORNARuv2D.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

#include "analysis/PillarModelWork.h"
#include "analysis/ReportUnits.h"
#include "analysis/TraditionalAnalysis.h"
#include "analysis/VornaReportPages.h"
#include "laminated/SolverCall.h"
#include "project/LabelTables.h"
#include "project/ProjectState.h"
#include "project/WorkFiles.h"
#include "services/AppError.h"
#include "services/AtomicFile.h"
#include "services/DataFolders.h"
#include "services/Messages.h"
#include "services/NumberText.h"
#include "services/SequentialFile.h"
#include "services/Settings.h"
#include "services/TextFormat.h"
#include "services/UnitLabels.h"

namespace tesk {

namespace {

namespace fs = std::filesystem;

constexpr const char* kCRLF = "\r\n";
// The array in VorqNumbers is one longer, as index 0 stays unused, and the short-file message in
// ReadVorqResultFile spells the count out. All three have to change together.
constexpr int kVorqNumbers = 44;

LaminatedStep Done() { return {LaminatedStatus::Done, 0, {}}; }
LaminatedStep Failed(std::string reason) {
  return {LaminatedStatus::SolutionFailed, 0, std::move(reason)};
}
LaminatedStep RunTime(const AppError& e) {
  return {LaminatedStatus::RunTimeError, e.number(), e.description()};
}

// The path builders append the file name directly, so a folder text has to end with its separator.
// Empty text marks an unknown mode, which RunVORNARuv turns into NoWorkFolderError.
std::string Folder(int16_t iOptDir) {
  switch (iOptDir) {
    case 0:
      return Folders().AppPath;
    case 1:
      return PrivateTempFolder();
    case 2:
      return "/";
    case 3:
      return Folders().UserTempPath;
    default:
      return {};
  }
}

// Same name with "_VORQ.log" for the library's reason of a failure.
std::string LogPathOf(const std::string& resultPath) {
  const std::string suffix = "_VORQ";
  // The last match counts, so a title that itself contains the suffix stays whole:
  // "a_VORQ_VORQ.CSV" gives "a_VORQ_VORQ.log". A path without the suffix gives empty text, which
  // RemoveIfThere and LogLine both accept.
  const size_t at = resultPath.rfind(suffix);
  return at == std::string::npos ? std::string()
                                 : resultPath.substr(0, at + suffix.size()) + ".log";
}

// Removes a file that may be there; false (with errno) when it is there and cannot be removed.
bool RemoveIfThere(const std::string& path) {
  if (path.empty()) return true;
  return std::remove(path.c_str()) == 0 || errno == ENOENT;
}

// Gives the first line only. A missing or empty log gives empty text, and the failure message then
// goes without a reason. The file is opened in binary, so a CR before the line end is still there
// and is stripped.
std::string LogLine(const std::string& logPath) {
  std::ifstream in(logPath, std::ios::binary);
  std::string line;
  if (!in || !std::getline(in, line)) return {};
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  return line;
}

void ClearPages(int last) {
  for (int p = 1; p <= last; ++p) Project().OutBuf(p).clear();
}

std::string Sf(double value) { return AlignRightVar(Format(value, "##0.00"), 6); }

}  // namespace

std::string LaminatedStep::message() const {
  switch (status) {
    case LaminatedStatus::RunTimeError:
      return "Error VORNAParm: " + reason;
    case LaminatedStatus::SolutionFailed:
      return "Laminated solution failed: " + reason;
    default:
      return {};
  }
}

std::string GetVORQFileName(std::string_view projectPath, std::string_view extension,
                            int16_t iOptDir) {
  const std::string folder = Folder(iOptDir);
  if (folder.empty()) return {};
  return folder + GetFileName(projectPath, true) + std::string(extension);
}

std::string GetVORQFileName(std::string_view projectPath, std::string_view extension) {
  return GetVORQFileName(projectPath, extension, settings().iOptDir);
}

std::string GetVORQCsvFileName(std::string_view projectPath, std::string_view extension,
                               int16_t iOptDir) {
  const std::string folder = Folder(iOptDir);
  if (folder.empty()) return {};
  return folder + GetFileName(projectPath, true) + "_VORQ" + std::string(extension);
}

std::string GetVORQCsvFileName(std::string_view projectPath, std::string_view extension) {
  return GetVORQCsvFileName(projectPath, extension, settings().iOptDir);
}

// The fields are positional, so adding, dropping or moving one shifts the meaning of all that
// follow. The 52 are made up of 2 zeros, 6 entry and cover values, 9 centers, the loading
// condition, 3 extents, 2 barrier widths, 2 slab cuts, 12 constants, 7 values from the unit system
// to the abutment angles, 6 pillars-left values and 2 zeros.
std::string VORNARuvInputLine(const VornaData& v, int16_t unitSystem) {
  std::string line = "0,0,";
  const auto add = [&line](const auto& value) { line += DecimalPointText(value) + ","; };
  add(v.EntryHeight);
  add(v.DepthCover);
  add(v.EntryWidth);
  add(v.XcutSpacing);
  add(v.XcutAngle);
  add(v.NumberEntries);
  // All nine centers are written whatever the number of entries, which keeps the later fields in
  // place.
  for (int i = 1; i <= 9; ++i) add(v.EntryCenters(i));
  // The record counts loading conditions from 0 and the file from 1, the same shift as r in
  // VORNARuv_WritePages. The sum is an int, hence the cast back to 16 bits.
  add(static_cast<int16_t>(v.LoadingCondition + 1));
  add(v.ActiveGob.Extent);
  add(v.SideGob1.Extent);
  add(v.SideGob2.Extent);
  add(v.SideGob1.BarrierWidth);
  add(v.SideGob2.BarrierWidth);
  add(v.SideGob1.SlabCut);
  add(v.SideGob2.SlabCut);
  line += " 0,0,0, 0,0,0, 0,0,0, 0,1,0,";
  add(unitSystem);
  add(v.CoalStrength);
  add(v.UnitWeight);
  add(v.BreadthAMZ);
  add(v.ActiveGob.AbutmentAngle);
  add(v.SideGob1.AbutmentAngle);
  add(v.SideGob2.AbutmentAngle);
  const VornaPillarsLeftRec& left = v.PillarsLeft;
  const int last = v.NumberEntries - 1;
  add(left.PillarLeft(1));
  // There is one pillar fewer than entries, so 5 entries write PillarLeft(4) as the last one. With
  // a single entry, last is 0 and a 0 is written, so the subscript stays within 1 to 10.
  add(last >= 1 && last <= 10 ? left.PillarLeft(last) : int16_t{0});
  add(left.RowA);
  add(left.RowB);
  add(left.RibToRibA);
  add(left.RibToRibB);
  // add puts a comma after each value, so the closing zeros are written directly and the line ends
  // without one.
  line += "0,0";
  return line + kCRLF;
}

bool WriteVORNARuvInput(const std::string& path, const VornaData& v, int16_t unitSystem) {
  return static_cast<bool>(runProtected([&] {
    WriteFileAtomic(path, VORNARuvInputLine(v, unitSystem), ExistingTarget::ReplaceName);
  }));
}

VornaRunFunction BindVORNARuv(const fs::path& programFolder, const std::string& fileName) {
  // The cast is unchecked: VornaRunFunction has to match the signature the library really exports.
  return reinterpret_cast<VornaRunFunction>(
      BindLibraryEntry(programFolder, fileName, kLaminatedEntryName));
}

std::string& VorqResultPath() {
  static std::string path;
  return path;
}

LaminatedStep RunVORNARuv(const std::string& libraryFile) {
  ProcessHostMessages();
  const ProjectState& p = Project();
  std::string input;
  try {
    input = GetVORQFileName(p.CurrentFileName, ".VORQ");
    VorqResultPath() = GetVORQCsvFileName(p.CurrentFileName, ".CSV");
    // Both paths are needed before anything is deleted or written; an unknown folder mode leaves
    // them empty.
    if (input.empty() || VorqResultPath().empty()) throw NoWorkFolderError();
    // A failed run must never show an earlier run's figures or reason.
    for (const std::string& old : {VorqResultPath(), LogPathOf(VorqResultPath())}) {
      if (!RemoveIfThere(old)) throw ErrorFromErrno(errno, old);
    }
  } catch (const AppError& e) {
    return RunTime(e);
  }
  // The old result and log are gone by now, so a failure here leaves no earlier figures to be
  // read.
  if (!WriteVORNARuvInput(input, p.VornaInput, Units().UnitSystem))
    return {LaminatedStatus::InputNotWritten, 0, {}};
  int16_t result = 0;
  try {
    const VornaRunFunction library = BindVORNARuv(ExecutableFolder(), libraryFile);
    result = library(input.c_str());
  } catch (const AppError& e) {
    return RunTime(e);
  }
  ProcessHostMessages();
  // Zero is the failure code of this library, the reverse of YorbRuv, where 0 means success.
  if (result != 0) return Done();
  const std::string why = LogLine(LogPathOf(VorqResultPath()));
  return Failed("the library reported a failure" + (why.empty() ? std::string() : ": " + why));
}

LaminatedStep ReadVorqResultFile(const std::string& path, VorqNumbers& out) {
  // Starts from zeros, so no number of an earlier read survives. After a failure, out holds
  // whatever was read up to that point, and callers have to go by the returned step.
  out = VorqNumbers{};
  try {
    SequentialReader reader = SequentialReader::fromFile(path, true);
    // The header line is dropped unread; only its absence matters, as that means an empty file.
    if (!reader.readLine()) {
      return Failed("the result file " + path + " is empty");
    }
    for (int i = 1; i <= kVorqNumbers; ++i) {
      const std::optional<std::string> item = reader.readNumberItem();
      // i is the number being looked for, so an end at i = 13 is reported as 12 numbers.
      if (!item) {
        return Failed("the result file " + path + " ends after " + std::to_string(i - 1) +
                      " of 44 numbers");
      }
      if (!IsNumericText(*item)) {
        return Failed("number " + std::to_string(i) + " of the result file " + path +
                      " is not a number: " + QuotedItem(*item));
      }
      const double value = ParseLeadingNumber(*item);
      // The pages keep all but the two system factors as 32-bit values.
      out.value[static_cast<size_t>(i)] =
          (i == 10 || i == 11) ? value : static_cast<double>(static_cast<float>(value));
      // Tested after the narrowing, because a value such as 1e39 is finite as a double but not as
      // a 32-bit float.
      if (!std::isfinite(out(i))) {
        return Failed("number " + std::to_string(i) + " of the result file " + path +
                      " is out of range");
      }
    }
  } catch (const AppError& e) {
    // A missing or unreadable file, or a number beyond the range of a double.
    return Failed(e.number() == 6 ? "a number of the result file " + path + " is out of range"
                                  : "the result file cannot be read: " + e.description());
  }
  return Done();
}

void VORNARuv_WritePages(const VorqNumbers& x, bool withTraditional) {
  ProjectState& p = Project();
  const VornaData& v = p.VornaInput;
  const LabelTables& t = Labels();
  const int unitSystem = Units().UnitSystem;
  const int r = v.LoadingCondition + 1;
  // A second stage is reported only from loading condition 2 on and with a nonzero active gob
  // extent. Side rows begin at condition 3 with one side, and condition 4 has two.
  const int stages = (r >= 2 && v.ActiveGob.Extent != 0) ? 2 : 1;
  const int sides = r >= 4 ? 2 : (r >= 3 ? 1 : 0);
  // The note table alternates between the two side-gob conditions: condition 3 uses entries 0 and
  // 2 for stages 1 and 2, condition 4 uses 1 and 3. Other conditions have no note.
  const auto note = [&](int stage) -> std::string {
    if (r == 3) return t.SideGobNote(2 * stage - 2) + kCRLF;
    if (r == 4) return t.SideGobNote(2 * stage - 1) + kCRLF;
    return {};
  };
  const PillarModels& trad = Models();

  // Page 1: stability factors, the laminated ones alone or beside the traditional ones.
  std::string page;
  if (!withTraditional) {
    page = std::string("[TESK-RUV STABILITY FACTORS]") + kCRLF + kCRLF;
  } else {
    page = std::string("[VORNA STABILITY FACTORS]") + kCRLF + std::string(45, ' ') + "TESK-RUV" +
           std::string(3, ' ') + "TESK-TRADITIONAL" + kCRLF;
  }
  for (int st = 1; st <= stages; ++st) {
    // Stage 1 is number 10 and stage 2 number 11, the two values ReadVorqResultFile keeps in
    // double precision.
    page += AlignLeftDots(t.StageName(st - 1), 45) + Sf(x(9 + st));
    if (withTraditional) page += std::string(10, ' ') + Sf(RoundSF(trad.results.StageSF(st)));
    page += kCRLF + note(st);
  }
  if (withTraditional) page += kCRLF;
  // Barrier (12..15) and remnant (16..19) sections: per stage, per side.
  for (int remnant = 0; remnant < 2; ++remnant) {
    if (sides > 0) {
      const char* title =
          remnant ? "REMNANT PILLAR STABILITY FACTORS" : "BARRIER PILLAR STABILITY FACTORS";
      page += std::string(kCRLF) + "[" + (withTraditional ? "" : "TESK-RUV ") + title + "]" +
              kCRLF + kCRLF;
      for (int st = 1; st <= stages; ++st) {
        page += "[" + t.StageName(st - 1) + "]" + kCRLF;
        // The numbers run by side first and by stage within a side, while the page runs by stage.
        // Side 2 at stage 1 is therefore 12 + 2 + 0 = 14 for a barrier and 18 for a remnant.
        for (int s = 1; s <= sides; ++s) {
          const LabelTable& label = remnant ? t.RemnantName : t.BarrierName;
          page +=
              AlignLeftDots(label(s - 1), 45) + Sf(x((remnant ? 16 : 12) + 2 * (s - 1) + (st - 1)));
          if (withTraditional) {
            page += std::string(10, ' ');
            if (!remnant) page += Sf(trad.shared.BarrierSF(st)(s));
            // The traditional remnant factor is indexed by side alone and stands beside stage 2;
            // at stage 1 its column stays blank.
            if (remnant && st == 2) page += Sf(trad.vorna.RemnantSF(s));
          }
          page += kCRLF;
        }
      }
    }
    if (withTraditional) page += kCRLF;
  }
  if (!withTraditional) page += kCRLF;
  p.OutBuf(1) = page;

  const std::string L = UnitLabels(unitSystem, 0);
  const std::string S = unitSystem == 1 ? "(Pa)" : "(psi)";
  const std::string F = unitSystem == 1 ? "(kN)" : "(tons)";
  // Scales the loads to the unit in the heading: with tons, a load of 500000 is printed as 250.
  const double D = unitSystem == 1 ? 1000 : 2000;

  // Page 2: pillars.
  page = std::string("[PILLAR PARAMETERS]") + kCRLF + kCRLF;
  page += std::string("PILLAR         ENTRY        PILLAR        PILLAR") + kCRLF;
  page += std::string("              CENTER         WIDTH      STRENGTH") + kCRLF;
  page += AlignRight(L, 20) + AlignRight(L, 14) + AlignRight(S, 14) + kCRLF;
  // The strengths are numbers 20 to 28, so at most nine pillars fit; a tenth would read the first
  // barrier value. The width is the center distance less the entry width: 60 and 18 give 42.
  for (int i = 1; i <= v.NumberEntries - 1 && i <= 9; ++i) {
    page += AlignRight(Format(i, "0"), 6) + AlignRight(Format(v.EntryCenters(i), "##0.00"), 14) +
            AlignRight(Format(v.EntryCenters(i) - v.EntryWidth, "##0.00"), 14) +
            AlignRight(Format(x(19 + i), "##0.00"), 14) + kCRLF;
  }
  p.OutBuf(2) = page + kCRLF + kCRLF;

  // Pages 3 and 4: barriers (29..36) and remnants (37..44).
  for (int remnant = 0; remnant < 2; ++remnant) {
    page = std::string(remnant ? "[REMNANT PILLAR PARAMETERS]" : "[BARRIER PILLAR PARAMETERS]") +
           kCRLF + kCRLF;
    page += std::string(remnant ? "REMNANT" : "BARRIER") +
            "               AREA      STRENGTH          LOAD          LOAD" + kCRLF;
    page +=
        std::string("PILLAR                                     DEVELOPMENT       RETREAT") + kCRLF;
    page += AlignRight(L + "x" + L, 26) + AlignRight(S, 14) + AlignRight(F, 14) +
            AlignRight(F, 14) + kCRLF;
    for (int s = 1; s <= sides; ++s) {
      // Each side owns four numbers in the order strength, area, development load, retreat load.
      // Side 2 of the barriers starts at 33 and side 2 of the remnants at 41, ending at 44. The
      // page prints the area before the strength.
      const int first = (remnant ? 37 : 29) + 4 * (s - 1);
      // A side row carries no line end of its own, so the second row has to break the line first;
      // the end of the page is added after the loop.
      if (s == 2) page += kCRLF;
      page += AlignLeft(t.SideName(s - 1), 12) + AlignRight(Format(x(first + 1), "0"), 14) +
              AlignRight(Format(x(first), "0"), 14) +
              AlignRight(Format(x(first + 2) / D, "0"), 14) +
              AlignRight(Format(x(first + 3) / D, "0"), 14);
    }
    p.OutBuf(3 + remnant) = page + kCRLF + kCRLF;
  }
}

namespace {

LaminatedStep WriteResults(bool withTraditional) {
  Project().OutBuf(1).clear();
  VorqNumbers numbers;
  LaminatedStep step = ReadVorqResultFile(VorqResultPath(), numbers);
  if (!step.ok()) {
    ClearPages(4);
    return step;
  }
  try {
    // The pages are stored one after another, so an error on the way could leave new and old pages
    // side by side; the handler empties all four.
    VORNARuv_WritePages(numbers, withTraditional);
  } catch (const AppError& e) {
    ClearPages(4);
    return RunTime(e);
  }
  return step;
}

}  // namespace

LaminatedStep VORNARuv_WriteResults() { return WriteResults(false); }

LaminatedStep VORNARuv_WriteResultsWithTrad() { return WriteResults(true); }

namespace {

constexpr const char* kCautionMessage =
    "Results from the Traditional Overburden VORNA will be included in the results without any "
    "warnings. Results should be used with caution.";

}  // namespace

LaminatedStep RunLaminatedModel(int16_t loadingModel, ProgressSink* progress,
                                const std::string& libraryFile,
                                const TraditionalPagesRun& traditional) {
  ProjectState& p = Project();
  ClearPages(6);
  p.VornaInput.MultipleSeam = 0;
  // Clears six pages, not just the four of the laminated writer, because the traditional run may
  // already have filled its own.
  const auto fail = [](LaminatedStep step) {
    ClearPages(6);
    return step;
  };
  LaminatedStep step = RunVORNARuv(libraryFile);
  if (!step.ok()) return fail(step);
  if (loadingModel == 2 && traditional) {
    // The given run has told the user why it refused, so the step carries no reason and message()
    // stays empty.
    if (!traditional(progress)) return fail({LaminatedStatus::TraditionalRefused, 0, {}});
    ShowMessage(kCautionMessage);
  } else if (loadingModel == 2) {
    const AnalysisRun trad = RunVornaAnalysis(SeamPass::SingleSeam, progress);
    if (trad.status == AnalysisRunStatus::Refused)
      return fail({LaminatedStatus::TraditionalRefused, 0, {}});
    if (!trad.ok())
      return fail({LaminatedStatus::RunTimeError, trad.errorNumber, trad.errorDescription});
    try {
      // The traditional pages have to be written first: the laminated writer then replaces pages 1
      // to 4 and takes its comparison column from the results this run left in Models().
      VORNA_WriteReportPages(1);
    } catch (const AppError& e) {
      return fail(RunTime(e));
    }
    ShowMessage(kCautionMessage);
  }
  step = loadingModel == 2 ? VORNARuv_WriteResultsWithTrad() : VORNARuv_WriteResults();
  if (!step.ok()) return fail(step);
  // The laminated writer stops at page 4, so in a comparison page 5 still holds what the
  // traditional run put there.
  p.OutBufLastPage = loadingModel == 2 ? 5 : 4;
  return step;
}

}  // namespace tesk
