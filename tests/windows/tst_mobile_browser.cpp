// The mobile browser against loopback mobile pages: "3gphd" links play in the player host,
// "3gp" links do nothing, other links navigate, and new windows never open.

#include "assets/builtin_addresses.h"
#include "player/flash_host.h"
#include "tests/support/media_fixtures.h"
#include "tests/support/test_http_server.h"
#include "tests/windows/viewer_driver.h"
#include "tests/windows/web_test_main.h"
#include "windows/mobile_browser_window.h"
#include "windows/viewer_page.h"
#include "windows/this_machine_address.h"

#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QWebEngineView>
#include <memory>

namespace {

// A "3gphd" clip on this machine, and inputs the player makes up itself, that a page links.
// The engine itself refuses to leave a web page for them, so the page navigates elsewhere
// while the pointer is on the link: the link is then the viewer's status-bar text.
const QString LocalClipLink = QStringLiteral("file:///tmp/qinglan-mobile-3gphd.flv");
// Both addresses contain "3gphd", so only their scheme, not their format, can make the player
// refuse them; they point at the same local clip path as LocalClipLink.
const QString DeviceLink = QStringLiteral("av://lavfi/sine?format=3gphd");
const QString EditListLink = QStringLiteral("edl:///tmp/qinglan-mobile-3gphd.flv,0,5");

// Builds a start page with the given title. Each link has a fixed block height and an id that the
// tests use as a selector. The web links are the "3gphd" clip, the "3gp" clip and the list page.
// Each local link's onclick sends the page to the list page and returns false, so the viewer never
// leaves for a non-web scheme. A last link opens the popup page with target _blank.
QByteArray MobilePage(const TestHttpServer &pages, const QString &title)
{
    QString body;
    const std::pair<const char *, QString> links[] = {
        {"hd", pages.url("/media/clip.flv?id=1&format=3gphd")},
        {"gp", pages.url("/media/clip.3gp?id=1&format=3gp")},
        {"other", pages.url("/mobile/list.html")},
    };
    for (const auto &[id, href] : links)
        body += QStringLiteral("<p><a id=\"%1\" href=\"%2\" style=\"display:block;height:40px\">%1</a></p>")
                    .arg(QLatin1String(id), href);
    const std::pair<const char *, QString> localLinks[] = {
        {"local", LocalClipLink}, {"device", DeviceLink}, {"editlist", EditListLink}};
    for (const auto &[id, href] : localLinks)
        body += QStringLiteral("<p><a id=\"%1\" href=\"%2\" onclick=\"location.href='%3';return false\" "
                               "style=\"display:block;height:30px\">%1</a></p>")
                    .arg(QLatin1String(id), href, pages.url("/mobile/list.html"));
    body += QStringLiteral("<p><a id=\"blank\" target=\"_blank\" href=\"%1\" style=\"display:block;height:40px\">"
                           "blank</a></p>")
                .arg(pages.url("/mobile/popup.html"));
    return QStringLiteral("<!doctype html><html><head><title>%1</title></head><body style=\"margin:0\">%2</body></html>")
        .arg(title, body)
        .toUtf8();
}

}  // namespace

