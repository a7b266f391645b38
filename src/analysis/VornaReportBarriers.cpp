/*
 * Builds the text of two report pages from the finished results in the global vorna model: barrier
 * pillars, and remnant barriers with any pillars left in the side gobs. Both take their size from
 * LoadingCase: up to 2 there is no side to describe and the page says none, 3 gives one side and 4
 * gives two. Side tables are indexed from 1, so loading case 3 is side 1. The two writers share
 * the row markers and their footnotes, and both use the model's own RowIndex as loop counter, so
 * writing a page changes the model.
 */
#include "analysis/VornaReportBarriers.h"

#include "analysis/PillarModelWork.h"
#include "project/ProjectState.h"
#include "services/NumberText.h"
#include "analysis/ReportLines.h"

namespace tesk {
namespace {

const char* const OrdinalNames[] = {"First", "Second"};
const char* const BleederNotes[] = {" *Includes contribution from row 'A' bleeder pillar",
                                    "**Includes contribution from row 'B' bleeder pillar"};

// "*" after the first side's row when row A is left in place, "**" after the second's for row B.
std::string RowMarker(int side) {
  const VornaPillarsLeftRec& left = Project().VornaInput.PillarsLeft;
  if (side == 1 && left.FirstRowLeft == 1) return "*";
  if (side == 2 && left.LastRowLeft == 1) return "**";
  return {};
}

// The width covers the whole right-aligned column and has to match the width in the header line
// above it, or the figures drift from their titles.
std::string Sci(double value, int width) { return AlignRight(Format(value, "#.00E+00"), width); }

// Prints a footnote only for a side whose row carries a marker. The caller passes the number of
// sides shown, so a row left beyond that number gets no note.
void WriteBleederNotes(std::string& out, int sides) {
  for (int s = 1; s <= sides; ++s)
    if (!RowMarker(s).empty()) out += BleederNotes[s - 1] + std::string(CRLF);
}

}  // namespace

void VORNA_WriteBarrierPillars(int16_t page) {
  std::string& out = ReportPage(page);
  PillarModels& models = Models();
  PillarModelWork& w = models.vorna;
  const PillarShared& sh = models.shared;
  const int k = w.LoadingCase;
  out = "[BARRIER PILLAR PARAMETERS]\r\n\r\n";
  // Only the heading and the none line are written here, because every table below starts at
  // loading case 3.
  if (k <= 2) {
    out += "***none***\r\n\r\n\r\n";
    return;
  }
  const std::string load = w.LoadUnitLabel;
  out += "BARRIER       WIDTH       STRENGTH      LOAD-BEARING\r\n";
  out += " PILLAR" + AlignRight(LengthLabel(), 12) + AlignRight(w.StressUnitLabel, 15) +
         AlignRightVar("CAPACITY" + load, 18) + std::string(CRLF);
  // LoadingCase must not exceed 4: case 4 gives s = 2, the last entry of OrdinalNames. The counter
  // is model state and ends at k + 1, so nothing after the loop may rely on its former value.
  for (w.RowIndex = 3; w.RowIndex <= k; ++w.RowIndex) {
    const int s = w.RowIndex - 2;
    out += AlignRight(OrdinalNames[s - 1], 7) +
           AlignRight(Format(sh.ModelBarrierWidth(s), "0.00"), 12) +
           AlignRight(Format(w.BarrierStrength(s), "##0.00"), 15) + Sci(w.BarrierCapacity(s), 18) +
           RowMarker(s) + std::string(CRLF);
  }
  WriteBleederNotes(out, k - 2);
  out += "\r\n\r\n";

  const char* const stages[] = {"Development", "Retreat"};
  for (int i = 1; i <= 2; ++i) {
    // An active gob extent of 0 means no retreat loads to show, so the page ends after the
    // development block.
    if (i == 2 && Project().VornaInput.ActiveGob.Extent == 0) continue;
    out += std::string("[BARRIER PILLAR LOADS - ") + stages[i - 1] + "]\r\n";
    // The header's 15 + 21 characters equal a row's 20 for the label plus 16 for the value, so the
    // first barrier's column ends at 52 - 16 = 36 and the second's at 52.
    out += AlignLeft("LOAD" + load, 15) + AlignRightVar("1st BARRIER", 21);
    if (k == 4) out += AlignRightVar("2nd BARRIER", 16);
    out += CRLF;
    // Writes one load line with a value per side. The value function receives the side number, 1
    // for RowIndex 3 and 2 for RowIndex 4. The loop uses the shared RowIndex, so this must not be
    // called from inside another loop that counts with it.
    auto row = [&](const char* label, auto value, const char* pattern) {
      out += AlignLeft(label, 20);
      for (w.RowIndex = 3; w.RowIndex <= k; ++w.RowIndex)
        out += AlignRight(Format(value(w.RowIndex - 2), pattern), 16);
      out += CRLF;
    };
    row(
        "Tributary Area", [&](int s) { return w.BarrierTribLoad(i)(s); }, "#.00E+00");
    // Retreat only. The figure is the sum of the slab cut load and the load the remnant passes to
    // the barrier; the second part is printed alone as LFBAR on the remnant page.
    if (i == 2)
      row(
          "Front Abutment", [&](int s) { return w.SlabCutLoad(2)(s) + w.RemnantToBarrier(2)(s); },
          "#.00E+00");
    row(
        "Side Abutment", [&](int s) { return w.BarrierAbutLoad(i)(s); }, "#.00E+00");
    row(
        "Pressure Arch", [&](int s) { return w.ArchShedLoad(i)(s); }, "#.00E+00");
    row(
        "TOTAL", [&](int s) { return w.BarrierLoad(i)(s); }, "#.00E+00");
    if (k == 4) out += CRLF;
    row(
        "Stability Factor", [&](int s) { return sh.BarrierSF(i)(s); }, "#0.00");
    // Transfers are indexed by loading case, not by side, hence s + 2: side 1 reads entry 3.
    row(
        "LTRANSBAR", [&](int s) { return w.BarrierTransfer(i)(s + 2); }, "#.00E+00");
    out += "\r\n\r\n";
  }
  if (w.GobExtent(2) == 0) out += "\r\n\r\n\r\n";
}

void VORNA_WriteRemnantPillars(int16_t page) {
  std::string& out = ReportPage(page);
  PillarModelWork& w = Models().vorna;
  const int k = w.LoadingCase;
  out = "[PARAMETERS FOR REMNANT BARRIER PILLARS AND PILLARS LEFT IN SIDE GOB]\r\n\r\n";
  if (k <= 2) {
    out += "***none***\r\n\r\n\r\n";
    return;
  }
  const std::string load = w.LoadUnitLabel;
  const std::string length = LengthLabel();
  out += "[REMNANT BARRIER PILLARS BETWEEN GOBS - DATA]\r\n";
  out += "REMNANT       WIDTH      LENGTH        LOAD BEARING\r\n";
  out += " PILLAR" + AlignRight(length, 12) + AlignRight(length, 12) +
         AlignRightVar("CAPACITY" + load, 20) + std::string(CRLF);
  // The length column prints FrontHalfBase, one value for the model, so both remnants show the
  // same length while width and capacity vary by side.
  for (w.RowIndex = 3; w.RowIndex <= k; ++w.RowIndex) {
    const int s = w.RowIndex - 2;
    out += AlignRight(OrdinalNames[s - 1], 7) +
           AlignRight(Format(w.RemnantBarrierWidth(s), "###0.0"), 12) +
           AlignRight(Format(w.FrontHalfBase, "#0.00"), 12) + Sci(w.RemnantCapacity(s), 20) +
           RowMarker(s) + std::string(CRLF);
  }
  WriteBleederNotes(out, k - 2);

  out += CRLF;
  out += "REMNANT    TOTAL LOAD     STABILITY       LFBAR   LTRANSREM\r\n";
  out += " PILLAR" + AlignRightVar(load, 14) + AlignRightVar("FACTOR", 14) +
         AlignRightVar(load, 12) + AlignRightVar(load, 12) + std::string(CRLF);
  for (w.RowIndex = 3; w.RowIndex <= k; ++w.RowIndex) {
    const int s = w.RowIndex - 2;
    out += AlignRight(OrdinalNames[s - 1], 7) + Sci(w.RemnantLoad(2)(s), 14) +
           AlignRight(Format(w.RemnantSF(s), "#0.00"), 14) + Sci(w.RemnantToBarrier(2)(s), 12) +
           Sci(w.RemnantTransferZone(2)(s + 2), 12) + std::string(CRLF);
  }
  out += CRLF;

  // Flags 13 and 14 mark rows A and B as left in place. With neither set the page ends here,
  // without the second table or its footnote.
  if (w.RowLeftFlag(13) != 1.0 && w.RowLeftFlag(14) != 1.0) return;
  out += "[PARAMETERS FOR PILLARS LEFT IN SIDE GOB]\r\n";
  out += " PILLAR  STRENGTH    LOAD BEARING   TRIBUTARY      EXCESS\r\n";
  out += "    ROW                  CAPACITY        AREA        LOAD\r\n";
  out += "       " + AlignRight(w.StressUnitLabel, 10) + AlignRightVar(load, 16) +
         AlignRightVar(load, 12) + AlignRightVar(load, 12) + std::string(CRLF);
  const char* const letters[] = {"A", "B"};
  // Goes by the flags and not by k: s = 1 tests flag 13 for row A, s = 2 tests flag 14 for row B.
  // The star closing each row refers to the footnote below the table.
  for (int s = 1; s <= 2; ++s) {
    if (w.RowLeftFlag(12 + s) != 1.0) continue;
    out += std::string("      ") + letters[s - 1] +
           AlignRight(Format(w.LeftPillarStrength(s), "###0.0"), 10) +
           Sci(w.LeftPillarCapacity(s), 16) + Sci(w.LeftPillarTribLoad(s), 12) +
           Sci(w.LeftPillarSpare(s), 12) + "*\r\n";
  }
  out += "*Adjusted for effective length of the remnant barrier.\r\n";
}

}  // namespace tesk
