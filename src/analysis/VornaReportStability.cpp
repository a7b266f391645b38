/*
 * Composes two stability-factor report pages as CR LF text, one for development and retreat and
 * one for the longwall stages, from the last run's stored stage factors and the project's inputs.
 * Each writer replaces its page's text, prints the factors, then collects numbered flags from its
 * own tests and the shared default-note step and turns them into wrapped paragraphs under a
 * warnings heading. Both also write to the shared pillar models, and the step that sets the load
 * units comes last.
 */
#include "analysis/VornaReportStability.h"

#include <algorithm>

#include "project/BatchResults.h"
#include "analysis/ReportLines.h"
#include "analysis/VornaReportNotes.h"
#include "services/Settings.h"
#include "analysis/PillarModelWork.h"
#include "analysis/ReportUnits.h"
#include "project/ProjectState.h"
#include "services/Messages.h"
#include "services/NumberText.h"

namespace tesk {
namespace {

constexpr double FtPerM = 3.280839895013123;

float InFeet(double value) {
  return static_cast<float>(ReportUnitSystem() == 0 ? value : value * FtPerM);
}

}  // namespace

void VORNA_WriteStabilityFactors(int16_t page) {
  std::string& out = ReportPage(page);
  const VornaData& vi = Project().VornaInput;
  PillarModels& models = Models();
  PillarModelWork& w = models.vorna;
  const auto& stageSF = models.results.StageSF;
  const int16_t lc = w.LoadingCase;
  const bool recovery = vi.PillarRecovery == 1;
  const double activeExtent = vi.ActiveGob.Extent;

  out = vi.MultipleSeam != 0 ? std::string() : "[TESK Output]\r\n\r\n";
  out += "[SINGLE SEAM PILLAR SYSTEM STABILITY FACTORS]\r\n\r\n";

  const int16_t round = settings().RoundTESKSF;
  // Slot 0 is a filler so that stage numbers index directly. The warning rules below test these
  // rounded factors, while the batch slots receive the unrounded ones.
  const float sf[3] = {0, RoundSF(stageSF(1), round), RoundSF(stageSF(2), round)};
  // Retreat needs an active gob, a loading case other than 1 and a recovery setting other than 0;
  // the loop's own k <= lc test can still cut the list shorter.
  const int shown = (activeExtent != 0 && lc != 1 && vi.PillarRecovery != 0) ? 2 : 1;
  for (int k = 1; k <= shown && k <= lc; ++k) {
    out += ResultLine(k == 1 ? "Development" : "Retreat", Format(sf[k], "##0.00"));
    BatchResultsStore(12, static_cast<float>(stageSF(1)));
    // Slot 13 is written only when the retreat line is printed; otherwise this page leaves it as
    // it was.
    if (k == 2) BatchResultsStore(13, static_cast<float>(stageSF(2)));
    if (recovery && lc == 3)
      out += (k == 1 ? "*Development loading includes one side gob."
                     : "*Retreat loading includes one side gob.");
    if (recovery && lc == 4)
      out += (k == 1 ? "*Development loading includes two side gobs."
                     : "*Retreat loading includes two side gobs.");
    if (recovery && (lc == 3 || lc == 4)) out += CRLF;
  }

  // Depth and system width in feet, the slenderness ratio, all in 32 bits as the rules compare
  // them; the depth itself is taken to 32 bits first.
  const float depth = static_cast<float>(vi.DepthCover);
  const float dft = InFeet(depth);
  const int n = vi.NumberEntries - 1;
  float width = 0;
  for (int i = 1; i <= n; ++i) width += static_cast<float>(vi.EntryCenters(i));
  const float wft = InFeet(width);
  // Average pillar width over entry height, with both in project units so no conversion is needed:
  // 4 entries at 60 centers, 20 wide and 6 high, give (180 - 60) / (3 * 6) = 6.67.
  const float ratio = static_cast<float>((width - n * vi.EntryWidth) / (n * vi.EntryHeight));
  float minBarrier = 10000;
  bool printedBarrierBelow = false;

  std::string barrier;
  if (recovery && lc >= 3) {
    barrier = "\r\n[BARRIER PILLAR STABILITY FACTORS]\r\n\r\n";
    for (int s = 1; s <= 2; ++s) {
      if (s == 2 && activeExtent == 0) continue;
      barrier += std::string("[") + (s == 1 ? "Development" : "Retreat") + "]\r\n";
      // The loading case gives the number of barriers: case 3 has one side gob, case 4 has two.
      for (int g = 1; g <= lc - 2; ++g) {
        const double value = models.shared.BarrierSF(s)(g);
        barrier += ResultLine(g == 1 ? "FIRST SIDE GOB BARRIER" : "SECOND SIDE GOB BARRIER",
                              Format(value, "##0.00"));
        // The minimum runs over both stages and both sides, on unrounded values, so a barrier of
        // 1.496 still counts as below 1.5.
        minBarrier = std::min(minBarrier, static_cast<float>(value));
        if (value < 1.5) printedBarrierBelow = true;
      }
    }
  }
  out += barrier;
  out += CRLF;

  ReportFlags flags{};
  // Falls in a straight line from 1.5 at 650 ft to 1.3 at 1000 ft, for example 1.4 at 825 ft. Only
  // the rule for that depth band reads it.
  const float suggested = RoundSF(1.5 - 0.2 * (dft - 650.0) / 350.0, round);
  // The rules run on the model's loop index, which is left one past the retreat stage.
  for (w.RowIndex = 1; w.RowIndex <= 2; ++w.RowIndex) {
    // Flags are set and never cleared in this loop, so one stage meeting a rule is enough. The
    // three depth bands do not overlap, so at most one of flags 1 to 3 is set.
    const float s = sf[w.RowIndex];
    if (s < 1.5f && dft <= 650) flags[1] = true;
    // At 825 ft, case 2 and a 400 ft width, a factor of 1.42 passes and 1.35 warns. With side gobs
    // the weakest barrier must also reach 2.0.
    if (s < 1.5f && dft > 650 && dft <= 1000 &&
        ((lc < 3 && !(wft <= 425 && s >= suggested)) ||
         (recovery && lc > 2 && !(minBarrier >= 2.0f && s >= suggested && wft <= 425))))
      flags[2] = true;
    // Below 1000 ft of cover the sliding value gives way to a fixed floor of 1.3, with the same
    // width and barrier limits.
    if (s < 1.5f && dft > 1000 &&
        ((lc < 3 && (s < 1.3f || wft > 425)) ||
         (recovery && lc > 2 && !(s >= 1.3f && minBarrier >= 2.0f && wft <= 425))))
      flags[3] = true;
    if (dft > 650 && recovery && lc > 2 && minBarrier < 1.5f) flags[4] = true;
    if (s < 2.0f && ratio < 4) flags[5] = true;
    // Cover above 2000 ft sets flag 7 as well, so both paragraphs are printed.
    if (activeExtent > 0 && recovery && dft > 2000) flags[6] = true;
    if (activeExtent > 0 && recovery && dft > 1000) flags[7] = true;
  }
  out += CRLF;

  DefaultNoteInputs notes;
  notes.UnitSystem = ReportUnitSystem();
  notes.AutoAMZ = vi.AutoAMZ;
  notes.UnitWeight = vi.UnitWeight;
  notes.CoalStrength = vi.CoalStrength;
  // An angle counts only if the loading case uses its gob: with case 3, a changed angle on the
  // second side gob raises no note.
  notes.AbutmentAngleNotDefault = (vi.ActiveGob.AbutmentAngle != 21 && recovery && lc >= 2) ||
                                  (vi.SideGob1.AbutmentAngle != 21 && recovery && lc >= 3) ||
                                  (vi.SideGob2.AbutmentAngle != 21 && recovery && lc == 4);
  notes.AutoArch = vi.AutoArch;
  notes.ArchFactor = vi.ArchFactor;
  notes.CMRRRegion = Project().YorbInput.CMRRRegion;
  SetDefaultNoteFlags(notes, flags);
  flags[11] = recovery && lc == 4;

  const bool anyFlag = std::any_of(flags.begin() + 1, flags.end(), [](bool f) { return f; });
  // The second test works on the 64-bit barrier value: one just under 1.5 can become 1.5f, leaving
  // flag 4 clear while the heading is still printed.
  if (anyFlag || (printedBarrierBelow && dft > 650)) out += "[WARNINGS]\r\n\r\n";
  for (int f = 1; f <= 14; ++f) {
    if (!flags[f]) continue;
    out += WrappedParagraph(f == 2 ? SuggestedSFParagraph(dft, depth, notes.UnitSystem)
                                   : ReportParagraph(f, notes.UnitSystem));
  }
  out += CRLF;
  AddHistory("Single Seam stability factors calculated");
  VORNA_SetLoadUnits(models, ReportUnitSystem(), settings().OutputStrUnits);
}

int FenuLastStageShown(const FenuData& fi) {
  const double panel1 = fi.SideGob1.Extent;
  const double panel2 = fi.SideGob2.Extent;
  if ((panel1 == 0 && panel2 == 0) || fi.LoadingSelection == 0 || fi.MultipleSeam != 0) return 1;
  // The first panel's extent does not matter once the second is present, so a second panel alone
  // also gives 5.
  return panel2 == 0 ? 3 : 5;
}

void FENU_WriteStabilityFactors(int16_t page) {
  std::string& out = ReportPage(page);
  const FenuData& fi = Project().FenuInput;
  PillarModels& models = Models();
  FenuModelWork& fw = models.fenu;
  const auto& stageSF = models.results.FenuStageSF;
  const double panel1 = fi.SideGob1.Extent;
  const double panel2 = fi.SideGob2.Extent;

  // A selection whose panel has no extent falls back to a smaller layout: selection 3 with only
  // the first panel gives 3, and with neither gives 1.
  switch (fi.LoadingSelection) {
    case 0:
      fw.ReportGobLayout = 1;
      break;
    case 2:
      fw.ReportGobLayout = panel1 > 0 ? 3 : 1;
      break;
    case 3:
      fw.ReportGobLayout = panel2 > 0 ? 4 : (panel1 > 0 ? 3 : 1);
      break;
    default:
      break;  // keeps the layout of the previous report
  }

  out = fi.MultipleSeam != 0 ? std::string() : "[TESK Output]\r\n\r\n";
  out += "[TESK PILLAR STABILITY FACTORS]\r\n\r\n";

  static const char* const names[] = {
      "",        "Development Loading", "Headgate Loading", "Bleeder Loading", "TAILGATE Loading",
      "Isolated"};
  const int last = FenuLastStageShown(fi);
  for (int i = 1; i <= last; ++i)
    out += ResultLine(names[i], Format(RoundSF(stageSF(i), settings().RoundTESKSF), "##0.00"));
  out += CRLF;
  if (last == 5) {
    // The cast drops the fraction, so a CMRR of 47.8 is labelled 47.
    out += ResultLine(
        "Suggested TAILGATE SF based on the CMRR=" + DecimalPointText(static_cast<int>(fi.CMRR)),
        Format(fi.SuggestedTailgateSF, "##0.00"));
    out += CRLF;
  }

  ReportFlags flags{};
  DefaultNoteInputs notes;
  notes.UnitSystem = ReportUnitSystem();
  notes.AutoAMZ = fi.AutoAMZ;
  notes.UnitWeight = fi.UnitWeight;
  notes.CoalStrength = fi.CoalStrength;
  // This is a separate field from the ReportGobLayout set above, and the angle notes follow this
  // one.
  const int16_t layout = fw.GobLayout;
  // Only the panels' angles: the longwall run does not read the active gob's (no box shows it).
  notes.AbutmentAngleNotDefault = (fi.SideGob1.AbutmentAngle != 21 && layout >= 3) ||
                                  (fi.SideGob2.AbutmentAngle != 21 && layout == 4);
  notes.AutoArch = fi.AutoArch;
  notes.ArchFactor = fi.ArchFactor;
  notes.CMRRRegion = Project().FenuYorbInput.CMRRRegion;
  SetDefaultNoteFlags(notes, flags);

  // Half-even at two decimals on both sides, so values equal at the printed precision warn not.
  const bool tailgate =
      fi.LoadingSelection > 0 &&
      RoundHalfEven(fi.SuggestedTailgateSF, 2) > RoundHalfEven(static_cast<float>(stageSF(4)), 2);
  // These numbers must match the list in the printing loop below, or a heading could appear
  // without a paragraph, or a paragraph without its heading.
  const bool anyNote = flags[8] || flags[9] || flags[10] || flags[12] || flags[13] || flags[14];
  if (tailgate || anyNote) out += "[WARNINGS]\r\n\r\n";
  if (tailgate)
    out += WrappedParagraph(
        "Analysis of the TESK longwall data base suggests that the risk of tailgate blockage is "
        "increased when the Tailgate SF is less than the suggested Tailgate SF based on the CMRR.");
  for (int f : {8, 9, 10, 12, 13, 14})
    if (flags[f]) out += WrappedParagraph(ReportParagraph(f, notes.UnitSystem));
  out += CRLF;
  AddHistory("TESK stability factors calculated");
  FENU_SetLoadUnits(models, ReportUnitSystem(), settings().OutputStrUnits);
}

}  // namespace tesk
