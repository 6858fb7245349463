// The browsers' colour key on the screen: through page loads (a page from another site
// replaces the web view's drawing surface), tab changes, resizes and a page's renderer
// ending, the page (or the notice in its place) shows whole and no magenta is left anywhere.

#include "assets/builtin_addresses.h"
#include "player/flash_host.h"
#include "tests/support/screen_pixels.h"
#include "tests/windows/parse_service_stand_in.h"
#include "tests/windows/viewer_driver.h"
#include "tests/windows/web_test_main.h"
#include "windows/mobile_browser_window.h"
#include "windows/qinglan_library.h"
#include "windows/site_browser_window.h"
#include "windows/stopped_page_notice.h"
#include "windows/viewer_page.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QWebEngineView>
#include <csignal>
#include <memory>
#include <vector>

namespace {

const QColor kUnder(0, 0, 0xC0);  // what shows through a hole
const QColor kFirstPage(0, 0xC0, 0);
const QColor kSecondPage(0xE0, 0xA0, 0);

QByteArray SolidPage(const QColor &colour)
{
    return QStringLiteral("<!doctype html><html style=\"height:100%;background:%1\"><body style=\"margin:0\">"
                          "</body></html>")
        .arg(colour.name())
        .toUtf8();
}

// What is wrong on the screen over window: a magenta pixel anywhere, a shade of it inside
// the window's shape, or a pixel of the viewer that is not the page's colour. Empty when
// nothing is.
QString ScreenFault(QWidget &window, QWebEngineView &viewer, const QColor &page)
{
    if (const QString shade = KeyShadeInShape(window.geometry(), window.mask()); !shade.isEmpty())
        return QStringLiteral("a shade of the key at ") + shade;
    const QImage screen = GrabScreen(window.geometry());
    const QRect pageArea(viewer.mapTo(&window, QPoint(0, 0)), viewer.size());
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            const QRgb pixel = screen.pixel(x, y) | 0xFF000000u;
            if (pixel == qRgb(255, 0, 255))
                return QStringLiteral("magenta at (%1, %2)").arg(x).arg(y);
            if (pageArea.contains(x, y) && pixel != page.rgb())
                return QStringLiteral("page pixel (%1, %2) is %3%4")
                    .arg(x).arg(y).arg(pixel & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                    .arg(pixel == kUnder.rgb() ? QStringLiteral(", a hole") : QString());
        }
    }
    return {};
}

// What shows through viewer: a magenta pixel or one of the window under it; empty when
// neither does.
QString HoleIn(QWebEngineView &viewer)
{
    const QImage screen = GrabScreen(QRect(viewer.mapToGlobal(QPoint(0, 0)), viewer.size()));
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            const QRgb pixel = screen.pixel(x, y) | 0xFF000000u;
            if (pixel == qRgb(255, 0, 255) || pixel == kUnder.rgb())
                return QStringLiteral("%1 at (%2, %3)").arg(pixel == kUnder.rgb() ? "a hole" : "magenta").arg(x).arg(y);
        }
    }
    return {};
}

// Ends the viewers' renderer processes outright (two viewers may share one) and waits
// until their pages know.
void KillRenderers(const QList<QWebEngineView *> &viewers)
{
    std::vector<std::unique_ptr<QSignalSpy>> ended;
    QSet<qint64> pids;
    for (QWebEngineView *viewer : viewers) {
        ended.push_back(std::make_unique<QSignalSpy>(viewer->page(), &QWebEnginePage::renderProcessTerminated));
        pids.insert(viewer->page()->renderProcessPid());
    }
    for (const qint64 pid : pids) {
        QVERIFY(pid > 0);
        QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);
    }
    for (const auto &spy : ended)
        QTRY_VERIFY_WITH_TIMEOUT(!spy->isEmpty(), 10000);
}

}  // namespace

