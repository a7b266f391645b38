#include "services/Settings.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "services/AtomicFile.h"
#include "services/DataFolders.h"
#include "services/IniFile.h"
#include "services/Messages.h"
#include "services/RecentFiles.h"
#include "services/SequentialFile.h"
#include "support/CrashDuringWrite.h"
#include "support/OrdinaryUser.h"
#include "support/PeakMemory.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"

namespace tesk {
namespace {

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

bool contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dataPath = dir.path().string() + "/";
    ResetSettings(dataPath, "Sans Test");
  }
  void TearDown() override { ResetSettings(); }

  const std::filesystem::path& file() const { return settings().IniFileName; }
  // A file of the current version holding the given lines after [Version].
  void writeCurrent(std::string_view body) {
    WriteFileAtomic(file(), "[Version]\nINIFileVersion=181201\n" + std::string(body));
  }
  std::string read(std::string_view section, std::string_view key) const {
    return ReadINI(section, key, file());
  }

  test::TempDir dir;
  test::ScriptedMessagePort port;  // history on, boxes recorded
  std::string dataPath;
};

TEST_F(SettingsFile, FirstStartWritesEveryKeyInOrderAndReadsItBack) {
  const Settings start = settings();
  EXPECT_EQ(file(), dir.path() / "TESK-RUV.INI");
  EXPECT_EQ(LoadSettingsAtStartup(), SettingsStart::Created);

  const std::string golden = ReadFileBytes(std::string(TESK_TEST_DATA) + "/FirstStart.INI");
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(ReadFileBytes(file()),
            replaceAll(replaceAll(golden, "@DATA@", dataPath), "@FONT@", "Sans Test"));
  EXPECT_EQ(test::HistoryLines(), std::vector<std::string>{"Saving default settings to file: " +
                                                           QuotedName(file().string())});
  EXPECT_TRUE(port.boxes().empty());

  Settings expected = start;
  expected.IniVersionRead = "181201";
  EXPECT_TRUE(settings() == expected);

  // A second start reads the same values back and writes nothing.
  const std::string before = ReadFileBytes(file());
  ResetSettings(dataPath, "Sans Test");
  settings().KeepFileNames = 0;  // must come from the file
  EXPECT_EQ(LoadSettingsAtStartup(), SettingsStart::Read);
  EXPECT_TRUE(settings() == expected);
  EXPECT_EQ(ReadFileBytes(file()), before);
}

TEST_F(SettingsFile, SaveKilledPartWayLeavesThePreviousFileWholeAndNothingVisibleBeside) {
  ASSERT_EQ(LoadSettingsAtStartup(), SettingsStart::Created);
  const std::string previous = ReadFileBytes(file());
  const Settings saved = settings();
  for (auto point :
       {test::KillPoint::FileOpened, test::KillPoint::HalfWritten, test::KillPoint::BeforeRename}) {
    SCOPED_TRACE(static_cast<int>(point));
    settings().SymbolSize = 12;
    settings().GraphTitle = "Changed";
    EXPECT_TRUE(test::SaveKilledAt(point, dir.path(), [] { SaveDefaultSettings(AllSections); }));

    EXPECT_EQ(ReadFileBytes(file()), previous);
    ResetSettings(dataPath, "Sans Test");
    EXPECT_EQ(LoadSettingsAtStartup(), SettingsStart::Read);
    EXPECT_TRUE(settings() == saved);
    EXPECT_EQ(test::VisibleFiles(dir.path()), std::vector<std::string>{"TESK-RUV.INI"});
  }
}

TEST_F(SettingsFile, AFileOfAnotherVersionIsReplaced) {
  for (const char* version :
       {"[Version]\nINIFileVersion=170101\n", "[Version]\nINIFileVersion=181201 \n", ""}) {
    SCOPED_TRACE(version);
    ResetSettings(dataPath, "Sans Test");
    WriteFileAtomic(file(),
                    std::string(version) +
                        "[Settings]\nDefaultUnits=1\nForeign=x\n[FileMenu]\nMaxLastFiles=1\n"
                        "LastFile1=a.TKR\nLastFileLong1=/p/a.TKR\n");
    // The trailing blank is trimmed by the reader, so that file counts as current.
    const bool current = std::string(version).find("181201") != std::string::npos;
    EXPECT_EQ(LoadSettingsAtStartup(), current ? SettingsStart::Read : SettingsStart::Replaced);
    EXPECT_EQ(read("Version", "INIFileVersion"), "181201");
    EXPECT_EQ(settings().DefaultUnits, current ? 1 : 0);
    EXPECT_EQ(settings().MaxLastFiles, current ? 1 : 0);
    EXPECT_EQ(read("Settings", "Foreign"), current ? "x" : "");
  }
}

