// The player makes its mpv core, opens libmpv and shows the movie's GL window only when the
// first address is opened: before that the movie answers as it always did, and the first
// OpenUrl gives the same states and texts as any later one, with the settings given before
// it (volume, smoothing) in force.

#include "player/movie_view.h"
#include "player/net_stream.h"
#include "player/player_control.h"
#include "player_window.h"
#include "tests/support/media_fixtures.h"

#include <QQuickItem>
#include <QtTest>
#include <cmath>
#include <dlfcn.h>
#include <mpv/client.h>

namespace {

bool MpvLibraryLoaded()
{
    void *library = dlopen(QINGLAN_MPV_SONAME, RTLD_NOW | RTLD_NOLOAD);
    if (library)
        dlclose(library);
    return library;
}

MovieView *ViewOf(PlayerWindow &player)
{
    return player.videoArea()->findChild<MovieView *>();
}

bool MpvFlag(PlayerWindow &player, const char *name)
{
    int value = 0;
    mpv_get_property(player.stream()->core()->mpv, name, MPV_FORMAT_FLAG, &value);
    return value;
}

// How many files mpv has been given.
qint64 MpvFiles(PlayerWindow &player)
{
    int64_t count = 0;
    mpv_get_property(player.stream()->core()->mpv, "playlist-count", MPV_FORMAT_INT64, &count);
    return count;
}

// The states and texts of one open of path, played to its end.
QStringList OpenAndPlayThrough(PlayerWindow &player, const QString &path)
{
    FlashHost &host = player.host();
    QStringList seen;
    host.OpenUrl(path);
    seen << QString::number(host.State()) << host.QueryUrl();
    if (!player.waitForState(1))
        return seen << QStringLiteral("never played");
    seen << host.QueryStreamStatus() << host.QueryTotalTimeText() << QString::number(host.TotalSeconds());
    if (!player.waitForState(0))
        return seen << QStringLiteral("never ended");
    seen << host.QueryStreamStatus() << host.QueryTimeText();
    return seen;
}

}  // namespace

class MovieFirstUseTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(!MediaFixtures::Flv().isEmpty());
    }

    // First in this process: nothing else has opened libmpv yet.
    void nothingOfMpvBeforeTheFirstOpen()
    {
        PlayerWindow player;
        QTest::qWait(300);
        FlashHost &host = player.host();
        QCOMPARE(host.State(), 0);
        QCOMPARE(host.QueryTimeText(), QStringLiteral("00:00/00:00"));
        host.TogglePlay();  // nothing loaded: nothing to make a core for
        host.Stop();
        QVERIFY(player.stream());
        QVERIFY(!player.stream()->core());
        QVERIFY(ViewOf(player));
        QVERIFY(!ViewOf(player)->isSceneShown());
        QVERIFY(!MpvLibraryLoaded());

        host.OpenUrl(MediaFixtures::Flv());
        QVERIFY(player.stream()->core());
        QVERIFY(MpvLibraryLoaded());
        QVERIFY(player.waitForState(1));
        QVERIFY(ViewOf(player)->isSceneShown());
    }

    void firstOpenGivesTheSameStatesAndTextsAsALaterOne()
    {
        PlayerWindow player;
        const QStringList first = OpenAndPlayThrough(player, MediaFixtures::Flv());
        const QStringList later = OpenAndPlayThrough(player, MediaFixtures::Flv());
        QCOMPARE(first, later);
        QCOMPARE(first, (QStringList{"5", MediaFixtures::Flv(), "NetStream.Buffer.Full", "00:05", "5",
                                     "NetStream.Play.Stop", "00:05/00:05"}));
    }

    void volumeGivenBeforeTheCoreExistsReachesIt()
    {
        PlayerWindow player;
        player.host().SetVolume(33);
        QVERIFY(!player.stream()->core());
        player.host().OpenUrl(MediaFixtures::Flv());
        QVERIFY(player.stream()->core());
        double volume = -1;
        mpv_get_property(player.stream()->core()->mpv, "volume", MPV_FORMAT_DOUBLE, &volume);
        QVERIFY(std::abs(std::pow(volume / 100, 3) - 0.33) < 1e-6);
        QVERIFY(player.waitForState(1));
    }

    // The core is made, and the file handed to mpv, while the first open is under way: a
    // pause given then holds once the file plays, and the state says so.
    void pauseGivenWhileTheFirstFileOpensHolds_data()
    {
        QTest::addColumn<bool>("fileGivenToMpv");
        QTest::newRow("before mpv has the file") << false;
        QTest::newRow("while mpv loads the file") << true;
    }

    void pauseGivenWhileTheFirstFileOpensHolds()
    {
        QFETCH(bool, fileGivenToMpv);
        PlayerWindow player;
        FlashHost &host = player.host();
        host.OpenUrl(MediaFixtures::Flv());
        if (fileGivenToMpv)
            QTRY_COMPARE(MpvFiles(player), 1);
        else
            QCOMPARE(MpvFiles(player), 0);
        host.TogglePlay();
        QCOMPARE(host.State(), 2);

        QTRY_COMPARE_WITH_TIMEOUT(host.QueryStreamStatus(), QStringLiteral("NetStream.Buffer.Full"), 20000);
        QCOMPARE(host.State(), 2);
        QVERIFY(MpvFlag(player, "pause"));
        QTest::qWait(300);  // the first picture's time comes after the full buffer
        const double pausedAt = player.stream()->time();
        QVERIFY2(pausedAt < 0.2, qPrintable(QString::number(pausedAt)));
        QTest::qWait(600);
        QCOMPARE(player.stream()->time(), pausedAt);
        QCOMPARE(host.State(), 2);

        host.TogglePlay();
        QVERIFY(player.waitForState(1));
        QVERIFY(!MpvFlag(player, "pause"));
        QTRY_VERIFY(player.stream()->time() > pausedAt);
    }

    void seekAndVolumeGivenWhileTheFirstFileOpensTakeEffect()
    {
        PlayerWindow player;
        FlashHost &host = player.host();
        host.OpenUrl(MediaFixtures::Flv());
        host.Seek(3);
        host.SetVolume(27);
        QVERIFY(player.waitForState(1));
        // The seek is made as the file is loaded; mpv may report the start until it lands.
        QTRY_VERIFY2_WITH_TIMEOUT(player.stream()->time() >= 2.9, qPrintable(QString::number(player.stream()->time())),
                                  5000);
        double volume = -1;
        mpv_get_property(player.stream()->core()->mpv, "volume", MPV_FORMAT_DOUBLE, &volume);
        QVERIFY(std::abs(std::pow(volume / 100, 3) - 0.27) < 1e-6);
    }
};

QTEST_MAIN(MovieFirstUseTest)
#include "tst_movie_first_use.moc"
