/*
 * Ties each control of the development form to one record field, as a table that generic code can
 * walk. An entry gives the control and its kind, the field's number type and text form, its load
 * group, an optional unit label with caption and quantity, a per-row flag and the field itself.
 * Entries stand in ascending group order, from geometry to the multiple-seam values. Fields are
 * reached through the pointers in VornaRecordSet, so the same table serves a saved or a working
 * set.
 */
#include "forms/VornaBindings.h"

namespace tesk {

namespace {

using namespace binding_table;
using B = FieldBinding<VornaRecordSet>;

// Binds a field of the development record; the argument may be a path into a sub-record, such as
// ActiveGob.Extent. The three short macro names are undefined again after the table so that they
// cannot clash with other code.
#define V(m) TESK_BIND(vorna, m)
// Binds a field of the multiple-seam record. Entries using it belong to the two groups that
// IsVornaYorbGroup accepts, and a new one must keep to that.
#define Y(m) TESK_BIND(yorb, m)
// Binds a field that has one element per pillar row. It goes together with true in the per-row
// column; the entries using V or Y have false there.
#define ROW(m) TESK_BIND_ROW(vorna, m)

}  // namespace

// The table is built on the first call and lives until the program ends, so references to its
// entries stay valid.
const std::vector<B>& VornaBindings() {
  // Keep a new entry within its group's run, since the table is in load order. The number type has
  // to suit the record's field: Sgl marks 32-bit values such as the arch factor, row widths and
  // seam thicknesses. Coal strength and unit weight use the two-decimal form, so 162.456 shows as
  // 162.46. Angles, factors, counts and flags carry no length, strength or weight unit, hence
  // their null label and None. The rule tables look values up by these same control names, so a
  // renamed control must be changed there as well.
  static const std::vector<B> table = {
      {"txtEntryHeight", Box, Dbl, Gen, kVornaGeometry, "Label1", "Entry height", Len, false,
       V(EntryHeight)},
      {"txtDepthCover", Box, Dbl, Gen, kVornaGeometry, "Label2", "Depth of cover", Len, false,
       V(DepthCover)},
      {"txtXcutAngle", Box, Dbl, Gen, kVornaGeometry, nullptr, nullptr, None, false, V(XcutAngle)},
      {"txtEntryWidth", Box, Dbl, Gen, kVornaGeometry, "Label4", "Entry width", Len, false,
       V(EntryWidth)},
      {"txtXcutSpacing", Box, Dbl, Gen, kVornaGeometry, "lblXcutSpacingA", "Crosscut spacing", Len,
       false, V(XcutSpacing)},
      {"txtNumberEntries", Box, I16, Whole, kVornaCount, nullptr, nullptr, None, false,
       V(NumberEntries)},
      {"chkAdvanced", Check, I16, Whole, kVornaFlags, nullptr, nullptr, None, false,
       V(AdvancedGeometry)},
      {"chkPillarRec", Check, I16, Whole, kVornaFlags, nullptr, nullptr, None, false,
       V(PillarRecovery)},
      {"chkMultiple", Check, I16, Whole, kVornaFlags, nullptr, nullptr, None, false,
       V(MultipleSeam)},
      {"txtCoalStrength", Box, Dbl, Two, kVornaDefaults, "Label7", "In situ coal strength",
       kStrengthQuantity, false, V(CoalStrength)},
      {"txtUnitWeight", Box, Dbl, Two, kVornaDefaults, "Label8", "Overburden unit weight",
       kUnitWeightQuantity, false, V(UnitWeight)},
      {"txtBreadthAMZ", Box, Dbl, Gen, kVornaDefaults, "label9", "Breadth of AMZ", Len, false,
       V(BreadthAMZ)},
      {"chkAMZ", Check, I16, Whole, kVornaDefaults, nullptr, nullptr, None, false, V(AutoAMZ)},
      {"txtArchFactor", Box, Sgl, Gen, kVornaDefaults, nullptr, nullptr, None, false,
       V(ArchFactor)},
      {"chkArch", Check, I16, Whole, kVornaDefaults, nullptr, nullptr, None, false, V(AutoArch)},
      {"txtEntryCenters", Box, Dbl, Gen, kVornaRows, nullptr, nullptr, None, true,
       ROW(EntryCenters)},
      {"txtAdvXcutSpacing", Box, Dbl, Gen, kVornaRows, nullptr, nullptr, None, true,
       ROW(AdvXcutSpacing)},
      {"txtAdvXcutAngles", Box, Dbl, Gen, kVornaRows, nullptr, nullptr, None, true,
       ROW(AdvXcutAngles)},
      {"optRuv", Option, I16, Whole, kVornaOptions, nullptr, nullptr, None, false, V(LoadingModel)},
      {"optAnal", Option, I16, Whole, kVornaOptions, nullptr, nullptr, None, false,
       V(LoadingCondition)},
      {"txtExtentActiveGob", Box, Dbl, Gen, kVornaGob, "lblExtActive", "Extent of active gob", Len,
       false, V(ActiveGob.Extent)},
      {"txtAbutmentAngleActiveGob", Box, Dbl, Gen, kVornaGob, nullptr, nullptr, None, false,
       V(ActiveGob.AbutmentAngle)},
      {"txtExtentFirstGob", Box, Dbl, Gen, kVornaGob, "Label16", "Extent of first side gob", Len,
       false, V(SideGob1.Extent)},
      {"txtAbutmentAngleFirstGob", Box, Dbl, Gen, kVornaGob, nullptr, nullptr, None, false,
       V(SideGob1.AbutmentAngle)},
      {"txtBarrierFirstGob", Box, Dbl, Gen, kVornaGob, "Label18",
       "Barrier pillar width for first side gob", Len, false, V(SideGob1.BarrierWidth)},
      {"txtSlabcutFirstGob", Box, Dbl, Gen, kVornaGob, "lblSlabcutFirstGob",
       "Depth of slab cut in barrier pillar", Len, false, V(SideGob1.SlabCut)},
      {"txtExtentSecondGob", Box, Dbl, Gen, kVornaGob, "Label26", "Extent of second side gob", Len,
       false, V(SideGob2.Extent)},
      {"txtAbutmentAngleSecondGob", Box, Dbl, Gen, kVornaGob, nullptr, nullptr, None, false,
       V(SideGob2.AbutmentAngle)},
      {"txtBarrierSecondGob", Box, Dbl, Gen, kVornaGob, "Label28",
       "Barrier pillar width for second side gob", Len, false, V(SideGob2.BarrierWidth)},
      {"txtSlabcutSecondGob", Box, Dbl, Gen, kVornaGob, "lblSlabcutSecondGob",
       "Depth of slab cut in barrier pillar", Len, false, V(SideGob2.SlabCut)},
      {"chkRowA", Check, I16, Whole, kVornaRowsAB, nullptr, nullptr, None, false,
       V(PillarsLeft.FirstRowLeft)},
      {"chkRowB", Check, I16, Whole, kVornaRowsAB, nullptr, nullptr, None, false,
       V(PillarsLeft.LastRowLeft)},
      {"txtWidthA", Box, Sgl, Gen, kVornaRowsAB, "lblwidRowA", "Rib-to-Rib Width of row A", Len,
       false, V(PillarsLeft.WidthA)},
      {"txtWidthB", Box, Sgl, Gen, kVornaRowsAB, "lblwidRowB", "Rib-to-Rib Width of row B", Len,
       false, V(PillarsLeft.WidthB)},
      {"chkPillarLeft", Check, I16, Whole, kVornaPillarLeft, nullptr, nullptr, None, true,
       ROW(PillarsLeft.PillarLeft)},
      {"optPrevMining", Option, I16, Whole, kVornaYorbOptions, nullptr, nullptr, None, false,
       Y(PrevMining)},
      {"optVertical", Option, I16, Whole, kVornaYorbOptions, nullptr, nullptr, None, false,
       Y(Vertical)},
      {"txtInter", Box, Sgl, Gen, kVornaYorbValues, "lblInter", "Interburden thickness", Len, false,
       Y(Interburden)},
      {"txtSeam", Box, Sgl, Gen, kVornaYorbValues, "lblSeam", "Seam thickness", Len, false,
       Y(SeamThickness)},
      {"txtGobWidth", Box, Sgl, Gen, kVornaYorbValues, "lblGobWidth", "Width of gob", Len, false,
       Y(GobWidth)},
      {"txtRemnant", Box, Sgl, Gen, kVornaYorbValues, "lblRemnant", "Width of remnant", Len, false,
       Y(RemnantWidth)},
      {"txtGobWidth1", Box, Sgl, Gen, kVornaYorbValues, "lblGobWidth1", "Width of gob 1", Len,
       false, Y(GobWidth1)},
      {"txtGobWidth2", Box, Sgl, Gen, kVornaYorbValues, "lblGobWidth2", "Width of gob 2", Len,
       false, Y(GobWidth2)},
      {"txtCMRR", Box, Sgl, Gen, kVornaYorbValues, nullptr, nullptr, None, false, Y(CMRR)},
      {"txtRegion", Box, I16, Whole, kVornaYorbValues, nullptr, nullptr, None, false,
       Y(CMRRRegion)},
      {"txtOption", Box, I16, Whole, kVornaYorbValues, nullptr, nullptr, None, false,
       Y(CMRROption)},
      {"chkCMRRManual1", Check, I16, Whole, kVornaYorbValues, nullptr, nullptr, None, false,
       Y(CMRRManual)},
  };
  return table;
}

#undef V
#undef Y
#undef ROW

}  // namespace tesk
