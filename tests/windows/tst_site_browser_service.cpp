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

#include <QComboBox>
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

}  // namespace

class SiteBrowserServiceTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The library build that asks the service's port, the service next to this program;
        // loopback pages are claimed by no dedicated extractor, so the service looks into any,
        // and reads pages on the loopback, where the test serves them.
        QinglanLibrary::Program().SetSearchDirectory(QINGLAN_SERVICE_TEST_LIBRARY_DIR);
        BuiltinAddresses::ParseServiceHost() = QStringLiteral("127.0.0.1:%1").arg(QINGLAN_SERVICE_TEST_PORT);
        ParseServiceStarter::Program().SetExtraArguments({QStringLiteral("--generic"), QStringLiteral("--allow-loopback-pages")});
    }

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
