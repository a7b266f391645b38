#include "services/AppError.h"
#include "services/AtomicFile.h"
#include "services/DeferredFlush.h"
#include "support/CrashDuringWrite.h"
#include "support/OrdinaryUser.h"
#include "support/TempHome.h"
#include "services/Messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

using namespace tesk;
namespace fs = std::filesystem;

namespace {
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every name in the folder, hidden ones too, sorted.
std::vector<std::string> AllNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}
}  // namespace

TEST(AtomicFile, WritesBytesAsGivenAndReplaces) {
  tesk::test::TempDir dir;
  fs::path target = dir.path() / "a.TKR";
  WriteFileAtomic(target, "one\r\ntwo\r\n");
  EXPECT_EQ(ReadAll(target), "one\r\ntwo\r\n");
  AtomicFile file(target);
  file.append("x");
  file.append("y\r\n");
  file.commit();
  EXPECT_EQ(ReadAll(target), "xy\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()),
            1);  // no temp left
  // The longest name the folder takes still leaves room for the temporary file beside it.
  const fs::path longest = dir.path() / std::string(255, 'n');
  WriteFileAtomic(longest, "z");
  EXPECT_EQ(ReadAll(longest), "z");
}

TEST(AtomicFile, WhatTheUserMayNotWriteIsRefusedAndKept) {
  tesk::test::TempDir dir;
  const fs::path locked = dir.path() / "locked";
  const fs::path inLockedFolder = locked / "keep.TKR";
  const fs::path readOnly = dir.path() / "open" / "readonly.TKR";
  fs::create_directories(locked);
  fs::create_directories(readOnly.parent_path());
  WriteFileAtomic(inLockedFolder, "original");
  WriteFileAtomic(readOnly, "original");
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const auto refused = [](const fs::path& target, const fs::path& named) {
    SCOPED_TRACE(target.string());
    try {
      WriteFileAtomic(target, "new");
      ADD_FAILURE() << "the write succeeded";
    } catch (const AppError& e) {
      EXPECT_EQ(e.number(), 70);
      EXPECT_EQ(e.description(), "Permission denied: " + QuotedName(named.string()));
    }
  };
  test::AsOrdinaryUser({dir.path()}, [&] {
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    // The file itself is read-only: refused, naming it.
    refused(readOnly, readOnly);
    EXPECT_EQ(ReadAll(readOnly), "original");
    EXPECT_EQ(AllNames(readOnly.parent_path()), std::vector<std::string>{"readonly.TKR"});
    // A new file in a folder the user cannot write: refused, naming the folder.
    refused(locked / "new.TKR", locked);
    // A file the user may write there is saved in place, its copy kept meanwhile in the user's
    // work folder; when that folder is not the user's own, the save is refused naming the folder.
    const fs::path work = dir.path() / "tmp";
    fs::create_directories(work / ("tesk-ruv-" + std::to_string(::getuid())));
    fs::permissions(work / ("tesk-ruv-" + std::to_string(::getuid())), fs::perms::all);
    const std::string tmpdir = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    ::setenv("TMPDIR", work.c_str(), 1);
    refused(inLockedFolder, locked);
    EXPECT_EQ(ReadAll(inLockedFolder), "original");
    fs::permissions(work / ("tesk-ruv-" + std::to_string(::getuid())), fs::perms::owner_all);
    struct stat before {};
    ASSERT_EQ(::stat(inLockedFolder.c_str(), &before), 0);
    WriteFileAtomic(inLockedFolder, "saved in place");
    EXPECT_EQ(ReadAll(inLockedFolder), "saved in place");
    struct stat after {};
    ASSERT_EQ(::stat(inLockedFolder.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(AllNames(locked), std::vector<std::string>{"keep.TKR"});
    EXPECT_TRUE(AllNames(work / ("tesk-ruv-" + std::to_string(::getuid()))).empty());
    // A save killed part-way leaves the old contents in the work folder, where opening finds them.
    ASSERT_TRUE(test::SaveKilledAt(
        test::KillPoint::HalfWritten, locked,
        [&] { WriteFileAtomic(inLockedFolder, std::string(4000, 'n')); }, inLockedFolder));
    const std::vector<fs::path> copies = UnfinishedSaveCopies(inLockedFolder);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].parent_path(), work / ("tesk-ruv-" + std::to_string(::getuid())));
    EXPECT_EQ(ReadAll(copies[0]), "saved in place");
    WriteFileAtomic(inLockedFolder, "saved again");
    EXPECT_TRUE(UnfinishedSaveCopies(inLockedFolder).empty());
    fs::permissions(locked, fs::perms::owner_all);
    ::setenv("TMPDIR", tmpdir.c_str(), 1);
  });
  struct stat info {};
  ASSERT_EQ(::stat(readOnly.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0444u);
}

// A save onto a pipe, a device or a folder, also through a link, is refused as opening them is,
// and leaves them as they were.
TEST(AtomicFile, WhatIsNotARegularFileIsRefusedAndLeftAsItWas) {
  tesk::test::TempDir dir;
  const fs::path fifo = dir.path() / "afifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink(fifo, dir.path() / "to-fifo.TKR");
  fs::create_symlink("/dev/null", dir.path() / "null.TKR");
  fs::create_directories(dir.path() / "folder.TKR" / "inside");
  std::vector<fs::path> targets = {fifo, dir.path() / "to-fifo.TKR", dir.path() / "null.TKR",
                                   dir.path() / "folder.TKR"};
  // A device node of its own where the system lets the tests make one.
  const fs::path device = dir.path() / "device.TKR";
  if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0) targets.push_back(device);
  struct stat nullBefore {};
  ASSERT_EQ(::stat("/dev/null", &nullBefore), 0);
  for (const fs::path& target : targets) {
    SCOPED_TRACE(target.string());
    struct stat before {};
    ASSERT_EQ(::lstat(target.c_str(), &before), 0);
    try {
      WriteFileAtomic(target, "FRUV_101\r\n");
      ADD_FAILURE() << "the write succeeded";
    } catch (const AppError& e) {
      EXPECT_EQ(e.number(), 75);
      EXPECT_EQ(e.description(), QuotedName(target.string()) + " is not a regular file");
    }
    struct stat after {};
    ASSERT_EQ(::lstat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
  }
  struct stat nullAfter {};
  ASSERT_EQ(::stat("/dev/null", &nullAfter), 0);
  EXPECT_EQ(nullAfter.st_ino, nullBefore.st_ino);
  EXPECT_TRUE(S_ISCHR(nullAfter.st_mode));
  EXPECT_TRUE(fs::is_directory(dir.path() / "folder.TKR" / "inside"));
  std::vector<std::string> names = {"afifo", "folder.TKR", "null.TKR", "to-fifo.TKR"};
  if (targets.size() == 5) names.insert(names.begin() + 1, "device.TKR");
  EXPECT_EQ(AllNames(dir.path()), names);
}

// Two saves of one file with two names, at once and again and again: the file always holds one of
// them whole.
TEST(AtomicFile, TwoSavesOfAHardLinkedFileAtOnceLeaveOneOfThemWhole) {
  tesk::test::TempDir dir;
  const fs::path a = dir.path() / "a.TKR";
  const fs::path b = dir.path() / "b.TKR";
  WriteFileAtomic(a, "original");
  fs::create_hard_link(a, b);
  const std::string longer = "FRUV_101\r\n" + std::string(300000, 'L') + "\r\n";
  const std::string shorter = "FRUV_101\r\n" + std::string(1000, 's') + "\r\n";
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    std::atomic<int> failures = 0;
    const auto save = [&](const fs::path& name, const std::string& bytes) {
      try {
        WriteFileAtomic(name, bytes);
      } catch (const AppError&) {
        ++failures;
      }
    };
    std::thread first(save, a, longer);
    std::thread second(save, b, shorter);
    first.join();
    second.join();
    EXPECT_EQ(failures, 0);
    const std::string now = ReadAll(a);
    EXPECT_TRUE(now == longer || now == shorter) << now.size() << " bytes";
    EXPECT_EQ(AllNames(dir.path()), (std::vector<std::string>{"a.TKR", "b.TKR"}));
  }
}

