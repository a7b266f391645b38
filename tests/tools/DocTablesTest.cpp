// The document and example tables the Help windows read.
#include "tools/DocTables.h"

#include "analysis/VornaReportNotes.h"

#include <gtest/gtest.h>

#include <set>

namespace tesk {
namespace {

// Walks every slot, so an index outside kDocIndexes must stay empty just as a listed one must be
// filled.
TEST(DocTables, SeventeenDocumentsOneOfThemTheCoalStrengthTitle) {
  FillDocTables();
  const DocTablesState& t = DocTables();
  int used = 0, coalStrength = 0;
  std::set<std::string> files;
  for (int i = 0; i < kDocEntries; ++i) {
    const bool listed =
        std::find(std::begin(kDocIndexes), std::end(kDocIndexes), i) != std::end(kDocIndexes);
    EXPECT_EQ(!t.FileName[i].empty(), listed) << i;
    EXPECT_EQ(!t.Title[i].empty(), listed) << i;
    if (!listed) continue;
    ++used;
    EXPECT_TRUE(files.insert(t.FileName[i]).second) << t.FileName[i];
    EXPECT_EQ(t.FileName[i].rfind("docs/", 0), 0u);
    // The last dot starts the type; a name without one makes substr throw. Slot 38 alone is a
    // workbook.
    const std::string type = t.FileName[i].substr(t.FileName[i].rfind('.'));
    EXPECT_EQ(type, i == 38 ? ".xlsx" : ".pdf") << i;
    coalStrength += t.Title[i] == CoalStrengthDocumentTitle;
  }
  // Counts slots, not list entries: an index repeated in kDocIndexes or outside the table would
  // leave this short.
  EXPECT_EQ(used, 17);
  EXPECT_EQ(coalStrength, 1);
  EXPECT_EQ(t.Title[31], CoalStrengthDocumentTitle);
  // The report's note on coal strength sends the reader to that document.
  EXPECT_NE(ReportParagraph(10, 0).find(std::string("Help/Resources/") + CoalStrengthDocumentTitle),
            std::string::npos);
}

TEST(ExampleTables, SixGroupsOfUniqueNames) {
  FillExampleTables();
  const ExampleTablesState& t = ExampleTables();
  // Groups count from 1 and these arrays from 0, hence g - 1 throughout.
  const int counts[] = {8, 6, 5, 4, 7, 20};
  const char* codes[] = {"1A", "1B", "1C", "1D", "2", "3"};
  for (int g = 1; g <= kExampleGroups; ++g) {
    EXPECT_EQ(t.Count[g - 1], counts[g - 1]);
    EXPECT_STREQ(ExampleGroupCode(g), codes[g - 1]);
    EXPECT_FALSE(t.IntroName[g - 1].empty());
    std::set<std::string> names;
    for (int n = 0; n < kMaxExamples; ++n) {
      // Names fill a group from the front without gaps: with a count of 4, slots 0 to 3 are set
      // and the rest empty.
      EXPECT_EQ(t.Name[g - 1][n].empty(), n >= counts[g - 1]) << g << " " << n;
      if (n < counts[g - 1]) {
        EXPECT_TRUE(names.insert(t.Name[g - 1][n]).second);
        // The name becomes part of a path after its group code, so a separator would change the
        // folder.
        EXPECT_EQ(t.Name[g - 1][n].find_first_of("/\\ "), std::string::npos);
      }
    }
  }
  // One past the last code gives an empty string, not null, which EXPECT_STREQ tells apart.
  EXPECT_STREQ(ExampleGroupCode(7), "");
}

}  // namespace
}  // namespace tesk
