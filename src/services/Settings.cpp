#include "services/Settings.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "services/AppError.h"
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

// The text a key is written with.
std::string keyText(const Key& k, const Settings& s) {
  if (k.text) return s.*k.text;
  if (k.i16) return IniValueText(s.*k.i16);
  if (k.name == "DisplayFontSize" || k.name == "BrowseFontSize")
    return IniValueText(ClampFontSize(s.*k.f32));
  return IniValueText(s.*k.f32);
}

// True when the text can be written so that the reader takes it back. A name (of a file or
// folder) holding a control character cannot: written otherwise it would stand for another name.
// Other texts have their line breaks written as blanks (IniSafeValue); any other control character
// keeps them out too.
bool writableText(std::string_view text, bool name) {
  return name ? IniValueWritable(text) : IniValueWritable(IniSafeValue(text));
}

// Sets the key in the document, or, given the values the file held when this copy last read or
// wrote it (`known`), only when this copy changed it since: a value another copy of the program
// wrote in the meantime then stays. A text that cannot be written is left out, its old value
// kept, and the history says so.
void writeText(IniDocument& doc, std::string_view section, const std::string& key,
               const std::string& text, const std::optional<std::string>& known,
               bool name = false) {
  if (known && *known == text) return;
  if (writableText(text, name)) {
    doc.set(section, key, text);
    return;
  }
  AddHistory("Settings file: " + key + " was not saved (its value holds a control character)");
}

void writeKey(IniDocument& doc, std::string_view section, const Key& k, const Settings& s,
              const Settings* known) {
  writeText(doc, section, k.name, keyText(k, s),
            known ? std::optional(keyText(k, *known)) : std::nullopt, k.rule == Rule::DataPath);
}

std::string entryKey(const char* prefix, int i) { return prefix + std::to_string(i); }

// File names keep their own bytes: a name that is not UTF-8 must name its file again.
void readFileMenu(const IniDocument& doc, Settings& s) {
  const std::string_view sec = sectionName(FileMenuSection);
  s.MaxLastFiles = LimitValue(toInt16(numberOf(doc.value(sec, "MaxLastFiles").value_or("")), -1), 0,
                              MaxRecentFiles);
  for (int i = 1; i <= s.MaxLastFiles; ++i) {
    s.LastFile[i - 1] = doc.rawValue(sec, entryKey("LastFile", i)).value_or("");
    s.LastFileMode[i - 1] =
        toInt16(numberOf(doc.value(sec, entryKey("LastFileMode", i)).value_or("")), 0);
    s.LastFileLong[i - 1] = doc.rawValue(sec, entryKey("LastFileLong", i)).value_or("");
  }
}

struct RecentEntry {
  std::string name, path;
  int16_t mode = 0;
};

std::vector<RecentEntry> recentList(const Settings& s) {
  std::vector<RecentEntry> list;
  for (int i = 0; i < std::clamp<int>(s.MaxLastFiles, 0, MaxRecentFiles); ++i)
    list.push_back({s.LastFile[i], s.LastFileLong[i], s.LastFileMode[i]});
  return list;
}

bool operator==(const RecentEntry& a, const RecentEntry& b) {
  return a.name == b.name && a.path == b.path && a.mode == b.mode;
}

void setRecentList(Settings& s, const std::vector<RecentEntry>& list) {
  s.MaxLastFiles = int16_t(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    s.LastFile[i] = list[i].name;
    s.LastFileLong[i] = list[i].path;
    s.LastFileMode[i] = list[i].mode;
  }
}

// When another copy of the program wrote the list since this copy last read or wrote it, the
// list becomes this copy's own opens first, then the file's entries, without repeats, cut to the
// list's size. Otherwise the list stays as this copy holds it.
void mergeRecentFiles(const IniDocument& doc, Settings& s, const Settings& known) {
  Settings onDisk = known;
  readFileMenu(doc, onDisk);
  if (recentList(onDisk) == recentList(known)) return;
  std::vector<RecentEntry> merged;
  const auto add = [&merged](const RecentEntry& e) {
    const bool listed = std::any_of(merged.begin(), merged.end(),
                                    [&e](const RecentEntry& m) { return m.path == e.path; });
    if (!listed && merged.size() < size_t(MaxRecentFiles)) merged.push_back(e);
  };
  for (const RecentEntry& e : recentList(s))
    if (std::find(s.OpenedHere.begin(), s.OpenedHere.end(), e.path) != s.OpenedHere.end()) add(e);
  for (const RecentEntry& e : recentList(onDisk)) add(e);
  setRecentList(s, merged);
}

