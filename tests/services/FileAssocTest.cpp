// The extension association under a temporary HOME and in scratch install prefixes, with the real
// update-mime-database, xdg-mime and desktop-file-validate.
#include "services/FileAssoc.h"

#include "services/DataFolders.h"
#include "services/Desktop.h"
#include "services/Messages.h"
#include "services/Settings.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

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

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

const std::string kConfirmation =
    "\r\n\r\nNote: if order for this function to be successfully completed the user "
    "needs to have access to the registry";

class FileAssocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!onPath("xdg-mime") || !onPath("update-mime-database"))
      GTEST_SKIP() << "xdg-utils or shared-mime-info is not installed";
    ASSERT_TRUE(onPath("desktop-file-validate")) << "desktop-file-utils is not installed";
    ResetSettings();
    Folders().reset();
    settings().FileExtension = "TKR";
  }
  void TearDown() override {
    ResetSettings();
    Folders().reset();
  }
  fs::path data() const { return home.path() / ".local/share"; }

  // The packaged desktop entry as the install writes it, starting the program by `exec`.
  static std::string PackagedEntry(const std::string& exec) {
    std::string entry = test::ReadWholeFile(fs::path(TESK_PACKAGING) / "tesk-ruv.desktop.in");
    entry.replace(entry.find("@PROGRAM@"), 9, exec);
    return entry;
  }
  // A data folder holding the packaged desktop entry and MIME package, as installed.
  static void InstallPackaged(const fs::path& root, const std::string& exec = "/usr/bin/tesk-ruv") {
    fs::create_directories(root / "applications");
    fs::create_directories(root / "mime/packages");
    std::ofstream(root / "applications/tesk-ruv.desktop", std::ios::binary) << PackagedEntry(exec);
    fs::copy_file(fs::path(TESK_PACKAGING) / "tesk-ruv.xml", root / "mime/packages/tesk-ruv.xml");
  }
  // A stand-in for the program installed under `prefix`, with its bin link; its path.
  static fs::path InstallProgram(const fs::path& prefix) {
    const fs::path program = prefix / TESK_INSTALL_APPDIR / "tesk-ruv";
    fs::create_directories(program.parent_path());
    std::ofstream(program) << "program";
    fs::permissions(program, fs::perms::owner_all);
    fs::create_directories(prefix / "bin");
    fs::create_symlink(fs::relative(program, prefix / "bin"), prefix / "bin/tesk-ruv");
    return program;
  }
  // The current-user command, answered Yes: it confirms for `program` and makes `desktopFile` the
  // type's default.
  void AssociateForCurrentUser(const fs::path& program, const std::string& desktopFile) {
    port.queue(IdYes);
    FileAssocCurUser();
    EXPECT_EQ(port.last().prompt,
              "The TKR file extensions has been associated to " + program.string() + kConfirmation);
    EXPECT_EQ(SpawnAndWait("xdg-mime", {"query", "default", "application/x-tesk-ruv"}).output,
              desktopFile + "\n");
  }
  // The packaged files of `root` hold the bytes the package shipped.
  static void ExpectPackagedUntouched(const fs::path& root,
                                      const std::string& exec = "/usr/bin/tesk-ruv") {
    EXPECT_EQ(test::ReadWholeFile(root / "applications/tesk-ruv.desktop"), PackagedEntry(exec));
    EXPECT_EQ(test::ReadWholeFile(root / "mime/packages/tesk-ruv.xml"),
              test::ReadWholeFile(fs::path(TESK_PACKAGING) / "tesk-ruv.xml"));
  }
  // The program's own entry: shown in menus, valid, starting `program`, and otherwise saying what
  // the packaged entry says.
  static void ExpectOwnEntry(const fs::path& entry, const std::string& execValue) {
    const std::string text = "\n" + test::ReadWholeFile(entry);
    ASSERT_NE(text, "\n") << entry;
    EXPECT_EQ(text.find("NoDisplay"), std::string::npos) << text;
    EXPECT_NE(text.find("\nExec=" + execValue + " %f\n"), std::string::npos) << text;
    std::istringstream packaged(PackagedEntry(""));
    for (std::string line; std::getline(packaged, line);) {
      if (line.starts_with("Exec=")) continue;
      EXPECT_NE(text.find("\n" + line + "\n"), std::string::npos) << line;
    }
    const ProgramRun check = SpawnAndWait("desktop-file-validate", {entry.string()});
    EXPECT_EQ(check.exitCode, 0) << check.output;
    EXPECT_EQ(check.output, "");
  }

  // The rebuilt MIME database in `mime` maps each extension to the program's type.
  static void ExpectTypeMaps(const fs::path& mime, const std::vector<std::string>& extensions) {
    const std::string globs = test::ReadWholeFile(mime / "globs2");
    for (const std::string& e : extensions)
      EXPECT_NE(globs.find(":application/x-tesk-ruv:*." + e + "\n"), std::string::npos)
          << e << " in\n"
          << globs;
  }

  test::TempHome home;
  test::ScriptedMessagePort port;
};

