#include "services/AppError.h"
#include "services/DataFolders.h"
#include "services/RunFolders.h"
#include "support/CrashDuringWrite.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"
#include "services/Messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <sstream>
#include <utility>
#include <sys/stat.h>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

using namespace tesk;
namespace fs = std::filesystem;
using tesk::test::ScriptedMessagePort;
using tesk::test::TempHome;

namespace {

void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Starts this test program again as a child running only the disabled test RunWorkFolder.<test>,
// with its temporary folder `temp` and the file `note` to note its work folder in.
pid_t StartChildProgram(const std::string& test, const fs::path& temp, const fs::path& note) {
  ::setenv("TESK_CHILD_TMPDIR", temp.c_str(), 1);
  ::setenv("TESK_CHILD_NOTE", note.c_str(), 1);
  std::string self = fs::read_symlink("/proc/self/exe").string();
  std::string filter = "--gtest_filter=RunWorkFolder." + test;
  std::string disabled = "--gtest_also_run_disabled_tests";
  char* argv[] = {self.data(), filter.data(), disabled.data(), nullptr};
  std::fflush(nullptr);
  pid_t child = 0;
  const int started = ::posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, environ);
  ::unsetenv("TESK_CHILD_TMPDIR");
  ::unsetenv("TESK_CHILD_NOTE");
  return started == 0 ? child : -1;
}

// In the child program: its work folder, in the temporary folder the parent gave, with a file in
// it; the note file the parent gave (nothing when the parent gave none).
std::pair<std::string, std::string> ChildWorkFolder() {
  const char* temp = std::getenv("TESK_CHILD_TMPDIR");
  const char* note = std::getenv("TESK_CHILD_NOTE");
  if (!temp || !note) return {};
  ::setenv("TMPDIR", temp, 1);
  const std::string folder = PrivateTempFolder();
  WriteBytes(fs::path(folder) / "case.in2", "work");
  return {folder, note};
}

// Folder values reset, AppPath and AppDataPath two folders of the temporary home.
class DataFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Folders().reset();
    fs::create_directories(home.path() / "app");
    fs::create_directories(home.path() / "data");
    Folders().AppPath = (home.path() / "app").string() + "/";
    Folders().AppDataPath = (home.path() / "data").string() + "/";
  }
  void TearDown() override { Folders().reset(); }
  std::string H() const { return home.path().string(); }

  ScriptedMessagePort port;
  TempHome home;
};

}  // namespace

TEST_F(DataFoldersTest, TreeUnderDocuments) {
  fs::create_directories(home.path() / "Documents");
  EXPECT_TRUE(SetupDataFolders());
  EXPECT_EQ(Folders().RootDataPath, H() + "/Documents/MyHalvard/");
  EXPECT_EQ(Folders().SharedTempPath, H() + "/Documents/MyHalvard/Temp/");
  EXPECT_EQ(Folders().UserDataPath, H() + "/Documents/MyHalvard/TESK-RUV/");
  EXPECT_EQ(Folders().UserTempPath, H() + "/Documents/MyHalvard/TESK-RUV/Temp/");
  EXPECT_TRUE(fs::is_directory(Folders().UserTempPath));
  EXPECT_TRUE(SetupDataFolders());  // existing folders are fine
  EXPECT_EQ(Folders().UserTempPath, H() + "/Documents/MyHalvard/TESK-RUV/Temp/");
}

TEST_F(DataFoldersTest, DocumentsNamedByUserDirsWithAFinalSlash) {
  fs::create_directories(home.path() / ".config");
  fs::create_directories(home.path() / "Dokumente");
  WriteBytes(home.path() / ".config/user-dirs.dirs",
             "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente/\"\n");
  EXPECT_EQ(DocumentsFolder(), H() + "/Dokumente/");
  EXPECT_TRUE(SetupDataFolders());
  EXPECT_EQ(Folders().RootDataPath, H() + "/Dokumente/MyHalvard/");  // no doubled "/"
}

TEST_F(DataFoldersTest, MissingDocumentsFallsBackToDesktopThenHome) {
  fs::create_directories(home.path() / "Desktop");
  EXPECT_TRUE(SetupDataFolders());
  EXPECT_EQ(Folders().UserDataPath, H() + "/Desktop/MyHalvard/TESK-RUV/");
  fs::remove_all(home.path() / "Desktop");
  EXPECT_TRUE(SetupDataFolders());
  EXPECT_EQ(Folders().UserDataPath, H() + "/MyHalvard/TESK-RUV/");
}

