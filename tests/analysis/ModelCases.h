#pragma once
// Working records shared by the model tests.

#include "analysis/ModelInput.h"
#include "analysis/PillarModelWork.h"
#include "project/Records.h"

namespace tesk::test {

// English development project: 5 entries (4 rows) on 80 ft centres, 100 ft crosscuts at 90
// degrees, 20 ft entries, 7 ft seam under 800 ft of cover, 900 psi coal, 162 pcf, zone breadth
// 200 ft, automatic arch factor; one active section and two side gobs; barrier of 100 ft with a
// 20 ft slab cut beside the first side gob, 60 ft barrier beside the second; a row 'A' of 40 ft
// pillars left in the first side gob and the pillars of row 4 left in the panel.
inline VornaData TwoSideGobCase() {
  VornaData v;
  v.EntryHeight = 7;
  v.DepthCover = 800;
  v.EntryWidth = 20;
  v.XcutSpacing = 100;
  v.XcutAngle = 90;
  v.NumberEntries = 5;
  for (int i = 1; i <= 4; ++i) v.EntryCenters(i) = 80;
  v.CoalStrength = 900;
  v.UnitWeight = 162;
  v.BreadthAMZ = 200;
  v.LoadingCondition = 3;
  v.ArchFactor = 1.0f;
  v.AutoArch = 1;
  v.PillarRecovery = 1;
  v.ActiveGob = {600, 21};
  v.SideGob1 = {800, 21, 100, 20};
  v.SideGob2 = {500, 25, 60, 0};
  v.PillarsLeft.FirstRowLeft = 1;
  v.PillarsLeft.WidthA = 40;
  v.PillarsLeft.PillarLeft(4) = 1;
  return v;
}

// The Retreat example: 5 entries (4 rows) on 80 ft centres, 90 ft crosscuts at 90 degrees, 20 ft
// entries, 6 ft seam under 1100 ft of cover, 900 psi coal, 162 pcf, breadth (166 ft) and arch
// factor (0.65) set automatically; one active section of 600 ft between two side gobs, of 400 ft
// with a 100 ft barrier and a 10 ft slab cut and of 350 ft with an 80 ft barrier; rows A and B of
// 40 ft pillars left in the side gobs; all abutment angles 21 degrees.
inline VornaData RetreatExampleCase() {
  VornaData v;
  v.EntryHeight = 6;
  v.DepthCover = 1100;
  v.EntryWidth = 20;
  v.XcutSpacing = 90;
  v.XcutAngle = 90;
  v.NumberEntries = 5;
  for (int i = 1; i <= 4; ++i) v.EntryCenters(i) = 80;
  v.CoalStrength = 900;
  v.UnitWeight = 162;
  v.BreadthAMZ = 166;
  v.AutoAMZ = 1;
  v.ArchFactor = 0.65f;
  v.AutoArch = 1;
  v.PillarRecovery = 1;
  v.LoadingCondition = 3;
  v.ActiveGob = {600, 21};
  v.SideGob1 = {400, 21, 100, 10};
  v.SideGob2 = {350, 21, 80, 0};
  v.PillarsLeft.FirstRowLeft = v.PillarsLeft.LastRowLeft = 1;
  v.PillarsLeft.WidthA = v.PillarsLeft.WidthB = 40;
  return v;
}

// English longwall project: 3 entries on 100 ft centres, 20 ft entries, 150 ft crosscuts, 7 ft
// seam under 900 ft, 900 psi, 162 pcf, breadth 200 ft, two panels of 1000 ft with 22 degree
// abutment angles and no barrier, automatic arch factor, all loading stages.
inline FenuData LongwallCase() {
  FenuData f;
  f.EntryHeight = 7;
  f.DepthCover = 900;
  f.EntryWidth = 20;
  f.XcutSpacing = 150;
  f.XcutAngle = 90;
  f.NumberEntries = 3;
  f.EntryCenters(1) = 100;
  f.EntryCenters(2) = 100;
  f.CoalStrength = 900;
  f.UnitWeight = 162;
  f.BreadthAMZ = 200;
  f.LoadingSelection = 3;
  f.ArchFactor = 1.0f;
  f.AutoArch = 1;
  f.ActiveGob = {0, 21};
  f.SideGob1 = {1000, 22, 0, 0};
  f.SideGob2 = {1000, 22, 0, 0};
  return f;
}

inline ModelSettings EnglishTons() { return ModelSettings{0, 1, 0, 0}; }

}  // namespace tesk::test
