// The resolver's bounds: a service that stalls or answers without end cannot hold a caller,
// and a call cut short by its time-out names no address. The test build of the library gives
// up after 2 s to connect and 3 s in all.

#include "tests/resolver/resolver_library.h"
#include "tests/support/test_http_server.h"

#include <QTest>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <optional>
#include <thread>

namespace {

// BodyCap is 4 << 20 = 4,194,304 bytes. The rows of bodyIsCutAtFourMiB_data build answers just
// under, at and over this length, so the cap is measured to the byte.
constexpr qsizetype BodyCap = 4 << 20;

}  // namespace

// Registering Response as a metatype lets whole Response values go into QTest data columns and
// come back out through QFETCH in cutShortAnswer.
Q_DECLARE_METATYPE(TestHttpServer::Response)

class ResolverLimits : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void unacceptedConnectionGivesEmptyText();
    void silentServiceGivesEmptyText();
    void cutShortAnswer_data();
    void cutShortAnswer();
    void bodyIsCutAtFourMiB_data();
    void bodyIsCutAtFourMiB();
    void bodyWithoutLengthIsReadToTheEnd();

private:
    // The call's copied result, or a failure when it does not come back (a hang, not a speed).
    std::optional<QByteArray> resolveGuarded(const char *pageAddress);

    // Loaded once for the whole run; every test calls its resolve, and initTestCase stops the run
    // when loading failed.
    ResolverLibrary m_library;
};

void ResolverLimits::initTestCase()
{
    // When loading fails, every test would fail for that one cause. Failing here ends the run at
    // once and prints the loader's own error text.
    QVERIFY2(m_library.isLoaded(), qPrintable(m_library.error()));
}

std::optional<QByteArray> ResolverLimits::resolveGuarded(const char *pageAddress)
{
    // The task captures the page address as a pointer. Every caller passes a string literal, so
    // the pointer stays valid even when the thread is detached below and outlives this call.
    std::packaged_task<QByteArray()> task([this, pageAddress] { return m_library.resolve(pageAddress); });
    std::future<QByteArray> result = task.get_future();
    std::thread caller(std::move(task));
    // 60 s is far past the library's own limits, so only a call that does not return at all ends
    // in nullopt. A slow call that finishes still yields its result.
    if (result.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        caller.detach();  // it holds the library: the process ends with the failure
        return std::nullopt;
    }
    // Destroying a joinable std::thread calls std::terminate, so each path either joins or
    // detaches. The future is ready once the task has stored its value, so this join returns
    // promptly.
    caller.join();
    return result.get();
}

void ResolverLimits::unacceptedConnectionGivesEmptyText()
{
    // A listener that never accepts, its queue filled: the next connection is never set up.
    sockaddr_in address{};
    // Loopback on TestServicePort, the same port the TestHttpServer instances take in the other
    // tests, so the library's request lands on this listener.
    address.sin_family = AF_INET;
    address.sin_port = htons(TestServicePort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const auto *endpoint = reinterpret_cast<const sockaddr *>(&address);
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // accept() is never called, so connections only queue. With a backlog of 0, the two fillers
    // below take up the queue before the resolver tries to connect.
    QVERIFY(bind(listener, endpoint, sizeof address) == 0 && listen(listener, 0) == 0);
    int fillers[2];
    for (int &filler : fillers) {
        // Non-blocking, so a filler whose handshake cannot finish does not stall the test thread.
        // Its connect result is not checked.
        filler = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        ::connect(filler, endpoint, sizeof address);
    }
    // Gives the kernel time to queue the fillers' connections, so the resolver's connection
    // arrives to a full queue.
    QTest::qWait(100);
    const std::optional<QByteArray> result = resolveGuarded("http://v.example.com/1.html");
    // The sockets are closed before the checks, because a failing QVERIFY returns from the test
    // and would otherwise leave the port bound for later tests.
    for (const int filler : fillers)
        close(filler);
    close(listener);
    QVERIFY2(result.has_value(), "the call never came back from a service that does not accept");
    // A call the library gives up on yields an empty QByteArray rather than an error value.
    QCOMPARE(*result, QByteArray());
}

void ResolverLimits::silentServiceGivesEmptyText()
{
    // The library calls this fixed port. A server that ended up on another port would never be
    // reached, so the test stops here instead of timing out for the wrong reason.
    TestHttpServer service(TestServicePort);
    QVERIFY(service.port() == TestServicePort);
    service.route("/getFlv.php", [](const TestHttpServer::Request &) {
        TestHttpServer::Response response;
        // With silent set, the request is taken in but no answer is sent, so the library's overall
        // time-out is what ends the call.
        response.silent = true;
        return response;
    });
    const std::optional<QByteArray> result = resolveGuarded("http://v.example.com/1.html");
    QVERIFY2(result.has_value(), "the call never came back from a silent service");
    QCOMPARE(*result, QByteArray());
    // Exactly one request arrived: the connection was made, the empty result comes from the
    // silence, and no second request followed.
    QCOMPARE(service.requestCount("/getFlv.php"), 1);
}

void ResolverLimits::cutShortAnswer_data()
{
    QTest::addColumn<TestHttpServer::Response>("response");
    QTest::addColumn<QByteArray>("expected");

    // A media marker and the start of an address, of an answer announced whole.
    const QByteArray part = R"({"flv":"http://media.example/cut)";
    TestHttpServer::Response response;
    response.body = part + R"(-off.flv"})" + QByteArray(2400, ' ');
    response.breakOffAfter = part.size();

    // In this row the service stops and waits. The half address is dropped when time runs out, so
    // the result is empty.
    QTest::newRow("stalls past the time-out") << response << QByteArray();
    response.closeAtBreak = true;
    // Closing at the break makes the 32 bytes the whole answer, and the library returns the
    // address as far as it came. Set after the first row was added, closeAtBreak affects only this
    // row.
    QTest::newRow("closed by the service") << response << QByteArray("http://media.example/cut");
    // 40 bytes a second: the whole address arrives within a second, the rest would take a minute.
    TestHttpServer::Response trickled;
    // trickled is a fresh Response, so only the body is carried over, not breakOffAfter or
    // closeAtBreak. 2442 bytes at 40 a second take about 61 s, far past the 3 s limit, so the
    // result is empty even though the address has arrived.
    trickled.body = response.body;
    trickled.bytesPerSecond = 40;
    QTest::newRow("trickles past the time-out") << trickled << QByteArray();
}

