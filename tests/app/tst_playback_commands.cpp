/*
 * Exercises the main window's commands through MainWindowFixture, whose host records each player
 * call as a string in calls, such as "SetVolume 55" or "Seek 501", and reports a State number.
 * Menu items are triggered by object name. Dialogs are answered by handlers that OnNextTopLevel
 * installs before the command that opens them. Drags, wheel turns and clicks arrive as synthetic
 * events. Most tests clear host.calls after setup, so only the command's own calls are compared.
 * The last two tests open a ServedMedia file in the real player and wait seconds for State to
 * change.
 */
#include "app_test_main.h"
#include "main_window_fixture.h"
#include "playback_fixture.h"

#include "assets/builtin_addresses.h"
#include "app/playback_commands.h"
#include "app/queue_player.h"
#include "platform/interval_timer.h"
#include "platform/multi_function_bar.h"
#include "platform/url_drop_target.h"
#include "player/media_extras.h"
#include "player/open_with_extras.h"
#include "windows/this_machine_address.h"

#include <QAction>
#include <algorithm>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>

namespace {

// Drops a link, as a web browser offers one, on the middle of the window.
void DropLink(MainWindow &window, const QString &address)
{
    // A browser drag carries the link twice: as a text/uri-list line ending in CRLF, and as plain
    // text.
    QMimeData data;
    data.setData(QStringLiteral("text/uri-list"), address.toUtf8() + "\r\n");
    data.setText(address);
    const QPointF at(window.width() / 2.0, window.height() / 2.0);
    // The enter event goes first, so the window sees the same sequence a real drag gives before
    // the drop.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
}

void Wheel(QWidget *target, int delta)
{
    // The wheel turns over the centre of the target. angleDelta carries delta, and pixelDelta is
    // empty. In these tests one notch of 120 moves a bar by one, for example 50 to 51.
    const QPointF at = QRectF(target->rect()).center();
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}


// Chooses path as a user does who types it into the dialog's edit box.
void Choose(QFileDialog &dialog, const QString &path)
{
    // "fileNameEdit" is the edit box of Qt's widget-based QFileDialog. A failed QVERIFY here
    // returns only from this helper, though the test is still marked failed.
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit);
    edit->setText(path);
}

}  // namespace

class PlaybackCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void menuCommandsCallTheHost_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("play/pause") << "PlayPauseItem" << QStringList{"TogglePlay"};
        QTest::newRow("stop") << "StopItem" << QStringList{"Stop"};
        // The fixture's volume bar starts at 50, so one step of 5 gives 55 going up and 45 going
        // down. Mute sends 0.
        QTest::newRow("volume up") << "VolumeUpItem" << QStringList{"SetVolume 55"};
        QTest::newRow("volume down") << "VolumeDownItem" << QStringList{"SetVolume 45"};
        QTest::newRow("mute") << "MuteItem" << QStringList{"SetVolume 0"};
    }

    void menuCommandsCallTheHost()
    {
        QFETCH(QString, item);
        QFETCH(QStringList, calls);
        MainWindowFixture f;
        f.host.calls.clear();
        // MenuItem takes the item's object name as a C string, hence the Latin-1 conversion.
        f.window->MenuItem(item.toLatin1().constData())->trigger();
        QCOMPARE(f.host.calls, calls);
    }

    void volumeItemsMoveTheBarWithinItsRange_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("position");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("up") << 50 << "VolumeUpItem" << 55 << QStringList{"SetVolume 55"};
        // The bar is held to 0–500: 498 + 5 stops at 500, and 3 − 5 stops at 0. When the bar
        // cannot move at all, no call is sent.
        QTest::newRow("up near the top") << 498 << "VolumeUpItem" << 500 << QStringList{"SetVolume 500"};
        QTest::newRow("up at the top") << 500 << "VolumeUpItem" << 500 << QStringList{};
        QTest::newRow("down near the bottom") << 3 << "VolumeDownItem" << 0 << QStringList{"SetVolume 0"};
        QTest::newRow("down at the bottom") << 0 << "VolumeDownItem" << 0 << QStringList{};
    }

    void volumeItemsMoveTheBarWithinItsRange()
    {
        QFETCH(int, start);
        QFETCH(QString, item);
        QFETCH(int, position);
        QFETCH(QStringList, calls);
        MainWindowFixture f;
        f.window->VolumeBar()->SetPosition(start);
        f.host.calls.clear();
        f.window->MenuItem(item.toLatin1().constData())->trigger();
        QCOMPARE(f.window->VolumeBar()->Position(), position);
        // VolumeLevel must follow the bar, clamped value included.
        QCOMPARE(f.window->Commands().VolumeLevel(), position);
        QCOMPARE(f.host.calls, calls);
    }

    void volumeLevelStartsFromTheTemplatePositionAndMuteLeavesIt()
    {
        MainWindowFixture f;
        // VolumeLevel reads 0 before any volume item runs, yet the first step starts from the
        // bar's template position: 50 + 5 = 55.
        QCOMPARE(f.window->Commands().VolumeLevel(), 0);
        f.window->MenuItem("VolumeUpItem")->trigger();
        QCOMPARE(f.window->Commands().VolumeLevel(), 55);
        f.window->MenuItem("MuteItem")->trigger();
        // Mute moves the bar to 0 but leaves VolumeLevel at 55.
        QCOMPARE(f.window->Commands().VolumeLevel(), 55);
        QCOMPARE(f.window->VolumeBar()->Position(), 0);
    }

    void muteAtZeroSendsNothing()
    {
        MainWindowFixture f;
        f.window->MenuItem("MuteItem")->trigger();
        f.host.calls.clear();
        // The first mute already brought the bar to 0, so the second has nothing to change and
        // sends no call.
        f.window->MenuItem("MuteItem")->trigger();
        QCOMPARE(f.host.calls, QStringList{});
    }

    void volumeBarMovedByTheUserSetsTheVolume()
    {
        MainWindowFixture f;
        // Waiting for the window to be shown makes mapToGlobal and wheel delivery work on a
        // visible bar.
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        f.host.calls.clear();
        Wheel(f.window->VolumeBar(), 120);
        QCOMPARE(f.host.calls, QStringList{"SetVolume 51"});
    }

    void openAddressOffersTheDefaultVideo_data()
    {
        QTest::addColumn<QString>("typed");  // "" confirms unchanged, "-" cancels
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("confirmed unchanged") << ""
                                             << QStringList{"OpenUrl " + BuiltinAddresses::DefaultVideoUrl()};
        QTest::newRow("edited") << "http://127.0.0.1:9/clip.flv" << QStringList{"OpenUrl http://127.0.0.1:9/clip.flv"};
        QTest::newRow("cancelled") << "-" << QStringList{};
    }

    void openAddressOffersTheDefaultVideo()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, calls);
        MainWindowFixture f;
        QString prompt, title, initial;
        // The handler is installed before trigger(), because the command opens the box and reads
        // its answer before trigger() returns. The prompt, title and offered text are captured
        // there and compared afterwards.
        OnNextTopLevel<QInputDialog>([&](QInputDialog &box) {
            prompt = box.labelText();
            title = box.windowTitle();
            initial = box.textValue();
            if (typed == QLatin1String("-")) {
                box.reject();
                return;
            }
            if (!typed.isEmpty())
                box.setTextValue(typed);
            box.accept();
        });
        f.host.calls.clear();
        f.window->MenuItem("OpenUrlItem")->trigger();
        QCOMPARE(prompt, QStringLiteral("请输入您要播放的URL地址"));
        QCOMPARE(title, QStringLiteral("温馨提示"));
        QCOMPARE(initial, BuiltinAddresses::DefaultVideoUrl());
        // Calls keeps only the recorded calls that begin with the given name, so other calls the
        // command makes do not matter.
        QCOMPARE(f.host.Calls(QStringLiteral("OpenUrl")), calls);
    }

    // The choice becomes the play queue and its first item plays: a file as it is, a folder
    // as its videos, several in the order given.
    void openFilePlaysTheChoiceAsTheQueue_data()
    {
        QTest::addColumn<QString>("typed");  // into the dialog's edit box; "" cancels
        QTest::addColumn<QStringList>("queue");
        QTest::newRow("file") << "clips/a.flv" << QStringList{"clips/a.flv"};
        // A folder stands for its videos: notes.txt is dropped. With several choices, the order
        // typed is kept, and a folder's videos take its place.
        QTest::newRow("folder") << "clips" << QStringList{"clips/a.flv", "clips/b.mp4"};
        QTest::newRow("several") << "\"b.mp4\" \"clips\"" << QStringList{"b.mp4", "clips/a.flv", "clips/b.mp4"};
        QTest::newRow("cancelled") << "" << QStringList{};
    }

    void openFilePlaysTheChoiceAsTheQueue()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, queue);
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("clips")));
        for (const char *name : {"clips/a.flv", "clips/b.mp4", "clips/notes.txt", "b.mp4"})
            QVERIFY(QFile(root.filePath(QString::fromLatin1(name))).open(QIODevice::WriteOnly));
        MainWindowFixture f;
        QString title;
        OnNextTopLevel<QFileDialog>([&](QFileDialog &dialog) {
            title = dialog.windowTitle();
            if (typed.isEmpty()) {
                dialog.reject();
                return;
            }
            dialog.setDirectory(root.path());
            // A quoted list is typed as it stands, its names relative to the directory set just
            // above. A single name is typed as a full path.
            Choose(dialog, typed.contains('"') ? typed : root.filePath(typed));
            // QFileDialog's own accept() is protected. Calling it through QDialog reaches the same
            // override, which reads the typed name.
            static_cast<QDialog &>(dialog).accept();
        });
        f.host.calls.clear();
        f.window->MenuItem("OpenFileItem")->trigger();
        QCOMPARE(title, QStringLiteral("请选择媒体文件！"));
        // Only the queue's first item is opened. The queue itself is compared as paths relative to
        // the temporary folder.
        const QStringList expected = queue.isEmpty() ? QStringList{} : QStringList{"OpenUrl " + root.filePath(queue.first())};
        QCOMPARE(f.host.Calls(QStringLiteral("OpenUrl")), expected);
        const PlayQueue &played = f.window->Queue().Queue();
        QStringList addresses;
        for (int row = 0; row < played.Count(); ++row)
            addresses << QDir(root.path()).relativeFilePath(played.Item(row)->address);
        QCOMPARE(addresses, queue);
    }

    void openFileOfAFolderWithoutVideosIsRefused()
    {
        QTemporaryDir root;
        QVERIFY(QFile(root.filePath(QStringLiteral("notes.txt"))).open(QIODevice::WriteOnly));
        MainWindowFixture f;
        OnNextTopLevel<QFileDialog>([&](QFileDialog &dialog) {
            Choose(dialog, root.path());
            static_cast<QDialog &>(dialog).accept();
        });
        f.host.calls.clear();
        f.window->MenuItem("OpenFileItem")->trigger();
        // Nothing opens, and the status label shows the refusal text instead.
        QCOMPARE(f.host.Calls(QStringLiteral("OpenUrl")), QStringList{});
        QCOMPARE(f.window->StatusLabel()->text(), QStringLiteral("无法播放该视频！"));
    }

    // A web page sets the drag data itself: only a web address plays, never one of the
    // player's own inputs, which could read or write local files.
    void droppedLinkPlaysOnlyOverHttpWithTheLowerCaseMarker_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("allowLoopback");
        QTest::addColumn<bool>("plays");
        // A row plays only when all of these hold: the scheme is http or https, there is a host,
        // the lower-case marker "3gphd" appears, and the host is not this machine. The loopback
        // rows play only when SetLoopbackMediaAllowed is true.
        QTest::newRow("marker") << "http://10.0.0.9:9/wap/pvs?id=X&format=3gphd" << false << true;
        QTest::newRow("marker over https") << "https://192.168.0.9:9/wap/3gphd.mp4" << false << true;
        QTest::newRow("marker in capitals") << "http://10.0.0.9:9/wap/pvs?id=X&format=3GPHD" << false << false;
        QTest::newRow("marker mixed case") << "http://10.0.0.9:9/wap/pvs?format=3Gphd" << false << false;
        QTest::newRow("no marker") << "http://10.0.0.9:9/clip.flv" << false << false;
        QTest::newRow("filter graph") << "lavfi://anullsrc/3gphd" << false << false;
        QTest::newRow("edit list") << "edl:///etc/passwd,start=0;3gphd" << false << false;
        QTest::newRow("file share") << "smb://10.0.0.9/share/3gphd.mp4" << false << false;
        QTest::newRow("ftp") << "ftp://10.0.0.9/3gphd.mp4" << false << false;
        QTest::newRow("http without a host") << "http:/wap/3gphd.mp4" << false << false;
        // A page must not make the player fetch from the user's own machine.
        QTest::newRow("loopback") << "http://127.0.0.1:9/wap/pvs?id=X&format=3gphd" << false << false;
        QTest::newRow("loopback as one number") << "http://2130706433:9/wap/3gphd.mp4" << false << false;
        QTest::newRow("IPv6 loopback") << "http://[::1]:9/wap/3gphd.mp4" << false << false;
        QTest::newRow("link-local") << "http://169.254.169.254/wap/3gphd.mp4" << false << false;
        QTest::newRow("name of this machine") << "http://localhost:9/wap/3gphd.mp4" << false << false;
        QTest::newRow("loopback, allowed") << "http://127.0.0.1:9/wap/3gphd.mp4" << true << true;
    }

    void droppedLinkPlaysOnlyOverHttpWithTheLowerCaseMarker()
    {
        QFETCH(QString, link);
        QFETCH(bool, allowLoopback);
        QFETCH(bool, plays);
        SetLoopbackMediaAllowed(allowLoopback);
        MainWindowFixture f;
        // With the interval set to 0 first, a later 1000 shows that the drop started the progress
        // timer, and an unchanged 0 shows that it did not.
        f.window->ProgressTimer()->SetInterval(0);
        f.host.calls.clear();
        DropLink(*f.window, link);
        if (plays) {
            // QTRY waits in case the open follows the drop only after the event loop has run. The
            // status label then starts with the total-time text and holds a '/'.
            QTRY_COMPARE(f.host.calls, QStringList{"OpenUrl " + link});
            QVERIFY(f.window->StatusLabel()->text().startsWith(QStringLiteral("视频总时间：")));
            QVERIFY(f.window->StatusLabel()->text().contains(QLatin1Char('/')));
            QCOMPARE(f.window->ProgressTimer()->Interval(), 1000);
        } else {
            QTRY_COMPARE(f.window->StatusLabel()->text(), QStringLiteral("无法播放该视频！"));
            // The short wait lets any late open be recorded before the test checks that none was.
            QTest::qWait(100);
            QCOMPARE(f.host.calls, QStringList{});
            QCOMPARE(f.window->ProgressTimer()->Interval(), 0);
        }
        // Setting the flag back keeps later tests from inheriting loopback permission.
        SetLoopbackMediaAllowed(false);
    }

    // A file or folder dragged from a file manager plays as "打开文件" plays it; a file that
    // is gone is refused before the handler, and the link rule stays for web links.
    void droppedLocalFilePlays_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plays");
        QTest::newRow("file") << "clip.flv" << true;
        QTest::newRow("file without the marker in its name") << "不是3GPHD.mp4" << true;
        QTest::newRow("folder") << "videos" << true;
        QTest::newRow("file that is gone") << "gone.mp4" << false;
    }

    void droppedLocalFilePlays()
    {
        QFETCH(QString, name);
        QFETCH(bool, plays);
        QTemporaryDir directory;
        const QString path = directory.filePath(name);
        QString opened = path;
        if (name == QLatin1String("videos")) {
            QVERIFY(QDir().mkdir(path));
            opened = path + QStringLiteral("/ep1.mp4");
            QVERIFY(QFile(opened).open(QIODevice::WriteOnly));
        } else if (plays) {
            QVERIFY(QFile(path).open(QIODevice::WriteOnly));
        }
        MainWindowFixture f;
        f.host.calls.clear();
        QMimeData data;
        // setUrls with a file URL matches what a file manager offers, unlike DropLink's
        // text/uri-list link.
        data.setUrls({QUrl::fromLocalFile(path)});
        const QPointF at(200, 200);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.window.get(), &enter);
        // Whether a drop will play is already decided at drag enter: a path that does not exist is
        // not accepted.
        QCOMPARE(enter.isAccepted(), plays);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.window.get(), &drop);
        // A dropped folder opens its first video, ep1.mp4. A local file plays without the "3gphd"
        // marker, which only web links need.
        QCOMPARE(f.host.Calls(QStringLiteral("OpenUrl")), plays ? QStringList{"OpenUrl " + opened} : QStringList{});
        // A local drop sets no status text, neither on success nor when it is refused at enter.
        QCOMPARE(f.window->StatusLabel()->text(), QString());
    }

    void stepForwardAtTheMaximumSeeksPastItAndTheBarStays()
    {
        MainWindowFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        MultiFunctionBar *seek = f.window->SeekBar();
        seek->SetPosition(500);
        f.host.calls.clear();
        // The click lands on the step-forward area of a bar already at 500.
        QTest::mouseClick(seek, Qt::LeftButton, {}, seek->StepForwardRect().center());
        // The press on the bar toggles play; the step seeks; the bar cannot move.
        QCOMPARE(f.host.calls, (QStringList{"TogglePlay", "Seek 501"}));
        QCOMPARE(seek->Position(), 500);
    }

    void stepBackSeeksOneBeforeThePosition()
    {
        MainWindowFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        MultiFunctionBar *seek = f.window->SeekBar();
        seek->SetPosition(40);
        f.host.calls.clear();
        QTest::mouseClick(seek, Qt::LeftButton, {}, seek->StepBackRect().center());
        // first() is used because the press also toggles play. The seek goes to 40 − 1 = 39, and
        // the bar follows to 39.
        QCOMPARE(f.host.Calls(QStringLiteral("Seek")).first(), QStringLiteral("Seek 39"));
        QCOMPARE(seek->Position(), 39);
    }

    void leftPressOnTheSeekBarTogglesPlayFirst()
    {
        MainWindowFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        f.host.calls.clear();
        MultiFunctionBar *seek = f.window->SeekBar();
        QTest::mouseClick(seek, Qt::LeftButton, {}, seek->TrackRect().center());
        QVERIFY(!f.host.calls.isEmpty());
        // TogglePlay has to come before any other call the click makes.
        QCOMPARE(f.host.calls.first(), QStringLiteral("TogglePlay"));
    }

    void programWritesOfTheSeekBarNeverSeek()
    {
        // The timer's own writes while the player is not in state 1 (nothing loaded here)
        // must not seek and toggle: that paused the video whenever its buffer ran empty.
        MainWindowFixture f;
        MultiFunctionBar *seek = f.window->SeekBar();
        f.host.calls.clear();
        // Program writes come with byUser false. Lowering the maximum below the position also
        // moves the bar without seeking. State 0 shows nothing is loaded.
        seek->SetPosition(120);
        seek->SetMaximum(30);
        seek->SetPosition(7);
        QCOMPARE(f.host.State(), 0);
        QCOMPARE(f.host.Calls(QStringLiteral("Seek")), QStringList{});
        QCOMPARE(f.host.Calls(QStringLiteral("TogglePlay")), QStringList{});
    }

    void userMoveWhileNotPlayingSeeksAndToggles()
    {
        MainWindowFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        f.window->SeekBar()->SetPosition(100);
        f.host.calls.clear();
        Wheel(f.window->SeekBar(), 120);
        // A user move while State is not 1 seeks to the new position, 100 + 1, and only then
        // toggles.
        QCOMPARE(f.host.calls, (QStringList{"Seek 101", "TogglePlay"}));
    }

    // The address, and its place when it is one of several in the play queue.
    void propertiesShowsTheCurrentAddress_data()
    {
        QTest::addColumn<int>("queued");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("title");  // the web page's, handed over with the address
        QTest::newRow("opened outside the queue") << 0 << "" << "";
        QTest::newRow("a list of one") << 1 << "" << "";
        // Row 2 of 12 is the current one, shown as "3/12". A queue of one shows no place.
        QTest::newRow("third of twelve") << 12 << "\n播放列表：3/12" << "";
        QTest::newRow("a web page's video") << 0 << "" << "青岚 clip";
        QTest::newRow("a title with markup") << 0 << "" << "<b>Tom</b> &amp; <i>Jerry</i>";
    }

    void propertiesShowsTheCurrentAddress()
    {
        QFETCH(int, queued);
        QFETCH(QString, place);
        QFETCH(QString, title);
        MainWindowFixture f;
        const QString address = QStringLiteral("http://127.0.0.1:9/wap/3gphd/a.flv");
        QStringList items;
        for (int i = 0; i < queued; ++i)
            items << (i == std::min(2, queued - 1) ? address : QStringLiteral("http://127.0.0.1:9/%1.flv").arg(i));
        MediaExtras extras;
        extras.title = title;
        if (queued == 0)
            OpenWithExtras(f.host, address, extras);
        else
            f.window->Queue().PlayItems(items);
        // With queued at 0, this plays row -1. The properties must still show the address that
        // OpenWithExtras opened outside the queue.
        f.window->Queue().PlayRow(std::min(2, queued - 1));
        QAction *item = f.window->MenuItem("PropertiesItem");
        QVERIFY(!item->isEnabled());
        // The item is disabled in the fixture, so it is enabled by hand to run the command.
        item->setEnabled(true);
        QString text, caption;
        int icon = -1;
        Qt::TextFormat format = Qt::AutoText;
        OnNextTopLevel<QMessageBox>([&](QMessageBox &box) {
            text = box.text();
            format = box.textFormat();
            caption = box.windowTitle();
            icon = box.icon();
            // The box is closed with its first button once its contents are captured.
            box.buttons().first()->click();
        });
        item->trigger();
        // The page's title, if any, comes on its own line before the address, and the queue place,
        // if any, after it.
        QCOMPARE(text, (title.isEmpty() ? QString() : title + '\n') + address + place);
        QCOMPARE(format, Qt::PlainText);  // a page's title is text, whatever it holds
        QCOMPARE(caption, QStringLiteral("视频属性"));
        QCOMPARE(icon, int(QMessageBox::Information));
    }

    // With the real movie playing a served file.

    void userMoveWhilePlayingDoesNotSeekAndWhilePausedSeeksAndResumes()
    {
        ServedMedia media;
        QVERIFY(!media.flv.isEmpty());
        MainWindowFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        f.host.OpenUrl(media.flv);
        // Opening the served file can take seconds; State 1 is awaited for up to 30 s.
        QTRY_COMPARE_WITH_TIMEOUT(f.host.State(), 1, 30000);

        f.host.calls.clear();
        f.window->SeekBar()->SetPosition(1);
        Wheel(f.window->SeekBar(), 120);
        // In State 1, a user move carries the bar from 1 to 2 without sending a seek.
        QCOMPARE(f.window->SeekBar()->Position(), 2);
        QCOMPARE(f.host.Calls(QStringLiteral("Seek")), QStringList{});

        f.host.TogglePlay();
        QTRY_COMPARE_WITH_TIMEOUT(f.host.State(), 2, 10000);
        f.host.calls.clear();
        Wheel(f.window->SeekBar(), 120);
        // After TogglePlay has brought State to 2, the same move seeks to 3 and then toggles.
        // State is then expected to be 1 or 5.
        QCOMPARE(f.host.calls, (QStringList{"Seek 3", "TogglePlay"}));
        QTRY_VERIFY_WITH_TIMEOUT(f.host.State() == 1 || f.host.State() == 5, 10000);
        f.host.Stop();
    }

    void timerWritesBeforeStateOneDoNotSeekOrPause()
    {
        ServedMedia media;
        QVERIFY(!media.slowDroppableFlv.isEmpty());
        MainWindowFixture f;
        MainWindow &w = *f.window;
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.SeekBar()->SetPosition(200);
        QList<int> statesAtTimerWrites;
        // Records State at every write that does not come from the user, which here means
        // ProgressTimer's writes.
        connect(w.SeekBar(), &MultiFunctionBar::positionChanged, this, [&](int, bool byUser) {
            if (!byUser)
                statesAtTimerWrites << f.host.State();
        });
        f.host.calls.clear();
        // Served on loopback, as --allow-loopback-media lets a dropped link be.
        SetLoopbackMediaAllowed(true);
        DropLink(w, media.slowDroppableFlv);
        SetLoopbackMediaAllowed(false);
        QCOMPARE(f.host.calls, QStringList{"OpenUrl " + media.slowDroppableFlv});

        // ProgressTimer, started by the drop, writes the new stream's position while the
        // trickled stream is still short of state 1.
        QTRY_VERIFY_WITH_TIMEOUT(!statesAtTimerWrites.isEmpty(), 10000);
        // The slow stream must still be short of State 1 at the timer's first write; that is the
        // case under test.
        QVERIFY(statesAtTimerWrites.first() != 1);
        // The 1.5 s wait lets the 1000 ms timer write again before the test checks that no seek or
        // toggle was made and that play was never paused into State 2.
        QTest::qWait(1500);
        QCOMPARE(f.host.Calls(QStringLiteral("Seek")), QStringList{});
        QCOMPARE(f.host.Calls(QStringLiteral("TogglePlay")), QStringList{});
        QVERIFY(f.host.State() != 2);
        f.host.Stop();
    }
};

QL_APP_TEST_MAIN(PlaybackCommandsTest)
#include "tst_playback_commands.moc"