TEST_F(SettingsFile, NumbersOutsideTheirRangeGiveTheLowerBound) {
  // Every ranged key holds 20000 (or 20000.4): each reads as the lower bound of its range.
  const std::pair<const char*, std::vector<std::pair<const char*, int>>> sections[] = {
      {"Settings",
       {{"DefaultUnits", 0},
        {"DisplayHistoryWin", 0},
        {"MaxDisplaySize", 4096},
        {"DisplayFontSize", 7},
        {"DisplayFontBold", -1},
        {"DisplayFontItalic", -1},
        {"KeepFileNames", 0},
        {"ShowDisclaim", 0},
        {"MaxMainMenu", 0},
        {"EnableMainMenuToolbar", 0},
        {"ShortRecentFiles", 0},
        {"LoadLastInputFile", 0},
        {"RemindAnnualUpdates", 0},
        {"CopyExampleFiles", 0}}},
      {"FileMenu", {{"MaxLastFiles", 0}}},
      {"TextBrowse",
       {{"BrowseFontSize", 7},
        {"BrowseFontBold", -1},
        {"BrowseFontItalic", -1},
        {"BrowseUseNotepad", 0}}},
      {"Graph",
       {{"GraphSetParams", 0},
        {"GridStyle", 0},
        {"GraphStyle", 1},
        {"CurveLegend", 0},
        {"SymbolSize", 3},
        {"GraphUnits", 0}}},
      {"TESKOptions", {{"OutputStrUnits", 0},        {"OutputStrGradUnits", 0},
                       {"ShowInputScreenOnLoad", 0}, {"IssueWarningCancel", 0},
                       {"ViewChildWindow", 0},       {"PrintModuleHeader", 0},
                       {"PlotEntryDims", 0},         {"PlotXcutDims", 0},
                       {"PlotGobDims", 0},           {"PlotSingleXcutDims", 0},
                       {"PlotGobExtLoose", 0},       {"PlotRangeMin", 0},
                       {"PlotRangeMax", 0},          {"PrintPlotReminder", 0},
                       {"PlotGobLengthShort", 0},    {"PlotBeltLWEntryOne", 0},
                       {"PlotSSstress", 0},          {"AskOfficeInstall", 0},
                       {"ProjectMining", 0},         {"ProjectPillarRec", 0},
                       {"ProjectMultiSeam", 0},      {"OverburdenModel", 0},
                       {"Ruv2DViewProgress", 0},     {"Ruv2DViewProgOutput", 0},
                       {"Ruv2DViewOutput", 0},       {"iOptDir", 0},
                       {"DefaultCMRR", 25},          {"DefaultCMRRRegion", 0},
                       {"DefaultCMRROption", 0}}},
  };
  for (const char* high : {"20000", "20000.4", "99999999999"}) {
    SCOPED_TRACE(high);
    std::string body;
    for (const auto& [section, keys] : sections) {
      body += std::string("[") + section + "]\n";
      for (const auto& [key, lower] : keys) body += std::string(key) + "=" + high + "\n";
    }
    writeCurrent(body);
    ResetSettings(dataPath, "Sans Test");
    EXPECT_EQ(LoadSettingsAtStartup(), SettingsStart::Read);
    // Read back through the writer: every section as it now stands in memory (into a new file,
    // which receives every value).
    std::filesystem::remove(file());
    ASSERT_TRUE(SaveDefaultSettings(AllSections));
    for (const auto& [section, keys] : sections)
      for (const auto& [key, lower] : keys) {
        // PlotRangeMin = PlotRangeMax = 0 is an empty sweep: reset to 50/150.
        const std::string range = std::string(key) == "PlotRangeMin"   ? "50"
                                  : std::string(key) == "PlotRangeMax" ? "150"
                                                                       : std::to_string(lower);
        EXPECT_EQ(read(section, key), range) << section << "/" << key;
      }
  }
}

TEST_F(SettingsFile, ReadingRulesOfSingleKeys) {
  struct Case {
    const char* body;
    std::function<double()> value;
    double expected;
  } cases[] = {
      {"[Graph]\n", [] { return settings().GraphStyle; }, 1},
      {"[Graph]\n", [] { return settings().SymbolSize; }, 3},
      {"[Settings]\nMaxDisplaySize=2048\n", [] { return settings().MaxDisplaySize; }, 4096},
      {"[Settings]\nMaxDisplaySize=16384\n", [] { return settings().MaxDisplaySize; }, 16384},
      {"[TESKOptions]\nDefaultCMRR=80\n", [] { return settings().DefaultCMRR; }, 25},
      {"[TESKOptions]\n", [] { return settings().DefaultCMRR; }, 35},
      {"[Settings]\nDisplayFontBold=1\n", [] { return settings().DisplayFontBold; }, -1},
      {"[Settings]\nDisplayFontSize=24.4\n", [] { return settings().DisplayFontSize; }, 7},
      {"[Settings]\nDisplayFontSize=23.5\n", [] { return settings().DisplayFontSize; }, 24},
      {"[TextBrowse]\nBrowseFontSize=12.5\n", [] { return settings().BrowseFontSize; }, 12},
      {"[TESKOptions]\nPlotRangeMin=99.5\n", [] { return settings().PlotRangeMin; }, 100},
      {"[TESKOptions]\n", [] { return settings().PlotRangeMin; }, 100},
      {"[Settings]\nDefaultUnits=1.5\n", [] { return settings().DefaultUnits; }, 0},
      {"[Settings]\nDefaultUnits=0.6\n", [] { return settings().DefaultUnits; }, 1},
      {"[Settings]\nDefaultUnits=1abc\n", [] { return settings().DefaultUnits; }, 1},
      {"[Settings]\nDefaultUnits=abc\n", [] { return settings().DefaultUnits; }, 0},
      {"[Settings]\nDefaultUnits=1e400\n", [] { return settings().DefaultUnits; }, 0},
      {"[Settings]\n", [] { return settings().CopyExampleFiles; }, 1},
      {"[Settings]\n", [] { return settings().KeepFileNames; }, 0},
      {"[TESKOptions]\n", [] { return settings().IssueWarningCancel; }, 1},
      {"[TESKOptions]\n", [] { return settings().OutputStrGradUnits; }, 0},
      {"[TESKOptions]\n", [] { return settings().iOptDir; }, 1},
      {"[TESKOptions]\nDefaultCMRRRegion=6\n", [] { return settings().DefaultCMRRRegion; }, 0},
      {"[TESKOptions]\nDefaultCMRROption=7\n", [] { return settings().DefaultCMRROption; }, 7},
      {"[TESKOptions]\nCellSizeEnglish=0\n", [] { return settings().CellSizeEnglish; }, 2},
      {"[TESKOptions]\nCellSizeEnglish=-3\n", [] { return settings().CellSizeEnglish; }, 2},
      {"[TESKOptions]\nCellSizeEnglish=40000\n", [] { return settings().CellSizeEnglish; }, 2},
      {"[TESKOptions]\nCellSizeEnglish=2.5\n", [] { return settings().CellSizeEnglish; }, 2},
      {"[TESKOptions]\nCellSizeEnglish=7\n", [] { return settings().CellSizeEnglish; }, 7},
      {"[TESKOptions]\nCellSizeMetric=0\n", [] { return settings().CellSizeMetric; }, 0.5},
      {"[TESKOptions]\nCellSizeMetric=-1\n", [] { return settings().CellSizeMetric; }, 0.5},
      {"[TESKOptions]\nCellSizeMetric=0.25\n", [] { return settings().CellSizeMetric; }, 0.25},
      {"[FileMenu]\nMaxLastFiles=7\nLastFile1=a\n", [] { return settings().MaxLastFiles; }, 0},
      {"[FileMenu]\nMaxLastFiles=1\nLastFileMode1=99999\n",
       [] { return settings().LastFileMode[0]; }, 0},
      {"[FileMenu]\nMaxLastFiles=1\nLastFileMode1=-7\n", [] { return settings().LastFileMode[0]; },
       -7},
  };
  for (const auto& c : cases) {
    writeCurrent(c.body);
    ResetSettings(dataPath, "Sans Test");
    LoadSettingsAtStartup();
    EXPECT_EQ(c.value(), c.expected) << c.body;
  }
}

