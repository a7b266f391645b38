/*
 * Copies fixed lists of reference documents and example projects into shared tables that callers
 * reach through accessor functions. Each accessor owns one static object and hands out a reference
 * to it, so a change made through one call is seen by the next. The document and example tables
 * hold empty texts until their fill functions have run. A fill begins with a reset, so running it
 * again gives the same content. The lists of group codes, introductions and example names run in
 * parallel and are indexed from 0 here, while ExampleGroupCode takes group numbers from 1.
 */
#include "tools/DocTables.h"

#include "analysis/VornaReportNotes.h"

#include <vector>

namespace tesk {
namespace {

struct Doc {
  // The slot taken in DocTablesState. It has to be below kDocEntries and unique, since a later row
  // with the same number would replace the earlier one.
  int index;
  const char* file;
  const char* title;
};
// Titles name the topic of each document; the files are added to the program's "docs/" folder.
const Doc kDocs[] = {
    {11, "docs/empirical-pillar-design.pdf", "Empirical Pillar Design"},
    {12, "docs/pillar-stability-case-histories.pdf", "Pillar Stability Case Histories"},
    {21, "docs/longwall-gate-pillar-design.pdf", "Longwall Gate Pillar Design"},
    {22, "docs/longwall-abutment-loads.pdf", "Abutment Loads on Longwall Gate Pillars"},
    {23, "docs/longwall-tailgate-stability.pdf", "Longwall Tailgate Stability"},
    {31, "docs/coal-strength.pdf", CoalStrengthDocumentTitle},
    {32, "docs/development-pillar-design.pdf", "Room-and-Pillar Design for Development"},
    {33, "docs/retreat-pillar-design.pdf", "Pillar Design for Retreat Mining"},
    {34, "docs/barrier-pillars.pdf", "Barrier Pillars in Retreat Mining"},
    {35, "docs/side-gob-loading.pdf", "Loading of Pillars Beside a Gob"},
    {36, "docs/deep-cover-pillars.pdf", "Pillars under Deep Cover"},
    {37, "docs/roof-rating-and-pillars.pdf", "Roof Rating and Pillar Design"},
    {38, "docs/development-retreat-case-histories.xlsx",
     "Development and Retreat Case-History Database"},
    {41, "docs/multiple-seam-overview.pdf", "Multiple-Seam Interaction"},
    {42, "docs/multiple-seam-stress-transfer.pdf", "Stress Transfer between Seams"},
    {43, "docs/interburden-and-multiple-seam-risk.pdf", "Interburden and Multiple-Seam Risk"},
    {44, "docs/laminated-overburden-model.pdf", "The Laminated Overburden Model"},
};

// Position decides the group in this array, in kIntroNames and in kExampleNames, so all three must
// keep one order: position 4 is code "2", "Intro-2" and the Retreat examples.
const char* const kGroupCodes[kExampleGroups] = {"1A", "1B", "1C", "1D", "2", "3"};
const char* const kIntroNames[kExampleGroups] = {"Intro-1A", "Intro-1B", "Intro-1C",
                                                 "Intro-1D", "Intro-2",  "Intro-3"};
// Example names by group; the projects are under "examples/<code>/<name>.tes".
const std::vector<std::vector<const char*>> kExampleNames = {
    {"Development-Four-Entries", "Development-Shallow-Cover", "Development-Moderate-Cover",
     "Development-Deep-Cover", "Development-Very-Deep-Cover", "Development-Metric",
     "Development-Metric-Shallow", "Development-Metric-Deep"},
    {"Bleeder-Two-Side-Gobs", "Bleeder-Two-Side-Gobs-Shallow", "Bleeder-Two-Side-Gobs-Deep",
     "Bleeder-One-Side-Gob", "Bleeder-One-Side-Gob-Shallow", "Bleeder-One-Side-Gob-Deep"},
    {"Gate-Three-Stages", "Gate-Five-Stages", "Gate-Metric", "Gate-Alternative-Layout",
     "Gate-Three-Stages-Deep"},
    {"Pad-Pillars", "Pad-Pillars-Metric", "Pad-Pillars-Shallow", "Pad-Pillars-Metric-Deep"},
    {"Retreat-Two-Side-Gobs", "Retreat-Two-Side-Gobs-Shallow", "Retreat-Two-Side-Gobs-Deep",
     "Retreat-Metric", "Retreat-Metric-Shallow", "Retreat-Metric-Deep", "Retreat-Rows-Left"},
    {"Development-Over-Gob",
     "Development-Over-Gob-Thin-Interburden",
     "Development-Over-Gob-Thick-Interburden",
     "Development-Over-Gob-Double-Interburden",
     "Development-Over-Gob-Triple-Interburden",
     "Development-Over-Gob-Metric",
     "Development-Over-Gob-Metric-Thin",
     "Development-Over-Gob-Metric-Thick",
     "Development-Over-Gob-Metric-Double",
     "Development-Over-Gob-Metric-Triple",
     "Gate-Under-Remnant",
     "Gate-Under-Remnant-Thin-Interburden",
     "Gate-Under-Remnant-Thick-Interburden",
     "Gate-Under-Remnant-Double-Interburden",
     "Gate-Under-Remnant-Triple-Interburden",
     "Gate-Under-Remnant-Metric",
     "Gate-Under-Remnant-Metric-Thin",
     "Gate-Under-Remnant-Metric-Thick",
     "Gate-Under-Remnant-Metric-Double",
     "Gate-Under-Remnant-Metric-Triple"},
};

}  // namespace

DocTablesState& DocTables() {
  static DocTablesState tables;
  return tables;
}

// Slots without a row in kDocs, such as 13 to 20, stay empty after the reset. A document added to
// kDocs also needs its number in kDocIndexes, which lists the slots in use.
void FillDocTables() {
  DocTablesState& t = DocTables();
  t.reset();
  for (const Doc& d : kDocs) {
    t.FileName[size_t(d.index)] = d.file;
    t.Title[size_t(d.index)] = d.title;
  }
}

ExampleTablesState& ExampleTables() {
  static ExampleTablesState tables;
  return tables;
}

void FillExampleTables() {
  ExampleTablesState& t = ExampleTables();
  t.reset();
  for (size_t g = 0; g < kExampleGroups; ++g) {
    t.IntroName[g] = kIntroNames[g];
    // Tells readers where the names of the group end: code "1D" has 4 names, and its other 16
    // slots stay empty.
    t.Count[g] = int(kExampleNames[g].size());
    // The subscript is not range-checked. The last group already fills all 20 slots, so one more
    // name there needs a larger kMaxExamples.
    for (size_t n = 0; n < kExampleNames[g].size(); ++n) t.Name[g][n] = kExampleNames[g][n];
  }
}

const char* ExampleGroupCode(int group) {
  // Group 5 reads position 4 and gives "2"; 0 or 7 gives an empty text instead of a read outside
  // the array.
  return group >= 1 && group <= kExampleGroups ? kGroupCodes[group - 1] : "";
}

}  // namespace tesk

namespace tesk {
ExampleLoadState& ExampleLoad() {
  static ExampleLoadState state;
  return state;
}
}  // namespace tesk
