/*
 * Keeps rock names and ratings as text in one process-wide table. SetCMRRTable fills it and
 * registers the name lookup; until it has run, both getters give empty text for every cell. They
 * check the range, then return a reference into the table itself.
 */
#include "forms/CMRRTable.h"

#include <array>

#include "project/InputReport.h"

namespace tesk {
namespace {

// Stored flat at region + 6 x rock type, as the table is addressed.
struct CMRRTableState {
  std::array<std::string, CMRRRegions * CMRRRockTypes> CMRRRockNames, CMRRValues;
};

CMRRTableState& Table() {
  static CMRRTableState table;
  return table;
}

// The getters return references, so the empty text must be an object that outlives the call.
const std::string Empty;

std::string RockTypeName(int region, int rockType) { return CMRRRockName(region, rockType); }

}  // namespace

void SetCMRRTable() {
  struct Entry {
    const char* name;
    const char* value;
  };
  // Rows are rock types, columns regions. "Manual Setting" is the last named row of each column:
  // row 7 for regions 0 to 3, row 6 for 4 and 5, whose row 7 is blank.
  static const Entry rows[CMRRRockTypes][CMRRRegions] = {
      {{"Claystone", "35"},
       {"Thick Claystone", "40"},
       {"Thick Claystone", "40"},
       {"Thick Claystone", "35"},
       {"Carbonaceous Mudstone", "40"},
       {"Mudstone/Claystone", "35"}},
      {{"Coal/Claystone", "38"},
       {"Thick Shale", "45"},
       {"Shale/Coal", "45"},
       {"Gray Shale", "38"},
       {"Thick Shale", "45"},
       {"Thick Shale", "45"}},
      {{"Shale", "40"},
       {"Stackrock (laminated sandstone/shale)", "45"},
       {"Shale", "50"},
       {"Black Shale", "40"},
       {"Siltstone", "55"},
       {"Siltstone", "55"}},
      {{"Siltstone", "45"},
       {"Siltstone", "50"},
       {"Siltstone", "50"},
       {"Siltstone/Sandstone", "45"},
       {"Bedded Sandstone", "55"},
       {"Bedded Sandstone", "55"}},
      {{"Sandstone", "55"},
       {"Bedded Sandstone", "55"},
       {"Bedded Sandstone", "55"},
       {"Thin Limestone (1-2ft)", "50"},
       {"Massive Sandstone", "65"},
       {"Massive Sandstone", "65"}},
      {{"Limestone", "55"},
       {"Massive Sandstone", "65"},
       {"Massive Sandstone", "65"},
       {"Thick Limestone (>4 ft)", "65"},
       {"Unknown", "45"},
       {"Unknown", "35"}},
      {{"Unknown", "38"},
       {"Unknown", "45"},
       {"Unknown", "45"},
       {"Unknown", "35"},
       {"Manual Setting", "45"},
       {"Manual Setting", "35"}},
      {{"Manual Setting", "38"},
       {"Manual Setting", "45"},
       {"Manual Setting", "45"},
       {"Manual Setting", "35"},
       {"", ""},
       {"", ""}},
  };
  CMRRTableState& t = Table();
  for (int k = 0; k < CMRRRockTypes; ++k)
    for (int r = 0; r < CMRRRegions; ++r) {
      // Region 2, rock type 3 lands at 2 + 6 * 3 = 20: "Siltstone", rated "50".
      t.CMRRRockNames[r + CMRRRegions * k] = rows[k][r].name;
      t.CMRRValues[r + CMRRRegions * k] = rows[k][r].value;
    }
  // The input-data report names the chosen rock type from this table.
  SetRockTypeNameLookup(RockTypeName);
}

const std::string& CMRRRockName(int region, int rockType) {
  // Each index is checked alone because the flat index would hide a bad one: region 6 with rock
  // type 0 gives 6, the cell of region 0, rock type 1.
  if (region < 0 || region >= CMRRRegions || rockType < 0 || rockType >= CMRRRockTypes)
    return Empty;
  return Table().CMRRRockNames[region + CMRRRegions * rockType];
}

const std::string& CMRRValue(int region, int rockType) {
  if (region < 0 || region >= CMRRRegions || rockType < 0 || rockType >= CMRRRockTypes)
    return Empty;
  return Table().CMRRValues[region + CMRRRegions * rockType];
}

}  // namespace tesk
