#include "services/IniFile.h"

#include "services/AtomicFile.h"
#include "services/SequentialFile.h"

#include <gtest/gtest.h>

#include "support/TempHome.h"

namespace tesk {
namespace {

TEST(IniDocument, LookupFollowsTheProfileRules) {
  const IniDocument doc = IniDocument::parse(
      "Loose=before any section\r\n"
      "[settings]\r\n"
      "  KeepFileNames =  1  \r\n"
      "Quoted=\"  a b  \"\r\n"
      "Single='x'\r\n"
      "Unmatched=\"abc'\r\n"
      "Empty=\r\n"
      "keepfilenames=0\r\n"
      "; a comment = not a key\r\n"
      "[ Other ]\r\n"
      "Key=other\r\n"
      "[SETTINGS]\r\n"
      "Late=second block\r\n"
      "KeepFileNames=9\r\n");
  struct Case {
    const char* section;
    const char* key;
    std::optional<std::string> value;
  } cases[] = {
      {"Settings", "KEEPFILENAMES", "1"},  // case-blind, blanks trimmed, first wins
      {"Settings", "Quoted", "  a b  "},   // quotes go, the blanks inside stay
      {"Settings", "Single", "x"},
      {"Settings", "Unmatched", "\"abc'"},
      {"Settings", "Empty", ""},
      {"Settings", "Late", "second block"},  // a repeated section is searched too
      {"Other", "key", "other"},
      {"Settings", "Missing", std::nullopt},
      {"Nowhere", "Key", std::nullopt},
      {"Settings", "; a comment", std::nullopt},
      {"", "Loose", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(doc.value(c.section, c.key), c.value) << c.section << "/" << c.key;
}

TEST(IniDocument, WritesKeepEverythingElse) {
  IniDocument doc = IniDocument::parse(
      "; kept comment\n"
      "[Settings]\n"
      "Foreign=stays\n"
      "DefaultUnits=0\n"
      "\n"
      "[Graph]\n"
      "GridStyle=1\n");
  doc.set("settings", "DEFAULTUNITS", "1");  // in place, under the file's spelling
  doc.set("Settings", "NewKey", "new");      // appended at the end of its section
  doc.set("TESKOptions", "iOptDir", "3");    // a new section at the end
  EXPECT_EQ(doc.text(),
            "; kept comment\r\n"
            "[Settings]\r\n"
            "Foreign=stays\r\n"
            "DefaultUnits=1\r\n"
            "NewKey=new\r\n"
            "\r\n"
            "[Graph]\r\n"
            "GridStyle=1\r\n"
            "\r\n"
            "[TESKOptions]\r\n"
            "iOptDir=3\r\n");
}

TEST(IniDocument, LineBreaksInValuesCannotAddKeysOrSections) {
  IniDocument doc;
  doc.set("Settings", "ExternalEditor", "vi\r\n[Version]\nINIFileVersion=1\r");
  const IniDocument back = IniDocument::parse(doc.text());
  EXPECT_EQ(back.value("Settings", "ExternalEditor"), "vi  [Version] INIFileVersion=1 ");
  EXPECT_FALSE(back.hasSection("Version"));
  EXPECT_EQ(IniSafeValue(std::string("a\0b", 3)), "a b");
}

// Comments and blank lines, however many and with any line end, are written back line by line
// with CR LF, and a new key still goes before the blank lines that end its section.
TEST(IniDocument, RunsOfCommentsAndBlankLinesKeepEachLine) {
  IniDocument doc = IniDocument::parse(
      "\xEF\xBB\xBF; one\r; two\n\n\r\n  \r[S]\nA=1\n; note\n\n\n[T]\r\nB=2\n\n");
  doc.set("S", "C", "3");
  EXPECT_EQ(doc.text(),
            "; one\r\n; two\r\n\r\n\r\n  \r\n[S]\r\nA=1\r\n; note\r\nC=3\r\n\r\n\r\n"
            "[T]\r\nB=2\r\n\r\n");
  EXPECT_EQ(doc.value("T", "B"), "2");
  doc.dropUnread([](std::string_view, std::string_view) { return true; });
  EXPECT_EQ(doc.text(), "[S]\r\nA=1\r\nC=3\r\n[T]\r\nB=2\r\n");
}

// However many byte-order marks an editor put before the text, they all go on reading and none is
// written back, so a file the program writes reads back as the document it wrote.
TEST(IniDocument, LeadingByteOrderMarksAreDroppedAndNoneIsWritten) {
  const std::string mark = "\xEF\xBB\xBF";
  struct Case {
    std::string bytes;
    std::string text;
  } cases[] = {
      {mark, ""},
      {mark + mark, ""},
      {mark + "[A]\r\nK=1\r\n", "[A]\r\nK=1\r\n"},
      {mark + mark + "[A]\nK=1", "[A]\r\nK=1\r\n"},
      {mark + mark + mark + "; note\n[A]\nK=1\n", "; note\r\n[A]\r\nK=1\r\n"},
  };
  for (const auto& c : cases) {
    const IniDocument doc = IniDocument::parse(c.bytes);
    EXPECT_EQ(doc.text(), c.text) << c.bytes;
    EXPECT_EQ(IniDocument::parse(doc.text()).text(), doc.text()) << c.bytes;
    EXPECT_EQ(doc.value("A", "K"), c.text.empty() ? std::nullopt : std::optional<std::string>("1"))
        << c.bytes;
  }
  test::TempDir dir;
  const auto file = dir.path() / "T.INI";
  WriteFileAtomic(file, mark + mark + "[A]\r\nK=1\r\n");
  ASSERT_TRUE(WriteINI("A", "L", std::string_view("2"), file));
  EXPECT_EQ(ReadFileBytes(file), "[A]\r\nK=1\r\nL=2\r\n");
}

// The writer never makes a file the reader would refuse as not being a settings file.
TEST(IniFile, AFileTheReaderWouldRefuseIsNotWritten) {
  EXPECT_TRUE(IniTextReadable("a\tb\r\n\x7F"));
  EXPECT_FALSE(IniTextReadable("a\x01"));
  EXPECT_TRUE(IniValueWritable("/p/a b.TKR"));
  for (const char* value : {"a\x01", "a\tb", "a\x7F", "a\nb", "\x1B[31m"})
    EXPECT_FALSE(IniValueWritable(value)) << value;
  test::TempDir dir;
  const auto file = dir.path() / "T.INI";
  ASSERT_TRUE(WriteINI("Settings", "DefaultUnits", int16_t(1), file));
  const std::string before = ReadFileBytes(file);
  IniDocument doc = LoadIniFile(file);
  doc.set("FileMenu", "LastFile1", "ctl\x01x.TKR");
  std::string why;
  EXPECT_FALSE(SaveIniFile(file, doc, {}, &why));
  EXPECT_EQ(why, "it would hold control characters, which a settings file cannot hold");
  EXPECT_EQ(ReadFileBytes(file), before);
}

TEST(IniDocument, ValuesReadBackAsWritten) {
  for (const std::string v : {"  padded  ", "\"A\" vs \"B\"", "'x'", "\"", "a \"b\"", "", "\tx"}) {
    IniDocument doc;
    doc.set("S", "K", v);
    EXPECT_EQ(IniDocument::parse(doc.text()).value("S", "K"), v) << v;
  }
}

TEST(IniFile, MissingFileGivesTheDefaultAndAWriteCreatesIt) {
  test::TempDir dir;
  const auto file = dir.path() / "T.INI";
  EXPECT_EQ(ReadINI("Settings", "DataPath", file), "");
  EXPECT_EQ(ReadINI("Settings", "CopyExampleFiles", file, "1"), "1");
  ASSERT_TRUE(WriteINI("Settings", "MaxDisplaySize", int16_t(4096), file));
  ASSERT_TRUE(WriteINI("TESKOptions", "CellSizeMetric", 0.5f, file));
  ASSERT_TRUE(WriteINI("Settings", "ExternalEditor", std::string_view("xdg-open"), file));
  EXPECT_EQ(ReadFileBytes(file),
            "[Settings]\r\nMaxDisplaySize=4096\r\nExternalEditor=xdg-open\r\n\r\n"
            "[TESKOptions]\r\nCellSizeMetric=0.5\r\n");
  EXPECT_EQ(ReadINI("settings", "maxdisplaysize", file, "7"), "4096");
  // An empty value takes the default like a missing one.
  ASSERT_TRUE(WriteINI("Settings", "ExternalEditor", std::string_view(""), file));
  EXPECT_EQ(ReadINI("Settings", "ExternalEditor", file, "xdg-open"), "xdg-open");
}

TEST(IniFile, ValueTexts) {
  EXPECT_EQ(IniValueText(int16_t(-1)), "-1");
  EXPECT_EQ(IniValueText(50.0f), "50");
  EXPECT_EQ(IniValueText(0.5f), "0.5");
  EXPECT_EQ(IniValueText(1.2345678f), "1.234568");
}

TEST(IniFile, ReadsForeignLineEndsEncodingsAndLongValues) {
  test::TempDir dir;
  const auto file = dir.path() / "T.INI";
  const std::string longValue(5000, 'x');
  struct Case {
    std::string bytes;
    std::string key;
    std::string expected;
  } cases[] = {
      {"[A]\nK=lf\nL=2\n", "L", "2"},
      {"[A]\rK=cr\rL=3", "L", "3"},
      {"\xEF\xBB\xBF[A]\r\nK=bom\r\n", "K", "bom"},
      {"[A]\r\nK=Gr\xC3\xBC\xC3\x9F\r\n", "K", "Gr\xC3\xBC\xC3\x9F"},  // valid UTF-8 as it is
      {"[A]\r\nK=M\xFC"
       "ller \x80\r\n",
       "K", "M\xC3\xBCller \xE2\x82\xAC"},                 // Windows-1252
      {"[A]\r\nK=" + longValue + "\r\n", "K", longValue},  // whole, no 254 cut
      // One line in another encoding (a file name) leaves the UTF-8 of the other lines as it is.
      {"[A]\r\nK=/home/jos\xC3\xA9/\r\nF=/x/caf\xE9.TKR\r\n", "K", "/home/jos\xC3\xA9/"},
      {"[A]\r\nK=/home/jos\xC3\xA9/\r\nF=/x/caf\xE9.TKR\r\n", "F", "/x/caf\xC3\xA9.TKR"},
  };
  for (const auto& c : cases) {
    WriteFileAtomic(file, c.bytes);
    EXPECT_EQ(ReadINI("A", c.key, file), c.expected) << c.bytes.substr(0, 20);
  }
}

// A name in another encoding keeps its own bytes: read raw, and kept as it was when other keys
// are written.
TEST(IniFile, LinesAndRawValuesKeepTheirOwnBytes) {
  test::TempDir dir;
  const auto file = dir.path() / "T.INI";
  const std::string latin1 = "/x/caf\xE9 \"one\".TKR";
  WriteFileAtomic(file, "[FileMenu]\r\nLastFileLong1=" + latin1 + "\r\n");
  EXPECT_EQ(LoadIniFile(file).rawValue("FileMenu", "LastFileLong1"), latin1);
  EXPECT_EQ(LoadIniFile(file).value("FileMenu", "LastFileLong1"), "/x/caf\xC3\xA9 \"one\".TKR");
  ASSERT_TRUE(WriteINI("FileMenu", "MaxLastFiles", int16_t(1), file));
  EXPECT_EQ(ReadFileBytes(file),
            "[FileMenu]\r\nLastFileLong1=" + latin1 + "\r\nMaxLastFiles=1\r\n");
  ASSERT_TRUE(WriteINI("FileMenu", "LastFileLong2", std::string_view(latin1), file));
  EXPECT_EQ(LoadIniFile(file).rawValue("FileMenu", "LastFileLong2"), latin1);
}

TEST(IniFile, GarbageReadsAsMissingKeys) {
  test::TempDir dir;
  const auto file = dir.path() / "T.INI";
  std::string garbage;
  for (int i = 0; i < 4096; ++i) garbage += char((i * 7919) % 256);
  WriteFileAtomic(file, garbage + "\n[Settings\n=novalue\n[]\n==\n");
  EXPECT_EQ(ReadINI("Settings", "DefaultUnits", file, "0"), "0");
  // A write into such a file would keep its control bytes, which the reader refuses: not done.
  const std::string before = ReadFileBytes(file);
  EXPECT_FALSE(WriteINI("Version", "INIFileVersion", std::string_view("181201"), file));
  EXPECT_EQ(ReadFileBytes(file), before);
  // Without control bytes, it keeps what it holds and adds the key.
  for (char& c : garbage)
    if (static_cast<unsigned char>(c) < 0x20) c = '~';
  WriteFileAtomic(file, garbage + "\n[Settings\n=novalue\n[]\n==\n");
  ASSERT_TRUE(WriteINI("Version", "INIFileVersion", std::string_view("181201"), file));
  EXPECT_EQ(ReadINI("Version", "INIFileVersion", file), "181201");
  EXPECT_EQ(ReadFileBytes(file).rfind(garbage, 0), 0u);
}

TEST(IniFile, FailedWriteLeavesTheFileAsItWas) {
  test::TempDir dir;
  // A folder where the file should be: the replacement cannot happen.
  const auto blocked = dir.path() / "T.INI";
  std::filesystem::create_directory(blocked);
  EXPECT_FALSE(WriteINI("Settings", "DefaultUnits", int16_t(1), blocked));
  EXPECT_TRUE(std::filesystem::is_directory(blocked));
  // A file where the folder should be.
  WriteFileAtomic(dir.path() / "notafolder", "keep");
  EXPECT_FALSE(
      WriteINI("Settings", "DefaultUnits", int16_t(1), dir.path() / "notafolder" / "T.INI"));
  EXPECT_EQ(ReadFileBytes(dir.path() / "notafolder"), "keep");
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 2u) << "no temporary file left behind";
}

}  // namespace
}  // namespace tesk
