// The secondary windows opened from the real main window's menu: each at most once, the
// mobile browser docked beside the main window and following it, and the whole road from
// a typed address to a video playing in the main window.

#include "assets/builtin_addresses.h"
#include "app/main_window.h"
#include "app/queue_commands.h"
#include "app/secondary_window_commands.h"
#include "platform/side_window_dock.h"
#include "player/flash_control.h"
#include "player/flash_host.h"
#include "tests/windows/parse_service_stand_in.h"
#include "tests/windows/site_pages.h"
#include "tests/windows/viewer_driver.h"
#include "tests/windows/web_test_main.h"
#include "windows/about_window.h"
#include "windows/mobile_browser_window.h"
#include "windows/playlist_window.h"
#include "windows/qinglan_library.h"
#include "windows/site_browser_window.h"
#include "windows/viewer_page.h"
#include "windows/this_machine_address.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWebEngineView>
#include <memory>

namespace {

// Returns only visible top-level widgets of the given type, so a closed but undeleted window drops
// out of the count.
template <typename Window>
QList<Window *> OpenWindows()
{
    QList<Window *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Window *>(widget); window && window->isVisible())
            windows << window;
    return windows;
}

}  // namespace

class SecondaryWindowTests : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The pages' media are served on loopback, as --allow-loopback-media lets them be.
        SetLoopbackMediaAllowed(true);
        // The program-wide library instance searches the test library directory, so resolving from
        // the pages uses the test library.
        QinglanLibrary::Program().SetSearchDirectory(QINGLAN_WINDOWS_TEST_LIBRARY_DIR);
        ServeSitePages(m_pages, m_service);
        // The #local anchor's href is this local file, while its onclick handler would go to
        // site1.html and cancel the default.
        m_localLink = QUrl::fromLocalFile(QStringLiteral("/tmp/clip-3gphd.flv")).toString();
        m_pages.serveText("/mobile.html",
                          QStringLiteral("<html><body style=\"margin:0\"><a id=\"hd\" href=\"%1\" "
                                         "style=\"display:block;height:40px\">hd</a><a id=\"local\" "
                                         "href=\"%2\" onclick=\"location.href='%3';return false\" "
                                         "style=\"display:block;height:40px\">local</a></body></html>")
                              .arg(m_pages.url("/media/clip.flv?format=3gphd"), m_localLink, m_pages.url("/site1.html"))
                              .toUtf8());
        // Both mobile addresses point at pages this test serves, so the mobile browser loads local
        // content.
        BuiltinAddresses::YoukuMobileUrl = m_pages.url("/mobile.html");
        BuiltinAddresses::TudouMobileUrl = m_pages.url("/site2.html");
        // The host and logo are members declared before m_window, so they are destroyed after it.
        // cleanupTestCase also resets it explicitly.
        m_window = std::make_unique<MainWindow>(m_host, m_logo);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanupTestCase()
    {
        // Deletes these three kinds of secondary window before the main window goes. The play list
        // is not among them.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (qobject_cast<SiteBrowserWindow *>(widget) || qobject_cast<MobileBrowserWindow *>(widget)
                || qobject_cast<AboutWindow *>(widget))
                delete widget;
        m_window.reset();
    }

    void everyAboutItemOpensTheOneAboutWindow()
    {
        // Each of the four items must leave exactly one About window open, never a second one.
        for (const char *item : {"OfficialSiteItem", "DonateItem", "ForumItem", "HelpItem"}) {
            m_window->MenuItem(item)->trigger();
            QTRY_COMPARE(OpenWindows<AboutWindow>().size(), 1);
        }
        OpenWindows<AboutWindow>().first()->close();
        QTRY_COMPARE(OpenWindows<AboutWindow>().size(), 0);
    }

    void siteBrowserPlaysATypedPagesVideoInTheMainWindow()
    {
        m_window->MenuItem("OpenSiteBrowserItem")->trigger();
        QTRY_COMPARE(OpenWindows<SiteBrowserWindow>().size(), 1);
        SiteBrowserWindow *browser = OpenWindows<SiteBrowserWindow>().first();
        // Triggering again must bring back the same window rather than open another.
        m_window->MenuItem("OpenSiteBrowserItem")->trigger();
        QCOMPARE(OpenWindows<SiteBrowserWindow>(), QList<SiteBrowserWindow *>{browser});
        QVERIFY(QTest::qWaitForWindowExposed(browser));

        auto &viewer = *browser->findChild<QWebEngineView *>("SiteViewer");
        auto *box = browser->findChild<QComboBox *>("AddressBox");
        const QUrl videos(m_pages.url("/videos.html"));
        QTest::keyClicks(box->lineEdit(), videos.toString());
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(ViewerDriver::WaitForPage(viewer, videos));

        // Clicking the flv entry must play its video without the browser loading the watch page.
        QVERIFY(ViewerDriver::ClickLink(viewer, browser->SiteViewerPage(), SitePages::Flv,
                                        m_pages.url("/watch/flv.html")));
        // The flash host's query address must become the served media path, which shows the video
        // reached the main window.
        QTRY_COMPARE_WITH_TIMEOUT(m_host.QueryUrl(), m_pages.url(SitePages::MediaPath), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(m_host.State() == 1 || m_host.State() == 5, 15000);
        QTRY_VERIFY(m_window->isActiveWindow());
        // The browser stays on the list page, and the watch page is never requested: the click is
        // taken over, not followed.
        QCOMPARE(ViewerDriver::DocumentUrl(viewer), videos);
        QCOMPARE(m_pages.requestCount("/watch/flv.html"), 0);
        browser->close();
        QTRY_COMPARE(OpenWindows<SiteBrowserWindow>().size(), 0);
        m_host.Stop();
    }

    void mobileBrowserDocksFollowsAndPlays()
    {
        // Every docked position is computed from the main frame. For example, a frame at x 60, y
        // 80 and 400 wide gives (410, 150).
        m_window->move(60, 80);
        m_window->MenuItem("OpenMobileBrowserItem")->trigger();
        QTRY_COMPARE(OpenWindows<MobileBrowserWindow>().size(), 1);
        MobileBrowserWindow *mobile = OpenWindows<MobileBrowserWindow>().first();
        QVERIFY(QTest::qWaitForWindowExposed(mobile));
        QTRY_COMPARE(mobile->pos(), docked());

        m_window->move(10, 30);
        // After the main window moves, the mobile browser must follow to the new docked place.
        QTRY_COMPARE(mobile->pos(), docked());
        m_window->MenuItem("OpenMobileBrowserItem")->trigger();
        QCOMPARE(OpenWindows<MobileBrowserWindow>(), QList<MobileBrowserWindow *>{mobile});
        QCOMPARE(mobile->pos(), docked());

        auto &viewer = *mobile->findChild<QWebEngineView *>("YoukuViewer");
        QVERIFY(ViewerDriver::WaitForPage(viewer, QUrl(BuiltinAddresses::YoukuMobileUrl)));
        const QString link = m_pages.url("/media/clip.flv?format=3gphd");
        // Clearing the log first means the count below reflects only this click.
        m_pages.clearRequests();
        QVERIFY(ViewerDriver::ClickLink(viewer, mobile->YoukuViewerPage(), "#hd", link));
        QTRY_VERIFY_WITH_TIMEOUT(m_pages.requestCount("/media/clip.flv") > 0, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(m_host.State() != 0, 15000);
        QCOMPARE(ViewerDriver::DocumentUrl(viewer), QUrl(BuiltinAddresses::YoukuMobileUrl));

        // A page's link to a local file is not played; the main window says so.
        m_host.Stop();
        QString told;
        connect(mobile, &MobileBrowserWindow::PlayRefused, this, [&] { told = m_window->StatusLabel()->text(); });
        // The open count must stay the same: the refused link is never opened by the host.
        const quint64 opens = m_host.OpenCount();
        QVERIFY(ViewerDriver::ClickLink(viewer, mobile->YoukuViewerPage(), "#local", m_localLink));
        QTRY_COMPARE_WITH_TIMEOUT(told, QStringLiteral("无法播放该视频！"), 10000);
        QCOMPARE(m_host.OpenCount(), opens);

        mobile->close();
        QTRY_COMPARE(OpenWindows<MobileBrowserWindow>().size(), 0);
        // Closed: moving the main window is harmless, and opening docks again.
        m_window->move(100, 50);
        // Docking with the mobile window closed must not fail, and reopening must dock at the main
        // window's new place.
        m_window->SecondaryWindows().DockMobileWindow();
        m_window->MenuItem("OpenMobileBrowserItem")->trigger();
        QTRY_COMPARE(OpenWindows<MobileBrowserWindow>().size(), 1);
        QTRY_COMPARE(OpenWindows<MobileBrowserWindow>().first()->pos(), docked());
        OpenWindows<MobileBrowserWindow>().first()->close();
        m_host.Stop();
    }

    // The play list and the mobile browser stand beside the main window, whichever opens
    // first: the list beside the frame's visible edge (not under it, where the start of
    // every name was hidden), the mobile browser at its place, and neither covers the
    // other or the frame; closed, the mobile browser leaves the list where it fits.
    void sideWindowsNeverCoverEachOther()
    {
        m_window->move(20, 40);
        // Waits until the main window has a mask before its visible frame is measured.
        QTRY_VERIFY(!m_window->mask().isEmpty());
        QAction *listItem = m_window->MenuItem("PlaylistItem");
        listItem->trigger();
        PlaylistWindow *list = m_window->Playlist();
        QVERIFY(list);
        QVERIFY(QTest::qWaitForWindowExposed(list));
        const auto frame = [this] { return SideWindowDock::VisibleRect(*m_window); };
        // The list must start one pixel past the visible frame's right edge, 70 pixels below the
        // main window's top.
        QTRY_COMPARE(list->pos(), QPoint(frame().right() + 1, m_window->y() + 70));

        // No room for both on the right of this screen: the list goes to the left.
        m_window->move(300, 40);
        m_window->MenuItem("OpenMobileBrowserItem")->trigger();
        QTRY_COMPARE(OpenWindows<MobileBrowserWindow>().size(), 1);
        MobileBrowserWindow *mobile = OpenWindows<MobileBrowserWindow>().first();
        QVERIFY(QTest::qWaitForWindowExposed(mobile));
        QTRY_COMPARE(mobile->pos(), docked());
        // The list's right edge must sit right against the frame's left edge, touching neither it
        // nor the mobile browser.
        QTRY_COMPARE(list->frameGeometry().right() + 1, frame().left());
        QVERIFY(!list->frameGeometry().intersects(SideWindowDock::VisibleRect(*mobile)));
        QVERIFY(!list->frameGeometry().intersects(frame()));

        // Room for both on the right: the list beside the mobile browser's visible part.
        m_window->move(-300, 40);
        QTRY_COMPARE(mobile->pos(), docked());
        // Placed right of the mobile browser's visible part, the list must still end inside the
        // screen's available area.
        QTRY_COMPARE(list->x(), SideWindowDock::VisibleRect(*mobile).right() + 1);
        QVERIFY(list->frameGeometry().right() <= m_window->screen()->availableGeometry().right());

        mobile->close();
        QTRY_COMPARE(OpenWindows<MobileBrowserWindow>().size(), 0);
        // Once the mobile browser closes, the list returns beside the frame.
        QTRY_COMPARE(list->x(), frame().right() + 1);
        // Triggering the play list item again closes it, and Playlist() then returns null.
        listItem->trigger();
        QTRY_VERIFY(!m_window->Playlist());
        // Puts the main window back where the mobile test leaves it.
        m_window->move(60, 80);
    }

private:
    // The docked position: 50 pixels left of the frame's right edge and 70 below its top.
    QPoint docked() const
    {
        const QRect main = m_window->frameGeometry();
        return {main.left() + main.width() - 50, main.top() + 70};
    }

    ParseServiceStandIn m_service;
    TestHttpServer m_pages;
    QString m_localLink;
    FlashHost m_host;
    FlashControl m_logo;
    std::unique_ptr<MainWindow> m_window;
};

QINGLAN_WEB_TEST_MAIN(SecondaryWindowTests)
#include "tst_secondary_windows.moc"
