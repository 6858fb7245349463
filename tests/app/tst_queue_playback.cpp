// The play queue driving a real MainWindow over the real player movie: one- and two-second
// clips made by ffmpeg play one after another, next and previous stop at the ends, the loop
// modes go round, the playlist window edits the list while an item plays, and addresses
// opened outside the queue become a list of one.

#include "app_test_main.h"
#include "main_window_fixture.h"

#include "app/playback_session.h"
#include "app/queue_commands.h"
#include "app/queue_player.h"
#include "app/status_timers.h"
#include "platform/interval_timer.h"
#include "platform/side_window_dock.h"
#include "player/open_with_extras.h"
#include "player/stream_features.h"
#include "skin/crystal/skin_properties.h"
#include "tests/support/desktop_session.h"
#include "tests/support/media_fixtures.h"
#include "tests/support/test_http_server.h"
#include "windows/playlist_window.h"

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

Q_DECLARE_METATYPE(LoopMode)

namespace {

// Opening, playing to the end and starting the next may take a while on a loaded machine.
constexpr int PlayTimeoutMs = 20000;

// A folder of copies of one short clip, under names that sort differently as text and by
// number, with a file that is not a video among them.
struct ClipFolder {
    QTemporaryDir root;
    QStringList clips;  // in the order they play

    explicit ClipFolder(const QStringList &names, double seconds = 1)
    {
        const QString clip = MediaFixtures::Mp4(seconds);
        for (const QString &name : names) {
            const QString path = QDir(root.path()).filePath(name);
            if (!clip.isEmpty() && QFile::copy(clip, path))
                clips << path;
        }
        QFile notes(QDir(root.path()).filePath(QStringLiteral("ep0 notes.txt")));
        if (notes.open(QIODevice::WriteOnly))
            notes.write("not a video");
    }
};

QStringList Opened(const RecordingHost &host)
{
    QStringList opened;
    for (const QString &call : host.Calls(QStringLiteral("OpenUrl ")))
        opened << call.mid(8);
    return opened;
}

bool Enabled(const MainWindow &window, const char *item)
{
    return window.MenuItem(item)->isEnabled();
}

QStringList Names(const PlayQueue &queue)
{
    QStringList names;
    for (int row = 0; row < queue.Count(); ++row)
        names << queue.Item(row)->name;
    return names;
}

// The addresses the host played (state 1), each once in a row, polled from the event loop.
class PlayedProbe {
public:
    explicit PlayedProbe(RecordingHost &host)
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this, &host] {
            if (host.FlashHost::State() != 1)
                return;
            const QString url = host.QueryUrl();
            if (played.isEmpty() || played.last() != url)
                played << url;
        });
        m_poll.start(50);
    }
    QStringList played;

private:
    QTimer m_poll;
};

// Files dropped on the list's rows as a file manager drops them; true when the list took
// the drag.
bool DropOnList(PlaylistWindow *list, const QList<QUrl> &urls)
{
    QMimeData data;
    data.setUrls(urls);
    QWidget *target = list->List()->viewport();
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return enter.isAccepted();
}

}  // namespace

class QueuePlaybackTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(!MediaFixtures::Mp4(1).isEmpty());
        QVERIFY(!MediaFixtures::Mp4(5).isEmpty());
        QVERIFY(DesktopSession::EnsureWindowManager());
    }

    // Each clip starts when the one before has ended, in natural order, and the list
    // ends as a single file does: nothing more is opened.
    void folderPlaysItsVideosOneAfterAnother()
    {
        ClipFolder folder({"ep10.mp4", "ep2.mp4", "ep1.mp4"});
        QCOMPARE(folder.clips.size(), 3);
        MainWindowFixture f;
        f.host.calls.clear();
        PlayedProbe probe(f.host);
        QVERIFY(f.window->Queue().PlayItems({folder.root.path()}));
        const QStringList order{folder.clips[2], folder.clips[1], folder.clips[0]};
        QCOMPARE(Names(f.window->Queue().Queue()), (QStringList{"ep1.mp4", "ep2.mp4", "ep10.mp4"}));
        QCOMPARE(Opened(f.host), QStringList{order[0]});
        QVERIFY(!Enabled(*f.window, "PreviousItem"));
        QVERIFY(Enabled(*f.window, "NextItem"));

        QTRY_COMPARE_WITH_TIMEOUT(Opened(f.host), order.mid(0, 2), PlayTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(Opened(f.host), order, PlayTimeoutMs);
        QVERIFY(Enabled(*f.window, "PreviousItem"));
        QVERIFY(!Enabled(*f.window, "NextItem"));
        // The last one plays to its end, and stays ended.
        QTRY_COMPARE_WITH_TIMEOUT(f.host.QueryStreamStatus(), QStringLiteral("NetStream.Play.Stop"), PlayTimeoutMs);
        QTest::qWait(750);
        QCOMPARE(Opened(f.host), order);
        QCOMPARE(probe.played, order);  // none was skipped
        QCOMPARE(f.window->Queue().Queue().Current(), 2);
    }

    // An item that cannot be played is passed over; a list of which none can be played is
    // not gone round for ever, even when the whole list loops.
    void unplayableItemsArePassedOver_data()
    {
        QTest::addColumn<bool>("anyPlayable");
        QTest::newRow("one among others") << true;
        QTest::newRow("none, the list looping") << false;
    }

    void unplayableItemsArePassedOver()
    {
        QFETCH(bool, anyPlayable);
        ClipFolder folder({"b.mp4"});
        const QString missing = QDir(folder.root.path()).filePath(QStringLiteral("gone.mp4"));
        const QString missingToo = QDir(folder.root.path()).filePath(QStringLiteral("gone too.mp4"));
        QStringList items{missing, missingToo};
        if (anyPlayable)
            items.last() = folder.clips.value(0);
        MainWindowFixture f;
        if (!anyPlayable)
            f.window->MenuItem("LoopListItem")->trigger();
        f.host.calls.clear();
        PlayedProbe probe(f.host);
        QVERIFY(f.window->Queue().PlayItems(items));
        QTRY_COMPARE_WITH_TIMEOUT(Opened(f.host), items, PlayTimeoutMs);
        if (anyPlayable) {
            QTRY_COMPARE_WITH_TIMEOUT(probe.played, QStringList{folder.clips[0]}, PlayTimeoutMs);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(f.host.State(), 4, PlayTimeoutMs);
            QTest::qWait(3 * MainWindow::StateInterval);
            QCOMPARE(Opened(f.host), items);
            QTRY_COMPARE(f.window->StatusLabel()->text(), QStringLiteral("无法播放该视频！"));
        }
    }

    // The menu items and their keys (the media keys too) move one item and stop at the
    // ends, where their items are disabled.
    void nextAndPreviousStopAtTheEnds_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<int>("nextKey");
        QTest::addColumn<int>("previousKey");
        QTest::newRow("menu") << false << 0 << 0;
        QTest::newRow("page keys") << true << int(Qt::Key_PageDown) << int(Qt::Key_PageUp);
        QTest::newRow("media keys") << true << int(Qt::Key_MediaNext) << int(Qt::Key_MediaPrevious);
    }

    void nextAndPreviousStopAtTheEnds()
    {
        QFETCH(bool, byKey);
        QFETCH(int, nextKey);
        QFETCH(int, previousKey);
        ClipFolder folder({"a.mp4", "b.mp4", "c.mp4"}, 5);
        QCOMPARE(folder.clips.size(), 3);
        MainWindowFixture f;
        if (byKey) {
            f.window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        }
        const auto press = [&](bool next) {
            if (byKey)
                QTest::keyClick(f.window->windowHandle(), Qt::Key(next ? nextKey : previousKey));
            else
                f.window->MenuItem(next ? "NextItem" : "PreviousItem")->trigger();
        };
        QVERIFY(f.window->Queue().PlayItems(folder.clips));
        f.host.calls.clear();

        press(false);  // at the first: nothing before it
        QCOMPARE(Opened(f.host), QStringList{});
        press(true);
        press(true);
        press(true);  // at the last: nothing after it
        QCOMPARE(Opened(f.host), (QStringList{folder.clips[1], folder.clips[2]}));
        QVERIFY(!Enabled(*f.window, "NextItem"));
        QVERIFY(Enabled(*f.window, "PreviousItem"));
        press(false);
        press(false);
        QCOMPARE(Opened(f.host), (QStringList{folder.clips[1], folder.clips[2], folder.clips[1], folder.clips[0]}));
        QVERIFY(!Enabled(*f.window, "PreviousItem"));
    }

    // One video: the item starts again at its end. The whole list: the first follows the
    // last, and "下一个" at the last goes round too.
    void loopModesGoRound_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<LoopMode>("mode");
        QTest::addColumn<int>("again");  // the row opened after the last one ends
        QTest::addColumn<bool>("nextAtTheLast");
        QTest::newRow("one video") << "LoopTrackItem" << LoopMode::Track << 1 << false;
        QTest::newRow("whole list") << "LoopListItem" << LoopMode::List << 0 << true;
    }

    void loopModesGoRound()
    {
        QFETCH(QString, item);
        QFETCH(LoopMode, mode);
        QFETCH(int, again);
        QFETCH(bool, nextAtTheLast);
        ClipFolder folder({"a.mp4", "b.mp4"});
        MainWindowFixture f;
        QVERIFY(f.window->MenuItem("LoopOffItem")->isChecked());
        f.window->MenuItem(item.toLatin1().constData())->trigger();
        QCOMPARE(f.window->Queue().Queue().Loop(), mode);
        QVERIFY(f.window->MenuItem(item.toLatin1().constData())->isChecked());
        QVERIFY(!f.window->MenuItem("LoopOffItem")->isChecked());

        QVERIFY(f.window->Queue().PlayItems(folder.clips));
        f.window->Queue().PlayRow(1);
        QCOMPARE(Enabled(*f.window, "NextItem"), nextAtTheLast);
        f.host.calls.clear();
        QTRY_COMPARE_WITH_TIMEOUT(Opened(f.host), QStringList{folder.clips[again]}, PlayTimeoutMs);
        QCOMPARE(f.window->Queue().Queue().Current(), again);
    }

    // The list window edits the queue while an item plays: the item playing keeps playing
    // (nothing is opened again) and keeps its mark; a double click plays an item.
    void playlistWindowEditsTheListWhileAnItemPlays()
    {
        ClipFolder folder({"a.mp4", "b.mp4", "c.mp4", "d.mp4"}, 5);
        MainWindowFixture f;
        QVERIFY(f.window->Queue().PlayItems(folder.clips));
        f.window->Queue().PlayRow(1);
        QTRY_COMPARE_WITH_TIMEOUT(f.host.State(), 1, PlayTimeoutMs);

        QAction *item = f.window->MenuItem("PlaylistItem");
        item->trigger();
        PlaylistWindow *list = f.window->Playlist();
        QVERIFY(list);
        QVERIFY(QTest::qWaitForWindowExposed(list));
        QVERIFY(item->isChecked());
        // Docked beside the main window's frame, not under its edge, and following it;
        // with no room on the right, at its left, never past the screen's edge.
        const QRect screen = f.window->screen()->availableGeometry();
        QTRY_VERIFY(!f.window->mask().isEmpty());
        f.window->move(screen.left(), screen.top() + 40);
        QTRY_COMPARE(list->pos(), QPoint(SideWindowDock::VisibleRect(*f.window).right() + 1, screen.top() + 40 + 70));
        QVERIFY(SideWindowDock::VisibleRect(*f.window).right() < screen.left() + f.window->width() - 1);
        f.window->move(screen.left() + 20, screen.top() + 50);
        QTRY_COMPARE(list->pos(), QPoint(SideWindowDock::VisibleRect(*f.window).right() + 1, screen.top() + 50 + 70));
        f.window->move(screen.right() - f.window->width(), screen.top() + 50);
        QTRY_COMPARE(list->frameGeometry().right() + 1, SideWindowDock::VisibleRect(*f.window).left());
        QVERIFY(list->frameGeometry().left() >= screen.left());

        f.host.calls.clear();
        PlaylistView *view = list->List();
        // Delete the first and the last.
        view->selectionModel()->select(view->model()->index(0, 0), QItemSelectionModel::Select);
        view->selectionModel()->select(view->model()->index(3, 0), QItemSelectionModel::Select);
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Delete);
        const PlayQueue &queue = f.window->Queue().Queue();
        QCOMPARE(Names(queue), (QStringList{"b.mp4", "c.mp4"}));
        QCOMPARE(queue.Current(), 0);
        // Reorder: the one playing goes last.
        QVERIFY(view->model()->moveRow({}, 0, {}, 2));
        QCOMPARE(Names(queue), (QStringList{"c.mp4", "b.mp4"}));
        QCOMPARE(queue.Current(), 1);
        QVERIFY(view->model()->index(1, 0).data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(!Enabled(*f.window, "NextItem"));
        QTest::qWait(750);
        QCOMPARE(Opened(f.host), QStringList{});
        QCOMPARE(f.host.State(), 1);
        QCOMPARE(f.host.QueryUrl(), folder.clips[1]);

        const QRect first = view->visualRect(view->model()->index(0, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, first.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, first.center());
        QCOMPARE(Opened(f.host), QStringList{folder.clips[2]});
        QCOMPARE(queue.Current(), 0);

        // Closed by its own button: the menu item follows.
        list->findChild<QAbstractButton *>(QStringLiteral("CloseButton"))->click();
        QTRY_VERIFY(!f.window->Playlist());
        QVERIFY(!item->isChecked());
    }

    // A row dragged with the mouse through the X server moves; the item playing keeps
    // playing and keeps its mark. The window wears the crystal skin.
    void dragInTheListReorders()
    {
        const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        QVERIFY(!xdotool.isEmpty());
        ClipFolder folder({"a.mp4", "b.mp4", "c.mp4", "d.mp4"}, 5);
        MainWindowFixture f;
        QVERIFY(f.window->Queue().PlayItems(folder.clips));
        f.window->Queue().PlayRow(1);
        f.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        QTest::keyClick(f.window->windowHandle(), Qt::Key_L);
        PlaylistWindow *list = f.window->Playlist();
        QVERIFY(list);
        QVERIFY(QTest::qWaitForWindowExposed(list));
        PlaylistView *view = list->List();
        QCOMPARE(view->property(SkinProperty::ColorStyle).toInt(), 7);
        QCOMPARE(list->findChild<QAbstractButton *>(QStringLiteral("CloseButton"))->property(SkinProperty::ColorStyle).toInt(), 7);
        f.host.calls.clear();

        const QRect from = view->visualRect(view->model()->index(0, 0));
        const QRect onto = view->visualRect(view->model()->index(2, 0));
        const QPoint start = view->viewport()->mapToGlobal(from.center());
        const QPoint end = view->viewport()->mapToGlobal(QPoint(onto.center().x(), onto.bottom() - 1));
        const auto number = [](int value) { return QString::number(value); };
        QProcess drag;
        drag.start(xdotool, {"mousemove", number(start.x()), number(start.y()), "mousedown", "1", "sleep", "0.3",
                             "mousemove", number(start.x()), number(start.y() + 10), "sleep", "0.3",
                             "mousemove", number(end.x()), number(end.y()), "sleep", "0.3",
                             "mousemove", number(end.x()), number(end.y() + 1), "sleep", "0.3", "mouseup", "1"});
        const PlayQueue &queue = f.window->Queue().Queue();
        QTRY_COMPARE_WITH_TIMEOUT(Names(queue), (QStringList{"b.mp4", "c.mp4", "a.mp4", "d.mp4"}), 10000);
        if (drag.state() != QProcess::NotRunning)
            QVERIFY(drag.waitForFinished(10000));
        QCOMPARE(drag.exitCode(), 0);
        QCOMPARE(queue.Current(), 0);
        QVERIFY(view->model()->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
        QCOMPARE(Opened(f.host), QStringList{});

        // The menu item closes it again.
        f.window->MenuItem("PlaylistItem")->trigger();
        QTRY_VERIFY(!f.window->Playlist());
    }

    // Files and folders dropped onto the list are appended, folders as their videos.
    void dropOntoTheListAppends()
    {
        ClipFolder folder({"ep2.mp4", "ep10.mp4"});
        ClipFolder more({"x.mp4"});
        MainWindowFixture f;
        QVERIFY(f.window->Queue().PlayItems({more.clips[0]}));
        f.window->MenuItem("PlaylistItem")->trigger();
        PlaylistWindow *list = f.window->Playlist();
        QVERIFY(list);
        QVERIFY(QTest::qWaitForWindowExposed(list));
        f.host.calls.clear();

        QVERIFY(DropOnList(list, {QUrl::fromLocalFile(folder.root.path()), QUrl::fromLocalFile(more.clips[0])}));
        QCOMPARE(Names(f.window->Queue().Queue()), (QStringList{"x.mp4", "ep2.mp4", "ep10.mp4", "x.mp4"}));
        QCOMPARE(f.window->Queue().Queue().Current(), 0);
        QCOMPARE(Opened(f.host), QStringList{});
    }

    // A browser hands the host an address itself: the list becomes that one item at once,
    // so "下一个" right after it has nothing of the old list to play. The default video
    // started when nothing has played never joins it.
    void addressesOpenedElsewhereBecomeAListOfOne()
    {
        ClipFolder folder({"a.mp4", "b.mp4"}, 5);
        MainWindowFixture f;
        f.window->IdleTimer()->SetInterval(1);
        QTRY_VERIFY(f.window->Session().DefaultVideoToken() > 0);
        QCOMPARE(f.window->Queue().Queue().Count(), 0);

        QVERIFY(f.window->Queue().PlayItems(folder.clips));
        f.host.calls.clear();
        const QString web = QStringLiteral("http://127.0.0.1:9/wap/3gphd/v.flv");
        f.host.OpenUrl(web);
        f.window->MenuItem("NextItem")->trigger();
        QCOMPARE(Opened(f.host), QStringList{web});
        QCOMPARE(Names(f.window->Queue().Queue()), QStringList{"v.flv"});
        QCOMPARE(f.window->Queue().Queue().Current(), 0);
        QVERIFY(!Enabled(*f.window, "NextItem"));
        QVERIFY(!Enabled(*f.window, "PreviousItem"));
    }

    // An item that failed is passed over at once, and the next one, slow to open over the
    // network, is waited for: it is not taken for failed too.
    void slowItemAfterAFailedOneIsWaitedFor()
    {
        TestHttpServer server;
        const QString clip = MediaFixtures::Flv(5);
        QFile file(clip);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        server.route("/broken.flv", [bytes](const TestHttpServer::Request &) {
            TestHttpServer::Response response;
            response.contentType = "video/x-flv";
            response.body = bytes;
            response.breakOffAfter = 600;
            response.closeAtBreak = true;
            return response;
        });
        // So slow that its first picture takes seconds to arrive.
        server.serveFile("/slow.flv", clip, "video/x-flv", 4000);
        const QStringList items{server.url(QStringLiteral("/broken.flv")), server.url(QStringLiteral("/slow.flv")),
                                clip};
        MainWindowFixture f;
        f.host.calls.clear();
        QVERIFY(f.window->Queue().PlayItems(items));
        const PlaybackSession &session = f.window->Session();
        QTRY_VERIFY_WITH_TIMEOUT(session.HasStarted() && session.Address() == items[1], PlayTimeoutMs);
        QCOMPARE(Opened(f.host), items.mid(0, 2));
        QCOMPARE(f.window->Queue().Queue().Current(), 1);
    }

    // While paused or stopped the queue asks the movie nothing: it waits for the session.
    void queueAsksNothingWhilePausedOrStopped()
    {
        ClipFolder folder({"a.mp4", "b.mp4"}, 5);
        MainWindowFixture f;
        QVERIFY(f.window->Queue().PlayItems(folder.clips));
        QTRY_COMPARE_WITH_TIMEOUT(f.host.State(), 1, PlayTimeoutMs);
        f.host.TogglePlay();
        QTRY_COMPARE(f.host.State(), 2);
        f.host.streamStatusQueries = 0;
        QTest::qWait(1500);
        QCOMPARE(f.host.streamStatusQueries, 0);
        f.host.Stop();
        f.host.streamStatusQueries = 0;
        QTest::qWait(1500);
        QCOMPARE(f.host.streamStatusQueries, 0);
        QCOMPARE(f.window->Queue().Queue().Current(), 0);
    }

    // A web video opened by a browser carries its headers (and title) in the list of one:
    // every way of playing it again sends them, and the loop modes replay it.
    void webVideoPlaysAgainWithItsHeaders_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("stop, then play") << "stop";
        QTest::newRow("double click in the list") << "row";
        QTest::newRow("one-video loop") << "LoopTrackItem";
        QTest::newRow("whole-list loop") << "LoopListItem";
    }

    void webVideoPlaysAgainWithItsHeaders()
    {
        QFETCH(QString, how);
        TestHttpServer server;
        QFile file(MediaFixtures::Mp4(1));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        server.route("/guarded.mp4", [bytes](const TestHttpServer::Request &request) {
            TestHttpServer::Response response;
            if (request.header("Referer") != "http://site.example/watch?v=1&list=2") {
                response.status = 403;
                return response;
            }
            response.contentType = "video/mp4";
            response.body = bytes;
            return response;
        });
        const QString address = server.url(QStringLiteral("/guarded.mp4?sig=a&b=c"));
        MainWindowFixture f;
        if (how.startsWith(QLatin1String("Loop")))
            f.window->MenuItem(how.toLatin1().constData())->trigger();
        MediaExtras extras;
        extras.headers = {{"Referer", "http://site.example/watch?v=1&list=2"}};
        extras.title = QStringLiteral("Tom & Jerry's <b>clip</b>");
        extras.pageAddress = QStringLiteral("http://site.example/watch?v=1&list=2");
        OpenWithExtras(f.host, address, extras);
        QCOMPARE(Names(f.window->Queue().Queue()), QStringList{extras.title});
        QCOMPARE(f.window->Queue().Queue().Item(0)->address, address);
        QTRY_COMPARE_WITH_TIMEOUT(f.window->Session().HasStarted(), true, PlayTimeoutMs);
        const int firstRequests = server.requestCount("/guarded.mp4");
        QVERIFY(firstRequests > 0);

        QSignalSpy started(&f.window->Session(), &PlaybackSession::started);
        if (how == QLatin1String("stop")) {
            QTRY_COMPARE_WITH_TIMEOUT(f.window->Session().Status(), PlaybackStatus::Stopped, PlayTimeoutMs);
            f.host.Stop();
            f.window->MenuItem("PlayPauseItem")->trigger();
        } else if (how == QLatin1String("row")) {
            f.window->Queue().PlayRow(0);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!started.isEmpty(), PlayTimeoutMs);
        QVERIFY(server.requestCount("/guarded.mp4") > firstRequests);
        for (const TestHttpServer::Request &request : server.requests())
            QCOMPARE(request.header("Referer"), QByteArray("http://site.example/watch?v=1&list=2"));
        QCOMPARE(f.window->Session().Title(), extras.title);
        QCOMPARE(f.window->Session().Address(), address);
    }

    // A file whose name holds XML's special characters is named, listed and played again
    // as it is, never in the bridge's escaped form.
    void addressWithMarkupCharactersStaysAsOpened()
    {
        ClipFolder folder({"Tom & Jerry's <1>.mp4"}, 5);
        QCOMPARE(folder.clips.size(), 1);
        MainWindowFixture f;
        f.host.OpenUrl(folder.clips[0]);
        QCOMPARE(Names(f.window->Queue().Queue()), QStringList{"Tom & Jerry's <1>.mp4"});
        QCOMPARE(f.window->Session().Address(), folder.clips[0]);
        QTRY_COMPARE_WITH_TIMEOUT(f.host.State(), 1, PlayTimeoutMs);
        f.host.calls.clear();
        f.window->Queue().PlayRow(0);
        QCOMPARE(Opened(f.host), QStringList{folder.clips[0]});
        QTRY_COMPARE_WITH_TIMEOUT(f.host.State(), 1, PlayTimeoutMs);
    }

    // A subtitle file dropped on the list joins the playing video, as on the main window;
    // it never becomes an item.
    void subtitleDroppedOnTheListJoinsTheVideo()
    {
        ClipFolder folder({"a.mp4"}, 5);
        MainWindowFixture f;
        QVERIFY(f.window->Queue().PlayItems(folder.clips));
        QTRY_COMPARE_WITH_TIMEOUT(f.host.State(), 1, PlayTimeoutMs);
        const QString srt = QDir(folder.root.path()).filePath(QStringLiteral("other.srt"));
        QFile subtitles(srt);
        QVERIFY(subtitles.open(QIODevice::WriteOnly));
        subtitles.write("1\n00:00:00,000 --> 00:00:09,000\nHello\n");
        subtitles.close();
        f.window->MenuItem("PlaylistItem")->trigger();
        PlaylistWindow *list = f.window->Playlist();
        QVERIFY(list);
        QVERIFY(QTest::qWaitForWindowExposed(list));
        f.host.calls.clear();

        QVERIFY(DropOnList(list, {QUrl::fromLocalFile(srt)}));
        QCOMPARE(Names(f.window->Queue().Queue()), QStringList{"a.mp4"});
        QCOMPARE(Opened(f.host), QStringList{});
        StreamFeatures *features = f.window->Session().Features();
        QVERIFY(features);
        QTRY_COMPARE(features->tracks(TrackKind::Subtitle).size(), 1);
        QVERIFY(features->tracks(TrackKind::Subtitle)[0].external);
    }
};

QL_APP_TEST_MAIN(QueuePlaybackTest)
#include "tst_queue_playback.moc"
