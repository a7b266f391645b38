/*
 * Checks the list of recently opened files in the three places it shows up: the settings in
 * memory, the settings file on disk and the menu captions. AddRecentFile drives most tests; they
 * then compare the list with what was, or was not, written. Settings and menu are shared by the
 * whole process, so the fixture resets both around each test.
 */
#include "services/RecentFiles.h"

#include <gtest/gtest.h>

#include "services/IniFile.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"

namespace tesk {
namespace {

// Gives each test its own temporary folder for the settings file, so a test can tell from the
// file's presence or content whether anything was written.
class RecentFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettings(dir.path().string() + "/", "Sans");
    RecentMenu().reset();
  }
  // Runs before the members are destroyed, so the shared settings stop pointing into the temporary
  // folder while it still exists.
  void TearDown() override {
    ResetSettings();
    RecentMenu().reset();
  }

  // Full paths of the entries, most recent first.
  std::vector<std::string> list() const {
    const Settings& s = settings();
    // Places from MaxLastFiles on may hold leftovers and are not part of the list.
    return std::vector<std::string>(s.LastFileLong.begin(),
                                    s.LastFileLong.begin() + s.MaxLastFiles);
  }
  std::string read(const std::string& key) const {
    // Reads from disk, so a comparison shows what was written and not what is in memory.
    return ReadINI("FileMenu", key, settings().IniFileName);
  }

  test::TempDir dir;
  test::ScriptedMessagePort port;
};

TEST_F(RecentFiles, KeepsTheFourNewestInOrderAndWritesTheSection) {
  AddRecentFile("/p/A.TKR", 1);
  EXPECT_TRUE(RecentMenu().SeparatorVisible);
  // This setting counts the entries in use; it is not a capacity.
  EXPECT_EQ(read("MaxLastFiles"), "1");
  // Five files for four places: A, the oldest, drops out.
  for (const char* f : {"/p/B.TKR", "/p/C.TKR", "/p/D.TKR", "/p/E.TKR"}) AddRecentFile(f, 2);
  EXPECT_EQ(list(), (std::vector<std::string>{"/p/E.TKR", "/p/D.TKR", "/p/C.TKR", "/p/B.TKR"}));
  EXPECT_EQ(settings().LastFile[0], "E.TKR");
  EXPECT_EQ(settings().LastFileMode[0], 2);
  EXPECT_EQ(RecentMenu().Caption[3], "/p/B.TKR");
  EXPECT_EQ(read("MaxLastFiles"), "4");
  EXPECT_EQ(read("LastFile1"), "E.TKR");
  EXPECT_EQ(read("LastFileMode1"), "2");
  // The keys count from 1 and the arrays from 0, so LastFileLong4 is element 3.
  EXPECT_EQ(read("LastFileLong4"), "/p/B.TKR");
  EXPECT_EQ(GetRecentFile(2), "/p/D.TKR");
  // Positions start at 1; one outside the list gives an empty name, not an error.
  EXPECT_EQ(GetRecentFile(0), "");
  EXPECT_EQ(GetRecentFile(5), "");
}

TEST_F(RecentFiles, AListedFileChangesPlacesWithTheFirstWithoutAWrite) {
  for (const char* f : {"/p/D.TKR", "/p/C.TKR", "/p/B.TKR", "/p/A.TKR"}) AddRecentFile(f, 1);
  const std::string before = read("LastFileLong1");
  AddRecentFile("/p/C.TKR", 1);
  // The chosen entry swaps with the first: A B C D becomes C B A D. Moving it to the front would
  // give C A B D.
  EXPECT_EQ(list(), (std::vector<std::string>{"/p/C.TKR", "/p/B.TKR", "/p/A.TKR", "/p/D.TKR"}));
  EXPECT_EQ(RecentMenu().Caption[0], "/p/C.TKR");
  EXPECT_EQ(RecentMenu().Caption[2], "/p/A.TKR");
  EXPECT_EQ(read("LastFileLong1"), before) << "written at exit only";

  AddRecentFile("/p/C.TKR", 1);
  EXPECT_EQ(list(), (std::vector<std::string>{"/p/C.TKR", "/p/B.TKR", "/p/A.TKR", "/p/D.TKR"}));

  // Letter case counts.
  AddRecentFile("/p/c.TKR", 1);
  // Counted as a new file, so it goes in front, the others move down and D drops out.
  EXPECT_EQ(list(), (std::vector<std::string>{"/p/c.TKR", "/p/C.TKR", "/p/B.TKR", "/p/A.TKR"}));
}

