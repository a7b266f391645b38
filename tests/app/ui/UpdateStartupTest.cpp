// The update check of every start and Help > Program Updates, run through the program's own start
// procedure against the loopback update site.
#include "ScriptedDialogs.h"

#include "app/ui/AppMain.h"
#include "app/ui/frmMain.h"
#include "project/ProjectState.h"
#include "services/DecimalSeparator.h"
#include "services/Messages.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"
#include "services/ui/QtDesktopPort.h"
#include "support/CommaLocale.h"
#include "support/RecordingDesktop.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"
#include "support/qt/LoopbackServer.h"
#include "tools/UpdateKeys.h"
#include "tools/UpdateTexts.h"
#include "tools/UpdateVersion.h"
#include "tools/ui/frmUpdate.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <gtest/gtest.h>

#include <filesystem>

namespace tesk {
namespace {

namespace fs = std::filesystem;
using Response = test::LoopbackServer::Response;

// Each test drives the program through Main() as a real start does. SetUp makes a first start,
// offer() publishes files, restartWith() saves the site and key and starts again, and the checks
// read the window, message boxes, history and server requests.
class UpdateStartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The project, settings and units are process-wide, so values left by an earlier test in the
    // same run would leak into this start.
    resetProcessState();
    // A first start writes the settings file that every later start reads.
    dialogs.queueModal(test::AcceptDisclaimer(true));
    started = Main({}, dialogs);
    ASSERT_NE(started.window, nullptr);
  }
  void TearDown() override {
    closeWindow();
    resetProcessState();
    Updates().reset();
  }
  // Updates() is not reset here: a StartupTimeoutMs set by a test has to outlast restartWith(),
  // and TearDown resets it.
  static void resetProcessState() {
    Project().reset();
    ResetSettings();
    Units().reset();
  }
  void closeWindow() {
    if (started.window && !started.window->unloaded()) {
      // An unsaved project would raise the save question on closing, for which no answer is
      // queued. A window already unloaded, as after an install, is not closed a second time.
      Project().ProjectSaved = true;
      started.window->close();
    }
    started.window.reset();
  }
  // The next start with this update site (and the history on, to see the check's line).
  void restartWith(const QString& base) {
    // The next start sees these values only through the settings file, since resetProcessState()
    // drops them from memory, so the save must come before the reset.
    settings().UpdateBaseUrl = base.toStdString();
    settings().UpdatePublicKey = keys.publicKey();
    settings().DisplayHistoryWin = 1;
    ASSERT_TRUE(SaveDefaultSettings(SettingsSectionNo));
    closeWindow();
    resetProcessState();
    // Emptied so that a search for the check's line finds only what this start wrote.
    History().Text.clear();
    started = Main({}, dialogs);
  }
  // The site under `dir` offers `version`, its setup program and the setup's signature.
  void offer(const QByteArray& dir, const QByteArray& version, const QByteArray& setup) {
    // The signature is made from the name and the content, so a test that serves the setup again
    // must keep both the same for it to verify. For version 1001 the name is TESK-RUV1001.run.
    const QByteArray name = "TESK-RUV" + version + ".run";
    server.serve(dir + "teskruv_version.txt", version + "\r\n");
    server.serve(dir + name, setup);
    const std::string sig = keys.signFile(name.toStdString(), setup.toStdString());
    // Passing the length keeps any zero bytes in the signature, at which a C string would end.
    server.serve(dir + name + ".sig", QByteArray(sig.data(), qsizetype(sig.size())));
  }
  bool downloadsEmpty() const {
    const fs::path d = home.path() / "Downloads";
    // A folder not created yet counts as empty; is_empty() throws on a missing path, so exists()
    // is asked first.
    return !fs::exists(d) || fs::is_empty(d);
  }
  static int openUpdateDialogs() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      n += qobject_cast<frmUpdate*>(w) && w->isVisible() ? 1 : 0;
    return n;
  }
  // Runs the event loop until `condition` holds (at most 10 s).
  static void waitFor(const std::function<bool()>& condition) {
    // A timeout is not reported, the loop just ends, so callers check the awaited state themselves
    // afterwards.
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 10000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  static frmUpdate* updateDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<frmUpdate*>(w); d && d->isVisible()) return d;
    return nullptr;
  }
  // Waits until the dialog the start-up check opened has no transfer running.
  static void settleDialog() {
    waitFor([] {
      // Looked up anew in each pass, because the dialog may close while events run; no dialog
      // counts as settled.
      frmUpdate* d = updateDialog();
      return !d || !d->transferring();
    });
  }

  // Members are destroyed in reverse order, so started goes first and the server, dialogs, message
  // port and home folder outlive it.
  test::TempHome home;
  test::ScriptedMessagePort port;
  test::ScriptedDialogs dialogs;
  test::LoopbackServer server;
  test::UpdateKeys keys;
  StartupResult started;
};