TEST_F(SettingsFile, TextKeys) {
  const auto data = dir.path() / "data";
  std::filesystem::create_directory(data);
  struct Case {
    std::string line;
    std::string Settings::*member;
    std::string expected;
  } cases[] = {
      {"DataPath= " + data.string(), &Settings::DataPath, data.string() + "/"},
      {"DataPath=" + data.string() + "/", &Settings::DataPath, data.string() + "/"},
      {"DataPath=" + (dir.path() / "missing").string(), &Settings::DataPath, "@DATA@"},
      {"DataPath=0", &Settings::DataPath, "@DATA@"},
      {"DataPath=", &Settings::DataPath, "@DATA@"},
      {"FileExtension=0", &Settings::FileExtension, "TKR"},
      {"FileExtension=", &Settings::FileExtension, ""},
      {"FileExtension=abc", &Settings::FileExtension, "abc"},
      {"ExternalEditor=", &Settings::ExternalEditor, ""},
      {"DisplayFontName=", &Settings::DisplayFontName, "Sans Test"},
      {"DisplayFontName=Mono", &Settings::DisplayFontName, "Mono"},
      {"UpdateBaseUrl=https://example.invalid/u/", &Settings::UpdateBaseUrl,
       "https://example.invalid/u/"},
  };
  for (const auto& c : cases) {
    writeCurrent("[Settings]\n" + c.line + "\n");
    ResetSettings(dataPath, "Sans Test");
    LoadSettingsAtStartup();
    EXPECT_EQ(settings().*c.member, c.expected == "@DATA@" ? dataPath : c.expected) << c.line;
  }
  writeCurrent("[TextBrowse]\nBrowseFontName=\n");
  ResetSettings(dataPath, "Sans Test");
  LoadSettingsAtStartup();
  EXPECT_EQ(settings().BrowseFontName, "Sans Test");
}

TEST_F(SettingsFile, EqualSweepLimitsAreResetAndWrittenBack) {
  writeCurrent("[TESKOptions]\nPlotRangeMin=100\nPlotRangeMax=100\nForeign=kept\n");
  LoadSettingsAtStartup();
  EXPECT_EQ(settings().PlotRangeMin, 50);
  EXPECT_EQ(settings().PlotRangeMax, 150);
  EXPECT_EQ(read("TESKOptions", "PlotRangeMin"), "50");
  EXPECT_EQ(read("TESKOptions", "PlotRangeMax"), "150");
  EXPECT_EQ(read("TESKOptions", "Foreign"), "kept");
  EXPECT_EQ(read("TESKOptions", "DefaultCMRR"), "") << "only the values changed are written";

  writeCurrent("[TESKOptions]\nPlotRangeMin=120\nPlotRangeMax=80\n");
  ResetSettings(dataPath, "Sans Test");
  LoadSettingsAtStartup();
  EXPECT_EQ(settings().PlotRangeMin, 120);
  EXPECT_EQ(settings().PlotRangeMax, 80);
  EXPECT_EQ(read("TESKOptions", "DefaultCMRR"), "") << "nothing written";
}