// The copy named when a project is refused is this user's newest: a file of the right name that
// another user put there, even with a time in the future, is not.
TEST(AtomicFile, OnlyTheUsersOwnCopiesAreNamedNewestFirst) {
  tesk::test::TempDir dir;
  const fs::path a = dir.path() / "a.TKR";
  WriteFileAtomic(a, "cut off");
  const fs::path older = dir.path() / "a.TKR.before-save.Older1";
  const fs::path newer = dir.path() / "a.TKR.before-save.Newer1";
  const fs::path planted = dir.path() / "a.TKR.before-save.Plant1";
  for (const fs::path& p : {older, newer, planted}) WriteFileAtomic(p, "copy");
  const auto age = [](const fs::path& p, long seconds) {
    const struct timespec when[2] = {{::time(nullptr) + seconds, 0},
                                     {::time(nullptr) + seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), when, 0), 0);
  };
  age(older, -600);
  age(newer, -60);
  age(planted, 86400);
  std::vector<fs::path> expected = {planted, newer, older};
  // Root can give the planted copy to another user; an ordinary user cannot.
  if (::geteuid() == 0 && ::chown(planted.c_str(), 65534, 65534) == 0)
    expected.erase(expected.begin());
  EXPECT_EQ(UnfinishedSaveCopies(a), expected);
}

