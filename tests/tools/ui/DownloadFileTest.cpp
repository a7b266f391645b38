// Downloads against the loopback server: what counts as a whole response, what is refused before
// any request, and that a failed transfer leaves no file.
#include "tools/ui/DownloadFile.h"

#include "support/TempHome.h"
#include "support/qt/LoopbackServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace tesk {
namespace {

using Response = test::LoopbackServer::Response;

// Generous waits where a transfer should end by itself; short ones only where it must not.
const DownloadLimits kLimits{64 * 1024, 5000, 0};
// The three limits are the most bytes taken, the longest silence in ms and the longest whole
// transfer in ms, where 0 sets no overall deadline. This one gives up after 300 ms without data.
const DownloadLimits kImpatient{64 * 1024, 300, 0};
// Here silence is tolerated for 5 s, so a response that keeps dripping can only be ended by the
// 300 ms overall deadline.
const DownloadLimits kDeadline{64 * 1024, 5000, 300};

// Resident memory of this process now.
qint64 residentBytes() {
  // The second field of statm is the resident size in pages, hence the factor of the page size.
  // Where the file cannot be opened the result is 0, and a growth computed from two such readings
  // is 0 as well.
  QFile statm("/proc/self/statm");
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  return statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

bool isEmptyDir(const test::TempDir& dir) { return std::filesystem::is_empty(dir.path()); }

// A download into a file as the update dialog runs it: in the event loop, to its end.
DownloadResult toFile(const QUrl& url, const QString& path, const DownloadLimits& limits,
                      const DownloadProgress& progress = {}) {
  // The handler is connected only when one was given, since an empty std::function must not be
  // called.
  Download download(url, path, limits);
  if (progress) QObject::connect(&download, &Download::progress, &download, progress);
  QEventLoop loop;
  QObject::connect(&download, &Download::finished, &loop, &QEventLoop::quit);
  // A quit that comes before exec() has no effect, so this relies on finished being emitted from
  // the event loop, after start() has returned, even for a target that is refused at once.
  download.start();
  loop.exec();
  return download.result();
}

TEST(DownloadFile, WholeBodyWithSuccessStatusArrives) {
  test::LoopbackServer server;
  const QByteArray body(40000, 'x');  // more than two reads
  server.serve("/v.txt", body);
  QByteArray got;
  std::vector<std::pair<int, qint64>> progress;
  const DownloadResult r =
      DownloadToMemory(QUrl(server.url("/v.txt")), got, kLimits, [&](int reads, qint64 total) {
        progress.push_back({reads, total});
      });
  ASSERT_TRUE(r.ok()) << r.detail.toStdString();
  EXPECT_EQ(got, body);
  EXPECT_EQ(r.httpStatus, 200);
  ASSERT_FALSE(progress.empty());
  // The totals are cumulative: the last report must equal the whole body, not the size of the last
  // read.
  EXPECT_EQ(progress.back().second, body.size());
  EXPECT_GE(progress.back().first, 3);
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].userAgent, "tesk-ruv");
  EXPECT_EQ(server.requests()[0].method, "GET");
}

TEST(DownloadFile, FailuresOfTheServerOrTheTransferGiveNothing) {
  test::LoopbackServer server;
  // Each row isolates one cause. "/short" announces 100 bytes and sends 4; "/hang" waits 3000 ms
  // against an idle limit of 300; "/trickle" needs about 40 x 50 = 2000 ms, with gaps far below
  // the idle limit, against a deadline of 300; "/big" is 65537 bytes, one over the cap.
  const struct {
    const char* path;
    Response response;
    DownloadStatus status;
    DownloadLimits limits = kLimits;
  } cases[] = {
      {"/404", {.status = 404, .body = "<html>missing</html>"}, DownloadStatus::HttpError},
      {"/500", {.status = 500, .body = "<html>error</html>"}, DownloadStatus::HttpError},
      {"/short", {.body = "1001", .announcedLength = 100}, DownloadStatus::Incomplete},
      {"/hang", {.body = "1001", .delayMs = 3000}, DownloadStatus::TimedOut, kImpatient},
      {"/trickle",
       {.body = QByteArray(40, '1'), .trickleBytes = 1, .trickleIntervalMs = 50},
       DownloadStatus::TimedOut,
       kDeadline},
      {"/big", {.body = QByteArray(64 * 1024 + 1, '1')}, DownloadStatus::TooLarge},
      {"/loop", {.status = 302, .location = "/loop"}, DownloadStatus::RedirectRefused},
      {"/away",
       {.status = 302, .location = "http://update.example.invalid/v.txt"},
       DownloadStatus::RedirectRefused},
  };
  for (const auto& c : cases) server.serve(c.path, c.response);
  for (const auto& c : cases) {
    // The old content makes the emptiness check below meaningful: a failure must clear the buffer,
    // not just leave it untouched.
    QByteArray got = "old";
    const DownloadResult r = DownloadToMemory(QUrl(server.url(c.path)), got, c.limits);
    EXPECT_EQ(int(r.status), int(c.status)) << c.path << ": " << r.detail.toStdString();
    EXPECT_TRUE(got.isEmpty()) << c.path;
  }
  // "/loop" redirects to itself, so the count shows where following stops: 1 request + 3 hops = 4,
  // and the redirect in the fourth answer is refused.
  EXPECT_EQ(server.requestsFor("/loop"), 4) << "the first request and three hops";
}

