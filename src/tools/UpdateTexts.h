#pragma once
// The texts of the update check and the program-updates dialog, as the program shows them.
#include <string>
#include <string_view>

namespace tesk::update_texts {

inline constexpr std::string_view StartupPrompt =
    "A new TESK version is available. \r\n\r\n"
    "Note that in order to download and install you may need administrator priviledges and/or "
    "Windows may ask "
    "you for permission to do so. \r\n\r\n"
    "Proceed with Download and Install?";
inline constexpr std::string_view DialogTag = "Program Updates";
inline constexpr std::string_view VersionAvailable = "Version Available: ";
inline constexpr std::string_view ConnectionFailed = "Internet Connection Failed";
inline constexpr std::string_view NoSiteConfigured = "No update site configured";
inline constexpr std::string_view InvalidVersion =
    "Invalid information for new version. Check with developer.";
inline constexpr std::string_view UpToDate = "Program is up to date";
inline constexpr std::string_view DownloadQuestion = "A new version is available. Download?";
inline constexpr std::string_view DownloadCompleted = "Download completed. Program at: ";
inline constexpr std::string_view ClosingNotice =
    "TESKRUV will now close to install the new update. You may be asked to grant permission to "
    "Windows to allow "
    "installation of the new version. ";
inline constexpr std::string_view TransferCancelled = "Cancelled";
inline constexpr std::string_view NoDownloadFolder = "the Downloads folder cannot be used";
inline constexpr std::string_view DisableCheck = "Disable check for program updates";
inline constexpr std::string_view WebPageLabel = "URL to program web page:";
// Path segment of the program's web page on the update site's host.
inline constexpr std::string_view WebPagePath = "/halvard/";

// "This version was released <days> days ago. ..." (the dialog's release-age text).
std::string ReleaseAgeText(long long days);
// "Current Program Version: <dotted>", line break, "Current Revision Date: <date>".
std::string ProgramInfoText(std::string_view dottedVersion, std::string_view releaseDate);
// "Server Version: <server> / Current Version: <running>".
std::string ServerVersionText(std::string_view server, std::string_view running);
// "Update file: <path> not found".
std::string SetupNotFound(std::string_view path);
// "Update file: <path> could not be downloaded: <reason>".
std::string SetupNotDownloaded(std::string_view path, std::string_view reason);
// "Update file: <path> could not be verified and was not started: <reason>".
std::string SetupNotVerified(std::string_view path, std::string_view reason);
// "Update file: <path> changed after it was verified and was not started: <reason>".
std::string SetupChanged(std::string_view path, std::string_view reason);
// "Update file: <path> could not be started".
std::string SetupNotStarted(std::string_view path);

}  // namespace tesk::update_texts
