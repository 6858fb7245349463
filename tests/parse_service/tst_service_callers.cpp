// Who may ask qinglan-parse, and what it may read for them: local programs only, and pages
// and redirects that lead away from this machine's loopback, link-local and unspecified
// addresses and from FTP. The real service and yt-dlp, pages on servers of the test's own.

#include "tests/support/parse_service_process.h"
#include "tests/support/test_http_server.h"

#include <QNetworkInterface>
#include <QTcpServer>
#include <QTest>
#include <future>

namespace {

QByteArray Escaped(const QString &pageAddress)
{
    return QUrl::toPercentEncoding(pageAddress, ":/?=@!$'()*,;");
}

// An address of this machine on a network, not the loopback; null when it has none.
QHostAddress OutsideAddress()
{
    for (const QHostAddress &address : QNetworkInterface::allAddresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback() && !address.isLinkLocal())
            return address;
    return {};
}

TestHttpServer::Response RedirectTo(const QString &target)
{
    TestHttpServer::Response response;
    response.status = 302;
    response.extraHeaders.append({"Location", target.toUtf8()});
    return response;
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

    void redirectToLoopbackIsNotFollowed()
    {
        const QHostAddress outside = OutsideAddress();
        if (outside.isNull())
            QSKIP("this machine has no address but the loopback");
        TestHttpServer outer(0, outside);
        outer.route("/to-loopback.html", [this](const TestHttpServer::Request &) {
            return RedirectTo(m_pages.url("/video.html?redirected"));
        });
        m_pages.clearRequests();
        const auto reply = m_strict.Ask(outer.url("/to-loopback.html"));
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.body, QByteArray());
        QCOMPARE(outer.requestCount("/to-loopback.html"), 1);
        QCOMPARE(m_pages.requests().size(), 0);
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
};

QTEST_GUILESS_MAIN(ServiceCallersTests)
#include "tst_service_callers.moc"