// Two projects whose names start alike (200 bytes; 245, too long to carry the suffix whole):
// the copy a killed save of one leaves is named for that one alone. A save of the other keeps it,
// and so does a save of a file whose whole name is what stands for the long one in its copy.
TEST(AtomicFile, NamesThatStartAlikeKeepEachOthersCopies) {
  for (const std::size_t shared : {200u, 245u}) {
    SCOPED_TRACE(shared);
    tesk::test::TempDir dir;
    const fs::path x = dir.path() / (std::string(shared, 'A') + "X.TKR");
    const fs::path y = dir.path() / (std::string(shared, 'A') + "Y.TKR");
    const std::string original = "FRUV_101\r\n the old contents of X\r\n";
    WriteFileAtomic(x, original);
    WriteFileAtomic(y, "FRUV_101\r\n Y\r\n");
    // A second name makes the saves rewrite the files in place, keeping a copy meanwhile.
    fs::create_hard_link(x, dir.path() / "x.TKR");
    fs::create_hard_link(y, dir.path() / "y.TKR");
    ASSERT_TRUE(test::SaveKilledAt(
        test::KillPoint::HalfWritten, dir.path(),
        [&] { WriteFileAtomic(x, "FRUV_101\r\n" + std::string(4000, 'n') + "\r\n"); }, x));
    const std::vector<fs::path> copies = UnfinishedSaveCopies(x);
    ASSERT_EQ(copies.size(), 1u);
    const fs::path copy = copies[0];
    const std::string copyName = copy.filename().string();
    EXPECT_EQ(ReadAll(copy), original);
    EXPECT_LE(copyName.size(), 255u);
    if (shared == 200) {
      EXPECT_EQ(copyName.rfind(x.filename().string() + ".before-save.", 0), 0u);
    }
    EXPECT_TRUE(UnfinishedSaveCopies(y).empty());
    WriteFileAtomic(y, "FRUV_101\r\n Y saved\r\n");
    WriteFileAtomic(dir.path() / "y.TKR", "FRUV_101\r\n Y saved again\r\n");
    // A file named as the copy's start (the long name's stand-in, or X's whole name cut short).
    const fs::path standIn = dir.path() / copyName.substr(0, copyName.size() - 19);
    if (standIn != x) {
      WriteFileAtomic(standIn, "FRUV_101\r\n");
      WriteFileAtomic(standIn, "FRUV_101\r\n saved\r\n");
      EXPECT_TRUE(UnfinishedSaveCopies(standIn).empty());
    }
    EXPECT_EQ(ReadAll(copy), original);
    EXPECT_EQ(UnfinishedSaveCopies(x), copies);
    // X's own save that succeeds removes it.
    WriteFileAtomic(x, "FRUV_101\r\n X saved\r\n");
    EXPECT_FALSE(fs::exists(copy));
  }
}

