/*
 * Tests a skin engine that takes over Qt dialogs: a one-shot hook that skins the first dialog
 * shown, the caption and border it paints into a back buffer and onto the screen, the frame hit
 * test, the fade-in of window opacity, the renumbering of skinned records, and the answers of the
 * skinned message box. Helpers in the anonymous namespace count events, build a fixed-size dialog,
 * log opacity changes, read screen pixels and drive the mouse, while the engine itself is reached
 * through fixture calls such as StartEngine, ShowSkinned, FindSkinnedWindow and PaintFrame. The
 * engine is started once for the whole run. Each test begins with the pointer parked and ends with
 * the box hook removed, so a hook left by one test cannot skin the next test's dialogs.
 */
#include "engine_fixture.h"

#include "skin/engine/engine_helpers.h"
#include "skin/engine/frame_paint.h"
#include "skin/engine/skinned_window.h"
#include "tests/support/screen_pixels.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// Counts the events of one type that reach it, per receiver; it never eats one.
class EventCounter : public QObject {
public:
    explicit EventCounter(QEvent::Type type) : m_type(type) {}
    // A receiver that never got the event reads as 0 through value(), so a show swallowed on the
    // way fails the comparison against 1.
    QHash<QObject *, int> seen;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == m_type)
            ++seen[watched];
        return false;
    }

private:
    QEvent::Type m_type;
};

// A dialog of a fixed size with a label and a button in a layout, as a box has them.
class SmallDialog : public QDialog {
public:
    // The default 300 x 150 is the size the hit-test table's offsets are written for; setFixedSize
    // keeps the layout from growing or shrinking the dialog.
    explicit SmallDialog(QSize size = {300, 150})
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("正文"), this));
        layout->addWidget(new QPushButton(QStringLiteral("确定"), this));
        setWindowTitle(QStringLiteral("温馨提示"));
        setFixedSize(size);
    }
    // Counted in the dialog's own showEvent, so a test can tell whether the show reached the
    // widget itself and not just the filters.
    int shows = 0;

protected:
    void showEvent(QShowEvent *event) override
    {
        ++shows;
        QDialog::showEvent(event);
    }
};

// Samples the window's opacity (0..255) on every turn of the event loop, keeping changes.
class OpacityLog : public QObject {
public:
    // The timer starts in the constructor, so the log must be built before the window is shown to
    // catch the opening value of 0.
    explicit OpacityLog(QWidget &window) : m_window(window)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            // windowOpacity() is 0.0 to 1.0 and is scaled to 0..255, so 0.196 becomes
            // lround(49.98) = 50.
            const int alpha = int(std::lround(m_window.windowOpacity() * 255));
            // Only changes are appended, so a steady 250 stays one entry, and the fade test can
            // compare the log with the exact step sequence.
            if (values.isEmpty() || values.last() != alpha)
                values << alpha;
        });
        m_timer.start(2);
    }
    QList<int> values;

private:
    QWidget &m_window;
    QTimer m_timer;
};

// Red must exceed both green and blue by more than 40: (200, 100, 100) passes, (200, 170, 100)
// does not.
bool Reddish(QRgb pixel)
{
    return qRed(pixel) > qGreen(pixel) + 40 && qRed(pixel) > qBlue(pixel) + 40;
}

// The pixels come from the screen at the toolkit's geometry. While the toolkit has not yet heard
// where the window manager put the window, the grab is offset, and that is why callers retry with
// QTRY.
QImage ScreenOf(const QWidget &window)
{
    return GrabScreen(window.geometry());
}

// Mouse moves as the window system reports them to the window, at a point of the dialog.
void MoveMouse(QWidget &dialog, QPoint pos)
{
    // Sent through the QWindow and not the widget, so the move arrives as a window-system event
    // and hover tracking in the engine sees it.
    QTest::mouseMove(dialog.windowHandle(), pos);
}

