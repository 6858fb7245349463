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
};

QTEST_MAIN(MovieFirstUseTest)
#include "tst_movie_first_use.moc"
