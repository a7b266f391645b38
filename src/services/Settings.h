#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The per-user preferences of the program. Every preference is a process-wide
// value named after its key in the settings file "TESK-RUV.INI" (in the
// per-program data folder). The values below hold their start values: the
// values a new settings file receives. Reading the file checks each value
// against its range; a number outside it becomes the lower bound of the range.
// Check boxes are 1/0, font styles -1/0.
namespace tesk {

inline constexpr std::string_view IniVersionCurrent = "181201";
inline constexpr std::string_view DefaultExtension = "TKR";
inline constexpr std::string_view DefaultExternalEditor = "xdg-open";
inline constexpr int MaxRecentFiles = 4;
inline constexpr int AxisTitleCount = 12;    // graph kinds 0..11 in memory
inline constexpr int StoredAxisTitles = 10;  // kinds 0..9 are kept in the file

// Section numbers of SaveDefaultSettings.
enum SettingsSection : int16_t {
  AllSections = 1,
  SettingsSectionNo = 2,   // [Settings]
  FileMenuSection = 3,     // [FileMenu]
  TextBrowseSection = 4,   // [TextBrowse]
  GraphSection = 5,        // [Graph]
  TeskOptionsSection = 6,  // [TESKOptions]
};

struct Settings {
  // Not keys: where the file is and what it held.
  std::filesystem::path IniFileName;  // UserDataPath / "TESK-RUV.INI"
  std::string IniVersionRead;
  bool ResetIniOnVersion = true;
  std::string UserDataPath;       // fall-back of DataPath, ends in a separator
  std::string DefaultScreenFont;  // fall-back of the two font names
  // A file this copy could not read (too large, not a settings file) is never written over: it is
  // kept under another name (IniKeptAs), or, when that fails, left alone and nothing is written.
  std::string IniUnreadable;  // why it could not be read; "" when it could
  std::string IniKeptAs;      // the name the unreadable file was kept under
  bool IniWritable = true;
  // Full paths this copy put into the recent-file list, which go first when the list is merged
  // with the one another copy of the program wrote meanwhile.
  std::vector<std::string> OpenedHere;

  // [Settings]
  int16_t DefaultUnits = 0;                     // 0 English, 1 metric; 0..1
  int16_t DisplayHistoryWin = 0;                // 0..1
  int16_t MaxDisplaySize = 4096;                // characters; 4096..16384
  std::string DisplayFontName;                  // empty reads as DefaultScreenFont
  float DisplayFontSize = 10;                   // whole points; 7..24
  int16_t DisplayFontBold = 0;                  // -1..0
  int16_t DisplayFontItalic = 0;                // -1..0
  int16_t KeepFileNames = 1;                    // 0..1
  int16_t ShowDisclaim = 1;                     // 0..1
  int16_t MaxMainMenu = 0;                      // 0..1
  int16_t EnableMainMenuToolbar = 1;            // 0..1
  int16_t ShortRecentFiles = 0;                 // 0..1
  int16_t LoadLastInputFile = 0;                // 0..1
  int16_t RemindAnnualUpdates = 1;              // 0..1
  int16_t CopyExampleFiles = 1;                 // 0..1, missing reads as 1
  std::string DataPath;                         // a folder ending in a separator; else UserDataPath
  std::string FileExtension{DefaultExtension};  // without the dot; "0" reads as "TKR"
  std::string ExternalEditor{DefaultExternalEditor};
  std::string UpdateBaseUrl;    // update-check address; empty: no check
  std::string UpdatePublicKey;  // key that update downloads are verified with

  // [FileMenu]: entry 1 (index 0) is the most recent.
  int16_t MaxLastFiles = 0;                                // 0..4
  std::array<std::string, MaxRecentFiles> LastFile{};      // file name without folders
  std::array<int16_t, MaxRecentFiles> LastFileMode{};      // CurrentFileMode when added
  std::array<std::string, MaxRecentFiles> LastFileLong{};  // full path

  // [TextBrowse]
  std::string BrowseFontName;    // empty reads as DefaultScreenFont
  float BrowseFontSize = 10;     // whole points; 7..24
  int16_t BrowseFontBold = 0;    // -1..0
  int16_t BrowseFontItalic = 0;  // -1..0
  std::string BrowseDefaultFilter;
  int16_t BrowseUseNotepad = 0;  // 0..1

