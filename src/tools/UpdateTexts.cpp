/*
 * Builds the update dialog's and update failures' messages by joining fixed wording with the
 * caller's values. The functions keep no state and check nothing; paths go through QuotedName,
 * while reasons are added as they come.
 */
#include "tools/UpdateTexts.h"
#include "services/Messages.h"

namespace tesk::update_texts {

std::string ReleaseAgeText(long long days) {
  // The chain joins from left to right, so to_string's result makes everything after it a
  // std::string; two bare literals at the front would not compile.
  return "This version was released " + std::to_string(days) + " days ago. " +
         "Although major updates may not be scheduled, interim updates may be released with bug "
         "fixes. " +
         "Check for an updated version by visiting the program web page below or click on 'Check "
         "for updates'.  " +
         "\r\n\r\n" + "You may manually update " +
         "the program by downloading and installing the new setup file.";
}

std::string ProgramInfoText(std::string_view dottedVersion, std::string_view releaseDate) {
  // The views are turned into std::string because operator+ does not join a string and a
  // string_view before C++26.
  return "Current Program Version: " + std::string(dottedVersion) + "\r\n" +
         "Current Revision Date: " + std::string(releaseDate);
}

std::string ServerVersionText(std::string_view server, std::string_view running) {
  return "Server Version: " + std::string(server) + " / Current Version: " + std::string(running);
}

std::string SetupNotFound(std::string_view path) {
  return "Update file: " + QuotedName(path) + " not found";
}

std::string SetupNotDownloaded(std::string_view path, std::string_view reason) {
  return "Update file: " + QuotedName(path) + " could not be downloaded: " + std::string(reason);
}

std::string SetupNotVerified(std::string_view path, std::string_view reason) {
  // The reason ends the sentence, so it should be a lower-case phrase without a full stop, like
  // "the signature does not match".
  return "Update file: " + QuotedName(path) +
         " could not be verified and was not started: " + std::string(reason);
}

std::string SetupChanged(std::string_view path, std::string_view reason) {
  // Suits the reasons VerifiedSetup::unchanged() returns, which name the file concerned
  // themselves.
  return "Update file: " + QuotedName(path) +
         " changed after it was verified and was not started: " + std::string(reason);
}

std::string SetupNotStarted(std::string_view path) {
  return "Update file: " + QuotedName(path) + " could not be started";
}

}  // namespace tesk::update_texts
