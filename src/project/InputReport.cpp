/*
 * Writes the input-data report, page 0 of the output buffers, from the working records
 * (VornaInput, FenuInput and their multiple-seam partners), not from the form records. Each of the
 * two entry points fills a local Page section by section through shared helpers and moves the text
 * into OutBuf(0) at the end. Call order is therefore print order. Units, settings and project are
 * process-wide and read while printing, so they must be set beforehand. Building a report also has
 * side effects: the project description is rewrapped in place, and the development report stores a
 * batch result.
 */
#include "project/InputReport.h"

#include <string_view>

#include "project/BatchResults.h"
#include "project/LabelTables.h"
#include "project/ProjectState.h"
#include "services/NumberText.h"
#include "services/Settings.h"
#include "services/StartupDefaults.h"
#include "services/TextFormat.h"
#include "services/UnitLabels.h"

namespace tesk {
namespace {

constexpr std::string_view CRLF = "\r\n";
constexpr int LabelWidth = 55;
// Stays null until SetRockTypeNameLookup is called; meanwhile the rock type line prints with an
// empty value.
RockTypeNameLookup rockTypeNames = nullptr;

// Collects the report text. Line, Value and Text end with CRLF, while Raw adds its text as it is.
class Page {
 public:
  void Line(std::string_view text) {
    text_ += text;
    text_ += CRLF;
  }
  void Blank() { text_ += CRLF; }
  // Valued line: label dotted to 55, the general number text, the unit text.
  void Value(std::string_view label, const std::string& value, std::string_view unit = {}) {
    text_ += AlignLeftDots(std::string(label), LabelWidth);
    text_ += value;
    // Nothing is put between number and unit, so a unit text brings its own leading space, as "
    // (deg)" does.
    text_ += unit;
    text_ += CRLF;
  }
  void Text(std::string_view label, const std::string& value) {
    text_ += DotLeader(std::string(label), value, LabelWidth);
    text_ += CRLF;
  }
  void Raw(std::string_view text) { text_ += text; }
  // Returned as a mutable reference so that the finished text can be moved out without a copy.
  std::string& str() { return text_; }

