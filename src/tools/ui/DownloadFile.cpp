/*
 * Runs one HTTP transfer as a small state machine on the event loop. start() checks the address,
 * opens the target and issues a request; readAvailable() moves arriving bytes to memory or to the
 * temporary file, and replyFinished() either follows a redirect with a fresh request or judges the
 * outcome. Success, failure, timeout and cancellation all leave through end(), which clears
 * running_, and the other handlers test that flag before they touch the transfer.
 * DownloadToMemory() wraps the same object in a local event loop for callers that need to wait.
 */
#include "tools/ui/DownloadFile.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

namespace tesk {
namespace {

constexpr int kMaxRedirects = 3;

bool isLoopbackHost(const QString& host) {
  if (host.compare("localhost", Qt::CaseInsensitive) == 0) return true;
  const QHostAddress address(host);
  return !address.isNull() && address.isLoopback();
}

bool isSuccess(int status) { return status >= 200 && status <= 299; }
bool isRedirect(int status) { return status >= 300 && status <= 399; }

// Three significant digits: 10000 gives "10 s" and 2500 gives "2.5 s".
QString seconds(int ms) { return QString::number(ms / 1000.0, 'g', 3) + " s"; }

}  // namespace

bool IsAllowedUpdateUrl(const QUrl& url) {
  // An address carrying a user name or password is refused whatever its scheme.
  if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) return false;
  if (url.scheme() == "https") return true;
  return url.scheme() == "http" && isLoopbackHost(url.host());
}

Download::Download(QUrl url, QString path, DownloadLimits limits, QObject* parent)
    : QObject(parent), url_(std::move(url)), path_(std::move(path)), limits_(limits) {
  idle_.setSingleShot(true);
  deadline_.setSingleShot(true);
  connect(&idle_, &QTimer::timeout, this, [this] {
    fail(DownloadStatus::TimedOut, "no data arrived for " + seconds(limits_.timeoutMs));
  });
  connect(&deadline_, &QTimer::timeout, this, [this] {
    fail(DownloadStatus::TimedOut, "it did not arrive within " + seconds(limits_.deadlineMs));
  });
}

Download::~Download() {
  if (running_) {
    result_.status = DownloadStatus::Cancelled;
    end();  // the queued `finished` dies with this object
  }
}

// Everything left from an earlier run is reset first, so the object can be started again once it
// has ended; a call during a transfer does nothing. The address and the target are checked before
// the network is touched, and a failure here still reaches the receiver through the queued
// finished signal.
void Download::start() {
  if (running_) return;
  running_ = true;
  result_ = {};
  body_.clear();
  reads_ = 0;
  hops_ = 0;
  if (!IsAllowedUpdateUrl(url_)) {
    fail(DownloadStatus::RefusedAddress, "the address is not allowed");
    return;
  }
  if (!path_.isEmpty()) {
    // QSaveFile would write through a link to wherever it points.
    if (QFileInfo(path_).isSymLink()) {
      fail(DownloadStatus::WriteFailed, "the target is not a plain file");
      return;
    }
    file_ = std::make_unique<QSaveFile>(path_);
    if (!file_->open(QIODevice::WriteOnly)) {
      fail(DownloadStatus::WriteFailed, "the file could not be written: " + file_->errorString());
      return;
    }
  }
  manager_ = std::make_unique<QNetworkAccessManager>();
  if (isLoopbackHost(url_.host()))
    manager_->setProxy(QNetworkProxy::NoProxy);  // a proxy never sees requests to this machine
  else
    manager_->setProxy(
        QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url_)).value(0));
  buffer_.resize(size_t(DownloadReadSize));  // one buffer per transfer
  // Started once per transfer and not again in request(), so redirects share the one overall
  // limit, while the idle timer restarts with each hop and each arrival of data.
  if (limits_.deadlineMs > 0) deadline_.start(limits_.deadlineMs);
  request(url_);
}

void Download::cancel() {
  if (running_) fail(DownloadStatus::Cancelled, "cancelled");
}

void Download::request(const QUrl& url) {
  // Kept because a relative Location is resolved against the address of this hop, not against the
  // first one.
  current_ = url;
  QNetworkRequest request(url);
  request.setHeader(QNetworkRequest::UserAgentHeader, DownloadUserAgent);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  // Redirects are followed here, each hop checked against the address rule.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::ManualRedirectPolicy);
  reply_ = manager_->get(request);
  // The network thread stops reading the connection once this much waits for us, so a fast
  // server cannot pile the body up in memory while we write it out.
  reply_->setReadBufferSize(DownloadWindowSize);
  connect(reply_, &QNetworkReply::readyRead, this, &Download::readAvailable);
  connect(reply_, &QNetworkReply::finished, this, &Download::replyFinished);
  idle_.start(limits_.timeoutMs);
}

