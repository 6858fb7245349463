// Right clicks anywhere in a hooked widget tree reach the callback once and never the
// widgets themselves.

#include "player/flash_host.h"
#include "player/movie_file.h"
#include "player/right_click_hook.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

namespace {

// A widget that counts what reaches it.
class RecordingWidget : public QWidget {
public:
    using QWidget::QWidget;
    // Each counter rises only when its event reaches this widget's own handler, so a zero in a
    // test shows the hook took the event first; left releases are not counted.
    int rightPresses = 0, rightReleases = 0, leftPresses = 0, contextMenus = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        (event->button() == Qt::RightButton ? rightPresses : leftPresses) += 1;
        event->ignore();  // a widget that ignores the press passes it to its parent
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::RightButton)
            ++rightReleases;
        event->ignore();
    }
    // The context-menu event is counted on its own, so a right click that got past the hook by
    // that route shows up too, not just as a press or release.
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        ++contextMenus;
        event->ignore();
    }
};

struct Call {
    int x, y, reserved;
};

// A shown window with a button-sized child, hooked through a player host.
struct HookedWindow {
    // Its path is the program directory only while Init runs; members are destroyed in reverse
    // order, so host goes before window, and window deletes child and grandChild as their Qt
    // parent.
    QTemporaryDir programDir;
    RecordingWidget window;
    RecordingWidget *child = new RecordingWidget(&window);
    RecordingWidget *grandChild = new RecordingWidget(child);
    FlashHost host;
    QList<Call> calls;

    explicit HookedWindow(bool withCallback)
    {
        MovieFile::SetProgramDirectory(programDir.path());
        window.resize(640, 480);
        // In window coordinates child spans (10,10) to (110,70), and grandChild, placed inside
        // child, spans (60,40) to (100,60); the tests pick their click points against these.
        child->setGeometry(10, 10, 100, 60);
        grandChild->setGeometry(50, 30, 40, 20);
        window.show();
        RightClickCallback callback;
        if (withCallback)
            callback = [this](int x, int y, int reserved) { calls.append({x, y, reserved}); };
        // Init comes after every child exists, because widgetsMadeLaterAreNotHooked shows that a
        // widget created afterwards is left unhooked.
        host.Init(&window, 140, 120, 375, 240, callback);
        MovieFile::SetProgramDirectory({});
    }

    // Presses and releases the button at a window position, through the window system.
    void click(Qt::MouseButton button, QPoint windowPos)
    {
        // Going through the window handle lets Qt pick the deepest widget under the point, unlike
        // the direct sendEvent in positionIsSignExtendedFrom16Bits.
        QTest::mousePress(window.windowHandle(), button, {}, windowPos);
        QTest::mouseRelease(window.windowHandle(), button, {}, windowPos);
        // Delivers any events the press and release queued before the caller reads the counters.
        QCoreApplication::processEvents();
    }
};

}  // namespace

class RightClickHookTest : public QObject {
    Q_OBJECT

private slots:
    void pressOnAControlCallsBackOnceWithItsPosition()
    {
        HookedWindow hooked(true);
        QVERIFY(QTest::qWaitForWindowExposed(&hooked.window));
        // The point (17,19) lies 7 right and 9 down from child's corner at (10,10), so the
        // callback must receive (7,9) with reserved 0.
        hooked.click(Qt::RightButton, QPoint(10 + 7, 10 + 9));
        QCOMPARE(hooked.calls.size(), 1);
        QCOMPARE(hooked.calls[0].x, 7);
        QCOMPARE(hooked.calls[0].y, 9);
        QCOMPARE(hooked.calls[0].reserved, 0);
        QCOMPARE(hooked.child->rightPresses, 0);
        QCOMPARE(hooked.child->rightReleases, 0);
        QCOMPARE(hooked.child->contextMenus, 0);
        QCOMPARE(hooked.window.rightPresses, 0);
        QCOMPARE(hooked.window.contextMenus, 0);
    }

    void pressOnTheVideoAreaCallsBackOnce()
    {
        HookedWindow hooked(true);
        QVERIFY(QTest::qWaitForWindowExposed(&hooked.window));
        QVERIFY(hooked.host.Control().GetReadyState() == 4);
        // (160,150) less the origin (140,120) passed to Init gives the expected (20,30).
        hooked.click(Qt::RightButton, QPoint(140 + 20, 120 + 30));
        QCOMPARE(hooked.calls.size(), 1);
        QCOMPARE(hooked.calls[0].x, 20);
        QCOMPARE(hooked.calls[0].y, 30);
        QCOMPARE(hooked.window.rightPresses, 0);
        QCOMPARE(hooked.window.rightReleases, 0);
        QCOMPARE(hooked.window.contextMenus, 0);
    }