TEST_F(FileAssocTest, CurrentUserWritesItsOwnEntryWhereNoPackagedOneStartsIt) {
  // The packaged files, for a program elsewhere, in a system data folder the desktop searches.
  test::TempDir system;
  InstallPackaged(system.path());
  ::setenv("XDG_DATA_DIRS", system.path().c_str(), 1);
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

    ExpectPackagedUntouched(system.path());
    EXPECT_FALSE(fs::exists(data() / "applications/tesk-ruv.desktop"))
        << "an entry of the packaged name would hide the packaged one";
    ExpectOwnEntry(data() / "applications/tesk-ruv-assoc.desktop",
                   "\"/opt/my apps/\\\\$HOME/tesk-ruv\"");
    EXPECT_EQ(SpawnAndWait("xdg-mime", {"query", "default", "application/x-tesk-ruv"}).output,
              "tesk-ruv-assoc.desktop\n");
    const std::string package = test::ReadWholeFile(data() / "mime/packages/tesk-ruv-assoc.xml");
    EXPECT_NE(package.find("<comment>TESK-RUV project</comment>"), std::string::npos)
        << "the type keeps the packaged description";
    ExpectTypeMaps(data() / "mime", {"tkr", "tes"});
    EXPECT_NE(package.find("<glob pattern=\"*.tkr\"/>\n    <glob pattern=\"*.tes\"/>\n"),
              std::string::npos)
        << package;
  }
}

// A program installed into the home folder (prefix ~/.local) has its entry and file type in the
// user's own data folder, which the desktop searches before the system ones: both commands take
// that entry for the program's, make it the default and write no entry or file type of their own,
// while a system folder lists another copy of the program.
TEST_F(FileAssocTest, HomeInstallIsTheProgramsEntryForBothCommands) {
  const fs::path prefix = home.path() / ".local";
  const fs::path program = InstallProgram(prefix);
  const std::string exec = (prefix / "bin/tesk-ruv").string();
  const std::string folder = program.parent_path().string() + "/";
  ASSERT_EQ(InstallDataRoot(folder), data().string());
  InstallPackaged(data(), exec);
  test::TempDir system;
  InstallPackaged(system.path());
  test::ScopedEnv dataDirs("XDG_DATA_DIRS", system.path().string());
  Folders().AppPath = folder;

  AssociateForCurrentUser(program, "tesk-ruv.desktop");
  EXPECT_TRUE(RegisterFileType(folder, "tesk-ruv", "TKR"));
  EXPECT_EQ(test::ReadWholeFile(data() / "applications/mimeapps.list"),
            "[Default Applications]\napplication/x-tesk-ruv=tesk-ruv.desktop\n");

  std::vector<std::string> applications;
  for (const fs::directory_entry& e : fs::directory_iterator(data() / "applications"))
    applications.push_back(e.path().filename().string());
  std::sort(applications.begin(), applications.end());
  EXPECT_EQ(applications, (std::vector<std::string>{"mimeapps.list", "tesk-ruv.desktop"}));
  EXPECT_FALSE(fs::exists(data() / "mime/packages/tesk-ruv-assoc.xml"));
  ExpectPackagedUntouched(data(), exec);
  ExpectPackagedUntouched(system.path());
  ExpectTypeMaps(data() / "mime", {"tkr", "tes"});
}