TEST_F(DataFoldersTest, FoldersThatCannotBeCreatedFallBackToAppPath) {
  fs::create_directories(home.path() / "Documents");
  WriteBytes(home.path() / "Documents/MyHalvard", "a file where the folder should be");
  EXPECT_TRUE(SetupDataFolders());
  const std::string app = Folders().AppPath;
  EXPECT_EQ(Folders().RootDataPath, app);
  EXPECT_EQ(Folders().SharedTempPath, app);
  EXPECT_EQ(Folders().UserDataPath, app);
  EXPECT_EQ(Folders().UserTempPath, app);
}

TEST_F(DataFoldersTest, NoBaseFolderAtAll) {
  ::setenv("HOME", (home.path() / "gone").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (home.path() / "gone/.config").c_str(), 1);
  EXPECT_FALSE(SetupDataFolders());
  EXPECT_EQ(Folders().UserDataPath, Folders().AppPath);
}

TEST_F(DataFoldersTest, FileExistsAndValidPath) {
  WriteBytes(home.path() / "a.TKR", "x");
  WriteBytes(home.path() / ".hidden", "x");
  EXPECT_TRUE(FileExists(H() + "/a.TKR"));
  EXPECT_FALSE(FileExists(H() + "/.hidden"));
  EXPECT_FALSE(FileExists(H()));
  EXPECT_FALSE(FileExists(H() + "/none"));
  EXPECT_FALSE(FileExists(""));
  EXPECT_TRUE(ValidPath(H(), false));
  EXPECT_TRUE(ValidPath(H() + "/", false));
  EXPECT_FALSE(ValidPath(H() + "/a.TKR", false));  // files are not folders
  EXPECT_FALSE(ValidPath(H() + "/missing/", false));
  EXPECT_TRUE(port.boxes().empty());
}

TEST_F(DataFoldersTest, ValidPathErrorsShowTheirMessage) {
  SetMessageTitles(8);
  const std::string tooLong = "/" + std::string(5000, 'a');
  EXPECT_FALSE(ValidPath(tooLong, false));
  EXPECT_EQ(port.last().prompt,
            "Invalid path: /" + std::string(4095, 'a') + "... (5001 characters)");
  EXPECT_EQ(port.last().title, "Settings: Error");
  EXPECT_FALSE(ValidPath(tooLong, true));
  EXPECT_EQ(port.boxes().size(), 1u);
}

TEST(FileNames, GetFileNameAndPathPart) {
  ScriptedMessagePort port;
  SetMessageTitles(2);
  EXPECT_EQ(GetFileName("/A/b.c.TKR", false), "b.c.TKR");
  EXPECT_EQ(GetFileName("/A/b.c.TKR", true), "b");
  EXPECT_EQ(GetFileName(".TKR", true), ".TKR");
  EXPECT_EQ(GetFileName("Untitled", true), "Untitled");
  EXPECT_EQ(GetFileName("", false), "");
  EXPECT_TRUE(port.boxes().empty());
  EXPECT_EQ(GetFileName("/home/A/", false), "/home/A/");
  ASSERT_EQ(port.boxes().size(), 1u);
  EXPECT_EQ(port.last().prompt, "Error in filename: A/");
  EXPECT_EQ(port.last().title, "Project Parameters: Error");
}

TEST_F(DataFoldersTest, CopyTextFileEndsEveryLineWithCrLf) {
  WriteBytes(home.path() / "src.txt", "a\r\nb\nc\rd");
  EXPECT_TRUE(CopyTextFile(H() + "/src.txt", H() + "/dst.txt"));
  EXPECT_EQ(ReadBytes(home.path() / "dst.txt"), "a\r\nb\r\nc\r\nd\r\n");
  WriteBytes(home.path() / "empty.txt", "");
  EXPECT_TRUE(CopyTextFile(H() + "/empty.txt", H() + "/dst.txt"));
  EXPECT_EQ(ReadBytes(home.path() / "dst.txt"), "");
  EXPECT_TRUE(port.boxes().empty());
}

TEST_F(DataFoldersTest, CopyTextFileFailures) {
  SetMessageTitles(1);
  EXPECT_FALSE(CopyTextFile(H() + "/none.txt", H() + "/dst.txt"));
  EXPECT_EQ(port.last().prompt, "Requested File not found: " + QuotedName(H() + "/none.txt"));
  EXPECT_EQ(port.last().title, "Project Description: Error");
  WriteBytes(home.path() / "src.txt", "a\r\n");
  EXPECT_FALSE(CopyTextFile(H() + "/src.txt", H() + "/no/dst.txt"));
  EXPECT_EQ(port.last().prompt, "File I/O problem with TMP file: " + H() + "/no/dst.txt");
}