TEST_F(SettingsFile, RoundingModeIsZeroAfterEveryStart) {
  for (const char* mode : {"1", "2"}) {
    writeCurrent(std::string("[TESKOptions]\nRoundTESKSF=") + mode + "\n");
    ResetSettings(dataPath, "Sans Test");
    LoadSettingsAtStartup();
    EXPECT_EQ(settings().RoundTESKSF, 0);
    ASSERT_TRUE(SaveDefaultSettings(TeskOptionsSection));
    EXPECT_EQ(read("TESKOptions", "RoundTESKSF"), "0");
  }
}

TEST_F(SettingsFile, SectionWritesTouchOnlyTheirSection) {
  LoadSettingsAtStartup();
  std::string text = ReadFileBytes(file());
  text = replaceAll(text, "[Graph]\r\n", "[Graph]\r\nForeign=1\r\n");
  text += "[Elsewhere]\r\nKey=v\r\n";
  WriteFileAtomic(file(), text);

  settings().GridStyle = 2;
  settings().DefaultUnits = 1;
  ASSERT_TRUE(SaveDefaultSettings(GraphSection));
  EXPECT_EQ(read("Graph", "GridStyle"), "2");
  EXPECT_EQ(read("Settings", "DefaultUnits"), "0");
  EXPECT_EQ(read("Graph", "Foreign"), "1");
  EXPECT_EQ(read("Elsewhere", "Key"), "v");

  const std::string before = ReadFileBytes(file());
  port.queue(IdOk);
  EXPECT_TRUE(SaveDefaultSettings(10));
  EXPECT_EQ(ReadFileBytes(file()), before);
  EXPECT_EQ(test::HistoryLines().back(),
            "Saving default settings to file: " + QuotedName(file().string()));
  EXPECT_TRUE(port.boxes().empty());

  // A section by itself, and read back with the others.
  settings().BrowseUseNotepad = 1;
  ASSERT_TRUE(SaveDefaultSettings(TextBrowseSection));
  EXPECT_EQ(read("TextBrowse", "BrowseUseNotepad"), "1");
  WriteFileAtomic(file(), replaceAll(ReadFileBytes(file()), "DefaultUnits=0", "DefaultUnits=1"));
  GetDefaultSettings();
  EXPECT_EQ(settings().DefaultUnits, 1);
}

TEST_F(SettingsFile, UnsafeValuesAreWrittenSafely) {
  LoadSettingsAtStartup();
  settings().ExternalEditor = "vi\r\n[Version]\r\nINIFileVersion=1";
  settings().GraphTitle = std::string(3000, 't');
  settings().XAxisTitle[3] = "line one\nline two";
  settings().DisplayFontSize = 30;  // font sizes are stored within 7..24
  settings().PlotRangeMin = std::numeric_limits<float>::quiet_NaN();
  ASSERT_TRUE(SaveDefaultSettings(AllSections));
  EXPECT_EQ(read("Version", "INIFileVersion"), "181201");
  EXPECT_EQ(read("Settings", "DisplayFontSize"), "24");
  EXPECT_EQ(read("TESKOptions", "PlotRangeMin"), "0");

  ResetSettings(dataPath, "Sans Test");
  EXPECT_EQ(LoadSettingsAtStartup(), SettingsStart::Read);
  EXPECT_EQ(settings().ExternalEditor, "vi  [Version]  INIFileVersion=1");
  EXPECT_EQ(settings().GraphTitle, std::string(3000, 't'));
  EXPECT_EQ(settings().XAxisTitle[3], "line one line two");
  EXPECT_EQ(settings().DisplayFontSize, 24);

  // A folder name holding a control character, or a text holding one that is not a line break,
  // is left out: the file stays one the reader takes, with the old values.
  const Settings before = settings();
  settings().DataPath = dataPath + "ctl\x01x/";
  settings().GraphTitle = "\x1B[31mred";
  settings().ExternalEditor = "vi\t-R";
  settings().YAxisTitle[0] = "del\x7F";
  settings().DefaultUnits = 1;
  ASSERT_TRUE(SaveDefaultSettings(AllSections));
  for (const char* key : {"DataPath", "ExternalEditor", "GraphTitle", "YAxisTitle0"})
    EXPECT_TRUE(
        contains(test::HistoryLines(), "Settings file: " + std::string(key) +
                                           " was not saved (its value holds a control character)"))
        << key;
  ResetSettings(dataPath, "Sans Test");
  EXPECT_EQ(LoadSettingsAtStartup(), SettingsStart::Read);
  EXPECT_EQ(settings().DataPath, before.DataPath);
  EXPECT_EQ(settings().GraphTitle, before.GraphTitle);
  EXPECT_EQ(settings().ExternalEditor, before.ExternalEditor);
  EXPECT_EQ(settings().YAxisTitle[0], before.YAxisTitle[0]);
  EXPECT_EQ(settings().DefaultUnits, 1);

  // A folder name is never written as an ordinary text is: "a<LF>b" saved as "a b" would name
  // another folder (made here, so such a value would read back), so a CR or LF leaves the entry
  // out as any other control character does.
  namespace fs = std::filesystem;
  ASSERT_TRUE(fs::create_directory(dir.path() / "a b"));
  for (const char* control : {"\x01", "\r", "\n", "\r\n"}) {
    const std::string folder = (dir.path() / ("a" + std::string(control) + "b")).string();
    SCOPED_TRACE(QuotedName(folder));
    ASSERT_TRUE(fs::create_directory(folder));
    settings().DataPath = folder + "/";
    History().clear();
    ASSERT_TRUE(SaveDefaultSettings(AllSections));
    EXPECT_TRUE(contains(test::HistoryLines(),
                         "Settings file: DataPath was not saved (its value "
                         "holds a control character)"));
    ResetSettings(dataPath, "Sans Test");
    EXPECT_EQ(LoadSettingsAtStartup(), SettingsStart::Read);
    EXPECT_EQ(settings().DataPath, before.DataPath);
    fs::remove(folder);
  }
}

