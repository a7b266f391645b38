#pragma once
// Values a longwall project file may hold in the fields no box of the longwall form shows (the
// panels' barrier widths and slab cuts, the active gob's abutment angle), for the tests that run
// a longwall project by every road. Header only.
#include "project/Records.h"

namespace tesk::test {

struct HiddenFieldsCase {
  const char* name;
  void (*edit)(FenuData&);
};

// Barrier widths of -200, 0 (as the examples store them), 100 and 5000, slab cuts inside, beyond
// and below the barrier, and active-gob angles of -5, 0 and 21 (as stored).
const HiddenFieldsCase kHiddenLongwallFields[] = {
    {"as stored", [](FenuData&) {}},
    {"first barrier -200", [](FenuData& f) { f.SideGob1.BarrierWidth = -200; }},
    {"second barrier -200", [](FenuData& f) { f.SideGob2.BarrierWidth = -200; }},
    {"barriers 100", [](FenuData& f) { f.SideGob1.BarrierWidth = f.SideGob2.BarrierWidth = 100; }},
    {"barriers 5000",
     [](FenuData& f) { f.SideGob1.BarrierWidth = f.SideGob2.BarrierWidth = 5000; }},
    {"slab cuts 30 in barriers 100",
     [](FenuData& f) {
       f.SideGob1 = {f.SideGob1.Extent, f.SideGob1.AbutmentAngle, 100, 30};
       f.SideGob2 = {f.SideGob2.Extent, f.SideGob2.AbutmentAngle, 100, 30};
     }},
    {"slab cuts 5000 without barriers",
     [](FenuData& f) { f.SideGob1.SlabCut = f.SideGob2.SlabCut = 5000; }},
    {"slab cuts -50", [](FenuData& f) { f.SideGob1.SlabCut = f.SideGob2.SlabCut = -50; }},
    {"active angle -5", [](FenuData& f) { f.ActiveGob.AbutmentAngle = -5; }},
    {"active angle 0", [](FenuData& f) { f.ActiveGob.AbutmentAngle = 0; }},
    {"active angle 0, barriers -200 and slab cuts 30",
     [](FenuData& f) {
       f.ActiveGob.AbutmentAngle = 0;
       f.SideGob1 = {f.SideGob1.Extent, f.SideGob1.AbutmentAngle, -200, 30};
       f.SideGob2 = {f.SideGob2.Extent, f.SideGob2.AbutmentAngle, -200, 30};
     }},
};

}  // namespace tesk::test
