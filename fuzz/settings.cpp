// Settings-file reader: whatever the file holds, every ranged preference reads back inside its
// range, and the document the file parses to is written and parsed again unchanged.
#include "Harness.h"
#include "services/IniFile.h"
#include "services/Settings.h"

using namespace tesk;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::Folder folder;
  ResetSettings(folder.path().string() + "/", "Sans");
  const Settings& s = settings();
  folder.Write(s.IniFileName.filename().string(), data, size);

  const auto entered = folder.Enter();
  GetDefaultSettings();
  FUZZ_REQUIRE(s.DefaultUnits == 0 || s.DefaultUnits == 1);
  FUZZ_REQUIRE(s.MaxDisplaySize >= 4096 && s.MaxDisplaySize <= 16384);
  FUZZ_REQUIRE(s.DisplayFontSize >= 7 && s.DisplayFontSize <= 24);
  FUZZ_REQUIRE(s.BrowseFontSize >= 7 && s.BrowseFontSize <= 24);
  FUZZ_REQUIRE(s.MaxLastFiles >= 0 && s.MaxLastFiles <= MaxRecentFiles);
  FUZZ_REQUIRE(s.SymbolSize >= 3 && s.SymbolSize <= 20);
  FUZZ_REQUIRE(s.PlotRangeMin >= 0 && s.PlotRangeMax <= 150 && s.PlotRangeMin != s.PlotRangeMax);
  FUZZ_REQUIRE(s.DefaultCMRR >= 25 && s.DefaultCMRR <= 75);
  FUZZ_REQUIRE(s.CellSizeEnglish > 0 && s.CellSizeMetric > 0);

  const std::string text = LoadIniFile(s.IniFileName).text();
  FUZZ_REQUIRE(IniDocument::parse(text).text() == text);
  folder.ExpectOnly({s.IniFileName.filename().string()});
  return 0;
}
