/*
 * Checks where work files are placed and which folder holds the private ones. The fixture points
 * the shared DataFolders and TMPDIR at known paths before a test and puts them back afterwards,
 * since both outlive a test. GetWorkFileName joins a folder chosen by number, a stem cut from the
 * project path and an extension. Option 1 leads to the per-user folder under TMPDIR, and the later
 * tests inspect its mode, owner and replacement on disk.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "project/WorkFiles.h"
#include "services/AppError.h"
#include "services/DataFolders.h"
#include "services/Settings.h"
#include "support/OrdinaryUser.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"

namespace tesk {
namespace {

namespace fs = std::filesystem;

class WorkFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Folders();
    Folders().AppPath = "/opt/tesk/";
    Folders().SharedTempPath = "/home/u/Documents/MyHalvard/Temp/";
    // An unset TMPDIR and an empty one are both kept as an empty string here, and TearDown()
    // answers both by unsetting the variable.
    tmpdirBefore_ = getenv("TMPDIR") ? getenv("TMPDIR") : "";
    setenv("TMPDIR", tmp_.path().c_str(), 1);
  }
  void TearDown() override {
    Folders() = saved_;
    ResetSettings();
    if (tmpdirBefore_.empty()) {
      unsetenv("TMPDIR");
    } else {
      setenv("TMPDIR", tmpdirBefore_.c_str(), 1);
    }
  }
  std::string privateFolder() const {
    return (tmp_.path() / ("tesk-ruv-" + std::to_string(::getuid()))).string() + "/";
  }

  test::ScriptedMessagePort port_;
  test::TempDir tmp_;
  DataFolders saved_;
  std::string tmpdirBefore_;
};

// The stem ends at the first dot, so mine.old.TKR gives mine, but a leading dot does not count and
// .hidden.TKR stays whole. Option numbers 7 and -1 yield an empty path.
TEST_F(WorkFiles, EveryFolderOptionAndTheNameRules) {
  struct Case {
    const char* project;
    const char* extension;
    int16_t iOptDir;
    std::string expected;
  } cases[] = {
      {"/data/mine.old.TKR", ".in2", 3, "/home/u/Documents/MyHalvard/Temp/mine.in2"},
      {"/data/mine.old.TKR", ".in2", 7, ""},
      {"/data/mine.old.TKR", ".in2", -1, ""},
      {"/data/A.B.TKR", ".grid", 0, "/opt/tesk/A.grid"},
      {"/data/A.B.TKR", ".out", 2, "/A.out"},
      {"Untitled", ".dat", 3, "/home/u/Documents/MyHalvard/Temp/Untitled.dat"},
      {"/data/.hidden.TKR", ".yo1", 0, "/opt/tesk/.hidden.TKR.yo1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetWorkFileName(c.project, c.extension, c.iOptDir), c.expected)
        << c.project << " " << c.iOptDir;
  }
  // This program's own folder inside the per-user one.
  EXPECT_EQ(PrivateTempFolder().rfind(privateFolder() + "run-", 0), 0u);
  EXPECT_EQ(GetWorkFileName("/data/A.B.TKR", ".yo2", 1), PrivateTempFolder() + "A.yo2");
  // Without a third argument the folder number comes from the settings.
  settings().iOptDir = 3;
  EXPECT_EQ(GetWorkFileName("/data/mine.old.TKR", ".in2"),
            "/home/u/Documents/MyHalvard/Temp/mine.in2");
  EXPECT_EQ(WorkCopyPath(), "/home/u/Documents/MyHalvard/Temp/~tmpwork.TES");
}

TEST_F(WorkFiles, PrivateFolderIsCreatedForThisUserOnly) {
  const std::string path = GetWorkFileName("Untitled", ".in2", 1);
  struct stat st {};
  // lstat looks at the entry itself, so a link to a directory would fail the S_ISDIR check.
  ASSERT_EQ(::lstat(privateFolder().c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(st.st_uid, ::getuid());
  EXPECT_EQ(path, PrivateTempFolder() + "Untitled.in2");
}

// A per-user folder that is not this user's private one is never used: the work goes to a fresh
// private folder beside it, and stays there for the rest of the run.
TEST_F(WorkFiles, AnUnusablePerUserFolderLeadsToAFreshPrivateOne) {
  // parent_path() drops the trailing slash, so the path names the entry itself and filename()
  // below is not empty.
  const fs::path user = fs::path(privateFolder()).parent_path();
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"made by another user", [&] { test::PlantForeignFolder(user); }},
      {"opened up to others",
       [&] {
         fs::create_directory(user);
         ::chmod(user.c_str(), 0777);
       }},
      {"a planted link",
       [&] {
         fs::create_directory(tmp_.path() / "planted");
         fs::create_directory_symlink(tmp_.path() / "planted", user);
       }},
  };
  for (const auto& [what, plant] : cases) {
    SCOPED_TRACE(what);
    // remove_all on a link removes the link and not its target, so the planted directory needs a
    // removal of its own.
    fs::remove_all(user);
    fs::remove_all(tmp_.path() / "planted");
    plant();
    const std::string path = GetWorkFileName("/data/A.TKR", ".in2", 1);
    const fs::path folder = fs::path(path).parent_path();
    EXPECT_EQ(folder.parent_path(), tmp_.path());
    EXPECT_EQ(folder.filename().string().rfind(user.filename().string() + "-", 0), 0u) << path;
    struct stat st {};
    ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::getuid());
    // A second project must land in the same fresh folder, not in another new one.
    EXPECT_EQ(GetWorkFileName("/data/B.TKR", ".yo1", 1), folder.string() + "/B.yo1");
    EXPECT_THROW(PrivateUserFolder(), AppError);
  }
}

}  // namespace
}  // namespace tesk
