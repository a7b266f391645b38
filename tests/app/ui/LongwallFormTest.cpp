// The longwall gate form through the real program: open a longwall project, open the form from
// its Input menu opener, edit and save the form, save the project, and compare the input pages
// report-dump prints before and after.
#include "ScriptedDialogs.h"

#include "app/ui/AppMain.h"
#include "app/ui/frmMain.h"
#include "forms/ui/frmFENUParm.h"
#include "project/ProjectState.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace tesk {
namespace {

namespace fs = std::filesystem;

// report-dump --input FILE (argument list, no shell): the input-data page as text.
std::string InputPage(const fs::path& file) {
  const fs::path out = fs::temp_directory_path() / ("longwall-dump-" + std::to_string(getpid()));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const std::string program = std::string(TESK_BIN_DIR) + "/report-dump";
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("--input"),
                  const_cast<char*>(file.c_str()), nullptr};
  pid_t pid = 0;
  int status = -1;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) == 0) waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::ifstream in(out, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  fs::remove(out);
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream s(text);
  for (std::string line; std::getline(s, line);) out.push_back(line);
  return out;
}

TEST(LongwallFormEndToEnd, EditsSavedThroughTheProgramShowInTheInputPage) {
  Project().reset();
  ResetSettings();
  Units().reset();
  test::TempHome home;
  test::ScriptedMessagePort port;
  test::ScriptedDialogs dialogs;
  dialogs.queueModal(test::AcceptDisclaimer());
  StartupResult started = Main({}, dialogs);
  frmMain* w = started.window.get();
  ASSERT_TRUE(w);

  const fs::path file = home.path() / "longwall_gate.tkr";
  fs::copy_file(fs::path(TESK_TEST_DATA) / "longwall_gate.tkr", file);
  const std::string before = InputPage(file);
  dialogs.queueFile(QString::fromStdString(file.string()));
  w->mnuFileItem_Click(1);
  ASSERT_EQ(Project().TeskFormData.Method, 1);

  ASSERT_TRUE(w->mnuEditItem[2]->isEnabled());  // registered at start-up
  w->mnuEditItem_Click(2);
  frmFENUParm* form = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<frmFENUParm*>(top); f && f->isVisible()) form = f;
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isEnabled());
  EXPECT_FALSE(w->isEnabled());
  const BuiltForm& c = form->controls();
  EXPECT_EQ(c.box("txtDepthCover")->text(), "900");
  EXPECT_FALSE(form->FENU_FormChanged());

  c.box("txtEntryHeight")->setText("8");
  c.box("txtAbutmentAngleFirstGob")->setText("22");
  ASSERT_TRUE(form->FENU_ValidateForm());
  ASSERT_TRUE(form->FENU_FormChanged());
  form->FENU_SaveForm();
  form->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
  EXPECT_TRUE(w->isEnabled());
  EXPECT_FALSE(Project().ProjectSaved);
  EXPECT_NE(w->windowTitle().indexOf('*'), -1);

  w->mnuFileItem_Click(2);  // File > Save
  EXPECT_TRUE(Project().ProjectSaved);
  const std::string after = InputPage(file);

  // The pages differ exactly in the lines that print the two edited values.
  const auto a = Lines(before), b = Lines(after);
  ASSERT_EQ(a.size(), b.size());
  std::vector<std::string> changed;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) changed.push_back(b[i]);
  ASSERT_EQ(changed.size(), 2u) << after;
  EXPECT_EQ(changed[0].rfind("Entry Height....", 0), 0u) << changed[0];
  EXPECT_NE(changed[0].find("8 (ft)"), std::string::npos) << changed[0];
  EXPECT_EQ(changed[1].rfind("Abutment Angle of First Panel...", 0), 0u) << changed[1];
  EXPECT_NE(changed[1].find("22 (deg)"), std::string::npos) << changed[1];

  started.window->close();
  started.window.reset();
}

}  // namespace
}  // namespace tesk
