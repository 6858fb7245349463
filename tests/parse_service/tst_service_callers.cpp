// Who may ask qinglan-parse, and what it may read for them: local programs only, and pages
// and redirects that lead away from this machine's loopback, link-local and unspecified
// addresses and from FTP, directly or through a proxy. The real service and yt-dlp, pages on
// servers of the test's own, and a proxy of the test's own that logs what reaches it and
// stands in for every site outside.

#include "tests/support/parse_service_process.h"
#include "tests/support/test_http_server.h"

#include <QTcpServer>
#include <QTest>
#include <future>

namespace {

QByteArray Escaped(const QString &pageAddress)
{
    return QUrl::toPercentEncoding(pageAddress, ":/?=@!$'()*,;");
}

TestHttpServer::Response RedirectTo(const QString &target)
{
    TestHttpServer::Response response;
    response.status = 302;
    response.extraHeaders.append({"Location", target.toUtf8()});
    return response;
}

// The service as the player starts it, for a user whose proxy reaches every site but those
// of noProxy.
QProcessEnvironment BehindProxy(const TestHttpServer &proxy, const QString &noProxy = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY",
                             "no_proxy", "NO_PROXY"})
        environment.remove(QString::fromLatin1(name));
    environment.insert("http_proxy", proxy.baseUrl());
    environment.insert("https_proxy", proxy.baseUrl());
    if (!noProxy.isEmpty())
        environment.insert("no_proxy", noProxy);
    return environment;
}

}  // namespace