  // [Graph]
  int16_t GraphSetParams = 0;  // 0 default format, 1 last used; 0..1
  int16_t GridStyle = 0;       // 0..3
  int16_t GraphStyle = 3;      // 1 lines, 2 symbols, 3 both; 1..3
  int16_t CurveLegend = 1;     // 0..1
  int16_t SymbolSize = 5;      // 3..20
  int16_t GraphUnits = 0;      // 0..1
  std::string GraphTitle = "TESK - Laminated Overburden";
  std::array<std::string, AxisTitleCount> XAxisTitle{};  // kinds 10, 11 are not stored
  std::array<std::string, AxisTitleCount> YAxisTitle{};

  // [TESKOptions]
  int16_t OutputStrUnits = 0;      // 0 psi, 1 psf; 0..1
  int16_t OutputStrGradUnits = 1;  // 0 lbs, 1 tons; 0..1
  int16_t ShowInputScreenOnLoad = 1;
  int16_t IssueWarningCancel = 1;
  int16_t ViewChildWindow = 1;
  int16_t PrintModuleHeader = 1;
  int16_t PlotEntryDims = 1;
  int16_t PlotXcutDims = 1;
  int16_t PlotGobDims = 1;
  int16_t PlotSingleXcutDims = 1;
  int16_t PlotGobExtLoose = 1;
  float PlotRangeMin = 50;   // percent of the base value, whole; 0..150
  float PlotRangeMax = 150;  // percent of the base value, whole; 0..150
  int16_t PrintPlotReminder = 1;
  int16_t PlotGobLengthShort = 1;
  int16_t PlotBeltLWEntryOne = 1;
  int16_t PlotSSstress = 0;
  int16_t AskOfficeInstall = 1;
  int16_t RoundTESKSF = 0;    // 0 round, 1 truncate, 2 none; 0 at every start
  int16_t ProjectMining = 0;  // 0 development, 1 longwall
  int16_t ProjectPillarRec = 0;
  int16_t ProjectMultiSeam = 0;
  int16_t OverburdenModel = 0;
  int16_t CellSizeEnglish = 2;  // ft; <= 0 reads as 2
  float CellSizeMetric = 0.5f;  // m; <= 0 reads as 0.5
  int16_t Ruv2DViewProgress = 0;
  int16_t Ruv2DViewProgOutput = 0;
  int16_t Ruv2DViewOutput = 0;
  int16_t iOptDir = 1;            // work-file folder; 0..3
  int16_t DefaultCMRR = 35;       // 25..75
  int16_t DefaultCMRRRegion = 0;  // 0..5
  int16_t DefaultCMRROption = 0;  // 0..7 (7 "Manual Setting")

  bool operator==(const Settings&) const = default;
};

// The process-wide values.
Settings& settings();
// Start values again, with the folder and font the start values depend on.
void ResetSettings(const std::string& userDataPath = {}, const std::string& defaultScreenFont = {});

// The 16-bit result of a range check: value inside [min, max] (compared
// unrounded) gives the value rounded half to even, else min.
int16_t LimitValue(double value, double min, double max);
// A font size as it may be stored: whole points within 7..24.
float ClampFontSize(double size);

// [Version] INIFileVersion -> IniVersionRead (no default).
std::string ReadINIVersion();

// Reads every section, then resets an empty sweep range (equal PlotRangeMin and
// PlotRangeMax become 50 and 150 and [TESKOptions] is written back).
void GetDefaultSettings();
// Hands DisplayHistoryWin and MaxDisplaySize to the history log (after the
// settings were read, and after the settings dialog changed them).
void ApplyHistorySettings();
// Logs "Saving default settings to file: " and the file, then writes the
// sections of `which` (1 all, 2..6 one section, anything else nothing) in one
// replacement of the file. Another copy of the program may have written the
// file meanwhile: only the values this copy changed since it last read or
// wrote them are written over the file as it is then, and the recent-file list
// is merged with the file's. A failed write, or a file that cannot be read,
// leaves one history line and the values in memory; false then.
bool SaveDefaultSettings(int16_t which);

// Start-up: makes sure the file exists in the current layout version (a
// missing file is written with the start values; a file of another version is
// deleted and written anew; a file that cannot be read is kept under another
// name and written anew), reads every section and sets RoundTESKSF to 0.
// When the file can neither be replaced nor written, the program runs on the
// start values in memory.
enum class SettingsStart { Read, Created, Replaced, KeptAside, InMemory };
SettingsStart LoadSettingsAtStartup();
// What the user must be told after the start-up: the file that could not be read, why, and where
// it was kept; "" when there is nothing to tell.
std::string SettingsStartNotice();

}  // namespace tesk