class BrowserColorKeyTests : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QinglanLibrary::Program().SetSearchDirectory(QINGLAN_WINDOWS_TEST_LIBRARY_DIR);
        m_pages.serveText("/first.html", SolidPage(kFirstPage));
        m_pages.serveText("/second.html", SolidPage(kSecondPage));
        BuiltinAddresses::LogoMovieUrl = m_pages.url("/first.html");
        BuiltinAddresses::YoukuMobileUrl = m_pages.url("/first.html");
        BuiltinAddresses::TudouMobileUrl = m_pages.url("/first.html");
        // The same server under another host name: another site, so another renderer.
        m_secondSite = QUrl(QStringLiteral("http://localhost:%1/second.html").arg(m_pages.port()));

        m_under = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
        QPalette palette;
        palette.setColor(QPalette::Window, kUnder);
        m_under->setPalette(palette);
        m_under->setGeometry(QGuiApplication::primaryScreen()->geometry());
        m_under->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_under.get()));
    }
    void cleanupTestCase() { m_under.reset(); }

    void siteBrowserShowsWholePagesThroughLoadsAndResizes()
    {
        SiteBrowserWindow window(m_host, &m_mainWindow);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto &viewer = *window.findChild<QWebEngineView *>("SiteViewer");
        QVERIFY(ViewerDriver::WaitForPage(viewer, QUrl(BuiltinAddresses::LogoMovieUrl)));
        QString fault;
        QTRY_VERIFY2_WITH_TIMEOUT((fault = ScreenFault(window, viewer, kFirstPage)).isEmpty(), qPrintable(fault), 10000);

        window.findChild<QComboBox *>("AddressBox")->setEditText(m_secondSite.toString());
        window.GoToAddress();
        QVERIFY(ViewerDriver::WaitForPage(viewer, m_secondSite));
        QTRY_VERIFY2_WITH_TIMEOUT((fault = ScreenFault(window, viewer, kSecondPage)).isEmpty(), qPrintable(fault), 10000);

        window.resize(1000, 760);
        QTRY_VERIFY2_WITH_TIMEOUT((fault = ScreenFault(window, viewer, kSecondPage)).isEmpty(), qPrintable(fault), 10000);
        window.resize(700, 500);
        QTRY_VERIFY2_WITH_TIMEOUT((fault = ScreenFault(window, viewer, kSecondPage)).isEmpty(), qPrintable(fault), 10000);
    }

    void mobileBrowserShowsWholePagesThroughTabsLoadsAndResizes()
    {
        MobileBrowserWindow window(m_host);
        window.move(40, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto &youku = *window.findChild<QWebEngineView *>("YoukuViewer");
        auto &tudou = *window.findChild<QWebEngineView *>("TudouViewer");
        QVERIFY(ViewerDriver::WaitForPage(youku, QUrl(BuiltinAddresses::YoukuMobileUrl)));
        QVERIFY(ViewerDriver::WaitForPage(tudou, QUrl(BuiltinAddresses::TudouMobileUrl)));
        QString fault;
        QTRY_VERIFY2_WITH_TIMEOUT((fault = ScreenFault(window, youku, kFirstPage)).isEmpty(), qPrintable(fault), 10000);

        // The other tab, where another site's page is loaded.
        QTabBar *bar = window.findChild<QTabWidget *>("MobileTabs")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        tudou.setUrl(m_secondSite);
        QVERIFY(ViewerDriver::WaitForPage(tudou, m_secondSite));
        QTRY_VERIFY2_WITH_TIMEOUT((fault = ScreenFault(window, tudou, kSecondPage)).isEmpty(), qPrintable(fault), 10000);

        window.resize(400, 600);
        QTRY_VERIFY2_WITH_TIMEOUT((fault = ScreenFault(window, tudou, kSecondPage)).isEmpty(), qPrintable(fault), 10000);
    }

    // A page whose renderer is killed (as the out-of-memory killer would) leaves no hole:
    // a notice covers the viewer until "刷新", or any navigation, brings a page back.
    void siteBrowserCoversAStoppedPageUntilRefreshBringsItBack()
    {
        SiteBrowserWindow window(m_host, &m_mainWindow);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto &viewer = *window.findChild<QWebEngineView *>("SiteViewer");
        const QUrl start(BuiltinAddresses::LogoMovieUrl);
        QVERIFY(ViewerDriver::WaitForPage(viewer, start));
        StoppedPageNotice *notice = window.SiteViewerPage().StoppedNotice();
        QVERIFY(notice);
        QString fault;

        KillRenderers({&viewer});
        QTRY_VERIFY_WITH_TIMEOUT(notice->isVisible(), 10000);
        QCOMPARE(notice->findChild<QLabel *>()->text(), StoppedPageNotice::Text());
        QTRY_VERIFY2_WITH_TIMEOUT((fault = HoleIn(viewer)).isEmpty(), qPrintable(fault), 10000);

        QTest::mouseClick(window.findChild<QPushButton *>("RefreshButton"), Qt::LeftButton);
        QVERIFY(ViewerDriver::WaitForPage(viewer, start));
        QTRY_VERIFY(!notice->isVisible());
        QTRY_VERIFY2_WITH_TIMEOUT((fault = ScreenFault(window, viewer, kFirstPage)).isEmpty(), qPrintable(fault), 10000);

        // Again, and this time the user goes elsewhere.
        KillRenderers({&viewer});
        QTRY_VERIFY_WITH_TIMEOUT(notice->isVisible(), 10000);
        window.findChild<QComboBox *>("AddressBox")->setEditText(m_secondSite.toString());
        window.GoToAddress();
        QVERIFY(ViewerDriver::WaitForPage(viewer, m_secondSite));
        QTRY_VERIFY(!notice->isVisible());
        QTRY_VERIFY2_WITH_TIMEOUT((fault = ScreenFault(window, viewer, kSecondPage)).isEmpty(), qPrintable(fault), 10000);
    }

    // Both viewers of the mobile browser, which has no "刷新" of its own: the notice's
    // button reloads, and so does any navigation.
    void mobileBrowserCoversStoppedPagesUntilTheyAreLoadedAgain()
    {
        MobileBrowserWindow window(m_host);
        window.move(40, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto &youku = *window.findChild<QWebEngineView *>("YoukuViewer");
        auto &tudou = *window.findChild<QWebEngineView *>("TudouViewer");
        const QUrl start(BuiltinAddresses::YoukuMobileUrl);
        QVERIFY(ViewerDriver::WaitForPage(youku, start));
        QVERIFY(ViewerDriver::WaitForPage(tudou, start));
        StoppedPageNotice *youkuNotice = window.YoukuViewerPage().StoppedNotice();
        StoppedPageNotice *tudouNotice = window.TudouViewerPage().StoppedNotice();
        QString fault;

        KillRenderers({&youku, &tudou});
        QTRY_VERIFY_WITH_TIMEOUT(youkuNotice->isVisible(), 10000);
        QTRY_VERIFY2_WITH_TIMEOUT((fault = HoleIn(youku)).isEmpty(), qPrintable(fault), 10000);
        QTest::mouseClick(youkuNotice->RefreshButton(), Qt::LeftButton);
        QVERIFY(ViewerDriver::WaitForPage(youku, start));
        QTRY_VERIFY(!youkuNotice->isVisible());
        QTRY_VERIFY2_WITH_TIMEOUT((fault = ScreenFault(window, youku, kFirstPage)).isEmpty(), qPrintable(fault), 10000);

        QTabBar *bar = window.findChild<QTabWidget *>("MobileTabs")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        QTRY_VERIFY_WITH_TIMEOUT(tudouNotice->isVisible(), 10000);
        QTRY_VERIFY2_WITH_TIMEOUT((fault = HoleIn(tudou)).isEmpty(), qPrintable(fault), 10000);
        tudou.setUrl(m_secondSite);
        QVERIFY(ViewerDriver::WaitForPage(tudou, m_secondSite));
        QTRY_VERIFY(!tudouNotice->isVisible());
        QTRY_VERIFY2_WITH_TIMEOUT((fault = ScreenFault(window, tudou, kSecondPage)).isEmpty(), qPrintable(fault), 10000);
    }

private:
    ParseServiceStandIn m_service;  // asked about each page the site browser opens
    TestHttpServer m_pages;
    QUrl m_secondSite;
    QWidget m_mainWindow;
    FlashHost m_host;
    std::unique_ptr<QWidget> m_under;
};

QINGLAN_WEB_TEST_MAIN(BrowserColorKeyTests)
#include "tst_browser_color_key.moc"
