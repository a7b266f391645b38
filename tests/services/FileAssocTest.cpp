// The extension association under a temporary HOME (and a temporary all-users root), with the real
// update-mime-database and xdg-mime.
#include "services/FileAssoc.h"

#include "services/DataFolders.h"
#include "services/Messages.h"
#include "services/Settings.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tesk {
namespace {

namespace fs = std::filesystem;

bool onPath(const std::string& tool) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && ::access((fs::path(dir) / tool).c_str(), X_OK) == 0) return true;
  return false;
}

const std::string kConfirmation =
    "\r\n\r\nNote: if order for this function to be successfully completed the user "
    "needs to have access to the registry";

class FileAssocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!onPath("xdg-mime") || !onPath("update-mime-database"))
      GTEST_SKIP() << "xdg-utils or shared-mime-info is not installed";
    ResetSettings();
    Folders().reset();
    settings().FileExtension = "TKR";
  }
  void TearDown() override {
    ResetSettings();
    Folders().reset();
    SetAllUsersDataRoot("/usr/share");
  }
  fs::path data() const { return home.path() / ".local/share"; }

  test::TempHome home;
  test::ScriptedMessagePort port;
};

TEST_F(FileAssocTest, CurrentUserEntryIsWrittenCheckedAndConfirmed) {
  // A folder with a blank and a "$" must reach the program as one argument, unexpanded.
  Folders().AppPath = "/opt/my apps/$HOME/";
  for (int run = 0; run < 2; ++run) {  // a second run rewrites the same values
    SCOPED_TRACE(run);
    port.queue(IdYes);
    FileAssocCurUser();
    ASSERT_EQ(port.boxes().size(), 2u * (run + 1)) << port.last().prompt;
    EXPECT_EQ(port.boxes()[2 * run].prompt,
              "This operation may break an existing association of file extension TKR with other "
              "programs on this "
              "computer. Proceed?");
    EXPECT_EQ(port.last().prompt,
              "The TKR file extensions has been associated to /opt/my apps/$HOME/tesk-ruv" +
                  kConfirmation);
    EXPECT_EQ(test::HistoryLines().back(), "/opt/my apps/$HOME/ tesk-ruv TKR");

    const std::string entry = test::ReadWholeFile(data() / "applications/tesk-ruv.desktop");
    EXPECT_NE(entry.find("\nExec=\"/opt/my apps/\\\\$HOME/tesk-ruv\" %f\n"), std::string::npos)
        << entry;
    EXPECT_NE(entry.find("\nMimeType=application/x-tesk-ruv;\n"), std::string::npos);
    const std::string package = test::ReadWholeFile(data() / "mime/packages/tesk-ruv.xml");
    EXPECT_NE(package.find("<comment>tesk-ruv Document</comment>"), std::string::npos);
    EXPECT_NE(test::ReadWholeFile(data() / "mime/globs2").find(":application/x-tesk-ruv:*.tkr"),
              std::string::npos);
    EXPECT_NE(test::ReadWholeFile(home.path() / ".config/mimeapps.list")
                  .find("application/x-tesk-ruv=tesk-ruv.desktop"),
              std::string::npos);
  }
}

TEST_F(FileAssocTest, AllUsersEntryGoesUnderTheRootAndKeepsOtherDefaults) {
  test::TempDir root;
  SetAllUsersDataRoot(root.path().string());
  fs::create_directories(root.path() / "applications");
  std::ofstream(root.path() / "applications/mimeapps.list")
      << "[Added Associations]\ntext/plain=edit.desktop;\n[Default Applications]\n"
         "application/x-tesk-ruv=old.desktop\ntext/plain=view.desktop\n";

  EXPECT_TRUE(RegisterFileType("/Apps/Mixed/", "tesk-ruv", "Tkr"));
  EXPECT_EQ(port.last().prompt,
            "The Tkr file extensions has been associated to /Apps/Mixed/tesk-ruv" + kConfirmation);
  EXPECT_NE(test::ReadWholeFile(root.path() / "applications/tesk-ruv.desktop")
                .find("\nExec=\"/Apps/Mixed/tesk-ruv\" %f\n"),
            std::string::npos);
  EXPECT_NE(test::ReadWholeFile(root.path() / "mime/packages/tesk-ruv.xml")
                .find("<comment>TESK-RUV_File</comment>"),
            std::string::npos);
  EXPECT_EQ(test::ReadWholeFile(root.path() / "applications/mimeapps.list"),
            "[Added Associations]\ntext/plain=edit.desktop;\n[Default Applications]\n"
            "application/x-tesk-ruv=tesk-ruv.desktop\ntext/plain=view.desktop\n");
  EXPECT_NE(test::ReadWholeFile(root.path() / "mime/globs2").find(":application/x-tesk-ruv:*.tkr"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(data())) << "nothing goes to the user's own folders";
}

TEST_F(FileAssocTest, RefusedExtensionOrNoWritesNothing) {
  Folders().AppPath = "/opt/tesk/";
  for (const char* extension :
       {"", "T.KR", "../x", "TKR;rm", "TKR\n", "T KR", "ABCDEFGHIJKLMNOPQ", "\xc3\x84"}) {
    SCOPED_TRACE(extension);
    settings().FileExtension = extension;
    FileAssocCurUser();
    EXPECT_EQ(port.last().prompt.rfind("Invalid file extension: ", 0), 0u) << port.last().prompt;
  }
  for (const test::ShownBox& box : port.boxes())
    EXPECT_EQ(box.prompt.rfind("This operation", 0), std::string::npos)
        << "a refused extension is not asked about";

  settings().FileExtension = "ABCDEFGHIJKLMNOP";  // 16 characters are fine, but the answer is No
  port.queue(IdNo);
  FileAssocCurUser();
  EXPECT_EQ(port.last().prompt.rfind("This operation may break", 0), 0u);
  EXPECT_FALSE(fs::exists(data()));
  EXPECT_FALSE(fs::exists(home.path() / ".config/mimeapps.list"));
}

TEST_F(FileAssocTest, FailedStepIsNamedAndNotConfirmed) {
  // Without xdg-mime on the PATH the default cannot be set.
  test::TempDir bin;
  const char* tool = "update-mime-database";
  for (const char* dir : {"/usr/bin", "/bin", "/usr/local/bin"})
    if (fs::exists(fs::path(dir) / tool)) {
      fs::create_symlink(fs::path(dir) / tool, bin.path() / tool);
      break;
    }
  const std::string savedPath = std::getenv("PATH");
  ::setenv("PATH", bin.path().c_str(), 1);
  const bool withoutXdgMime = RegisterFileTypeCurUser("/opt/tesk/", "tesk-ruv", "TKR");
  ::setenv("PATH", savedPath.c_str(), 1);
  EXPECT_FALSE(withoutXdgMime);
  EXPECT_EQ(port.last().prompt,
            "File association failed: xdg-mime default tesk-ruv.desktop application/x-tesk-ruv "
            "could not be run");

  // A root whose folders cannot be made (a file stands where a folder should be).
  test::TempDir root;
  std::ofstream(root.path() / "share") << "not a folder";
  SetAllUsersDataRoot((root.path() / "share").string());
  EXPECT_FALSE(RegisterFileType("/opt/tesk/", "tesk-ruv", "TKR"));
  EXPECT_EQ(port.last().prompt.rfind("File association failed: cannot create the folder " +
                                         (root.path() / "share/applications").string(),
                                     0),
            0u)
      << port.last().prompt;
  for (const test::ShownBox& box : port.boxes())
    EXPECT_EQ(box.prompt.find("has been associated"), std::string::npos);
}

}  // namespace
}  // namespace tesk