TEST(DownloadFile, RedirectWithinTheRulesIsFollowed) {
  test::LoopbackServer server;
  // The location is relative and has to be resolved against the address of the first request.
  server.serve("/old", Response{.status = 301, .location = "/new"});
  server.serve("/new", "1001\r\n");
  QByteArray got;
  EXPECT_TRUE(DownloadToMemory(QUrl(server.url("/old")), got, kLimits).ok());
  EXPECT_EQ(got, "1001\r\n");
}

TEST(DownloadFile, AddressesOutsideTheRulesAreNeverRequested) {
  test::LoopbackServer server;
  // The ftp and user:pw addresses carry the live server's port, so a request sent there by mistake
  // would reach this server.
  const QString port = QString::number(server.port());
  for (const QString& url :
       {QString(), QString("http://update.example.invalid/v.txt"),
        "ftp://127.0.0.1:" + port + "/v.txt", QString("file:///etc/hostname"),
        QString("https:///v.txt"), "http://user:pw@127.0.0.1:" + port + "/v.txt",
        QString("127.0.0.1/v.txt")}) {
    QByteArray got;
    const DownloadResult r = DownloadToMemory(QUrl(url), got, kLimits);
    EXPECT_EQ(int(r.status), int(DownloadStatus::RefusedAddress)) << url.toStdString();
  }
  EXPECT_TRUE(server.requests().empty());
  // These are only judged, not fetched: https is accepted for a named host, plain http for
  // loopback hosts, be it by name, another 127.x address or IPv6.
  for (const char* allowed : {"https://updates.example.invalid/x/", "http://localhost:1/",
                              "http://127.0.0.2/", "http://[::1]:8080/"})
    EXPECT_TRUE(IsAllowedUpdateUrl(QUrl(allowed))) << allowed;
}

TEST(DownloadFile, FileIsReplacedOnlyByAWholeBody) {
  test::TempDir dir;
  test::LoopbackServer server;
  server.serve("/setup", QByteArray(50000, 's'));
  server.serve("/404", Response{.status = 404, .body = "missing"});
  server.serve("/short", Response{.body = "abc", .announcedLength = 10});
  const QString target = QString::fromStdString((dir.path() / "TESK-RUV1001.run").string());

  // The target does not exist yet, so the directory must still be empty after each failure:
  // neither the target nor a partial file may remain.
  for (const char* path : {"/404", "/short"}) {
    EXPECT_FALSE(toFile(QUrl(server.url(path)), target, kLimits).ok()) << path;
    EXPECT_TRUE(QDir(QString::fromStdString(dir.path().string())).isEmpty())
        << path << ": a file was left";
  }
  const DownloadLimits big{1 << 20, 5000, 0};
  ASSERT_TRUE(toFile(QUrl(server.url("/setup")), target, big).ok());
  QFile file(target);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray(50000, 's'));
  file.close();

  // A later failure keeps the whole file that is there.
  EXPECT_FALSE(toFile(QUrl(server.url("/short")), target, big).ok());
  // The failed transfer aimed at the same target, so an unchanged size shows that the old file is
  // not truncated or replaced before a whole body is there.
  EXPECT_EQ(QFileInfo(target).size(), 50000);
  EXPECT_EQ(QDir(QString::fromStdString(dir.path().string())).entryList(QDir::Files).size(), 1);
}

TEST(DownloadFile, SymbolicLinkTargetIsRefused) {
  test::TempDir dir;
  test::LoopbackServer server;
  server.serve("/setup", "payload");
  const std::filesystem::path elsewhere = dir.path() / "elsewhere";
  const std::filesystem::path link = dir.path() / "TESK-RUV1001.run";
  // The link dangles, as "elsewhere" is never created. Writing through the link would create it,
  // which the check below would notice.
  std::filesystem::create_symlink(elsewhere, link);
  const DownloadResult r =
      toFile(QUrl(server.url("/setup")), QString::fromStdString(link.string()), kLimits);
  EXPECT_EQ(int(r.status), int(DownloadStatus::WriteFailed));
  EXPECT_FALSE(std::filesystem::exists(elsewhere));
  // The target is checked before the network is used.
  EXPECT_TRUE(server.requests().empty());
}

