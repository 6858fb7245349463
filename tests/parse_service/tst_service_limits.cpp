// qinglan-parse under clients that ask too much, over raw loopback sockets: heads that never
// end, bodies, idle connections, pages that never answer, requests held open, from several
// addresses and another user. The real service and yt-dlp.

#include "tests/support/media_fixtures.h"
#include "tests/support/parse_service_process.h"
#include "tests/support/process_stat.h"
#include "tests/support/test_http_server.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTest>
#include <atomic>
#include <future>
#include <memory>
#include <thread>

#include <grp.h>
#include <unistd.h>

namespace {

constexpr qint64 MiB = 1024 * 1024;
constexpr uid_t NobodyId = 65534;

// Asks the service on port argv[1] for each page after it, holds the connections and says
// "held"; ends when its input does.
constexpr char HoldingProgram[] = R"(import socket, sys
port = int(sys.argv[1])
held = []
for page in sys.argv[2:]:
    connection = socket.create_connection(("127.0.0.1", port))
    connection.sendall(("GET /getFlv.php?url=%s HTTP/1.0\r\nHost: 127.0.0.1:%d\r\n\r\n" % (page, port)).encode())
    held.append(connection)
print("held", flush=True)
sys.stdin.read()
)";

QByteArray VideoPage(const QString &clip)
{
    return QStringLiteral("<!doctype html><html><body><video src=\"%1\"></video></body></html>").arg(clip).toUtf8();
}

}  // namespace

