/*
 * Builds the multiple-seam report page as one string, section by section in printing order. The
 * decisions come ready-made in the assessment and the numbers from the input and stored results,
 * so all three arguments must belong to the same run. PageText gathers the text and converts
 * stresses and interburdens to the project's units as it writes them. WriteConditions and
 * WriteWarnings append to that same object, so the order of the calls is the order on the page.
 */
#include "multiseam/YorbReport.h"

#include <string_view>

#include "analysis/MultiSeamUnits.h"
#include "analysis/ReportLines.h"
#include "analysis/ReportUnits.h"
#include "project/LabelTables.h"
#include "services/NumberText.h"
#include "services/TextFormat.h"

namespace tesk {
namespace {

constexpr std::string_view kAdvice =
    "The pillar design may be inadequate to prevent a major multiple seam interaction. Consider "
    "increasing the "
    "pillar size by changing the entry spacing, the crosscut spacing, and/or the pillar width.";
constexpr std::string_view kNarrowAdvice =
    "The alternative narrow panel criteria (see Alternative TESK suggested design guidelines with "
    "narrow retreat "
    "panels and reinforced barrier pillars) may also be appropriate.";
constexpr std::string_view kGreen = "GREEN:  A major interaction is unlikely.";
constexpr std::string_view kYellow =
    "YELLOW:  A major interaction should be considered likely unless a pattern of supplemental "
    "roof support "
    "(cable bolts or equivalent) is installed.  Rib instability is also likely. ";
constexpr std::string_view kRed =
    "RED: A major interaction should be considered likely even if a pattern of supplemental roof "
    "support is "
    "installed.  It may be desirable to avoid the area entirely.";
constexpr std::string_view kClosing =
    "In addition to installing a pattern of roof support, the likelihood of a major interaction "
    "may be reduced by "
    "increasing the pillar size by changing the entry spacing, the crosscut spacing, and/or the "
    "pillar width. ";
constexpr std::string_view kBarrierNote =
    "The TESK pillar calculations assume that the load-bearing capacity of the barrier pillar has "
    "not been "
    "compromised by undermining or overmining.  If it may have been, then additional analysis may "
    "be required.";
// Ends in mid-sentence; the second line of the warning that uses it completes the sentence.
constexpr std::string_view kFewCases =
    "The TESK multiple seam data base contains few cases where the ";
// The leading spaces separate it from the sentence it is joined to.
constexpr std::string_view kNotValid = "  The TESK predictions may not be valid.";

// Holds references to the input and both labels, so these must outlive it. WriteYorbPage meets
// this by passing on its own parameters to a local object.
class PageText {
 public:
  PageText(const YorbModelInput& in, const std::string& lengthLabel, const std::string& stressLabel)
      : in_(in), length_(lengthLabel), stress_(stressLabel) {}

  void Line(std::string_view text = {}) {
    text_ += text;
    text_ += CRLF;
  }
  void Add(std::string_view text) { text_ += text; }
  // A line followed by a blank line.
  void Paragraph(std::string_view text) {
    Line(text);
    Line();
  }
  // Wrapped at `width`, then `ends` more line ends.
  void Wrapped(std::string_view text, int width, int ends) {
    text_ += WrapText(text, width);
    for (int i = 0; i < ends; ++i) text_ += CRLF;
  }
  // The arch factor is applied to every stress, totals included; `adjusted` only decides whether
  // the star is printed. A stress of 2000 psi with a factor of 0.9 prints as 1800. Callers must
  // therefore pass the raw stress, or the factor would count twice.
  void StressLine(std::string_view label, float stress, bool adjusted) {
    const double psi = double(in_.ArchFactor) * stress;
    const std::string value = in_.Metric ? Format(psi / PsiPerMPa, "##0.00") : Format(psi, "##0");
    Line(AlignLeftDots(label, 50) + value + stress_ + (adjusted ? "*" : ""));
  }
  // Takes feet whatever the project's units, so a metric page shows 50 ft as 15.2. No arch factor
  // applies here.
  void InterburdenLine(std::string_view label, float feet) {
    const std::string value = in_.Metric ? Format(feet / FtPerM, "##0.0") : Format(feet, "##0");
    Line(AlignLeftDots(label, 50) + value + length_);
  }
  // Moves the text out, so it must be the last call on the object.
  std::string Take() { return std::move(text_); }

