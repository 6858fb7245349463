/*
 * Checks MainLayout's geometry functions against numbers worked by hand, with no window or screen
 * involved. The 946x666 window, the 17 px seek bar and the 32 px status label recur throughout, so
 * each expected rectangle can be traced from them. Data rows cover centring on odd-sized screens
 * and on screens away from the desktop origin, which panel position reserves space at the bottom,
 * and which window corners count as full screen.
 */
#include "app/layout.h"

#include <QTest>

class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void videoRectLeavesTheFrameAround()
    {
        // 681 = 946 - 265 and 426 = 666 - 240. In full screen the video starts at y 50 and is 130
        // shorter: 1024 - 130 = 894.
        QCOMPARE(MainLayout::VideoRect(946, 666), QRect(140, 120, 681, 426));
        QCOMPARE(MainLayout::FullScreenVideoRect(QSize(1280, 1024)), QRect(0, 50, 1280, 894));
    }

    void centringTruncatesTowardZero_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("expected");
        // (1280 - 946) / 2 = 167 and (1024 - 666) / 2 = 179.
        QTest::newRow("large screen") << QRect(0, 0, 1280, 1024) << QPoint(167, 179);
        QTest::newRow("odd screen") << QRect(0, 0, 1281, 1025) << QPoint(167, 179);
        // (800 - 946) / 2 = -73 and (600 - 666) / 2 = -33.
        QTest::newRow("smaller than the window") << QRect(0, 0, 800, 600) << QPoint(-73, -33);
        // -72.5 and -32.5: toward zero, not down.
        QTest::newRow("smaller and odd") << QRect(0, 0, 801, 601) << QPoint(-72, -32);
        // A second screen right of the first, and one left of and above it.
        QTest::newRow("screen right of the first") << QRect(1280, 0, 1920, 1080) << QPoint(1280 + 487, 207);
        QTest::newRow("screen left and above") << QRect(-1024, -768, 1024, 768) << QPoint(-1024 + 39, -768 + 51);
        // The offset is truncated before the origin is added. That gives 1280 - 72 = 1208, whereas
        // truncating 1280 - 72.5 = 1207.5 would give 1207.
        QTest::newRow("small screen off the origin") << QRect(1280, 100, 801, 601) << QPoint(1280 - 72, 100 - 32);
    }

    void centringTruncatesTowardZero()
    {
        QFETCH(QRect, screen);
        QFETCH(QPoint, expected);
        QCOMPARE(MainLayout::CentredPosition(screen, QSize(946, 666)), expected);
    }

    void controlsOfTheNormalLayout()
    {
        // Status at 666 - 110 = 556, seek bar at 666 - 105 - 17 = 544, volume bar at (946 - 120,
        // 666 - 144 - 120).
        QCOMPARE(MainLayout::StatusPlacement(946, 666, 32), QRect(140, 556, 681, 32));
        QCOMPARE(MainLayout::SeekBarPlacement(946, 666, 17), QRect(140, 544, 681, 17));
        QCOMPARE(MainLayout::VolumeBarPosition(946, 666, 144), QPoint(826, 402));
    }

    void fullScreenSeekBarSitsOnTheWorkAreaBottom_data()
    {
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<int>("reserved");
        QTest::addColumn<int>("seekTop");
        const QRect screen(0, 0, 1280, 1024);
        // The reserved height is the strip below the work area: 1024 - 984 = 40 for a bottom
        // panel, and 0 for a panel on any other edge.
        QTest::newRow("panel at the bottom") << QRect(0, 0, 1280, 984) << 40 << 1024 - 40 - 17;
        QTest::newRow("panel at the top") << QRect(0, 30, 1280, 994) << 0 << 1024 - 17;
        QTest::newRow("panel at the left") << QRect(48, 0, 1232, 1024) << 0 << 1024 - 17;
        QTest::newRow("no panel") << screen << 0 << 1024 - 17;
    }

    void fullScreenSeekBarSitsOnTheWorkAreaBottom()
    {
        QFETCH(QRect, workArea);
        QFETCH(int, reserved);
        QFETCH(int, seekTop);
        const QRect screen(0, 0, 1280, 1024);
        QCOMPARE(MainLayout::BottomReservedHeight(screen, workArea), reserved);
        QCOMPARE(MainLayout::FullScreenSeekBarPlacement(screen.size(), reserved, 17),
                 QRect(0, seekTop, 1280, 17));
        // Unlike the seek bar, the status placement ignores the work area: y is 1024 - 80 and the
        // width is 1280 - 265.
        QCOMPARE(MainLayout::FullScreenStatusPlacement(1280, 1024, 32), QRect(140, 944, 1015, 32));
    }

    // A position is full screen only when the window's top-left equals that screen's top-left; on
    // a second screen the desktop origin does not count.
    void fullScreenIsTheScreensCorner_data()
    {
        QTest::addColumn<QPoint>("window");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<bool>("fullScreen");
        QTest::newRow("primary screen, corner") << QPoint(0, 0) << QRect(0, 0, 1280, 1024) << true;
        QTest::newRow("primary screen, centred") << QPoint(167, 179) << QRect(0, 0, 1280, 1024) << false;
        QTest::newRow("second screen, its corner") << QPoint(1280, 0) << QRect(1280, 0, 1920, 1080) << true;
        QTest::newRow("second screen, the desktop's origin") << QPoint(0, 0) << QRect(1280, 0, 1920, 1080) << false;
        QTest::newRow("screen above, its corner") << QPoint(0, -768) << QRect(0, -768, 1024, 768) << true;
    }

    void fullScreenIsTheScreensCorner()
    {
        QFETCH(QPoint, window);
        QFETCH(QRect, screen);
        QFETCH(bool, fullScreen);
        QCOMPARE(MainLayout::IsFullScreenPosition(window, screen), fullScreen);
    }

    // A second screen below-right of the first with its panel at the bottom: the bar sits
    // on the panel's top edge, in the coordinates of the window that covers that screen.
    void fullScreenSeekBarOnAScreenOffTheOrigin()
    {
        const QRect screen(1280, 200, 1920, 1080);
        // The work area ends at 200 + 1040 = 1240 against the screen bottom at 1280, which leaves
        // 40.
        const int reserved = MainLayout::BottomReservedHeight(screen, QRect(1280, 200, 1920, 1040));
        QCOMPARE(reserved, 40);
        QCOMPARE(MainLayout::FullScreenSeekBarPlacement(screen.size(), reserved, 17),
                 QRect(0, 1080 - 40 - 17, 1920, 17));
    }
};

QTEST_MAIN(LayoutTest)
#include "tst_layout.moc"