// In a folder every user may write (no sticky bit), files named like a save's leftovers that
// another user put there are not removed by a save of the file they seem to belong to, nor named
// as its copy. Root can make a file of another user; an ordinary user cannot, so the test needs
// root.
TEST(AtomicFile, AnotherUsersLookAlikeSurvivesASave) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make a file of another user";
  tesk::test::TempDir dir;
  const fs::path shared = dir.path() / "shared";
  fs::create_directories(shared);
  ::chmod(shared.c_str(), 0777);
  fs::create_directories(dir.path() / "home");
  const std::vector<std::string> lookAlikes = {"p.TKR.before-save.ZZZZZZ", ".p.TKR.tmp.ZZZZZZ",
                                               "q.TKR.before-save.ZZZZZZ"};
  for (const std::string& name : lookAlikes) WriteFileAtomic(shared / name, "theirs");
  // Root's own project beside a look-alike of "nobody".
  ASSERT_EQ(::chown((shared / lookAlikes[2]).c_str(), 65534, 65534), 0);
  WriteFileAtomic(shared / "q.TKR", "FRUV_101\r\n");
  WriteFileAtomic(shared / "q.TKR", "FRUV_101\r\n saved\r\n");
  EXPECT_TRUE(UnfinishedSaveCopies(shared / "q.TKR").empty());
  // The user "nobody" saves p.TKR twice beside root's look-alikes.
  test::AsOrdinaryUser({dir.path() / "home"}, [&] {
    WriteFileAtomic(shared / "p.TKR", "FRUV_101\r\n");
    WriteFileAtomic(shared / "p.TKR", "FRUV_101\r\n saved\r\n");
    EXPECT_TRUE(UnfinishedSaveCopies(shared / "p.TKR").empty());
  });
  for (const std::string& name : lookAlikes) EXPECT_EQ(ReadAll(shared / name), "theirs") << name;
  struct stat info {};
  ASSERT_EQ(::stat((shared / "p.TKR").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 65534u) << "saved by the ordinary user";
}