class MobileBrowserTests : public QObject {
    Q_OBJECT
private slots:
    // Runs once for all test functions. Pages and media are registered and their URLs put into
    // BuiltinAddresses before any window is created, because each window opens those start
    // addresses. The "3gp" clip is plain text, so the test checks that it is never requested, not
    // that it fails to play.
    void initTestCase()
    {
        // The pages' media are served on loopback, as --allow-loopback-media lets them be.
        SetLoopbackMediaAllowed(true);
        m_pages.serveText("/youku.html", MobilePage(m_pages, "youku"));
        m_pages.serveText("/tudou.html", MobilePage(m_pages, "tudou"));
        m_pages.serveText("/mobile/list.html", "<html><body>list</body></html>");
        m_pages.serveText("/mobile/popup.html", "<html><body>popup</body></html>");
        m_pages.serveFile("/media/clip.flv", MediaFixtures::Flv(), "video/x-flv");
        m_pages.serveText("/media/clip.3gp", "not played", "video/3gpp");
        BuiltinAddresses::YoukuMobileUrl = m_pages.url("/youku.html");
        BuiltinAddresses::TudouMobileUrl = m_pages.url("/tudou.html");
        m_mainWindow.setGeometry(700, 40, 400, 200);
        m_host.Init(&m_mainWindow, 0, 0, 400, 200, {});
        m_mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_mainWindow));
    }

    // Builds a new window for each test function and data row, and switches loopback media back on
    // after the test that turns it off. It waits for both start pages, then clears the request
    // log, so requestCount counts only what the test's click causes.
    void init()
    {
        SetLoopbackMediaAllowed(true);
        m_window = new MobileBrowserWindow(m_host);
        // Closing the window deletes it, and the QPointer member then reads null, so cleanup's
        // delete is a no-op after the close-button test.
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        m_window->move(40, 40);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QVERIFY(ViewerDriver::WaitForPage(viewer("YoukuViewer"), QUrl(BuiltinAddresses::YoukuMobileUrl)));
        QVERIFY(ViewerDriver::WaitForPage(viewer("TudouViewer"), QUrl(BuiltinAddresses::TudouMobileUrl)));
        m_pages.clearRequests();
    }

    // Stopping the host makes the next row's State() checks show only that row's click.
    void cleanup()
    {
        delete m_window;
        m_host.Stop();
    }

    void templateWithTwoTabsAtTheirStartPages()
    {
        // The tab control spans x 8 to 288 and y 7 to 529 inside the 305 by 534 window. The close
        // button's right edge, 248 + 40 = 288, lines up with it.
        QCOMPARE(m_window->size(), QSize(305, 534));
        QVERIFY(m_window->windowFlags().testFlag(Qt::FramelessWindowHint));
        auto *tabs = m_window->findChild<QTabWidget *>("MobileTabs");
        QCOMPARE(tabs->geometry(), QRect(8, 7, 280, 522));
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(0), QString("优酷影视"));
        QCOMPARE(tabs->tabText(1), QString("土豆影视"));
        QCOMPARE(m_window->findChild<QPushButton *>("CloseButton")->geometry(), QRect(248, 3, 40, 24));
        // Measured from the tab control's corner, tab row included.
        for (const char *name : {"YoukuViewer", "TudouViewer"}) {
            QWebEngineView &view = viewer(name);
            // The viewer's corner is mapped into tab coordinates, so y 28 includes the tab row;
            // its right edge, 5 + 272 = 277, stays inside the 280-wide tab control.
            QCOMPARE(QRect(view.mapTo(tabs, QPoint(0, 0)), view.size()), QRect(5, 28, 272, 489));
        }
    }

    void followedLinkActsByItsFormat_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("plays");
        QTest::addColumn<bool>("navigates");
        QTest::newRow("3gphd plays, page stays") << 0 << "#hd" << "/media/clip.flv?id=1&format=3gphd" << true << false;
        QTest::newRow("3gphd on the second tab") << 1 << "#hd" << "/media/clip.flv?id=1&format=3gphd" << true << false;
        QTest::newRow("3gp does nothing") << 0 << "#gp" << "/media/clip.3gp?id=1&format=3gp" << false << false;
        QTest::newRow("other link navigates") << 0 << "#other" << "/mobile/list.html" << false << true;
        QTest::newRow("new window does nothing") << 1 << "#blank" << "/mobile/popup.html" << false << false;
    }
    void followedLinkActsByItsFormat()
    {
        QFETCH(int, tab);
        QFETCH(QString, selector);
        QFETCH(QString, path);
        QFETCH(bool, plays);
        QFETCH(bool, navigates);
        auto *tabs = m_window->findChild<QTabWidget *>("MobileTabs");
        // The tab is switched by clicking the centre of its tab rectangle, and only when it is not
        // current already.
        if (tab != tabs->currentIndex()) {
            QTabBar *bar = tabs->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
            QCOMPARE(tabs->currentIndex(), tab);
        }
        QWebEngineView &view = viewer(tab == 0 ? "YoukuViewer" : "TudouViewer");
        ViewerPage &page = tab == 0 ? m_window->YoukuViewerPage() : m_window->TudouViewerPage();
        const QUrl start = ViewerDriver::DocumentUrl(view);
        // The number of top-level widgets before the click is recorded, so a window opened by the
        // _blank link would show as a larger count.
        const int windows = QApplication::topLevelWidgets().size();
        const QString link = m_pages.url(path);
        QVERIFY(ViewerDriver::ClickLink(view, page, selector, link));

        if (plays) {
            // The player fetches exactly the link's address.
            QTRY_VERIFY_WITH_TIMEOUT(fetched(path.toUtf8()), 10000);
            QTRY_VERIFY_WITH_TIMEOUT(m_host.State() != 0, 10000);
        }
        if (navigates) {
            QVERIFY(ViewerDriver::WaitForPage(view, QUrl(link)));
        } else {
            // The 800 ms wait gives a late navigation or popup time to happen before the checks
            // that nothing changed.
            QTest::qWait(800);
            QCOMPARE(ViewerDriver::DocumentUrl(view), start);
            QCOMPARE(QApplication::topLevelWidgets().size(), windows);
        }
        if (!plays) {
            QCOMPARE(m_pages.requestCount("/media/clip.flv"), 0);
            QCOMPARE(m_host.State(), 0);
        }
        // Only the page itself is fetched, and only when the viewer goes there.
        const QByteArray fetchedPath = QUrl(link).path().toUtf8();
        if (!plays)
            QCOMPARE(m_pages.requestCount(fetchedPath), navigates ? 1 : 0);
    }

    // A page must not make the player open local files or the player's own inputs.
    void followedStreamThatIsNoWebAddressIsRefused_data()
    {
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QString>("link");
        QTest::newRow("local file") << "#local" << LocalClipLink;
        QTest::newRow("device input") << "#device" << DeviceLink;
        QTest::newRow("edit list") << "#editlist" << EditListLink;
    }
    void followedStreamThatIsNoWebAddressIsRefused()
    {
        QFETCH(QString, selector);
        QFETCH(QString, link);
        // The copy fails if an earlier row left the file in place, which is accepted. Either way
        // the file exists, so a refusal comes from the scheme, not a missing file.
        QVERIFY(QFile::copy(MediaFixtures::Flv(), QUrl(LocalClipLink).toLocalFile())
                || QFile::exists(QUrl(LocalClipLink).toLocalFile()));
        QWebEngineView &view = viewer("YoukuViewer");
        const QUrl start = ViewerDriver::DocumentUrl(view);
        QSignalSpy refused(m_window.data(), &MobileBrowserWindow::PlayRefused);
        const quint64 opens = m_host.OpenCount();
        QVERIFY(ViewerDriver::ClickLink(view, m_window->YoukuViewerPage(), selector, link));
        // Exactly one refusal is required. The 500 ms wait after it checks that no open, play code
        // or page change follows late.
        QTRY_COMPARE_WITH_TIMEOUT(refused.size(), 1, 10000);
        QTest::qWait(500);
        QCOMPARE(m_host.OpenCount(), opens);
        QCOMPARE(m_host.QueryPlayCode(), 0);
        QCOMPARE(ViewerDriver::DocumentUrl(view), start);
    }

    // Nor a stream on the user's own machine, where the pages of this test are served.
    void followedStreamOnThisMachineIsRefused()
    {
        // With loopback turned off, the test server's own "3gphd" link counts as this machine;
        // init turns it back on for the next test.
        SetLoopbackMediaAllowed(false);
        QWebEngineView &view = viewer("YoukuViewer");
        QSignalSpy refused(m_window.data(), &MobileBrowserWindow::PlayRefused);
        m_pages.clearRequests();
        const quint64 opens = m_host.OpenCount();
        QVERIFY(ViewerDriver::ClickLink(view, m_window->YoukuViewerPage(), "#hd",
                                        m_pages.url("/media/clip.flv?id=1&format=3gphd")));
        QTRY_COMPARE_WITH_TIMEOUT(refused.size(), 1, 10000);
        QTest::qWait(500);
        QCOMPARE(m_host.OpenCount(), opens);
        QCOMPARE(m_pages.requestCount("/media/clip.flv"), 0);
    }

    void closeButtonDestroysTheWindow()
    {
        QPointer<MobileBrowserWindow> window = m_window;
        QTest::mouseClick(m_window->findChild<QPushButton *>("CloseButton"), Qt::LeftButton);
        // QTRY keeps the event loop running, so the deferred deletion can happen and the QPointer
        // can clear.
        QTRY_VERIFY(window.isNull());
        m_window = nullptr;
    }

private:
    // Scans the requests logged since the last clearRequests and matches the target exactly, path
    // and query.
    bool fetched(const QByteArray &target) const
    {
        for (const TestHttpServer::Request &request : m_pages.requests())
            if (request.target == target)
                return true;
        return false;
    }
    // The result of findChild is dereferenced unchecked, so only viewer names the window creates
    // may be passed.
    QWebEngineView &viewer(const char *name) const { return *m_window->findChild<QWebEngineView *>(name); }

    TestHttpServer m_pages;
    QWidget m_mainWindow;
    FlashHost m_host;
    // A QPointer clears itself when the window deletes itself on close.
    QPointer<MobileBrowserWindow> m_window;
};

QINGLAN_WEB_TEST_MAIN(MobileBrowserTests)
#include "tst_mobile_browser.moc"
