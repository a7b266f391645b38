#pragma once
// The update site's version file and the rule by which a release counts as newer.
// The file is read in memory; only its first item counts. A version is the major and minor
// number and the two-digit revision run together ("1004" for 1.0.04).
#include <string>
#include <string_view>

namespace tesk {

// Name of the version file in the update folder.
inline constexpr std::string_view VersionFile = "teskruv_version.txt";

// Release date of the running version.
inline constexpr int ReleaseYear = 2023;
inline constexpr int ReleaseMonth = 2;
inline constexpr int ReleaseDay = 10;

// Process-wide state of the update road.
struct UpdateState {
  // True while the start-up check drives the update dialog.
  bool AutoInstall = false;
  // Limits of the version-file transfer: bytes, and milliseconds without progress (also the
  // longest the whole transfer may take).
  long long VersionMaxBytes = 64 * 1024;
  int VersionTimeoutMs = 10000;
  // The start-up check's version file: the longest it may hold the main window back.
  int StartupTimeoutMs = 2000;
  // Limits of the setup transfer: the read limit of a 16-bit read counter (32767 reads of at
  // most 16384 bytes, just under 512 MiB), milliseconds without progress, and the longest the
  // whole transfer may take (a server sending a byte now and then never trips the first).
  long long SetupMaxBytes = 32767LL * 16384;
  int SetupTimeoutMs = 30000;
  int SetupDeadlineMs = 30 * 60 * 1000;

  void reset() { *this = UpdateState{}; }
};
UpdateState& Updates();

// The first item of the version file's text (the program's list-input rule: blanks skipped, a
// quoted item to its closing quote, else to a comma or line end), then one trailing LF and one
// trailing CR dropped when the item is longer than one character. "" when there is none.
std::string ReadServerVersion(std::string_view body);

// A usable version: 3 to 9 decimal digits and nothing else.
bool IsValidServerVersion(std::string_view version);

// The running program's version in the file's layout ("1004").
std::string RunningVersionText();

// True when `server` is a usable version greater, as a number, than `running`.
bool IsNewerVersion(std::string_view server, std::string_view running);

// The setup program's file name: the program name in capitals, the digits and ".run"; "" for a
// version that is not usable, so no server text reaches a path.
std::string SetupFileName(std::string_view exeNameUpper, std::string_view serverVersion);

// The history line of the start-up check: "Server/Current: " server "/" running.
std::string ServerCurrentLine(std::string_view server, std::string_view running);

}  // namespace tesk
