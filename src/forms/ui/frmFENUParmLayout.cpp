// The longwall form's control table: four tabs, the buttons under them and the progress box.
// Per-row arrays are five pillar columns 960 twips apart, entry lines six.
#include "forms/ui/frmFENUParm.h"

namespace tesk {

namespace {

using K = ControlKind;

// Help contexts: buttons and progress box, the Help button, one per page, the hidden breadth.
constexpr int kHelpButtons = 2300;
// Context of cmdHelp alone, apart from the one its neighbours in the button row share.
constexpr int kHelpHelp = 2201;
// Indexed by tab page, 0 to 3, in the order of the page titles in the SSTab1 row; MakeLayout
// unpacks it as p0 to p3.
constexpr int kHelpPage[] = {2310, 2320, 2330, 2340};
// Given to both chkAMZ and txtBreadthAMZ in place of the context their neighbours on page 1 use.
constexpr int kHelpBreadth = 2202;
// At 1440 twips to the inch, and so 15 to a pixel at 96 dpi, 960 twips is 64 pixels.
constexpr int kPitch = 960;
// The entries' x in the spacing frames: 285, 1260, 2220, ... (the first line sits 15 twips further
// left).
constexpr int kFirstLineX = 285;
// The two spacing frames are 720 twips wider than drawn for 8-point captions, so that the
// "Equal ..." check boxes beside the last pillar column show their captions on one line; the plan
// preview gives up the same width.
constexpr int kSpacingFrameWidth = 7095;

// Builds one single-line input row with an empty caption and the fixed height of 285 twips, 19
// pixels at 96 dpi. The width comes last with a default because the boxes in this table all take
// 1095; the narrower pillar boxes are written out as full rows instead.
ControlSpec Box(const char* name, const char* parent, int left, int top, int limit, int help,
                int width = 1095) {
  return {name, K::TextBox, "", parent, left, top, width, 285, limit, help};
}
// Builds a caption tied to an input by name. The row gives no position of its own: left, top and
// width are 0, and buddy is what links it to its box. The buddy must match a control name exactly,
// so renaming a box means changing its label row too. In this table the label comes right after
// its box.
ControlSpec LabelFor(const char* name, const char* caption, const char* parent, const char* buddy) {
  return {name, K::Label, caption, parent, 0, 0, 0, 285, 0, 0, buddy};
}
// Adds rows at the end in the order written. That order matters to the window, so a new control
// belongs at the place where Tab should reach it, not simply at the end of a list.
void Append(std::vector<ControlSpec>& t, std::initializer_list<ControlSpec> rows) {
  t.insert(t.end(), rows);
}

// Entry lines 1..6 of a spacing frame.
void AddEntryLines(std::vector<ControlSpec>& t, const char* name, const char* parent, int top,
                   int bottom) {
  // The first line is added by hand because it is off the pitch: counting back 960 from the second
  // line at 1260 would give 300, not 285. Its name carries the _1 suffix itself, so that code
  // addressing the lines as one numbered array finds it with the rest.
  t.push_back({std::string(name) + "_1", K::Line, "", parent, kFirstLineX, top, 15, bottom - top});
  AddArray(t, {name, K::Line, "", parent, 1260, top, 15, bottom - top}, 2, 6, kPitch);
}

// Assembles the table in one pass, alternating literal rows with generated arrays so that each
// array lands at its proper place in the Tab order. A parent of "SSTab1/n" puts a control on page
// n, a frame name puts it inside that frame, and an empty parent puts it on the window itself.
// Positions are relative to the parent.
std::vector<ControlSpec> MakeLayout() {
  const int p0 = kHelpPage[0], p1 = kHelpPage[1], p2 = kHelpPage[2], p3 = kHelpPage[3];
  // Table order is the creation order, and so the Tab order within each page.
  std::vector<ControlSpec> t;
  // Parents stand above their children throughout the table, and since rows are created in order,
  // a new row has to go below its parent's. The caption of SSTab1 holds the page titles split by
  // bars; their order fixes the page numbers that the parents, the help contexts and the
  // page-change code rely on.
  Append(
      t,
      {
          {"SSTab1", K::Tabs, "Development|Defaults|Longwall Retreat|Multiple Seam", "", 120, 120,
           11055, 7215, 0, p0},
          // Tab 0 "Development".
          {"Frame1", K::Frame, "Panel specification", "SSTab1/0", 240, 480, 10575, 2535},
          Box("txtEntryHeight", "Frame1", 2280, 360, 5, p0),
          LabelFor("Label1", "Entry height", "Frame1", "txtEntryHeight"),
          Box("txtDepthCover", "Frame1", 2280, 720, 10, p0),
          LabelFor("Label2", "Depth of cover", "Frame1", "txtDepthCover"),
          Box("txtXcutAngle", "Frame1", 2280, 1080, 5, p0),
          LabelFor("lblXcutAngle", "Crosscut angle (deg)", "Frame1", "txtXcutAngle"),
          Box("txtEntryWidth", "Frame1", 2280, 1440, 5, p0),
          LabelFor("Label4", "Entry width", "Frame1", "txtEntryWidth"),
          Box("txtXcutSpacing", "Frame1", 2280, 1800, 10, p0),
          LabelFor("lblXcutSpacingA", "Crosscut spacing", "Frame1", "txtXcutSpacing"),
          {"lblXcutSpacingB", K::Label, "(center-to-center)", "Frame1", 240, 2100, 1980, 285},
          {"Combo1", K::Combo, "Number of entries", "Frame1", 5400, 360, 855, 315, 0, p0},
          LabelFor("Label6", "Number of entries", "Frame1", "Combo1"),
          {"txtNumberEntries", K::TextBox, "Number of entries", "Frame1", 6360, 360, 615, 285, 0,
           p0},
          {"chkAdvanced", K::CheckBox, "Advanced geometry", "Frame1", 3960, 840, 2175, 285, 0, p0},
          {"chkMultiple", K::CheckBox, "Multiple seam", "Frame1", 3960, 1320, 2175, 285, 0, p0},
          {"lblMessage1", K::Label,
           "Multiple seam conditions only apply to longwall entry development. Longwall retreat "
           "options not available",
           "Frame1", 6240, 840, 4095, 375},  // three lines here: raised to clear the ratio box
          {"Text10", K::ReadOnlyBox, "Average extraction ratio (%)", "Frame1", 6240, 1800, 735, 285,
           0, p0},
          LabelFor("Label11", "Average extraction ratio (%)", "Frame1", "Text10"),
          {"Frame6", K::Frame, "Center-to-center entry spacing", "SSTab1/0", 240, 3120,
           kSpacingFrameWidth, 1815},
      });
  // Six entry lines bound five pillars, so the lines run 1 to 6 while the arrays between them run
  // 1 to 5. Here they are 1560 - 360 = 1200 twips high, reaching from the pillar boxes down into
  // the spacing row.
  AddEntryLines(t, "Line1", "Frame6", 360, 1560);
  // Pillar n sits between lines n and n + 1: the columns start at 480, 1440, 2400, 3360 and 4320.
  AddArray(t, {"Text15", K::ReadOnlyBox, "P%1", "Frame6", 480, 360, 615, 768}, 1, 5, kPitch);
  // Same left, width and pitch as the pillar boxes above, so each spacing stands under its own
  // pillar; change all of these arrays together or the columns drift apart.
  AddArray(
      t, {"txtEntryCenters", K::TextBox, "Entry spacing P%1", "Frame6", 480, 1320, 615, 288, 5, p0},
      1, 5, kPitch);
  // The check box starts at 5280, which is 480 + 5 x 960, the column a sixth pillar would take. An
  // array grown beyond five would run into it.
  Append(t, {
                {"chkEqualCenters", K::CheckBox, "Equal spacing", "Frame6", 5280, 720, 855, 495, 0,
                 p0},
                {"frmAdvanced", K::Frame, "Advanced geometry data", "SSTab1/0", 240, 5040,
                 kSpacingFrameWidth, 1695},
                {"Label13", K::Label, "Crosscut spacing", "frmAdvanced", 360, 240, 600, 240},
            });
  // One set of lines crosses both advanced rows, from the top of the spacing boxes at 480 to 1440,
  // within the angle boxes that start at 1200.
  AddEntryLines(t, "Line2", "frmAdvanced", 480, 1440);
  // The spacing row, its check box and then the angle row are added in separate steps so that Tab
  // finishes one row, with its Equal box, before it enters the next.
  AddArray(t,
           {"txtAdvXcutSpacing", K::TextBox, "Crosscut spacing P%1", "frmAdvanced", 480, 480, 615,
            288, 5, p0},
           1, 5, kPitch);
  Append(t, {
                {"chkEqualSpacing", K::CheckBox, "Equal crosscuts", "frmAdvanced", 5280, 360, 975,
                 495, 0, p0},
                {"Label14", K::Label, "Crosscut angle", "frmAdvanced", 360, 960, 600, 240},
            });
  // Uses the same columns as the spacing row, so that spacing n and angle n describe the same
  // pillar.
  AddArray(t,
           {"txtAdvXcutAngles", K::TextBox, "Crosscut angle P%1", "frmAdvanced", 480, 1200, 615,
            288, 5, p0},
           1, 5, kPitch);
  // The preview fills the space beside the two spacing frames: 240 + 7095 leaves a gap of 105
  // before its left edge at 7440, and 7440 + 3375 = 10815 meets the right edge of Frame1. Widening
  // the spacing frames therefore means narrowing and moving Picture3 by the same amount.
  Append(
      t,
      {
          {"chkEqualAngles", K::CheckBox, "Equal angles", "frmAdvanced", 5280, 1080, 975, 495, 0,
           p0},
          {"Picture3", K::Picture, "[Plan preview]", "SSTab1/0", 7440, 3240, 3375, 3495},
          // Tab 1 "Defaults".
          {"Frame0", K::Frame, "Loading parameters", "SSTab1/1", 240, 600, 5052, 1335},
          Box("txtCoalStrength", "Frame0", 3720, 360, 6, p1),
          LabelFor("Label7", "In situ coal strength", "Frame0", "txtCoalStrength"),
          Box("txtUnitWeight", "Frame0", 3720, 840, 6, p1),
          LabelFor("Label8", "Overburden unit weight", "Frame0", "txtUnitWeight"),
          {"Frame9", K::Frame, "Pressure Arch factor", "SSTab1/1", 240, 2040, 5055, 1215},
          {"chkArch", K::CheckBox, "Set arch factor automatically", "Frame9", 1440, 360, 3375, 285,
           0, p1},
          Box("txtArchFactor", "Frame9", 3720, 720, 5, p1),
          LabelFor("Label12", "Arch factor", "Frame9", "txtArchFactor"),
          {"Frame8", K::Frame, "Active Mining Zone  --- NOT USED", "SSTab1/1", 240, 3480, 5055,
           1215},
          {"chkAMZ", K::CheckBox, "Set AMZ automatically", "Frame8", 1440, 360, 3375, 285, 0,
           kHelpBreadth},
          Box("txtBreadthAMZ", "Frame8", 3720, 720, 6, kHelpBreadth),
          LabelFor("label9", "Breadth of AMZ", "Frame8", "txtBreadthAMZ"),
          // Tab 2 "Longwall Retreat".
          {"Frame2", K::Frame, "Panel Widths and Abutment Angles", "SSTab1/2", 240, 600, 4935,
           3015},
          Box("txtExtentFirstGob", "Frame2", 3240, 360, 5, p2),
          LabelFor("lblExtentFirstGob", "First panel width", "Frame2", "txtExtentFirstGob"),
          Box("txtAbutmentAngleFirstGob", "Frame2", 3240, 840, 5, p2),
          LabelFor("lblAbutmentAngleFirstGob", "Abutment angle for first panel", "Frame2",
                   "txtAbutmentAngleFirstGob"),
          Box("txtExtentSecondGob", "Frame2", 3240, 1320, 5, p2),
          LabelFor("lblExtentSecondGob", "Second panel width", "Frame2", "txtExtentSecondGob"),
          Box("txtAbutmentAngleSecondGob", "Frame2", 3240, 1800, 5, p2),
          LabelFor("lblAbutmentAngleSecondGob", "Abutment angle for second panel", "Frame2",
                   "txtAbutmentAngleSecondGob"),
          {"lblMessage", K::Label,
           "If only one longwall panel is extracted, the TESK algorithm requires that it be Panel "
           "1",
           "Frame2", 840, 2280, 3495, 495},
          {"Frame4", K::Frame, "CMRR", "SSTab1/2", 240, 3840, 6615, 1575},
          Box("txtCMRR1", "Frame4", 2640, 360, 5, p2),
          LabelFor("Label16", "CMRR", "Frame4", "txtCMRR1"),
          {"chkCMRRManual1", K::CheckBox, "CMRR manual setting ", "Frame4", 4080, 360, 2295, 285},
          {"cmdCMRR1", K::Button, "CMRR Estimator", "Frame4", 4080, 720, 1695, 375},
          Box("txtSF", "Frame4", 2640, 720, 10, p2),
          LabelFor("Label21", "Suggested tailgate SF", "Frame4", "txtSF"),
          {"Label20", K::Label, "based on CMRR", "Frame4", 240, 1020, 2340, 285},
          // Tab 3 "Multiple Seam".
          {"Frame10", K::Frame, "Active seam development", "SSTab1/3", 240, 600, 3975, 1095},
          {"cmdCMRR2", K::Button, "CMRR Estimator", "Frame10", 120, 270, 1695, 375},
          Box("txtCMRR2", "Frame10", 2760, 360, 7, p3),
          LabelFor("lblCMRR", "CMRR", "Frame10", "txtCMRR2"),
          {"chkCMRRManual2", K::CheckBox, "CMRR manual setting ", "Frame10", 120, 720, 2535, 285},
          {"txtRegion", K::TextBox, "CMRR region", "Frame10", 2760, 720, 375, 285},
          {"txtOption", K::TextBox, "Roof rock type", "Frame10", 3360, 720, 375, 285},
          {"Frame7", K::Frame, "Remnant structure in previous seam", "SSTab1/3", 4320, 600, 3675,
           1095},
          {"optPrevMining_0", K::Option, "Gob solid layout", "Frame7", 240, 360, 3255, 285, 0, p3},
          {"optPrevMining_1", K::Option, "Remnant pillar", "Frame7", 240, 720, 3255, 285, 0, p3},
          {"Frame5", K::Frame, "Vertical position", "SSTab1/3", 8100, 600, 2835, 1095},
          {"optVertical_0", K::Option, "Active OVER previous", "Frame5", 240, 360, 2475, 285, 0,
           p3},
          {"optVertical_1", K::Option, "Active UNDER previous", "Frame5", 240, 720, 2475, 285, 0,
           p3},
          {"Frame3", K::Frame, "Input parameters for previous seam mining", "SSTab1/3", 240, 1920,
           4455, 3375},
          Box("txtInter", "Frame3", 2760, 360, 7, p3),
          LabelFor("lblInter", "Interburden thickness", "Frame3", "txtInter"),
          Box("txtSeam", "Frame3", 2760, 840, 7, p3),
          LabelFor("lblSeam", "Seam thickness", "Frame3", "txtSeam"),
          Box("txtGobWidth", "Frame3", 2760, 1320, 7, p3),
          LabelFor("lblGobWidth", "Width of gob", "Frame3", "txtGobWidth"),
          Box("txtRemnant", "Frame3", 2760, 1800, 7, p3),
          LabelFor("lblRemnant", "Width of remnant", "Frame3", "txtRemnant"),
          Box("txtGobWidth1", "Frame3", 2760, 2280, 7, p3),
          LabelFor("lblGobWidth1", "Width of gob 1", "Frame3", "txtGobWidth1"),
          Box("txtGobWidth2", "Frame3", 2760, 2760, 7, p3),
          LabelFor("lblGobWidth2", "Width of gob 2", "Frame3", "txtGobWidth2"),
      });
  // A pitch of 0 stacks the four pictures on the same spot, so no more than one should be visible
  // at a time. They are numbered from 0, unlike the pillar arrays, which start at 1.
  AddArray(
      t,
      {"Picture1", K::Picture, "[Multiple seam configuration]", "SSTab1/3", 4800, 1920, 5775, 3375},
      0, 3, 0);
  // The window's own buttons come after all the pages, so they follow them in creation order. The
  // tabs end at 120 + 7215 = 7335, the buttons start at 7560 and the progress box at 8040. An
  // ampersand in a caption sets the Alt shortcut: Alt+C, Alt+R and Alt+V here.
  Append(
      t,
      {
          {"cmdViewLarge", K::Button, "Large View", "SSTab1/3", 8280, 5640, 2295, 495, 0, p3},
          // Below the tabs.
          {"cmdPrevForm", K::Button, "Previous Form", "", 120, 7560, 1695, 375, 0, kHelpButtons},
          {"cmdCopyClip", K::Button, "&Copy Clip", "", 2040, 7560, 1335, 375, 0, kHelpButtons},
          {"cmdResults", K::Button, "&Results", "", 3600, 7560, 1335, 375, 0, kHelpButtons},
          {"cmdView", K::Button, "&View Plan", "", 5160, 7560, 1335, 375, 0, kHelpButtons},
          {"cmdHelp", K::Button, "Help", "", 6720, 7560, 1335, 375, 0, kHelpHelp},
          {"cmdCancel", K::Button, "Cancel", "", 8280, 7560, 1335, 375, 0, kHelpButtons},
          {"cmdOK", K::Button, "OK", "", 9840, 7560, 1335, 375, 0, kHelpButtons},
          {"txtProgress", K::MultiLineBox, "Progress", "", 120, 8040, 11055, 975, 0, kHelpButtons},
      });
  return t;
}

}  // namespace

// Builds the table on the first call and returns the same one from then on, so references to its
// rows stay valid while the program runs. Callers share it and get it as const.
const std::vector<ControlSpec>& frmFENUParm::Layout() {
  static const std::vector<ControlSpec> layout = MakeLayout();
  return layout;
}

}  // namespace tesk