// An installed program whose packaged entry the desktop finds: that entry becomes the default and
// the user's folder gets no entry, so the menu lists the program once. An own entry an earlier
// association left for this program goes; one for another copy stays.
TEST_F(FileAssocTest, CurrentUserMakesThePackagedEntryThatStartsItTheDefault) {
  struct Case {
    const char* name;
    const char* prefix;  // under a scratch folder
    const char* exec;    // the entry's Exec program, "@" standing for the prefix
    bool ownForThis;     // the own entry left before starts this program (else a build folder's)
  };
  const Case cases[] = {
      {"through the bin link", "usr", "@/bin/tesk-ruv", true},
      {"the program itself", "opt/tesk", "@/" TESK_INSTALL_APPDIR "/tesk-ruv", false},
      {"quoted", "opt/tesk", "\"@/" TESK_INSTALL_APPDIR "/tesk-ruv\"", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir scratch;
    const fs::path prefix = scratch.path() / c.prefix;
    const fs::path program = InstallProgram(prefix);
    std::string exec = c.exec;
    exec.replace(exec.find('@'), 1, prefix.string());
    const fs::path share = prefix / TESK_INSTALL_DATADIR;
    InstallPackaged(share, exec);
    test::ScopedEnv dataDirs("XDG_DATA_DIRS", share.string() + ":/usr/share");
    Folders().AppPath = program.parent_path().string() + "/";
    const fs::path own = data() / "applications/tesk-ruv-assoc.desktop";
    fs::create_directories(own.parent_path());
    const std::string ownEntry = "[Desktop Entry]\nExec=\"" +
                                 (c.ownForThis ? program.string() : "/work/build/bin/tesk-ruv") +
                                 "\" %f\nMimeType=application/x-tesk-ruv;\n";
    std::ofstream(own) << ownEntry;

    AssociateForCurrentUser(program, "tesk-ruv.desktop");
    ExpectPackagedUntouched(share, exec);
    EXPECT_EQ(test::ReadWholeFile(own), c.ownForThis ? "" : ownEntry);
    EXPECT_FALSE(fs::exists(data() / "applications/tesk-ruv.desktop"));
  }
}

TEST_F(FileAssocTest, AllUsersWorkInTheProgramsPrefix) {
  struct Case {
    const char* name;
    const char* packaged;   // the Exec of the prefix's packaged entry ("@/" this program); none
    const char* extension;  // "Tkr" is the packaged glob in another case
    const char* desktopFile;
    bool ownPackage;
  };
  const Case cases[] = {
      {"packaged, its extension", "@/tesk-ruv", "Tkr", "tesk-ruv.desktop", false},
      {"packaged, another extension", "@/tesk-ruv", "TK1", "tesk-ruv.desktop", true},
      {"packaged for another copy", "/usr/bin/tesk-ruv", "TKR", "tesk-ruv-assoc.desktop", false},
      {"nothing packaged", nullptr, "TKR", "tesk-ruv-assoc.desktop", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir prefix;
    const fs::path share = prefix.path() / TESK_INSTALL_DATADIR;
    const std::string folder = (prefix.path() / TESK_INSTALL_APPDIR).string() + "/";
    ASSERT_EQ(InstallDataRoot(folder), share.string());
    std::string exec = c.packaged ? c.packaged : "";
    if (exec.starts_with("@/")) exec.replace(0, 2, folder);
    if (c.packaged) InstallPackaged(share, exec);
    fs::create_directories(share / "applications");
    std::ofstream(share / "applications/mimeapps.list")
        << "[Added Associations]\ntext/plain=edit.desktop;\n[Default Applications]\n"
           "application/x-tesk-ruv=old.desktop\ntext/plain=view.desktop\n";

    EXPECT_TRUE(RegisterFileType(folder, "tesk-ruv", c.extension));
    EXPECT_EQ(port.last().prompt, "The " + std::string(c.extension) +
                                      " file extensions has been associated to " + folder +
                                      "tesk-ruv" + kConfirmation);
    EXPECT_EQ(test::ReadWholeFile(share / "applications/mimeapps.list"),
              "[Added Associations]\ntext/plain=edit.desktop;\n[Default Applications]\n"
              "application/x-tesk-ruv=" +
                  std::string(c.desktopFile) + "\ntext/plain=view.desktop\n");
    if (c.packaged)
      ExpectPackagedUntouched(share, exec);
    else
      EXPECT_FALSE(fs::exists(share / "mime/packages/tesk-ruv.xml"));
    if (std::string(c.desktopFile) == "tesk-ruv.desktop")
      EXPECT_FALSE(fs::exists(share / "applications/tesk-ruv-assoc.desktop"));
    else
      ExpectOwnEntry(share / "applications/tesk-ruv-assoc.desktop", "\"" + folder + "tesk-ruv\"");
    EXPECT_EQ(fs::exists(share / "mime/packages/tesk-ruv-assoc.xml"), c.ownPackage);
    ExpectTypeMaps(share / "mime", {Lower(c.extension), "tes"});
  }
  EXPECT_FALSE(fs::exists(data())) << "nothing goes to the user's own folders";
}

TEST(InstallDataRoot, PrefixOfTheProgramsFolder) {
  const std::string appDir = TESK_INSTALL_APPDIR;
  EXPECT_EQ(InstallDataRoot("/opt/tesk/" + appDir + "/"),
            (fs::path("/opt/tesk") / TESK_INSTALL_DATADIR).string());
  EXPECT_EQ(InstallDataRoot("/" + appDir + "/"), (fs::path("/") / TESK_INSTALL_DATADIR).string());
  // Outside an install layout (a build folder), the configured prefix: the same for any folder.
  const std::string configured = InstallDataRoot("/work/build/bin/");
  EXPECT_TRUE(fs::path(configured).is_absolute()) << configured;
  EXPECT_EQ(InstallDataRoot("/elsewhere/tesk-ruv/"), configured);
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
  EXPECT_EQ(
      port.last().prompt,
      "File association failed: xdg-mime default tesk-ruv-assoc.desktop application/x-tesk-ruv "
      "could not be run");

  // A prefix whose data folder cannot be made (a file stands where the folder should be).
  test::TempDir root;
  const fs::path share = root.path() / TESK_INSTALL_DATADIR;
  fs::create_directories(share.parent_path());
  std::ofstream(share) << "not a folder";
  EXPECT_FALSE(
      RegisterFileType((root.path() / TESK_INSTALL_APPDIR).string() + "/", "tesk-ruv", "TKR"));
  EXPECT_EQ(port.last().prompt.rfind("File association failed: cannot create the folder " +
                                         (share / "applications").string(),
                                     0),
            0u)
      << port.last().prompt;
  for (const test::ShownBox& box : port.boxes())
    EXPECT_EQ(box.prompt.find("has been associated"), std::string::npos);
}

}  // namespace
}  // namespace tesk
