// The parameter forms' discard question through the real program: open a project whose automatic
// breadth, automatic arch factor or CMRR the form shows other than the file holds, run Results,
// then close the form. What the form's own load wrote is no edit the user could lose: Cancel asks
// nothing and leaves the record as it was. A real edit brings the question back. OK stores what the
// form shows, the run's values.
#include "ScriptedDialogs.h"

#include "app/ui/AppMain.h"
#include "app/ui/frmMain.h"
#include "project/ProjectState.h"
#include "results/ui/ResultsWindow.h"
#include "services/DataFolders.h"
#include "services/Messages.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace tesk {
namespace {

namespace fs = std::filesystem;

const char* const kDiscard = "Changes in Input Data will be discarded. Proceed?";

TEST(FormDiscardQuestion, OnlyARealEditIsAChange) {
  const fs::path tests = fs::path(TESK_TEST_DATA).parent_path().parent_path();
  struct Case {
    const char* file;
    bool development;
    const char* derivedBox;  // shown other than the file holds right after opening
    const char* derivedText;
    bool edit;          // the user types a new entry height
    const char* close;  // "cmdCancel" or "cmdOK"
    bool asks;
    bool stored;
  } cases[] = {
      {"multiseam/data/dev_multiseam.tkr", true, "txtBreadthAMZ", "141", false, "cmdCancel", false,
       false},
      {"multiseam/data/dev_multiseam.tkr", true, "txtBreadthAMZ", "141", false, "cmdOK", false,
       true},
      {"multiseam/data/dev_multiseam.tkr", true, "txtBreadthAMZ", "141", true, "cmdCancel", true,
       false},
      {"multiseam/data/dev_multiseam.tkr", true, "txtBreadthAMZ", "141", true, "cmdOK", false,
       true},
      {"analysis/data/dev_retreat_metric.tkr", true, "txtBreadthAMZ", "52", false, "cmdCancel",
       false, false},
      {"analysis/data/longwall_three_stages.tkr", false, "txtArchFactor", "0.61", false,
       "cmdCancel", false, false},
      {"analysis/data/longwall_three_stages.tkr", false, "txtArchFactor", "0.61", true, "cmdCancel",
       true, false},
      {"multiseam/data/longwall_multiseam.tkr", false, "txtCMRR1", "55", false, "cmdCancel", false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.edit ? " edited, " : " ") + c.close);
    Project().reset();
    ResetSettings();
    Units().reset();
    test::TempHome home;
    test::ScriptedMessagePort port;
    test::ScriptedDialogs dialogs;
    dialogs.queueModal(test::AcceptDisclaimer());
    StartupResult started = Main({}, dialogs);
    ASSERT_TRUE(started.window);
    settings().ShowInputScreenOnLoad = 0;
    settings().iOptDir = 3;
    settings().IssueWarningCancel = 1;
    History().DisplayHistoryWin = 1;
    fs::create_directories(home.path() / "work");
    Folders().SharedTempPath = (home.path() / "work").string() + "/";
    const fs::path project = home.path() / fs::path(c.file).filename();
    fs::copy_file(tests / c.file, project);
    dialogs.queueFile(QString::fromStdString(project.string()));
    started.window->mnuFileItem_Click(1);
    ASSERT_EQ(Project().CurrentFileName, project.string());
    const VornaData devBefore = Project().VornaFormData;
    const FenuData wallBefore = Project().FenuFormData;

    started.window->mnuEditItem_Click(c.development ? 1 : 2);
    QPointer<QWidget> form;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->objectName() == (c.development ? "frmVORNAParm" : "frmFENUParm") && top->isVisible())
        form = top;
    ASSERT_FALSE(form.isNull());
    const auto box = [&](const char* name) { return form->findChild<QLineEdit*>(name); };
    EXPECT_EQ(box(c.derivedBox)->text(), c.derivedText);

    form->findChild<QPushButton*>("cmdResults")->click();
    ASSERT_TRUE(ResultsForm() && ResultsForm()->isVisible());
    ResultsForm()->cmdOK_Click();
    ASSERT_TRUE(form->isEnabled());
    if (c.edit) box("txtEntryHeight")->setText("9.5");

    const size_t shown = port.boxes().size();
    port.queue(IdNo);
    form->findChild<QPushButton*>(c.close)->click();
    QApplication::processEvents();
    const auto prompts = port.prompts();
    const bool asked =
        std::find(prompts.begin() + long(shown), prompts.end(), kDiscard) != prompts.end();
    EXPECT_EQ(asked, c.asks);
    if (asked) {
      // No keeps the form open with its contents; Yes discards.
      ASSERT_FALSE(form.isNull());
      EXPECT_TRUE(form->isVisible());
      EXPECT_EQ(box("txtEntryHeight")->text(), "9.5");
      port.queue(IdYes);
      form->close();
      QApplication::processEvents();
    }
    EXPECT_TRUE(form.isNull() || !form->isVisible());
    const auto history = test::HistoryLines();
    ASSERT_FALSE(history.empty());
    EXPECT_EQ(history.back(),
              c.stored ? "Project Parameters Modified" : "Project Parameters Not Modified");
    EXPECT_EQ(Project().ProjectSaved, !c.stored);
    if (c.development) {
      EXPECT_EQ(Project().VornaFormData.BreadthAMZ, c.stored ? 141.0 : devBefore.BreadthAMZ);
      EXPECT_EQ(Project().VornaFormData.EntryHeight,
                c.stored && c.edit ? 9.5 : devBefore.EntryHeight);
    } else {
      EXPECT_EQ(Project().FenuFormData.ArchFactor, wallBefore.ArchFactor);
      EXPECT_EQ(Project().FenuFormData.CMRR, wallBefore.CMRR);
    }

    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    port.queue(IdNo);
    started.window->close();
    started.window.reset();
  }
  Project().reset();
  ResetSettings();
  Units().reset();
}

}  // namespace
}  // namespace tesk