// A file the program cannot read is never written over: it is kept under another name (never over
// a file kept before), the user is told, and a new file holds the start values.
TEST_F(SettingsFile, UnreadableFileIsKeptAsideAndTheUserTold) {
  std::string garbage = "\x01\x02[Version\n=181201\n";
  for (int i = 0; i < 2000; ++i) garbage += char((i * 131) % 256);
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string reason;
  } cases[] = {
      {"not a settings file", [&] { WriteFileAtomic(file(), garbage); },
       "it is not a settings file"},
      {"too large",
       [&] {
         writeCurrent("[Settings]\nDefaultUnits=1\n");
         std::filesystem::resize_file(file(), kMaxWholeFileBytes + 1);  // sparse: takes no space
       },
       "it is too large (" + std::to_string(kMaxWholeFileBytes + 1) + " bytes; at most " +
           std::to_string(kMaxWholeFileBytes) + " are read)"},
  };
  int kept = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetSettings(dataPath, "Sans Test");
    const Settings start = settings();
    History().clear();
    c.make();
    const auto size = std::filesystem::file_size(file());
    EXPECT_EQ(LoadSettingsAtStartup(), SettingsStart::KeptAside);
    const std::string keptAs =
        file().string() + ".unreadable" + (++kept > 1 ? "-" + std::to_string(kept) : "");
    EXPECT_EQ(settings().IniKeptAs, keptAs);
    EXPECT_EQ(std::filesystem::file_size(keptAs), size) << "kept whole";
    EXPECT_EQ(SettingsStartNotice(), "The settings file could not be read: " + file().string() +
                                         "\r\n(" + c.reason + ").\r\nIt was kept as " + keptAs +
                                         " and a new settings file with the default settings "
                                         "was made.");
    Settings expected = start;
    expected.IniVersionRead = "181201";
    expected.IniUnreadable = c.reason;
    expected.IniKeptAs = keptAs;
    EXPECT_TRUE(settings() == expected);
    EXPECT_EQ(read("Version", "INIFileVersion"), "181201");
    ASSERT_FALSE(test::HistoryLines().empty());
    EXPECT_EQ(test::HistoryLines().front(),
              "Settings file could not be read: " + QuotedName(file().string()));
  }
  EXPECT_TRUE(std::filesystem::exists(file().string() + ".unreadable")) << "the first one stays";

  // A readable file needs no notice.
  ResetSettings(dataPath, "Sans Test");
  EXPECT_EQ(LoadSettingsAtStartup(), SettingsStart::Read);
  EXPECT_EQ(SettingsStartNotice(), "");
}

// Neither a file that cannot be moved aside nor one that became unreadable during the run is ever
// written over.
TEST_F(SettingsFile, UnreadableFileIsNeverWrittenOver) {
  namespace fs = std::filesystem;
  std::string garbage(5000, '\0');
  WriteFileAtomic(file(), garbage);
  test::AsOrdinaryUser({dir.path()}, [&] {
    test::ScriptedMessagePort fresh;
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(LoadSettingsAtStartup(), SettingsStart::InMemory);
    EXPECT_EQ(settings().IniKeptAs, "");
    EXPECT_NE(SettingsStartNotice().find("It was left as it is"), std::string::npos);
    fs::permissions(dir.path(), fs::perms::owner_all);
    settings().DefaultUnits = 1;
    EXPECT_FALSE(SaveDefaultSettings(AllSections));
    EXPECT_FALSE(SaveDefaultSettings(FileMenuSection));
    EXPECT_EQ(ReadFileBytes(file()), garbage);
  });

  // Read at start-up, then replaced by something unreadable before the program ends.
  fs::remove(file());
  ResetSettings(dataPath, "Sans Test");
  ASSERT_EQ(LoadSettingsAtStartup(), SettingsStart::Created);
  WriteFileAtomic(file(), garbage);
  settings().DefaultUnits = 1;
  EXPECT_FALSE(SaveDefaultSettings(SettingsSectionNo));
  EXPECT_EQ(ReadFileBytes(file()), garbage);
  EXPECT_EQ(test::HistoryLines().back(),
            "Settings file could not be written: " + QuotedName(file().string()));
}

// Another copy of the program wrote the file after this one read it: only what this copy changed
// goes over the file as it is then.
TEST_F(SettingsFile, OnlyTheValuesThisCopyChangedAreWritten) {
  ASSERT_EQ(LoadSettingsAtStartup(), SettingsStart::Created);
  // The other copy's writes.
  WriteINI("Settings", "ShowDisclaim", int16_t(0), file());
  WriteINI("Graph", "XAxisTitle3", std::string_view("Theirs"), file());
  settings().DefaultUnits = 1;
  settings().YAxisTitle[3] = "Mine";
  ASSERT_TRUE(SaveDefaultSettings(AllSections));
  EXPECT_EQ(read("Settings", "ShowDisclaim"), "0");
  EXPECT_EQ(read("Settings", "DefaultUnits"), "1");
  EXPECT_EQ(read("Graph", "XAxisTitle3"), "Theirs");
  EXPECT_EQ(read("Graph", "YAxisTitle3"), "Mine");
  // Written once, a value is not written again unless it changes again.
  WriteINI("Settings", "DefaultUnits", int16_t(0), file());
  ASSERT_TRUE(SaveDefaultSettings(SettingsSectionNo));
  EXPECT_EQ(read("Settings", "DefaultUnits"), "0");
}

