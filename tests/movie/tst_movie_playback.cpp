// The player movie driven through FlashHost over local media files: playing to the end,
// pause and resume, replay, stop, seek, volume and the duration texts.

#include "player/movie_sound.h"
#include "player/net_stream.h"
#include "player_window.h"
#include "tests/support/media_fixtures.h"

#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <mpv/client.h>
#include <sys/stat.h>

namespace {

// 124 frames stretched so the last one lands at 125 minutes 3.5 seconds.
QString LongFlv()
{
    // A 5 given to MediaFixtures::Make and timestamps scaled 1512.8 times make a clip of about
    // 7503.5 seconds, which durationOverHundredMinutes expects as 7503 whole seconds and the text
    // "125:03"; -an leaves it without sound, and -g 25 sets the keyframe spacing used when the
    // test seeks far into it.
    return MediaFixtures::Make(QStringLiteral("stretched-125min.flv"), 5,
                               {"-vf", "setpts=1512.8*PTS", "-an", "-c:v", "libx264", "-preset",
                                "ultrafast", "-pix_fmt", "yuv420p", "-g", "25", "-f", "flv"});
}

double MpvVolume(NetStream *stream)
{
    // The -1 stays if the property read fails, because the return code is ignored; the cubic check
    // in volumeValuesTravelUnchanged then fails for every row.
    double volume = -1;
    // Reads mpv's own volume through the stream's core handle, below the player's own volume
    // accessor.
    mpv_get_property(stream->core()->mpv, "volume", MPV_FORMAT_DOUBLE, &volume);
    return volume;
}

}  // namespace

class MoviePlaybackTest : public QObject {
    Q_OBJECT

private slots:
    // Each fixture is made up front; an empty path means it could not be produced, and every later
    // test would fail for that reason alone.
    void initTestCase()
    {
        QVERIFY(!MediaFixtures::Flv().isEmpty());
        QVERIFY(!MediaFixtures::Mp4().isEmpty());
        QVERIFY(!MediaFixtures::FlvWithoutDuration().isEmpty());
    }

    // A player that was never given an address still answers every query with defaults: zeros,
    // empty texts and "00:00".
    void valuesBeforeAnyCommand()
    {
        PlayerWindow player;
        FlashHost &host = player.host();
        QCOMPARE(host.QueryPlayCode(), 0);
        QCOMPARE(host.QueryUrl(), QString());
        QCOMPARE(host.QueryTotalTimeText(), QString());
        QCOMPARE(host.QueryPositionText(), QStringLiteral("00:00"));
        QCOMPARE(host.QueryTimeText(), QStringLiteral("00:00/00:00"));
        QCOMPARE(host.QueryStreamStatus(), QString());
        QCOMPARE(host.TotalSeconds(), 0);
        QCOMPARE(host.PositionSeconds(), 0);
        QCOMPARE(host.State(), 0);
        // Undefined values, not empty texts.
        FlashControl &control = host.Control();
        // Called directly by name on the movie's control, these functions return the undefined
        // value, where the host's Query helpers turn it into an empty string.
        for (const char *name : {"qbfzt", "qurl", "qbfzsj", "flvbfzt"})
            QCOMPARE(control.CallFunction(InvokeRequest(name)), QStringLiteral("<undefined/>"));
    }

    void playWithNothingLoadedDoesNothing()
    {
        PlayerWindow player;
        player.host().TogglePlay();
        QCOMPARE(player.host().Control().CallFunction(InvokeRequest("qbfzt")),
                 QStringLiteral("<undefined/>"));
        // Leaves room for any start that would come late through the event loop; the state must
        // still be 0 afterwards.
        QTest::qWait(300);
        QCOMPARE(player.host().State(), 0);
        QCOMPARE(player.host().QueryStreamStatus(), QString());
    }

