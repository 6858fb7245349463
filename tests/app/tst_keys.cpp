// The keys of the main window, typed into a real, active MainWindow through the window
// system's key path, and the double click on its video area.

#include "app_test_main.h"
#include "main_window_fixture.h"

#include "app/key_bindings.h"
#include "platform/multi_function_bar.h"
#include "tests/support/desktop_session.h"
#include "tests/support/media_fixtures.h"

#include <QAction>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {

// What a key did: the host's commands (not its moves), then the volume bar, the layout and
// a dialog it opened (closed at once), one item a line.
class EffectProbe {
public:
    // Takes its baseline at construction, so build it after the window is active and the calls are
    // cleared, and before the key is typed. The timer labels and rejects each visible dialog it
    // finds; as a member it stops polling when the probe goes out of scope.
    explicit EffectProbe(MainWindowFixture &f)
        : m_f(f), m_calls(f.host.calls.size()), m_volume(f.window->VolumeBar()->Position()),
          m_fullScreen(f.window->IsFullScreenLayout())
    {
        // Polled from the event loop, so also from inside the dialog's own loop.
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *dialog = qobject_cast<QDialog *>(widget);
                if (!dialog || !dialog->isVisible())
                    continue;
                // The label is picked by concrete dialog type. Any other dialog gets a label no
                // row expects, and when several are seen the last one wins.
                m_dialog = qobject_cast<QFileDialog *>(dialog)    ? QStringLiteral("file dialog")
                           : qobject_cast<QInputDialog *>(dialog) ? QStringLiteral("address box")
                           : qobject_cast<QMessageBox *>(dialog)  ? QStringLiteral("exit question")
                                                                  : QStringLiteral("other dialog");
                // Rejecting ends a modally run dialog, so the handler that opened it returns and
                // the test can go on.
                dialog->reject();
            }
        });
        m_poll.start(10);
    }

    // The order is fixed: new host calls, then volume bar, layout and dialog, each only if it
    // changed. Up from the starting 50 gives "SetVolume 55" then "volume bar 55".
    QStringList Effect() const
    {
        QStringList effect;
        // Move calls are dropped because a layout switch repositions the video; the switch is
        // reported once as a layout line instead.
        for (const QString &call : m_f.host.calls.mid(m_calls))
            if (!call.startsWith(QLatin1String("Move ")))
                effect << call;
        if (m_f.window->VolumeBar()->Position() != m_volume)
            effect << QStringLiteral("volume bar %1").arg(m_f.window->VolumeBar()->Position());
        if (m_f.window->IsFullScreenLayout() != m_fullScreen)
            effect << (m_f.window->IsFullScreenLayout() ? QStringLiteral("full screen") : QStringLiteral("normal"));
        if (!m_dialog.isEmpty())
            effect << m_dialog;
        return effect;
    }

private:
    MainWindowFixture &m_f;
    // Host call count at construction; Effect reads only the calls after it.
    qsizetype m_calls;
    int m_volume;
    bool m_fullScreen;
    QTimer m_poll;
    QString m_dialog;
};

// Activates the window and waits until the window system reports it active, so it takes keyboard
// input; returns false if that does not happen in time.
bool MakeActive(MainWindow &window)
{
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

}  // namespace

class KeysTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // MakeActive needs a window manager; if this fails, Qt Test runs no test function.
        QVERIFY(DesktopSession::EnsureWindowManager());
    }

    // Each row gives the key, its modifiers, whether FullScreenItem is enabled, and what
    // EffectProbe must report; an empty list means the key did nothing.
    void keysRunTheirCommands_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("fullScreenEnabled");
        QTest::addColumn<QStringList>("effect");
        const int none = Qt::NoModifier;
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("Space") << int(Qt::Key_Space) << none << false << QStringList{"TogglePlay"};
        // Nothing plays: position 0, so back stays at 0.
        QTest::newRow("Left") << int(Qt::Key_Left) << none << false << QStringList{"Seek 0"};
        // 0 + 5: the same 5 s step is checked with a playing clip below.
        QTest::newRow("Right") << int(Qt::Key_Right) << none << false << QStringList{"Seek 5"};
        // The volume starts at 50; Up and Down move it by 5 both in the host and on the bar, and M
        // sets it to 0.
        QTest::newRow("Up") << int(Qt::Key_Up) << none << false << QStringList{"SetVolume 55", "volume bar 55"};
        QTest::newRow("Down") << int(Qt::Key_Down) << none << false << QStringList{"SetVolume 45", "volume bar 45"};
        QTest::newRow("M") << int(Qt::Key_M) << none << false << QStringList{"SetVolume 0", "volume bar 0"};
        // F follows FullScreenItem: while the item is disabled the key does nothing.
        QTest::newRow("F while 全屏 is disabled") << int(Qt::Key_F) << none << false << QStringList{};
        QTest::newRow("F") << int(Qt::Key_F) << none << true << QStringList{"full screen"};
        QTest::newRow("Esc in the normal layout") << int(Qt::Key_Escape) << none << true << QStringList{};
        QTest::newRow("Ctrl+O") << int(Qt::Key_O) << ctrl << false << QStringList{"file dialog"};
        QTest::newRow("Ctrl+U") << int(Qt::Key_U) << ctrl << false << QStringList{"address box"};
        QTest::newRow("Ctrl+Q asks") << int(Qt::Key_Q) << ctrl << false << QStringList{"exit question"};
        // Without Ctrl the O key opens nothing.
        QTest::newRow("O without Ctrl") << int(Qt::Key_O) << none << false << QStringList{};
    }

    void keysRunTheirCommands()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, fullScreenEnabled);
        QFETCH(QStringList, effect);
        MainWindowFixture f;
        f.window->MenuItem("FullScreenItem")->setEnabled(fullScreenEnabled);
        QVERIFY(MakeActive(*f.window));
        f.host.calls.clear();

        EffectProbe probe(f);
        // Sent to the QWindow, so the key takes the window-level path of a real press instead of
        // going straight to one widget.
        QTest::keyClick(f.window->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTest::qWait(300);  // a dialog the key opened is seen and closed
        QCOMPARE(probe.Effect(), effect);
        // No key may close the window, Ctrl+Q included once its question is rejected.
        QVERIFY(f.window->isVisible());
    }

    void escLeavesFullScreen()
    {
        MainWindowFixture f;
        f.window->MenuItem("FullScreenItem")->setEnabled(true);
        f.window->ToggleFullScreen();
        QVERIFY(f.window->IsFullScreenLayout());
        QVERIFY(MakeActive(*f.window));
        QTest::keyClick(f.window->windowHandle(), Qt::Key_Escape);
        QVERIFY(!f.window->IsFullScreenLayout());
        QCOMPARE(f.window->size(), QSize(f.window->NormalWidth(), f.window->NormalHeight()));
    }

    // While a clip plays, Right and Left move its position by 5 s.
    void arrowsSeekFiveSecondsFromThePosition()
    {
        const QString clip = MediaFixtures::Mp4(20);
        QVERIFY(!clip.isEmpty());
        MainWindowFixture f;
        f.host.OpenUrl(clip);
        // Playback must have passed 1 s, within 20 s, before the keys are tried.
        QVERIFY(QTest::qWaitFor([&] { return f.host.PositionSeconds() >= 1; }, 20000));
        QVERIFY(MakeActive(*f.window));
        f.host.calls.clear();
        const int before = f.host.PositionSeconds();
        QTest::keyClick(f.window->windowHandle(), Qt::Key_Right);
        const QStringList seeks = f.host.Calls(QStringLiteral("Seek "));
        QCOMPARE(seeks.size(), 1);
        // mid(5) drops "Seek ": "Seek 8" gives 8.
        const int target = seeks.first().mid(5).toInt();
        // One extra second is allowed because the position can tick between reading before and the
        // key being handled. With before 3 and a 5 s step, 8 or 9 passes.
        QVERIFY2(target >= before + SeekKeySeconds && target <= before + SeekKeySeconds + 1, qPrintable(seeks.first()));
        QVERIFY(QTest::qWaitFor([&] { return f.host.PositionSeconds() >= target; }, 5000));
        QTest::keyClick(f.window->windowHandle(), Qt::Key_Left);
        QVERIFY(QTest::qWaitFor([&] { return f.host.PositionSeconds() < target; }, 5000));
    }

    void keysAreShownBesideTheirItems_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("key");
        QTest::newRow("播放/暂停") << "PlayPauseItem" << "Space";
        QTest::newRow("增大") << "VolumeUpItem" << "Up";
        QTest::newRow("减小") << "VolumeDownItem" << "Down";
        QTest::newRow("静音") << "MuteItem" << "M";
        QTest::newRow("全屏") << "FullScreenItem" << "F";
        QTest::newRow("打开文件") << "OpenFileItem" << "Ctrl+O";
        QTest::newRow("打开URL") << "OpenUrlItem" << "Ctrl+U";
        QTest::newRow("退出播放器") << "ExitItem" << "Ctrl+Q";
        QTest::newRow("上一个") << "PreviousItem" << "PgUp";
        QTest::newRow("下一个") << "NextItem" << "PgDown";
        QTest::newRow("播放列表") << "PlaylistItem" << "L";
    }

    void keysAreShownBesideTheirItems()
    {
        QFETCH(QString, item);
        QFETCH(QString, key);
        MainWindowFixture f;
        QAction *action = f.window->MenuItem(item.toLatin1().constData());
        QVERIFY(action);
        // PortableText gives locale-independent names such as PgUp and Ctrl+O.
        QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), key);
        QVERIFY(!action->text().contains(QLatin1Char('\t')));  // the caption is unchanged
    }

    void doubleClickOnTheVideoTogglesFullScreenWhenEnabled()
    {
        MainWindowFixture f;
        QWidget *video = f.host.Control().HostWindow();
        QVERIFY(video);
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        // The click goes to the deepest child under the video area's centre, where a real click
        // would land, or to the area itself when nothing is there.
        QWidget *target = video->childAt(video->rect().center());
        if (!target)
            target = video;
        const QPoint at = target->mapFrom(video, video->rect().center());

        // FullScreenItem starts disabled, so this first double click changes nothing.
        QTest::mouseDClick(target, Qt::LeftButton, {}, at);
        QVERIFY(!f.window->IsFullScreenLayout());

        f.window->MenuItem("FullScreenItem")->setEnabled(true);
        QTest::mouseDClick(target, Qt::LeftButton, {}, at);
        QVERIFY(f.window->IsFullScreenLayout());
    }
};

QL_APP_TEST_MAIN(KeysTest)
#include "tst_keys.moc"
