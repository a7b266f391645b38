#include "services/Settings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

#include "services/DataFolders.h"
#include "services/IniFile.h"
#include "services/Messages.h"
#include "services/NumberText.h"
#include "services/ProgramInfo.h"
#include "services/SequentialFile.h"

namespace tesk {
namespace {

// How a key's text becomes its value once read.
enum class Rule {
  Plain,        // number without range, text as read
  Ranged,       // number outside [lo, hi] becomes lo
  FontName,     // empty gives the default screen font
  DataPath,     // "", "0" or no existing folder gives UserDataPath
  FileExt,      // "0" gives DefaultExtension
  CellEnglish,  // whole number, <= 0 (or beyond 16 bits) gives 2
  CellMetric,   // unrounded, <= 0 gives 0.5
};

struct Key {
  std::string name;
  int16_t Settings::*i16 = nullptr;
  float Settings::*f32 = nullptr;
  std::string Settings::*text = nullptr;
  Rule rule = Rule::Plain;
  double lo = 0, hi = 0;
  std::optional<std::string> readDefault;  // ReadINI default; missing keys otherwise read ""
};

Key I(std::string n, int16_t Settings::*m, double lo, double hi,
      std::optional<std::string> def = {}) {
  return Key{std::move(n), m, nullptr, nullptr, Rule::Ranged, lo, hi, std::move(def)};
}
Key F(std::string n, float Settings::*m, double lo, double hi,
      std::optional<std::string> def = {}) {
  return Key{std::move(n), nullptr, m, nullptr, Rule::Ranged, lo, hi, std::move(def)};
}
Key S(std::string n, std::string Settings::*m, Rule rule = Rule::Plain) {
  return Key{std::move(n), nullptr, nullptr, m, rule, 0, 0, {}};
}

// Keys in the order they are written. [FileMenu] and the axis titles are
// arrays and handled apart.
const std::vector<Key>& settingsKeys() {
  static const std::vector<Key> keys = {
      I("DefaultUnits", &Settings::DefaultUnits, 0, 1),
      I("DisplayHistoryWin", &Settings::DisplayHistoryWin, 0, 1),
      I("MaxDisplaySize", &Settings::MaxDisplaySize, 4096, 16384),
      S("DisplayFontName", &Settings::DisplayFontName, Rule::FontName),
      F("DisplayFontSize", &Settings::DisplayFontSize, 7, 24),
      I("DisplayFontBold", &Settings::DisplayFontBold, -1, 0),
      I("DisplayFontItalic", &Settings::DisplayFontItalic, -1, 0),
      I("KeepFileNames", &Settings::KeepFileNames, 0, 1),
      I("ShowDisclaim", &Settings::ShowDisclaim, 0, 1),
      I("MaxMainMenu", &Settings::MaxMainMenu, 0, 1),
      I("EnableMainMenuToolbar", &Settings::EnableMainMenuToolbar, 0, 1),
      I("ShortRecentFiles", &Settings::ShortRecentFiles, 0, 1),
      I("LoadLastInputFile", &Settings::LoadLastInputFile, 0, 1),
      I("RemindAnnualUpdates", &Settings::RemindAnnualUpdates, 0, 1),
      I("CopyExampleFiles", &Settings::CopyExampleFiles, 0, 1, "1"),
      S("DataPath", &Settings::DataPath, Rule::DataPath),
      S("FileExtension", &Settings::FileExtension, Rule::FileExt),
      S("ExternalEditor", &Settings::ExternalEditor),
      S("UpdateBaseUrl", &Settings::UpdateBaseUrl),
      S("UpdatePublicKey", &Settings::UpdatePublicKey),
  };
  return keys;
}

const std::vector<Key>& textBrowseKeys() {
  static const std::vector<Key> keys = {
      S("BrowseFontName", &Settings::BrowseFontName, Rule::FontName),
      F("BrowseFontSize", &Settings::BrowseFontSize, 7, 24),
      I("BrowseFontBold", &Settings::BrowseFontBold, -1, 0),
      I("BrowseFontItalic", &Settings::BrowseFontItalic, -1, 0),
      S("BrowseDefaultFilter", &Settings::BrowseDefaultFilter),
      I("BrowseUseNotepad", &Settings::BrowseUseNotepad, 0, 1),
  };
  return keys;
}

const std::vector<Key>& graphKeys() {
  static const std::vector<Key> keys = {
      I("GraphSetParams", &Settings::GraphSetParams, 0, 1),
      I("GridStyle", &Settings::GridStyle, 0, 3),
      I("GraphStyle", &Settings::GraphStyle, 1, 3),
      I("CurveLegend", &Settings::CurveLegend, 0, 1),
      I("SymbolSize", &Settings::SymbolSize, 3, 20),
      I("GraphUnits", &Settings::GraphUnits, 0, 1),
      S("GraphTitle", &Settings::GraphTitle),
  };
  return keys;
}

const std::vector<Key>& teskOptionKeys() {
  static const std::vector<Key> keys = [] {
    Key cellEnglish{"CellSizeEnglish",
                    &Settings::CellSizeEnglish,
                    nullptr,
                    nullptr,
                    Rule::CellEnglish,
                    0,
                    0,
                    "2"};
    Key cellMetric{"CellSizeMetric",
                   nullptr,
                   &Settings::CellSizeMetric,
                   nullptr,
                   Rule::CellMetric,
                   0,
                   0,
                   "0.5"};
    return std::vector<Key>{
        I("OutputStrUnits", &Settings::OutputStrUnits, 0, 1),
        I("OutputStrGradUnits", &Settings::OutputStrGradUnits, 0, 1),
        I("ShowInputScreenOnLoad", &Settings::ShowInputScreenOnLoad, 0, 1),
        I("IssueWarningCancel", &Settings::IssueWarningCancel, 0, 1, "1"),
        I("ViewChildWindow", &Settings::ViewChildWindow, 0, 1, "1"),
        I("PrintModuleHeader", &Settings::PrintModuleHeader, 0, 1, "1"),
        I("PlotEntryDims", &Settings::PlotEntryDims, 0, 1, "1"),
        I("PlotXcutDims", &Settings::PlotXcutDims, 0, 1, "1"),
        I("PlotGobDims", &Settings::PlotGobDims, 0, 1, "1"),
        I("PlotSingleXcutDims", &Settings::PlotSingleXcutDims, 0, 1, "1"),
        I("PlotGobExtLoose", &Settings::PlotGobExtLoose, 0, 1, "1"),
        F("PlotRangeMin", &Settings::PlotRangeMin, 0, 150, "100"),
        F("PlotRangeMax", &Settings::PlotRangeMax, 0, 150, "150"),
        I("PrintPlotReminder", &Settings::PrintPlotReminder, 0, 1, "1"),
        I("PlotGobLengthShort", &Settings::PlotGobLengthShort, 0, 1, "1"),
        I("PlotBeltLWEntryOne", &Settings::PlotBeltLWEntryOne, 0, 1, "1"),
        I("PlotSSstress", &Settings::PlotSSstress, 0, 1, "0"),
        I("AskOfficeInstall", &Settings::AskOfficeInstall, 0, 1, "1"),
        I("RoundTESKSF", &Settings::RoundTESKSF, 0, 2, "0"),
        I("ProjectMining", &Settings::ProjectMining, 0, 1, "0"),
        I("ProjectPillarRec", &Settings::ProjectPillarRec, 0, 1, "0"),
        I("ProjectMultiSeam", &Settings::ProjectMultiSeam, 0, 1, "0"),
        I("OverburdenModel", &Settings::OverburdenModel, 0, 1, "0"),
        cellEnglish,
        cellMetric,
        I("Ruv2DViewProgress", &Settings::Ruv2DViewProgress, 0, 1, "0"),
        I("Ruv2DViewProgOutput", &Settings::Ruv2DViewProgOutput, 0, 1, "0"),
        I("Ruv2DViewOutput", &Settings::Ruv2DViewOutput, 0, 1, "0"),
        I("iOptDir", &Settings::iOptDir, 0, 3, "1"),
        I("DefaultCMRR", &Settings::DefaultCMRR, 25, 75, "35"),
        I("DefaultCMRRRegion", &Settings::DefaultCMRRRegion, 0, 5, "0"),
        I("DefaultCMRROption", &Settings::DefaultCMRROption, 0, 7, "0"),
    };
  }();
  return keys;
}

constexpr std::string_view sectionName(int16_t which) {
  switch (which) {
    case SettingsSectionNo:
      return "Settings";
    case FileMenuSection:
      return "FileMenu";
    case TextBrowseSection:
      return "TextBrowse";
    case GraphSection:
      return "Graph";
    case TeskOptionsSection:
      return "TESKOptions";
    default:
      return "";
  }
}

const std::vector<Key>* keysOf(int16_t which) {
  switch (which) {
    case SettingsSectionNo:
      return &settingsKeys();
    case TextBrowseSection:
      return &textBrowseKeys();
    case GraphSection:
      return &graphKeys();
    case TeskOptionsSection:
      return &teskOptionKeys();
    default:
      return nullptr;
  }
}

// The leading number of a text; a number beyond what a double holds counts
// as not finite, which every rule below treats as out of range.
double numberOf(const std::string& text) {
  try {
    return ParseLeadingNumber(text);
  } catch (const std::exception&) {
    return std::numeric_limits<double>::infinity();
  }
}

// Rounded half to even; a value beyond 16 bits gives the fall-back.
int16_t toInt16(double v, int16_t fallBack) {
  if (!std::isfinite(v)) return fallBack;
  try {
    return RoundToInt16(v);
  } catch (const std::exception&) {
    return fallBack;
  }
}

std::string readDataPath(const std::string& text, const Settings& s) {
  if (text.empty() || text == "0") return s.UserDataPath;
  std::string path = text;
  size_t a = path.find_first_not_of(" \t");
  size_t b = path.find_last_not_of(" \t");
  std::string trimmed = a == std::string::npos ? std::string() : path.substr(a, b - a + 1);
  if (trimmed.empty() || trimmed.back() != '/') path = trimmed + '/';
  return ValidPath(path, true) ? path : s.UserDataPath;
}

void readKey(const IniDocument& doc, std::string_view section, const Key& k, Settings& s) {
  std::string text = doc.value(section, k.name).value_or(std::string());
  if (text.empty() && k.readDefault) text = *k.readDefault;
  if (k.text) {
    switch (k.rule) {
      case Rule::FontName:
        s.*k.text = text.empty() ? s.DefaultScreenFont : text;
        break;
      case Rule::DataPath:
        s.*k.text = readDataPath(text, s);
        break;
      case Rule::FileExt:
        s.*k.text = text == "0" ? std::string(DefaultExtension) : text;
        break;
      default:
        s.*k.text = text;
        break;
    }
    return;
  }
  const double v = numberOf(text);
  switch (k.rule) {
    case Rule::Ranged:
      if (k.i16)
        s.*k.i16 = LimitValue(toInt16(v, int16_t(k.lo)), k.lo, k.hi);
      else
        s.*k.f32 = float(LimitValue(v, k.lo, k.hi));
      break;
    case Rule::CellEnglish: {
      int16_t n = toInt16(v, 2);
      s.*k.i16 = n <= 0 ? int16_t(2) : n;
      break;
    }
    case Rule::CellMetric:
      s.*k.f32 =
          (std::isfinite(v) && v > 0 && v <= std::numeric_limits<float>::max()) ? float(v) : 0.5f;
      break;
    default:
      if (k.i16) s.*k.i16 = toInt16(v, 0);
      break;
  }
}

void writeKey(IniDocument& doc, std::string_view section, const Key& k, const Settings& s) {
  if (k.text)
    doc.set(section, k.name, s.*k.text);
  else if (k.i16)
    doc.set(section, k.name, IniValueText(s.*k.i16));
  else if (k.name == "DisplayFontSize" || k.name == "BrowseFontSize")
    doc.set(section, k.name, IniValueText(ClampFontSize(s.*k.f32)));
  else
    doc.set(section, k.name, IniValueText(s.*k.f32));
}

std::string entryKey(const char* prefix, int i) { return prefix + std::to_string(i); }

void readFileMenu(const IniDocument& doc, Settings& s) {
  const std::string_view sec = sectionName(FileMenuSection);
  s.MaxLastFiles = LimitValue(toInt16(numberOf(doc.value(sec, "MaxLastFiles").value_or("")), -1), 0,
                              MaxRecentFiles);
  for (int i = 1; i <= s.MaxLastFiles; ++i) {
    s.LastFile[i - 1] = doc.value(sec, entryKey("LastFile", i)).value_or("");
    s.LastFileMode[i - 1] =
        toInt16(numberOf(doc.value(sec, entryKey("LastFileMode", i)).value_or("")), 0);
    s.LastFileLong[i - 1] = doc.value(sec, entryKey("LastFileLong", i)).value_or("");
  }
}

void writeFileMenu(IniDocument& doc, const Settings& s) {
  const std::string_view sec = sectionName(FileMenuSection);
  doc.set(sec, "MaxLastFiles", IniValueText(s.MaxLastFiles));
  const int n = std::clamp<int>(s.MaxLastFiles, 0, MaxRecentFiles);
  for (int i = 1; i <= n; ++i) {
    doc.set(sec, entryKey("LastFile", i), s.LastFile[i - 1]);
    doc.set(sec, entryKey("LastFileMode", i), IniValueText(s.LastFileMode[i - 1]));
    doc.set(sec, entryKey("LastFileLong", i), s.LastFileLong[i - 1]);
  }
}

void readSection(const IniDocument& doc, int16_t which, Settings& s) {
  if (which == FileMenuSection) {
    readFileMenu(doc, s);
    return;
  }
  const auto* keys = keysOf(which);
  if (!keys) return;
  for (const Key& k : *keys) readKey(doc, sectionName(which), k, s);
  if (which == GraphSection)
    for (int i = 0; i < StoredAxisTitles; ++i) {
      s.XAxisTitle[i] = doc.value("Graph", entryKey("XAxisTitle", i)).value_or("");
      s.YAxisTitle[i] = doc.value("Graph", entryKey("YAxisTitle", i)).value_or("");
    }
}

void writeSection(IniDocument& doc, int16_t which, const Settings& s) {
  if (which == FileMenuSection) {
    writeFileMenu(doc, s);
    return;
  }
  const auto* keys = keysOf(which);
  if (!keys) return;
  for (const Key& k : *keys) writeKey(doc, sectionName(which), k, s);
  if (which == GraphSection) {
    for (int i = 0; i < StoredAxisTitles; ++i)
      doc.set("Graph", entryKey("XAxisTitle", i), s.XAxisTitle[i]);
    for (int i = 0; i < StoredAxisTitles; ++i)
      doc.set("Graph", entryKey("YAxisTitle", i), s.YAxisTitle[i]);
  }
}

bool saveDocument(const IniDocument& doc) {
  const Settings& s = settings();
  if (SaveIniFile(s.IniFileName, doc)) return true;
  AddHistory("Settings file could not be written: " + s.IniFileName.string());
  return false;
}

bool inSelection(int16_t which, int16_t section) {
  return which == AllSections || which == section;
}

// One replacement of the file holding the chosen sections (and the version).
bool saveSections(int16_t which, bool withVersion, bool fresh) {
  Settings& s = settings();
  AddHistory("Saving default settings to file: " + s.IniFileName.string());
  if (which < AllSections || which > TeskOptionsSection) return true;
  IniDocument doc = fresh ? IniDocument() : LoadIniFile(s.IniFileName);
  if (withVersion) doc.set("Version", "INIFileVersion", s.IniVersionRead);
  for (int16_t sec = SettingsSectionNo; sec <= TeskOptionsSection; ++sec)
    if (inSelection(which, sec)) writeSection(doc, sec, s);
  return saveDocument(doc);
}

// A new file with the version and every section, as the values stand.
bool createFile() {
  settings().IniVersionRead = std::string(IniVersionCurrent);
  return saveSections(AllSections, true, true);
}

}  // namespace

Settings& settings() {
  static Settings values;
  return values;
}

void ResetSettings(const std::string& userDataPath, const std::string& defaultScreenFont) {
  Settings& s = settings();
  s = Settings{};
  s.UserDataPath = userDataPath;
  s.DataPath = userDataPath;
  s.IniFileName = std::filesystem::path(userDataPath) / (std::string(ProgramShortName) + ".INI");
  s.DefaultScreenFont = defaultScreenFont;
  s.DisplayFontName = defaultScreenFont;
  s.BrowseFontName = defaultScreenFont;
}

int16_t LimitValue(double value, double min, double max) {
  const double v = (std::isfinite(value) && value >= min && value <= max) ? value : min;
  return toInt16(v, int16_t(min));
}

float ClampFontSize(double size) {
  if (!std::isfinite(size)) return 7;
  return float(toInt16(std::clamp(size, 7.0, 24.0), 7));
}

std::string ReadINIVersion() {
  Settings& s = settings();
  s.IniVersionRead = LoadIniFile(s.IniFileName).value("Version", "INIFileVersion").value_or("");
  return s.IniVersionRead;
}

void ReadSettings(int16_t which) {
  if (which < SettingsSectionNo || which > TextBrowseSection) return;
  readSection(LoadIniFile(settings().IniFileName), which, settings());
}

bool WriteSettings(int16_t which) {
  if (which < SettingsSectionNo || which > TextBrowseSection) return true;
  IniDocument doc = LoadIniFile(settings().IniFileName);
  writeSection(doc, which, settings());
  return saveDocument(doc);
}

void GetDefaultSettings() {
  Settings& s = settings();
  const IniDocument doc = LoadIniFile(s.IniFileName);
  for (int16_t sec = SettingsSectionNo; sec <= TeskOptionsSection; ++sec) readSection(doc, sec, s);
  if (s.PlotRangeMin == s.PlotRangeMax) {
    s.PlotRangeMin = 50;
    s.PlotRangeMax = 150;
    SaveDefaultSettings(TeskOptionsSection);
  }
}

void ApplyHistorySettings() {
  History().DisplayHistoryWin = settings().DisplayHistoryWin;
  History().MaxDisplaySize = settings().MaxDisplaySize;
}

bool SaveDefaultSettings(int16_t which) { return saveSections(which, false, false); }

SettingsStart LoadSettingsAtStartup() {
  Settings& s = settings();
  std::error_code ec;
  SettingsStart outcome = SettingsStart::Read;
  if (!FileExists(s.IniFileName.string())) {
    if (!createFile()) return SettingsStart::InMemory;
    outcome = SettingsStart::Created;
  } else if (ReadINIVersion() != IniVersionCurrent && s.ResetIniOnVersion) {
    std::error_code sizeError;
    if (std::filesystem::file_size(s.IniFileName, sizeError) > kMaxWholeFileBytes && !sizeError)
      AddHistory("Settings file too large to be read: " + s.IniFileName.string());
    // An old layout is dropped. When it cannot be deleted, one attempt to
    // write the new layout over it; when that fails too, the file is not read.
    std::filesystem::remove(s.IniFileName, ec);
    if (!createFile()) return SettingsStart::InMemory;
    outcome = SettingsStart::Replaced;
  }
  GetDefaultSettings();
  s.RoundTESKSF = 0;
  return outcome;
}

}  // namespace tesk