void ResolverLimits::cutShortAnswer()
{
    QFETCH(TestHttpServer::Response, response);
    QFETCH(QByteArray, expected);
    TestHttpServer service(TestServicePort);
    QVERIFY(service.port() == TestServicePort);
    // The response is captured by value, so the route serves this row's copy independently of the
    // local.
    service.route("/getFlv.php", [response](const TestHttpServer::Request &) { return response; });
    const std::optional<QByteArray> result = resolveGuarded("http://v.example.com/1.html");
    QVERIFY2(result.has_value(), "the call waited past its time-out");
    QCOMPARE(*result, expected);
}

void ResolverLimits::bodyIsCutAtFourMiB_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray head = "flv http://media.example/";
    QByteArray runsPastCap = head + QByteArray(BodyCap, 'a');
    QTest::newRow("address runs past the cap")
        << runsPastCap << "http://media.example/" + QByteArray(BodyCap - head.size(), 'a');
    QTest::newRow("address beyond the cap")
        << "flv " + QByteArray(BodyCap, ' ') + R"("http://media.example/late.flv")" << QByteArray();
    QTest::newRow("address just inside the cap")
        << "flv " + QByteArray(BodyCap - 40, ' ') + R"("http://media.example/x.flv")" + QByteArray(1 << 20, ' ')
        << QByteArray("http://media.example/x.flv");
}

void ResolverLimits::bodyIsCutAtFourMiB()
{
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, expected);
    TestHttpServer service(TestServicePort);
    QVERIFY(service.port() == TestServicePort);
    service.serveText("/getFlv.php", answer);
    const std::optional<QByteArray> result = resolveGuarded("http://v.example.com/1.html");
    QVERIFY(result.has_value());
    // Sizes are compared first, so a mismatch reports two lengths. The check below compares
    // contents without QCOMPARE dumping 4 MiB of data.
    QCOMPARE(result->size(), expected.size());
    QVERIFY(*result == expected);
}

void ResolverLimits::bodyWithoutLengthIsReadToTheEnd()
{
    TestHttpServer service(TestServicePort);
    QVERIFY(service.port() == TestServicePort);
    // The 300,000-byte run of dashes spreads the body over many reads before the address at its
    // very end.
    const QByteArray answer = "mp4 " + QByteArray(300'000, '-') + R"( "http://media.example/end.mp4")";
    service.route("/getFlv.php", [answer](const TestHttpServer::Request &) {
        TestHttpServer::Response response;
        response.body = answer;
        // With no Content-Length, only the server closing the connection marks the end of the
        // body, so the address is found only if the library reads until close.
        response.sendContentLength = false;
        return response;
    });
    QCOMPARE(m_library.resolve("http://v.example.com/1.html"), QByteArray("http://media.example/end.mp4"));
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication; qWait still turns its event loop.
QTEST_GUILESS_MAIN(ResolverLimits)
#include "tst_resolver_limits.moc"
