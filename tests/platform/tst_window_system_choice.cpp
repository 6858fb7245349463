/*
 * Checks ChooseWindowSystem. From the user's platform setting and the Wayland and X11 display
 * values, it returns a platform to force (empty for none) and a notice that is either empty or a
 * single line.
 */
#include "platform/window_system_choice.h"

#include <QTest>

class WindowSystemChoiceTest : public QObject {
    Q_OBJECT

private slots:
    void choice_data()
    {
        QTest::addColumn<QString>("qtPlatform");
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<QString>("x11");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("notice");
        // The rows show these rules: a platform the user names forces nothing, and whitespace
        // counts as no choice. A Wayland session with an X display forces xcb, while one without
        // gets a notice instead. With no display at all, nothing is forced and no notice is given.
        QTest::newRow("X11 session") << "" << "" << ":0" << "" << false;
        QTest::newRow("Wayland with XWayland") << "" << "wayland-0" << ":1" << "xcb" << false;
        QTest::newRow("Wayland without XWayland") << "" << "wayland-0" << "" << "" << true;
        QTest::newRow("user chose wayland") << "wayland" << "wayland-0" << ":1" << "" << false;
        QTest::newRow("user chose xcb") << "xcb" << "wayland-0" << "" << "" << false;
        QTest::newRow("user chose offscreen") << "offscreen" << "" << "" << "" << false;
        QTest::newRow("blank choice is no choice") << "  " << "wayland-0" << ":1" << "xcb" << false;
        QTest::newRow("no display at all") << "" << "" << "" << "" << false;
    }

    void choice()
    {
        QFETCH(QString, qtPlatform);
        QFETCH(QString, wayland);
        QFETCH(QString, x11);
        QFETCH(QString, platform);
        QFETCH(bool, notice);
        const WindowSystemChoice choice = ChooseWindowSystem(qtPlatform, wayland, x11);
        QCOMPARE(choice.platform, platform);
        QCOMPARE(!choice.notice.isEmpty(), notice);
        // Whatever notice is given must fit on one line.
        QVERIFY(!choice.notice.contains(QLatin1Char('\n')));
    }
};

QTEST_GUILESS_MAIN(WindowSystemChoiceTest)
#include "tst_window_system_choice.moc"