class ServiceLimitsTests : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_pages.serveText("/video.html", VideoPage(m_pages.url("/clip.mp4")));
        m_pages.serveText("/plain.html", "<!doctype html><html><body><p>no video here</p></body></html>");
        m_pages.route("/silent.html", [](const TestHttpServer::Request &) {
            TestHttpServer::Response response;
            response.silent = true;
            return response;
        });
        QVERIFY2(m_service.Start({QStringLiteral("--generic"), QStringLiteral("--allow-loopback-pages")}),
                 qPrintable(m_service.Log()));
    }

    // The service stops reading at 16 KiB of head and closes; what the client goes on
    // sending is never taken in.
    void endlessRequestIsCutOffWhileRead_data()
    {
        QTest::addColumn<QByteArray>("head");  // "%p": the service's port
        QTest::newRow("request line without end") << QByteArray("GET /getFlv.php?url=http://a.example/");
        QTest::newRow("300 MiB body")
            << QByteArray("POST /getFlv.php?url=http://a.example/ HTTP/1.1\r\nHost: 127.0.0.1:%p\r\n"
                          "Content-Length: 314572800\r\n\r\n");
    }
    void endlessRequestIsCutOffWhileRead()
    {
        QFETCH(QByteArray, head);
        head.replace("%p", QByteArray::number(m_service.Port()));
        const qint64 pid = m_service.Process().processId();
        const qint64 peakBefore = ProcessStatusKilobytes(pid, "VmHWM");
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), m_service.Port());
        QVERIFY(socket.waitForConnected(5000));
        socket.write(head);
        const QByteArray chunk(MiB, 'a');
        qint64 sent = 0;
        while (sent < 300 * MiB && socket.state() == QAbstractSocket::ConnectedState) {
            socket.write(chunk);
            if (!socket.waitForBytesWritten(5000))
                break;
            sent += chunk.size();
        }
        QVERIFY2(sent < 64 * MiB, qPrintable(QString::number(sent / MiB) + " MiB taken"));
        const qint64 grownKilobytes = ProcessStatusKilobytes(pid, "VmHWM") - peakBefore;
        QVERIFY2(grownKilobytes < 32 * 1024, qPrintable(QString::number(grownKilobytes) + " kB more at the peak"));
        QTRY_VERIFY2(m_service.Log().contains("refused: "), qPrintable(m_service.Log()));
        QCOMPARE(m_service.Ask(m_pages.url("/plain.html?after-" + QString::fromLatin1(QTest::currentDataTag()))).status, 200);
    }

    void requestWithBodyIsRefused_data()
    {
        QTest::addColumn<QByteArray>("headers");  // after Host
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("announced length") << QByteArray("Content-Length: 5\r\n") << QByteArray() << 413;
        QTest::newRow("chunked") << QByteArray("Transfer-Encoding: chunked\r\n") << QByteArray() << 413;
        QTest::newRow("bytes after the head") << QByteArray() << QByteArray("hello") << 413;
        QTest::newRow("no body announced") << QByteArray("Content-Length: 0\r\n") << QByteArray() << 200;
    }
    void requestWithBodyIsRefused()
    {
        QFETCH(QByteArray, headers);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        m_pages.clearRequests();
        const QByteArray page = m_pages.url("/plain.html?" + QString::fromLatin1(QTest::currentDataTag())).toUtf8();
        const auto reply = m_service.Send("GET /getFlv.php?url=" + page.toPercentEncoding(":/?=") + " HTTP/1.0\r\nHost: 127.0.0.1:"
                                          + QByteArray::number(m_service.Port()) + "\r\n" + headers + "\r\n" + body);
        QCOMPARE(reply.status, status);
        QCOMPARE(m_pages.requests().isEmpty(), status != 200);
    }

    // Idle connections are closed after 10 s; past the bounds, the oldest idle ones make
    // room, so a request still gets its answer.
    void idleConnectionsAreClosed()
    {
        std::vector<std::unique_ptr<QTcpSocket>> idle;
        for (int i = 0; i < 1030; ++i) {
            idle.push_back(std::make_unique<QTcpSocket>());
            idle.back()->connectToHost(QStringLiteral("127.0.0.1"), m_service.Port());
            QVERIFY(idle.back()->waitForConnected(5000));
        }
        QTcpSocket &newest = *idle.back();
        newest.write("GET /getFlv.php?url=http://a.example/ HTTP/1.0\r\n");  // and no more
        const auto reply = m_service.Ask(m_pages.url("/plain.html?beside-idle"));
        QVERIFY2(reply.status == 200, qPrintable(m_service.Log().right(2000)));
        QTRY_VERIFY_WITH_TIMEOUT(newest.state() == QAbstractSocket::UnconnectedState, 15000);
        QVERIFY(newest.readAll().startsWith("HTTP/1.1 408"));
    }

    // Six pages that never answer, two extractions at a time: the request after them is
    // answered before they all are, not after.
    void newRequestIsNotStuckBehindSilentPages()
    {
        ParseServiceProcess service;
        QVERIFY2(service.Start({QStringLiteral("--generic"), QStringLiteral("--allow-loopback-pages"),
                                QStringLiteral("--resolve-timeout"), QStringLiteral("3")}),
                 qPrintable(service.Log()));
        QElapsedTimer clock;
        clock.start();
        std::vector<std::future<qint64>> silent;
        for (int i = 0; i < 6; ++i) {
            const QString page = m_pages.url(QStringLiteral("/silent.html?%1").arg(i));
            silent.push_back(std::async(std::launch::async, [&service, &clock, page] {
                service.Ask(page);
                return clock.elapsed();
            }));
        }
        QTRY_VERIFY_WITH_TIMEOUT(m_pages.requestCount("/silent.html") >= 2, 10000);
        const auto reply = service.Ask(m_pages.url("/video.html?after-silent"));
        const qint64 answered = clock.elapsed();
        QVERIFY2(reply.body.contains("clip.mp4"), reply.body.constData());
        qint64 lastSilent = 0;
        for (auto &page : silent)
            lastSilent = std::max(lastSilent, page.get());
        QVERIFY2(answered < lastSilent,
                 qPrintable(QStringLiteral("%1 ms, the last silent page %2 ms").arg(answered).arg(lastSilent)));
    }

    // A page that never answers overruns while another extraction waits for its page: that
    // one goes on and gives its clip, its page read once.
    void overrunLeavesTheOtherExtractionGoing()
    {
        ParseServiceProcess service;
        QVERIFY2(service.Start({QStringLiteral("--generic"), QStringLiteral("--allow-loopback-pages"),
                                QStringLiteral("--resolve-timeout"), QStringLiteral("6")}),
                 qPrintable(service.Log()));
        auto overrun = std::make_shared<std::atomic<bool>>(false);
        m_pages.route("/slow.html", [this, overrun](const TestHttpServer::Request &) {
            // Answered once the other extraction has overrun (within the bound either way).
            for (int waited = 0; waited < 9000 && !overrun->load(); waited += 20)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            TestHttpServer::Response response;
            response.body = VideoPage(m_pages.url("/clip.mp4"));
            return response;
        });
        m_pages.clearRequests();
        const ParseServiceProcess &asked = service;
        const QString silentPage = m_pages.url("/silent.html?overrun");
        auto silent = std::async(std::launch::async, [&asked, silentPage] { return asked.Ask(silentPage); });
        QTRY_VERIFY_WITH_TIMEOUT(m_pages.requestCount("/silent.html") == 1, 10000);
        QTest::qWait(3000);  // the second extraction's bound ends well after the first's
        auto slow = std::async(std::launch::async, [&asked, page = m_pages.url("/slow.html")] { return asked.Ask(page); });
        QTRY_VERIFY_WITH_TIMEOUT(service.Log().contains("/silent.html?overrun timed out"), 10000);
        overrun->store(true);
        const auto reply = slow.get();
        QVERIFY2(reply.body.contains("clip.mp4"), qPrintable(service.Log()));
        QCOMPARE(m_pages.requestCount("/slow.html"), 1);
        QCOMPARE(silent.get().body, QByteArray());
    }

    // A program holds whole requests for pages that never answer: more than one address may
    // keep open, from the player's own address and from others, more than may wait in all.
    // The player's request still gets its clip, in time; the oldest held ones made room.
    void heldRequestsDoNotLockThePlayerOut()
    {
        ParseServiceProcess service;
        QVERIFY2(service.Start({QStringLiteral("--generic"), QStringLiteral("--allow-loopback-pages"),
                                QStringLiteral("--resolve-timeout"), QStringLiteral("8")}),
                 qPrintable(service.Log()));
        m_pages.clearRequests();
        std::vector<std::unique_ptr<QTcpSocket>> held;
        const auto hold = [&](const QString &from, int count) {
            for (int i = 0; i < count; ++i) {
                auto socket = std::make_unique<QTcpSocket>();
                if (!socket->bind(QHostAddress(from)))
                    return false;
                socket->connectToHost(QStringLiteral("127.0.0.1"), service.Port());
                if (!socket->waitForConnected(5000))
                    return false;
                const QString page = m_pages.url(QStringLiteral("/silent.html?held-%1").arg(held.size()));
                socket->write("GET /getFlv.php?url=" + page.toLatin1() + " HTTP/1.0\r\nHost: 127.0.0.1:"
                              + QByteArray::number(service.Port()) + "\r\n\r\n");
                if (!socket->waitForBytesWritten(5000))
                    return false;
                held.push_back(std::move(socket));
            }
            return true;
        };
        QVERIFY(hold(QStringLiteral("127.0.0.1"), 40));
        for (int last = 2; last <= 17; ++last)
            QVERIFY(hold(QStringLiteral("127.0.0.%1").arg(last), 32));
        QTRY_VERIFY_WITH_TIMEOUT(m_pages.requestCount("/silent.html") >= 2, 15000);
        QTest::qWait(500);  // the service has read every held request
        const auto reply = service.Ask(m_pages.url("/video.html?beside-held"));
        QCOMPARE(reply.status, 200);
        QVERIFY2(reply.body.contains("clip.mp4"), qPrintable(service.Log().right(3000)));
        QVERIFY2(reply.milliseconds < 28000, qPrintable(QString::number(reply.milliseconds)));
        // No held request was refused; the oldest still waiting were given the empty answer to
        // make room.
        for (const auto &socket : held)
            QVERIFY(!socket->readAll().startsWith("HTTP/1.1 503"));
        const QString log = service.Log();
        QVERIFY2(log.contains(" made room for a newer request "),
                 qPrintable(QStringLiteral("%1 timed out, %2 refused").arg(log.count(" timed out ")).arg(log.count("refused"))));
    }

    // A page whose extraction outlasts the resolver library's wait: its request is answered,
    // empty, before the library gives up, and the next request for it joins the extraction
    // still running rather than start another.
    void longExtractionIsAnsweredInTimeAndNotRepeated()
    {
        ParseServiceProcess service;
        QVERIFY2(service.Start({QStringLiteral("--generic"), QStringLiteral("--allow-loopback-pages"),
                                QStringLiteral("--resolve-timeout"), QStringLiteral("60")}),
                 qPrintable(service.Log()));
        auto release = std::make_shared<std::atomic<bool>>(false);
        m_pages.route("/held.html", [this, release](const TestHttpServer::Request &) {
            for (int waited = 0; waited < 60000 && !release->load(); waited += 20)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            TestHttpServer::Response response;
            response.body = VideoPage(m_pages.url("/clip.mp4"));
            return response;
        });
        const QString page = m_pages.url("/held.html");
        const auto first = service.Ask(page, 40000);
        release->store(first.status == 0);  // not answered at all: let the page go
        QCOMPARE(first.status, 200);
        QCOMPARE(first.body, QByteArray());
        QVERIFY2(first.milliseconds < 29000, qPrintable(QString::number(first.milliseconds)));
        QTRY_VERIFY2(service.Log().contains(page + " no answer in time"), qPrintable(service.Log()));
        const ParseServiceProcess &asked = service;
        auto again = std::async(std::launch::async, [&asked, page] { return asked.Ask(page); });
        QTest::qWait(1000);  // asked while the page is still being read
        release->store(true);
        const auto reply = again.get();
        QVERIFY2(reply.body.contains("clip.mp4"), qPrintable(service.Log()));
        QCOMPARE(m_pages.requestCount("/held.html"), 1);
        QTRY_VERIFY2(service.Log().contains(page + " mp4 file "), qPrintable(service.Log()));
    }

    // Another program holds requests for pages that never answer, run by another user of the
    // machine or by the player's own: the player's click does not wait for them. Another user
    // has extractions of its own; the player's user runs a click that comes well after the
    // extractions it has running began beside them.
    void heldRequestsDoNotDelayTheNextClick_data()
    {
        QTest::addColumn<bool>("otherUser");
        QTest::newRow("another user") << true;
        QTest::newRow("the player's own user") << false;
    }
    void heldRequestsDoNotDelayTheNextClick()
    {
        QFETCH(bool, otherUser);
        if (otherUser && geteuid() != 0)
            QSKIP("asking as another user needs root");
        ParseServiceProcess service;
        QVERIFY2(service.Start({QStringLiteral("--generic"), QStringLiteral("--allow-loopback-pages")}),
                 qPrintable(service.Log()));
        m_pages.clearRequests();
        QStringList arguments{QStringLiteral("-c"), QString::fromLatin1(HoldingProgram), QString::number(service.Port())};
        for (int i = 0; i < 6; ++i)
            arguments << m_pages.url(QStringLiteral("/silent.html?held-%1").arg(i));
        QProcess holder;
        const auto ended = qScopeGuard([&holder] {
            holder.kill();
            holder.waitForFinished(5000);
        });
        if (otherUser)
            holder.setChildProcessModifier([] {
                if (setgroups(0, nullptr) != 0 || setgid(NobodyId) != 0 || setuid(NobodyId) != 0)
                    _exit(1);
            });
        // The system's Python, which every user may run (yt-dlp's package needs it).
        holder.setProcessChannelMode(QProcess::MergedChannels);
        holder.start(QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")}), arguments);
        QTRY_VERIFY_WITH_TIMEOUT(holder.canReadLine() || holder.state() == QProcess::NotRunning, 15000);
        QCOMPARE(holder.readAll(), QByteArray("held\n"));
        QTRY_VERIFY_WITH_TIMEOUT(m_pages.requestCount("/silent.html") >= 2, 15000);
        QTest::qWait(1500);  // the click comes a while after
        const auto reply = service.Ask(m_pages.url("/video.html?next-click"));
        QVERIFY2(reply.body.contains("clip.mp4"), qPrintable(service.Log()));
        // Answered while the held pages' extractions still run.
        QVERIFY2(!service.Log().contains("timed out"), qPrintable(service.Log()));
    }

private:
    TestHttpServer m_pages;
    ParseServiceProcess m_service;
};

QTEST_GUILESS_MAIN(ServiceLimitsTests)
#include "tst_service_limits.moc"
