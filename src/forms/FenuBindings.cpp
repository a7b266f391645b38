/*
 * Ties named controls to members of a FenuRecordSet in one constant table, so that code moving
 * values between the two can walk the rows instead of naming each field. A row gives the control
 * and its kind, the number type and format, a group, an optional caption with its unit quantity,
 * and ends in a macro that picks the member. The groups, such as kFenuGeometry or kFenuPanels,
 * mark rows that belong together.
 */
#include "forms/FenuBindings.h"

namespace tesk {

namespace {

using namespace binding_table;
using B = FieldBinding<FenuRecordSet>;

// Macros ignore the namespace around them, so these three one-word names hold until the #undef
// lines at the end. F binds a member of the set's fenu record.
#define F(m) TESK_BIND(fenu, m)
// Binds a member of yorb instead. The two records can share a member name: txtCMRR1 is F(CMRR), an
// I16, while txtCMRR2 is Y(CMRR), a Sgl.
#define Y(m) TESK_BIND(yorb, m)
// For members held once per row. The entries that use it are also the ones with `true` before the
// macro; keep the two together.
#define ROW(m) TESK_BIND_ROW(fenu, m)

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<B>& FenuBindings() {
  // The values go by position, so a new row must fill every column. A control without a caption
  // has nullptr twice and None as its quantity; one with a caption names the label, its text and a
  // quantity such as Len. Check and Option rows are all I16 and Whole. Control names are plain
  // strings: a misspelt one still compiles.
  static const std::vector<B> table = {
      {"txtEntryHeight", Box, Dbl, Gen, kFenuGeometry, "Label1", "Entry height", Len, false,
       F(EntryHeight)},
      {"txtDepthCover", Box, Dbl, Gen, kFenuGeometry, "Label2", "Depth of cover", Len, false,
       F(DepthCover)},
      {"txtXcutAngle", Box, Dbl, Gen, kFenuGeometry, nullptr, nullptr, None, false, F(XcutAngle)},
      {"txtEntryWidth", Box, Dbl, Gen, kFenuGeometry, "Label4", "Entry width", Len, false,
       F(EntryWidth)},
      {"txtXcutSpacing", Box, Dbl, Gen, kFenuGeometry, "lblXcutSpacingA", "Crosscut spacing", Len,
       false, F(XcutSpacing)},
      {"txtNumberEntries", Box, I16, Whole, kFenuCount, nullptr, nullptr, None, false,
       F(NumberEntries)},
      {"chkAdvanced", Check, I16, Whole, kFenuFlags, nullptr, nullptr, None, false,
       F(AdvancedGeometry)},
      {"chkMultiple", Check, I16, Whole, kFenuFlags, nullptr, nullptr, None, false,
       F(MultipleSeam)},
      {"txtCoalStrength", Box, Dbl, Two, kFenuDefaults, "Label7", "In situ coal strength",
       kStrengthQuantity, false, F(CoalStrength)},
      {"txtUnitWeight", Box, Dbl, Two, kFenuDefaults, "Label8", "Overburden unit weight",
       kUnitWeightQuantity, false, F(UnitWeight)},
      {"txtBreadthAMZ", Box, Dbl, Gen, kFenuDefaults, "label9", "Breadth of AMZ", Len, false,
       F(BreadthAMZ)},
      {"chkAMZ", Check, I16, Whole, kFenuDefaults, nullptr, nullptr, None, false, F(AutoAMZ)},
      {"txtArchFactor", Box, Sgl, Gen, kFenuDefaults, nullptr, nullptr, None, false, F(ArchFactor)},
      {"chkArch", Check, I16, Whole, kFenuDefaults, nullptr, nullptr, None, false, F(AutoArch)},
      {"txtEntryCenters", Box, Dbl, Gen, kFenuRows, nullptr, nullptr, None, true,
       ROW(EntryCenters)},
      {"txtAdvXcutSpacing", Box, Dbl, Gen, kFenuRows, nullptr, nullptr, None, true,
       ROW(AdvXcutSpacing)},
      {"txtAdvXcutAngles", Box, Dbl, Gen, kFenuRows, nullptr, nullptr, None, true,
       ROW(AdvXcutAngles)},
      {"txtCMRR1", Box, I16, Gen, kFenuRoof, nullptr, nullptr, None, false, F(CMRR)},
      {"txtCMRR2", Box, Sgl, Gen, kFenuYorbRoof, nullptr, nullptr, None, false, Y(CMRR)},
      {"txtSF", Box, Sgl, Gen, kFenuRoof, nullptr, nullptr, None, false, F(SuggestedTailgateSF)},
      {"txtExtentFirstGob", Box, Dbl, Gen, kFenuPanels, "lblExtentFirstGob", "First panel width",
       Len, false, F(SideGob1.Extent)},
      {"txtAbutmentAngleFirstGob", Box, Dbl, Gen, kFenuPanels, nullptr, nullptr, None, false,
       F(SideGob1.AbutmentAngle)},
      {"txtExtentSecondGob", Box, Dbl, Gen, kFenuPanels, "lblExtentSecondGob", "Second panel width",
       Len, false, F(SideGob2.Extent)},
      {"txtAbutmentAngleSecondGob", Box, Dbl, Gen, kFenuPanels, nullptr, nullptr, None, false,
       F(SideGob2.AbutmentAngle)},
      {"optPrevMining", Option, I16, Whole, kFenuYorbLayout, nullptr, nullptr, None, false,
       Y(PrevMining)},
      {"optVertical", Option, I16, Whole, kFenuYorbLayout, nullptr, nullptr, None, false,
       Y(Vertical)},
      {"txtInter", Box, Sgl, Gen, kFenuYorbValues, "lblInter", "Interburden thickness", Len, false,
       Y(Interburden)},
      {"txtSeam", Box, Sgl, Gen, kFenuYorbValues, "lblSeam", "Seam thickness", Len, false,
       Y(SeamThickness)},
      {"txtGobWidth", Box, Sgl, Gen, kFenuYorbValues, "lblGobWidth", "Width of gob", Len, false,
       Y(GobWidth)},
      {"txtRemnant", Box, Sgl, Gen, kFenuYorbValues, "lblRemnant", "Width of remnant", Len, false,
       Y(RemnantWidth)},
      {"txtGobWidth1", Box, Sgl, Gen, kFenuYorbValues, "lblGobWidth1", "Width of gob 1", Len, false,
       Y(GobWidth1)},
      {"txtGobWidth2", Box, Sgl, Gen, kFenuYorbValues, "lblGobWidth2", "Width of gob 2", Len, false,
       Y(GobWidth2)},
      {"txtRegion", Box, I16, Whole, kFenuRoofIndex, nullptr, nullptr, None, false, Y(CMRRRegion)},
      {"txtOption", Box, I16, Whole, kFenuRoofIndex, nullptr, nullptr, None, false, Y(CMRROption)},
      // One flag shown in both boxes; the save reads the first, the working record the second.
      {"chkCMRRManual1", Check, I16, Whole, kFenuManual1, nullptr, nullptr, None, false,
       Y(CMRRManual)},
      {"chkCMRRManual2", Check, I16, Whole, kFenuManual2, nullptr, nullptr, None, false,
       Y(CMRRManual)},
  };
  return table;
}

#undef F
#undef Y
#undef ROW

}  // namespace tesk
