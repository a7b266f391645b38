/*
 * Decides which notes about departures from the data base defaults apply, and supplies the wording
 * of the case-history paragraphs. A caller fills a ReportFlags array, partly through
 * SetDefaultNoteFlags, and fetches the text for each flag that is set. Flag 2 is the exception:
 * its wording depends on the depth, so it has a function of its own. Nothing here keeps state
 * between calls; unit system 0 selects the English wording.
 */
#include "analysis/VornaReportNotes.h"

#include "analysis/ReportLines.h"
#include "services/NumberText.h"

namespace tesk {
namespace {

// The leading blanks separate this sentence from the one it is appended to. It is a std::string
// built at program start, so ReportParagraph must not be called while another file's globals are
// still being initialized.
const std::string M = "  For more information, consult Help/Stability Factors.";

// Every value other than 0 gives the metric text, whereas the default checks below test for 0 and
// 1 separately.
const char* Pick(int16_t unitSystem, const char* english, const char* metric) {
  return unitSystem == 0 ? english : metric;
}

}  // namespace

// Assigns flags 8, 9, 10, 12, 13 and 14 outright, so stale values there do not matter. The other
// entries are left as they are and remain the caller's to set or clear.
void SetDefaultNoteFlags(const DefaultNoteInputs& in, ReportFlags& flags) {
  flags[8] = in.AutoAMZ != 1;
  // Notes 9 and 10 compare the stored values exactly, as the data base defaults are typed.
  flags[9] = (in.UnitSystem == 0 && in.UnitWeight != 162) ||
             (in.UnitSystem == 1 && in.UnitWeight != 25.45);
  // Both sides are double. A strength of 6.21 that had passed through a float would no longer
  // equal the literal, and the note would appear for an unchanged default. A unit system other
  // than 0 or 1 leaves this flag false.
  flags[10] = (in.UnitSystem == 0 && in.CoalStrength != 900) ||
              (in.UnitSystem == 1 && in.CoalStrength != 6.21);
  flags[12] = in.AbutmentAngleNotDefault;
  flags[13] = in.AutoArch != 1;
  // Tied to the factor in effect, not to how it was obtained: 0.8 in region 2 sets the note, 1.0
  // never does. The default region 0 also counts as outside regions 1 and 4.
  flags[14] = in.ArchFactor < 1.0f && in.CMRRRegion != 1 && in.CMRRRegion != 4;
}

std::string ReportParagraph(int flag, int16_t u) {
  switch (flag) {
    case 1:
      return "A. Analysis of the TESK case history data base suggests that the risk of pillar "
             "failure is increased when the TESK SF is less than 1.5." +
             M;
    case 3:
      // The first piece is made a std::string because Pick returns a plain char pointer, and two
      // of those cannot be joined with +. The 1.3 quoted here is what the formula in
      // SuggestedSFParagraph reaches at 1000 ft.
      return std::string(
                 "C. Analysis of the TESK case history data base suggests that when the depth "
                 "of cover is greater than ") +
             Pick(u, "1000 ft", "300 m") +
             ", the risk of pillar failure is increased when the TESK SF is less than 1.5 or (1.3" +
             " if the pillar system width is less than " + Pick(u, "425 ft", "130 m") +
             " and the Barrier Pillar SF exceeds 2.0.)" + M;
    case 4:
      return std::string(
                 "Analysis of the TESK case history data base suggests that when the depth of "
                 "cover is greater than ") +
             Pick(u, "650 ft", "200 m") +
             ", the risk of pillar failure is increased when the Barrier Pillar SF is less than "
             "1.5. " +
             M;
    case 5:
      return "Analysis of the TESK case history data base suggests that large groups of slender "
             "pillars, with width-to-height ratios of less than 4.0, may collapse suddenly.  To "
             "minimize this potentially severe hazard, an TESK SF of at least 2.0 is recommended "
             "when such slender pillars are used.  An alternative is to minimize the size of the "
             "area supported by slender pillars." +
             M;
    case 6: {
      // Held once because the paragraph names the limit twice and both places must agree.
      const std::string x = Pick(u, "2000 ft", "600 m");
      return "The TESK database includes only 7 retreat mining cases where the depth of cover "
             "exceeded " +
             x +
             ", and three of those were failures.  Retreat mining should be "
             "avoided when the depth of cover exceeds " +
             x + "." + M;
    }
    case 7: {
      // The period and blank belong to the unit text, since the depth ends a sentence in both
      // places it is used.
      const std::string y = Pick(u, "1000 ft. ", "300 m. ");
      return "The TESK database includes 44 failures that occurred where the depth of cover "
             "exceeded " +
             y +
             " Of these, 20 were caused by coal bursts.  The authors recommend "
             "that deep cover room-and-pillar retreat coal mines conduct regular burst hazard "
             "assessments for any areas where retreat mining is proposed and the depth of cover "
             "exceeds " +
             y;
    }
    case 8:
      return "The TESK case history data base was analyzed with the breadth of the pillar system "
             "calculated automatically as 5 times the square root of the depth of cover.  "
             "Stability "
             "Factors (SF) obtained with a different value may not be comparable to the suggested "
             "SF "
             "values obtained from TESK's analysis of the data base.  For more information, see "
             "Help/Project Input Parameters.";
    case 9:
      // Notes 9 and 10 quote the English defaults in either unit system; the flags compare metric
      // projects with the metric defaults instead.
      return "The TESK case history data base was analyzed with an overburden unit weight of 162 "
             "pcf.  Stability Factors (SF) obtained with a different overburden unit weight may "
             "not "
             "be comparable to the suggested SF values obtained from TESK's analysis of the data "
             "base.";
    case 10:
      return std::string(
                 "The TESK case history data base was analyzed with an in situ coal strength of "
                 "900 psi.  Stability Factors (SF) obtained with a different in situ coal "
                 "strength may not be comparable to the suggested SF values obtained from "
                 "TESK's analysis of the data base.  Also, TESK research has shown that the "
                 "reliability of the TESK design method decreases substantially when "
                 "laboratory coal strengths were used in place of the default value.") +
             "  For more information, see Help/Resources/" + CoalStrengthDocumentTitle + ".";
    case 11:
      return "In the TESK data base, of the 19 case histories of Active Retreat and Two Side Gobs "
             "under deep cover, only 7 were successful.  This extraction sequence should be "
             "accompanied by substantial side barrier pillars, or otherwise avoided.";
    case 12:
      return "The TESK case history data base was analyzed with abutment angles of 21 degrees.  "
             "Stability Factors (SF) obtained with different abutment angles may not be comparable "
             "to the suggested SF values obtained from TESK's analysis of the data base.  For more "
             "information, see Help/Project Input Parameters.";
    case 13:
      return "The TESK case history data base was analyzed with the Pressure Arch Factor (Fpa) "
             "calculated automatically (Fpa = [1-0.28 times the natural log of the depth-to-pillar "
             "system-width ratio]).  Stability Factors (SF) obtained with a different Fpa may not "
             "be comparable to the suggested SF values obtained from TESK's analysis of the data "
             "base."
             "  For more information, see Help/Project Input Parameters.";
    case 14:
      return "The Pressure Arch loading model used in TESK was derived from analysis of case "
             "history "
             "data from the Western and Central Appalachian coalfields in the US.  The overburden "
             "rock in these two coalfields is relatively strong.  No research has been conducted "
             "to "
             "test the applicability of the pressure arch loading model in other coalfields.";
    // Flag 2 and any number without a paragraph give an empty string, not an error.
    default:
      return {};
  }
}

std::string SuggestedSFParagraph(float depthFt, double depth, int16_t u) {
  // Falls in a straight line from 1.50 at 650 ft to 1.30 at 1000 ft; 825 ft gives 1.5 - 175 / 350
  // * 0.2 = 1.40. The result is not limited, so the caller decides for which depths the paragraph
  // makes sense. The formula needs feet, while the printed depth is the project's own figure.
  const std::string s = Format(1.5 - (depthFt - 650.0) / 350.0 * 0.2, "0.00");
  const std::string lengthText = UnitWord(LengthLabel());
  std::string text =
      "B. Analysis of the TESK case history data base suggests that when the depth of "
      "cover is " +
      Format(depth, "0") + lengthText;
  std::string risk =
      ", the risk of pillar failure is increased when the TESK SF is less than 1.5 or (";
  // Compares the rounded text, so the short form also covers depths just past 650 ft: 655 ft gives
  // 1.497, printed as 1.50, while 660 ft gives 1.49 and the long form.
  if (s != "1.50")
    return text + risk + s + " if the pillar system width is less than " +
           Pick(u, "425 ft", "130 m") + " and the Barrier Pillar SF exceeds 2.0.)" + M;
  // The short form ends the sentence at 1.5: the piece loses its " or (" (five characters).
  risk.resize(risk.size() - 5);
  return text + risk + M;
}

std::string WrappedParagraph(const std::string& text) {
  return WrapText(text, 70) + std::string(CRLF);
}

}  // namespace tesk