    void fileStartsAtOnceAndPlaysToItsEnd_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("flv") << MediaFixtures::Flv();
        QTest::newRow("mp4") << MediaFixtures::Mp4();
    }

    void fileStartsAtOnceAndPlaysToItsEnd()
    {
        QFETCH(QString, path);
        PlayerWindow player;
        FlashHost &host = player.host();
        host.OpenUrl(path);
        QCOMPARE(host.QueryPlayCode(), 1);
        QCOMPARE(host.QueryUrl(), path);
        // The play code turns to 1 before OpenUrl returns, while the state waits for the stream's
        // first status.
        QCOMPARE(host.State(), 5);  // no stream status yet

        QVERIFY(player.waitForState(1));
        QCOMPARE(host.QueryStreamStatus(), QStringLiteral("NetStream.Buffer.Full"));
        QCOMPARE(host.QueryTotalTimeText(), QStringLiteral("00:05"));
        QCOMPARE(host.TotalSeconds(), 5);
        // The wait ends at least two seconds into the five, so the time text is read while the
        // clip is still playing.
        QTRY_VERIFY_WITH_TIMEOUT(host.PositionSeconds() >= 2, 10000);
        QVERIFY(host.QueryTimeText().endsWith(QStringLiteral("/00:05")));

        // The end of the file brings the state, the play code and the position all to their final
        // values together.
        QVERIFY(player.waitForState(0));
        QCOMPARE(host.QueryPlayCode(), 0);
        QCOMPARE(host.QueryStreamStatus(), QStringLiteral("NetStream.Play.Stop"));
        QCOMPARE(host.QueryPositionText(), QStringLiteral("00:05"));
        QCOMPARE(host.QueryTimeText(), QStringLiteral("00:05/00:05"));
        // Read by name after the stream has ended, this function returns 100.
        QCOMPARE(host.Control().CallFunction(InvokeRequest("huanchong")),
                 QStringLiteral("<number>100</number>"));
    }

    void pauseAndResumeTwice()
    {
        PlayerWindow player;
        FlashHost &host = player.host();
        host.OpenUrl(MediaFixtures::Flv());
        QVERIFY(player.waitForState(1));
        // The second round checks that pausing and resuming still work once the stream has been
        // resumed before.
        for (int round = 0; round < 2; ++round) {
            host.TogglePlay();
            QCOMPARE(host.State(), 2);
            QTest::qWait(150);  // let a frame in flight arrive
            const double pausedAt = player.stream()->time();
            QTest::qWait(500);
            // Compared exactly: while paused, the stream time must not move at all during the 500
            // ms.
            QCOMPARE(player.stream()->time(), pausedAt);
            QCOMPARE(host.State(), 2);
            host.TogglePlay();
            QCOMPARE(host.QueryPlayCode(), 1);
            QTRY_VERIFY(player.stream()->time() > pausedAt);
            QCOMPARE(host.State(), 1);
        }
    }

    void replayAfterTheEndStartsFromTheBeginning()
    {
        PlayerWindow player;
        FlashHost &host = player.host();
        // The two-second clip ends quickly, so the test reaches the stopped state fast; "00:02" is
        // its last position.
        const QString clip = MediaFixtures::Flv(2);
        QVERIFY(!clip.isEmpty());
        host.OpenUrl(clip);
        QVERIFY(player.waitForState(1));
        QVERIFY(player.waitForState(0));
        QCOMPARE(host.QueryPositionText(), QStringLiteral("00:02"));

        host.TogglePlay();
        QCOMPARE(host.QueryPlayCode(), 1);
        QCOMPARE(host.State(), 5);  // the last status is the old stream's stop
        QVERIFY(player.waitForState(1));
        // Any time under the clip's length shows that playback started from 0 and not from the old
        // end.
        QVERIFY(player.stream()->time() < 2);
        QCOMPARE(host.QueryUrl(), clip);
        QVERIFY(player.waitForState(0));
    }

    void stopClosesTheStream()
    {
        PlayerWindow player;
        FlashHost &host = player.host();
        host.OpenUrl(MediaFixtures::Mp4());
        QVERIFY(player.waitForState(1));
        // Stop sets the play code, the state and the position text at once; the 300 ms wait shows
        // no late status undoes this.
        host.Stop();
        QCOMPARE(host.QueryPlayCode(), 0);
        QCOMPARE(host.State(), 0);
        QCOMPARE(host.QueryPositionText(), QStringLiteral("00:00"));
        QTest::qWait(300);
        QCOMPARE(host.State(), 0);
        QCOMPARE(player.stream()->time(), 0.0);
        // Stopped is where "play" starts the last address again.
        host.TogglePlay();
        QVERIFY(player.waitForState(1));
    }

    void newAddressReplacesThePlayingOne()
    {
        PlayerWindow player;
        FlashHost &host = player.host();
        host.OpenUrl(MediaFixtures::Flv());
        QVERIFY(player.waitForState(1));
        host.OpenUrl(MediaFixtures::FlvWithoutDuration());
        QCOMPARE(host.QueryUrl(), MediaFixtures::FlvWithoutDuration());
        QCOMPARE(host.QueryPlayCode(), 1);
        QCOMPARE(host.State(), 1);  // the old stream's last status counts until a new one
        // The new file has no duration, so its total time text turns into "NaN:NaN" only after it
        // has started.
        QTRY_COMPARE_WITH_TIMEOUT(host.QueryTotalTimeText(), QStringLiteral("NaN:NaN"), 10000);
        QVERIFY(player.waitForState(1));
        // Replay now means the new address.
        host.Stop();
        // Stopping and then toggling replays the address that was opened last, not the first one.
        host.TogglePlay();
        QCOMPARE(host.QueryUrl(), MediaFixtures::FlvWithoutDuration());
        QVERIFY(player.waitForState(1));
    }

    void missingDurationShowsNaN()
    {
        PlayerWindow player;
        FlashHost &host = player.host();
        host.OpenUrl(MediaFixtures::FlvWithoutDuration());
        QVERIFY(player.waitForState(1));
        // The total time text shows NaN while TotalSeconds and the combined time text fall back to
        // zero, and they stay that way as playback goes on.
        QCOMPARE(host.QueryTotalTimeText(), QStringLiteral("NaN:NaN"));
        QCOMPARE(host.TotalSeconds(), 0);
        QVERIFY(host.QueryTimeText().endsWith(QStringLiteral("/00:00")));
        QTRY_VERIFY_WITH_TIMEOUT(host.PositionSeconds() >= 1, 10000);
        QVERIFY(host.QueryTimeText().endsWith(QStringLiteral("/00:00")));
    }

    void durationOverHundredMinutes()
    {
        const QString path = LongFlv();
        QVERIFY(!path.isEmpty());
        PlayerWindow player;
        FlashHost &host = player.host();
        host.OpenUrl(path);
        QVERIFY(player.waitForState(1));
        QCOMPARE(host.QueryTotalTimeText(), QStringLiteral("125:03"));
        QCOMPARE(host.TotalSeconds(), 7503);
        host.Seek(6005);
        // A seek to 6005 seconds gives "100:05", so the first four characters show that minutes
        // above 99 keep all three digits.
        QTRY_COMPARE_WITH_TIMEOUT(host.QueryPositionText().left(4), QStringLiteral("100:"), 10000);
        QVERIFY(host.PositionSeconds() >= 6000);
        QVERIFY(host.QueryTimeText().endsWith(QStringLiteral("/125:03")));
    }

    void seekMovesThePosition()
    {
        PlayerWindow player;
        FlashHost &host = player.host();
        host.OpenUrl(MediaFixtures::Flv(8));
        QVERIFY(player.waitForState(1));
        host.Seek(5);
        QTRY_VERIFY_WITH_TIMEOUT(host.PositionSeconds() >= 5, 10000);
        QVERIFY(player.waitForState(1));  // buffer full again after the seek
        host.Seek(1);
        // An upper bound of 2 gives the stream a second of playback after the seek back to 1.
        QTRY_VERIFY_WITH_TIMEOUT(host.PositionSeconds() <= 2, 10000);
    }

    void volumeValuesTravelUnchanged_data()
    {
        QTest::addColumn<int>("volume");
        QTest::addColumn<double>("gain");  // amplitude factor
        // Each row pairs the movie's volume with its amplitude factor, volume divided by 100: 33
        // gives 0.33 and 500 gives 5.0.
        QTest::newRow("silent") << 0 << 0.0;
        QTest::newRow("a third") << 33 << 0.33;
        QTest::newRow("normal") << 100 << 1.0;
        QTest::newRow("five times") << 500 << 5.0;
    }

    void volumeValuesTravelUnchanged()
    {
        QFETCH(int, volume);
        QFETCH(double, gain);
        PlayerWindow player;
        FlashHost &host = player.host();
        host.OpenUrl(MediaFixtures::Flv());
        // The volume is set before the stream has started and checked again after it starts, so an
        // early setting must survive the start.
        host.SetVolume(volume);
        QCOMPARE(player.sound()->getVolume(), double(volume));
        // mpv's volume scale is cubic; the movie's level is linear in amplitude.
        QVERIFY(std::abs(std::pow(MpvVolume(player.stream()) / 100, 3) - gain) < 1e-6);
        QVERIFY(player.waitForState(1));
        QCOMPARE(player.sound()->getVolume(), double(volume));
    }

    void missingLocalFileIsNotFound()
    {
        PlayerWindow player;
        FlashHost &host = player.host();
        const QString missing = MediaFixtures::Directory() + QStringLiteral("/no-such-file.flv");
        host.OpenUrl(missing);
        // A missing local file ends in state 4 with StreamNotFound, while the address is still
        // reported.
        QVERIFY(player.waitForState(4));
        QCOMPARE(host.QueryStreamStatus(), QStringLiteral("NetStream.Play.StreamNotFound"));
        QCOMPARE(host.QueryUrl(), missing);
        host.TogglePlay();  // nothing happens at code 4
        QCOMPARE(host.State(), 4);
        // Opening a real file afterwards must leave state 4 and play as usual.
        host.OpenUrl(MediaFixtures::Flv());
        QVERIFY(player.waitForState(1));
    }

    // A fifo (or a link to one) named like a video is not waited on: nothing writes to it,
    // and the next file plays.
    void fifoIsNotFound()
    {
        QTemporaryDir folder;
        const QString fifo = folder.filePath(QStringLiteral("clip.mp4"));
        // The named pipe has no writer, so anything that opens it for reading and waits would
        // block; the test expects a quick StreamNotFound instead.
        QVERIFY(mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        const QString link = folder.filePath(QStringLiteral("link.flv"));
        QVERIFY(QFile::link(fifo, link));
        PlayerWindow player;
        FlashHost &host = player.host();
        host.OpenUrl(MediaFixtures::Flv());
        QVERIFY(player.waitForState(1));
        // The link is given as a file URL, so both a bare path and a URL that leads to a fifo are
        // covered.
        for (const QString &address : {fifo, QUrl::fromLocalFile(link).toString()}) {
            host.OpenUrl(address);
            QVERIFY(player.waitForState(4));
            QCOMPARE(host.QueryStreamStatus(), QStringLiteral("NetStream.Play.StreamNotFound"));
        }
        // After both failures, the player must still play a normal file.
        host.OpenUrl(MediaFixtures::Flv());
        QVERIFY(player.waitForState(1));
    }
};

// Expands to a main that creates the Qt application and runs every private slot of the class in
// the order they are declared.
QTEST_MAIN(MoviePlaybackTest)
#include "tst_movie_playback.moc"
