#pragma once
// A small HTTP server for download tests: listens on 127.0.0.1 only (a free port), answers each
// path with a canned response (status, body, delay, trickle, stream, short body, redirect), logs
// every request, and closes itself after its lifetime or request budget so no test can hang on it.
#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTimer>

#include <vector>

class QTcpSocket;

namespace tesk::test {

class LoopbackServer : public QObject {
 public:
  struct Response {
    int status = 200;
    QByteArray body;
    int delayMs = 0;              // before the response starts
    int trickleBytes = 0;         // > 0: the body in pieces of this size ...
    int trickleIntervalMs = 0;    // ... this far apart
    qint64 announcedLength = -1;  // Content-Length sent; -1: the body's size
    QByteArray location;          // Location header (for a 3xx status)
    qint64 streamBytes = 0;       // > 0: instead of `body`, this many bytes made as the client
                                  // takes them (the server never holds more than a little)
  };
  struct Request {
    QByteArray method;
    QByteArray path;
    QByteArray userAgent;
  };

  explicit LoopbackServer(int lifetimeMs = 30000, int maxRequests = 64);
  ~LoopbackServer() override;

  // "http://127.0.0.1:<port>" followed by `path`.
  QString url(const QString& path = "/") const;
  quint16 port() const { return server_.serverPort(); }

  // Responses are best written with designated initializers: {.status = 404, .body = "..."}.
  void serve(const QByteArray& path, const Response& response) { routes_[path] = response; }
  void serve(const QByteArray& path, const QByteArray& body) {
    routes_[path] = Response{.body = body};
  }

  const std::vector<Request>& requests() const { return requests_; }
  int requestsFor(const QByteArray& path) const;

 private:
  void accept();
  void handle(QTcpSocket* socket);
  void respond(QPointer<QTcpSocket> socket, const Response& r);
  void sendPieces(QPointer<QTcpSocket> socket, QByteArray rest, int size, int intervalMs);
  void stream(QTcpSocket* socket, qint64 bytes);
  void shutDown();

  QTcpServer server_;
  QTimer lifetime_;
  QMap<QByteArray, Response> routes_;
  std::vector<Request> requests_;
  int maxRequests_;
};

}  // namespace tesk::test
