#include "tools/ui/DownloadFile.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>

#include <vector>

namespace tesk {
namespace {

constexpr int kMaxRedirects = 3;

bool isLoopbackHost(const QString& host)
{
    if (host.compare("localhost", Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool isSuccess(int status) { return status >= 200 && status <= 299; }

using Sink = std::function<bool(const char* data, qint64 size)>;

// One transfer of a download: one request and its response, redirects not followed. Fills
// `redirect` with the resolved target when the response is a 3xx with a Location.
struct Hop {
    const DownloadLimits& limits;
    const DownloadProgress& progress;
    const Sink& sink;
    QTimer& deadline;
    std::vector<char>& buffer;
    int& reads;
    DownloadResult& result;

    bool run(QNetworkAccessManager& manager, const QUrl& url, QUrl& redirect)
    {
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::UserAgentHeader, DownloadUserAgent);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        // Redirects are followed by the caller, each hop checked against the address rule.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

        QNetworkReply* reply = manager.get(request);
        QEventLoop loop;
        QTimer idle;
        idle.setSingleShot(true);
        bool stopped = false;
        const auto stop = [&](DownloadStatus status, const QString& detail) {
            if (stopped)
                return;
            stopped = true;
            result.status = status;
            result.detail = detail;
            reply->abort();
        };
        const auto status = [&] { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); };

        QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
            idle.start(limits.timeoutMs);
            if (stopped)
                return;
            if (status() >= 300 && status() <= 399) {
                reply->readAll(); // the body of a redirect is not the resource
                return;
            }
            if (!isSuccess(status())) {
                result.httpStatus = status();
                stop(DownloadStatus::HttpError, "HTTP status " + QString::number(status()));
                return;
            }
            while (!stopped && reply->bytesAvailable() > 0) {
                const qint64 n = reply->read(buffer.data(), DownloadReadSize);
                if (n <= 0)
                    break;
                ++reads;
                if (result.bytes + n > limits.maxBytes) {
                    stop(DownloadStatus::TooLarge, "more than " + QString::number(limits.maxBytes) + " bytes");
                    return;
                }
                if (!sink(buffer.data(), n)) {
                    stop(DownloadStatus::WriteFailed, "the file could not be written");
                    return;
                }
                result.bytes += n;
                if (progress)
                    progress(reads, result.bytes);
            }
        });
        QObject::connect(&idle, &QTimer::timeout, reply, [&] { stop(DownloadStatus::TimedOut, "no answer in time"); });
        QObject::connect(&deadline, &QTimer::timeout, reply, [&] { stop(DownloadStatus::TimedOut, "no answer in time"); });
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);

        idle.start(limits.timeoutMs);
        if (!reply->isFinished())
            loop.exec();
        idle.stop();
        reply->deleteLater();
        if (stopped)
            return false;

        const int code = status();
        result.httpStatus = code;
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (code >= 300 && code <= 399 && reply->hasRawHeader("Location")) {
            redirect = url.resolved(QUrl::fromEncoded(reply->rawHeader("Location")));
            return false;
        }
        if (code != 0 && !isSuccess(code)) {
            result.status = DownloadStatus::HttpError;
            result.detail = "HTTP status " + QString::number(code);
        } else if (isSuccess(code) && announced.isValid() && announced.toLongLong() != result.bytes) {
            result.status = DownloadStatus::Incomplete;
            result.detail = "the body ended early";
        } else if (reply->error() != QNetworkReply::NoError) {
            result.status = DownloadStatus::Failed;
            result.detail = reply->errorString();
        } else if (!isSuccess(code)) {
            result.status = DownloadStatus::Failed;
            result.detail = "no HTTP status";
        } else {
            result.status = DownloadStatus::Ok;
        }
        return result.ok();
    }
};

DownloadResult transfer(const QUrl& url, const DownloadLimits& limits, const DownloadProgress& progress,
                        const Sink& sink)
{
    DownloadResult result;
    if (!IsAllowedUpdateUrl(url)) {
        result.status = DownloadStatus::RefusedAddress;
        result.detail = "address not allowed";
        return result;
    }

    QNetworkAccessManager manager;
    if (isLoopbackHost(url.host()))
        manager.setProxy(QNetworkProxy::NoProxy); // a proxy never sees requests to this machine
    else
        manager.setProxy(QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url)).value(0));

    QTimer deadline;
    deadline.setSingleShot(true);
    if (limits.deadlineMs > 0)
        deadline.start(limits.deadlineMs);
    std::vector<char> buffer(static_cast<size_t>(DownloadReadSize)); // one buffer per transfer
    int reads = 0;
    Hop hop{limits, progress, sink, deadline, buffer, reads, result};
    QUrl current = url;
    for (int hops = 0;; ++hops) {
        QUrl next;
        if (hop.run(manager, current, next) || next.isEmpty())
            return result;
        // Every hop meets the same address rule, never goes from https down to http, and
        // there are at most a few of them.
        result.status = DownloadStatus::RedirectRefused;
        if (hops == kMaxRedirects) {
            result.detail = "too many redirects";
            return result;
        }
        if (!IsAllowedUpdateUrl(next) || (current.scheme() == "https" && next.scheme() != "https")) {
            result.detail = "redirect to " + next.toString() + " refused";
            return result;
        }
        current = next;
    }
}

} // namespace

bool IsAllowedUpdateUrl(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    if (url.scheme() == "https")
        return true;
    return url.scheme() == "http" && isLoopbackHost(url.host());
}

DownloadResult DownloadToMemory(const QUrl& url, QByteArray& body, const DownloadLimits& limits,
                                const DownloadProgress& progress)
{
    body.clear();
    QByteArray received;
    const DownloadResult result = transfer(url, limits, progress, [&](const char* data, qint64 size) {
        received.append(data, size);
        return true;
    });
    if (result.ok())
        body = received;
    return result;
}

DownloadResult DownloadToFile(const QUrl& url, const QString& path, const DownloadLimits& limits,
                              const DownloadProgress& progress)
{
    DownloadResult result;
    if (!IsAllowedUpdateUrl(url)) {
        result.status = DownloadStatus::RefusedAddress;
        return result;
    }
    // QSaveFile would write through a link to wherever it points.
    if (path.isEmpty() || QFileInfo(path).isSymLink()) {
        result.status = DownloadStatus::WriteFailed;
        result.detail = "the target is not a plain file";
        return result;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.status = DownloadStatus::WriteFailed;
        result.detail = file.errorString();
        return result;
    }
    result = transfer(url, limits, progress,
                      [&](const char* data, qint64 size) { return file.write(data, size) == size; });
    if (!result.ok()) {
        file.cancelWriting();
        return result;
    }
    if (!file.commit()) {
        result.status = DownloadStatus::WriteFailed;
        result.detail = file.errorString();
    }
    return result;
}

} // namespace tesk