// Runs action on the first visible message box, from inside the loop the box runs.
void OnNextBox(std::function<void(QMessageBox &)> action)
{
    // The poll timer has no parent. It deletes itself once it has found a box, so a box that never
    // shows leaves it polling.
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            // Shown, faded in and settled where the window manager put it.
            if (box && box->isVisible() && box->isActiveWindow() && box->windowOpacity() > 0.9) {
                poll->deleteLater();
                // deleteLater only defers the deletion, so this lambda still runs to its return;
                // stop() keeps the timer from finding the same box again.
                poll->stop();
                // With the box as context, the action is dropped if the box is destroyed within
                // the 200 ms.
                QTimer::singleShot(200, box, [box, action] { action(*box); });
                return;
            }
        }
    });
    poll->start(20);
}

// Where the window system has the window, whatever the toolkit has heard of it yet.
QPoint ScreenTopLeft(const QWidget &window)
{
    // Asks the X11 tool xwininfo for the absolute position, waiting at most 5 s. If it fails or
    // either line is missing, the result falls back to the toolkit's own mapToGlobal.
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window.winId())});
    xwininfo.waitForFinished(5000);
    const QString info = QString::fromLocal8Bit(xwininfo.readAllStandardOutput());
    const QRegularExpressionMatch x = QRegularExpression(QStringLiteral("Absolute upper-left X:\\s+(-?\\d+)")).match(info);
    const QRegularExpressionMatch y = QRegularExpression(QStringLiteral("Absolute upper-left Y:\\s+(-?\\d+)")).match(info);
    return x.hasMatch() && y.hasMatch() ? QPoint(x.captured(1).toInt(), y.captured(1).toInt()) : window.mapToGlobal(QPoint());
}

void ClickClose(QWidget &window)
{
    // Eighteen pixels in from the right edge and ten down. For a width of 300 that is (282, 10),
    // between the first close column 265 and column 296, where the caption resumes in the hit-test
    // table.
    const QPoint close(window.width() - 18, 10);
    MoveMouse(window, close);
    // Press and release at the same point. The close-button test shows that only the release
    // closes.
    QTest::mousePress(&window, Qt::LeftButton, {}, close);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, close);
}

}  // namespace

class SkinEngineFrameTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(StartEngine()); }

    void init() { ParkPointer(); }
    void cleanup() { RemoveBoxSkinHook(); }

    // Qt runs application filters installed later first, so the counter, installed before the
    // hook, counts only events the hook let through.
    void hookSkinsTheFirstDialogOnlyAndAlwaysChains()
    {
        EventCounter shows(QEvent::Show);
        qApp->installEventFilter(&shows);
        InstallBoxSkinHook();
        // Not a dialog, so the hook must leave it without the Hw_hProc property.
        QWidget plain;
        plain.show();
        SmallDialog marked;
        // A dialog that already carries Hw_hProc counts as handled and is passed over, so no
        // skinned record exists for it.
        marked.setProperty("Hw_hProc", 1);
        marked.show();
        SmallDialog first, second;
        first.show();
        second.show();
        // Exposure is accepted too, for when the window manager does not hand focus to the new
        // window.
        QVERIFY(QTest::qWaitForWindowActive(&second) || QTest::qWaitForWindowExposed(&second));
        qApp->removeEventFilter(&shows);

        QCOMPARE(plain.property("Hw_hProc").isValid(), false);
        QCOMPARE(FindSkinnedWindow(&marked), 0);
        QVERIFY(FindSkinnedWindow(&first) > 0);
        // The hook skins only one dialog and then removes itself, so the second gets no record and
        // BoxSkinHookInstalled() reports false.
        QCOMPARE(FindSkinnedWindow(&second), 0);
        // Every show went on to its receiver and to the filters after the hook.
        for (QObject *window : std::initializer_list<QObject *>{&plain, &marked, &first, &second})
            QCOMPARE(shows.seen.value(window), 1);
        QCOMPARE(first.shows, 1);
        QVERIFY(!BoxSkinHookInstalled());
    }

    void boxIsNeitherDecoratedNorOpaqueWhenItFirstAppears()
    {
        SmallDialog dialog;
        // -2 marks "no paint seen", so the comparison with 0 fails if the filter never fired.
        int opacityAtFirstPaint = -2;
        class FirstPaint : public QObject {
        public:
            std::function<void()> action;
            QObject *target = nullptr;
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                if (watched == target && event->type() == QEvent::Paint && action) {
                    action();
                    // Cleared after one call, so only the first paint's opacity is recorded.
                    action = nullptr;
                }
                return false;
            }
        } watcher;
        watcher.target = &dialog;
        watcher.action = [&] { opacityAtFirstPaint = XOpacity(dialog); };
        // Installed before showing, so the filter runs ahead of any filter the skin adds later.
        qApp->installEventFilter(&watcher);  // before the skin's own procedure
        QVERIFY(ShowSkinned(dialog));
        qApp->removeEventFilter(&watcher);
        // Opacity 0 at the first paint means the dialog is invisible until the fade starts.
        QCOMPARE(opacityAtFirstPaint, 0);
        // section('=', 1) keeps the text after '='. All-zero extents mean the window manager draws
        // no frame of its own.
        QTRY_COMPARE(XProperty(dialog, "_NET_FRAME_EXTENTS").section('=', 1).trimmed(), QStringLiteral("0, 0, 0, 0"));
        QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
        // The content starts below the drawn caption.
        QVERIFY(dialog.findChild<QLabel *>()->mapTo(&dialog, QPoint(0, 0)).y() >= 25);
    }

    void framePixels()
    {
        SmallDialog dialog;
        QVERIFY(ShowSkinned(dialog));
        // Once the window manager has placed it, the body's grey is on screen.
        QTRY_COMPARE(QColor(ScreenOf(dialog).pixel(3, dialog.height() / 2)), QColor(100, 100, 100));
        const QImage screen = ScreenOf(dialog);
        const int h = screen.height(), w = screen.width();
        QVERIFY(Grey(screen.pixel(w - 50, 6)) > 115);   // the caption band's gloss
        QVERIFY(Grey(screen.pixel(0, h / 2)) < 70);     // outer border: dark
        QVERIFY(Grey(screen.pixel(1, h / 2)) > 180);    // inner border: light
        QVERIFY(Grey(screen.pixel(w / 2, h - 1)) < 70);
        // The program icon at (5, 5) in 17 x 17: its teal-blue, not the caption's grey.
        const QRgb icon = screen.pixel(7, 8);
        QVERIFY(qBlue(icon) > qRed(icon) + 40);
        // The close glyph's white cross, centred in the 36-pixel button at the right.
        QVERIFY(Grey(screen.pixel(w - 17, 11)) > 200);
        // The cross must be at least 60 grey levels brighter than the point 7 pixels to its right,
        // so a uniformly light button does not pass.
        QVERIFY(Grey(screen.pixel(w - 17, 11)) > Grey(screen.pixel(w - 10, 11)) + 60);
        // The title's black letters right of the icon.
        int dark = 0;
        // Rows 5 to 21 and columns 25 to 99 are scanned, and every pixel darker than 40 counts as
        // part of a letter.
        for (int y = 5; y < 22; ++y)
            for (int x = 25; x < 100; ++x)
                dark += Grey(screen.pixel(x, y)) < 40;
        QVERIFY(dark > 10);
    }

    // Frames are kept and reused between paints: a new title, size or frame colour must
    // still show at the next paint, and the old title must come back as it was.
    void framePaintFollowsTitleSizeAndColour()
    {
        SmallDialog dialog;
        // Skinned but never shown; PaintFrame draws straight into the record's backBuffer, so no
        // screen grab is needed.
        SkinDialog(&dialog);
        const SkinnedWindow *record = SkinnedWindowAt(FindSkinnedWindow(&dialog));
        QVERIFY(record);
        const QRect titleArea(25, 0, 150, 25);
        PaintFrame(&dialog);
        // copy() takes a separate image, so later paints cannot change the reference.
        const QImage first = record->backBuffer.copy();

        dialog.setWindowTitle(QStringLiteral("属性"));
        PaintFrame(&dialog);
        QVERIFY(record->backBuffer.copy(titleArea) != first.copy(titleArea));
        dialog.setWindowTitle(QStringLiteral("温馨提示"));
        PaintFrame(&dialog);
        // Going back to the old title must give a buffer equal bit for bit, so reused frame parts
        // leave no trace of the other title.
        QCOMPARE(record->backBuffer, first);

        dialog.setFixedSize(320, 160);
        PaintFrame(&dialog);
        QCOMPARE(record->backBuffer.size(), QSize(320, 160));
        // The borders follow the new edges.
        QVERIFY(qGray(record->backBuffer.pixel(319, 80)) < 70);

        const std::uint32_t base = SkinEngine::FrameBaseColor;
        SkinEngine::FrameBaseColor = 0x0000C0;  // red, as 0x00BBGGRR
        PaintFrame(&dialog);
        // The global is restored before any check, because a failing check returns early and would
        // leave the colour changed for later tests.
        SkinEngine::FrameBaseColor = base;
        const QRgb body = record->backBuffer.pixel(160, 100);
        QVERIFY(qRed(body) > qGreen(body) + 40);
    }

    // A repaint copies the back buffer as it is unless what it is drawn from has changed:
    // a new title, size or close-button look must still reach the screen.
    void repaintRebuildsTheBackBufferOnlyWhenItIsStale()
    {
        SmallDialog dialog;
        QVERIFY(ShowSkinned(dialog));
        const SkinnedWindow *record = SkinnedWindowAt(FindSkinnedWindow(&dialog));
        QVERIFY(record);
        // Repaints through the normal path, keeps that buffer, then forces a fresh PaintFrame.
        // They are equal only if the repaint did not copy a stale buffer.
        const auto repaintMatchesFreshFrame = [&] {
            dialog.repaint();
            const QImage shown = record->backBuffer.copy();
            PaintFrame(&dialog);
            return shown == record->backBuffer;
        };
        dialog.setWindowTitle(QStringLiteral("属性"));
        QVERIFY(repaintMatchesFreshFrame());
        dialog.setFixedSize(320, 160);
        QVERIFY(repaintMatchesFreshFrame());
        MoveMouse(dialog, QPoint(dialog.width() - 18, 10));
        // The hover state changes only once the move has been processed, so it is polled.
        QTRY_VERIFY(record->closeHot);
        QVERIFY(repaintMatchesFreshFrame());
        MoveMouse(dialog, QPoint(120, 12));
        QTRY_VERIFY(!record->closeHot);
        QVERIFY(repaintMatchesFreshFrame());
    }

    void hitTestTable_data()
    {
        // Offsets are from the top-left of the default 300 x 150 dialog. Row 25 is still caption,
        // row 26 is client, and the close area runs from column 265 to 295 on rows above 21.
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<int>("hit");
        QTest::newRow("close") << QPoint(280, 10) << int(HitClose);
        QTest::newRow("below the close area") << QPoint(280, 21) << int(HitCaption);
        QTest::newRow("caption's last row") << QPoint(200, 25) << int(HitCaption);
        QTest::newRow("client") << QPoint(200, 26) << int(HitClient);
        QTest::newRow("right edge of the close area") << QPoint(296, 10) << int(HitCaption);
        QTest::newRow("left edge of the close area") << QPoint(264, 10) << int(HitCaption);
        QTest::newRow("first close column") << QPoint(265, 10) << int(HitClose);
        QTest::newRow("above the close area") << QPoint(280, 3) << int(HitCaption);
        QTest::newRow("bottom-right corner") << QPoint(299, 149) << int(HitClient);
    }

    void hitTestTable()
    {
        QFETCH(QPoint, offset);
        QFETCH(int, hit);
        SmallDialog dialog;
        QVERIFY(ShowSkinned(dialog));
        // FrameHitTest takes global points, so the test waits until the toolkit reports the dialog
        // at (100, 100).
        dialog.move(100, 100);
        QTRY_COMPARE(dialog.geometry().topLeft(), QPoint(100, 100));
        QCOMPARE(FrameHitTest(&dialog, QPoint(100, 100) + offset), hit);
    }

    void closeButtonLightsUnderTheMouseAndClosesOnReleaseOnly()
    {
        SmallDialog dialog;
        QVERIFY(ShowSkinned(dialog));
        QList<QRect> painted;
        class PaintLog : public QObject {
        public:
            QList<QRect> *rects = nullptr;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::Paint)
                    *rects << static_cast<QPaintEvent *>(event)->rect();
                return false;
            }
        } log;
        log.rects = &painted;
        dialog.installEventFilter(&log);
        // The painted button is 36 x 22 at the right edge, wider than the columns the hit test
        // gives to close.
        const QRect closeRect(dialog.width() - 36, 0, 36, 22);
        // Row 17 is inside the button, where the lit glyph shows red.
        const QPoint glyphSpot(dialog.width() - 18, 17);

        MoveMouse(dialog, QPoint(dialog.width() - 18, 10));
        QTRY_VERIFY(Reddish(ScreenOf(dialog).pixel(glyphSpot)));
        // Lighting the button must cause one paint event, limited to the button's rectangle.
        QCOMPARE(painted.size(), 1);
        QCOMPARE(painted.first(), closeRect);  // only the button is redrawn

        MoveMouse(dialog, QPoint(120, 12));
        QTRY_VERIFY(!Reddish(ScreenOf(dialog).pixel(glyphSpot)));
        QCOMPARE(painted.last(), closeRect);

        MoveMouse(dialog, QPoint(dialog.width() - 18, 10));
        QTest::mousePress(&dialog, Qt::LeftButton, {}, QPoint(dialog.width() - 18, 10));
        // Gives a close-on-press time to happen before visibility is checked.
        QTest::qWait(50);
        QVERIFY(dialog.isVisible());
        QTest::mouseRelease(&dialog, Qt::LeftButton, {}, QPoint(dialog.width() - 18, 10));
        QTRY_VERIFY(!dialog.isVisible());
    }

    void fadesInToTwoHundredFiftyAndComesBackAfterRefocus()
    {
        SmallDialog dialog;
        OpacityLog log(dialog);
        QVERIFY(ShowSkinned(dialog));
        // The fade rises in steps of 50, from 0 to 250, never to full 255.
        QTRY_COMPARE(log.values.last(), 250);
        QCOMPARE(log.values, (QList<int>{0, 50, 100, 150, 200, 250}));
        QCOMPARE(XOpacity(dialog), 250);

        QWidget other;
        other.resize(200, 100);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // Cleared after focus moved away, so the log holds only what happens when the dialog is
        // reactivated.
        log.values.clear();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTRY_VERIFY(log.values.size() > 1 && log.values.last() == 250);
        QVERIFY(*std::min_element(log.values.cbegin(), log.values.cend()) <= 55);  // it dipped
        // After 200 ms with no change, the fade has come to rest at 250 and does not run on.
        QTest::qWait(200);
        QCOMPARE(log.values.last(), 250);
        QCOMPARE(XOpacity(dialog), 250);
    }

    void everyDialogFadesInAtItsOwnFirstPaint()
    {
        SmallDialog first;
        QVERIFY(ShowSkinned(first));
        SmallDialog second;
        QVERIFY(ShowSkinned(second));
        QVERIFY(FindSkinnedWindow(&second) > 0);
        // The second dialog fades in on its own first paint, and the first one stays at 250.
        QTRY_COMPARE(XOpacity(second), 250);
        QCOMPARE(XOpacity(first), 250);
    }

    void destroyingOneDialogRenumbersTheOthers()
    {
        auto a = std::make_unique<SmallDialog>();
        SmallDialog b, c;
        for (QDialog *dialog : std::initializer_list<QDialog *>{a.get(), &b, &c})
            SkinDialog(dialog);
        const int first = FindSkinnedWindow(a.get());
        QVERIFY(first > 0);
        // Records are numbered consecutively in the order the dialogs are skinned.
        QCOMPARE(FindSkinnedWindow(&c), first + 2);
        a.reset();
        // After the first record is destroyed, each later one moves down by one, and so do the
        // Hw_lbID and Hw_FuID properties on the dialog and its children.
        for (auto [dialog, index] : {std::pair<QDialog *, int>{&b, first}, {&c, first + 1}}) {
            QCOMPARE(FindSkinnedWindow(dialog), index);
            QCOMPARE(dialog->property("Hw_lbID").toInt(), index);
            QCOMPARE(dialog->findChild<QPushButton *>()->property("Hw_FuID").toInt(), index);
            QCOMPARE(dialog->findChild<QLabel *>()->property("Hw_FuID").toInt(), index);
            // The button's own Hw_lbID stays 1 whatever the dialog's index.
            QCOMPARE(dialog->findChild<QPushButton *>()->property("Hw_lbID").toInt(), 1);
        }
    }

    // The real pointer, moved onto the close button of the exit box at moments from its first
    // appearance to well after its fade-in, then about on it: the button lights every time,
    // also while the toolkit does not know yet where the window manager put the box.
    void closeButtonLightsUnderTheRealPointerEveryTime()
    {
        QStringList unlit;
        // Twelve rounds delay the first move by 0, 40 and so on up to 440 ms after the box is
        // first exposed.
        for (int round = 0; round < 12; ++round) {
            ParkPointer();
            bool lit = false;
            auto *poll = new QTimer;
            // Polls every 5 ms from inside the modal loop of SkinnedMessageBox.
            QObject::connect(poll, &QTimer::timeout, poll, [poll, round, &lit] {
                for (QWidget *widget : QApplication::topLevelWidgets()) {
                    auto *box = qobject_cast<QMessageBox *>(widget);
                    if (!box || !box->isVisible() || !box->windowHandle() || !box->windowHandle()->isExposed())
                        continue;
                    poll->deleteLater();
                    poll->stop();
                    QTimer::singleShot(round * 40, box, [box, &lit] {
                        // Screen position comes from xwininfo, because the toolkit may still have
                        // the box's old position.
                        const QPoint spot = ScreenTopLeft(*box) + QPoint(box->width() - 18, 10);
                        QDeadlineTimer deadline(2000);
                        for (int step = 0; !lit && !deadline.hasExpired(); ++step) {
                            // The small offsets vary every step, so each setPos is a real move and
                            // produces a motion event.
                            QCursor::setPos(spot + QPoint(step % 3, step % 2));
                            QTest::qWait(50);
                            lit = Reddish(GrabScreen(QRect(ScreenTopLeft(*box), box->size())).pixel(box->width() - 18, 17));
                        }
                        ParkPointer();
                        // Ends the modal loop, so SkinnedMessageBox returns and the round can
                        // check lit.
                        box->done(QMessageBox::No);
                    });
                    return;
                }
            });
            poll->start(5);
            SkinnedMessageBox(nullptr, QStringLiteral("您确定要退出青岚播放器？"), 0x34, QStringLiteral("温馨提示"));
            if (!lit)
                unlit << QString::number(round * 40);
        }
        QVERIFY2(unlit.isEmpty(), qPrintable(QStringLiteral("unlit when moved on after (ms): ") + unlit.join(u' ')));
    }

    void exitBoxAnswersThroughSkinnedMessageBox_data()
    {
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("answer");
        // The yes button gives 5, and both the no button and the drawn close button give 6.
        QTest::newRow("yes") << QStringLiteral("是") << 5;
        QTest::newRow("no") << QStringLiteral("否") << 6;
        QTest::newRow("drawn close button") << QString() << 6;
    }

    void exitBoxAnswersThroughSkinnedMessageBox()
    {
        QFETCH(QString, press);
        QFETCH(int, answer);
        bool engineOnly = false;
        OnNextBox([&](QMessageBox &box) {
            // True only if the box has an engine record, lacks Nivra_ShuiJingProc, and every
            // button has Hw_hProc without Nivra_ShuiJingProc.
            engineOnly = FindSkinnedWindow(&box) > 0 && !box.property("Nivra_ShuiJingProc").isValid();
            for (QAbstractButton *button : box.buttons())
                engineOnly = engineOnly && button->property("Hw_hProc").isValid()
                             && !button->property("Nivra_ShuiJingProc").isValid();
            // Should the box stay open, "是" answers it after a while: the test fails, not hangs.
            QTimer::singleShot(8000, &box, [&box] {
                for (QAbstractButton *button : box.buttons())
                    if (button->text() == QStringLiteral("是"))
                        button->click();
            });
            // An empty press means the drawn close button is clicked instead of a labelled button.
            if (press.isEmpty()) {
                ClickClose(box);
                return;
            }
            for (QAbstractButton *button : box.buttons())
                if (button->text() == press)
                    button->click();
        });
        QCOMPARE(SkinnedMessageBox(nullptr, QStringLiteral("您确定要退出青岚播放器？"), 0x34,
                                   QStringLiteral("温馨提示")),
                 answer);
        QVERIFY(engineOnly);
    }
};

QTEST_MAIN(SkinEngineFrameTest)
#include "tst_skin_engine_frame.moc"