 private:
  const YorbModelInput& in_;
  const std::string& length_;
  const std::string& stress_;
  std::string text_;
};

// Two string views cannot be added with +, so each is copied into a string first.
std::string Joined(std::string_view a, std::string_view b) {
  return std::string(a) + std::string(b);
}

// Prints the warnings in index order, whatever their severity. The heading appears even when no
// warning is set.
void WriteWarnings(PageText& page, const YorbAssessment& a) {
  struct Warning {
    std::string first;
    std::string second;
    // The empty default lets a row give just two strings, and the loop below prints a third line
    // only when there is one.
    std::string third = {};
  };
  // Relation 0 is overmining, the same value AssessYorb requires for warnings 7 and 8, whose rows
  // use this text.
  const std::string mining = Labels().MiningRelationName(0);
  const std::string fewOver =
      "The TESK multiple seam data base contains few " + mining + " cases where the ";
  const std::string ultraSecond =
      "is possible.  Consider stacking the pillars and assessing the stability of the interburden.";
  // The row number must match the index set in AssessYorb, so a warning added or moved there has
  // to be moved here too. Rows 0 and 16 are empty placeholders: 0 is never set and 16 is printed
  // separately.
  const Warning warnings[kYorbWarnings + 1] = {
      {},
      {"The width of the remnant pillar is greater than 5*SQRT(H).  ",
       "Consider conducting analysis as gob-solid boundary."},
      {"The width of the remnant pillar is greater than 2.77*SQRT(H).  ",
       "Consider conducting analysis as gob-solid boundary."},
      {std::string(kFewCases), Joined("depth of cover exceeds 1500 ft.", kNotValid)},
      {std::string(kFewCases), Joined("depth of cover exceeds 450 m.", kNotValid)},
      {"The TESK multiple seam data base contains few cases where the total ",
       Joined("vertical stress is greater than 3500 psi.", kNotValid)},
      {"The TESK multiple seam data base contains few cases where the total ",
       Joined("vertical stress is greater than 25 MPa.", kNotValid)},
      {fewOver, "interburden thickness is less than 50 ft. The TESK predictions may not be valid."},
      {fewOver, "interburden thickness is less than 15 m. The TESK predictions may not be valid."},
      {std::string(kFewCases),
       "interburden thickness is less than 30 ft. The TESK predictions may not be valid."},
      {std::string(kFewCases),
       "interburden thickness is less than 10 m. The TESK predictions may not be valid."},
      {"When the interburden is less than 30 ft, an ultra-close interaction ", ultraSecond},
      {"When the interburden is less than 10 m, an ultra-close interaction ", ultraSecond},
      {"When the interburden thickness is less than 10 times the lower seam height, ",
       "the upper seam may be in the fracture zone of subsidence.  ",
       "Special precautions may be necessary."},
      {"The TESK multiple seam data base contains few cases where the CMRR ",
       Joined("is less than 40.", kNotValid)},
      {"The TESK multiple seam data base contains few cases where the CMRR ",
       Joined("is greater than 75.", kNotValid)},
      {},
  };
  page.Line("[WARNING MESSAGES]");
  // Stops at 15 because the barrier note is one long text that needs wrapping, while these rows
  // are already split into lines.
  for (int i = 1; i <= 15; ++i) {
    if (!a.Warning[i]) continue;
    const Warning& w = warnings[i];
    page.Line(w.first);
    page.Line(w.second);
    if (!w.third.empty()) page.Line(w.third);
    page.Line();
  }
  if (a.Warning[16]) page.Wrapped(kBarrierNote, 70, 1);
  page.Line();
}

// Writes by severity and not by stage: green for both stages, then yellow, then red, with
// development first in each.
void WriteConditions(PageText& page, const YorbModelInput& in, const YorbAssessment& a) {
  const bool development = in.Analysis == YorbAnalysis::Development;
  const std::string second = development ? "Retreat: " : "Tailgate: ";
  // Governs only yellow and red. The green line has its own flag, which depends on the retreat
  // flag instead of the loading condition.
  const bool secondYR = a.SecondYellowRedShown;
  page.Line("[PREDICTED CONDITIONS]");
  if (a.Dev.Green) page.Paragraph(Joined("Development: ", kGreen));
  if (a.SecondGreenShown) page.Paragraph(second + std::string(kGreen));
  if (a.Dev.Yellow) page.Wrapped(Joined("Development: ", kYellow), 60, 1);
  if (secondYR && a.Second.Yellow) page.Wrapped(second + std::string(kYellow), 60, 1);
  if (a.Dev.Red) page.Wrapped(Joined("Development: ", kRed), 60, 1);
  if (secondYR && a.Second.Red) page.Wrapped(second + std::string(kRed), 60, development ? 2 : 1);
  // A second-stage class counts only if it was allowed to print, so the closing advice never
  // appears without a yellow or red line above it.
  const bool anyYellowRed =
      a.Dev.Yellow || a.Dev.Red || (secondYR && (a.Second.Yellow || a.Second.Red));
  if (anyYellowRed) page.Wrapped(kClosing, 60, 1);
  page.Line();
}

}  // namespace

YorbPage WriteYorbPage(const YorbModelInput& in, const YorbResultsRec& r, const YorbAssessment& a,
                       const std::string& lengthLabel, const std::string& stressLabel) {
  const bool development = in.Analysis == YorbAnalysis::Development;
  const bool secondStage = in.LoadingCondition >= 1 && in.LoadingCondition <= 3;
  PageText page(in, lengthLabel, stressLabel);
  YorbPage out;

  page.Line(development ? "[TESK Output]" : "[YORB Output]");
  page.Line();
  page.Line("[MULTIPLE SEAM PILLAR STABILITY FACTORS]");
  page.Line();
  if (development) {
    // The retreat row needs all three values to be nonzero; otherwise only the development factor
    // is printed.
    const bool twoRows =
        in.ActiveGobExtent != 0 && in.LoadingCondition != 0 && in.PillarRecovery != 0;
    for (int i = 0; i < (twoRows ? 2 : 1); ++i) {
      // Rounding affects only the printed number. AssessYorb compared the unrounded factor, so
      // 1.498 against a suggested 1.5 counts as less even though it can appear as 1.50.
      page.Line(AlignLeftDots(Labels().StageName(i), 45) +
                AlignRightVar(Format(RoundSF(in.SF[size_t(i)], in.RoundMode), "##0.00"), 6));
    }
    page.Line();
    const std::string suggested = Format(a.SuggestedSF, "0.00");
    // Four independent tests, because development and retreat may fall on different sides of the
    // value. A factor equal to it gets no line.
    if (a.DevExceeds)
      page.Line("Development pillar SF exceeds the suggested value of " + suggested);
    if (a.DevLessThan)
      page.Line("Development pillar SF is less than the suggested value of " + suggested);
    if (a.RetExceeds) page.Line("Retreat pillar SF exceeds the suggested value of " + suggested);
    if (a.RetLessThan)
      page.Line("Retreat pillar SF is less than the suggested value of " + suggested);
    // The narrow-panel text is joined to the main advice before wrapping, so both flow as one
    // paragraph.
    if (a.Inadequate) {
      page.Line();
      const std::string advice = a.NarrowAlternative
                                     ? std::string(kAdvice) + " " + std::string(kNarrowAdvice)
                                     : std::string(kAdvice);
      page.Wrapped(advice, 70, 1);
    }
  } else {
    // The longwall factor skips RoundSF and goes straight to the two-decimal format.
    page.Line(AlignLeftDots("Development Stability Factor", 50) + Format(in.SF[0], "##0.00"));
    page.Line();
  }
  page.Line();

  WriteConditions(page, in, a);
  WriteWarnings(page, a);

  page.Line("[CALCULATED STRESSES]");
  page.StressLine("Single seam development stress", in.SingleSeamDevStress, true);
  page.StressLine("Multiple seam stress", in.MultiSeamStress, true);
  page.StressLine("Development abutment stress", in.DevAbutmentStress, true);
  page.StressLine("Total vertical stress (Development)", in.TotalDevStress, false);
  if (development) {
    // The retreat stresses need the retreat flag as well as a second-stage loading condition. The
    // retreat interburdens further down need only the loading condition, so they can appear
    // without these rows.
    if (secondStage && in.PillarRecovery == 1) {
      page.StressLine("Retreat abutment stress", in.RetreatAbutmentStress, true);
      page.StressLine("Total vertical stress (Retreat)", in.TotalRetreatStress, false);
    }
    page.Line("* Adjusted by Pressure Arch Factor");
  }
  page.Line();

  page.Line(development ? "[SUGGESTED CRITICAL INTERBURDEN]"
                        : "[SUGGESTED CRITICAL INTERBURDEN AND STRESS]");
  // Element 0 is the value without supplemental support and element 1 the value with it, so the
  // order must follow the sentence printed between them.
  page.InterburdenLine("  Critical Interburden for Development", r.CritInterburdenDev[0]);
  page.Line("If a pattern of supplemental roof support is installed, then:");
  page.InterburdenLine("  Critical Interburden for Development", r.CritInterburdenDev[1]);
  page.Line();
  if (development && secondStage) {
    // Set in the branch that writes the retreat rows, so the flag and the page cannot disagree.
    // Keep the two together when changing the condition.
    out.HasRetreat = true;
    page.InterburdenLine("  Critical Interburden for Retreat", r.CritInterburdenRet[0]);
    page.Line("If a pattern of supplemental roof support is installed, then:");
    page.InterburdenLine("  Critical Interburden for Retreat", r.CritInterburdenRet[1]);
  }
  page.Add(std::string(CRLF) + std::string(CRLF) + std::string(CRLF));
  out.Text = page.Take();
  return out;
}

}  // namespace tesk
