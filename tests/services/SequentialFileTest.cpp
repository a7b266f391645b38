/*
 * Covers reading and writing line-based text files, from raw bytes up to single items.
 * ReadFileBytes and ReadFileTag get the content and refuse unsuitable files, DecodeFileText turns
 * bytes into UTF-8, and SequentialReader takes items, numbers or lines from the text through one
 * shared cursor. SequentialWriter produces the forms that the reader is expected to take back. The
 * file tests build real files, links and pipes in a temporary folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/AppError.h"
#include "services/SequentialFile.h"
#include "services/Messages.h"

namespace tesk {
namespace {

// Relies on the reader giving no value at the end; an empty item does not stop the loop.
std::vector<std::string> numbers(SequentialReader& r) {
  std::vector<std::string> out;
  while (auto item = r.readNumberItem()) out.push_back(*item);
  return out;
}

TEST(SequentialReader, NumbersEndAtBlankCommaOrLineEndWithEveryLineEnd) {
  // A blank ends a number, and a comma or line end right behind it belongs to the same ending, so
  // "1 , 2" gives two items and not three. Two commas in a row do give an empty item. Items are
  // not checked for being numbers: "abc" comes back as it is.
  struct Case {
    const char* text;
    std::vector<std::string> items;
  } cases[] = {
      {" 2 \r\n 3 \r\n", {"2", "3"}},
      {" 2 \n-3 \n", {"2", "-3"}},
      {" 2 \r-3 \r", {"2", "-3"}},
      {"1,2\r\n3", {"1", "2", "3"}},
      {"2 5", {"2", "5"}},
      {"1 , 2\r\n", {"1", "2"}},
      {"6.20528317809783\r\n.75\r\n1E-05", {"6.20528317809783", ".75", "1E-05"}},
      {"\r\n\r\n  7", {"7"}},
      {"abc,,4", {"abc", "", "4"}},
  };
  for (const auto& c : cases) {
    SequentialReader r(c.text);
    EXPECT_EQ(numbers(r), c.items) << c.text;
    EXPECT_TRUE(r.atEnd());
  }
}

TEST(SequentialReader, ItemsLinesAndNumbersShareOneCursor) {
  SequentialReader r(
      "FRUV_101\r\n 1 \r\nTitle, with comma\r\n##StartDesc##\r\n\r\n##EndDesc##\r\n"
      " 0 \r\n##TESK END##\n\"quoted, item\" , next\r\nlast");
  EXPECT_EQ(r.readItem(), "FRUV_101");
  EXPECT_EQ(r.readNumberItem(), "1");
  // Works because the number before it took its trailing blank and line end along; otherwise this
  // would return the rest of that line. A line also keeps its comma, where an item would stop.
  EXPECT_EQ(r.readLine(), "Title, with comma");
  EXPECT_EQ(r.readLine(), "##StartDesc##");
  EXPECT_EQ(r.readLine(), "");
  EXPECT_EQ(r.readItem(), "##EndDesc##");
  EXPECT_EQ(r.readNumberItem(), "0");
  // The blank and line end after a print-form integer are its terminator.
  EXPECT_EQ(r.lineNumber(), 8);
  EXPECT_EQ(r.readItem(), "##TESK END##");
  EXPECT_EQ(r.readItem(), "quoted, item");
  EXPECT_EQ(r.readItem(), "next");
  EXPECT_EQ(r.readItem(), "last");
  EXPECT_TRUE(r.atEnd());
  // At the end the reads give no value, which differs from the empty text of an empty line.
  EXPECT_EQ(r.readItem(), std::nullopt);
  EXPECT_EQ(r.readLine(), std::nullopt);
  EXPECT_EQ(r.readNumberItem(), std::nullopt);
}

TEST(SequentialReader, UnquotedItemsStopAtCommaAndEmptyLinesAreEmptyItems) {
  SequentialReader r("  a b ,c\r\n\r\nd");
  // Blanks around an item are dropped but those inside stay, whereas readNumberItem would stop
  // after "a".
  EXPECT_EQ(r.readItem(), "a b");
  EXPECT_EQ(r.readItem(), "c");
  // An empty line counts as an item here, while readNumberItem skips empty lines.
  EXPECT_EQ(r.readItem(), "");
  EXPECT_EQ(r.readItem(), "d");
  EXPECT_EQ(r.readItem(), std::nullopt);
}

TEST(SequentialReader, UnclosedQuoteFailsCleanly) {
  SequentialReader r("\"never closed\r\nmore");
  // The open quote runs on to the end of the text, so "more" is used up as well and no partial
  // item is returned.
  EXPECT_EQ(r.readItem(), std::nullopt);
  EXPECT_TRUE(r.atEnd());
}

TEST(DecodeFileText, Utf8KeptBomStrippedOtherwiseWindows1252) {
  EXPECT_EQ(DecodeFileText("\xEF\xBB\xBFTitle"), "Title");
  EXPECT_EQ(DecodeFileText("Gr\xC3\xBC\xC3\x9F"), "Gr\xC3\xBC\xC3\x9F");
  // One invalid byte sequence makes the whole text count as Windows-1252, where 0x80 is the euro
  // sign and 0x93 and 0x94 are curly quotes.
  EXPECT_EQ(DecodeFileText("Gr\xFC\xDF \x80 \x93x\x94"),
            "Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D");
  // An overlong form is not UTF-8.
  EXPECT_EQ(DecodeFileText("\xC0\xAF"), "\xC3\x80\xC2\xAF");
}

TEST(SequentialWriter, ItemFormsEndInCrLf) {
  SequentialWriter w;
  w.text("FRUV_101");
  w.integer(2);
  // integer() and printSingle() write the print form with its surrounding blanks, while number()
  // writes the bare number at its type's precision. An empty text still produces a line end, so
  // the count of lines stays right for the reader.
  w.integer(-3);
  w.number(6.205283178097832);
  w.number(1.2345678f);
  w.number(static_cast<std::int16_t>(1));
  w.printSingle(0.75f);
  w.printSingle(1.0f);
  w.text("");
  EXPECT_EQ(w.str(),
            "FRUV_101\r\n 2 \r\n-3 \r\n6.20528317809783\r\n1.234568\r\n1\r\n .75 \r\n 1 \r\n\r\n");
  EXPECT_THROW(w.number(std::numeric_limits<double>::quiet_NaN()), AppError);
}

TEST(ReadFileBytes, RefusesSymlinksWhenAskedAndNamesTheFile) {
  // The process id keeps test runs at the same time out of each other's folder.
  const auto dir =
      std::filesystem::temp_directory_path() / ("seqfile-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  { std::ofstream(dir / "a.txt", std::ios::binary) << "x\r\n"; }
  std::filesystem::create_symlink(dir / "a.txt", dir / "link.txt");
  EXPECT_EQ(ReadFileBytes(dir / "link.txt"), "x\r\n");
  // Links are followed by default; the second argument turns that off.
  EXPECT_THROW(ReadFileBytes(dir / "link.txt", true), AppError);
  try {
    ReadFileBytes(dir / "missing.txt");
    ADD_FAILURE();
  } catch (const AppError& e) {
    EXPECT_EQ(e.number(), 53);
    EXPECT_NE(std::string(e.what()).find("missing.txt"), std::string::npos);
  }
  // Nobody writes to this pipe, so a plain blocking open for reading would hang the test.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  // A folder, a pipe (refused, not waited on) or a device: not a regular file, for the tag too.
  for (const std::filesystem::path& odd : {dir, dir / "fifo", std::filesystem::path("/dev/null")})
    for (const auto& read : std::vector<std::function<void()>>{[&] { ReadFileBytes(odd); },
                                                               [&] { ReadFileTag(odd); }}) {
      try {
        read();
        ADD_FAILURE() << odd;
      } catch (const NotRegularFileError& e) {
        EXPECT_EQ(e.number(), 75);
        EXPECT_EQ(e.description(), QuotedName(odd.string()) + " is not a regular file");
      }
    }
  std::filesystem::remove_all(dir);
}

// A file of `size` bytes that starts with `start` and takes no disk space beyond it.
void WriteSparse(const std::filesystem::path& file, const std::string& start, std::uint64_t size) {
  { std::ofstream(file, std::ios::binary) << start; }
  // Growing the file leaves a hole that reads as zeros, so a size of gigabytes costs almost no
  // space on file systems with sparse files.
  std::filesystem::resize_file(file, size);
}

TEST(ReadFileBytes, AFileAboveTheLimitIsRefusedUnreadAndTheTagComesFromTheStartOnly) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("seqcap-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto huge = dir / "huge.TKR";
  // 3 << 30 is 3221225472, above what a signed 32-bit size can hold; the limit of 67108864 bytes
  // is 64 MiB.
  WriteSparse(huge, "FRUV_101\r\n", 3ull << 30);
  try {
    ReadFileBytes(huge);
    ADD_FAILURE() << "a 3 GB file was read";
  } catch (const FileTooLargeError& e) {
    EXPECT_EQ(e.number(), 7);
    EXPECT_EQ(e.size(), 3ull << 30);
    EXPECT_EQ(e.limit(), kMaxWholeFileBytes);
    EXPECT_EQ(e.description(),
              "The file is too large to be read (3221225472 bytes; at most 67108864 are read): " +
                  huge.string());
    EXPECT_EQ(
        TooLargeReason(e, "a project file"),
        "The file is too large for a project file (3221225472 bytes; at most 67108864 are read).");
  }
  // The same file that is refused as a whole still gives its tag, because only its start is looked
  // at.
  EXPECT_EQ(ReadFileTag(huge), std::optional<std::string>("FRUV_101"));

  const struct {
    std::string bytes;
    std::optional<std::string> tag;
  } cases[] = {
      {"", std::nullopt},
      {"TESK_102,rest\r\n", "TESK_102"},
      {"\xEF\xBB\xBF  FRUV_101  \n", "FRUV_101"},
      {std::string(kTagBytes + 10, 'A'),
       std::string(kTagBytes, 'A')},  // cut at the bytes looked at
  };
  // The tag ends at a comma or line end, without a byte order mark or outer blanks; an empty file
  // has no tag.
  for (const auto& c : cases) {
    { std::ofstream(dir / "t.txt", std::ios::binary) << c.bytes; }
    EXPECT_EQ(ReadFileTag(dir / "t.txt"), c.tag) << c.bytes.substr(0, 20);
  }
  // The limit is the reader's; exactly at it is still read.
  EXPECT_EQ(ReadFileBytes(dir / "t.txt", false, kTagBytes + 10).size(), kTagBytes + 10);
  EXPECT_THROW(ReadFileBytes(dir / "t.txt", false, kTagBytes + 9), FileTooLargeError);
  EXPECT_THROW(ReadFileTag(dir / "missing.txt"), AppError);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tesk