 private:
  std::string text_;
};

// An int16_t argument picks the int overload, because promotion to int ranks above conversion to a
// floating type.
std::string Num(double v) { return DecimalPointText(v); }
std::string Num(float v) { return DecimalPointText(v); }
std::string Num(int v) { return DecimalPointText(v); }
std::string Numbered(std::string_view label, int i) { return std::string(label) + Num(i); }

const char* OnOff(int flag) { return flag != 0 ? "ON" : "OFF"; }
// Just 1 counts as automatic here, whereas OnOff takes any nonzero flag as on.
const char* Mode(int flag) { return flag == 1 ? "Set automatically" : "Set by the User"; }

// Label tables give empty text for an index outside them, so a stray file value prints nothing.
std::string Entry(const LabelTable& table, int index) { return table(index); }

// In this report quantity 0 labels lengths, 1 the coal strength and 2 the unit weight. The unit
// system is looked up at each call, so a change shows in the next line printed.
std::string Unit(int quantity) { return UnitLabels(Units().UnitSystem, quantity); }

void ModuleHeader(Page& p, bool development) {
  if (settings().PrintModuleHeader != 1) return;
  p.Line("TESK module build: " + GetVersion(true));
  p.Raw(WrapText("Project File: " + Project().CurrentFileName, 70));
  p.Blank();
  p.Line("[PROJECT SETTINGS]");
  // The branch follows the project's method, while the wording of the type line follows the report
  // that is being written.
  if (Project().TeskFormData.Method == 0) {
    p.Line(development ? "Project Type: Development / Room-and-Pillar Mining"
                       : "Development / Room and Pillar");
    p.Line(Project().VornaInput.PillarRecovery != 0 ? "Pillar Recovery: YES"
                                                    : "Pillar Recovery: NO");
    p.Line(Project().VornaInput.MultipleSeam != 0 ? "Multiple Seam Conditions: YES"
                                                  : "Multiple Seam Conditions: NO");
  } else {
    p.Line(development ? "Project Type: Longwall Gate" : "Longwall Gate");
    p.Line(Project().FenuInput.MultipleSeam != 0
               ? "Multiple Seam Conditions (for Development Only): YES"
               : "Multiple Seam Conditions (for Development Only): NO");
  }
  std::string units = "Units: " + Unit(0);
  // The two output settings matter in English units alone: with both at 1 the line takes labels 4
  // and 6, otherwise 1 and 5 by default. Metric takes 4 and 5 whatever the settings are.
  if (Units().UnitSystem == 0) {
    units += Unit(settings().OutputStrUnits == 1 ? 4 : 1);
    units += Unit(settings().OutputStrGradUnits == 1 ? 6 : 5);
  } else {
    units += Unit(4) + Unit(5);
  }
  p.Line(units);
  p.Blank();
}

void TitleAndDescription(Page& p) {
  p.Line("[PROJECT TITLE]");
  p.Line(Project().ProjTitle);
  p.Blank();
  p.Line("[PROJECT DESCRIPTION]");
  // The wrapped text is stored back, so the project's own description changes whenever a report is
  // built.
  Project().ProjDescription = RewrapDescription(Project().ProjDescription);
  p.Line(Project().ProjDescription);
  p.Blank();
}

// Geometry block, shared by both reports; the development one hides the single crosscut values
// in advanced geometry mode.
template <class Record>
void Geometry(Page& p, const Record& r, bool development) {
  const std::string length = Unit(0);
  const int n = r.NumberEntries;
  // The longwall report shows the single crosscut angle and spacing even in advanced mode; the
  // development report drops them there because the values per row replace them.
  const bool showSingle = !development || r.AdvancedGeometry == 0;
  p.Line("[DEVELOPMENT GEOMETRY PARAMETERS]");
  p.Value("Entry Height", Num(r.EntryHeight), length);
  p.Value("Depth of Cover", Num(r.DepthCover), length);
  if (showSingle) p.Value("Crosscut Angle", Num(r.XcutAngle), " (deg)");
  p.Value("Entry Width", Num(r.EntryWidth), length);
  p.Value("Number of Entries", Num(static_cast<int>(n)));
  if (showSingle) p.Value("Crosscut Spacing", Num(r.XcutSpacing), length);
  p.Value("Advanced Geometry Mode", OnOff(r.AdvancedGeometry));
  // There is one distance between each two neighbouring entries: 4 entries print #1 to #3, and a
  // single entry prints none.
  for (int i = 1; i <= n - 1; ++i)
    p.Value(Numbered("Center to Center Distance #", i), Num(r.EntryCenters(i)), length);
  if (r.AdvancedGeometry == 1) {
    // All spacings are listed first and then all angles, unlike the import format, which pairs
    // them by row.
    for (int i = 1; i <= n - 1; ++i)
      p.Value(Numbered("Advanced Crosscut Spacing #", i), Num(r.AdvXcutSpacing(i)), length);
    for (int i = 1; i <= n - 1; ++i)
      p.Value(Numbered("Advanced Crosscut Angle #", i), Num(r.AdvXcutAngles(i)), " (deg)");
  }
  p.Blank();
}

template <class Yorb>
void RoofRatingLines(Page& p, const Yorb& y) {
  // A manually chosen rating has no region or rock type behind it, so the stored indexes are
  // ignored.
  if (y.CMRRManual == 1) {
    p.Text("CMRR Region", "Manual Selection");
    p.Text("CMRR Rock Type", "Manual Selection");
    return;
  }
  p.Text("CMRR Region", Entry(Labels().CMRRRegionName, y.CMRRRegion));
  // The lookup is an outside function, so both indexes are checked before the call. Region 5 with
  // option 7 is the last pair passed on; region 6 prints an empty rock type.
  const bool inTable =
      y.CMRRRegion >= 0 && y.CMRRRegion <= 5 && y.CMRROption >= 0 && y.CMRROption <= 7;
  p.Text("CMRR Rock Type",
         inTable && rockTypeNames ? rockTypeNames(y.CMRRRegion, y.CMRROption) : std::string());
}

template <class Yorb>
void MultipleSeam(Page& p, const Yorb& y, int16_t mode) {
  const std::string length = Unit(0);
  // The section ends without a blank line; both callers add it.
  p.Line("[MULTIPLE SEAM PARAMETERS]");
  p.Text("Previous Mining", Entry(Labels().LayoutName, y.PrevMining));
  p.Text("Vertical Position", Entry(Labels().VerticalName, y.Vertical));
  p.Value("Interburden Thickness", Num(y.Interburden), length);
  p.Value("CMRR", Num(y.CMRR));
  RoofRatingLines(p, y);
  p.Blank();
  p.Line("[PREVIOUS SEAM PARAMETERS]");
  p.Value("Seam Thickness", Num(y.SeamThickness), length);
  // The widths depend on the previous mining layout: 0 prints one gob, 1 prints a remnant and the
  // gobs on its two sides, and other layouts print none. A mode other than 1 leaves the widths out
  // altogether.
  if (mode == 1 && y.PrevMining == 0) p.Value("Width of Gob", Num(y.GobWidth), length);
  if (mode == 1 && y.PrevMining == 1) {
    p.Value("Width of Remnant", Num(y.RemnantWidth), length);
    p.Value("Width of Gob 1", Num(y.GobWidth1), length);
    p.Value("Width of Gob 2", Num(y.GobWidth2), length);
  }
}

// One side-gob block of the retreat section; side 1 is the first gob and row 'A'.
void SideGobBlock(Page& p, int side) {
  const VornaData& r = Project().VornaInput;
  const SideGobRec& gob = side == 1 ? r.SideGob1 : r.SideGob2;
  const VornaPillarsLeftRec& left = r.PillarsLeft;
  const std::string length = Unit(0);
  const std::string which = side == 1 ? "First" : "Second";
  const std::string row = side == 1 ? "'A'" : "'B'";
  // Row 'A' belongs to the first gob and is governed by FirstRowLeft, row 'B' to the second and
  // LastRowLeft. Width and spacing are printed just when the row is left in place.
  const int leftFlag = side == 1 ? left.FirstRowLeft : left.LastRowLeft;
  p.Line("[" + which + " Gob]");
  p.Value("Extent of " + which + " Gob", Num(gob.Extent), length);
  p.Value("Abutment Angle of " + which + " Gob", Num(gob.AbutmentAngle), " (deg)");
  p.Value("Barrier Pillar Width of " + which + " Gob", Num(gob.BarrierWidth), length);
  p.Value("Depth of Slab Cut in Barrier Pillar of " + which + " Gob", Num(gob.SlabCut), length);
  p.Value("Leave Pillar Row " + row + " in Place", Entry(Labels().NoYes, leftFlag));
  if (leftFlag == 1) {
    p.Value("Rib-to-Rib Width of Pillars in Row " + row, Num(side == 1 ? left.WidthA : left.WidthB),
            length);
    // Row A lies beside the last pillar row, row B beside the first.
    const int geomRow = side == 1 ? r.NumberEntries - 1 : 1;
    // With 5 entries in advanced geometry, row A takes the spacing of row 4 and row B that of row
    // 1. Otherwise both take the single crosscut spacing.
    const double spacing = r.AdvancedGeometry == 0 ? r.XcutSpacing : r.AdvXcutSpacing(geomRow);
    p.Value("Center-to-Center Length of Pillars in Row " + row, Num(spacing), length);
  }
  p.Blank();
}

void Retreat(Page& p) {
  const VornaData& r = Project().VornaInput;
  const ActiveGobRec& active = r.ActiveGob;
  const VornaPillarsLeftRec& left = r.PillarsLeft;
  const int condition = r.LoadingCondition;
  p.Line("[RETREAT MINING PARAMETERS]");
  p.Line(AlignLeftDots("Loading Condition", 35) + Entry(Labels().LoadingConditionName, condition));
  // Sections build up with the condition: 1 prints the active gob, 2 adds the first side gob and 3
  // the second. At 0 the condition's name stands alone.
  if (condition >= 1) {
    p.Line("[Active Gob]");
    p.Value("Extent of Active Gob", Num(active.Extent), Unit(0));
    p.Value("Abutment Angle of Active Gob", Num(active.AbutmentAngle), " (deg)");
    for (int i = 1; i <= r.NumberEntries - 1; ++i)
      p.Value(Numbered("Leave Pillar Row #", i), Entry(Labels().NoYes, left.PillarLeft(i)));
  }
  if (condition >= 2) SideGobBlock(p, 1);
  if (condition >= 3) SideGobBlock(p, 2);
  p.Blank();
}

}  // namespace

// Replaces the lookup for all later reports; passing null switches the rock type names off again.
void SetRockTypeNameLookup(RockTypeNameLookup lookup) { rockTypeNames = lookup; }

void VORNA_LoadOutBuf0(int16_t mode) {
  Page p;
  const VornaData& r = Project().VornaInput;
  ModuleHeader(p, true);
  TitleAndDescription(p);
  Geometry(p, r, true);

  p.Line("[DEFAULT PARAMETERS]");
  p.Value("In Situ Coal Strength", Num(r.CoalStrength), Unit(1));
  p.Value("Unit Weight of Overburden", Num(r.UnitWeight), Unit(2));
  p.Value("Breadth of Pillar System", Num(r.BreadthAMZ), Unit(0));
  p.Text("Breadth of Pillar System Mode", Mode(r.AutoAMZ));
  p.Value("Pressure Arch Factor", Num(r.ArchFactor));
  // Slot 16 is the arch factor column of the batch results line. It is filled on every development
  // report, so leaving this out would keep the slot's previous value.
  BatchResultsStore(16, r.ArchFactor);
  p.Text("Pressure Arch Factor Mode", Mode(r.AutoArch));
  p.Blank();

  if (r.PillarRecovery == 1) Retreat(p);
  if (r.MultipleSeam == 1) MultipleSeam(p, Project().YorbInput, mode);
  p.Blank();
  // Page 0 keeps its former text until the new report is complete, then is replaced as a whole.
  Project().OutBuf(0) = std::move(p.str());
}

void FENU_LoadOutBuf0(int16_t mode) {
  Page p;
  const FenuData& r = Project().FenuInput;
  ModuleHeader(p, false);
  TitleAndDescription(p);
  Geometry(p, r, false);

  p.Line("[DEFAULT PARAMETERS]");
  p.Value("In Situ Coal Strength", Num(r.CoalStrength), Unit(1));
  p.Value("Unit Weight of Overburden", Num(r.UnitWeight), Unit(2));
  p.Value("Pressure Arch Factor", Num(r.ArchFactor));
  p.Text("Pressure Arch Factor Mode", Mode(r.AutoArch));
  p.Value("CMRR", Num(static_cast<int>(r.CMRR)));
  // Printed here for single-seam projects alone, since MultipleSeam prints the same two lines in
  // its own section.
  if (r.MultipleSeam == 0) RoofRatingLines(p, Project().FenuYorbInput);
  p.Blank();

  // Panel widths and angles are left out with multiple seams, where the header states that the
  // conditions apply to development only.
  if (r.MultipleSeam == 0) {
    const std::string length = Unit(0);
    p.Line("[LONGWALL MINING PARAMETERS]");
    p.Value("Width of First Panel", Num(r.SideGob1.Extent), length);
    p.Value("Abutment Angle of First Panel", Num(r.SideGob1.AbutmentAngle), " (deg)");
    p.Value("Width of Second Panel", Num(r.SideGob2.Extent), length);
    p.Value("Abutment Angle of Second Panel", Num(r.SideGob2.AbutmentAngle), " (deg)");
    p.Blank();
  }
  if (r.MultipleSeam == 1) {
    MultipleSeam(p, Project().FenuYorbInput, mode);
    p.Blank();
  }
  Project().OutBuf(0) = std::move(p.str());
}

}  // namespace tesk