// An entry whose name holds a control character (only a hand-edited file can give one) is left
// out; the others keep their order.
void writeFileMenu(IniDocument& doc, const Settings& s) {
  const std::string_view sec = sectionName(FileMenuSection);
  std::vector<RecentEntry> list = recentList(s);
  std::erase_if(list, [](const RecentEntry& e) {
    return !writableText(e.name, true) || !writableText(e.path, true);
  });
  doc.set(sec, "MaxLastFiles", IniValueText(int16_t(list.size())));
  for (int i = 1; i <= int(list.size()); ++i) {
    doc.set(sec, entryKey("LastFile", i), list[i - 1].name);
    doc.set(sec, entryKey("LastFileMode", i), IniValueText(list[i - 1].mode));
    doc.set(sec, entryKey("LastFileLong", i), list[i - 1].path);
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

// Writes the section; given `known` (see writeText), only what this copy changed, and the
// recent-file list merged with the file's.
void writeSection(IniDocument& doc, int16_t which, Settings& s, const Settings* known) {
  if (which == FileMenuSection) {
    if (known) mergeRecentFiles(doc, s, *known);
    writeFileMenu(doc, s);
    return;
  }
  const auto* keys = keysOf(which);
  if (!keys) return;
  for (const Key& k : *keys) writeKey(doc, sectionName(which), k, s, known);
  if (which == GraphSection) {
    const auto titles = [&](const char* prefix, auto member) {
      for (int i = 0; i < StoredAxisTitles; ++i)
        writeText(doc, "Graph", entryKey(prefix, i), (s.*member)[i],
                  known ? std::optional((known->*member)[i]) : std::nullopt);
    };
    titles("XAxisTitle", &Settings::XAxisTitle);
    titles("YAxisTitle", &Settings::YAxisTitle);
  }
}

// Copies the values of one section.
void copySection(int16_t which, const Settings& from, Settings& to) {
  if (which == FileMenuSection) {
    setRecentList(to, recentList(from));
    return;
  }
  const auto* keys = keysOf(which);
  if (!keys) return;
  for (const Key& k : *keys) {
    if (k.text) to.*k.text = from.*k.text;
    if (k.i16) to.*k.i16 = from.*k.i16;
    if (k.f32) to.*k.f32 = from.*k.f32;
  }
  if (which == GraphSection) {
    to.XAxisTitle = from.XAxisTitle;
    to.YAxisTitle = from.YAxisTitle;
  }
}

// The values the file held when this copy last read or wrote them.
Settings& knownValues() {
  static Settings values;
  return values;
}

// The settings file read once: its contents, or why it cannot be read (too large, unreadable,
// or not text, so not a settings file). No file at all reads as empty.
struct IniRead {
  std::string bytes;
  std::string unreadable;  // "" when it could be read
};

IniRead readIni(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return {};
  IniRead read;
  try {
    read.bytes = ReadFileBytes(file);
  } catch (const FileTooLargeError& e) {
    read.unreadable = "it is too large (" + std::to_string(e.size()) + " bytes; at most " +
                      std::to_string(e.limit()) + " are read)";
    return read;
  } catch (const AppError& e) {
    read.unreadable = e.description();
    return read;
  }
  if (!IniTextReadable(read.bytes)) read.unreadable = "it is not a settings file";
  return read;
}

// The file as it is on disk now: empty when missing, nothing when it cannot be read (it is then
// never written over).
std::optional<IniDocument> currentDocument() {
  const Settings& s = settings();
  if (!s.IniWritable) return std::nullopt;
  IniRead read = readIni(s.IniFileName);
  if (!read.unreadable.empty()) return std::nullopt;
  return IniDocument::parse(std::move(read.bytes));
}

// True when `key` is `prefix` followed by a number first..last.
bool numberedKey(std::string_view key, std::string_view prefix, int first, int last) {
  for (int i = first; i <= last; ++i)
    if (IniSameName(key, entryKey(std::string(prefix).c_str(), i))) return true;
  return false;
}

// The keys this program reads: what a settings file that would grow too large keeps.
bool isSettingsKey(std::string_view section, std::string_view key) {
  if (IniSameName(section, "Version")) return IniSameName(key, "INIFileVersion");
  for (int16_t sec = SettingsSectionNo; sec <= TeskOptionsSection; ++sec) {
    if (!IniSameName(section, sectionName(sec))) continue;
    if (sec == FileMenuSection)
      return IniSameName(key, "MaxLastFiles") || numberedKey(key, "LastFile", 1, MaxRecentFiles) ||
             numberedKey(key, "LastFileMode", 1, MaxRecentFiles) ||
             numberedKey(key, "LastFileLong", 1, MaxRecentFiles);
    if (sec == GraphSection && (numberedKey(key, "XAxisTitle", 0, StoredAxisTitles - 1) ||
                                numberedKey(key, "YAxisTitle", 0, StoredAxisTitles - 1)))
      return true;
    const auto* keys = keysOf(sec);
    return keys && std::any_of(keys->begin(), keys->end(),
                               [&](const Key& k) { return IniSameName(key, k.name); });
  }
  return false;
}

bool saveDocument(const std::optional<IniDocument>& doc) {
  const Settings& s = settings();
  std::string why;
  if (doc && SaveIniFile(s.IniFileName, *doc, isSettingsKey, &why)) return true;
  AddHistory("Settings file could not be written: " + QuotedName(s.IniFileName.string()) +
             (why.empty() ? "" : " (" + why + ")"));
  return false;
}

bool inSelection(int16_t which, int16_t section) {
  return which == AllSections || which == section;
}

// One replacement of the file holding the chosen sections (and the version). A fresh file gets
// every value; an existing one, as it is on disk then, only the values this copy changed.
bool saveSections(int16_t which, bool withVersion, bool fresh) {
  Settings& s = settings();
  AddHistory("Saving default settings to file: " + QuotedName(s.IniFileName.string()));
  if (which < AllSections || which > TeskOptionsSection) return true;
  std::optional<IniDocument> doc = fresh && s.IniWritable ? IniDocument() : currentDocument();
  if (!doc) return saveDocument(doc);
  const Settings* known = fresh || doc->empty() ? nullptr : &knownValues();
  if (withVersion) doc->set("Version", "INIFileVersion", s.IniVersionRead);
  for (int16_t sec = SettingsSectionNo; sec <= TeskOptionsSection; ++sec)
    if (inSelection(which, sec)) writeSection(*doc, sec, s, known);
  if (!saveDocument(doc)) return false;
  for (int16_t sec = SettingsSectionNo; sec <= TeskOptionsSection; ++sec)
    if (inSelection(which, sec)) copySection(sec, s, knownValues());
  return true;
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
  knownValues() = s;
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

void GetDefaultSettings() {
  Settings& s = settings();
  const IniDocument doc = LoadIniFile(s.IniFileName);
  for (int16_t sec = SettingsSectionNo; sec <= TeskOptionsSection; ++sec) {
    readSection(doc, sec, s);
    copySection(sec, s, knownValues());
  }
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

namespace {

// Moves the file to the first free name <file>.unreadable, <file>.unreadable-2, ... (never over
// another file); the name it got, or "" when it could not be moved.
std::string keepAside(const std::filesystem::path& file) {
  for (int n = 1; n <= 100; ++n) {
    std::string kept = file.string() + ".unreadable";
    if (n > 1) kept.append("-").append(std::to_string(n));
    if (::link(file.c_str(), kept.c_str()) == 0) {
      if (::unlink(file.c_str()) == 0) return kept;
      ::unlink(kept.c_str());
      return "";
    }
    if (errno != EEXIST) return "";
  }
  return "";
}

}  // namespace

SettingsStart LoadSettingsAtStartup() {
  Settings& s = settings();
  std::error_code ec;
  SettingsStart outcome = SettingsStart::Read;
  s.IniUnreadable.clear();
  s.IniKeptAs.clear();
  if (const std::string reason = readIni(s.IniFileName).unreadable; !reason.empty()) {
    // What the file holds may matter to the user: it is kept under another name and a new file
    // is made; when it cannot be moved, it is left alone and this run saves no settings.
    AddHistory("Settings file could not be read: " + QuotedName(s.IniFileName.string()));
    s.IniUnreadable = reason;
    s.IniKeptAs = keepAside(s.IniFileName);
    if (s.IniKeptAs.empty()) {
      s.IniWritable = false;
      s.IniVersionRead = std::string(IniVersionCurrent);
      return SettingsStart::InMemory;
    }
    if (!createFile()) return SettingsStart::InMemory;
    outcome = SettingsStart::KeptAside;
  } else if (!FileExists(s.IniFileName.string())) {
    if (!createFile()) return SettingsStart::InMemory;
    outcome = SettingsStart::Created;
  } else if (ReadINIVersion() != IniVersionCurrent && s.ResetIniOnVersion) {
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

std::string SettingsStartNotice() {
  const Settings& s = settings();
  if (s.IniUnreadable.empty()) return "";
  std::string text = "The settings file could not be read: " + s.IniFileName.string() + "\r\n(" +
                     s.IniUnreadable + ").\r\n";
  if (!s.IniKeptAs.empty())
    return text + "It was kept as " + s.IniKeptAs +
           " and a new settings file with the default settings was made.";
  return text +
         "It was left as it is; the program runs with the default settings and saves no "
         "settings in this session.";
}

}  // namespace tesk