TEST_F(DataFoldersTest, TempFolders) {
  ::setenv("TMPDIR", H().c_str(), 1);
  EXPECT_EQ(GetTempFolder(), H() + "/");
  const std::string user = PrivateUserFolder();
  EXPECT_EQ(user, H() + "/tesk-ruv-" + std::to_string(::getuid()) + "/");
  const std::string priv = PrivateTempFolder();
  EXPECT_EQ(priv.rfind(user + "run-", 0), 0u) << priv;
  EXPECT_EQ(priv.size(), user.size() + 11);
  for (const std::string& folder : {user, priv}) {
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
  }
  EXPECT_EQ(PrivateTempFolder(), priv);  // this program's folder is reused
  fs::remove_all(priv);
  const std::string again = PrivateTempFolder();  // and made again when it went away
  EXPECT_TRUE(fs::is_directory(again));
  // A per-user folder others can enter is not used (a fresh private folder serves instead).
  fs::permissions(user, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  EXPECT_THROW(PrivateUserFolder(), AppError);
  EXPECT_NE(PrivateTempFolder().rfind(user, 0), 0u);
  ::setenv("TMPDIR", (H() + "/gone").c_str(), 1);
  Folders().RootDataPath = "/root-data/";
  EXPECT_EQ(GetTempFolder(), "/root-data/");
  ::unsetenv("TMPDIR");
}

// Not a test of its own: the child process that EachRunningProgramHasItsOwnRemovedWhenItEnds
// starts (disabled so that only that test runs it). Notes its work folder, puts a file in it.
TEST(RunWorkFolder, DISABLED_ChildProcessOfEachRunningProgramHasItsOwn) {
  const auto [folder, note] = ChildWorkFolder();
  ASSERT_FALSE(note.empty());
  WriteBytes(note, folder);
}

TEST(RunWorkFolder, EachRunningProgramHasItsOwnRemovedWhenItEnds) {
  TempHome home;
  const test::ScopedEnv tmpdir("TMPDIR", home.path().string());
  const std::string mine = PrivateTempFolder();
  const fs::path note = home.path() / "note.txt";
  const pid_t child =
      StartChildProgram("DISABLED_ChildProcessOfEachRunningProgramHasItsOwn", home.path(), note);
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const std::string theirs = ReadBytes(note);
  EXPECT_EQ(theirs.rfind(PrivateUserFolder() + "run-", 0), 0u) << theirs;
  EXPECT_NE(theirs, mine);
  EXPECT_FALSE(fs::exists(theirs));  // removed, with the file in it, when that program ended
  EXPECT_TRUE(fs::is_directory(mine));
}

// Not a test of its own: the child process that ARunFolderIsRemovedWhenASignalEndsTheProgram
// starts. Makes its work folder with a file and a sub-folder in it, notes the folder, and waits to
// be ended.
TEST(RunWorkFolder, DISABLED_ChildProcessThatWaitsToBeEnded) {
  const auto [folder, note] = ChildWorkFolder();
  ASSERT_FALSE(note.empty());
  fs::create_directories(fs::path(folder) / "grid" / "deeper");
  WriteBytes(fs::path(folder) / "grid" / "deeper" / "case.grid", "work");
  const std::string noting = note + ".part";
  WriteBytes(noting, folder);
  fs::rename(noting, note);
  for (;;) ::pause();
}

// A program ended by SIGTERM, SIGHUP or SIGINT removes its work folder with everything in it, and
// still ends by that signal.
TEST(RunWorkFolder, ARunFolderIsRemovedWhenASignalEndsTheProgram) {
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(signal);
    TempHome home;
    const fs::path note = home.path() / "note.txt";
    const pid_t child =
        StartChildProgram("DISABLED_ChildProcessThatWaitsToBeEnded", home.path(), note);
    ASSERT_GT(child, 0);
    // Waits for the note (at most a minute on a busy machine).
    for (int i = 0; i < 6000 && !fs::exists(note); ++i) ::usleep(10000);
    const std::string folder = ReadBytes(note);
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    EXPECT_TRUE(fs::exists(fs::path(folder) / "grid" / "deeper" / "case.grid"));
    ASSERT_EQ(::kill(child, signal), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(fs::is_directory(fs::path(folder).parent_path().parent_path()))
        << "the per-user folder stays";
  }
}

// At start the folders of this user's programs that are no longer running are removed; those of
// running programs stay, and so does a folder being made right now (no owner file yet).
TEST(RunWorkFolder, FoldersLeftByProgramsNoLongerRunningAreRemovedAtStart) {
  TempHome home;
  const test::ScopedEnv tmpdir("TMPDIR", home.path().string());
  const fs::path user = PrivateUserFolder();
  const fs::path mine = PrivateTempFolder();  // this program's: running
  std::istringstream owner(ReadBytes(mine / "program.pid"));
  long long pid = 0;
  unsigned long long started = 0;
  ASSERT_TRUE(owner >> pid >> started);
  EXPECT_EQ(pid, ::getpid());
  // A process that has ended: its number is free.
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ASSERT_GT(ended, 0);
  ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
  const auto make = [](const fs::path& folder, const std::string& ownerText) {
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_all);
    WriteBytes(folder / "case.in2", "work");
    if (!ownerText.empty()) WriteBytes(folder / "program.pid", ownerText);
  };
  const std::string uid = std::to_string(::getuid());
  make(user / "run-Ended1", std::to_string(ended) + " 1\n");
  make(user / "run-Reused", std::to_string(pid) + " " + std::to_string(started + 1) + "\n");
  make(user / "run-Making", "");
  make(user / "run-Older1", "");
  // An owner file that cannot be read (empty, or not an owner's text) is kept for a day too.
  make(user / "run-Empty1", "");
  WriteBytes(user / "run-Empty1" / "program.pid", "");
  make(user / "run-Broken", "no process here\n");
  make(user / "run-Older2", "no process here\n");
  const struct timespec twoDaysAgo[2] = {{::time(nullptr) - 2 * 86400, 0},
                                         {::time(nullptr) - 2 * 86400, 0}};
  for (const char* old : {"run-Older1", "run-Older2"})
    ASSERT_EQ(::utimensat(AT_FDCWD, (user / old).c_str(), twoDaysAgo, 0), 0);
  make(user / "not-a-run-folder", std::to_string(ended) + " 1\n");
  make(home.path() / ("tesk-ruv-" + uid + "-Ended2"), std::to_string(ended) + " 1\n");
  RemoveStaleRunFolders();
  EXPECT_TRUE(fs::is_directory(mine));
  for (const char* kept : {"run-Making", "run-Empty1", "run-Broken", "not-a-run-folder"})
    EXPECT_TRUE(fs::is_directory(user / kept)) << kept;
  for (const fs::path& gone : {user / "run-Ended1", user / "run-Reused", user / "run-Older1",
                               user / "run-Older2", home.path() / ("tesk-ruv-" + uid + "-Ended2")})
    EXPECT_FALSE(fs::exists(gone)) << gone;
}

