// The about window: four links that open in the desktop's browser (the help page that comes
// with the player, for each place the build did not set), and closing as soon as the window
// loses the focus.

#include "assets/builtin_addresses.h"
#include "tests/support/desktop_session.h"
#include "windows/about_window.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QUrl>

// Stands in for the desktop's web browser: records what it was asked to open.
class BrowserStandIn : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Called by name through QDesktopServices, so it must stay a slot with this signature.
    void open(const QUrl &url) { opened << url; }
};

class AboutWindowTests : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(DesktopSession::EnsureWindowManager());
        // Each opened link of these schemes reaches m_browser instead of a real browser; "file"
        // covers the help page shipped with the player.
        QDesktopServices::setUrlHandler("http", &m_browser, "open");
        QDesktopServices::setUrlHandler("https", &m_browser, "open");
        QDesktopServices::setUrlHandler("file", &m_browser, "open");
    }
    void cleanupTestCase()
    {
        // Unset before m_browser is destroyed, so no handler points at a dead object.
        QDesktopServices::unsetUrlHandler("http");
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("file");
    }

    void templateHasTheFourLinks()
    {
        AboutWindow window;
        // The window's size and the first and last link boxes are fixed, so a layout change shows
        // up here.
        QCOMPARE(window.size(), QSize(527, 58));
        QCOMPARE(window.findChildren<QLabel *>().size(), 4);
        QCOMPARE(window.findChild<QLabel *>("GroupLink")->geometry(), QRect(8, 16, 137, 32));
        QCOMPARE(window.findChild<QLabel *>("ForumLink")->geometry(), QRect(409, 16, 104, 32));
        QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
    }

    void linkOpensItsTargetInTheDesktopBrowser_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("target");
        QTest::newRow("group") << "GroupLink" << "青岚播放器QQ群" << BuiltinAddresses::UserGroupUrl();
        QTest::newRow("donate") << "DonateLink" << "为青岚播放器捐款" << BuiltinAddresses::DonateUrl();
        QTest::newRow("site") << "SiteLink" << "进入官方" << BuiltinAddresses::OfficialSiteUrl();
        QTest::newRow("forum") << "ForumLink" << "官方论坛" << BuiltinAddresses::ForumUrl();
    }
    void linkOpensItsTargetInTheDesktopBrowser()
    {
        QFETCH(QString, link);
        QFETCH(QString, caption);
        QFETCH(QString, target);
        // m_browser lives through the whole test case, so each data row starts from an empty list.
        m_browser.opened.clear();
        AboutWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *label = window.findChild<QLabel *>(link);
        QVERIFY(label);
        QVERIFY(label->text().contains(caption));
        // The caption is centred in its box: its middle is on the link.
        QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
        // Retried, since opening may come after the click is handled; exactly one URL means the
        // link opened its target once.
        QTRY_COMPARE(m_browser.opened, QList<QUrl>{QUrl(target)});
    }

    void closesWhenItLosesTheFocus()
    {
        // On the heap with WA_DeleteOnClose: closing deletes it and the QPointer turns null, which
        // is what the test waits for.
        QPointer<AboutWindow> window = new AboutWindow;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window));

        QWidget other;
        other.setGeometry(20, 20, 200, 120);
        other.show();
        // Activating another window takes the focus away from the about window.
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTRY_VERIFY(window.isNull());
    }

    void staysOpenWhileItHasTheFocus()
    {
        AboutWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Keeping the focus for a while should not close it; a close from another cause would show
        // here.
        QTest::qWait(300);
        QVERIFY(window.isVisible());
    }

private:
    BrowserStandIn m_browser;
};

QTEST_MAIN(AboutWindowTests)
#include "tst_about_window.moc"
