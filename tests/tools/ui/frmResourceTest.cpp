// The reference-document and example lists offscreen, over a temporary program folder: their
// tabs and buttons, missing files, the desktop hand-off, and the example copy and hand-over.
#include "tools/ui/frmExamples.h"
#include "tools/ui/frmResource.h"

#include "services/DataFolders.h"
#include "services/Messages.h"
#include "support/RecordingDesktop.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"
#include "tools/DocTables.h"
#include "support/qt/Snapshots.h"

#include <QTableWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tesk {
namespace {

namespace fs = std::filesystem;

// The stream is binary so that "\r\n" reaches the comparisons unchanged. A file that cannot be
// opened yields an empty string, not an error, so a test that cares about presence has to ask
// fs::exists as well.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Folders() and ExampleLoad() outlive a single test, so both are reset before and after each one.
// The paths end in a slash because the tests build file names by plain concatenation, for example
// AppDataPath + "examples/1D/".
class HelpLists : public ::testing::Test {
 protected:
  void SetUp() override {
    Folders().reset();
    Folders().AppDataPath = (dir.path() / "program/").string();
    Folders().UserDataPath = (dir.path() / "user/").string();
    fs::create_directories(Folders().AppDataPath);
    fs::create_directories(Folders().UserDataPath);
    // The tables are filled before a test builds a form, and the tests take their expected titles
    // and file names from the same tables.
    FillDocTables();
    FillExampleTables();
    ExampleLoad().reset();
  }
  void TearDown() override {
    Folders().reset();
    ExampleLoad().reset();
  }
  // Writes a file below the program folder, creating its parent folders. The temporary stream
  // closes at the end of its statement, so the file is complete before the next click looks for
  // it.
  void place(const std::string& relative, const std::string& text = "content\r\n") {
    const fs::path p = fs::path(Folders().AppDataPath) / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }

  test::TempDir dir;
  test::ScriptedMessagePort port;
  test::RecordingDesktop desktop;
};

// The tens digit of a button index is its tab plus one: 12 sits on tab 0 and 38 on tab 2. The same
// index selects the document's entry in DocTables().
TEST_F(HelpLists, DocumentButtonsByTab) {
  frmResource d;
  EXPECT_EQ(d.windowTitle(), "Resource Files");
  QTabWidget* tabs = d.controls().tabs("SSTab1");
  EXPECT_EQ(tabs->currentIndex(), 0);
  const std::vector<std::vector<int>> byTab = {
      {11, 12}, {21, 22, 23}, {31, 32, 33, 34, 35, 36, 37, 38}, {41, 42, 43, 44}};
  for (int tab = 0; tab < 4; ++tab) {
    for (int index : byTab[size_t(tab)]) {
      EXPECT_EQ(d.controls().tabOf(d.cmdView(index)), tab) << index;
      EXPECT_FALSE(d.cmdView(index)->isHidden()) << index;
      EXPECT_EQ(d.cmdView(index)->accessibleName().toStdString(), DocTables().Title[size_t(index)]);
      // A caption may be broken over several lines, so its newlines become spaces before it is
      // compared with the one-line title.
      EXPECT_EQ(d.cmdView(index)->text().replace('\n', ' ').toStdString(),
                DocTables().Title[size_t(index)]);
    }
  }
  // Index 39 has a button but no place in byTab, so it must stay hidden while the lookup still
  // returns a widget.
  EXPECT_TRUE(d.cmdView(39)->isHidden());
}

TEST_F(HelpLists, DocumentClicks) {
  frmResource d;
  const std::string missing = Folders().AppDataPath + DocTables().FileName[38];
  d.cmdView(38)->click();
  ASSERT_EQ(port.boxes().size(), 1u);
  EXPECT_EQ(port.last().prompt, "Resource file (" + missing + ") not available");
  EXPECT_EQ(port.last().title, "TESK - Laminated Overburden");
  EXPECT_TRUE(test::HistoryLines().empty()) << "direct boxes are not logged";
  EXPECT_TRUE(desktop.opened.empty());

  place(DocTables().FileName[38]);
  d.cmdView(38)->click();
  ASSERT_EQ(desktop.opened.size(), 1u);
  EXPECT_EQ(desktop.opened[0], missing);
  // The file is still in place from the step before, so this failure comes from the desktop and
  // not from the check for a missing file.
  desktop.openSucceeds = false;
  d.cmdView(38)->click();
  EXPECT_EQ(port.last().prompt, "Operation Failed");
  EXPECT_TRUE(test::HistoryLines().empty());
}

TEST_F(HelpLists, ExampleListsAndDocuments) {
  frmExamples d;
  EXPECT_EQ(d.windowTitle(), "Examples");
  // SetUp creates just the user folder itself, so its examples subfolder is expected to exist once
  // the form has been built.
  EXPECT_TRUE(fs::is_directory(Folders().UserDataPath + "examples"));
  // Groups count from 1 in the form and from 0 in the tables: group 4 is read as Name[3]. Rows
  // count from 0 but are numbered from 1 on screen, so row 2 shows "3".
  for (int g = 1; g <= kExampleGroups; ++g) {
    QTableWidget* list = d.VSFlexGrid1(g);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->rowCount(), ExampleTables().Count[size_t(g - 1)]);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(list->item(2, 0)->text(), "3");
    EXPECT_EQ(list->item(2, 1)->text().toStdString(), ExampleTables().Name[size_t(g - 1)][2]);
    EXPECT_EQ(d.cmdView(g, 2)->text(), "Load Selected Example TESK File");
  }
  // Documents: missing ones are named, present ones go to the desktop.
  const std::string intro =
      Folders().AppDataPath + "examples/" + ExampleTables().IntroName[3] + ".pdf";
  // The second argument picks the action within a group: 0 opens the introduction, 1 the
  // explanation of the selected row, 2 loads the selected example.
  d.cmdView(4, 0)->click();
  EXPECT_EQ(port.last().prompt, "Help file (" + intro + ") not available");
  // Unlike the boxes of the document list, this one also goes to the history, with "Message: " in
  // front.
  EXPECT_EQ(test::HistoryLines().back(), "Message: Help file (" + intro + ") not available");
  d.VSFlexGrid1(4)->setCurrentCell(1, 1);
  const std::string explanation = "examples/1D/" + ExampleTables().Name[3][1] + ".pdf";
  place(explanation);
  d.cmdView(4, 1)->click();
  ASSERT_EQ(desktop.opened.size(), 1u);
  EXPECT_EQ(desktop.opened[0], Folders().AppDataPath + explanation);
  desktop.openSucceeds = false;
  d.cmdView(4, 1)->click();
  EXPECT_EQ(port.last().prompt, "Operation Failed");
}