// A settings file just under the size the reader takes, with LF line ends: written back with CR LF
// whole it would pass that size and be refused at the next start. The lines the program never
// reads go first; a file that is still too large is not written, and the history says why.
TEST_F(SettingsFile, ASettingsFileIsNeverWrittenLargerThanTheReaderTakes) {
  std::string body =
      "[Settings]\nDefaultUnits=1\nDisplayHistoryWin=1\nMaxDisplaySize=8192\n"
      "ExternalEditor=\"  my editor \"\nNotOurs=1\n\n[FileMenu]\nMaxLastFiles=1\n"
      "LastFile1=a.TKR\nLastFileMode1=1\nLastFileLong1=/p/a.TKR\n\n[Theirs]\nKey=value\n"
      "[Settings]\nDefaultUnits=0\n";
  const std::string comment = "; " + std::string(598, 'c') + "\n";
  const std::size_t total = 67090589;  // the size of the file that was refused after a save
  const std::size_t head = std::string("[Version]\nINIFileVersion=181201\n").size();
  while (head + body.size() + comment.size() <= total) body += comment;
  body += std::string(total - head - body.size() - 1, ';') + "\n";
  writeCurrent(body);
  ASSERT_EQ(std::filesystem::file_size(file()), total);
  ASSERT_EQ(LoadSettingsAtStartup(), SettingsStart::Read);
  EXPECT_EQ(settings().DefaultUnits, 1);
  settings().ShowDisclaim = 0;
  ASSERT_TRUE(SaveDefaultSettings(AllSections));
  const auto written = std::filesystem::file_size(file());
  EXPECT_LE(written, kMaxWholeFileBytes);
  EXPECT_LT(written, 10000u) << "the comments went, the settings stayed";
  const std::string text = ReadFileBytes(file());
  EXPECT_EQ(text.find("NotOurs"), std::string::npos);
  EXPECT_EQ(text.find("[Theirs]"), std::string::npos);
  EXPECT_EQ(text.find("DefaultUnits=0"), std::string::npos);

  // Read back at the next start as it was.
  ResetSettings(dataPath, "Sans Test");
  ASSERT_EQ(LoadSettingsAtStartup(), SettingsStart::Read);
  EXPECT_EQ(settings().DefaultUnits, 1);
  EXPECT_EQ(settings().MaxDisplaySize, 8192);
  EXPECT_EQ(settings().ShowDisclaim, 0);
  EXPECT_EQ(settings().ExternalEditor, "  my editor ");
  EXPECT_EQ(settings().LastFileLong[0], "/p/a.TKR");

  // A value the program itself holds that no file could take: the file stays as it was.
  const std::string before = ReadFileBytes(file());
  settings().ExternalEditor = std::string(kMaxWholeFileBytes, 'e');
  EXPECT_FALSE(SaveDefaultSettings(AllSections));
  EXPECT_EQ(ReadFileBytes(file()), before);
  EXPECT_EQ(test::HistoryLines().back(),
            "Settings file could not be written: " + QuotedName(file().string()) +
                " (it would be " + std::to_string(before.size() - 14 + kMaxWholeFileBytes) +
                " bytes; at most " + std::to_string(kMaxWholeFileBytes) + " are read)");
  EXPECT_TRUE(port.boxes().empty());
}

// A settings file 4 KB under the size limit, its room taken by six million short entries of a
// section the program does not read, is read at start-up in memory of the order of its size (ten
// times it was taken before), in a child process whose peak is the reading's own.
TEST_F(SettingsFile, AFileNearTheLimitIsReadInMemoryOfTheOrderOfItsSize) {
  const std::size_t total = kMaxWholeFileBytes - 4096;
  std::string body = "[Settings]\nDefaultUnits=1\nDisplayFontSize=13\n[Notes]\n";
  const std::size_t head = std::string("[Version]\nINIFileVersion=181201\n").size();
  body.reserve(total);
  for (unsigned n = 0; head + body.size() + 12 <= total; ++n) {
    const std::string key = std::to_string(10000000 + n);
    body.append("k").append(key).append("=1\n");
  }
  body += std::string(total - head - body.size() - 1, ';') + "\n";
  writeCurrent(body);
  body = std::string();
  ASSERT_EQ(std::filesystem::file_size(file()), total);
  const test::MeasuredStep read = test::MeasurePeakInChild([] {
    EXPECT_EQ(LoadSettingsAtStartup(), SettingsStart::Read);
    return std::to_string(settings().DefaultUnits) + " " +
           std::to_string(int(settings().DisplayFontSize));
  });
  ASSERT_TRUE(read.exitedOk) << read.report;
  const long grownKilobytes = read.peakGrowthKib;
  std::istringstream fields(read.report);
  int units = 0, fontSize = 0;
  ASSERT_TRUE(fields >> units >> fontSize) << read.report;
  EXPECT_EQ(units, 1);
  EXPECT_EQ(fontSize, 13);
  RecordProperty("peak_growth_kib", int(grownKilobytes));
  // The file's bytes (64 MB) and a small record of each of its lines (47 MB). An address-sanitizer
  // build keeps freed memory aside, so its peak says nothing here.
#if !defined(__SANITIZE_ADDRESS__)
  EXPECT_LT(grownKilobytes, 200 * 1024) << "peak memory grew by " << grownKilobytes << " KB";
#endif
}

