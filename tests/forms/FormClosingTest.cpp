// The parameter forms' closing sequence and case-history warnings, apart from any window.
#include "forms/FormClosing.h"

#include <gtest/gtest.h>

#include "project/ProjectState.h"
#include "services/Settings.h"
#include "support/ScriptedMessagePort.h"

namespace tesk {
namespace {

// Must match the question word for word, because the closing test compares the whole list of
// prompts.
const std::string kDiscard = "Changes in Input Data will be discarded. Proceed?";

// The entry is compared as a number, so "900.0" and "21.0" pass like "900" and "21", while empty
// or non-numeric text warns. Strength and unit weight have a different expected number in each
// unit system (900 or 6.21, 162 or 25.45); the angle of 21 holds in both.
TEST(CaseHistoryWarningTest, WarnsOnAnyOtherNumberOfTheUnitSystem) {
  // The caller names only its abutment angle boxes; the coal strength and unit weight rows come
  // with the table, making four.
  const auto table = CaseHistoryWarnings({"txtAbutmentAngleFirstGob", "txtAbutmentAngleSecondGob"});
  ASSERT_EQ(table.size(), 4u);
  const auto row = [&](const std::string& box) {
    for (const auto& w : table)
      if (w.box == box) return w;
    // ADD_FAILURE does not leave the lambda, so a row must still be returned; the size check above
    // ensures that table[0] exists.
    ADD_FAILURE() << box;
    return table[0];
  };
  struct Case {
    const char* box;
    const char* text;
    int units;
    bool warns;
  };
  for (const Case& c :
       {Case{"txtCoalStrength", "900", 0, false}, Case{"txtCoalStrength", "900.0", 0, false},
        Case{"txtCoalStrength", "900.5", 0, true}, Case{"txtCoalStrength", "", 0, true},
        Case{"txtCoalStrength", "6.21", 1, false}, Case{"txtCoalStrength", "900", 1, true},
        Case{"txtUnitWeight", "162", 0, false}, Case{"txtUnitWeight", "25.45", 1, false},
        Case{"txtUnitWeight", "25.4", 1, true}, Case{"txtUnitWeight", "162", 1, true},
        Case{"txtAbutmentAngleFirstGob", "21.0", 0, false},
        Case{"txtAbutmentAngleSecondGob", "21", 1, false},
        Case{"txtAbutmentAngleSecondGob", "20", 0, true},
        Case{"txtAbutmentAngleFirstGob", "21.01", 1, true},
        Case{"txtAbutmentAngleFirstGob", "abc", 0, true}}) {
    SCOPED_TRACE(std::string(c.box) + " '" + c.text + "' units " + std::to_string(c.units));
    const auto message = CaseHistoryWarningFor(row(c.box), c.text, c.units);
    ASSERT_EQ(message.has_value(), c.warns);
    if (message) {
      EXPECT_EQ(*message, "Warning: " + row(c.box).text);
    }
  }
  // Each box has one text for both unit systems, so the strength warning names 900 psi even when
  // the entry is metric. The 86 characters compared below are exactly its first sentence, so
  // rewording that sentence means changing the count too.
  const std::string coal = row("txtCoalStrength").text;
  EXPECT_EQ(
      coal.substr(0, 86),
      "The TESK case history data base was analyzed with an in situ coal strength of 900 psi.");
  EXPECT_NE(coal.find("default value.  For more information, see Help/Resources/Coal Strength for "
                      "Pillar Design."),
            std::string::npos);
  EXPECT_EQ(coal.back(), '.');
  EXPECT_NE(row("txtAbutmentAngleFirstGob").text.find("abutment angles of 21 degrees.  Stability"),
            std::string::npos);
  EXPECT_NE(row("txtUnitWeight").text.find("unit weight of 162 pcf.  Stability"),
            std::string::npos);
}

// The fields from batch to answer set up the case; those from asked onwards are the expected
// results. An answer of 0 means that no reply is queued.
struct CloseCase {
  const char* name;
  bool batch;
  bool accepted;
  int issueWarningCancel;
  bool changed;
  int answer;   // to the discard question, when asked
  bool asked;   // the question was shown
  bool closes;  // the close went on
  bool saved;   // the controls were stored
  bool unitsLocked;
  const char* history;  // the line logged ("" none)
};

// The question appears only for unaccepted changes outside batch mode with IssueWarningCancel set.
// Accepting locks the units even when nothing changed, but the controls are stored only when
// something did. Batch mode closes without asking, storing, locking or logging, even when
// accepted.
TEST(FormClosingTest, QuestionStoringAndHistoryLine) {
  for (const CloseCase& c : {
           CloseCase{"changed, question answered Yes", false, false, 1, true, IdYes, true, true,
                     false, false, "Project Parameters Not Modified"},
           CloseCase{"changed, question answered No", false, false, 1, true, IdNo, true, false,
                     false, false, ""},
           CloseCase{"changed, no question wanted", false, false, 0, true, 0, false, true, false,
                     false, "Project Parameters Not Modified"},
           CloseCase{"unchanged", false, false, 1, false, 0, false, true, false, false,
                     "Project Parameters Not Modified"},
           CloseCase{"accepted with changes", false, true, 1, true, 0, false, true, true, true,
                     "Project Parameters Modified"},
           CloseCase{"accepted without changes", false, true, 1, false, 0, false, true, false, true,
                     "Project Parameters Not Modified"},
           CloseCase{"batch mode", true, false, 1, true, 0, false, true, false, false, ""},
           CloseCase{"batch mode, accepted", true, true, 1, true, 0, false, true, false, false, ""},
       }) {
    SCOPED_TRACE(c.name);
    test::ScriptedMessagePort port;
    // Project and settings are shared between cases, so both start afresh here; otherwise
    // UnitsLocked from an accepted case could carry over into the next.
    Project().reset();
    settings() = Settings{};
    settings().IssueWarningCancel = static_cast<int16_t>(c.issueWarningCancel);
    if (c.answer) port.queue(c.answer);
    FormAcceptance state;
    state.Accepted = c.accepted;
    bool saved = false;
    // The first hook reports whether the boxes differ. The second records that storing was
    // requested and sets Modified, as a form would; the "Project Parameters Modified" line is
    // expected only in the case where it runs.
    const FormCloseHooks hooks{[&] { return c.changed; },
                               [&] {
                                 saved = true;
                                 state.Modified = true;
                               },
                               {}};
    const bool closes = FormQueryUnload(state, hooks, c.batch);
    // Unloading follows only when the query lets the close go on, so answering No leaves the form
    // open with no history line.
    if (closes) FormUnload(state, hooks, c.batch);
    EXPECT_EQ(closes, c.closes);
    EXPECT_EQ(port.prompts(),
              c.asked ? std::vector<std::string>{kDiscard} : std::vector<std::string>{});
    EXPECT_EQ(saved, c.saved);
    EXPECT_EQ(Project().UnitsLocked, c.unitsLocked);
    const auto lines = test::HistoryLines();
    std::vector<std::string> logged;
    // Only lines beginning with "Project Parameters" are compared, so other history entries do not
    // affect the result.
    for (const auto& l : lines)
      if (l.rfind("Project Parameters", 0) == 0) logged.push_back(l);
    EXPECT_EQ(logged,
              *c.history ? std::vector<std::string>{c.history} : std::vector<std::string>{});
  }
  // Leaves default state behind for tests that run later in the same process.
  Project().reset();
  settings() = Settings{};
}

}  // namespace
}  // namespace tesk
