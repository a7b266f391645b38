/*
 * Writes the pillar-system data page and the pillar parameters page for both analyses. The VORNA
 * and FENU writers take figures from their own model and pass them to common helpers:
 * WriteSystemHead for the opening lines, WriteParameterTables for the two row tables. Those
 * helpers replace the page text, so they have to run before anything is appended. The stage driver
 * and the stability-factor page come first, since the latter settles the units and scaling of the
 * loads printed here. The parameter writers use the model's RowIndex as counter, and the VORNA
 * pages also store two results for the batch tools.
 */
#include "analysis/VornaReportPillarData.h"

#include <algorithm>

#include "project/BatchResults.h"
#include "analysis/PillarModelWork.h"
#include "project/ProjectState.h"
#include "services/NumberText.h"
#include "services/Settings.h"
#include "analysis/ReportLines.h"
#include "analysis/VornaReportStability.h"

namespace tesk {
namespace {

const char* const StageNames[] = {"Development", "Retreat"};

// Lines shared by the two pillar-system data pages up to the extraction ratio.
struct SystemDataLines {
  // The writers fill this struct by position. The five numbers are all double, so two of them
  // swapped would still compile and print under the wrong labels; keep the order when adding a
  // field.
  const char* widthLabel;
  const char* ratioLabel;
  double depth, width, breadth, area, extraction;  // depth and width in one unit for the ratio
};

// The activeArea argument is read only when retreat is true, which lets the longwall page pass 0
// for it.
void WriteSystemHead(std::string& out, const SystemDataLines& d, const std::string& length,
                     const std::string& area, bool retreat, double activeArea) {
  out = "[DATA ABOUT THE PILLAR SYSTEM]\r\n\r\n";
  out += DottedLine(d.widthLabel, d.width, "##0.0", length);
  // A zero width drops the ratio line instead of dividing by it. A depth of 800 over a width of
  // 200 prints 4.0.
  if (d.width != 0) out += DottedLine(d.ratioLabel, d.depth / d.width, "##0.0");
  out += DottedLine("Pillar System Breadth", d.breadth, "##0.0", length);
  out += DottedLine("Pillar System Area", d.area, "##0.0", area);
  if (retreat) out += DottedLine("Pillar System Area for Retreat", activeArea, "##0.0", area);
  out += DottedLine("Extraction Ratio within the Pillar System", d.extraction, "##0.00");
}

// The two tables of a pillar parameters page, rows 1..rows, and the blank line after them.
template <class RowValue>
void WriteParameterTables(std::string& out, int rows, const std::string& length,
                          const std::string& stressUnit, const std::string& loadUnit,
                          RowValue value, int16_t& rowIndex) {
  // The value function is called with a column number and a row: 0 is the entry center, 1 and 2
  // the minimum and maximum dimension, 3 the area, 4 the strength and 5 the capacity. Both callers
  // must keep to this numbering.
  out = "[PILLAR PARAMETERS]\r\n\r\n";
  out += "PILLAR         ENTRY       MINIMUM       MAXIMUM\r\n";
  out += "              CENTER     DIMENSION     DIMENSION\r\n";
  out +=
      AlignRight(length, 20) + AlignRight(length, 14) + AlignRight(length, 14) + std::string(CRLF);
  // The counter is the model's own RowIndex, passed by reference, and stands at rows + 1 after
  // each loop. The value function gets a local copy of the row, so it does not depend on that
  // member.
  for (rowIndex = 1; rowIndex <= rows; ++rowIndex) {
    const int i = rowIndex;
    out += AlignRight(Format(i, "0"), 6) + AlignRight(Format(value(0, i), "##0.00"), 14) +
           AlignRight(Format(value(1, i), "##0.00"), 14) +
           AlignRight(Format(value(2, i), "##0.00"), 14) + std::string(CRLF);
  }
  out += CRLF;
  out += "PILLAR          AREA      STRENGTH  LOAD-BEARING\r\n";
  out += "                                        CAPACITY\r\n";
  // The trimmed label is used on both sides of the star so that the area unit reads as one word
  // within its column.
  const std::string trimmed = TrimText(length);
  out += AlignRightVar(trimmed + "*" + trimmed, 20) + AlignRight(stressUnit, 14) +
         AlignRight(loadUnit, 14) + std::string(CRLF);
  for (rowIndex = 1; rowIndex <= rows; ++rowIndex) {
    const int i = rowIndex;
    out += AlignRight(Format(i, "0"), 6) + AlignRight(Format(value(3, i), "#.00E+00"), 14) +
           AlignRight(Format(value(4, i), "##0.00"), 14) +
           AlignRight(Format(value(5, i), "#.00E+00"), 14) + std::string(CRLF);
  }
  out += CRLF;
}

// The closing blank lines are written whether or not the reminder is switched on; only the hint
// itself depends on the setting.
void WritePlotReminder(std::string& out) {
  if (settings().PrintPlotReminder == 1) {
    out += CRLF;
    out += "To view the distribution of Pillar Load Bearing Capacity\r\n";
    out += "select 'View Plots->Settings->Pillar Load Bearing Capacity'\r\n";
  }
  out += "\r\n\r\n";
}

}  // namespace

void VORNA_WritePillarSystemData(int16_t page) {
  std::string& out = ReportPage(page);
  const VornaData& vi = Project().VornaInput;
  const PillarModelWork& w = Models().vorna;
  const bool r = vi.PillarRecovery == 1;
  const int k = w.LoadingCase;
  const std::string length = LengthLabel();
  const std::string trimmed = TrimText(length);
  const std::string area = length + "*" + trimmed;
  const std::string load = w.LoadUnitLabel;
  const std::string perLength = load + "/" + trimmed;

  WriteSystemHead(out,
                  {"Panel Width", "Depth to Panel Width Ratio", vi.DepthCover, w.SystemWidth,
                   w.ModelBreadth, w.AMZArea, w.ExtractionRatio},
                  length, area, r, w.ActiveArea);
  // Writing this page has an effect beyond its text: the extraction ratio goes to batch slot 15,
  // narrowed to float.
  BatchResultsStore(15, static_cast<float>(w.ExtractionRatio));
  out +=
      DottedLine("Tributary Area Load on the Pillar System", w.DevelopmentLoad, "#.00E+00", load);
  if (r)
    out += DottedLine("Trib. Area Load on the Pillar System (retreat)", w.ActiveDevLoad, "#.00E+00",
                      load);
  // The conditions build on each other: loading case 2 prints the front abutment alone, 3 adds the
  // first side and 4 the second. The load index is the loading case itself.
  if (r && k > 1) {
    out += DottedLine("Front Abutment Load", w.SideAbutmentLoad(2), "##0", perLength);
    if (k > 2) {
      out += DottedLine("First Side Abutment Load", w.SideAbutmentLoad(3), "##0", perLength);
      if (k > 3)
        out += DottedLine("Second Side Abutment Load", w.SideAbutmentLoad(4), "##0", perLength);
    }
  }
  out += CRLF;
  if (r && k > 1) {
    // Here the side factors are indexed by side, so BarrierRFactor(1) belongs to the abutment load
    // at index 3 and BarrierRFactor(2) to the one at index 4.
    out += DottedLine("R-FACTOR For Front Abutment", w.AMZRFactor, "##0.000");
    if (k > 2) {
      out += DottedLine("R-FACTOR For First Side Abutment", w.BarrierRFactor(1), "##0.000");
      if (k > 3)
        out += DottedLine("R-FACTOR For Second Side Abutment", w.BarrierRFactor(2), "##0.000");
    }
  }
  out += CRLF;

  // The retreat block follows the stability page's rule (flag not 0), not the flag-is-1 rule above.
  const int blocks = (vi.ActiveGob.Extent != 0 && k != 1 && vi.PillarRecovery != 0) ? 2 : 1;
  // Applied at printing time to the starred lines only. With a factor of 0.8 a tributary load of
  // 1000 prints as 800. The LTRANSBAR and TOTAL lines carry no star and are printed as stored, so
  // multiplying them as well would contradict the footnote.
  const double f = w.ModelArchFactor;
  for (int i = 1; i <= blocks; ++i) {
    const std::string stage = UpperText(StageNames[i - 1]);
    out += stage + " LOADINGS ON THE PILLAR SYSTEM" + load + std::string(CRLF);
    // Development takes the load on the whole system, retreat the ActiveDevLoad figure, which is
    // the one shown as the retreat tributary load further up.
    out += DottedLine("Tributary Area*", f * (i == 1 ? w.DevelopmentLoad : w.ActiveDevLoad),
                      "#.00E+00");
    if (i == 2) out += DottedLine("Front abutment load*", f * w.AbutmentLoad(2)(2), "#.00E+00");
    // Side loads appear in the development block too, whenever the loading case includes a side
    // gob. The LTRANSREM lines are limited to i = 2 because they read the stage 2 table directly.
    if (k >= 3) {
      out += DottedLine("1st Side Abutment load*", f * w.AbutmentLoad(i)(3), "#.00E+00");
      if (i == 2)
        out +=
            DottedLine("1st Side Barrier LTRANSREM*", f * w.RemnantTransferZone(2)(3), "#.00E+00");
      out += DottedLine("1st Side Barrier LTRANSBAR", w.BarrierTransfer(i)(3), "#.00E+00");
    }
    if (k >= 4) {
      out += DottedLine("2nd Side Abutment load*", f * w.AbutmentLoad(i)(4), "#.00E+00");
      if (i == 2)
        out +=
            DottedLine("2nd Side Barrier LTRANSREM*", f * w.RemnantTransferZone(2)(4), "#.00E+00");
      out += DottedLine("2nd Side Barrier LTRANSBAR", w.BarrierTransfer(i)(4), "#.00E+00");
    }
    // The total is read for the run's own loading case k in both blocks, not summed from the lines
    // above.
    out += DottedLine("TOTAL " + stage, w.StageLoad(i)(k), "#.00E+00");
    out += "*Adjusted by Pressure Arch Factor\r\n\r\n";
  }
  out += CRLF;
  // The explanations are added only when a retreat block was printed, and each is wrapped
  // separately so that it starts on its own line.
  if (blocks == 2) {
    for (const char* note : {"R-Factor for front abutment is the percent of the total front "
                             "abutment load that is applied to the AMZ.",
                             "R-Factor for side abutment is the percent of the total side abutment "
                             "load that is applied to the barrier "
                             "pillar (the remainder is applied to the AMZ).",
                             "LTRANSBAR is the load transferred to the AMZ from the barrier pillar "
                             "between the side and active gob if "
                             "the barrier's SF is less than 1.5.",
                             "LTRANSREM is the load transferred to the AMZ from the remnant "
                             "barrier between the side and active gob if "
                             "the remnant's SF is less than 1.5."})
      out += WrapText(note, 70) + std::string(CRLF);
    out += CRLF;
  }
}

void FENU_WritePillarSystemData(int16_t page) {
  std::string& out = ReportPage(page);
  const FenuData& fi = Project().FenuInput;
  const FenuModelWork& fw = Models().fenu;
  const std::string length = LengthLabel();
  const std::string trimmed = TrimText(length);
  const std::string load = fw.LoadUnitLabel;
  const std::string perLength = load + "/" + trimmed;
  // The gob layout chosen for the report decides which side lines appear: above 2 the first side,
  // above 3 the second as well.
  const int layout = fw.ReportGobLayout;

  WriteSystemHead(out,
                  {"Pillar System Width", "Depth to Pillar System Width Ratio", fi.DepthCover,
                   fw.SystemWidth, fw.ModelBreadth, fw.AMZArea, fw.ExtractionRatio},
                  length, length + "*" + trimmed, false, 0);
  out +=
      DottedLine("Tributary Area Load on the Pillar System", fw.DevelopmentLoad, "#.00E+00", load);
  if (layout > 2) {
    out += DottedLine("First Side Abutment Load", fw.SideAbutmentLoad(3), "##0", perLength);
    if (layout > 3)
      out += DottedLine("Second Side Abutment Load", fw.SideAbutmentLoad(4), "##0", perLength);
  }
  out += CRLF;
  if (layout > 2) {
    out += DottedLine("R-FACTOR For First Side Abutment", fw.BarrierRFactor(1), "##0.000");
    if (layout > 3)
      out += DottedLine("R-FACTOR For Second Side Abutment", fw.BarrierRFactor(2), "##0.000");
  }
  out += CRLF;

  out += "[DESIGN LOADINGS ON PILLAR SYSTEM" + load + "/" + trimmed + " of gate entry]\r\n\r\n";
  int width =
      0;  // every stage counts, printed or not, so the column does not move between projects
  // Finds the longest formatted load. If the largest is 1,250,000 the width is 9, and 950,000 is
  // padded by two blanks to end in the same column.
  for (int j = 1; j <= 5; ++j)
    width = std::max(width, static_cast<int>(Format(fw.FenuDesignLoad(j), "#,000").size()));
  struct Row {
    const char* label;
    const char* marker;
  };
  // Ordered by result slot, with tailgate at 4 and isolated at 5. The stages are computed in
  // another order, isolated before tailgate, so this table must not be rearranged to follow
  // kFenuStages. The marker column shows which loads the arch footnote applies to.
  static const Row rows[] = {{"    Development Loading", " *"},
                             {"    Headgate Loading", " *"},
                             {"    Bleeder Loading", " *"},
                             {"*** Tailgate Loading", ""},
                             {"    Isolated Loading", ""}};
  // The stages the stability-factor page shows, and no other.
  const int last = FenuLastStageShown(fi);
  // The last stage comes from the same function as on the stability page, which keeps the two
  // pages in step. It must not exceed 5, the number of entries in rows.
  for (int j = 1; j <= last; ++j) {
    out += AlignLeftDots(rows[j - 1].label, 55) +
           AlignRightVar(Format(fw.FenuDesignLoad(j), "#,000"), width) + rows[j - 1].marker +
           std::string(CRLF);
  }
  out += "* Adjusted by Pressure Arch Factor\r\n\r\n\r\n\r\n\r\n";
}

void VORNA_WritePillarParameters(int16_t page) {
  std::string& out = ReportPage(page);
  PillarModels& models = Models();
  PillarModelWork& w = models.vorna;
  const PillarShared& sh = models.shared;
  // Strength and capacity are read from the shared block and the other columns from the vorna
  // model. The explicit double return type gives all columns one type, whatever the tables hold.
  WriteParameterTables(
      out, w.ModelRows, LengthLabel(), w.StressUnitLabel, w.LoadUnitLabel,
      [&](int column, int i) -> double {
        switch (column) {
          case 0:
            return w.RowEntryCenters(i);
          case 1:
            return w.StrengthWidth(i);
          case 2:
            return w.StrengthLength(i);
          case 3:
            return w.RowPillarArea(i);
          case 4:
            return sh.PillarStrength(i);
          default:
            return sh.PillarCapacity(i);
        }
      },
      w.RowIndex);
  out +=
      "TOTAL LOAD-BEARING CAPACITY OF THE PILLAR SYSTEM: " + Format(w.SystemCapacity, "#.00E+00") +
      w.LoadUnitLabel + std::string(CRLF);
  // The retreat capacity is printed and stored in batch slot 14 only for a recovery flag of
  // exactly 1; otherwise this page does not touch that slot.
  if (Project().VornaInput.PillarRecovery == 1) {
    out += "TOTAL LOAD-BEARING CAPACITY OF THE PILLAR SYSTEM (RETREAT): " +
           Format(w.ActiveCapacity, "#.00E+00") + w.LoadUnitLabel + std::string(CRLF);
    BatchResultsStore(14, static_cast<float>(w.ActiveCapacity));
  }
  WritePlotReminder(out);
}

void FENU_WritePillarParameters(int16_t page) {
  std::string& out = ReportPage(page);
  PillarModels& models = Models();
  FenuModelWork& fw = models.fenu;
  const PillarShared& sh =
      models.shared;  // strength and capacity per row are shared by both models
  const std::string length = LengthLabel();
  WriteParameterTables(
      out, fw.ModelRows, length, fw.StressUnitLabel, fw.LoadUnitLabel,
      [&](int column, int i) -> double {
        switch (column) {
          case 0:
            return fw.RowEntryCenters(i);
          case 1:
            return fw.StrengthWidth(i);
          case 2:
            return fw.StrengthLength(i);
          case 3:
            return fw.RowPillarArea(i);
          case 4:
            return sh.PillarStrength(i);
          default:
            return sh.PillarCapacity(i);
        }
      },
      fw.RowIndex);
  out += "[TOTAL LOAD-BEARING CAPACITY OF THE PILLAR SYSTEM]\r\n\r\n";
  // Converts the system's capacity to a load per unit length of gate entry by dividing by the
  // project's breadth: 5.00E+06 over a breadth of 100 prints as 5.00E+04. The breadth therefore
  // has to be non-zero and in the same length unit as the label.
  out += AlignLeftDots("Total Load", 25) +
         Format(fw.SystemCapacity / Project().FenuInput.BreadthAMZ, "#.00E+00") + fw.LoadUnitLabel +
         "/" + TrimText(length) + " of gate entry\r\n\r\n";
  WritePlotReminder(out);
}

}  // namespace tesk