// Not a test of its own: one copy of the program, the child process that
// TwoCopiesRunningAtOnceKeepEachOthersChanges starts (disabled so that only that test runs it). It
// reads the settings, then, each when told, opens a project and changes a setting, and finally ends
// as the main window does (the recent-file list written).
TEST(TwoCopies, DISABLED_ChildProcessOfTwoCopiesRunningAtOnce) {
  const char* folder = std::getenv("TESK_COPY_FOLDER");
  const char* copy = std::getenv("TESK_COPY_NAME");
  ASSERT_TRUE(folder && copy);
  const std::filesystem::path dir(folder);
  const std::string name(copy);
  const auto waitFor = [&](const std::string& step) {
    for (int i = 0; i < 2000 && !std::filesystem::exists(dir / (name + "." + step)); ++i)
      ::usleep(10000);
    ASSERT_TRUE(std::filesystem::exists(dir / (name + "." + step))) << step;
  };
  test::ScriptedMessagePort port;
  ResetSettings(dir.string() + "/", "Sans Test");
  ASSERT_EQ(LoadSettingsAtStartup(), SettingsStart::Read);
  WriteFileAtomic(dir / (name + ".started"), "");
  waitFor("go");
  AddRecentFile("/p/" + name + ".TKR", 1);
  if (name == "A") settings().DefaultUnits = 1;  // the settings dialog
  if (name == "B") settings().ShowDisclaim = 0;  // the disclaimer's box
  ASSERT_TRUE(SaveDefaultSettings(SettingsSectionNo));
  WriteFileAtomic(dir / (name + ".done"), "");
  waitFor("end");
  ASSERT_TRUE(SaveDefaultSettings(FileMenuSection));
}