TEST(AtomicFile, ALinkStaysALinkAndItsFileIsReplacedInItsOwnFolder) {
  tesk::test::TempDir dir;
  fs::create_directories(dir.path() / "real");
  fs::create_directories(dir.path() / "links");
  const fs::path file = dir.path() / "real" / "pillars.TKR";
  WriteFileAtomic(file, "original");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink("../real/pillars.TKR", dir.path() / "links" / "first.TKR");  // relative
  fs::create_symlink(dir.path() / "links" / "first.TKR",
                     dir.path() / "links" / "second.TKR");  // a chain
  WriteFileAtomic(dir.path() / "links" / "second.TKR", "new");
  EXPECT_TRUE(fs::is_symlink(dir.path() / "links" / "first.TKR"));
  EXPECT_TRUE(fs::is_symlink(dir.path() / "links" / "second.TKR"));
  EXPECT_EQ(ReadAll(file), "new");
  EXPECT_EQ(fs::status(file).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(AllNames(dir.path() / "real"), std::vector<std::string>{"pillars.TKR"});
  EXPECT_EQ(AllNames(dir.path() / "links"), (std::vector<std::string>{"first.TKR", "second.TKR"}));

  // A link to a file that does not exist yet makes that file.
  fs::create_symlink("../real/later.TKR", dir.path() / "links" / "later.TKR");
  WriteFileAtomic(dir.path() / "links" / "later.TKR", "made");
  EXPECT_EQ(ReadAll(dir.path() / "real" / "later.TKR"), "made");
  EXPECT_TRUE(fs::is_symlink(dir.path() / "links" / "later.TKR"));

  // A work file of the program replaces whatever stands at its name, a link included.
  WriteFileAtomic(dir.path() / "links" / "first.TKR", "work", ExistingTarget::ReplaceName);
  EXPECT_FALSE(fs::is_symlink(dir.path() / "links" / "first.TKR"));
  EXPECT_EQ(ReadAll(file), "new");
}

TEST(AtomicFile, EveryNameOfAHardLinkedFileShowsTheNewBytes) {
  tesk::test::TempDir dir;
  const fs::path a = dir.path() / "a.TKR";
  const fs::path b = dir.path() / "b.TKR";
  WriteFileAtomic(a, "a longer original text");
  fs::create_hard_link(a, b);
  struct stat before {};
  ASSERT_EQ(::stat(a.c_str(), &before), 0);
  WriteFileAtomic(b, "short");
  EXPECT_EQ(ReadAll(a), "short");
  EXPECT_EQ(ReadAll(b), "short");
  struct stat after {};
  ASSERT_EQ(::stat(a.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_nlink, 2u);
  WriteFileAtomic(a, "grown beyond the old length again");
  EXPECT_EQ(ReadAll(b), "grown beyond the old length again");
  EXPECT_EQ(AllNames(dir.path()), (std::vector<std::string>{"a.TKR", "b.TKR"}));
}

// A file with two names whose save dies part-way: both names stay one file, and what the save
// did not finish is kept whole beside it until a later save succeeds.
TEST(AtomicFile, AHardLinkedFileWhoseSaveDiesLosesNothing) {
  tesk::test::TempDir dir;
  const fs::path a = dir.path() / "a.TKR";
  const fs::path b = dir.path() / "b.TKR";
  const std::string original = "FRUV_101\r\n 0 \r\nthe original, every section of it\r\n";
  const std::string replacement = "FRUV_101\r\n 0 \r\n" + std::string(4000, 'n') + "\r\n";
  const auto save = [&] { WriteFileAtomic(b, replacement); };
  const struct {
    const char* what;
    std::function<bool()> die;
    std::string left;  // in the file afterwards
    bool copyKept;
  } cases[] = {
      {"killed while the copy is written",
       [&] { return test::SaveKilledAt(test::KillPoint::HalfWritten, dir.path(), save); }, original,
       false},
      {"killed while the file is written",
       [&] { return test::SaveKilledAt(test::KillPoint::HalfWritten, dir.path(), save, b); },
       replacement.substr(0, replacement.size() / 2), true},
      {"file-size limit reached",
       [&] { return test::SaveUnderSizeLimit(1000, false, save) == test::LimitedSave::Killed; },
       replacement.substr(0, 1000), true},
      {"file-size limit reported as an error",
       [&] { return test::SaveUnderSizeLimit(1000, true, save) == test::LimitedSave::Failed; },
       original, false},  // the old contents went back
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const fs::path& p : fs::directory_iterator(dir.path())) fs::remove(p);
    WriteFileAtomic(a, original);
    fs::create_hard_link(a, b);
    struct stat before {};
    ASSERT_EQ(::stat(a.c_str(), &before), 0);
    ASSERT_TRUE(c.die());
    EXPECT_EQ(ReadAll(a), c.left);
    struct stat after {};
    ASSERT_EQ(::stat(b.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    const std::vector<fs::path> copies = UnfinishedSaveCopies(b);
    if (c.copyKept) {
      ASSERT_EQ(copies.size(), 1u);
      const fs::path copy = copies[0];
      EXPECT_EQ(ReadAll(copy), original);
      EXPECT_EQ(copy.filename().string().rfind("b.TKR.before-save.", 0), 0u) << copy;
      EXPECT_EQ(test::VisibleFiles(dir.path()),
                (std::vector<std::string>{"a.TKR", "b.TKR", copy.filename().string()}));
      // A save that dies on the cut-off file keeps the first copy as it is and adds its own.
      ASSERT_TRUE(test::SaveKilledAt(test::KillPoint::HalfWritten, dir.path(), save, b));
      const std::vector<fs::path> both = UnfinishedSaveCopies(b);
      ASSERT_EQ(both.size(), 2u);
      EXPECT_EQ(both[1], copy);
      EXPECT_EQ(ReadAll(copy), original);
      EXPECT_EQ(ReadAll(both[0]), c.left);
    } else {
      EXPECT_TRUE(copies.empty()) << "no copy of a save that never touched the file";
      EXPECT_EQ(test::VisibleFiles(dir.path()), (std::vector<std::string>{"a.TKR", "b.TKR"}));
    }
    // A save that succeeds removes what the others left.
    WriteFileAtomic(b, "saved");
    EXPECT_EQ(ReadAll(a), "saved");
    EXPECT_EQ(AllNames(dir.path()), (std::vector<std::string>{"a.TKR", "b.TKR"}));
  }
}

// A rewrite that fails and cannot put the old contents back either names the copy that holds them.
TEST(AtomicFile, AFailedRewriteThatCannotBeUndoneNamesTheKeptCopy) {
  tesk::test::TempDir dir;
  const fs::path a = dir.path() / "a.TKR";
  WriteFileAtomic(a, "the original");
  fs::create_hard_link(a, dir.path() / "b.TKR");
  try {
    test::FailingWrites full(a, 3, ENOSPC);
    WriteFileAtomic(a, "the replacement");
    FAIL() << "the write succeeded";
  } catch (const AppError& e) {
    EXPECT_EQ(e.number(), 61);
    const std::vector<fs::path> copies = UnfinishedSaveCopies(a);
    ASSERT_EQ(copies.size(), 1u);
    const fs::path copy = copies[0];
    EXPECT_EQ(ReadAll(copy), "the original");
    EXPECT_EQ(e.description(),
              StandardErrorText(61) + ": " + QuotedName(a.string()) + "\r\n" + KeptCopyText(copy));
  }
}

TEST(AtomicFile, OwnerAndModeAreKept) {
  tesk::test::TempDir dir;
  const fs::path target = dir.path() / "shared.TKR";
  WriteFileAtomic(target, "original");
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  // As root the file can belong to someone else; an ordinary user can only keep their own.
  const uid_t owner = ::geteuid() == 0 ? 65534 : ::geteuid();
  ASSERT_EQ(::chown(target.c_str(), owner, static_cast<gid_t>(-1)), 0);
  struct stat before {};
  ASSERT_EQ(::stat(target.c_str(), &before), 0);
  WriteFileAtomic(target, "new");
  struct stat after {};
  ASSERT_EQ(::stat(target.c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino);  // replaced, not rewritten
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
}

TEST(AtomicFile, TheNextSaveRemovesOnlyTheTemporaryFilesOfKilledSaves) {
  tesk::test::TempDir dir;
  const fs::path target = dir.path() / "keep.TKR";
  WriteFileAtomic(target, "original");
  for (int i = 0; i < 2; ++i)
    ASSERT_TRUE(test::SaveKilledAt(test::KillPoint::BeforeRename, dir.path(),
                                   [&] { WriteFileAtomic(target, "lost"); }));
  ASSERT_EQ(AllNames(dir.path()).size(), 3u);
  // A save of the same file still running holds its temporary file; another file's is not ours.
  const fs::path running = dir.path() / ".keep.TKR.tmp.Run123";
  const fs::path otherFiles = dir.path() / ".other.TKR.tmp.Old123";
  WriteFileAtomic(otherFiles, "x", ExistingTarget::ReplaceName);
  WriteFileAtomic(running, "x", ExistingTarget::ReplaceName);
  const int held = ::open(running.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  WriteFileAtomic(target, "saved");
  ::close(held);
  EXPECT_EQ(ReadAll(target), "saved");
  EXPECT_EQ(AllNames(dir.path()), (std::vector<std::string>{".keep.TKR.tmp.Run123",
                                                            ".other.TKR.tmp.Old123", "keep.TKR"}));
}

TEST(AtomicFile, MissingFolderAndUncommittedWrites) {
  tesk::test::TempDir dir;
  try {
    WriteFileAtomic(dir.path() / "no" / "x.txt", "a");
    FAIL();
  } catch (const AppError& e) {
    EXPECT_EQ(e.number(), 76);
  }
  fs::path target = dir.path() / "t.txt";
  {
    AtomicFile file(target);
    file.append("lost");
  }
  EXPECT_FALSE(fs::exists(target));
}

TEST(DeferredFlush, FilesAreWholeAtOnceAndReachTheDiskTogetherAtTheOutermostEnd) {
  tesk::test::TempDir dir;
  test::SyncWatch watch;
  {
    DeferredFlush outer;
    {
      DeferredFlush inner;
      WriteFileAtomic(dir.path() / "a.tes", "one");
      WriteFileAtomic(dir.path() / "a.tes", "two");
      fs::create_directory(dir.path() / "sub");
      WriteFileAtomic(dir.path() / "sub" / "b.tes", "three");
      inner.finish();  // left to the outer scope
    }
    EXPECT_EQ(watch.syncfses(), 0);
    EXPECT_EQ(watch.fsyncs(), 0);
    EXPECT_EQ(ReadAll(dir.path() / "a.tes"), "two");
    EXPECT_EQ(test::VisibleFiles(dir.path()), (std::vector<std::string>{"a.tes", "sub"}));
    EXPECT_EQ(test::VisibleFiles(dir.path() / "sub"), std::vector<std::string>{"b.tes"});
    // A folder written to and removed before the flush does not make the flush fail.
    fs::remove_all(dir.path() / "sub");
    outer.finish();
    EXPECT_EQ(watch.syncfses(), 1);  // one file system
  }
  EXPECT_EQ(watch.syncfses(), 1);  // nothing was left for the end of the scope
  WriteFileAtomic(dir.path() / "c.tes", "alone");
  EXPECT_EQ(watch.fsyncs(), 1);  // outside a scope each file is flushed on its own
}

TEST(DeferredFlush, AFailedFlushIsRaisedByFinishAndSwallowedByAnUnfinishedScope) {
  tesk::test::TempDir dir;
  test::SyncWatch watch(EIO);
  {
    DeferredFlush flush;
    WriteFileAtomic(dir.path() / "a.tes", "x");
    try {
      flush.finish();
      FAIL() << "the failed flush was not reported";
    } catch (const AppError& e) {
      EXPECT_EQ(e.number(), 57);
      EXPECT_NE(e.description().find(dir.path().string()), std::string::npos) << e.description();
    }
  }
  {
    DeferredFlush unfinished;
    WriteFileAtomic(dir.path() / "b.tes", "y");
  }
  EXPECT_EQ(watch.syncfses(), 2);
  EXPECT_EQ(ReadAll(dir.path() / "b.tes"), "y");
}

TEST(DeferredFlush, ASaveKilledInsideTheScopeLeavesTheOldFileOrTheNewOneWhole) {
  tesk::test::TempDir dir;
  const fs::path target = dir.path() / "keep.tes";
  const struct {
    test::KillPoint point;
    const char* left;
  } cases[] = {
      {test::KillPoint::FileOpened, "original"},
      {test::KillPoint::HalfWritten, "original"},
      {test::KillPoint::BeforeRename, "original"},
      {test::KillPoint::BeforeSyncfs,
       "replacement"},  // renamed, not yet flushed: whole to the system
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.point));
    WriteFileAtomic(target, "original");
    EXPECT_TRUE(test::SaveKilledAt(c.point, dir.path(), [&] {
      DeferredFlush flush;
      WriteFileAtomic(target, "replacement");
      flush.finish();
    }));
    EXPECT_EQ(ReadAll(target), c.left);
    EXPECT_EQ(test::VisibleFiles(dir.path()), std::vector<std::string>{"keep.tes"});
  }
}
