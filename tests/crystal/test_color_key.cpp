// The colour key on real windows: exactly the magenta pixels a window draws are see-through,
// children are kept as they paint, and the key follows resizes, palette changes and moves.
#include "skin/crystal/crystal_skin.h"
#include "tests/crystal/skin_test_support.h"
#include "tests/support/screen_pixels.h"

#include <QGuiApplication>
#include <QOpenGLWidget>
#include <QPainter>
#include <QQuickWidget>
#include <QRasterWindow>
#include <QScreen>
#include <QtTest>

using namespace SkinTest;

namespace {

// Checks on real, shown windows that the colour key makes exactly the pure magenta pixels a window
// paints see-through. A full-screen window in kUnder lies behind the test windows, so each test
// can compare the window's mask, and the screen over the window, with what the window itself
// draws. PictureWindow gives a magenta window with a dark picture and a near-magenta square. The
// tests add solid, empty, nested, GL, Quick or native children, then move, hide, reparent or
// delete them, resize the window or change its palette. After each change they wait with QTRY for
// the mask to catch up, since updates may land on a later event.
const QColor kMagenta(255, 0, 255);
const QColor kUnder(0, 0, 0xC0);        // what shows through
const QColor kDark(0x20, 0x22, 0x24);   // the picture's frame
const QColor kNearMagenta(254, 0, 255); // one step off the key: must stay

// A borderless window like the player's: a picture with magenta surroundings, black when
// it fills a large part of the screen.
class PictureWindow : public QWidget {
public:
    PictureWindow() : QWidget(nullptr, Qt::FramelessWindowHint)
    {
        QPalette palette;
        palette.setColor(QPalette::Window, kMagenta);
        setPalette(palette);
    }
    // Set by a test to turn the whole window kDark. Nothing tells the key about it except an
    // explicit RefreshColorKey, because it is not a resize, a palette change or a child change.
    bool dimmed = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // At 1000 pixels wide or more, or when dimmed, the window paints no magenta at all, so its
        // mask is expected to come out empty. A full-screen geometry takes this branch on a screen
        // at least that wide.
        if (width() >= 1000 || dimmed) {
            p.fillRect(rect(), dimmed ? kDark : Qt::black);
            return;
        }
        // In the 220 by 160 windows the tests use, the dark frame covers (40,30) to (159,119) and
        // the near-magenta square covers (60,130) to (69,139). So (65,135) must stay in the mask
        // while the bare magenta goes.
        p.fillRect(rect(), kMagenta);
        p.fillRect(QRect(40, 30, 120, 90), kDark);
        p.fillRect(QRect(60, 130, 10, 10), kNearMagenta);
    }
};

// The child fills its whole rectangle with one colour through autoFillBackground, so every pixel
// under it is non-magenta and must be kept. If the parent is already visible, the caller has to
// show the child itself.
QWidget *SolidChild(QWidget *parent, const QRect &geometry, const QColor &color)
{
    auto *child = new QWidget(parent);
    QPalette palette;
    palette.setColor(QPalette::Window, color);
    child->setPalette(palette);
    child->setAutoFillBackground(true);
    child->setGeometry(geometry);
    return child;
}

// The screen over the window against the window's own drawing, magenta replaced by what lies under it.
bool ScreenShowsKeyedWindow(QWidget *window, QString *why)
{
    // The comparison runs in window coordinates, so the drawing and the grab of the window's
    // screen rectangle must match in size; on a mismatch the function fails before reading any
    // pixel.
    const QImage drawn = Drawn(window);
    const QRect frame = window->geometry();
    const QImage screen = GrabScreen(frame);
    if (screen.size() != drawn.size()) {
        *why = QStringLiteral("screen grab size");
        return false;
    }
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb own = At(drawn, x, y);
            // A magenta pixel must show kUnder from the window set up in initTestCase. Any other
            // pixel, kNearMagenta included, must appear exactly as drawn.
            const QRgb expected = own == kMagenta.rgb() ? kUnder.rgb() : own;
            // On the first mismatch, the coordinates and both colours (in hex) go into why, which
            // becomes the QTRY failure message.
            if (At(screen, x, y) != expected) {
                *why = QStringLiteral("pixel (%1, %2) is %3, expected %4").arg(x).arg(y)
                           .arg(At(screen, x, y), 0, 16).arg(expected, 0, 16);
                return false;
            }
        }
    }
    return true;
}