TEST_F(UpdateStartupTest, FailedOrUselessAnswersLeaveStartUpUnharmed) {
  // Several answers carry 1001, newer than the running 1000, so accepting one would show up as a
  // prompt. The short one announces 50 bytes and sends 4. The trickle delivers its number and line
  // end in 6 bytes, about 120 ms, but all 4006 bytes would take about 80 s, so the time limit has
  // to discard a number that has already arrived.
  const struct {
    const char* dir;
    Response version;
  } cases[] = {
      {"/404/", {.status = 404, .body = "<html>not found</html>"}},
      {"/500/", {.status = 500, .body = "<html>error</html>"}},
      {"/html/", {.body = "<!DOCTYPE html>\n<html><body>1001</body></html>"}},
      {"/short/", {.body = "1001", .announcedLength = 50}},
      {"/hang/", {.body = "1001", .delayMs = 3000}},
      {"/trickle/",
       {.body = "1001\r\n" + QByteArray(4000, ' '), .trickleBytes = 1, .trickleIntervalMs = 20}},
      {"/big/", {.body = "1001\r\n" + QByteArray(64 * 1024, ' ')}},
      {"/loop/", {.status = 302, .location = "/loop/teskruv_version.txt"}},
      {"/empty/", {.body = ""}},
  };
  Updates().StartupTimeoutMs = 300;  // the hang and the trickle end here, not after the usual 2 s
  for (const auto& c : cases) {
    offer(QByteArray(c.dir), "1001", "#!/bin/sh\n");  // setup and signature there, never fetched
    // Replaces the good version file that offer() just published and leaves the setup and
    // signature in place.
    server.serve(QByteArray(c.dir) + "teskruv_version.txt", c.version);
    QElapsedTimer clock;
    clock.start();
    restartWith(server.url(c.dir));
    RecordProperty(std::string(c.dir) + "_start_ms", int(clock.elapsed()));
    // The limit is below the 3000 ms of the hanging answer, so a start that waited for it fails
    // here.
    EXPECT_LT(clock.elapsed(), 2500) << c.dir << ": the start was held back";
    ASSERT_NE(started.window, nullptr) << c.dir;
    EXPECT_TRUE(started.window->isVisible()) << c.dir;
    EXPECT_TRUE(port.boxes().empty()) << c.dir << ": " << port.last().prompt;
    EXPECT_EQ(History().Text.find("Server/Current"), std::string::npos) << c.dir;
    EXPECT_EQ(openUpdateDialogs(), 0) << c.dir;
    EXPECT_TRUE(downloadsEmpty()) << c.dir;
    EXPECT_EQ(server.requestsFor(QByteArray(c.dir) + "TESK-RUV1001.run"), 0) << c.dir;
  }
}

TEST_F(UpdateStartupTest, OnlyANewerNumberAsksAndOnlyYesOpensTheDialog) {
  const std::string running = RunningVersionText();
  // The cases below are written against 1000; with another running version their newer and older
  // numbers would lose their meaning.
  ASSERT_EQ(running, "1000");
  const struct {
    const char* dir;
    QByteArray version;
    int answer;
    bool prompt;
  } cases[] = {
      {"/same/", "1000", 0, false},
      {"/older/", "999", 0, false},  // above "1000" as text
      {"/no/", "1001", IdNo, true},
      {"/cancel/", "1001", IdCancel, true},
  };
  for (const auto& c : cases) {
    offer(c.dir, c.version, "#!/bin/sh\n");
    if (c.prompt) port.queue(c.answer);
    // The port keeps the boxes of earlier cases, so only the difference belongs to this start.
    const size_t before = port.boxes().size();
    restartWith(server.url(c.dir));
    ASSERT_NE(started.window, nullptr) << c.dir;
    // For the /no/ case the line is "Server/Current: 1001/1000"; it is expected whether or not a
    // question follows.
    EXPECT_NE(History().Text.find("Server/Current: " + c.version.toStdString() + "/" + running),
              std::string::npos)
        << c.dir << History().Text;
    ASSERT_EQ(port.boxes().size() - before, c.prompt ? 1u : 0u) << c.dir;
    if (c.prompt) {
      EXPECT_EQ(port.last().prompt, std::string(update_texts::StartupPrompt));
      EXPECT_EQ(port.last().buttons, MbYesNoCancel + MbIconQuestion);
      EXPECT_EQ(port.last().title, "TESK - Laminated Overburden");
      EXPECT_EQ(History().Text.find("A new TESK version"), std::string::npos)
          << "the prompt is not logged";
    }
    EXPECT_FALSE(Updates().AutoInstall);
    EXPECT_EQ(openUpdateDialogs(), 0) << c.dir;
    EXPECT_EQ(server.requestsFor(QByteArray(c.dir) + "TESK-RUV" + c.version + ".run"), 0) << c.dir;
  }
}

