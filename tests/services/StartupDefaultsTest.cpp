/*
 * Checks how description text is read and rewrapped, and how the program's global state is set up
 * at startup. The reading cases feed ReadDescription from an in-memory queue, so the lines left
 * over show how much it consumed. The startup test works on process-wide state: InitGlobals sets
 * folders and defaults, then LoadSettingsAtStartup creates or reads the settings file.
 */
#include "services/StartupDefaults.h"

#include <deque>
#include <gtest/gtest.h>

#include "services/DataFolders.h"
#include "services/Messages.h"
#include "services/RecentFiles.h"
#include "services/SequentialFile.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"

namespace tesk {
namespace {

// A file's lines handed out one by one; `next` counts what was consumed.
struct Lines {
  std::deque<std::string> rest;
  // The lambda keeps a pointer to this object, so the Lines must stay in place for as long as the
  // source is used.
  LineSource source() {
    return [this]() -> std::optional<std::string> {
      if (rest.empty()) return std::nullopt;
      std::string line = rest.front();
      rest.pop_front();
      return line;
    };
  }
};

TEST(ReadDescription, MarkedBlocks) {
  struct Case {
    std::deque<std::string> lines;
    std::optional<std::string> expected;
    std::string nextLine;  // what the file holds after the block
  } cases[] = {
      {{"##StartDesc##", "first", "", "  ", "a, b", "##EndDesc##", "next"},
       "first\r\na, b\r\n",
       "next"},
      // A first line other than the marker is text.
      {{"no marker", "\"quoted\", 1", "##EndDesc##", "next"},
       "no marker\r\n\"quoted\", 1\r\n",
       "next"},
      {{"##StartDesc##", "##EndDesc##", "next"}, "", "next"},
      // Written with a leading blank, a marker-like line is text.
      {{"##StartDesc##", " ##EndDesc##", "##EndDesc##", "next"}, " ##EndDesc##\r\n", "next"},
      // The end of the file inside the block is a format error, never an endless read.
      {{"##StartDesc##", "text"}, std::nullopt, ""},
      {{}, std::nullopt, ""},
  };
  for (auto& c : cases) {
    Lines file{c.lines};
    EXPECT_EQ(ReadDescription(file.source(), 101, true), c.expected) << c.lines.size();
    // A nullopt case has drained the queue, and front() on an empty deque is undefined.
    if (c.expected) {
      EXPECT_EQ(file.rest.front(), c.nextLine);
    }
  }
}

TEST(ReadDescription, OlderFilesHoldFiveLines) {
  // Five lines are taken whatever they say: both markers stay as text, and the blank third line
  // counts towards the five but is dropped from the result, leaving four.
  Lines file{{"##StartDesc##", "one", "", "##EndDesc##", "  five, with comma", "item"}};
  EXPECT_EQ(ReadDescription(file.source(), 49, true),
            "##StartDesc##\r\none\r\n##EndDesc##\r\n  five, with comma\r\n");
  EXPECT_EQ(file.rest.front(), "item");

  // With false as the last argument, five lines are read even at 101, so "f" and the end marker
  // stay unread.
  Lines marked{{"a", "b", "c", "d", "e", "f", "##EndDesc##"}};
  EXPECT_EQ(ReadDescription(marked.source(), 101, false), "a\r\nb\r\nc\r\nd\r\ne\r\n");

  Lines shortFile{{"a", "b"}};
  EXPECT_EQ(ReadDescription(shortFile.source(), 0, true), std::nullopt);
}

TEST(RewrapDescription, Cases) {
  const std::string sixty(60, 'x');
  std::string umlauts;
  for (int i = 0; i < 60; ++i) umlauts += "\xC3\xBC";
  // The blank is character 45 and the text is one over the limit of 60. The cut falls after the
  // blank, which gives lines of 45 and 16 characters.
  const std::string blankAt45 = std::string(44, 'a') + " " + std::string(16, 'b');  // 61 characters
  struct Case {
    std::string in;
    std::string out;
  } cases[] = {
      {"", ""},
      {"first paragraph\r\n\r\nsecond paragraph", "first paragraph\r\nsecond paragraph"},
      {"ends with a break\r\n", "ends with a break"},
      {"lf\nonly\rcr", "lf\r\nonly\r\ncr"},
      {blankAt45, std::string(44, 'a') + " \r\n" + std::string(16, 'b')},
      {std::string(80, 'z'), std::string(60, 'z') + "\r\n" + std::string(20, 'z')},
      {sixty, sixty},
      // Trimmed length counts: the line keeps its blanks.
      {"   " + sixty + "  ", "   " + sixty + "  "},
      {" ##EndDesc##", " ##EndDesc##"},
      // Characters, not bytes: 60 umlauts are one line.
      {umlauts, umlauts},
  };
  for (const auto& c : cases) EXPECT_EQ(RewrapDescription(c.in), c.out) << c.in;
}

TEST(InitGlobals, FirstAndSecondStartUnderAnEmptyHome) {
  test::TempHome home;
  test::ScriptedMessagePort port;
  // Non-zero values, so that the zeros expected below show that InitGlobals resets them.
  Units().UnitSystem = 1;
  History().HistoryCounter = 7;
  InitGlobals("Sans Start");

  const std::string data = Folders().UserDataPath;
  // An empty HOME has no Documents folder: the tree goes into HOME itself.
  EXPECT_EQ(data, (home.path() / "MyHalvard/TESK-RUV/").string());
  EXPECT_EQ(Folders().CurrentPath, data);
  EXPECT_EQ(Globals().FolderPickerStart, data);
  EXPECT_EQ(Globals().AppHelpFile, Folders().AppDataPath + "TESK-RUV.CHM");
  EXPECT_EQ(Units().UnitSystem, 0);
  EXPECT_EQ(History().HistoryCounter, 0);
  EXPECT_EQ(Titles().DefaultMsgTitle, "Message");
  const Settings& s = settings();
  EXPECT_EQ(s.IniFileName, data + "TESK-RUV.INI");
  EXPECT_EQ(s.DataPath, data);
  EXPECT_EQ(s.DisplayFontName, "Sans Start");
  EXPECT_EQ(s.BrowseFontName, "Sans Start");
  EXPECT_EQ(s.DisplayHistoryWin, 0);
  EXPECT_EQ(s.ExternalEditor, "xdg-open");
  EXPECT_EQ(s.LastFileLong[0], "");

  EXPECT_EQ(LoadSettingsAtStartup(), SettingsStart::Created);
  // Must be a copy: the next InitGlobals and load work on the same global object, which would
  // otherwise be compared with itself.
  const Settings first = settings();
  const std::string text = ReadFileBytes(s.IniFileName);
  // Searching backwards from position 0 can match only at the start, so this checks what the file
  // begins with.
  EXPECT_EQ(text.rfind("[Version]\r\nINIFileVersion=181201\r\n\r\n[Settings]\r\n", 0), 0u);
  EXPECT_NE(text.find("DataPath=" + data + "\r\n"), std::string::npos);

  // On the second start the INI file exists, so it is read instead of created and must restore the
  // same settings.
  InitGlobals("Sans Start");
  EXPECT_EQ(LoadSettingsAtStartup(), SettingsStart::Read);
  EXPECT_TRUE(settings() == first);
  ResetSettings();
  Folders().reset();
}

}  // namespace
}  // namespace tesk