    void withoutCallbackRightClicksAreSwallowed()
    {
        HookedWindow hooked(false);
        QVERIFY(QTest::qWaitForWindowExposed(&hooked.window));
        hooked.click(Qt::RightButton, QPoint(10 + 55, 10 + 35));  // on the grandchild
        // With an empty callback the right click is still consumed: none of the three widgets
        // under the point sees a press, release or menu.
        QCOMPARE(hooked.grandChild->rightPresses, 0);
        QCOMPARE(hooked.grandChild->rightReleases, 0);
        QCOMPARE(hooked.grandChild->contextMenus, 0);
        QCOMPARE(hooked.child->rightPresses, 0);
        QCOMPARE(hooked.window.rightPresses, 0);
        // Other buttons pass on as before.
        hooked.click(Qt::LeftButton, QPoint(10 + 55, 10 + 35));
        // A left click at the same point arrives at grandChild, so only the right button is held
        // back.
        QCOMPARE(hooked.grandChild->leftPresses, 1);
    }

    void installingTwiceHooksEachWidgetOnce()
    {
        HookedWindow hooked(true);
        QVERIFY(QTest::qWaitForWindowExposed(&hooked.window));
        const qsizetype records = HookTable::Records().size();
        int otherCalls = 0;
        InstallRightClickHook(&hooked.window, [&](int, int, int) { ++otherCalls; });
        QCOMPARE(HookTable::Records().size(), records);
        // findChildren leaves out the window itself, so this checks every descendant, including
        // any the host created, for exactly one record.
        for (QWidget *widget : hooked.window.findChildren<QWidget *>()) {
            int matches = 0;
            for (const HookRecord &record : HookTable::Records())
                matches += record.window == widget;
            QVERIFY2(matches == 1, qPrintable(widget->metaObject()->className()));
        }
        hooked.click(Qt::RightButton, QPoint(20, 20));
        QCOMPARE(hooked.calls.size(), 1);
        // The click at (20,20) falls on child and reaches only the first callback.
        QCOMPARE(otherCalls, 0);
    }

    void widgetsMadeLaterAreNotHooked()
    {
        HookedWindow hooked(true);
        auto *late = new RecordingWidget(&hooked.window);
        late->setGeometry(600, 400, 30, 30);
        late->show();
        QVERIFY(QTest::qWaitForWindowExposed(&hooked.window));
        // (610,410) lands in the late widget at (600,400), which gets the press and a context menu
        // as an unhooked widget would.
        hooked.click(Qt::RightButton, QPoint(610, 410));
        QCOMPARE(late->rightPresses, 1);
        QCOMPARE(late->contextMenus, 1);
    }

    void positionIsSignExtendedFrom16Bits()
    {
        HookedWindow hooked(true);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(40000, 65535), QPointF(0, 0),
                          Qt::RightButton, Qt::RightButton, {});
        // sendEvent hands the press straight to child and runs synchronously, so the checks need
        // no event processing first.
        QApplication::sendEvent(hooked.child, &press);
        QCOMPARE(hooked.calls.size(), 1);
        // The local position is read as signed 16-bit values: 40000 becomes 40000 - 65536 =
        // -25536, and 65535 becomes -1.
        QCOMPARE(hooked.calls[0].x, 40000 - 65536);
        QCOMPARE(hooked.calls[0].y, -1);
        QCOMPARE(hooked.child->rightPresses, 0);
    }

    // Last: it empties the process-wide table, as the program's shutdown does.
    void rightClickAfterTheTableIsReleasedCallsNothing()
    {
        HookedWindow hooked(true);
        QVERIFY(QTest::qWaitForWindowExposed(&hooked.window));
        HookTable::Records().clear();
        // After the table is emptied and squeezed, the same click as in the first test reaches no
        // callback.
        HookTable::Records().squeeze();
        hooked.click(Qt::RightButton, QPoint(10 + 7, 10 + 9));
        QVERIFY(hooked.calls.isEmpty());
        // The widgets are no longer the hook's: the click is theirs again.
        QCOMPARE(hooked.child->rightPresses, 1);
        QCOMPARE(hooked.child->rightReleases, 1);
    }
};

// QTEST_MAIN builds a full QApplication, which the widgets here need.
QTEST_MAIN(RightClickHookTest)
#include "tst_right_click_hook.moc"