TEST_F(UpdateStartupTest, NoSiteMeansNoRequest) {
  // Neither address leads to the loopback server, and names under .invalid are reserved never to
  // resolve.
  for (const QString& base : {QString(), QString("http://update.example.invalid/u/")}) {
    restartWith(base);
    ASSERT_NE(started.window, nullptr);
    EXPECT_TRUE(port.boxes().empty());
  }
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(UpdateStartupTest, YesShowsTheMainWindowAndTheDialogInstallsAndEndsTheProgram) {
  test::CommaLocale comma;
  const fs::path marker = home.path() / "setup-ran";
  // Running the script creates the marker file, the proof checked at the end. The slow body served
  // next must equal this one byte for byte, because the signature made here covers it.
  offer("/u/", "1001", QByteArray("#!/bin/sh\necho started > '") + marker.c_str() + "'\n");
  // Slow enough that the main window is certainly up before the setup is through.
  server.serve("/u/TESK-RUV1001.run",
               Response{.body = QByteArray("#!/bin/sh\necho started > '") + marker.c_str() + "'\n",
                        .trickleBytes = 8,
                        .trickleIntervalMs = 20});
  // The real port starts the downloaded script as a process, where the other install tests check
  // what a RecordingDesktop has noted.
  QtDesktopPort realDesktop;
  DesktopPort* previous = SetDesktopPort(&realDesktop);
  DecimalSeparator().reset();
  // Answers in the order of the boxes: the start-up question, the completed download, the closing
  // notice.
  port.queue({IdYes, IdOk, IdOk});
  restartWith(server.url("/u/"));
  ASSERT_NE(started.window, nullptr);
  frmMain& w = *started.window;
  EXPECT_TRUE(w.isVisible()) << "the main window does not wait for the download";
  ASSERT_NE(updateDialog(), nullptr);
  // Main() has returned with the transfer still running; the rest of the install proceeds in the
  // events that waitFor() processes.
  EXPECT_TRUE(updateDialog()->transferring());
  EXPECT_FALSE(Updates().AutoInstall);
  waitFor([&] { return w.unloaded(); });
  SetDesktopPort(previous);

  EXPECT_TRUE(w.unloaded()) << "the program ends once the setup started";
  EXPECT_FALSE(w.isVisible());
  if (comma.active()) {
    EXPECT_EQ(GetDecimalSeparator(), ",") << "the separator is restored before the end";
  }
  // The message names the resolved path, so symbolic links on the way to the temporary home are
  // resolved here too.
  const std::string setup =
      (fs::canonical(home.path() / "Downloads") / "TESK-RUV1001.run").string();
  EXPECT_EQ(port.prompts(), (std::vector<std::string>{std::string(update_texts::StartupPrompt),
                                                      "Download completed. Program at: " + setup,
                                                      std::string(update_texts::ClosingNotice)}));
  EXPECT_EQ(fs::status(setup).permissions(), fs::perms::owner_all);
  // The setup is a separate process that may write its marker after the window has gone, so the
  // file is polled.
  QElapsedTimer waited;
  waited.start();
  while (!fs::exists(marker) && waited.elapsed() < 10000) QThread::msleep(20);
  EXPECT_TRUE(fs::exists(marker)) << "the setup program did not run";
}

TEST_F(UpdateStartupTest, AutomaticInstallThatFailsKeepsTheProgramRunningAndSaysWhy) {
  // Each arrange spoils one file of a good offer. As offer() runs again for every case, the
  // signature spoiled in the first is whole again in the second, where only the redirect fails.
  const struct {
    const char* what;
    std::function<void()> arrange;
    std::string message;
  } cases[] = {
      {"bad signature", [&] { server.serve("/u/TESK-RUV1001.run.sig", QByteArray(64, 'x')); },
       "could not be verified and was not started: the signature does not match"},
      {"redirect refused",
       [&] {
         server.serve(
             "/u/TESK-RUV1001.run",
             Response{.status = 302, .location = "http://update.example.invalid/TESK-RUV1001.run"});
       },
       "could not be downloaded: the redirect to http://update.example.invalid/TESK-RUV1001.run "
       "was refused"},
  };
  for (const auto& c : cases) {
    offer("/u/", "1001", "#!/bin/sh\n");
    c.arrange();
    test::RecordingDesktop desktop;
    port.queue({IdYes, IdOk, IdOk});
    restartWith(server.url("/u/"));
    ASSERT_NE(started.window, nullptr) << c.what;
    // The automatic install runs on after Main() returns, so its last message is there only once
    // the transfer has ended.
    settleDialog();
    EXPECT_TRUE(started.window->isVisible()) << c.what;
    EXPECT_TRUE(desktop.started.empty()) << c.what;
    EXPECT_NE(port.last().prompt.find(c.message), std::string::npos)
        << c.what << ": " << port.last().prompt;
    for (const std::string& prompt : port.prompts())
      EXPECT_EQ(prompt.find("not found"), std::string::npos) << c.what << ": " << prompt;
    ASSERT_EQ(openUpdateDialogs(), 1) << c.what << ": the dialog stays open beside the main window";
    EXPECT_FALSE(updateDialog()->automatic()) << c.what << ": it goes on as the user's";
    EXPECT_TRUE(updateDialog()->cmdDownUpdate->isEnabled()) << c.what;
    EXPECT_FALSE(Updates().AutoInstall);
  }
}

TEST_F(UpdateStartupTest, ManualInstallAsksToSaveFirstAndCancelStartsNothing) {
  // The start has to find its own version, or it would ask about the update itself; the newer one
  // is published only once the window is up.
  offer("/u/", "1000", "#!/bin/sh\n");
  restartWith(server.url("/u/"));
  ASSERT_NE(started.window, nullptr);
  frmMain& w = *started.window;
  EXPECT_TRUE(w.mnuHelpItem[10]->isEnabled());
  EXPECT_EQ(w.mnuHelpItem[10]->text(), "Program Updates...");
  offer("/u/", "1001", "#!/bin/sh\n");
  Project().ProjectSaved = false;
  test::RecordingDesktop desktop;
  std::string afterCancel;
  // Runs when the menu entry is triggered below, in place of the user's work in the dialog, and is
  // through before trigger() returns.
  dialogs.queueModal([&](QDialog& d) {
    auto* dlg = qobject_cast<frmUpdate*>(&d);
    ASSERT_NE(dlg, nullptr);
    d.show();
    port.queue({IdYes, IdOk});  // download, completion
    dlg->cmdCheck->click();
    waitFor([&] { return !dlg->transferring(); });
    ASSERT_TRUE(dlg->cmdInstall->isEnabled());
    port.queue(IdCancel);  // the save question
    dlg->cmdInstall->click();
    // Kept now, because the next click may bring further prompts.
    afterCancel = port.last().prompt;
    EXPECT_TRUE(desktop.started.empty());
    EXPECT_TRUE(d.isVisible());
    port.queue(IdNo);  // discard the changes this time
    dlg->cmdInstall->click();
  });
  w.mnuHelpItem[10]->trigger();
  EXPECT_EQ(dialogs.modalShown.back(), "frmUpdate");
  EXPECT_EQ(afterCancel, "Save changes to: Untitled?");
  const std::vector<std::string> prompts = port.prompts();
  EXPECT_NE(std::find_if(prompts.begin(), prompts.end(),
                         [](const std::string& p) {
                           return p.rfind("Download completed. Program at: ", 0) == 0;
                         }),
            prompts.end());
  // The cancelled click started nothing, so the single entry comes from the second click.
  ASSERT_EQ(desktop.started.size(), 1u);
  EXPECT_TRUE(w.unloaded()) << "the program ends once the setup started";
}

}  // namespace
}  // namespace tesk
