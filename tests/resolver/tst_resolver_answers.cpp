// What the resolver makes of the parse service's answers.

#include "tests/resolver/resolver_library.h"
#include "tests/support/test_http_server.h"

#include <QTest>

// One library instance, loaded at construction, serves every row and test.
class ResolverAnswers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void answerGivesAddress_data();
    void answerGivesAddress();
    void redirectIsFollowed();
    void unreachableServiceGivesEmptyText();

private:
    ResolverLibrary m_library;
};

void ResolverAnswers::initTestCase()
{
    // Stops the whole run when loading failed, showing the loader's error text.
    QVERIFY2(m_library.isLoaded(), qPrintable(m_library.error()));
}

void ResolverAnswers::answerGivesAddress_data()
{
    // Each row gives the parse service's body, its HTTP status and what resolve must return; an
    // empty expected text means no address.
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("quoted address") << QByteArray(R"({"type":"flv","url":"http://media.example/v/1.flv"})")
                                    << 200 << QByteArray("http://media.example/v/1.flv");
    // A marker that appears only inside the address still counts, as ".f4v" does here.
    QTest::newRow("marker only in the address") << QByteArray(R"(<a href="http://media.example/v.f4v">)")
                                                << 200 << QByteArray("http://media.example/v.f4v");
    QTest::newRow("pfv marker") << QByteArray(R"(pfv "http://media.example/v")") << 200
                                << QByteArray("http://media.example/v");
    // "avi" is not among the markers, so a well-formed address is still refused.
    QTest::newRow("no marker") << QByteArray(R"(<a href="http://media.example/v/1.avi">)") << 200 << QByteArray();
    QTest::newRow("marker without address") << QByteArray("mp4") << 200 << QByteArray();
    QTest::newRow("empty answer") << QByteArray() << 200 << QByteArray();
    // An address at the very start of the answer gives nothing, even though the answer holds
    // "mp4".
    QTest::newRow("answer begins with address") << QByteArray("http://media.example/v.mp4") << 200 << QByteArray();
    QTest::newRow("address at the very end") << QByteArray("type=mp4 url=http://media.example/v.mp4") << 200
                                             << QByteArray("http://media.example/v.mp4");
    // Without a quote the address stops just before the next scheme and keeps the trailing space.
    QTest::newRow("unquoted address runs to the next one")
        << QByteArray("flv: http://a.example/1.flv http://b.example/2.flv") << 200
        << QByteArray("http://a.example/1.flv ");
    QTest::newRow("two quoted addresses")
        << QByteArray(R"(["http://a.example/1.flv","http://b.example/2.flv"])") << 200
        << QByteArray("http://a.example/1.flv");
    QTest::newRow("scheme only at the end") << QByteArray("flv at http://") << 200 << QByteArray();
    QTest::newRow("scheme right before another") << QByteArray("flv http://http://b.example/2.flv") << 200
                                                 << QByteArray();
    QTest::newRow("quote right after scheme") << QByteArray(R"(flv "http://")") << 200 << QByteArray("http://");
    // Markers match only in lowercase; capitals alone give nothing.
    QTest::newRow("capital markers only") << QByteArray(R"(MP4 FLV PFV F4V ".FLV" "http://media.example/v")")
                                          << 200 << QByteArray();
    // Addresses of either scheme, under the same rules.
    QTest::newRow("quoted https address") << QByteArray(R"({"type":"mp4","url":"https://media.example/v/1.mp4"})")
                                          << 200 << QByteArray("https://media.example/v/1.mp4");
    // Whichever scheme comes first in the answer is taken.
    QTest::newRow("https before http") << QByteArray(R"(flv "https://a.example/1.flv" "http://b.example/2.flv")")
                                       << 200 << QByteArray("https://a.example/1.flv");
    QTest::newRow("http before https") << QByteArray(R"(flv "http://a.example/1.flv" "https://b.example/2.flv")")
                                       << 200 << QByteArray("http://a.example/1.flv");
    QTest::newRow("answer begins with https address") << QByteArray("https://media.example/v.mp4") << 200
                                                      << QByteArray();
    QTest::newRow("unquoted https address runs to the next one")
        << QByteArray("mp4: https://a.example/1.mp4 http://b.example/2.mp4") << 200
        << QByteArray("https://a.example/1.mp4 ");
    QTest::newRow("https scheme only at the end") << QByteArray("mp4 at https://") << 200 << QByteArray();
    QTest::newRow("https scheme right before http") << QByteArray("mp4 https://http://b.example/2.mp4") << 200
                                                    << QByteArray();
    QTest::newRow("https without a marker") << QByteArray(R"("https://media.example/v.webm")") << 200 << QByteArray();
    // The zero byte ends the answer, so the "flv" after it is not seen.
    QTest::newRow("zero byte ends the answer") << QByteArray("x \"http://a.example/1\"") + '\0' + " flv" << 200
                                               << QByteArray();
    // The address is cut at the zero byte.
    QTest::newRow("zero byte after the address") << QByteArray("flv \"http://a.example/1") + '\0' + ".flv\"" << 200
                                                 << QByteArray("http://a.example/1");
    QTest::newRow("multibyte text unchanged") << QByteArray("视频 flv \"http://a.example/视频.flv\"") << 200
                                              << QByteArray("http://a.example/视频.flv");
    // A 500 status gives nothing, although the body would otherwise yield an address.
    QTest::newRow("error status") << QByteArray(R"(flv "http://a.example/1.flv")") << 500 << QByteArray();
}

void ResolverAnswers::answerGivesAddress()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, status);
    QFETCH(QByteArray, expected);

    // Each row gets a fresh service on the fixed port the library asks; if that port is held
    // elsewhere, the row fails here instead of talking to another server.
    TestHttpServer service(TestServicePort);
    QVERIFY2(service.port() == TestServicePort, "the test service port is taken");
    // The handler captures the row's answer and status by value.
    service.route("/getFlv.php", [answer, status](const TestHttpServer::Request &) {
        TestHttpServer::Response response;
        response.status = status;
        response.body = answer;
        return response;
    });
    QCOMPARE(m_library.resolve("http://v.example.com/show/1.html"), expected);
    // Exactly one request per resolve shows the library neither retries nor asks twice.
    QCOMPARE(service.requestCount("/getFlv.php"), 1);
}

void ResolverAnswers::redirectIsFollowed()
{
    TestHttpServer service(TestServicePort);
    QVERIFY(service.port() == TestServicePort);
    // A 302 with a relative Location; the expected address can come only from the body served at
    // the moved path.
    service.route("/getFlv.php", [](const TestHttpServer::Request &) {
        TestHttpServer::Response response;
        response.status = 302;
        response.extraHeaders.append(qMakePair(QByteArray("Location"), QByteArray("/moved/getFlv.php")));
        return response;
    });
    service.serveText("/moved/getFlv.php", R"(flv "http://media.example/moved.flv")");
    QCOMPARE(m_library.resolve("http://v.example.com/1.html"), QByteArray("http://media.example/moved.flv"));
}

void ResolverAnswers::unreachableServiceGivesEmptyText()
{
    // No service runs during this test, since each earlier one was local to its own test, so the
    // call still returns a non-null pointer to empty text.
    const char *result = m_library.call("http://v.example.com/1.html");
    QVERIFY(result != nullptr);
    QCOMPARE(QByteArray(result), QByteArray());
}

// Only a core application is created; nothing here needs widgets.
QTEST_GUILESS_MAIN(ResolverAnswers)
#include "tst_resolver_answers.moc"
