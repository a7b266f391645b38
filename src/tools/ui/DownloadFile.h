#pragma once
// HTTP downloads of the update road on Qt Network, run to their end in a local event loop (the
// windows keep repainting meanwhile). Only https, or http to this machine's loopback address,
// is ever requested; the response counts only with a 2xx status and its whole body.
#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

namespace tesk {

struct DownloadLimits {
    qint64 maxBytes = 64 * 1024; // a larger body fails the transfer
    int timeoutMs = 10000;       // no byte for this long fails the transfer
    int deadlineMs = 0;          // the whole transfer at most this long; 0: no limit
};

enum class DownloadStatus {
    Ok,
    RefusedAddress,  // neither https nor http to a loopback host: nothing was requested
    Failed,          // no connection, TLS failure, transfer error
    HttpError,       // a status other than 2xx
    TooLarge,
    TimedOut,
    Incomplete,      // fewer bytes than announced
    RedirectRefused, // too many hops, or to an address not allowed
    WriteFailed,     // the local file could not be written
};

struct DownloadResult {
    DownloadStatus status = DownloadStatus::Failed;
    int httpStatus = 0;
    qint64 bytes = 0;
    QString detail;
    bool ok() const { return status == DownloadStatus::Ok; }
};

// Called after each read that delivered bytes: the count of such reads and the running total.
using DownloadProgress = std::function<void(int reads, qint64 total)>;

// The user agent of every download.
inline constexpr const char* DownloadUserAgent = "tesk-ruv";
// Bytes taken from the transfer at a time.
inline constexpr qint64 DownloadReadSize = 16384;

// https with a host, or http to 127.0.0.0/8, ::1 or "localhost".
bool IsAllowedUpdateUrl(const QUrl& url);

// The resource into memory.
DownloadResult DownloadToMemory(const QUrl& url, QByteArray& body, const DownloadLimits& limits,
                                const DownloadProgress& progress = {});

// The resource into the file at `path`, which is replaced only once the whole body has arrived
// (nothing is left behind otherwise). A symbolic link at `path` is refused, not followed.
DownloadResult DownloadToFile(const QUrl& url, const QString& path, const DownloadLimits& limits,
                              const DownloadProgress& progress = {});

} // namespace tesk
