#include "services/AppError.h"
#include "services/AtomicFile.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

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

