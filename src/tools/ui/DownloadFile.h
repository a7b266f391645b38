#pragma once
// HTTP downloads of the update road on Qt Network. Only https, or http to this machine's loopback
// address, is ever requested; the response counts only with a 2xx status and its whole body.
// A transfer runs in the event loop (`Download`), or to its end in a local one (the function
// below); either way no more than a small window of the body is ever held in memory, a file
// target is written as the bytes arrive, and both an idle and an overall deadline end it.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;

namespace tesk {

struct DownloadLimits {
  qint64 maxBytes = 64 * 1024;  // a larger body fails the transfer
  int timeoutMs = 10000;        // no byte for this long fails the transfer
  int deadlineMs = 0;           // the whole transfer at most this long; 0: no limit
};

enum class DownloadStatus {
  Ok,
  RefusedAddress,  // neither https nor http to a loopback host: nothing was requested
  Failed,          // no connection, TLS failure, transfer error
  HttpError,       // a status other than 2xx
  TooLarge,
  TimedOut,         // idle too long, or past the overall deadline
  Incomplete,       // fewer bytes than announced
  RedirectRefused,  // too many hops, or to an address not allowed
  WriteFailed,      // the local file could not be written
  Cancelled,        // stopped by the user
};

struct DownloadResult {
  DownloadStatus status = DownloadStatus::Failed;
  int httpStatus = 0;
  qint64 bytes = 0;
  QString detail;  // the reason of a failure, worded for the user
  bool ok() const { return status == DownloadStatus::Ok; }
};

// Called after each read that delivered bytes: the count of such reads and the running total.
using DownloadProgress = std::function<void(int reads, qint64 total)>;

// The user agent of every download.
inline constexpr const char* DownloadUserAgent = "tesk-ruv";
// Bytes taken from the transfer at a time.
inline constexpr qint64 DownloadReadSize = 16384;
// Bytes the network layer may hold for us before it stops reading the connection.
inline constexpr qint64 DownloadWindowSize = 256 * 1024;

// https with a host, or http to 127.0.0.0/8, ::1 or "localhost".
bool IsAllowedUpdateUrl(const QUrl& url);

// One download, run by the event loop. `finished` comes exactly once after `start`, always from
// the event loop (never from inside `start` or `cancel`), so its receiver may delete the object.
class Download : public QObject {
  Q_OBJECT
 public:
  // Into memory when `path` is empty, else into the file at `path`, which is replaced only once
  // the whole body has arrived (nothing is left behind otherwise). A symbolic link at `path` is
  // refused, not followed.
  Download(QUrl url, QString path, DownloadLimits limits, QObject* parent = nullptr);
  ~Download() override;

  void start();
  // Stops the transfer at once and removes what was written; `finished` follows with Cancelled.
  void cancel();
  bool running() const { return running_; }
  const DownloadResult& result() const { return result_; }
  // The body of a finished in-memory transfer (empty unless it succeeded).
  const QByteArray& body() const { return body_; }

 signals:
  void progress(int reads, qint64 total);
  void finished();

 private:
  void request(const QUrl& url);
  void readAvailable();
  void replyFinished();
  void fail(DownloadStatus status, const QString& detail);
  void end();
  void dropReply();

  QUrl url_;
  QString path_;
  DownloadLimits limits_;
  std::unique_ptr<QNetworkAccessManager> manager_;
  QNetworkReply* reply_ = nullptr;
  std::unique_ptr<QSaveFile> file_;
  QTimer idle_;
  QTimer deadline_;
  std::vector<char> buffer_;
  QByteArray body_;
  QUrl current_;
  int hops_ = 0;
  int reads_ = 0;
  bool running_ = false;
  DownloadResult result_;
};

// The resource into memory, run to its end.
DownloadResult DownloadToMemory(const QUrl& url, QByteArray& body, const DownloadLimits& limits,
                                const DownloadProgress& progress = {});

}  // namespace tesk
