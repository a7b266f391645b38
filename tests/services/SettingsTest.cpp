#include "services/Settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "services/AtomicFile.h"
#include "services/IniFile.h"
#include "services/SequentialFile.h"
#include "support/CrashDuringWrite.h"
#include "support/OrdinaryUser.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"

namespace tesk {
namespace {

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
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
  EXPECT_EQ(test::HistoryLines(),
            std::vector<std::string>{"Saving default settings to file: " + file().string()});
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
    // Read back through the writer: every section as it now stands in memory.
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
  EXPECT_EQ(read("TESKOptions", "DefaultCMRR"), "35") << "the whole section is written";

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
  EXPECT_EQ(test::HistoryLines().back(), "Saving default settings to file: " + file().string());
  EXPECT_TRUE(port.boxes().empty());

  // Sections 2 to 4 by themselves.
  settings().BrowseUseNotepad = 1;
  ASSERT_TRUE(WriteSettings(TextBrowseSection));
  EXPECT_EQ(read("TextBrowse", "BrowseUseNotepad"), "1");
  WriteFileAtomic(file(), replaceAll(ReadFileBytes(file()), "DefaultUnits=0", "DefaultUnits=1"));
  ReadSettings(SettingsSectionNo);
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
}

TEST_F(SettingsFile, GarbageFileIsReplaced) {
  std::string garbage = "\x01\x02[Version\n=181201\n";
  for (int i = 0; i < 2000; ++i) garbage += char((i * 131) % 256);
  WriteFileAtomic(file(), garbage);
  EXPECT_EQ(LoadSettingsAtStartup(), SettingsStart::Replaced);
  Settings expected;
  ResetSettings(dataPath, "Sans Test");
  expected = settings();
  LoadSettingsAtStartup();
  expected.IniVersionRead = "181201";
  EXPECT_TRUE(settings() == expected);
}

TEST_F(SettingsFile, OversizedFileIsReplacedUnreadAndSaysSo) {
  writeCurrent("[Settings]\nDefaultUnits=1\n");
  std::filesystem::resize_file(file(), kMaxWholeFileBytes + 1);  // sparse: no disk space taken
  EXPECT_EQ(LoadSettingsAtStartup(), SettingsStart::Replaced);
  EXPECT_EQ(settings().DefaultUnits, 0);
  const auto history = test::HistoryLines();
  ASSERT_FALSE(history.empty());
  EXPECT_EQ(history.front(), "Settings file too large to be read: " + file().string());
  EXPECT_LT(std::filesystem::file_size(file()), 100000u);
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
  EXPECT_EQ(test::HistoryLines(), (std::vector<std::string>{
                                      "Saving default settings to file: " + file().string(),
                                      "Settings file could not be written: " + file().string(),
                                  }));
  EXPECT_TRUE(port.boxes().empty());
  // Later section writes fail the same quiet way.
  EXPECT_FALSE(SaveDefaultSettings(FileMenuSection));
  EXPECT_EQ(test::HistoryLines().size(), 4u);
}

TEST_F(SettingsFile, ReadOnlyFolderOrFile) {
  namespace fs = std::filesystem;
  WriteFileAtomic(file(), "[Version]\nINIFileVersion=170101\n");
  test::AsOrdinaryUser({dir.path()}, [&] {
    test::ScriptedMessagePort fresh;
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    // The old file can be neither deleted nor replaced: run on the start values.
    EXPECT_EQ(LoadSettingsAtStartup(), SettingsStart::InMemory);
    EXPECT_EQ(settings().MaxDisplaySize, 4096);
    ASSERT_FALSE(test::HistoryLines().empty());
    EXPECT_EQ(test::HistoryLines().back(),
              "Settings file could not be written: " + file().string());
    fs::permissions(dir.path(), fs::perms::owner_all);
  });

  // A read-only settings file in a writable folder is read but never replaced.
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
              "Settings file could not be written: " + file().string());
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