TEST(DownloadFile, OverSizeStreamIsWrittenAsItArrivesAndLeavesNothing) {
  test::TempDir dir;
  test::LoopbackServer server;
  // The cap is 48 MiB and the stream 64 MiB, so the transfer has to be cut off by the cap rather
  // than end by itself.
  constexpr qint64 cap = 48 << 20;
  server.serve("/setup", Response{.streamBytes = cap + (16 << 20)});
  const QString target = QString::fromStdString((dir.path() / "TESK-RUV1001.run").string());
  const qint64 before = residentBytes();
  qint64 peak = before;
  QElapsedTimer clock;
  clock.start();
  const DownloadResult r =
      toFile(QUrl(server.url("/setup")), target, {cap, 5000, 60000}, [&](int reads, qint64) {
        // Memory is sampled on every 32nd read only, to keep the /proc reads from slowing the
        // transfer.
        if (reads % 32 == 0) peak = std::max(peak, residentBytes());
      });
  RecordProperty("elapsed_ms", int(clock.elapsed()));
  RecordProperty("rss_growth_kib", int((peak - before) / 1024));
  EXPECT_EQ(int(r.status), int(DownloadStatus::TooLarge)) << r.detail.toStdString();
  EXPECT_EQ(r.detail, "it is larger than " + QString::number(cap) + " bytes");
  EXPECT_LE(r.bytes, cap);
  // The count stops less than one read short of the cap, which shows that the data was taken up to
  // the limit and not refused at the outset.
  EXPECT_GT(r.bytes, cap - DownloadReadSize);
  EXPECT_TRUE(isEmptyDir(dir)) << "the partial file was left";
#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer keeps freed blocks in quarantine
  // Nearly 48 MiB pass through, so holding the body in memory would exceed the 16 MiB allowed
  // here.
  EXPECT_LT(peak - before, 16 << 20) << "the body piled up in memory";
#endif
}

TEST(DownloadFile, TrickleEndsAtTheOverallDeadline) {
  // A byte every 20 ms never trips the idle limit; only the deadline ends it.
  test::TempDir dir;
  test::LoopbackServer server;
  // The full body would take 2000 x 20 ms = 40 s, so an end within 3 s cannot be its natural one.
  server.serve("/trickle",
               Response{.body = QByteArray(2000, '1'), .trickleBytes = 1, .trickleIntervalMs = 20});
  // The idle limit of 200 ms is ten times the gap between bytes; the deadline of 400 ms falls
  // after roughly 20 bytes.
  const DownloadLimits limits{64 * 1024, 200, 400};
  const QString target = QString::fromStdString((dir.path() / "TESK-RUV1001.run").string());
  // Both ways of receiving must keep the same deadline and give the same message.
  for (const bool intoFile : {false, true}) {
    QElapsedTimer clock;
    clock.start();
    QByteArray body;
    const DownloadResult r = intoFile
                                 ? toFile(QUrl(server.url("/trickle")), target, limits)
                                 : DownloadToMemory(QUrl(server.url("/trickle")), body, limits);
    const qint64 elapsed = clock.elapsed();
    RecordProperty(intoFile ? "file_elapsed_ms" : "memory_elapsed_ms", int(elapsed));
    EXPECT_EQ(int(r.status), int(DownloadStatus::TimedOut)) << intoFile;
    EXPECT_EQ(r.detail, "it did not arrive within 0.4 s") << intoFile;
    EXPECT_GT(r.bytes, 0) << "bytes were arriving";
    EXPECT_GE(elapsed, 350) << intoFile;  // timers may fire a little early
    EXPECT_LT(elapsed, 3000) << intoFile;
    EXPECT_TRUE(body.isEmpty());
    EXPECT_TRUE(isEmptyDir(dir)) << "the partial file was left";
  }
}

TEST(DownloadFile, CancelStopsAtOnceAndRemovesThePartialFile) {
  test::TempDir dir;
  test::LoopbackServer server;
  // 200000 bytes in pieces of 2000 every 20 ms last about 2 s, which leaves the transfer well
  // under way when it is cancelled near 6000 bytes.
  server.serve(
      "/setup",
      Response{.body = QByteArray(200000, 's'), .trickleBytes = 2000, .trickleIntervalMs = 20});
  const QString target = QString::fromStdString((dir.path() / "TESK-RUV1001.run").string());
  // The object is built here instead of through toFile because the test has to call cancel() on
  // it.
  Download download(QUrl(server.url("/setup")), target, {1 << 20, 5000, 0});
  int finished = 0;
  // Where the system allows, the bytes go to an unnamed file: nothing is seen before the end.
  QElapsedTimer sinceCancel;
  QObject::connect(&download, &Download::progress, &download, [&](int, qint64 total) {
    if (total < 6000) return;
    sinceCancel.start();
    // The call comes from inside the download's own progress signal, so cancel() must cope with
    // being entered while a read is being reported.
    download.cancel();
    EXPECT_FALSE(download.running());
    EXPECT_TRUE(isEmptyDir(dir)) << "removed before cancel returns";
  });
  QEventLoop loop;
  QObject::connect(&download, &Download::finished, &loop, [&] {
    ++finished;
    loop.quit();
  });
  download.start();
  loop.exec();
  RecordProperty("cancel_to_finished_ms", int(sinceCancel.elapsed()));
  EXPECT_EQ(int(download.result().status), int(DownloadStatus::Cancelled));
  // Cancelling must still announce the end, or the loop would never quit, and must do so exactly
  // once.
  EXPECT_EQ(finished, 1);
  EXPECT_LT(sinceCancel.elapsed(), 1000);
  EXPECT_TRUE(isEmptyDir(dir));
}

}  // namespace
}  // namespace tesk