class ServiceCallersTests : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_pages.serveText("/plain.html", "<!doctype html><html><body><p>no video here</p></body></html>");
        m_pages.serveText("/video.html", "<!doctype html><html><body><video src=\"/clip.mp4\"></video></body></html>");
        QVERIFY2(m_service.Start({QStringLiteral("--generic"), QStringLiteral("--allow-loopback-pages")}),
                 qPrintable(m_service.Log()));
        QVERIFY2(m_strict.Start({QStringLiteral("--generic")}), qPrintable(m_strict.Log()));
        // The proxy answers for the sites outside: "to-loopback" pages redirect to the
        // address in their query, any other page holds a video.
        m_proxy.route("", [](const TestHttpServer::Request &request) {
            if (request.path().endsWith("/to-loopback.html"))
                return RedirectTo(QString::fromUtf8(QByteArray::fromPercentEncoding(request.query())));
            TestHttpServer::Response response;
            response.body = "<!doctype html><html><body><video src=\"http://media.invalid/clip.mp4\"></video></body></html>";
            return response;
        });
        QVERIFY2(m_proxied.Start({QStringLiteral("--generic")}, BehindProxy(m_proxy)), qPrintable(m_proxied.Log()));
        QVERIFY2(m_proxiedButLocal.Start({QStringLiteral("--generic")}, BehindProxy(m_proxy, "127.0.0.1")),
                 qPrintable(m_proxiedButLocal.Log()));
    }

    void onlyLocalProgramsAreAnswered_data()
    {
        // The headers after the request line; "%p" is the service's port.
        QTest::addColumn<QByteArray>("headers");
        QTest::addColumn<int>("status");
        QTest::newRow("the resolver library's request") << QByteArray("Host: 127.0.0.1:%p\r\n") << 200;
        QTest::newRow("localhost") << QByteArray("Host: LocalHost:%p\r\n") << 200;
        QTest::newRow("typed into a browser") << QByteArray("Host: 127.0.0.1:%p\r\nSec-Fetch-Site: none\r\n") << 200;
        QTest::newRow("rebound name") << QByteArray("Host: rebind.attacker.example:%p\r\n") << 403;
        QTest::newRow("rebound name, page's origin")
            << QByteArray("Host: rebind.attacker.example\r\nOrigin: http://rebind.attacker.example\r\n") << 403;
        QTest::newRow("no port") << QByteArray("Host: 127.0.0.1\r\n") << 403;
        QTest::newRow("no Host") << QByteArray() << 403;
        QTest::newRow("two Hosts") << QByteArray("Host: 127.0.0.1:%p\r\nHost: evil.example\r\n") << 403;
        QTest::newRow("page's fetch") << QByteArray("Host: 127.0.0.1:%p\r\nOrigin: http://127.0.0.1:8000\r\n") << 403;
        QTest::newRow("page's no-cors fetch")
            << QByteArray("Host: 127.0.0.1:%p\r\nSec-Fetch-Site: same-site\r\nSec-Fetch-Mode: no-cors\r\n") << 403;
        QTest::newRow("other site's image") << QByteArray("Host: 127.0.0.1:%p\r\nSec-Fetch-Site: cross-site\r\n") << 403;
    }
    void onlyLocalProgramsAreAnswered()
    {
        QFETCH(QByteArray, headers);
        QFETCH(int, status);
        const QString page = m_pages.url(QStringLiteral("/plain.html?") + QString::fromLatin1(QTest::currentDataTag()));
        m_pages.clearRequests();
        headers.replace("%p", QByteArray::number(m_service.Port()));
        const auto reply = m_service.Send("GET /getFlv.php?url=" + Escaped(page) + " HTTP/1.0\r\n" + headers + "\r\n");
        QCOMPARE(reply.status, status);
        if (status == 200) {
            QVERIFY(!m_pages.requests().isEmpty());
        } else {
            QCOMPARE(m_pages.requests().size(), 0);
            QTRY_VERIFY2(m_service.Log().contains("refused: "), qPrintable(m_service.Log()));
        }
    }

    void localPagesAreNotRead_data()
    {
        QTest::addColumn<QString>("pageAddress");  // "%p": the page server's port
        QTest::addColumn<QString>("why");
        QTest::newRow("loopback address") << "http://127.0.0.1:%p/video.html" << "127.0.0.1 is a loopback address";
        QTest::newRow("name of the loopback") << "http://localhost:%p/video.html" << "is a loopback address";
        QTest::newRow("IPv6 loopback") << "http://[::1]:%p/video.html" << "::1 is a loopback address";
        QTest::newRow("unspecified address") << "http://0.0.0.0:%p/video.html" << "0.0.0.0 is an unspecified address";
        QTest::newRow("link-local address") << "http://169.254.169.254/latest/meta-data/" << "is a link-local address";
    }
    void localPagesAreNotRead()
    {
        QFETCH(QString, pageAddress);
        QFETCH(QString, why);
        pageAddress.replace("%p", QString::number(m_pages.port()));
        m_pages.clearRequests();
        const auto reply = m_strict.Ask(pageAddress);
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.body, QByteArray());
        QTRY_VERIFY2(m_strict.Log().contains(why), qPrintable(m_strict.Log()));
        QCOMPARE(m_pages.requests().size(), 0);
    }

    // A site outside (a name only the proxy knows) redirects to the test's page server, which
    // is left out of the proxy and so reached directly: that connection is refused.
    void redirectToLoopbackIsNotFollowed()
    {
        m_pages.clearRequests();
        m_proxy.clearRequests();
        const QString page = "http://outside.invalid/to-loopback.html?" + m_pages.url("/video.html?redirected");
        const auto reply = m_proxiedButLocal.Ask(page);
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.body, QByteArray());
        QCOMPARE(m_proxy.requests().size(), 1);
        QCOMPARE(m_proxy.requests().first().target, QUrl(page).toEncoded());
        QCOMPARE(m_pages.requests().size(), 0);
        QTRY_VERIFY2(m_proxiedButLocal.Log().contains("refused: 127.0.0.1 is a loopback address"),
                     qPrintable(m_proxiedButLocal.Log()));
    }

    // Through a proxy, the host a page or a redirect names is checked before the request goes:
    // every spelling of a local address, and a name that resolves to one here. (The service
    // hands yt-dlp a page's IPv4 address in its usual spelling; a redirect's goes as it is.)
    void localPagesAreNotAskedOfTheProxy_data()
    {
        QTest::addColumn<QString>("pageAddress");  // "%p": the page server's port
        QTest::addColumn<QString>("why");
        const QString loopback = "127.0.0.1 is a loopback address";
        QTest::newRow("loopback") << "http://127.0.0.1:%p/video.html" << loopback;
        QTest::newRow("short dotted") << "http://127.1:%p/video.html" << loopback;
        QTest::newRow("one number") << "http://2130706433:%p/video.html" << loopback;
        QTest::newRow("hexadecimal") << "http://0x7f000001:%p/video.html" << loopback;
        QTest::newRow("another loopback") << "http://127.0.0.2:%p/video.html" << "127.0.0.2 is a loopback address";
        QTest::newRow("IPv6 loopback") << "http://[::1]:%p/video.html" << "::1 is a loopback address";
        QTest::newRow("IPv4 in IPv6") << "http://[::ffff:127.0.0.1]:%p/" << "::ffff:127.0.0.1 is a loopback address";
        QTest::newRow("unspecified") << "http://0.0.0.0:%p/video.html" << "0.0.0.0 is an unspecified address";
        QTest::newRow("link-local") << "http://169.254.169.254/latest/meta-data/" << "169.254.169.254 is a link-local";
        QTest::newRow("name of the loopback") << "http://localhost:%p/video.html" << "localhost is ";
        QTest::newRow("name below localhost") << "http://video.localhost:%p/video.html"
                                              << "video.localhost is a loopback address";
        QTest::newRow("https, by CONNECT") << "https://127.1:%p/video.html" << loopback;
        const QString redirect = "http://outside.invalid/to-loopback.html?";
        QTest::newRow("redirect, short dotted") << redirect + "http://127.1:%p/video.html" << "127.1 is 127.0.0.1, a loopback";
        QTest::newRow("redirect, one number") << redirect + "http://2130706433:%p/" << "2130706433 is 127.0.0.1, a loopback";
        QTest::newRow("redirect, hexadecimal") << redirect + "http://0x7f000001:%p/" << "0x7f000001 is 127.0.0.1, a loopback";
        QTest::newRow("redirect, octal") << redirect + "http://0177.0.0.1:%p/" << "0177.0.0.1 is 127.0.0.1, a loopback";
        QTest::newRow("redirect, name with a dot") << redirect + "http://localhost.:%p/" << "localhost is ";
        QTest::newRow("redirect, link-local") << redirect + "http://169.254.169.254/" << "169.254.169.254 is a link-local";
        QTest::newRow("redirect to https") << redirect + "https://[::1]:%p/" << "::1 is a loopback address";
    }
    void localPagesAreNotAskedOfTheProxy()
    {
        QFETCH(QString, pageAddress);
        QFETCH(QString, why);
        pageAddress.replace("%p", QString::number(m_pages.port()));
        m_pages.clearRequests();
        m_proxy.clearRequests();
        const auto reply = m_proxied.Ask(pageAddress);
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.body, QByteArray());
        QTRY_VERIFY2(m_proxied.Log().contains("refused: " + why), qPrintable(m_proxied.Log()));
        // Only the outside page that redirects reached the proxy.
        for (const TestHttpServer::Request &request : m_proxy.requests())
            QVERIFY2(request.target.startsWith("http://outside.invalid/"), request.raw.constData());
        QCOMPARE(m_pages.requests().size(), 0);
    }

    // A name that does not resolve here is the proxy's to reach, as before. (The test's sites
    // are named below .invalid, which no resolver looks up, so nothing leaves the machine.)
    void outsidePagesGoThroughTheProxy()
    {
        m_proxy.clearRequests();
        const auto reply = m_proxied.Ask("http://video.invalid/watch.html");
        QVERIFY2(reply.body.startsWith("{\"type\":\"mp4\",\"url\":\"http://media.invalid/clip.mp4\""),
                 qPrintable(m_proxied.Log()));
        QCOMPARE(m_proxy.requests().size(), 1);
        QCOMPARE(m_proxy.requests().first().target, QByteArray("http://video.invalid/watch.html"));
    }

    // Not even with loopback pages allowed: yt-dlp would log in as "anonymous".
    void redirectToFtpIsNotFollowed()
    {
        QTcpServer ftp;
        QVERIFY(ftp.listen(QHostAddress::LocalHost));
        int connections = 0;
        connect(&ftp, &QTcpServer::newConnection, this, [&] {
            while (QTcpSocket *socket = ftp.nextPendingConnection()) {
                ++connections;
                socket->write("220 ready\r\n");
            }
        });
        const QString target = QStringLiteral("ftp://127.0.0.1:%1/clip.mp4").arg(ftp.serverPort());
        m_pages.route("/to-ftp.html", [target](const TestHttpServer::Request &) { return RedirectTo(target); });
        const ParseServiceProcess &service = m_service;
        auto asked = std::async(std::launch::async, [&service, page = m_pages.url("/to-ftp.html")] { return service.Ask(page); });
        // The FTP server answers on this thread while the service is being asked.
        QTRY_VERIFY_WITH_TIMEOUT(asked.wait_for(std::chrono::seconds(0)) == std::future_status::ready, 30000);
        const auto reply = asked.get();
        QCOMPARE(reply.body, QByteArray());
        QCOMPARE(m_pages.requestCount("/to-ftp.html"), 1);
        QCOMPARE(connections, 0);
    }

private:
    TestHttpServer m_pages;
    ParseServiceProcess m_service;  // loopback pages allowed, as the tests' pages are there
    ParseServiceProcess m_strict;   // as the player starts it
    TestHttpServer m_proxy;         // every site outside, and a log of what reaches them
    ParseServiceProcess m_proxied;  // as the player starts it, behind m_proxy
    ParseServiceProcess m_proxiedButLocal;  // the same, m_pages left out of the proxy
};

QTEST_GUILESS_MAIN(ServiceCallersTests)
#include "tst_service_callers.moc"
