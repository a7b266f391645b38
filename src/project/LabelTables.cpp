/*
 * Holds the fixed report wording as zero-based string tables, built once on the first call of
 * Labels(). Lookups return references; those into the shared tables stay valid because the tables
 * and the empty fallback string are static.
 */
#include "project/LabelTables.h"

namespace tesk {

LabelTable::LabelTable(std::initializer_list<const char*> entries) {
  for (const char* e : entries) entries_.emplace_back(e);
}

const std::string& LabelTable::operator()(int i) const {
  static const std::string empty;
  // Tested before the cast, since a negative i would turn into a huge std::size_t.
  if (i < 0 || i >= size()) return empty;
  return entries_[static_cast<std::size_t>(i)];
}

const LabelTables& Labels() {
  // The lists fill the members of LabelTables by position, so their order must follow the struct;
  // swapping two would still compile and print wrong texts.
  static const LabelTables tables{
      {"DEVELOPMENT LOAD (NO NEARBY GOB)", "ONE ACTIVE RETREAT SECTION",
       "ONE ACTIVE SECTION AND ONE SIDE GOB", "ONE ACTIVE SECTION AND TWO SIDE GOBS"},
      {"FIRST SIDE GOB BARRIER", "SECOND SIDE GOB BARRIER"},
      {"FIRST SIDE GOB REMNANT", "SECOND SIDE GOB REMNANT"},
      {"First Side", "Second Side"},
      {"Development", "Retreat"},
      {" *Includes contribution from row 'A' bleeder pillar",
       "**Includes contribution from row 'B' bleeder pillar"},
      {"A", "B"},
      {"*Development loading includes one side gob.",
       "*Development loading includes two side gobs.", "*Retreat loading includes one side gob.",
       "*Retreat loading includes two side gobs."},
      {"First", "Second"},
      {"no", "yes"},
      {"Gob Solid Layout", "Remnant Pillar Layout"},
      {"Active OVER Previous", "Active UNDER Previous"},
      {"Overmining", "Undermining"},
      {"Development Loading", "Headgate Loading", "Bleeder Loading", "TAILGATE Loading",
       "Isolated"},
      {"Northern Appalachia", "Central Appalachia", "Southern Appalachia", "Illinois Basin", "Utah",
       "Other Western"},
  };
  return tables;
}

}  // namespace tesk
