/*
 * Turns the version file's text into a checked version, compares it with the running one and forms
 * the setup's file name from it. ReadServerVersion only extracts text; IsNewerVersion and
 * SetupFileName each validate it themselves.
 */
#include "tools/UpdateVersion.h"

#include "services/SequentialFile.h"
#include "services/TextFormat.h"

#include <algorithm>
#include <cstdint>

namespace tesk {

UpdateState& Updates() {
  // Built on the first call and shared by all callers, so a changed limit applies everywhere at
  // once.
  static UpdateState state;
  return state;
}

std::string ReadServerVersion(std::string_view body) {
  SequentialReader reader{std::string(body)};
  std::string item = reader.readItem().value_or(std::string());
  // LF goes first because it stands last: "1004\r\n" becomes "1004".
  if (item.size() > 1 && item.back() == '\n') item.pop_back();
  if (item.size() > 1 && item.back() == '\r') item.pop_back();
  return item;
}

bool IsValidServerVersion(std::string_view version) {
  return version.size() >= 3 && version.size() <= 9 &&
         std::all_of(version.begin(), version.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string RunningVersionText() { return GetVersion(false); }

namespace {

std::int64_t versionNumber(std::string_view digits) {
  // Nine digits at most from the server fit easily in 64 bits.
  std::int64_t n = 0;
  for (char c : digits) n = n * 10 + (c - '0');
  return n;
}

}  // namespace

bool IsNewerVersion(std::string_view server, std::string_view running) {
  // Must precede versionNumber, which does not check its characters.
  if (!IsValidServerVersion(server)) return false;
  // The running text is the program's own, always digits.
  return versionNumber(server) > versionNumber(running);
}

std::string SetupFileName(std::string_view exeNameUpper, std::string_view serverVersion) {
  // "ABC" and "1004" give "ABC1004.run"; a slash in the program name would point into another
  // folder.
  if (!IsValidServerVersion(serverVersion) || exeNameUpper.empty() ||
      exeNameUpper.find('/') != std::string_view::npos)
    return {};
  return std::string(exeNameUpper) + std::string(serverVersion) + ".run";
}

std::string ServerCurrentLine(std::string_view server, std::string_view running) {
  return "Server/Current: " + std::string(server) + "/" + std::string(running);
}

}  // namespace tesk
