// The program-updates dialog against the loopback update site, with keys made in the test.
#include "tools/ui/frmUpdate.h"

#include "services/Messages.h"
#include "services/Settings.h"
#include "services/TextFormat.h"
#include "support/RecordingDesktop.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"
#include "support/qt/LoopbackServer.h"
#include "tools/UpdateKeys.h"
#include "tools/UpdateTexts.h"
#include "tools/UpdateVersion.h"
#include "support/qt/Snapshots.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tesk {
namespace {

namespace fs = std::filesystem;
using Response = test::LoopbackServer::Response;

// The default content of the offered setup file. It is small, so a download ends quickly, and its
// exact bytes are compared with the file that gets started.
const QByteArray kSetupBytes = "#!/bin/sh\nexit 0\n";

// Keeps a picture of the dialog in a picture run.
void snapshot(QWidget& w, const char* name) {
  if (const QString dir = test::PictureFolder(); !dir.isEmpty())
    w.grab().save(dir + "/" + name + ".png");
}

// Runs the event loop until the dialog's transfers (check, setup, signature) are over.
void settle(const frmUpdate& dialog) {
  QElapsedTimer clock;
  clock.start();
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    // The limit of 10 s keeps a transfer that hangs from blocking the whole run; the check after
    // the loop then reports it. With no transfer running, the first tick ends the loop.
    if (!dialog.transferring() || clock.elapsed() > 10000) loop.quit();
  });
  poll.start(5);
  loop.exec();
  EXPECT_FALSE(dialog.transferring()) << "the transfer did not end";
}