// The mask against the window's drawing: every pixel is kept exactly when it is not magenta.
bool MaskLeavesOutExactlyMagenta(QWidget *window)
{
    const QImage drawn = Drawn(window);
    // An empty mask means the window is not masked, so the whole rectangle counts as kept. This
    // lets an all-black or all-dark window pass.
    const QRegion mask = window->mask().isEmpty() ? QRegion(window->rect()) : window->mask();
    // Fails on a magenta pixel the mask keeps or a non-magenta pixel it drops. For example,
    // (190,30) under an empty child must be outside the mask, and (10,10) under the green child
    // must be inside.
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (mask.contains(QPoint(x, y)) == (At(drawn, x, y) == kMagenta.rgb()))
                return false;
    return true;
}

}  // namespace

class ColorKeyTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Covers the primary screen in kUnder and stays shown for the whole run, so anything
        // see-through in a test window is expected to show that colour.
        under_ = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
        QPalette palette;
        palette.setColor(QPalette::Window, kUnder);
        under_->setPalette(palette);
        under_->setGeometry(QGuiApplication::primaryScreen()->geometry());
        under_->show();
        QVERIFY(QTest::qWaitForWindowExposed(under_.get()));
    }
    void cleanupTestCase() { under_.reset(); }

    void onlyMagentaPixelsAreSeeThrough()
    {
        PictureWindow window;
        window.setGeometry(100, 100, 220, 160);
        SolidChild(&window, QRect(4, 4, 20, 16), Qt::green);  // over magenta: kept
        auto *clear = new QWidget(&window);                 // paints nothing: magenta under it goes
        // Covers (170,10) to (209,49) and paints nothing, so (190,30) shows the window's own
        // magenta and must drop out.
        clear->setGeometry(170, 10, 40, 40);
        MakeColorKeyed(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The key was applied before show, so the mask is checked without waiting once the window
        // is exposed.
        QVERIFY(!window.mask().isEmpty());
        QVERIFY(MaskLeavesOutExactlyMagenta(&window));
        QVERIFY(window.mask().contains(QPoint(10, 10)));
        QVERIFY(!window.mask().contains(QPoint(190, 30)));
        QVERIFY(window.mask().contains(QPoint(65, 135)));
        QString why;
        // Retried because the screen may show the keyed window a frame or more after exposure.
        QTRY_VERIFY2(ScreenShowsKeyedWindow(&window, &why), qPrintable(why));
    }

    void keyFollowsAResizeThatChangesTheLook()
    {
        PictureWindow window;
        window.setGeometry(100, 100, 220, 160);
        MakeColorKeyed(&window);
        MakeColorKeyed(&window);  // twice is harmless
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QString why;
        QTRY_VERIFY2(ScreenShowsKeyedWindow(&window, &why), qPrintable(why));

        // Full screen takes the all-black branch, so nothing is magenta and the mask must clear.
        window.setGeometry(QGuiApplication::primaryScreen()->geometry());
        QTRY_VERIFY(window.mask().isEmpty());  // all black now: nothing to leave out
        QTRY_VERIFY2(ScreenShowsKeyedWindow(&window, &why), qPrintable(why));

        // Back to the small size, magenta returns and the mask must be rebuilt to match it.
        window.setGeometry(100, 100, 220, 160);
        QTRY_VERIFY(!window.mask().isEmpty());
        QVERIFY(MaskLeavesOutExactlyMagenta(&window));
        QTRY_VERIFY2(ScreenShowsKeyedWindow(&window, &why), qPrintable(why));
    }

    void keyFollowsPaletteAndChildChanges()
    {
        PictureWindow window;
        window.setGeometry(100, 100, 220, 160);
        QWidget *child = SolidChild(&window, QRect(4, 4, 20, 16), Qt::green);
        MakeColorKeyed(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Before the move, (180,140) is bare magenta.
        QVERIFY(!window.mask().contains(QPoint(180, 140)));

        // The green child now covers (170,130) to (189,145), so (180,140) is kept and (10,10)
        // becomes uncovered magenta.
        child->move(170, 130);
        QTRY_VERIFY(window.mask().contains(QPoint(180, 140)));
        QVERIFY(!window.mask().contains(QPoint(10, 10)));
        child->hide();
        QTRY_VERIFY(!window.mask().contains(QPoint(180, 140)));
        // Children made after the window is shown stay hidden until shown, hence the explicit
        // show. The child lies on bare magenta, so (6,132) must join the mask.
        SolidChild(&window, QRect(4, 130, 10, 10), Qt::yellow)->show();
        QTRY_VERIFY(window.mask().contains(QPoint(6, 132)));
        QVERIFY(MaskLeavesOutExactlyMagenta(&window));

        // A look the key cannot see coming: refreshed on request.
        window.dimmed = true;
        window.update();
        // The refresh must take effect at once, since the empty mask is checked right after
        // without waiting.
        RefreshColorKey(&window);
        QVERIFY(window.mask().isEmpty());
        QString why;
        QTRY_VERIFY2(ScreenShowsKeyedWindow(&window, &why), qPrintable(why));
        // Both calls must accept a null window; the test only needs them to return.
        RefreshColorKey(nullptr);
        MakeColorKeyed(nullptr);
    }

    void keyFollowsWidgetsDeepInTheWindow()
    {
        // Containers that paint nothing, as a tab page or a web view is to what it holds.
        PictureWindow window;
        // Outer and inner fill the window but have no background, so magenta shows through them
        // and only the green child counts.
        window.setGeometry(100, 100, 220, 160);
        auto *outer = new QWidget(&window);
        outer->setGeometry(0, 0, 220, 160);
        auto *inner = new QWidget(outer);
        inner->setGeometry(0, 0, 220, 160);
        QWidget *deep = SolidChild(inner, QRect(4, 4, 20, 16), Qt::green);
        MakeColorKeyed(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.mask().contains(QPoint(10, 10)));

        // Outer and inner sit at the origin, so the child's inner coordinates equal window
        // coordinates: it now covers (170,130) to (189,145).
        deep->move(170, 130);
        QTRY_VERIFY(window.mask().contains(QPoint(180, 140)));
        QVERIFY(!window.mask().contains(QPoint(10, 10)));
        // Hiding the middle container hides the child with it.
        inner->hide();
        QTRY_VERIFY(!window.mask().contains(QPoint(180, 140)));
        inner->show();
        QTRY_VERIFY(window.mask().contains(QPoint(180, 140)));

        // Made after the window was shown, under a container made then too.
        auto *later = new QWidget(inner);
        later->setGeometry(170, 10, 40, 40);
        // Created before later is shown, so it appears along with later, which itself needs an
        // explicit show. It covers (170,10) to (179,19) in the window.
        QWidget *latest = SolidChild(later, QRect(0, 0, 10, 10), Qt::yellow);
        later->show();
        QTRY_VERIFY(window.mask().contains(QPoint(175, 15)));
        // Now it covers (170,10) to (199,39), so (195,35) must be kept.
        latest->resize(30, 30);
        QTRY_VERIFY(window.mask().contains(QPoint(195, 35)));
        // Deleting later deletes latest too, so its area returns to magenta.
        delete later;
        QTRY_VERIFY(!window.mask().contains(QPoint(175, 15)));
        QVERIFY(MaskLeavesOutExactlyMagenta(&window));
        QString why;
        QTRY_VERIFY2(ScreenShowsKeyedWindow(&window, &why), qPrintable(why));

        // Taken into another window: its place here goes.
        QWidget elsewhere;
        // Reparenting to a widget of another window hides it here, so its old area (180,140) must
        // leave the mask.
        deep->setParent(&elsewhere);
        QTRY_VERIFY(!window.mask().contains(QPoint(180, 140)));
    }

    void keyFollowsWidgetsAfterTheWindowShowsAgain()
    {
        // A hidden window's widgets are left alone; what changed meanwhile counts at its
        // show, and they are followed again after it.
        PictureWindow window;
        window.setGeometry(100, 100, 220, 160);
        auto *holder = new QWidget(&window);
        holder->setGeometry(0, 0, 220, 160);
        QWidget *spot = SolidChild(holder, QRect(4, 4, 20, 16), Qt::green);
        MakeColorKeyed(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.mask().contains(QPoint(10, 10)));

        window.hide();
        // Both the move and the new child happen while the window is hidden. The new child was
        // never explicitly hidden, so it shows with the window.
        spot->move(170, 130);
        QWidget *added = SolidChild(holder, QRect(100, 10, 10, 10), Qt::yellow);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.mask().contains(QPoint(180, 140)));
        QVERIFY(!window.mask().contains(QPoint(10, 10)));
        QVERIFY(window.mask().contains(QPoint(105, 15)));
        // Now it covers (5,130) to (14,139), so (10,135) is kept and (105,15) goes.
        added->move(5, 130);
        QTRY_VERIFY(window.mask().contains(QPoint(10, 135)));
        QVERIFY(!window.mask().contains(QPoint(105, 15)));
    }

    void surfaceDeepInTheWindowIsKeptWhereItShows()
    {
        // A GL surface inside a container that clips it: only the part that shows is kept.
        PictureWindow window;
        window.setGeometry(100, 100, 220, 160);
        auto *holder = new QWidget(&window);
        // The holder spans (160,90) to (209,139) and paints nothing itself.
        holder->setGeometry(160, 90, 50, 50);
        auto *surface = new QOpenGLWidget(holder);
        // Unclipped, the surface would reach (229,159) in the window, but the holder clips it to
        // (170,100,40,40).
        surface->setGeometry(10, 10, 60, 60);
        MakeColorKeyed(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.mask().contains(QRect(170, 100, 40, 40)));
        QVERIFY(!window.mask().contains(QPoint(215, 145)));  // clipped off by the holder

        // At the holder's origin it fills the holder exactly.
        surface->move(0, 0);
        QTRY_VERIFY(window.mask().contains(QRect(160, 90, 50, 50)));
        surface->hide();
        // Once the surface is hidden, the empty holder shows magenta, so (185,115) goes.
        QTRY_VERIFY(!window.mask().contains(QPoint(185, 115)));
    }

    void keyFollowsAPaletteChange()
    {
        // A plain widget without its own painting, so its visible background comes from the
        // magenta Window colour in its palette.
        QWidget window(nullptr, Qt::FramelessWindowHint);
        QPalette palette;
        palette.setColor(QPalette::Window, kMagenta);
        window.setPalette(palette);
        window.setGeometry(120, 120, 160, 100);
        SolidChild(&window, QRect(10, 10, 30, 20), Qt::green);
        MakeColorKeyed(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The only non-magenta area is the green child, so the mask must equal its rectangle
        // exactly.
        QCOMPARE(window.mask(), QRegion(10, 10, 30, 20));
        // With a dark background nothing is magenta, so the mask must become empty.
        palette.setColor(QPalette::Window, kDark);
        window.setPalette(palette);
        QTRY_VERIFY(window.mask().isEmpty());
        QString why;
        QTRY_VERIFY2(ScreenShowsKeyedWindow(&window, &why), qPrintable(why));
    }

    void surfaceChildOverMagentaIsKept_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("GL widget") << QStringLiteral("gl");
        QTest::newRow("Quick widget") << QStringLiteral("quick");
        QTest::newRow("native window") << QStringLiteral("window");
    }
    void surfaceChildOverMagentaIsKept()
    {
        QFETCH(QString, kind);
        PictureWindow window;
        window.setGeometry(100, 100, 220, 160);
        QWidget *surface = nullptr;
        if (kind == QLatin1String("gl")) {
            surface = new QOpenGLWidget(&window);
        } else if (kind == QLatin1String("window")) {
            // createWindowContainer takes ownership of the QRasterWindow, so it goes with the
            // window.
            auto *native = new QRasterWindow;
            surface = QWidget::createWindowContainer(native, &window);
        } else {
            auto *quick = new QQuickWidget(&window);
            // No scene is loaded, so the widget shows only this clear colour.
            quick->setClearColor(Qt::red);
            surface = quick;
        }
        // Covers (170,100) to (209,149), over bare magenta.
        surface->setGeometry(170, 100, 40, 50);
        MakeColorKeyed(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.mask().contains(QRect(170, 100, 40, 50)));
        // (190,20) is bare magenta and must drop out, while (50,40) lies in the dark frame and
        // must be kept.
        QVERIFY(!window.mask().contains(QPoint(190, 20)));
        QVERIFY(window.mask().contains(QPoint(50, 40)));
    }

private:
    std::unique_ptr<QWidget> under_;
};

QTEST_MAIN(ColorKeyTest)
#include "test_color_key.moc"
