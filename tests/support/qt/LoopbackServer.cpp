/*
 * A small HTTP server on the local machine that answers from a table of routes. Each socket passes
 * from accept to handle, which gathers the request up to its blank line, records it and looks up
 * the response. respond then writes the headers and sends the body whole, in timed pieces or as a
 * generated stream. All of it is driven by Qt signals and timers, so an event loop must be running
 * in the server's thread.
 */
#include "support/qt/LoopbackServer.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <algorithm>
#include <memory>

namespace tesk::test {
namespace {

QByteArray reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

}  // namespace

LoopbackServer::LoopbackServer(int lifetimeMs, int maxRequests) : maxRequests_(maxRequests) {
  // Port 0 lets the system pick a free one, so servers running at the same time do not clash;
  // url() reads it back.
  server_.listen(QHostAddress::LocalHost, 0);
  connect(&server_, &QTcpServer::newConnection, this, &LoopbackServer::accept);
  lifetime_.setSingleShot(true);
  connect(&lifetime_, &QTimer::timeout, this, &LoopbackServer::shutDown);
  lifetime_.start(lifetimeMs);
}

LoopbackServer::~LoopbackServer() { shutDown(); }

QString LoopbackServer::url(const QString& path) const {
  return QString("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
}

// Compares the whole request target, so a query string counts as part of the path.
int LoopbackServer::requestsFor(const QByteArray& path) const {
  int n = 0;
  for (const Request& r : requests_) n += r.path == path ? 1 : 0;
  return n;
}

void LoopbackServer::accept() {
  while (QTcpSocket* socket = server_.nextPendingConnection()) {
    // As children of the server, the sockets can be found by shutDown.
    socket->setParent(this);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { handle(socket); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  }
}

void LoopbackServer::handle(QTcpSocket* socket) {
  // A request may arrive in several reads; the incomplete part is kept as a property of its socket
  // until the blank line comes.
  QByteArray buffered = socket->property("request").toByteArray() + socket->readAll();
  const int end = buffered.indexOf("\r\n\r\n");
  if (end < 0) {
    socket->setProperty("request", buffered);
    return;
  }
  socket->setProperty("request", QByteArray());
  const QList<QByteArray> lines = buffered.left(end).split('\n');
  const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
  Request request{first.value(0), first.value(1), {}};
  for (const QByteArray& line : lines.mid(1)) {
    const int colon = line.indexOf(':');
    if (colon > 0 && line.left(colon).trimmed().toLower() == "user-agent")
      request.userAgent = line.mid(colon + 1).trimmed();
  }
  requests_.push_back(request);
  // The request that reaches the limit is still answered, because closing the listener leaves
  // accepted sockets open.
  if (int(requests_.size()) >= maxRequests_) server_.close();  // budget spent: no new connections

  const auto route = routes_.constFind(request.path);
  const Response response =
      route != routes_.constEnd() ? *route : Response{.status = 404, .body = "not found"};
  // The client may leave during the delay; the guarded pointer then becomes null and respond
  // returns.
  QPointer<QTcpSocket> guarded(socket);
  if (response.delayMs > 0)
    QTimer::singleShot(response.delayMs, this,
                       [this, guarded, response] { respond(guarded, response); });
  else
    respond(guarded, response);
}

void LoopbackServer::respond(QPointer<QTcpSocket> socket, const Response& r) {
  if (!socket || socket->state() != QAbstractSocket::ConnectedState) return;
  QByteArray head = "HTTP/1.1 " + QByteArray::number(r.status) + " " + reason(r.status) + "\r\n";
  head += "Content-Type: text/plain\r\n";
  // The announced length, when not negative, replaces the real one, so a response can promise more
  // or fewer bytes than it sends.
  const qint64 length = r.streamBytes > 0 ? r.streamBytes : r.body.size();
  head +=
      "Content-Length: " + QByteArray::number(r.announcedLength >= 0 ? r.announcedLength : length) +
      "\r\n";
  if (!r.location.isEmpty()) head += "Location: " + r.location + "\r\n";
  head += "Connection: close\r\n\r\n";
  socket->write(head);
  if (r.streamBytes > 0) {
    stream(socket, r.streamBytes);
    return;
  }
  if (r.trickleBytes > 0) {
    sendPieces(socket, r.body, r.trickleBytes, r.trickleIntervalMs);
    return;
  }
  socket->write(r.body);
  // Closes only after the pending bytes have been written.
  socket->disconnectFromHost();
}

void LoopbackServer::sendPieces(QPointer<QTcpSocket> socket, QByteArray rest, int size,
                                int intervalMs) {
  if (!socket || socket->state() != QAbstractSocket::ConnectedState) return;
  // A body of 10 bytes with size 4 goes out as 4, 4 and 2; the connection closes right after the
  // last piece.
  socket->write(rest.left(size));
  rest.remove(0, size);
  if (rest.isEmpty()) {
    socket->disconnectFromHost();
    return;
  }
  QTimer::singleShot(intervalMs, this, [this, socket, rest, size, intervalMs] {
    sendPieces(socket, rest, size, intervalMs);
  });
}

void LoopbackServer::stream(QTcpSocket* socket, qint64 bytes) {
  static constexpr qint64 piece = 64 * 1024;
  const QByteArray block(piece, '#');
  // Shared, because connect keeps its own copy of pump and both copies must count down the same
  // number.
  auto left = std::make_shared<qint64>(bytes);
  const auto pump = [socket, block, left] {
    // Refills only while less than 256 KiB is waiting, so a huge stream never sits in memory
    // whole. 200000 bytes go out as three pieces of 65536 and one of 3392.
    while (*left > 0 && socket->bytesToWrite() < 4 * piece) {
      const qint64 n = std::min(piece, *left);
      socket->write(block.constData(), n);
      *left -= n;
    }
    if (*left == 0 && socket->bytesToWrite() == 0) socket->disconnectFromHost();
  };
  connect(socket, &QTcpSocket::bytesWritten, socket, pump);
  // The first call fills the buffer; after that each bytesWritten signal calls pump again.
  pump();
}

// Reached from the lifetime timer and from the destructor, so it must bear being run twice. abort
// drops unsent data at once, which cuts off responses still under way.
void LoopbackServer::shutDown() {
  lifetime_.stop();
  server_.close();
  for (QTcpSocket* socket : findChildren<QTcpSocket*>()) socket->abort();
}

}  // namespace tesk::test
