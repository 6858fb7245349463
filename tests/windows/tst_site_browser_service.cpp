// End to end, as a user meets it: the site browser with the shipped resolver code asking the
// player's own parse service, which the player starts itself, and yt-dlp reading a loopback
// page with an HTML5 video of a clip made by ffmpeg. The clip plays while the page stays;
// a link to a page without video goes ahead. Another user's listener on the service's port
// hears no link.

#include "assets/builtin_addresses.h"
#include "player/flash_host.h"
#include "tests/support/foreign_listener.h"
#include "tests/support/media_fixtures.h"
#include "tests/support/test_http_server.h"
#include "tests/windows/box_catcher.h"
#include "tests/windows/viewer_driver.h"
#include "tests/windows/web_test_main.h"
#include "windows/parse_service_starter.h"
#include "windows/qinglan_library.h"
#include "windows/site_browser_window.h"
#include "windows/viewer_page.h"
#include "windows/this_machine_address.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QWebEngineView>

namespace {

QByteArray Page(const QString &title, const QString &body)
{
    return QStringLiteral("<!doctype html><html><head><title>%1</title></head>"
                          "<body style=\"margin:0;font:16px sans-serif\">%2</body></html>")
        .arg(title, body)
        .toUtf8();
}

QString Link(const QString &id, const QString &href)
{
    return QStringLiteral("<p><a id=\"%1\" href=\"%2\" style=\"display:inline-block;width:260px;"
                          "height:36px;background:#ddd\">%1</a></p>")
        .arg(id, href);
}

// Every file of a stream's folder, below /<name>/.
void ServeFolder(TestHttpServer &server, const QString &name, const QString &folder)
{
    for (const QString &file : QDir(folder).entryList(QDir::Files))
        server.serveFile(QStringLiteral("/%1/%2").arg(name, file).toUtf8(), folder + '/' + file);
}

// A media server that answers 403 unless the request carries the page's Referer and a
// browser's User-Agent, as many sites' servers do.
void ServeGuarded(TestHttpServer &server, const QByteArray &path, const QString &filePath, const QByteArray &referer)
{
    QFile file(filePath);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    server.route(path, [bytes, referer](const TestHttpServer::Request &request) {
        TestHttpServer::Response response;
        response.contentType = "video/mp4";
        if (request.header("Referer") != referer || !request.header("User-Agent").startsWith("Mozilla/")) {
            response.status = 403;
            return response;
        }
        response.body = bytes;
        response.honourRange = true;
        return response;
    });
}

}  // namespace

class SiteBrowserServiceTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The library build that asks the service's port, the service next to this program;
        // loopback pages are claimed by no dedicated extractor, so the service looks into any,
        // and reads pages on the loopback, where the test serves them.
        // The pages' media are served on loopback, as --allow-loopback-media lets them be.
        SetLoopbackMediaAllowed(true);
        QinglanLibrary::Program().SetSearchDirectory(QINGLAN_SERVICE_TEST_LIBRARY_DIR);
        BuiltinAddresses::ParseServiceHost() = QStringLiteral("127.0.0.1:%1").arg(QINGLAN_SERVICE_TEST_PORT);
        ParseServiceStarter::Program().SetExtraArguments({QStringLiteral("--generic"), QStringLiteral("--allow-loopback-pages")});
    }

    // A test that failed half-way leaves no service behind for the next one.
    void cleanup() { ParseServiceStarter::Program().Stop(); }

    void videoLinkPlaysThroughTheServiceAndOtherLinksGoAhead()
    {
        const QString clip = MediaFixtures::Mp4(5);
        QVERIFY(!clip.isEmpty());
        TestHttpServer pages;
        pages.serveFile("/media/clip.mp4", clip, "video/mp4");
        pages.serveText("/logo.html", Page("logo", {}));
        pages.serveText("/videos.html", Page("videos", Link("video", pages.url("/watch/video.html"))
                                                           + Link("plain", pages.url("/watch/plain.html"))));
        pages.serveText("/watch/video.html",
                        Page("video", QStringLiteral("<video controls src=\"%1\"></video>").arg(pages.url("/media/clip.mp4"))));
        pages.serveText("/watch/plain.html", Page("plain", "<p>no video here</p>"));

        BuiltinAddresses::LogoMovieUrl = pages.url("/logo.html");

        QWidget mainWindow;
        mainWindow.setGeometry(0, 860, 400, 160);
        FlashHost host;
        host.Init(&mainWindow, 0, 0, 400, 160, {});
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        BoxCatcher boxes;
        SiteBrowserWindow window(host, &mainWindow);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto &viewer = *window.findChild<QWebEngineView *>("SiteViewer");
        QVERIFY(ViewerDriver::WaitForPage(viewer, QUrl(BuiltinAddresses::LogoMovieUrl)));
        // The first navigation started the service.
        QVERIFY(ParseServiceStarter::Program().Service());

        window.findChild<QComboBox *>("AddressBox")->setEditText(pages.url("/videos.html"));
        window.GoToAddress();
        QVERIFY(ViewerDriver::WaitForPage(viewer, QUrl(pages.url("/videos.html"))));

        QVERIFY(ViewerDriver::ClickLink(viewer, window.SiteViewerPage(), "#video", pages.url("/watch/video.html")));
        QTRY_COMPARE_WITH_TIMEOUT(host.QueryUrl(), pages.url("/media/clip.mp4"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(host.State() == 1 || host.State() == 5, 15000);
        QTRY_VERIFY(mainWindow.isActiveWindow());
        QCOMPARE(ViewerDriver::DocumentUrl(viewer), QUrl(pages.url("/videos.html")));
        QVERIFY(pages.requestCount("/watch/video.html") >= 1);  // read by yt-dlp, not shown

        const QString plain = pages.url("/watch/plain.html");
        QVERIFY(ViewerDriver::ClickLink(viewer, window.SiteViewerPage(), "#plain", plain));
        QVERIFY(ViewerDriver::WaitForPage(viewer, QUrl(plain), 20000));
        QCOMPARE(host.QueryUrl(), pages.url("/media/clip.mp4"));
        QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join('\n')));
        ParseServiceStarter::Program().Stop();
    }

    // The kinds of page video sites serve: each link clicked plays in the player with a
    // moving picture and its sound, seeks and pauses, while the page stays.
    void everyKindOfPagePlays_data()
    {
        QTest::addColumn<QString>("media");  // in the page's <video>
        QTest::addColumn<QString>("played");
        QTest::addColumn<QString>("sound");  // a separate sound file, requested too
        QTest::newRow("progressive file") << "/media/clip.mp4" << "/media/clip.mp4" << "";
        QTest::newRow("HLS") << "/hls/index.m3u8" << "/hls/index.m3u8" << "";
        QTest::newRow("segmented DASH") << "/dash/manifest.mpd" << "/dash/manifest.mpd" << "";
        QTest::newRow("picture and sound files") << "/split/manifest.mpd" << "/split/picture.mp4" << "/split/sound.m4a";
        QTest::newRow("server wanting the page's headers") << "/guarded/clip.mp4" << "/guarded/clip.mp4" << "";
    }
    void everyKindOfPagePlays()
    {
        QFETCH(QString, media);
        QFETCH(QString, played);
        QFETCH(QString, sound);
        TestHttpServer pages;
        const QString clip = MediaFixtures::Mp4(5);
        const QString hls = MediaFixtures::Hls(5), dash = MediaFixtures::Dash(5), split = MediaFixtures::SplitDash(5);
        QVERIFY(!clip.isEmpty() && !hls.isEmpty() && !dash.isEmpty() && !split.isEmpty());
        pages.serveFile("/media/clip.mp4", clip, "video/mp4");
        ServeFolder(pages, "hls", hls);
        ServeFolder(pages, "dash", dash);
        ServeFolder(pages, "split", split);
        const QString video = pages.url("/watch/video.html");
        ServeGuarded(pages, "/guarded/clip.mp4", clip, video.toUtf8());
        pages.serveText("/logo.html", Page("logo", {}));
        pages.serveText("/videos.html", Page("videos", Link("video", video)));
        pages.serveText("/watch/video.html",
                        Page("video", QStringLiteral("<video controls><source src=\"%1\"></video>").arg(pages.url(media))));
        BuiltinAddresses::LogoMovieUrl = pages.url("/logo.html");

        QWidget mainWindow;
        mainWindow.setGeometry(0, 860, 400, 160);
        FlashHost host;
        host.Init(&mainWindow, 0, 0, 400, 160, {});
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        BoxCatcher boxes;
        SiteBrowserWindow window(host, &mainWindow);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto &viewer = *window.findChild<QWebEngineView *>("SiteViewer");
        QVERIFY(ViewerDriver::WaitForPage(viewer, QUrl(BuiltinAddresses::LogoMovieUrl)));
        window.findChild<QComboBox *>("AddressBox")->setEditText(pages.url("/videos.html"));
        window.GoToAddress();
        QVERIFY(ViewerDriver::WaitForPage(viewer, QUrl(pages.url("/videos.html"))));

        QVERIFY(ViewerDriver::ClickLink(viewer, window.SiteViewerPage(), "#video", video));
        QTRY_COMPARE_WITH_TIMEOUT(host.QueryUrl(), pages.url(played), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(host.PositionSeconds() >= 1, 20000);  // the picture moves
        QCOMPARE(ViewerDriver::DocumentUrl(viewer), QUrl(pages.url("/videos.html")));
        if (!sound.isEmpty())
            QTRY_VERIFY(pages.requestCount(sound.toUtf8()) >= 1);
        QVERIFY(pages.requestCount(played.toUtf8()) >= 1);

        host.Seek(3);
        QTRY_VERIFY_WITH_TIMEOUT(host.PositionSeconds() >= 3, 15000);
        host.TogglePlay();
        QTRY_COMPARE(host.State(), 2);
        const int pausedAt = host.PositionSeconds();
        QTest::qWait(1200);
        QCOMPARE(host.PositionSeconds(), pausedAt);
        QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join('\n')));
    }

    // Another user's program listens on the service's port first: it hears none of the links
    // clicked, which open as in a plain browser, and the user is told once.
    void anotherUsersListenerHearsNoLink()
    {
        if (!ForeignListener::CanBeMade())
            QSKIP("only root can listen as another user");
        ForeignListener other(QINGLAN_SERVICE_TEST_PORT);
        QVERIFY(other.Listening());
        TestHttpServer pages;
        const QString video = pages.url("/watch/video.html");
        pages.serveText("/logo.html", Page("logo", {}));
        pages.serveText("/videos.html", Page("videos", Link("video", video)));
        pages.serveText("/watch/video.html", Page("video", "<video src=\"/media/clip.mp4\"></video>"));
        BuiltinAddresses::LogoMovieUrl = pages.url("/logo.html");

        QWidget mainWindow;
        FlashHost host;
        host.Init(&mainWindow, 0, 0, 400, 160, {});
        BoxCatcher boxes;
        SiteBrowserWindow window(host, &mainWindow);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto &viewer = *window.findChild<QWebEngineView *>("SiteViewer");
        QVERIFY(ViewerDriver::WaitForPage(viewer, QUrl(BuiltinAddresses::LogoMovieUrl)));
        window.findChild<QComboBox *>("AddressBox")->setEditText(pages.url("/videos.html"));
        window.GoToAddress();
        QVERIFY(ViewerDriver::WaitForPage(viewer, QUrl(pages.url("/videos.html"))));
        QVERIFY(ViewerDriver::ClickLink(viewer, window.SiteViewerPage(), "#video", video));
        QVERIFY(ViewerDriver::WaitForPage(viewer, QUrl(video)));

        QVERIFY(!other.Heard());
        QVERIFY(!ParseServiceStarter::Program().Service());
        QCOMPARE(host.QueryUrl(), QString());
        QTRY_COMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts.first().contains(QStringLiteral("另一个用户")), qPrintable(boxes.texts.first()));
    }
};

QINGLAN_WEB_TEST_MAIN(SiteBrowserServiceTest)
#include "tst_site_browser_service.moc"