// Not a test of its own: the child process that AStartingCopyNeverRemovesARunningProgramsFolder
// starts. Makes its work folder again and again, each time using it and then removing it itself;
// fails when a folder went while it was in use.
TEST(RunWorkFolder, DISABLED_ChildProcessThatMakesItsFolderAgainAndAgain) {
  const auto [first, note] = ChildWorkFolder();
  ASSERT_FALSE(note.empty());
  WriteBytes(note + ".part", first);
  fs::rename(note + ".part", note);
  for (int round = 0; round < 300; ++round) {
    const std::string folder = PrivateTempFolder();
    ASSERT_TRUE(fs::exists(fs::path(folder) / "program.pid")) << round;
    WriteBytes(fs::path(folder) / "case.in2", "work");
    ASSERT_EQ(ReadBytes(fs::path(folder) / "case.in2"), "work") << round;
    fs::remove_all(folder);
  }
}

// A copy of the program that starts while another makes its work folder never takes that folder
// for one left behind, at any moment of the making: made but not yet marked, its owner file being
// written, or marked. A folder that cannot be marked (a full disk) is not used at all.
TEST(RunWorkFolder, AStartingCopyNeverRemovesARunningProgramsFolder) {
  TempHome home;
  const test::ScopedEnv tmpdir("TMPDIR", home.path().string());
  const fs::path user = PrivateUserFolder();
  // Each moment, as a folder of this running program.
  const std::string owner = ReadBytes(fs::path(PrivateTempFolder()) / "program.pid");
  const struct {
    const char* folder;
    const char* part;   // the owner file under its temporary name
    const char* whole;  // the owner file
  } moments[] = {
      {"run-Made01", nullptr, nullptr},
      {"run-Half01", "12", nullptr},
      {"run-Part01", owner.c_str(), nullptr},
      {"run-Named1", nullptr, owner.c_str()},
  };
  for (const auto& m : moments) {
    fs::create_directory(user / m.folder);
    fs::permissions(user / m.folder, fs::perms::owner_all);
    if (m.part) WriteBytes(user / m.folder / "program.pid.part", m.part);
    if (m.whole) WriteBytes(user / m.folder / "program.pid", m.whole);
  }
  RemoveStaleRunFolders();
  for (const auto& m : moments) EXPECT_TRUE(fs::is_directory(user / m.folder)) << m.folder;

  // Another program making its folder again and again while this one starts again and again.
  const fs::path note = home.path() / "note.txt";
  const pid_t child =
      StartChildProgram("DISABLED_ChildProcessThatMakesItsFolderAgainAndAgain", home.path(), note);
  ASSERT_GT(child, 0);
  for (int i = 0; i < 6000 && !fs::exists(note); ++i) ::usleep(10000);
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) RemoveStaleRunFolders();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  // An owner file that cannot be written: the folder is removed again and the error raised.
  const auto runFolders = [&] {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(user))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> before = runFolders();
  EXPECT_EQ(test::SaveUnderSizeLimit(0, true, [] { PrivateTempFolder(); }),
            test::LimitedSave::Failed);
  EXPECT_EQ(runFolders(), before);
}

