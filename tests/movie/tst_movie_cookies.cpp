// A web video's cookie over loopback servers that log every request's headers: it reaches
// the media's own host and no other (not the separate sound's, not a manifest's segment
// host), through a file the player writes in a folder of its own and removes after.

#include "player_window.h"
#include "player/media_cookie_file.h"
#include "player/media_extras.h"
#include "player/open_with_extras.h"
#include "tests/support/media_fixtures.h"
#include "tests/support/test_http_server.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

namespace {

// Splits the Cookie header on ';', trims each piece, drops empty ones and sorts the rest, so a
// comparison ignores spacing and order: "theme=dark; sid=abc123" gives {"sid=abc123",
// "theme=dark"}.
QByteArrayList CookiePairs(const TestHttpServer::Request &request)
{
    QByteArrayList pairs = request.header("Cookie").split(';');
    for (QByteArray &pair : pairs)
        pair = pair.trimmed();
    // A trailing ';' or an empty header leaves empty pieces; removing them makes an empty header
    // give an empty list.
    pairs.removeAll(QByteArray());
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

// Lists the player's cookie folders directly under the runtime folder; an empty list means every
// one has been removed.
QStringList CookieFolders(const QString &runtime)
{
    return QDir(runtime).entryList({QStringLiteral("qinglan-player-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
}

}  // namespace

// Every slot shares one temporary runtime folder, so a folder left behind by one case shows up in
// the checks of the cases after it.
class MovieCookiesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // XDG_RUNTIME_DIR is set here, before any player or cookie file is made in a slot.
        QVERIFY(m_runtime.isValid());
        // The folder the cookie file is made in, watched by this test alone.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }

    // The file names the host as the media library matches it (with the port the address
    // spells), and leaves out what would break the file or the library's reading of it.
    void cookieFileIsScopedToTheMediaHost_data()
    {
        // Each row gives the Cookie header, the media address and the expected tab-separated
        // cookie file text: host, FALSE, path "/", secure flag, expiry 0, name, value.
        QTest::addColumn<QByteArray>("cookie");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("two pairs") << QByteArray("sid=abc; theme=dark") << "http://media.example/v.mp4"
                                   << QByteArray("media.example\tFALSE\t/\tFALSE\t0\tsid\tabc\n"
                                                 "media.example\tFALSE\t/\tFALSE\t0\ttheme\tdark\n");
        // The host is lowercased and keeps the port the address spells, and the secure field turns
        // TRUE only for https.
        QTest::newRow("port, https, capitals") << QByteArray("a=1") << "https://CDN.Example:8443/v.mp4"
                                               << QByteArray("cdn.example:8443\tFALSE\t/\tTRUE\t0\ta\t1\n");
        QTest::newRow("IPv6") << QByteArray("a=1") << "http://[::1]:8080/v.mp4"
                              << QByteArray("[::1]:8080\tFALSE\t/\tFALSE\t0\ta\t1\n");
        // Only the first '=' splits name from value, so "t=a=b==" keeps "a=b==" as the value.
        QTest::newRow("value with =") << QByteArray("t=a=b==") << "http://h/v"
                                      << QByteArray("h\tFALSE\t/\tFALSE\t0\tt\ta=b==\n");
        // Attribute names (domain, Path), names or values holding a tab, and pieces without '='
        // are all dropped; of six pieces only "ok=1" stays.
        QTest::newRow("attribute names, tab, no =")
            << QByteArray("domain=evil.example; Path=/x; a\tb=1; c=1\t2; flag; ok=1") << "http://h/v"
            << QByteArray("h\tFALSE\t/\tFALSE\t0\tok\t1\n");
        // Both of the last two rows expect no text, so Write must return an empty path and make no
        // folder.
        QTest::newRow("empty cookie") << QByteArray() << "http://h/v" << QByteArray();
        QTest::newRow("no host") << QByteArray("a=1") << "/home/user/v.mp4" << QByteArray();
    }
    void cookieFileIsScopedToTheMediaHost()
    {
        QFETCH(QByteArray, cookie);
        QFETCH(QString, address);
        QFETCH(QByteArray, text);
        // FileText is checked on its own first; the file Write makes must then hold exactly the
        // same bytes.
        QCOMPARE(MediaCookieFile::FileText(cookie, address), text);
        MediaCookieFile file;
        const QString path = file.Write(cookie, address);
        // Write returns a path exactly when there is text to write.
        QCOMPARE(path.isEmpty(), text.isEmpty());
        if (!path.isEmpty()) {
            QFile written(path);
            QVERIFY(written.open(QIODevice::ReadOnly));
            QCOMPARE(written.readAll(), text);
            const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                                    | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                    | QFileDevice::WriteOther | QFileDevice::ExeOther;
            // Neither the folder nor the file may grant the group or others any permission.
            QCOMPARE(QFileInfo(QFileInfo(path).path()).permissions() & others, QFileDevice::Permissions());
            QCOMPARE(written.permissions() & others, QFileDevice::Permissions());
            file.Remove();
            // Remove takes away the whole folder, not only the file.
            QVERIFY(!QFileInfo::exists(QFileInfo(path).path()));
        }
        QCOMPARE(CookieFolders(m_runtime.path()), QStringList());
    }

    // An HLS stream on one host, its segments on a second, the separate sound on a third:
    // every request carries the page's Referer, only the media host's carry its cookie.
    void cookieReachesOnlyTheMediaHost()
    {
        // The manifest is rewritten so that each segment line becomes an absolute address on the
        // segments server.
        const QString hls = MediaFixtures::Hls();
        QVERIFY(!hls.isEmpty());
        TestHttpServer media;
        // Distinct loopback addresses give the three servers different hosts, which a port alone
        // would not.
        TestHttpServer segments(0, QHostAddress(QStringLiteral("127.0.0.3")));
        TestHttpServer sound(0, QHostAddress(QStringLiteral("127.0.0.2")));
        QFile index(QDir(hls).filePath(QStringLiteral("index.m3u8")));
        QVERIFY(index.open(QIODevice::ReadOnly));
        QByteArray manifest;
        for (QByteArray line : index.readAll().split('\n')) {
            line = line.trimmed();
            // Lines starting with '#' are playlist tags and stay as they are; every other
            // non-empty line names a segment file.
            if (!line.isEmpty() && !line.startsWith('#')) {
                segments.serveFile('/' + line, QDir(hls).filePath(QString::fromUtf8(line)), "video/mp2t");
                line = segments.url(QString::fromUtf8('/' + line)).toUtf8();
            }
            manifest += line + '\n';
        }
        media.serveText("/index.m3u8", manifest, "application/vnd.apple.mpegurl");
        sound.serveFile("/sound.mp4", MediaFixtures::Mp4(), "video/mp4");

        const QString address = media.url(QStringLiteral("/index.m3u8"));
        MediaExtras extras;
        extras.headers = {{"Referer", "http://site.example/watch"}, {"Cookie", "sid=abc123; theme=dark"}};
        extras.soundAddress = sound.url(QStringLiteral("/sound.mp4"));
        PlayerWindow player;
        FlashHost &host = player.host();
        OpenWithExtras(host, address, extras);
        QVERIFY(player.waitForState(1));
        // Two segment requests show the stream went past the manifest; the wait allows up to 15
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(segments.requests().size() >= 2, 15000);
        QVERIFY(!sound.requests().isEmpty());

        const QByteArrayList cookie{"sid=abc123", "theme=dark"};
        for (const TestHttpServer::Request &request : media.requests()) {
            QCOMPARE(CookiePairs(request), cookie);
            QCOMPARE(request.header("Referer"), QByteArray("http://site.example/watch"));
        }
        // On a failure the raw request is printed, so the stray Cookie header can be seen.
        for (const TestHttpServer *other : {&segments, &sound})
            for (const TestHttpServer::Request &request : other->requests()) {
                QVERIFY2(!request.hasHeader("Cookie"), request.raw.constData());
                QCOMPARE(request.header("Referer"), QByteArray("http://site.example/watch"));
            }

        // The file's folder lives while the stream does.
        QCOMPARE(CookieFolders(m_runtime.path()).size(), 1);
        host.Stop();
        // The folder is removed after Stop, which QTRY waits for rather than checking only once.
        QTRY_COMPARE(CookieFolders(m_runtime.path()), QStringList());
    }

    // A file played after a web video gets no cookie.
    void nextFileGoesWithoutTheCookie()
    {
        // Both files come from one server, so only the request path tells which open sent the
        // cookie.
        TestHttpServer server;
        server.serveFile("/web.flv", MediaFixtures::Flv(), "video/x-flv");
        server.serveFile("/next.flv", MediaFixtures::Flv(), "video/x-flv");
        const QString web = server.url(QStringLiteral("/web.flv"));
        MediaExtras extras;
        extras.headers = {{"Cookie", "sid=abc123"}};
        PlayerWindow player;
        FlashHost &host = player.host();
        OpenWithExtras(host, web, extras);
        QVERIFY(player.waitForState(1));
        host.OpenUrl(server.url(QStringLiteral("/next.flv")));
        QTRY_VERIFY_WITH_TIMEOUT(server.requestCount("/next.flv") > 0, 15000);
        QVERIFY(player.waitForState(1));
        for (const TestHttpServer::Request &request : server.requests())
            QCOMPARE(request.hasHeader("Cookie"), request.path() == "/web.flv");
        // After the second open, no cookie folder is left behind.
        QCOMPARE(CookieFolders(m_runtime.path()), QStringList());
    }

private:
    QTemporaryDir m_runtime;
};

QTEST_MAIN(MovieCookiesTest)
#include "tst_movie_cookies.moc"
