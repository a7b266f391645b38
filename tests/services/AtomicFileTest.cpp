#include "services/AppError.h"
#include "services/AtomicFile.h"
#include "services/DeferredFlush.h"
#include "support/CrashDuringWrite.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace tesk;
namespace fs = std::filesystem;

namespace {
std::string ReadAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

TEST(AtomicFile, WritesBytesAsGivenAndReplaces)
{
    tesk::test::TempDir dir;
    fs::path target = dir.path() / "a.TKR";
    WriteFileAtomic(target, "one\r\ntwo\r\n");
    EXPECT_EQ(ReadAll(target), "one\r\ntwo\r\n");
    AtomicFile file(target);
    file.append("x");
    file.append("y\r\n");
    file.commit();
    EXPECT_EQ(ReadAll(target), "xy\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1); // no temp left
    // The longest name the folder takes still leaves room for the temporary file beside it.
    const fs::path longest = dir.path() / std::string(255, 'n');
    WriteFileAtomic(longest, "z");
    EXPECT_EQ(ReadAll(longest), "z");
}

TEST(AtomicFile, FailureKeepsTheOriginal)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not hold for root";
    tesk::test::TempDir dir;
    fs::path target = dir.path() / "keep.TKR";
    WriteFileAtomic(target, "original");
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    try {
        WriteFileAtomic(target, "new");
        FAIL() << "write into a read-only folder succeeded";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 70);
    }
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(ReadAll(target), "original");
}

TEST(AtomicFile, TargetThatCannotBeReplacedStaysAndNoTempIsLeft)
{
    tesk::test::TempDir dir;
    fs::path target = dir.path() / "busy";
    fs::create_directories(target / "inside");
    EXPECT_THROW(WriteFileAtomic(target, "x"), AppError);
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(AtomicFile, MissingFolderAndUncommittedWrites)
{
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


TEST(DeferredFlush, FilesAreWholeAtOnceAndReachTheDiskTogetherAtTheOutermostEnd)
{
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
            inner.finish(); // left to the outer scope
        }
        EXPECT_EQ(watch.syncfses(), 0);
        EXPECT_EQ(watch.fsyncs(), 0);
        EXPECT_EQ(ReadAll(dir.path() / "a.tes"), "two");
        EXPECT_EQ(test::VisibleFiles(dir.path()), (std::vector<std::string>{"a.tes", "sub"}));
        EXPECT_EQ(test::VisibleFiles(dir.path() / "sub"), std::vector<std::string>{"b.tes"});
        // A folder written to and removed before the flush does not make the flush fail.
        fs::remove_all(dir.path() / "sub");
        outer.finish();
        EXPECT_EQ(watch.syncfses(), 1); // one file system
    }
    EXPECT_EQ(watch.syncfses(), 1); // nothing was left for the end of the scope
    WriteFileAtomic(dir.path() / "c.tes", "alone");
    EXPECT_EQ(watch.fsyncs(), 1); // outside a scope each file is flushed on its own
}

TEST(DeferredFlush, AFailedFlushIsRaisedByFinishAndSwallowedByAnUnfinishedScope)
{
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

TEST(DeferredFlush, ASaveKilledInsideTheScopeLeavesTheOldFileOrTheNewOneWhole)
{
    tesk::test::TempDir dir;
    const fs::path target = dir.path() / "keep.tes";
    const struct {
        test::KillPoint point;
        const char* left;
    } cases[] = {
        {test::KillPoint::FileOpened, "original"},
        {test::KillPoint::HalfWritten, "original"},
        {test::KillPoint::BeforeRename, "original"},
        {test::KillPoint::BeforeSyncfs, "replacement"}, // renamed, not yet flushed: whole to the system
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