TEST_F(RecentFiles, ShortCaptionsMatchTheSameNameInAnotherFolder) {
  settings().ShortRecentFiles = 1;
  AddRecentFile("/one/X.TKR", 1);
  AddRecentFile("/one/Y.TKR", 1);
  // Short captions are compared without their folder, so this matches the entry for /one/X.TKR.
  // That entry moves to the front and takes the new path, leaving two entries instead of three.
  AddRecentFile("/two/X.TKR", 1);
  EXPECT_EQ(list(), (std::vector<std::string>{"/two/X.TKR", "/one/Y.TKR"}));
  EXPECT_EQ(RecentMenu().Caption[0], "X.TKR");
}

TEST_F(RecentFiles, SwitchedOffNothingChanges) {
  settings().KeepFileNames = 0;
  AddRecentFile("/p/A.TKR", 1);
  EXPECT_EQ(settings().MaxLastFiles, 0);
  EXPECT_FALSE(std::filesystem::exists(settings().IniFileName));
  EXPECT_FALSE(RecentMenu().SeparatorVisible);
}

// A name with a control character cannot stand in the settings file as it is (a line break would
// be read back as another file's name, another control byte would make the file unreadable): it
// opens, but the list does not take it.
TEST_F(RecentFiles, ANameWithAControlCharacterStaysOutOfTheList) {
  EXPECT_TRUE(AddRecentFile("/X/nl name.tes", 1));
  // The whole file is kept for comparison, so a write to any key would show.
  const std::string before = test::ReadWholeFile(settings().IniFileName);
  for (const char* name :
       {"/X/nl\nname.tes", "/X/nl\rname.tes", "/X/nl\r\nname.tes", "/X/nl\x01name.tes",
        "/X/nl\tname.tes", "/X/nl\x1B[31mname.tes", "/X/nl\x7Fname.tes", "/c\x01/nl name.tes"}) {
    SCOPED_TRACE(name);
    // A refusal must leave list, captions, OpenedHere and file as they were. The last name has its
    // control character in the folder part, so checking the file name alone would not do.
    EXPECT_FALSE(AddRecentFile(name, 1));
    EXPECT_EQ(list(), std::vector<std::string>{"/X/nl name.tes"});
    EXPECT_EQ(RecentMenu().Caption[0], "/X/nl name.tes");
    EXPECT_EQ(RecentMenu().Caption[1], "");
    EXPECT_EQ(settings().OpenedHere, std::vector<std::string>{"/X/nl name.tes"});
    EXPECT_EQ(test::ReadWholeFile(settings().IniFileName), before);
  }
}

TEST_F(RecentFiles, BuildMenuFromTheSettings) {
  Settings& s = settings();
  s.MaxLastFiles = 3;
  // The second place has a path but no short name, and the fourth lies beyond MaxLastFiles; both
  // must end up with an empty caption.
  s.LastFile = {"a.TKR", "", "c.TKR", "stale.TKR"};
  s.LastFileLong = {"/p/a.TKR", "/p/b.TKR", "/p/c.TKR", "/p/stale.TKR"};
  BuildRecentMenu();
  EXPECT_TRUE(RecentMenu().RecentMenuShown);
  EXPECT_EQ(RecentMenu().Caption, (std::array<std::string, 4>{"/p/a.TKR", "", "/p/c.TKR", ""}));

  // A place without a menu element never matches, and adding still works.
  AddRecentFile("/p/b.TKR", 1);
  // The search goes by caption, so the old /p/b.TKR is not found and the path stands in the list
  // twice.
  EXPECT_EQ(list(), (std::vector<std::string>{"/p/b.TKR", "/p/a.TKR", "/p/b.TKR", "/p/c.TKR"}));

  RecentMenu().reset();
  s.KeepFileNames = 0;
  BuildRecentMenu();
  EXPECT_FALSE(RecentMenu().RecentMenuShown);
  EXPECT_EQ(RecentMenu().Caption[0], "");
}

}  // namespace
}  // namespace tesk
