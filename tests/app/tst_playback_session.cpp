// The playback session of a real MainWindow over the real player movie: each address the
// host is given is one open with a token of its own, told from libmpv's events as it opens,
// starts, pauses, ends or fails; the movie playing an address again keeps its token.

#include "app_test_main.h"
#include "main_window_fixture.h"

#include "app/playback_session.h"
#include "app/status_timers.h"
#include "platform/interval_timer.h"
#include "tests/support/media_fixtures.h"

#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

constexpr int PlayTimeoutMs = 20000;

}  // namespace

class PlaybackSessionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(!MediaFixtures::Mp4(1).isEmpty());
        QVERIFY(!MediaFixtures::Mp4(5).isEmpty());
    }

    // Opened, started, ended at its end; played again by the menu's play/pause under the
    // same token; paused, resumed and stopped; replaced by the next open.
    void oneOpenFromStartToEnd()
    {
        MainWindowFixture f;
        PlaybackSession &session = f.window->Session();
        QSignalSpy opened(&session, &PlaybackSession::opened);
        QSignalSpy started(&session, &PlaybackSession::started);
        QSignalSpy ended(&session, &PlaybackSession::ended);
        QSignalSpy statuses(&session, &PlaybackSession::statusChanged);
        QCOMPARE(session.Token(), quint64(0));
        QCOMPARE(session.Status(), PlaybackStatus::Stopped);

        const QString clip = MediaFixtures::Mp4(1);
        f.host.OpenUrl(clip);
        const quint64 token = f.host.OpenCount();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0][0].value<quint64>(), token);
        QCOMPARE(session.Address(), clip);
        QCOMPARE(session.Status(), PlaybackStatus::Playing);
        QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, PlayTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, PlayTimeoutMs);
        QCOMPARE(ended[0][0].value<quint64>(), token);
        QCOMPARE(ended[0][1].value<StreamEnd>(), StreamEnd::EndOfFile);
        QCOMPARE(session.Status(), PlaybackStatus::Stopped);

        f.window->MenuItem("PlayPauseItem")->trigger();
        QCOMPARE(opened.size(), 2);
        QCOMPARE(session.Token(), token);
        QTRY_COMPARE_WITH_TIMEOUT(started.size(), 2, PlayTimeoutMs);
        f.window->MenuItem("PlayPauseItem")->trigger();
        QCOMPARE(session.Status(), PlaybackStatus::Paused);
        f.window->MenuItem("PlayPauseItem")->trigger();
        QCOMPARE(session.Status(), PlaybackStatus::Playing);
        f.window->MenuItem("StopItem")->trigger();
        QCOMPARE(session.Status(), PlaybackStatus::Stopped);
        QCOMPARE(ended.last()[1].value<StreamEnd>(), StreamEnd::Stopped);

        f.host.OpenUrl(MediaFixtures::Mp4(5));
        f.host.OpenUrl(clip);
        QCOMPARE(ended.last()[0].value<quint64>(), token + 1);
        QCOMPARE(ended.last()[1].value<StreamEnd>(), StreamEnd::Replaced);
        QCOMPARE(session.Token(), token + 2);
        QCOMPARE(statuses.first()[0].value<PlaybackStatus>(), PlaybackStatus::Playing);
    }

    // A failure is told once, with libmpv's reason, when the movie has given up on it;
    // the default video's open is told apart by its token.
    void failureAndTheDefaultVideo()
    {
        QTemporaryDir folder;
        MainWindowFixture f;
        PlaybackSession &session = f.window->Session();
        QSignalSpy failed(&session, &PlaybackSession::failed);
        f.host.OpenUrl(folder.filePath(QStringLiteral("gone.mp4")));
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, PlayTimeoutMs);
        QCOMPARE(failed[0][0].value<quint64>(), f.host.OpenCount());
        QVERIFY(!failed[0][1].toString().isEmpty());
        QCOMPARE(session.Status(), PlaybackStatus::Stopped);
        QTest::qWait(500);
        QCOMPARE(failed.size(), 1);
        QVERIFY(!session.IsDefaultVideo(session.Token()));

        f.window->IdleTimer()->SetInterval(1);
        QTRY_VERIFY(f.window->Session().DefaultVideoToken() > 0);
        QCOMPARE(session.Token(), f.window->Session().DefaultVideoToken());
        QVERIFY(session.IsDefaultVideo(session.Token()));
    }
};

QL_APP_TEST_MAIN(PlaybackSessionTest)
#include "tst_playback_session.moc"