// Two copies running at once: whichever ends last, both copies' changes stay.
TEST_F(SettingsFile, TwoCopiesRunningAtOnceKeepEachOthersChanges) {
  RecentMenu().reset();
  ASSERT_EQ(LoadSettingsAtStartup(), SettingsStart::Created);
  AddRecentFile("/p/Old1.TKR", 1);
  AddRecentFile("/p/Old2.TKR", 1);
  const auto dataFolder = dir.path() / "data";
  std::filesystem::create_directory(dataFolder);
  std::filesystem::copy_file(file(), dataFolder / file().filename());

  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string filter = "--gtest_filter=TwoCopies.DISABLED_ChildProcessOfTwoCopiesRunningAtOnce";
  std::string disabled = "--gtest_also_run_disabled_tests";
  char* argv[] = {self.data(), filter.data(), disabled.data(), nullptr};
  std::map<std::string, pid_t> copies;
  const auto mark = [&](const std::string& name, const char* step) {
    WriteFileAtomic(dataFolder / (name + "." + step), "");
  };
  const auto waitFor = [&](const std::string& name, const char* step) {
    const auto marker = dataFolder / (name + "." + step);
    for (int i = 0; i < 2000 && !std::filesystem::exists(marker); ++i) ::usleep(10000);
    ASSERT_TRUE(std::filesystem::exists(marker)) << marker;
  };
  const auto finish = [&](const std::string& name) {
    int status = 0;
    ASSERT_EQ(::waitpid(copies[name], &status, 0), copies[name]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name << " " << status;
  };
  ::setenv("TESK_COPY_FOLDER", dataFolder.c_str(), 1);
  for (const std::string name : {"A", "B"}) {
    ::setenv("TESK_COPY_NAME", name.c_str(), 1);
    std::fflush(nullptr);
    ASSERT_EQ(::posix_spawn(&copies[name], self.c_str(), nullptr, nullptr, argv, environ), 0);
    waitFor(name, "started");
  }
  ::unsetenv("TESK_COPY_FOLDER");
  ::unsetenv("TESK_COPY_NAME");
  for (const std::string name : {"A", "B"}) {
    mark(name, "go");
    waitFor(name, "done");
  }
  for (const std::string name : {"A", "B"}) {
    mark(name, "end");
    finish(name);
  }

  ResetSettings(dataFolder.string() + "/", "Sans Test");
  ASSERT_EQ(LoadSettingsAtStartup(), SettingsStart::Read);
  EXPECT_EQ(settings().DefaultUnits, 1);
  EXPECT_EQ(settings().ShowDisclaim, 0);
  ASSERT_EQ(settings().MaxLastFiles, 4);
  EXPECT_EQ(settings().LastFileLong,
            (std::array<std::string, 4>{"/p/B.TKR", "/p/A.TKR", "/p/Old2.TKR", "/p/Old1.TKR"}));
  EXPECT_EQ(settings().LastFile[1], "A.TKR");
}

// The recent-file list of one copy merged with what another copy wrote: this copy's opens first,
// then the file's entries, without repeats, cut to four. Unchanged by others, the list is this
// copy's own, in its own order.
TEST_F(SettingsFile, RecentFilesMergeWithTheFileAsItIsThen) {
  RecentMenu().reset();
  ASSERT_EQ(LoadSettingsAtStartup(), SettingsStart::Created);
  for (const char* f : {"/p/D.TKR", "/p/C.TKR", "/p/B.TKR", "/p/A.TKR"}) AddRecentFile(f, 1);
  // The next run opens C: an exchange with the first place, written at exit.
  ResetSettings(dataPath, "Sans Test");
  ASSERT_EQ(LoadSettingsAtStartup(), SettingsStart::Read);
  RecentMenu().reset();
  BuildRecentMenu();
  AddRecentFile("/p/C.TKR", 1);
  ASSERT_TRUE(SaveDefaultSettings(FileMenuSection));
  EXPECT_EQ(read("FileMenu", "LastFileLong2"), "/p/B.TKR");
  EXPECT_EQ(read("FileMenu", "LastFileLong3"), "/p/A.TKR");

  // Another copy's list: X, C, Y, Z.
  const auto other = [&](std::vector<std::string> paths) {
    IniDocument doc = LoadIniFile(file());
    doc.set("FileMenu", "MaxLastFiles", std::to_string(paths.size()));
    for (size_t i = 0; i < paths.size(); ++i) {
      doc.set("FileMenu", "LastFile" + std::to_string(i + 1), GetFileName(paths[i], false));
      doc.set("FileMenu", "LastFileLong" + std::to_string(i + 1), paths[i]);
    }
    ASSERT_TRUE(SaveIniFile(file(), doc));
  };
  other({"/p/X.TKR", "/p/C.TKR", "/p/Y.TKR", "/p/Z.TKR"});
  AddRecentFile("/p/E.TKR", 1);
  // This copy opened C and E: E, C, then X, Y (Z cut off).
  const std::array<std::string, 4> merged{"/p/E.TKR", "/p/C.TKR", "/p/X.TKR", "/p/Y.TKR"};
  EXPECT_EQ(settings().LastFileLong, merged);
  EXPECT_EQ(RecentMenu().Caption[2], "/p/X.TKR") << "the menu shows the merged list";
  EXPECT_EQ(read("FileMenu", "LastFileLong3"), "/p/X.TKR");
  EXPECT_EQ(read("FileMenu", "LastFile4"), "Y.TKR");
}

TEST_F(SettingsFile, UnwritableFileLeavesAHistoryLineAndTheStartValues) {
  // A folder in the settings file's place: nothing can be written there, even as root.
  std::filesystem::create_directory(file());
  settings().ShowDisclaim = 1;
  const Settings start = settings();
  EXPECT_EQ(LoadSettingsAtStartup(), SettingsStart::InMemory);
  Settings expected = start;
  expected.IniVersionRead = "181201";
  EXPECT_TRUE(settings() == expected);
  EXPECT_EQ(test::HistoryLines(),
            (std::vector<std::string>{
                "Saving default settings to file: " + QuotedName(file().string()),
                "Settings file could not be written: " + QuotedName(file().string()),
            }));
  EXPECT_TRUE(port.boxes().empty());
  // Later section writes fail the same quiet way.
  EXPECT_FALSE(SaveDefaultSettings(FileMenuSection));
  EXPECT_EQ(test::HistoryLines().size(), 4u);
}

TEST_F(SettingsFile, ReadOnlyFolderOrFile) {
  namespace fs = std::filesystem;
  WriteFileAtomic(file(), "[Version]\nINIFileVersion=170101\n");
  fs::permissions(file(), fs::perms::owner_read);
  test::AsOrdinaryUser({dir.path()}, [&] {
    test::ScriptedMessagePort fresh;
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    // The old file can be neither deleted nor replaced: run on the start values.
    EXPECT_EQ(LoadSettingsAtStartup(), SettingsStart::InMemory);
    EXPECT_EQ(settings().MaxDisplaySize, 4096);
    ASSERT_FALSE(test::HistoryLines().empty());
    EXPECT_EQ(test::HistoryLines().back(),
              "Settings file could not be written: " + QuotedName(file().string()));
    fs::permissions(dir.path(), fs::perms::owner_all);
  });

  // A read-only settings file in a writable folder is read but never replaced.
  fs::permissions(file(), fs::perms::owner_all);
  fs::remove(file());
  ResetSettings(dataPath, "Sans Test");
  writeCurrent("[Settings]\nMaxDisplaySize=16384\n");
  fs::permissions(file(), fs::perms::owner_read);
  const std::string before = ReadFileBytes(file());
  test::AsOrdinaryUser({dir.path()}, [&] {
    test::ScriptedMessagePort fresh;
    EXPECT_EQ(LoadSettingsAtStartup(), SettingsStart::Read);
    EXPECT_EQ(settings().MaxDisplaySize, 16384);
    settings().MaxDisplaySize = 4096;
    EXPECT_FALSE(SaveDefaultSettings(AllSections));
    EXPECT_EQ(test::HistoryLines().back(),
              "Settings file could not be written: " + QuotedName(file().string()));
    EXPECT_EQ(ReadFileBytes(file()), before);
  });
}

TEST(SettingsValues, LimitValueAndFontSizes) {
  EXPECT_EQ(LimitValue(23.5, 7, 24), 24);
  EXPECT_EQ(LimitValue(24.4, 7, 24), 7);
  EXPECT_EQ(LimitValue(2.5, 0, 3), 2);
  EXPECT_EQ(LimitValue(-0.5, -1, 0), 0);
  EXPECT_EQ(LimitValue(std::numeric_limits<double>::infinity(), 3, 20), 3);
  EXPECT_EQ(ClampFontSize(30), 24);
  EXPECT_EQ(ClampFontSize(3), 7);
  EXPECT_EQ(ClampFontSize(11.5), 12);
}

}  // namespace
}  // namespace tesk