TEST_F(DataFoldersTest, ExampleProjectsAreCopiedOnceAndNeverOverwritten) {
  fs::create_directories(home.path() / "Documents");
  SetupDataFolders();
  const fs::path app = Folders().AppDataPath;
  WriteBytes(app / "Example1.TKR", "one\r\n");
  WriteBytes(app / "example2.tkr", "two\r\n");
  WriteBytes(app / ".hidden.TKR", "h\r\n");
  WriteBytes(app / "notes.txt", "n\r\n");
  CopyExampleProjects(false);
  EXPECT_FALSE(fs::exists(Folders().UserDataPath + "Example1.TKR"));
  CopyExampleProjects(true);
  EXPECT_EQ(ReadBytes(Folders().UserDataPath + "Example1.TKR"), "one\r\n");
  EXPECT_TRUE(fs::exists(Folders().UserDataPath + "example2.tkr"));
  EXPECT_FALSE(fs::exists(Folders().UserDataPath + ".hidden.TKR"));
  EXPECT_FALSE(fs::exists(Folders().UserDataPath + "notes.txt"));
  WriteBytes(Folders().UserDataPath + "Example1.TKR", "changed\r\n");
  fs::remove(Folders().UserDataPath + "example2.tkr");
  CopyExampleProjects(true);
  EXPECT_EQ(ReadBytes(Folders().UserDataPath + "Example1.TKR"), "changed\r\n");
  EXPECT_TRUE(fs::exists(Folders().UserDataPath + "example2.tkr"));
  // A user folder fallen back to the program's own gets nothing.
  Folders().UserDataPath = Folders().AppPath;
  CopyExampleProjects(true);
  EXPECT_TRUE(fs::is_empty(Folders().AppPath));
}

// A program in its build folder finds its data beside it.
TEST(SetAppPath, IsTheProgramsFolder) {
  Folders().reset();
  SetAppPath();
  EXPECT_EQ(Folders().AppPath, std::string(TESK_BIN_DIR) + "/");
  EXPECT_EQ(Folders().AppDataPath, Folders().AppPath);
  Folders().reset();
}

// Installed, the program's folder <prefix>/lib/tesk-ruv holds no data: it is found in
// <prefix>/share/tesk-ruv. Data beside the program comes first; with neither, the program's folder.
TEST(ProgramDataFolder, BesideTheProgramElseThePrefixsShareFolder) {
  struct Case {
    const char* name;
    bool examplesBeside;  // the program's folder holds "examples"
    bool shareFolder;     // <prefix>/share/tesk-ruv is there
    bool expectShare;
  };
  const Case cases[] = {
      {"installed", false, true, true},
      {"data beside the program", true, true, false},
      {"no data anywhere", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir prefix;
    const std::string app = prefix.path().string() + "/" TESK_INSTALL_APPDIR "/";
    const std::string share = prefix.path().string() + "/" TESK_INSTALL_DATADIR "/tesk-ruv/";
    fs::create_directories(app + (c.examplesBeside ? "examples" : ""));
    if (c.shareFolder) fs::create_directories(share);
    EXPECT_EQ(ProgramDataFolder(app), c.expectShare ? share : app);
  }
}