TEST_F(HelpLists, LoadingAnExampleCopiesItAndHandsItOver) {
  const std::string name = ExampleTables().Name[3][2];
  const std::string source = Folders().AppDataPath + "examples/1D/" + name + ".tes";
  const std::string target = Folders().UserDataPath + "examples/1D/" + name + ".tes";
  // An answer of 0 means that no question is expected and none is queued. The source always holds
  // "line\r\n", so a copy holding "mine\r\n" counts as changed, and copyAfter tells whether it was
  // replaced.
  struct Case {
    const char* what;
    bool shipped;
    const char* userCopy;  // nullptr: none
    int answer;            // to the replace question
    bool handedOver;
    std::string copyAfter;
    std::string message;
  } cases[] = {
      {"missing example", false, nullptr, 0, false, "",
       "TES example file (" + source + ") not available"},
      {"first copy", true, nullptr, 0, true, "line\r\n", ""},
      {"unchanged copy", true, "line\r\n", 0, true, "line\r\n", ""},
      {"changed copy, Yes", true, "mine\r\n", IdYes, true, "line\r\n", ""},
      {"changed copy, No", true, "mine\r\n", IdNo, true, "mine\r\n", ""},
      {"changed copy, Cancel", true, "mine\r\n", IdCancel, false, "mine\r\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both example folders go first, otherwise the copy made by one case would be the existing
    // user copy of the next.
    fs::remove_all(Folders().AppDataPath + "examples");
    fs::remove_all(Folders().UserDataPath + "examples");
    if (c.shipped) place("examples/1D/" + name + ".tes", "line\r\n");
    if (c.userCopy) {
      fs::create_directories(fs::path(target).parent_path());
      std::ofstream(target, std::ios::binary) << c.userCopy;
    }
    ExampleLoad().reset();
    frmExamples d;
    d.show();
    // Tab 3 belongs to group 4, and row 2 there is the example whose name was taken from
    // Name[3][2].
    d.controls().tabs("SSTab1")->setCurrentIndex(3);
    d.VSFlexGrid1(4)->setCurrentCell(2, 1);
    // The port is shared by the cases, so boxes are counted from here and not from zero.
    const size_t before = port.boxes().size();
    if (c.answer) port.queue(c.answer);
    d.cmdView(4, 2)->click();
    // The request flag holds -1 for true. On a hand-over the path names the user's copy, not the
    // shipped file, and the form leaves the screen; otherwise the path stays empty and the form
    // stays open.
    EXPECT_EQ(ExampleLoad().ExampleLoadRequested, c.handedOver ? -1 : 0);
    EXPECT_EQ(ExampleLoad().ExampleLoadPath, c.handedOver ? target : "");
    EXPECT_EQ(d.isVisible(), !c.handedOver);
    EXPECT_EQ(fs::exists(target) ? ReadAll(target) : "", c.copyAfter);
    if (c.answer) {
      EXPECT_EQ(port.last().prompt,
                "The example file (" + target +
                    ") has been changed. Replace it with the original example?");
    }
    if (!c.message.empty()) {
      EXPECT_EQ(port.last().prompt, c.message);
    }
    // A question or a refusal accounts for exactly one box. "missing example" adds one for its
    // message, "changed copy, No" one for the question, and "unchanged copy" none.
    EXPECT_EQ(port.boxes().size(), before + (c.answer || !c.message.empty() ? 1 : 0));
  }
}

TESK_SNAPSHOTS(HelpLists) {
  const QString out = test::PictureFolder();
  frmResource r;
  frmExamples e;
  // One loop serves both forms: the document list has pictures for tabs 0 to 3 only, the example
  // list for 0 to 5, which makes ten files.
  for (int tab = 0; tab < 6; ++tab) {
    if (tab < 4) {
      r.controls().tabs("SSTab1")->setCurrentIndex(tab);
      r.grab().save(QString("%1/frmResource_tab%2.png").arg(out).arg(tab));
    }
    e.controls().tabs("SSTab1")->setCurrentIndex(tab);
    e.grab().save(QString("%1/frmExamples_tab%2.png").arg(out).arg(tab));
  }
}

}  // namespace
}  // namespace tesk