// Also called by replyFinished() for the last bytes. The status is looked at before anything is
// read, so the text of an error page never reaches the file or the body.
void Download::readAvailable() {
  if (!running_ || !reply_) return;
  idle_.start(limits_.timeoutMs);
  const int code = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (!isRedirect(code) && !isSuccess(code)) {
    result_.httpStatus = code;
    fail(DownloadStatus::HttpError,
         "the server answered with HTTP status " + QString::number(code));
    return;
  }
  while (running_ && reply_->bytesAvailable() > 0) {
    const qint64 n = reply_->read(buffer_.data(), DownloadReadSize);
    if (n <= 0) break;
    // Tested before the bytes are stored, so the target never exceeds the cap. With a limit of
    // 65536 and 60000 bytes counted, a read of 6000 fails the transfer, while one of 5536 just
    // fits.
    if (result_.bytes + n > limits_.maxBytes) {
      fail(DownloadStatus::TooLarge,
           "it is larger than " + QString::number(limits_.maxBytes) + " bytes");
      return;
    }
    result_.bytes += n;
    if (isRedirect(code))
      continue;  // the body of a redirect is not the resource (but counts against the cap)
    ++reads_;
    if (!file_) {
      body_.append(buffer_.data(), n);
    } else if (file_->write(buffer_.data(), n) != n) {
      fail(DownloadStatus::WriteFailed, "the file could not be written: " + file_->errorString());
      return;
    }
    emit progress(reads_, result_.bytes);
  }
}

void Download::replyFinished() {
  if (!running_ || !reply_) return;
  readAvailable();  // whatever came with the end
  // The read above may have failed the transfer, and then end() has already set reply_ to null.
  if (!running_) return;
  const int code = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  result_.httpStatus = code;
  if (isRedirect(code) && reply_->hasRawHeader("Location")) {
    const QUrl next = current_.resolved(QUrl::fromEncoded(reply_->rawHeader("Location")));
    // Every hop meets the same address rule, never goes from https down to http, and there
    // are at most a few of them.
    if (hops_ == kMaxRedirects) {
      // Three hops are followed; the fourth redirect ends the transfer.
      fail(DownloadStatus::RedirectRefused,
           "the server redirected it more than " + QString::number(kMaxRedirects) + " times");
      return;
    }
    if (!IsAllowedUpdateUrl(next) || (current_.scheme() == "https" && next.scheme() != "https")) {
      fail(DownloadStatus::RedirectRefused,
           "the redirect to " + next.toDisplayString() + " was refused");
      return;
    }
    ++hops_;
    // The count starts over because the cap and the comparison with the announced length apply to
    // the new response alone.
    result_.bytes = 0;
    dropReply();
    request(next);
    return;
  }
  const QVariant announced = reply_->header(QNetworkRequest::ContentLengthHeader);
  if (code != 0 && !isSuccess(code)) {
    fail(DownloadStatus::HttpError,
         "the server answered with HTTP status " + QString::number(code));
  } else if (isSuccess(code) && announced.isValid() && announced.toLongLong() != result_.bytes) {
    fail(DownloadStatus::Incomplete, "the transfer ended before the whole file arrived");
  } else if (reply_->error() != QNetworkReply::NoError) {
    fail(DownloadStatus::Failed, reply_->errorString());
  } else if (!isSuccess(code)) {
    fail(DownloadStatus::Failed, "the server gave no HTTP answer");
  } else if (file_ && !file_->commit()) {
    fail(DownloadStatus::WriteFailed, "the file could not be written: " + file_->errorString());
  } else {
    result_.status = DownloadStatus::Ok;
    result_.detail.clear();
    end();
  }
}

// The first outcome wins: once running_ is false, a later timeout or cancel cannot overwrite the
// result.
void Download::fail(DownloadStatus status, const QString& detail) {
  if (!running_) return;
  result_.status = status;
  result_.detail = detail;
  end();
}

void Download::end() {
  running_ = false;
  idle_.stop();
  deadline_.stop();
  dropReply();
  if (file_) {
    if (file_->isOpen()) {
      // Discards the temporary file: nothing half-written stays behind.
      file_->cancelWriting();
      file_->commit();
    }
    file_.reset();
  }
  if (!result_.ok()) body_.clear();
  buffer_ = {};
  // Queued, so a receiver may delete this object without pulling it away from under the function
  // still running here.
  QMetaObject::invokeMethod(
      this, [this] { emit finished(); }, Qt::QueuedConnection);
}

void Download::dropReply() {
  if (!reply_) return;
  // Disconnected before the abort, because abort() emits finished at once and would re-enter
  // replyFinished(). Deletion is deferred since this may be running inside a signal of that same
  // reply.
  disconnect(reply_, nullptr, this, nullptr);
  reply_->abort();
  reply_->deleteLater();
  reply_ = nullptr;
}

namespace {

// Runs `download` in a local event loop until it ends.
DownloadResult runToEnd(Download& download, const DownloadProgress& progress) {
  if (progress) QObject::connect(&download, &Download::progress, &download, progress);
  QEventLoop loop;
  QObject::connect(&download, &Download::finished, &loop, &QEventLoop::quit);
  download.start();
  // Even a start() that fails at once is safe to wait for, because its finished signal is
  // delivered only when this loop runs.
  loop.exec();
  download.cancel();  // the loop was ended from outside: the program is quitting
  return download.result();
}

}  // namespace

DownloadResult DownloadToMemory(const QUrl& url, QByteArray& body, const DownloadLimits& limits,
                                const DownloadProgress& progress) {
  Download download(url, {}, limits);
  const DownloadResult result = runToEnd(download, progress);
  // Replaces the caller's bytes on failure too, then with an empty array.
  body = download.body();
  return result;
}

}  // namespace tesk