// Runs the event loop until `condition` holds (at most 5 s).
void waitFor(const std::function<bool()>& condition) {
  QElapsedTimer clock;
  clock.start();
  // Running out of time is not reported here, so a caller has to check afterwards that the state
  // it waited for was reached.
  while (!condition() && clock.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

std::string readFile(const fs::path& p) {
  // Binary mode keeps the bytes as they are, for comparing with the setup. A missing file gives an
  // empty string.
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class UpdateDialogTest : public ::testing::Test {
 protected:
  // Each test has its own home folder, server and key pair. The dialog reads the site address and
  // the public key from the settings, so they are set here before any dialog is made.
  void SetUp() override {
    ResetSettings((home.path() / "data/").string());
    fs::create_directories(home.path() / "data");
    settings().IniFileName = home.path() / "data" / "TESK-RUV.INI";
    settings().UpdateBaseUrl = server.url("/u/").toStdString();
    settings().UpdatePublicKey = keys.publicKey();
    Updates().reset();
    Titles().reset();
  }
  void TearDown() override {
    Updates().reset();
    ResetSettings();
  }

  // The update site offers `version` with its setup program and signature.
  void offer(const QByteArray& version, const QByteArray& setup = kSetupBytes) {
    // The file name is formed from the version: "1001" gives TESK-RUV1001.run, with the signature
    // beside it under the same name plus ".sig".
    const QByteArray name = "TESK-RUV" + version + ".run";
    server.serve("/u/teskruv_version.txt", version + "\r\n");
    server.serve("/u/" + name, setup);
    // The name is signed together with the bytes. EverySignatureFailureStartsNothing relies on
    // this for a setup that carries a signature made for another name.
    const std::string sig = keys.signFile(name.toStdString(), setup.toStdString());
    // The length is passed because the signature is binary; without it the bytes would end at the
    // first zero.
    server.serve("/u/" + name + ".sig", QByteArray(sig.data(), qsizetype(sig.size())));
  }
  // A shown dialog whose check found 1001 and downloaded it (the user said Yes).
  std::unique_ptr<frmUpdate> downloaded(UpdateHost host = {}) {
    offer("1001");
    auto dialog = std::make_unique<frmUpdate>(std::move(host), frmUpdate::Clock{});
    dialog->show();
    // The answer is queued first, because the question comes up while settle() runs the event
    // loop. The Yes then starts setup and signature, and settle() waits for these as well.
    port.queue(IdYes);
    dialog->cmdCheck->click();
    settle(*dialog);
    EXPECT_TRUE(dialog->cmdInstall->isEnabled());
    return dialog;
  }
  fs::path downloads() const { return home.path() / "Downloads"; }
  // A folder that was never created counts as empty, since a refused download need not create it.
  bool downloadsEmpty() const { return !fs::exists(downloads()) || fs::is_empty(downloads()); }
  std::vector<std::string> prompts() const { return port.prompts(); }

  test::TempHome home;
  test::ScriptedMessagePort port;
  test::RecordingDesktop desktop;
  test::LoopbackServer server;
  test::UpdateKeys keys;
};

QDate day(int y, int m, int d) { return QDate(y, m, d); }

TEST_F(UpdateDialogTest, LoadShowsVersionAgeAndPage) {
  // Ages count from the revision date, 10-Feb-2023. One year later gives 365 because 29 February
  // 2024 has not come yet, and the day before gives -1: a clock set early is shown as it is, not
  // cut to 0.
  const struct {
    QDate today;
    const char* start;
  } cases[] = {
      {day(2023, 2, 10), "This version was released 0 days ago. Although major updates"},
      {day(2024, 2, 10), "This version was released 365 days ago. "},
      {day(2023, 2, 9), "This version was released -1 days ago. "},
  };
  for (const auto& c : cases) {
    // The second argument supplies today's date, which keeps the ages independent of the day on
    // which the test runs.
    frmUpdate dialog({}, [&] { return c.today; });
    EXPECT_TRUE(dialog.lblUpdate->text().startsWith(c.start))
        << dialog.lblUpdate->text().toStdString();
  }
  frmUpdate dialog({}, [] { return day(2023, 2, 10); });
  EXPECT_TRUE(dialog.lblUpdate->text().endsWith(
      "click on 'Check for updates'.  \n\nYou may manually update the program by downloading and "
      "installing the new setup file."));
  EXPECT_EQ(dialog.windowTitle(), "Program Updates for TESK-RUV");
  EXPECT_EQ(dialog.lblInfo->text(),
            "Current Program Version: " + QString::fromStdString(GetVersion(true)) +
                "\nCurrent Revision Date: 10-Feb-2023");
  EXPECT_EQ(dialog.lblLastVer->text(), "Version Available: ");
  // The page link keeps the host and port of the update site but not its "/u/" path.
  EXPECT_EQ(dialog.lblURL->text(), server.url("/halvard/"));
  EXPECT_FALSE(dialog.cmdDownUpdate->isEnabled());
  EXPECT_FALSE(dialog.cmdInstall->isEnabled());
  EXPECT_TRUE(dialog.lblbytes->text().isEmpty());
  for (QWidget* w : dialog.findChildren<QWidget*>())
    EXPECT_TRUE(w->focusPolicy() == Qt::NoFocus || !w->accessibleName().isEmpty())
        << w->objectName().toStdString();
  dialog.show();
  snapshot(dialog, "frmUpdate-loaded");
}

TEST_F(UpdateDialogTest, CheckReportsWhatTheSiteHolds) {
  // Versions compare as numbers: as text "999" would rank above "1000" and be offered. The number
  // may be followed by a comma and notes, so "1001,notes" counts as 1001. A page or an empty file
  // is answered with a message box, while a failed request shows only the label, with its reason
  // in the tool tip.
  const struct {
    const char* what;
    Response version;
    QString label;
    std::vector<std::string> boxes;
    bool downloadEnabled;
    QString tip = {};
  } cases[] = {
      {"same version",
       {.body = "1000\r\n"},
       "Server Version: 1000 / Current Version: 1000",
       {"Program is up to date"},
       false},
      {"lower as a number, higher as text",
       {.body = "999"},
       "Server Version: 999 / Current Version: 1000",
       {"Program is up to date"},
       false},
      {"HTML page",
       {.body = "<!DOCTYPE html>\n<html></html>"},
       "Version Available: ",
       {"Invalid information for new version. Check with developer."},
       false},
      {"empty file",
       {.body = ""},
       "Version Available: ",
       {"Invalid information for new version. Check with developer."},
       false},
      {"missing",
       {.status = 404, .body = "<html>not found</html>"},
       "Internet Connection Failed",
       {},
       false,
       "the server answered with HTTP status 404"},
      {"newer, not downloaded",
       {.body = "1001,notes"},
       "Server Version: 1001 / Current Version: 1000",
       {"A new version is available. Download?"},
       true},
  };
  for (const auto& c : cases) {
    server.serve("/u/teskruv_version.txt", c.version);
    // A port of its own for each row, so that prompts() holds just the boxes of that row.
    test::ScriptedMessagePort boxes;
    // No declines the download in the last row, so the download button is enabled while the setup
    // stays unrequested; the count after the loop confirms it.
    boxes.queue(IdNo);
    frmUpdate dialog({}, {});
    dialog.cmdCheck->click();
    settle(dialog);
    EXPECT_EQ(dialog.lblLastVer->text(), c.label) << c.what;
    EXPECT_EQ(dialog.lblLastVer->toolTip(), c.tip) << c.what;
    EXPECT_TRUE(dialog.lblLastVer->styleSheet().contains("red")) << c.what;
    EXPECT_EQ(boxes.prompts(), c.boxes) << c.what;
    EXPECT_EQ(dialog.cmdDownUpdate->isEnabled(), c.downloadEnabled) << c.what;
    EXPECT_FALSE(dialog.cmdInstall->isEnabled()) << c.what;
  }
  EXPECT_EQ(server.requestsFor("/u/TESK-RUV1001.run"), 0);
  EXPECT_FALSE(fs::exists(downloads() / "TESK-RUV1001.run"));
}

TEST_F(UpdateDialogTest, NoSiteSetMakesNoRequest) {
  // The empty base, plain http to a host other than the loopback, and ftp even to the loopback are
  // all refused. Plain http to the loopback is what the other tests use.
  for (const std::string& base : {std::string(), std::string("http://update.example.invalid/u/"),
                                  std::string("ftp://127.0.0.1/u/")}) {
    settings().UpdateBaseUrl = base;
    frmUpdate dialog({}, {});
    EXPECT_EQ(dialog.lblURL->text(), "") << base;
    EXPECT_EQ(dialog.lblURL->focusPolicy(), Qt::NoFocus);
    // The label is checked right after the click, with no event loop in between, so the refusal
    // has to come before any transfer starts.
    dialog.cmdCheck->click();
    EXPECT_EQ(dialog.lblLastVer->text(), "No update site configured") << base;
    EXPECT_TRUE(dialog.lblLastVer->styleSheet().contains("red"));
  }
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(UpdateDialogTest, DownloadKeepsButtonsDeadUntilSetupAndSignatureArrived) {
  // The signature is made for these 200000 bytes. The slow response set below sends the same
  // bytes, so only the timing changes and the signature still fits.
  offer("1001", QByteArray(200000, '#'));
  // The setup trickles in so the dialog can be looked at mid-transfer.
  Response slow{.body = QByteArray(200000, '#'), .trickleBytes = 10000, .trickleIntervalMs = 50};
  server.serve("/u/TESK-RUV1001.run", slow);
  frmUpdate dialog({}, {});
  dialog.show();
  // No keeps the check from starting the download, which leaves the download button itself to be
  // tested.
  port.queue(IdNo);
  dialog.cmdCheck->click();
  settle(dialog);
  snapshot(dialog, "frmUpdate-newer");
  ASSERT_TRUE(dialog.cmdDownUpdate->isEnabled());

  dialog.cmdDownUpdate->click();
  // The byte count appears with the first progress. At 10000 bytes every 50 ms the 200000 bytes
  // need about a second, which leaves time for the checks in mid-transfer.
  waitFor([&] { return !dialog.lblbytes->text().isEmpty(); });
  EXPECT_TRUE(dialog.transferring());
  EXPECT_FALSE(dialog.cmdCheck->isEnabled());
  EXPECT_FALSE(dialog.cmdDownUpdate->isEnabled());
  EXPECT_FALSE(dialog.cmdInstall->isEnabled());
  EXPECT_FALSE(dialog.Command1->isEnabled());
  EXPECT_TRUE(dialog.cmdCancel->isEnabled());
  snapshot(dialog, "frmUpdate-downloading");
  // The handlers are called directly because click() on a disabled button would do nothing. They
  // have to refuse by themselves, and the request counts of 1 below show that they do.
  dialog.cmdDownUpdate_Click();  // a second click mid-download
  dialog.cmdCheck_Click();
  settle(dialog);
  EXPECT_EQ(server.requestsFor("/u/TESK-RUV1001.run"), 1);
  EXPECT_EQ(server.requestsFor("/u/teskruv_version.txt"), 1);
  EXPECT_TRUE(dialog.cmdInstall->isEnabled());
  EXPECT_TRUE(dialog.cmdCheck->isEnabled());
  EXPECT_FALSE(dialog.cmdCancel->isEnabled());
  // The dialog reports the path with links resolved. canonical() needs an existing folder, so the
  // path is formed only after the download.
  const QString path =
      QString::fromStdString((fs::canonical(downloads()) / "TESK-RUV1001.run").string());
  EXPECT_EQ(dialog.SetupFile(), path);
  EXPECT_EQ(port.prompts().back(), "Download completed. Program at: " + path.toStdString());
  EXPECT_EQ(dialog.lblbytes->text(), "200000");
  EXPECT_EQ(fs::file_size(path.toStdString()), 200000u);
  // An Ed25519 signature is always 64 bytes long.
  EXPECT_EQ(fs::file_size(path.toStdString() + ".sig"), 64u);
}

TEST_F(UpdateDialogTest, CancelEscOrCloseStopTheDownloadAndLeaveNothing) {
  // Three ways to stop a running transfer, each expected to leave the same state: the dialog open,
  // no file, and the download available again.
  const struct {
    const char* what;
    std::function<void(frmUpdate&)> act;
  } cases[] = {
      {"Cancel", [](frmUpdate& d) { d.cmdCancel->click(); }},
      {"Esc",
       [](frmUpdate& d) {
         QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QApplication::sendEvent(&d, &esc);
       }},
      {"window closed", [](frmUpdate& d) { d.close(); }},
  };
  offer("1001");
  // 400000 bytes at 2000 every 20 ms take about 4 s, so an end within 1 s shows that the transfer
  // was stopped and did not simply finish. The signature offered before no longer fits these
  // bytes, but it is not requested.
  server.serve(
      "/u/TESK-RUV1001.run",
      Response{.body = QByteArray(400000, '#'), .trickleBytes = 2000, .trickleIntervalMs = 20});
  for (const auto& c : cases) {
    frmUpdate dialog({}, {});
    dialog.show();
    port.queue(IdYes);
    dialog.cmdCheck->click();
    // 6000 bytes are three portions, so the stop comes when data has already arrived. An empty
    // label converts to 0 and keeps the wait going.
    waitFor([&] { return dialog.lblbytes->text().toInt() >= 6000; });
    ASSERT_TRUE(dialog.transferring()) << c.what;
    QElapsedTimer clock;
    clock.start();
    c.act(dialog);
    settle(dialog);
    // Keeps the measured time in the test report, beside the limit checked on the next line.
    RecordProperty(std::string(c.what) + "_ms", int(clock.elapsed()));
    EXPECT_LT(clock.elapsed(), 1000) << c.what;
    EXPECT_TRUE(downloadsEmpty()) << c.what << ": the partial file was left";
    // Even close() only ends the transfer while one is running; the window stays for another try.
    EXPECT_TRUE(dialog.isVisible()) << c.what << ": only the transfer stops";
    EXPECT_EQ(dialog.lblbytes->text(), "Cancelled") << c.what;
    EXPECT_EQ(port.prompts().back(), "A new version is available. Download?")
        << c.what << ": no message";
    EXPECT_TRUE(dialog.cmdDownUpdate->isEnabled()) << c.what;
    EXPECT_FALSE(dialog.cmdInstall->isEnabled()) << c.what;
    EXPECT_TRUE(dialog.Command1->isEnabled()) << c.what;
    EXPECT_FALSE(dialog.cmdCancel->isEnabled()) << c.what;
  }
  // The signature is fetched after the setup, so a setup that was stopped leads to no request for
  // it.
  EXPECT_EQ(server.requestsFor("/u/TESK-RUV1001.run.sig"), 0);
}

TEST_F(UpdateDialogTest, FailedDownloadNamesItsReason) {
  // Each row breaks the setup download in one way and expects the reason at the end of the same
  // message. The limits set below fit the rows: 5000 bytes exceed 4096, and 1000 bytes sent singly
  // every 20 ms would need 20 s against a deadline of 0.3 s.
  const struct {
    const char* what;
    Response setup;
    std::string reason;
  } cases[] = {
      {"redirect away",
       {.status = 302, .location = "http://update.example.invalid/u/TESK-RUV1001.run"},
       "the redirect to http://update.example.invalid/u/TESK-RUV1001.run was refused"},
      {"too large", {.body = QByteArray(5000, '#')}, "it is larger than 4096 bytes"},
      {"trickle",
       {.body = QByteArray(1000, '#'), .trickleBytes = 1, .trickleIntervalMs = 20},
       "it did not arrive within 0.3 s"},
      {"missing",
       {.status = 404, .body = "<html>not found</html>"},
       "the server answered with HTTP status 404"},
  };
  // These limits are shared state outside the dialog. They are set before the dialogs are made,
  // and TearDown resets them for the next test.
  Updates().SetupMaxBytes = 4096;
  Updates().SetupDeadlineMs = 300;
  offer("1001");
  for (const auto& c : cases) {
    server.serve("/u/TESK-RUV1001.run", c.setup);
    frmUpdate dialog({}, {});
    port.queue(IdYes);
    dialog.cmdCheck->click();
    settle(dialog);
    const std::string expected = "Update file: " + QuotedName(dialog.SetupFile().toStdString()) +
                                 " could not be downloaded: " + c.reason;
    EXPECT_EQ(port.last().prompt, expected) << c.what;
    EXPECT_FALSE(dialog.cmdInstall->isEnabled()) << c.what;
    EXPECT_TRUE(dialog.cmdDownUpdate->isEnabled()) << c.what;
    // Neither a partial file nor the body of an error page may stay in the folder.
    EXPECT_TRUE(downloadsEmpty()) << c.what;
  }
}

TEST_F(UpdateDialogTest, FailedSignatureDownloadLeavesInstallDisabled) {
  offer("1001");
  // Replaces the signature that offer() has just set, so the setup arrives whole and only its
  // signature is missing.
  server.serve("/u/TESK-RUV1001.run.sig", Response{.status = 404, .body = "missing"});
  frmUpdate dialog({}, {});
  port.queue(IdYes);
  dialog.cmdCheck->click();
  settle(dialog);
  EXPECT_TRUE(dialog.cmdDownUpdate->isEnabled());
  EXPECT_FALSE(dialog.cmdInstall->isEnabled());
  // The complete list shows that no "Download completed" box appears when the setup has come
  // without its signature.
  EXPECT_EQ(port.prompts(),
            (std::vector<std::string>{
                "A new version is available. Download?",
                "Update file: " + QuotedName(dialog.SetupFile().toStdString() + ".sig") +
                    " could not be downloaded: the server answered "
                    "with HTTP status 404"}));
  EXPECT_FALSE(fs::exists(downloads() / "TESK-RUV1001.run.sig"));
}

TEST_F(UpdateDialogTest, InstallStartsOnlyAVerifiedSetup) {
  const auto owned = downloaded();
  frmUpdate& dialog = *owned;
  const std::string path = dialog.SetupFile().toStdString();
  // Verifying, copying and starting all happen inside this click, so there is no need to run the
  // event loop before checking.
  dialog.cmdInstall->click();
  ASSERT_EQ(desktop.started.size(), 1u);
  // The bytes verified, from a folder of their own that only this user may write.
  const fs::path program = desktop.started[0].program;
  // The program started is not the file in Downloads but a copy, two levels below the private
  // folder: a folder of its own, then the file. Later changes in Downloads therefore cannot reach
  // it.
  EXPECT_EQ(program.parent_path().parent_path(), fs::path(PrivateSetupFolder()));
  // owner_all is mode 0700: no other user can list the folder or write to it.
  EXPECT_EQ(fs::status(program.parent_path()).permissions(), fs::perms::owner_all);
  EXPECT_EQ(program.filename(), "TESK-RUV1001.run");
  EXPECT_EQ(readFile(program), kSetupBytes.toStdString());
  EXPECT_TRUE(desktop.started[0].arguments.empty());
  EXPECT_TRUE(dialog.SetupStarted());
  EXPECT_FALSE(dialog.isVisible());
  // The downloaded file becomes executable only once it has been verified; the failure test checks
  // that a refused one has no such right.
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_all);
}

// The notice "will now close to install" and the save question wait for the user; a file put
// in the Downloads folder meanwhile is never started.
TEST_F(UpdateDialogTest, ASetupReplacedWhileTheQuestionsWaitIsNeverStarted) {
  class ActOnNotice : public test::ScriptedMessagePort {
   public:
    explicit ActOnNotice(std::function<void()> act)
        : ScriptedMessagePort(false), act_(std::move(act)) {}
    int showBox(const std::string& prompt, int buttons, const std::string& title,
                const std::string& helpFile, int helpContext) override {
      // The action runs before the box returns its answer, which stands for something happening
      // while the notice is on the screen.
      if (prompt == update_texts::ClosingNotice) act_();
      return ScriptedMessagePort::showBox(prompt, buttons, title, helpFile, helpContext);
    }

   private:
    std::function<void()> act_;
  };
  const fs::path setup = downloads() / "TESK-RUV1001.run";
  // The new content is written beside the setup and renamed over it, so the path leads at once to
  // a different, complete file and not to the old one being rewritten.
  const auto replace = [&] {
    std::ofstream(downloads() / "evil.run", std::ios::binary) << "#!/bin/sh\nrm -rf ~\n";
    fs::rename(downloads() / "evil.run", setup);
  };
  for (const bool whileNoticeWaits : {true, false}) {
    SCOPED_TRACE(whileNoticeWaits ? "during the closing notice" : "during the save question");
    fs::remove_all(downloads());
    ActOnNotice notice(whileNoticeWaits ? std::function<void()>(replace) : [] {});
    // With AutoInstall the check goes on to install by itself, so that pass queues no Yes and
    // clicks no install button. The other pass goes through both by hand.
    Updates().AutoInstall = whileNoticeWaits;  // the start-up check's install shows the notice
    offer("1001");
    // The host's function stands for the save question. It returns true in both passes, so the
    // refusal comes from the changed file and not from a cancelled question.
    frmUpdate dialog({[&] {
                       if (!whileNoticeWaits) replace();
                       return true;
                     }},
                     {});
    dialog.show();
    if (!whileNoticeWaits) notice.queue(IdYes);  // download
    dialog.cmdCheck->click();
    settle(dialog);
    if (!whileNoticeWaits) dialog.cmdInstall->click();
    EXPECT_TRUE(desktop.started.empty());
    EXPECT_FALSE(dialog.SetupStarted());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(notice.last().prompt,
              "Update file: " + QuotedName(dialog.SetupFile().toStdString()) +
                  " changed after it was verified and was not started: the update file no "
                  "longer holds the bytes that were verified");
    EXPECT_TRUE(!fs::exists(PrivateSetupFolder()) || fs::is_empty(PrivateSetupFolder()))
        << "the verified copy goes with the refused start";
  }
}

TEST_F(UpdateDialogTest, EverySignatureFailureStartsNothing) {
  // A second, valid key pair: its public key is well formed but did not sign this setup.
  test::UpdateKeys foreign;
  const fs::path setup = downloads() / "TESK-RUV1001.run";
  const auto sigOf = [&](const std::string& name, const std::string& bytes) {
    return keys.signFile(name, bytes);
  };
  // Every row starts from a good download; arrange() then spoils one thing before the install
  // button is pressed. The reason is only a part of the message, looked for behind the fixed
  // beginning.
  const struct {
    const char* what;
    std::function<void()> arrange;
    std::string reason;
  } cases[] = {
      {"no key", [&] { settings().UpdatePublicKey.clear(); }, "no update key is set"},
      {"bad key", [&] { settings().UpdatePublicKey = "not a key"; },
       "not a base64 Ed25519 public key"},
      {"foreign key", [&] { settings().UpdatePublicKey = foreign.publicKey(); }, "does not match"},
      {"missing signature", [&] { fs::remove(setup.string() + ".sig"); },
       "the signature file is missing"},
      {"short signature",
       [&] { std::ofstream(setup.string() + ".sig", std::ios::binary) << std::string(63, 'x'); },
       "not 64 bytes"},
      {"one changed byte", [&] { std::ofstream(setup, std::ios::binary | std::ios::app) << "x"; },
       "does not match"},
      {"older setup signed under its own name",
       [&] {
         // Opening without append empties the file first. The setup now holds "old" with a genuine
         // signature for those bytes, but made for TESK-RUV1000.run. It fails because the
         // signature covers the name, which keeps an older release from passing as the new one.
         std::ofstream(setup, std::ios::binary) << "old";
         std::ofstream(setup.string() + ".sig", std::ios::binary)
             << sigOf("TESK-RUV1000.run", "old");
       },
       "does not match"},
      {"symbolic link",
       [&] {
         // The link leads to the same, correctly signed bytes, so it is refused for being a link
         // and not for its content.
         fs::rename(setup, downloads() / "real.run");
         fs::create_symlink(downloads() / "real.run", setup);
       },
       "symbolic link"},
  };
  for (const auto& c : cases) {
    // The first rows change the key and later ones leave altered files behind. Both are put right
    // before the next download, so that each row has only its own fault. Removing a link takes the
    // link, not its target.
    settings().UpdatePublicKey = keys.publicKey();
    for (const char* leftover : {"TESK-RUV1001.run", "TESK-RUV1001.run.sig", "real.run"})
      fs::remove(downloads() / leftover);
    const auto owned = downloaded();
    frmUpdate& dialog = *owned;
    // Arranged after the download, because the files to be altered have to exist and the install
    // button has to be enabled already.
    c.arrange();
    dialog.cmdInstall->click();
    EXPECT_TRUE(desktop.started.empty()) << c.what;
    EXPECT_FALSE(dialog.SetupStarted()) << c.what;
    const std::string expected = "Update file: " + QuotedName(dialog.SetupFile().toStdString()) +
                                 " could not be verified and was not started: ";
    EXPECT_EQ(port.last().prompt.rfind(expected, 0), 0u) << c.what << ": " << port.last().prompt;
    EXPECT_NE(port.last().prompt.find(c.reason), std::string::npos)
        << c.what << ": " << port.last().prompt;
    // A setup that failed the check must not have become executable. status() follows links, so in
    // the link row this looks at the real file.
    EXPECT_EQ(fs::status(setup).permissions() & fs::perms::owner_exec, fs::perms::none) << c.what;
  }
}

TEST_F(UpdateDialogTest, InstallWithoutFileOrStartOrConsentRunsOn) {
  frmUpdate fresh({}, {});
  // The button is disabled without a download, so the handler is called directly to reach its own
  // check for the file.
  fresh.cmdInstall_Click();
  EXPECT_EQ(port.last().prompt,
            "Update file: " + QuotedName(fresh.SetupFile().toStdString()) + " not found");

  // The callback captures both by reference, so one dialog can be refused first and allowed later
  // without another download.
  bool asked = false;
  bool consent = false;
  const auto owned = downloaded({[&] {
    asked = true;
    return consent;
  }});
  frmUpdate& dialog = *owned;
  dialog.cmdInstall->click();
  EXPECT_TRUE(asked);
  EXPECT_TRUE(desktop.started.empty()) << "the save question was cancelled";

  consent = true;
  // The desktop records a start even when it reports failure. The one entry below therefore comes
  // from this second attempt, since the cancelled question came before any start.
  desktop.startSucceeds = false;
  dialog.cmdInstall->click();
  ASSERT_EQ(desktop.started.size(), 1u);
  EXPECT_EQ(port.last().prompt, "Update file: " + QuotedName(dialog.SetupFile().toStdString()) +
                                    " could not be started");
  EXPECT_FALSE(dialog.SetupStarted());
  EXPECT_TRUE(dialog.isVisible());

  // The file is looked for again at each click, so one deleted after the download is reported as
  // missing although the button is still enabled.
  fs::remove(dialog.SetupFile().toStdString());
  dialog.cmdInstall->click();
  EXPECT_EQ(port.last().prompt,
            "Update file: " + QuotedName(dialog.SetupFile().toStdString()) + " not found");
}

TEST_F(UpdateDialogTest, EscWithInstallEnabledOnlyCloses) {
  const auto owned = downloaded();
  frmUpdate& dialog = *owned;
  // Install is the default button, which Enter would press. Esc has to close the dialog without
  // going that way, and with no transfer running it does close, unlike during a download.
  EXPECT_TRUE(dialog.cmdInstall->isDefault());
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&dialog, &esc);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_TRUE(desktop.started.empty());
}

TEST_F(UpdateDialogTest, ClosingWritesSettingsAndDisableBoxClearsReminder) {
  for (const bool disable : {false, true}) {
    // Removed so that the text read below can only have been written by closing the dialog in this
    // pass.
    fs::remove(settings().IniFileName);
    // Set again in each pass, so that a 0 can come only from the box. Both values are looked for
    // in the file as well as in the settings.
    settings().RemindAnnualUpdates = 1;
    frmUpdate dialog({}, {});
    dialog.show();
    dialog.chkShow->setChecked(disable);
    dialog.Command1->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(settings().RemindAnnualUpdates, disable ? 0 : 1);
    const std::string ini = readFile(settings().IniFileName);
    EXPECT_NE(ini.find("[Settings]"), std::string::npos) << disable;
    EXPECT_NE(ini.find(disable ? "RemindAnnualUpdates=0" : "RemindAnnualUpdates=1"),
              std::string::npos)
        << ini;
  }
}

TEST_F(UpdateDialogTest, LinkShowsHoverAndOpensThePage) {
  frmUpdate dialog({}, {});
  dialog.show();
  QLabel* link = dialog.lblURL;
  // Reads the style anew at each call, so every check sees the state after the event just sent.
  const auto style = [&] { return link->styleSheet().toStdString(); };
  EXPECT_NE(style().find("black"), std::string::npos);
  // The events go straight to the label, with no real pointer involved, in the order a user causes
  // them: enter, press, release, leave.
  QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
  QApplication::sendEvent(link, &enter);
  EXPECT_NE(style().find("blue"), std::string::npos);
  EXPECT_NE(style().find("underline"), std::string::npos);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(link, &press);
  EXPECT_NE(style().find("red"), std::string::npos);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(link, &release);
  // After the release the pointer is still over the link, so it returns to the hover colour and
  // not to black.
  EXPECT_NE(style().find("blue"), std::string::npos);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(link, &leave);
  EXPECT_NE(style().find("black"), std::string::npos);
  // The whole list is compared, so the mouse sequence must have opened the page exactly once.
  EXPECT_EQ(desktop.opened, std::vector<std::string>{server.url("/halvard/").toStdString()});

  // From the keyboard: Tab reaches the link and Space opens it.
  QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
  QApplication::sendEvent(link, &space);
  EXPECT_EQ(desktop.opened.size(), 2u);
  // The focus policy is a set of bits; testing the Tab bit also accepts policies that allow a
  // click as well.
  EXPECT_NE(link->focusPolicy() & Qt::TabFocus, 0);
}

}  // namespace
}  // namespace tesk
