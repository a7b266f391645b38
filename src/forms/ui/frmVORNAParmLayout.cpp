// The development form's control table: the window frame and buttons of its longwall twin, the
// four tabs, and per-row arrays at a pitch of 900 twips that fits nine pillar rows.
#include "forms/ui/frmVORNAParm.h"

namespace tesk {

namespace {

using K = ControlKind;

// Help contexts: the buttons, then one per tab.
constexpr int kHelpButtons = 2200;
// Indexed by page number, 0 to 3. The values must stay equal to the 2201 + tab that SSTab1_Click
// sets on the tab control: page 3 gives 2204 both ways.
constexpr int kHelpTab[] = {2201, 2202, 2203, 2204};

// Builds an input box of the standard height, 285. The tab argument only picks the help context
// and is not checked against the parent, so it must be 0 to 3 and match the page that the parent
// frame stands on. For example, page 2 gives 2203.
ControlSpec Box(const char* name, const char* parent, int left, int top, int limit, int tab,
                int width = 1095) {
  return {name, K::TextBox, "", parent, left, top, width, 285, limit, kHelpTab[tab]};
}
// Ties a label to the control named by buddy. Left, top and width are passed as 0, so the row
// carries no place of its own, and the buddy name is what links it to a position. A wrong name
// here is not caught by the compiler, since it is only text.
ControlSpec LabelFor(const char* name, const char* caption, const char* parent, const char* buddy) {
  return {name, K::Label, caption, parent, 0, 0, 0, 285, 0, 0, buddy};
}

// Adds the rows at the end in the order written, which keeps the creation order. The insertion may
// reallocate the vector, so no pointer or reference to an earlier row may be held across a call.
void Append(std::vector<ControlSpec>& t, std::initializer_list<ControlSpec> rows) {
  t.insert(t.end(), rows);
}

// Each container row is added before the rows that name it as parent, and each LabelFor row
// follows the control it names. Keep both orders when adding or moving rows. A parent such as
// SSTab1/2 means page 2 of the tab control, counted from 0, while a bare name is a frame and an
// empty parent is the window itself.
std::vector<ControlSpec> MakeLayout() {
  // Table order is the creation order, and so the Tab order within each tab.
  std::vector<ControlSpec> t;
  // The four captions are parted by bars, and their order fixes the page numbers used in the
  // parent paths, in kHelpTab and in SSTab1_Click. Moving a caption means changing all of these
  // together. Positions inside a frame count from that frame: txtEntryHeight has left 2280
  // although Frame1 itself starts at 240.
  Append(
      t,
      {
          {"SSTab1", K::Tabs, "Development|Defaults|Retreat|Multiple Seam", "", 120, 120, 11055,
           7215, 0, kHelpTab[0]},
          // Tab 0 "Development".
          {"Frame1", K::Frame, "Pillar system specifications", "SSTab1/0", 240, 480, 7995, 2535},
          Box("txtEntryHeight", "Frame1", 2280, 360, 5, 0),
          LabelFor("Label1", "Entry height", "Frame1", "txtEntryHeight"),
          Box("txtDepthCover", "Frame1", 2280, 720, 10, 0),
          LabelFor("Label2", "Depth of cover", "Frame1", "txtDepthCover"),
          Box("txtXcutAngle", "Frame1", 2280, 1080, 5, 0),
          LabelFor("lblXcutAngle", "Crosscut angle (deg)", "Frame1", "txtXcutAngle"),
          Box("txtEntryWidth", "Frame1", 2280, 1440, 5, 0),
          LabelFor("Label4", "Entry width", "Frame1", "txtEntryWidth"),
          Box("txtXcutSpacing", "Frame1", 2280, 1800, 10, 0),
          LabelFor("lblXcutSpacingA", "Crosscut spacing", "Frame1", "txtXcutSpacing"),
          {"lblXcutSpacingB", K::Label, "(center-to-center)", "Frame1", 240, 2100, 1980, 285},
          {"Combo1", K::Combo, "Number of entries", "Frame1", 5400, 360, 855, 315, 0, kHelpTab[0]},
          LabelFor("Label6", "Number of entries", "Frame1", "Combo1"),
          {"txtNumberEntries", K::TextBox, "Number of entries", "Frame1", 6360, 360, 615, 285, 0,
           kHelpTab[0]},
          {"chkAdvanced", K::CheckBox, "Advanced geometry", "Frame1", 3960, 780, 2775, 285, 0,
           kHelpTab[0]},
          {"chkPillarRec", K::CheckBox, "Retreat mining", "Frame1", 3960, 1140, 2775, 285, 0,
           kHelpTab[0]},
          {"chkMultiple", K::CheckBox, "Multiple seam", "Frame1", 3960, 1500, 2775, 285, 0,
           kHelpTab[0]},
          {"Text10", K::ReadOnlyBox, "Average extraction ratio (%)", "Frame1", 6240, 1980, 735,
           285},
          LabelFor("Label11", "Average extraction ratio (%)", "Frame1", "Text10"),
          {"Picture3", K::Picture, "", "SSTab1/0", 8400, 600, 2415, 2175},
          {"Frame6", K::Frame, "Center-to-center entry spacing", "SSTab1/0", 240, 3120, 10575,
           1815},
      });
  // The horizontal rule of the grid is written by hand under suffix 11, after the ten vertical
  // lines numbered 1 to 10, because its shape differs from theirs.
  Append(t, {
                {"Line1_11", K::Line, "", "Frame6", 285, 300, 8100, 15},
            });
  AddArray(t, {"Line1", K::Line, "", "Frame6", 285, 300, 15, 1260}, 1, 10, 900);
  // The box starts 135 right of its column's line and is 615 wide, so it ends 150 short of the
  // next line. The ninth starts at 420 + 8 * 900 = 7620 and ends at 8235, inside the last line at
  // 8385.
  AddArray(t, {"Text15", K::ReadOnlyBox, "P%1", "Frame6", 420, 420, 615, 768}, 1, 9, 900);
  // Uses the same left, width and pitch as Text15, so each spacing box stands under the read-only
  // box of its own pillar. A change to one array's geometry must be made to the other too.
  AddArray(t,
           {"txtEntryCenters", K::TextBox, "Entry spacing P%1", "Frame6", 420, 1320, 615, 288, 5,
            kHelpTab[0]},
           1, 9, 900);
  // The check box starts at 8640, right of the last grid line at 8385, so it stays clear of all
  // nine columns.
  Append(t, {
                {"chkEqualCenters", K::CheckBox, "Equal spacing", "Frame6", 8640, 720, 1815, 495, 0,
                 kHelpTab[0]},
                {"frmAdvanced", K::Frame, "Advanced geometry data", "SSTab1/0", 240, 5040, 10575,
                 1695},
                {"Label13", K::Label, "Crosscut spacing", "frmAdvanced", 360, 300, 2400, 240},
            });
  // Same columns as the grid in Frame6, so a pillar keeps its horizontal place in both frames. The
  // lines run from 540 down to 1530, which is the top of the closing rule Line2_11.
  AddArray(t, {"Line2", K::Line, "", "frmAdvanced", 285, 540, 15, 990}, 1, 10, 900);
  AddArray(t,
           {"txtAdvXcutSpacing", K::TextBox, "Crosscut spacing P%1", "frmAdvanced", 420, 540, 615,
            288, 5, kHelpTab[0]},
           1, 9, 900);
  // Line2_11 closes this grid at the bottom, whereas Line1_11 runs along the top of the other one.
  // The two equalizing check boxes stand at the heights of the rows they belong to, spacing above
  // and angles below.
  Append(t, {
                {"Label14", K::Label, "Crosscut angle", "frmAdvanced", 360, 930, 2400, 240},
                {"Line2_11", K::Line, "", "frmAdvanced", 285, 1530, 8100, 15},
                {"chkEqualSpacing", K::CheckBox, "Equal crosscuts", "frmAdvanced", 8640, 420, 1815,
                 495, 0, kHelpTab[0]},
                {"chkEqualAngles", K::CheckBox, "Equal angles", "frmAdvanced", 8640, 1080, 1815,
                 495, 0, kHelpTab[0]},
            });
  // Added after both equalizing check boxes, so the Tab key goes from the spacing boxes through
  // those check boxes to the angle boxes. Merging this array with the spacing array would change
  // that path.
  AddArray(t,
           {"txtAdvXcutAngles", K::TextBox, "Crosscut angle P%1", "frmAdvanced", 420, 1200, 615,
            288, 5, kHelpTab[0]},
           1, 9, 900);
  // In the two automatic groups the check box comes before the value box it governs, so the Tab
  // key reaches the choice first. chkArch and chkAMZ are also read at run time: when either is
  // clear, showDatabaseWarnings shows its warning.
  Append(t, {
                // Tab 1 "Defaults".
                {"Frame0", K::Frame, "Loading parameters", "SSTab1/1", 240, 600, 5055, 1335},
                Box("txtCoalStrength", "Frame0", 3720, 360, 6, 1),
                LabelFor("Label7", "In situ coal strength", "Frame0", "txtCoalStrength"),
                Box("txtUnitWeight", "Frame0", 3720, 840, 6, 1),
                LabelFor("Label8", "Overburden unit weight", "Frame0", "txtUnitWeight"),
                {"Frame9", K::Frame, "Pressure arch factor", "SSTab1/1", 240, 2040, 5055, 1215},
                {"chkArch", K::CheckBox, "Set arch factor automatically", "Frame9", 240, 360, 4575,
                 285, 0, kHelpTab[1]},
                Box("txtArchFactor", "Frame9", 3720, 720, 5, 1),
                LabelFor("Label12", "Arch factor", "Frame9", "txtArchFactor"),
                {"Frame8", K::Frame, "Pillar system", "SSTab1/1", 240, 3480, 5055, 1215},
                {"chkAMZ", K::CheckBox, "Set pillar system breadth automatically", "Frame8", 240,
                 360, 4575, 285, 0, kHelpTab[1]},
                Box("txtBreadthAMZ", "Frame8", 3720, 720, 6, 1),
                LabelFor("label9", "Breadth of pillar system", "Frame8", "txtBreadthAMZ"),
                {"Frame11", K::Frame, "Overburden Model", "SSTab1/1", 240, 4920, 10575, 1575},
            });
  static const char* const ruv[] = {"Traditional Loading Model", "Laminated Overburden Model",
                                    "Laminated Overburden Model compared to Traditional Model"};
  // The index becomes the name's suffix, and the captions are ordered traditional first, then the
  // two laminated choices. The tops are 360, 720 and 1080, so the last option ends at 1365 inside
  // the frame's height of 1575.
  for (int i = 0; i < 3; ++i)
    t.push_back({"optRuv_" + std::to_string(i), K::Option, ruv[i], "Frame11", 240, 360 + 360 * i,
                 4935, 285, 0, kHelpTab[1]});
  // This frame stands in the right column but is added before the left column's frames, so the Tab
  // key starts page 2 at the loading condition. SSTab1_Click puts the focus on the same group.
  Append(t, {
                {"fraAnal", K::Frame, "Loading condition", "SSTab1/2", 6240, 480, 4575, 1635},
            });
  static const char* const anal[] = {
      "Development load (no nearby gob)", "One active retreat section",
      "One active section && one side gob", "One active section && two side gobs"};
  // A tighter pitch of 300 lets four options fit: the last is at 1200 and ends at 1485, within the
  // frame's 1635. The suffixes must run from 0 without gaps, as the group is indexed by position
  // in SSTab1_Click.
  for (int i = 0; i < 4; ++i)
    t.push_back({"optAnal_" + std::to_string(i), K::Option, anal[i], "fraAnal", 240, 300 + 300 * i,
                 4215, 285, 0, kHelpTab[2]});
  // The left column stacks four frames with gaps of 120: the active gob ends at 1500 and the first
  // side gob starts at 1620, and so on down to the pillar rows, which end at 6435. The two side
  // gob frames use equal offsets, so a row added to one needs the same room in the other, and the
  // frames below must move down.
  Append(
      t,
      {
          // Tab 2 "Retreat".
          {"fraActive", K::Frame, "Active gob parameters", "SSTab1/2", 240, 480, 5835, 1020},
          Box("txtExtentActiveGob", "fraActive", 4560, 300, 6, 2),
          LabelFor("lblExtActive", "Extent of active gob", "fraActive", "txtExtentActiveGob"),
          Box("txtAbutmentAngleActiveGob", "fraActive", 4560, 660, 5, 2),
          LabelFor("lblAbutmentAngleActiveGob", "Abutment angle for active gob (deg)", "fraActive",
                   "txtAbutmentAngleActiveGob"),
          {"fraFirst", K::Frame, "First side gob parameters", "SSTab1/2", 240, 1620, 5835, 1740},
          Box("txtExtentFirstGob", "fraFirst", 4560, 300, 6, 2),
          LabelFor("Label16", "Extent of first side gob", "fraFirst", "txtExtentFirstGob"),
          Box("txtAbutmentAngleFirstGob", "fraFirst", 4560, 660, 5, 2),
          LabelFor("Label17", "Abutment angle for first side gob (deg)", "fraFirst",
                   "txtAbutmentAngleFirstGob"),
          Box("txtBarrierFirstGob", "fraFirst", 4560, 1020, 6, 2),
          LabelFor("Label18", "Barrier pillar width for first side gob", "fraFirst",
                   "txtBarrierFirstGob"),
          Box("txtSlabcutFirstGob", "fraFirst", 4560, 1380, 6, 2),
          LabelFor("lblSlabcutFirstGob", "Depth of slab cut in barrier pillar", "fraFirst",
                   "txtSlabcutFirstGob"),
          {"fraSecond", K::Frame, "Second side gob parameters", "SSTab1/2", 240, 3480, 5835, 1740},
          Box("txtExtentSecondGob", "fraSecond", 4560, 300, 6, 2),
          LabelFor("Label26", "Extent of second side gob", "fraSecond", "txtExtentSecondGob"),
          Box("txtAbutmentAngleSecondGob", "fraSecond", 4560, 660, 5, 2),
          LabelFor("Label27", "Abutment angle for second side gob (deg)", "fraSecond",
                   "txtAbutmentAngleSecondGob"),
          Box("txtBarrierSecondGob", "fraSecond", 4560, 1020, 6, 2),
          LabelFor("Label28", "Barrier pillar width for second side gob", "fraSecond",
                   "txtBarrierSecondGob"),
          Box("txtSlabcutSecondGob", "fraSecond", 4560, 1380, 6, 2),
          LabelFor("lblSlabcutSecondGob", "Depth of slab cut in barrier pillar", "fraSecond",
                   "txtSlabcutSecondGob"),
          {"fraBleeder", K::Frame, "Pillars left in the side gob(s)", "SSTab1/2", 240, 5340, 5835,
           1095},
          {"chkRowA", K::CheckBox, "Row A", "fraBleeder", 240, 300, 1095, 285, 0, kHelpTab[2]},
          Box("txtWidthA", "fraBleeder", 4560, 300, 5, 2),
          LabelFor("lblwidRowA", "Rib-to-Rib Width of row A", "fraBleeder", "txtWidthA"),
          {"chkRowB", K::CheckBox, "Row B", "fraBleeder", 240, 660, 1095, 285, 0, kHelpTab[2]},
          Box("txtWidthB", "fraBleeder", 4560, 660, 5, 2),
          LabelFor("lblwidRowB", "Rib-to-Rib Width of row B", "fraBleeder", "txtWidthB"),
      });
  // The rule is 3795 wide rather than 3780 so that it also covers the thickness of the last
  // vertical line, which stands at 4020 and is 15 wide.
  Append(t, {
                {"frmLeaveBlocks", K::Frame, "Pillars left in the active panel", "SSTab1/2", 6240,
                 2220, 4575, 1080},
                {"Line3_11", K::Line, "", "frmLeaveBlocks", 240, 300, 3795, 15},
            });
  AddArray(t, {"Line3", K::Line, "", "frmLeaveBlocks", 240, 300, 15, 660}, 1, 10, 420);
  // These columns are 420 apart, less than half the 900 of the entry grids, because the frame is
  // only 4575 wide and holds a bare check box per pillar. The first box, from 345 to 630, sits
  // centred between the lines at 240 and 660.
  AddArray(t,
           {"chkPillarLeft", K::CheckBox, "[Pillar P%1 left]", "frmLeaveBlocks", 345, 480, 285, 285,
            0, kHelpTab[2]},
           1, 10, 420);
  // A pitch of 0 puts all 64 pictures, 0 to 63, on the same spot, so they overlap and at most one
  // should be visible at a time. shownLeaveDiagram reports which one that is, or -1 for none.
  AddArray(t, {"Picture2", K::Picture, "", "SSTab1/2", 6240, 3420, 4575, 3600}, 0, 63, 0);
  // txtRegion and txtOption give neither a limit nor a help context and so take the row type's
  // defaults, unlike the boxes made by Box. The three frames across the top end at 4335, 8040 and
  // 10815, the last being the right edge shared with the picture below.
  Append(t, {
                // Tab 3 "Multiple Seam".
                {"Frame10", K::Frame, "Active seam mining", "SSTab1/3", 240, 600, 4095, 1095},
                {"cmdCMRR", K::Button, "CMRR Estimator", "Frame10", 120, 300, 1695, 375, 0,
                 kHelpTab[3]},
                Box("txtCMRR", "Frame10", 2760, 360, 7, 3),
                LabelFor("lblCMRR", "CMRR", "Frame10", "txtCMRR"),
                {"chkCMRRManual1", K::CheckBox, "CMRR manual setting ", "Frame10", 120, 720, 2535,
                 285, 0, kHelpTab[3]},
                {"txtRegion", K::TextBox, "CMRR region", "Frame10", 2760, 720, 375, 285},
                {"txtOption", K::TextBox, "Roof rock type", "Frame10", 3360, 720, 375, 285},
                {"Frame7", K::Frame, "Remnant structure in previous seam", "SSTab1/3", 4440, 600,
                 3600, 1095},
            });
  // The options of this group and of the vertical position are numbered 0 and 1. The suffix is the
  // option's identity, so swapping the captions without the names would change what a selection
  // means.
  t.push_back({"optPrevMining_0", K::Option, "Gob solid layout", "Frame7", 240, 360, 2775, 285, 0,
               kHelpTab[3]});
  t.push_back({"optPrevMining_1", K::Option, "Remnant pillar", "Frame7", 240, 720, 2775, 285, 0,
               kHelpTab[3]});
  Append(t, {
                {"Frame5", K::Frame, "Vertical position", "SSTab1/3", 8160, 600, 2655, 1095},
            });
  t.push_back({"optVertical_0", K::Option, "Active OVER previous", "Frame5", 240, 360, 2415, 285, 0,
               kHelpTab[3]});
  t.push_back({"optVertical_1", K::Option, "Active UNDER previous", "Frame5", 240, 720, 2415, 285,
               0, kHelpTab[3]});
  // All six boxes have fixed places at a pitch of 480, from 360 to 2760, whichever remnant
  // structure is selected. The last ends at 3045, inside the frame's 3375.
  Append(t, {
                {"Frame3", K::Frame, "Input parameters for previous seam mining", "SSTab1/3", 240,
                 1920, 4095, 3375},
                Box("txtInter", "Frame3", 2760, 360, 7, 3),
                LabelFor("lblInter", "Interburden thickness", "Frame3", "txtInter"),
                Box("txtSeam", "Frame3", 2760, 840, 7, 3),
                LabelFor("lblSeam", "Seam thickness", "Frame3", "txtSeam"),
                Box("txtGobWidth", "Frame3", 2760, 1320, 7, 3),
                LabelFor("lblGobWidth", "Width of gob", "Frame3", "txtGobWidth"),
                Box("txtRemnant", "Frame3", 2760, 1800, 7, 3),
                LabelFor("lblRemnant", "Width of remnant", "Frame3", "txtRemnant"),
                Box("txtGobWidth1", "Frame3", 2760, 2280, 7, 3),
                LabelFor("lblGobWidth1", "Width of gob 1", "Frame3", "txtGobWidth1"),
                Box("txtGobWidth2", "Frame3", 2760, 2760, 7, 3),
                LabelFor("lblGobWidth2", "Width of gob 2", "Frame3", "txtGobWidth2"),
            });
  // Eight diagrams, 0 to 7, share one place in the same way as the leave-pillar pictures. They end
  // at 5295, which leaves room for the Large View button at 5640.
  AddArray(t, {"Picture1", K::Picture, "", "SSTab1/3", 4560, 1920, 6255, 3375}, 0, 7, 0);
  // The window's own buttons have an empty parent, so they stay visible on every page. They start
  // at 7560, below the tab control's end at 7335, and the OK button ends at 11175, level with the
  // right edge of the tabs and the progress box.
  Append(
      t,
      {
          {"cmdViewLarge", K::Button, "Large View", "SSTab1/3", 8280, 5640, 2295, 495, 0,
           kHelpTab[3]},
          // Below the tabs.
          {"cmdPrevForm", K::Button, "Prev Form", "", 120, 7560, 1695, 375, 0, kHelpButtons},
          {"cmdCopyClip", K::Button, "&Copy Clip", "", 2040, 7560, 1335, 375, 0, kHelpButtons},
          {"cmdResults", K::Button, "&Results", "", 3600, 7560, 1335, 375, 0, kHelpButtons},
          {"cmdView", K::Button, "&View Plan", "", 5160, 7560, 1335, 375, 0, kHelpButtons},
          {"cmdHelp", K::Button, "Help", "", 6720, 7560, 1335, 375, 0, kHelpButtons},
          {"cmdCancel", K::Button, "Cancel", "", 8280, 7560, 1335, 375, 0, kHelpButtons},
          {"cmdOK", K::Button, "OK", "", 9840, 7560, 1335, 375, 0, kHelpButtons},
          {"txtProgress", K::MultiLineBox, "Progress", "", 120, 8040, 11055, 975, 0, kHelpButtons},
      });
  return t;
}

}  // namespace

const std::vector<ControlSpec>& frmVORNAParm::Layout() {
  // Built at the first call and kept until the program ends, so the returned reference stays valid
  // and later calls cost nothing. The table is shared by all instances and must hold nothing that
  // depends on one form's state.
  static const std::vector<ControlSpec> layout = MakeLayout();
  return layout;
}

}  // namespace tesk
