#include "app_test_main.h"
#include "main_window_fixture.h"
#include "playback_fixture.h"

#include "assets/builtin_addresses.h"
#include "app/greeting_line.h"
#include "app/status_texts.h"
#include "platform/interval_timer.h"
#include "platform/multi_function_bar.h"
#include "tests/support/screen_pixels.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <climits>

namespace {

bool LogoVisible(const FlashControl &logo)
{
    QWidget *widget = logo.HostWindow();
    return widget && widget->width() > 0 && widget->height() > 0;
}

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Addresses that cannot play: a text served as video, and a clip whose transfer breaks off
// after its header, before any picture.
void ServeUnplayable(TestHttpServer &server)
{
    server.serveText("/not-media.flv", "this is no video\n", "video/x-flv");
    const QByteArray clip = FileBytes(MediaFixtures::Flv(5));
    server.route("/broken.flv", [clip](const TestHttpServer::Request &) {
        TestHttpServer::Response response;
        response.contentType = "video/x-flv";
        response.body = clip;
        response.breakOffAfter = 600;
        response.closeAtBreak = true;
        return response;
    });
}

}  // namespace

class StatusTimersTest : public QObject {
    Q_OBJECT

private slots:
    void waitingShowsTheGreetingWithTheLogo()
    {
        MainWindowFixture f;
        MainWindow &w = *f.window;
        QTRY_COMPARE_WITH_TIMEOUT(w.StatusLabel()->text(), GreetingLine(), 5000);
        QCOMPARE(w.ProgressTimer()->Interval(), 0);
        QVERIFY(w.IdleTimer()->IsRunning());
        QVERIFY(LogoVisible(f.logo));
        QVERIFY(!w.MenuItem("FullScreenItem")->isEnabled());
        QVERIFY(!w.MenuItem("PropertiesItem")->isEnabled());
    }

    // On the screen, not only in the widget tree: the logo is over the player's video
    // window until a video plays, and the video's picture shows once the logo is gone.
    void logoShowsOnScreenUntilAVideoPlays()
    {
        ServedMedia media;
        QVERIFY(!media.flv.isEmpty());
        MainWindowFixture f;
        MainWindow &w = *f.window;
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QWidget *logo = f.logo.HostWindow();
        QVERIFY(logo);
        const QRect video(logo->mapToGlobal(QPoint(0, 0)), logo->size());
        // The logo is a dark picture with a bright ring and title; the bare player is black.
        QTRY_VERIFY_WITH_TIMEOUT(DistinctColours(GrabScreen(video)) > 8, 5000);

        f.host.OpenUrl(media.flv);
        QTRY_VERIFY_WITH_TIMEOUT(!LogoVisible(f.logo), 30000);
        // The test pattern: colour bars across the middle of the picture.
        QTRY_VERIFY_WITH_TIMEOUT(DistinctColoursInRow(GrabScreen(video), 0.5) >= 6, 5000);
        QVERIFY(NonBlackShare(GrabScreen(video)) > 0.5);
    }

    void playingThenNotPlaying()
    {
        ServedMedia media;
        QVERIFY(!media.flv.isEmpty());
        MainWindowFixture f;
        MainWindow &w = *f.window;
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        f.host.OpenUrl(media.flv);

        // Playing: the first tick that sees state 1 switches everything.
        QTRY_COMPARE_WITH_TIMEOUT(w.IdleTimer()->Interval(), 0, 30000);
        QVERIFY(!LogoVisible(f.logo));
        QCOMPARE(f.logo.Width(), 0);
        QCOMPARE(f.logo.Height(), 0);
        QVERIFY(w.MenuItem("FullScreenItem")->isEnabled());
        QVERIFY(w.MenuItem("PropertiesItem")->isEnabled());
        QCOMPARE(w.ProgressTimer()->Interval(), 1000);
        QTRY_VERIFY_WITH_TIMEOUT(w.StatusLabel()->text().startsWith(QStringLiteral("视频总时间：")), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(w.SeekBar()->Maximum(), 5, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(w.SeekBar()->Position() >= 1, 10000);
        // Right after a tick: between ticks the position moves on while the line waits.
        QSignalSpy tick(w.ProgressTimer(), &IntervalTimer::tick);
        QVERIFY(tick.wait(3000));
        QCOMPARE(w.StatusLabel()->text(), QStringLiteral("视频总时间：") + f.host.QueryTimeText());

        // Not playing: the greeting again, the logo stays collapsed, full screen stays on.
        f.host.Stop();
        QTRY_COMPARE_WITH_TIMEOUT(w.StatusLabel()->text(), GreetingLine(), 5000);
        QCOMPARE(w.ProgressTimer()->Interval(), 0);
        const int maximum = w.SeekBar()->Maximum();
        const int position = w.SeekBar()->Position();
        QVERIFY(!w.IdleTimer()->IsRunning());
        QTest::qWait(1500);
        QVERIFY(!LogoVisible(f.logo));
        QVERIFY(w.MenuItem("FullScreenItem")->isEnabled());
        QCOMPARE(w.SeekBar()->Maximum(), maximum);
        QCOMPARE(w.SeekBar()->Position(), position);
    }

    // The real welcome clip beside the test program, played by the real player: offline,
    // nothing is served.
    void defaultVideoStartsOnceWhenNothingPlayedWithinTheIdleInterval()
    {
        const QString clip = QCoreApplication::applicationDirPath() + QStringLiteral("/qinglan-welcome.mp4");
        QVERIFY(QFileInfo::exists(clip));
        MainWindowFixture f;
        MainWindow &w = *f.window;
        QCOMPARE(w.IdleTimer()->Interval(), 51000);
        w.IdleTimer()->SetInterval(1500);  // shortened: the behaviour, not the wait, is tested

        QTRY_COMPARE_WITH_TIMEOUT(f.host.Calls(QStringLiteral("OpenUrl")).size(), 1, 10000);
        QCOMPARE(f.host.Calls(QStringLiteral("OpenUrl")), QStringList{"OpenUrl " + clip});
        QCOMPARE(w.IdleTimer()->Interval(), 0);
        QVERIFY(!LogoVisible(f.logo));
        QVERIFY(w.MenuItem("FullScreenItem")->isEnabled());

        // From there on as usual: it plays its five seconds, and it is not started again.
        QTRY_COMPARE_WITH_TIMEOUT(f.host.State(), 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(w.StatusLabel()->text().startsWith(QStringLiteral("视频总时间："))
                                     && w.StatusLabel()->text().endsWith(QStringLiteral("/00:05")),
                                 5000);
        QCOMPARE(w.SeekBar()->Maximum(), 5);
        QVERIFY(!LogoVisible(f.logo));
        QTest::qWait(2000);
        QCOMPARE(f.host.Calls(QStringLiteral("OpenUrl")).size(), 1);
        f.host.Stop();
    }

    void defaultVideoNeverStartsOncePlaybackWasSeen()
    {
        ServedMedia media;
        QVERIFY(!media.flv.isEmpty());
        MainWindowFixture f;
        MainWindow &w = *f.window;
        f.host.OpenUrl(media.flv);
        QTRY_COMPARE_WITH_TIMEOUT(w.IdleTimer()->Interval(), 0, 30000);
        f.host.Stop();
        QTRY_COMPARE_WITH_TIMEOUT(w.StatusLabel()->text(), GreetingLine(), 5000);
        // Stopped for good: nothing starts it again.
        QTest::qWait(1500);
        QVERIFY(!w.IdleTimer()->IsRunning());
        QCOMPARE(f.host.Calls(QStringLiteral("OpenUrl")), QStringList{"OpenUrl " + media.flv});
    }

    // A play that cannot play is told, and the seek bar leaves the previous video's place.
    void failedPlayIsToldUntilTheNextPlayStarts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("not found") << "/missing.flv";
        QTest::newRow("not media") << "/not-media.flv";
        QTest::newRow("broken off before any picture") << "/broken.flv";
    }
    void failedPlayIsToldUntilTheNextPlayStarts()
    {
        QFETCH(QString, path);
        ServedMedia media;
        QVERIFY(!media.flv.isEmpty());
        ServeUnplayable(media.server);
        MainWindowFixture f;
        MainWindow &w = *f.window;
        f.host.OpenUrl(media.flv);
        QTRY_VERIFY_WITH_TIMEOUT(w.SeekBar()->Position() >= 1, 30000);

        f.host.OpenUrl(media.server.url(path));
        QTRY_COMPARE_WITH_TIMEOUT(w.StatusLabel()->text(), CannotPlayText(), 10000);
        QCOMPARE(w.SeekBar()->Position(), 0);
        QCOMPARE(w.ProgressTimer()->Interval(), 0);
        // Through later ticks, stopped or not.
        f.host.Stop();
        QSignalSpy ticks(w.StateTimer(), &IntervalTimer::tick);
        QVERIFY(ticks.wait(3000));
        QVERIFY(ticks.wait(3000));
        QCOMPARE(w.StatusLabel()->text(), CannotPlayText());

        // The next play ends it.
        f.host.OpenUrl(media.flv);
        QTRY_VERIFY_WITH_TIMEOUT(w.StatusLabel()->text().startsWith(TimeTextPrefix()), 30000);
        f.host.Stop();
    }

    void addressThatCannotPlayKeepsTheLogo()
    {
        TestHttpServer server;
        MainWindowFixture f;
        MainWindow &w = *f.window;
        f.host.OpenUrl(server.url(QStringLiteral("/missing.flv")));
        QTRY_COMPARE_WITH_TIMEOUT(f.host.State(), 4, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(w.StatusLabel()->text(), CannotPlayText(), 5000);
        QVERIFY(w.IdleTimer()->IsRunning());
        QVERIFY(LogoVisible(f.logo));
    }

    // The default video is not something the user asked for: its failure is not told.
    void failingDefaultVideoKeepsTheGreeting()
    {
        TestHttpServer server;
        const QString savedDefault = BuiltinAddresses::DefaultVideoUrl();
        BuiltinAddresses::DefaultVideoUrl() = server.url(QStringLiteral("/missing.flv"));
        MainWindowFixture f;
        MainWindow &w = *f.window;
        w.IdleTimer()->SetInterval(1000);
        QTRY_COMPARE_WITH_TIMEOUT(f.host.Calls(QStringLiteral("OpenUrl")).size(), 1, 10000);
        BuiltinAddresses::DefaultVideoUrl() = savedDefault;
        QTRY_COMPARE_WITH_TIMEOUT(f.host.State(), 4, 10000);
        QSignalSpy ticks(w.StateTimer(), &IntervalTimer::tick);
        QVERIFY(ticks.wait(3000));
        QVERIFY(ticks.wait(3000));
        QCOMPARE(w.StatusLabel()->text(), GreetingLine());
    }

    // A duration far past the int range: the bar's range stays sound.
    void absurdDurationKeepsTheSeekBarsMinimum()
    {
        const QString file = MediaFixtures::Flv(5);
        QVERIFY(!file.isEmpty());
        MainWindowFixture f;
        MainWindow &w = *f.window;
        // An edit list may give its one part any length: the player then reports that.
        f.host.OpenUrl(QStringLiteral("edl://%1,0,10000000000000").arg(file));
        QTRY_COMPARE_WITH_TIMEOUT(w.SeekBar()->Maximum(), INT_MAX, 30000);
        QCOMPARE(w.SeekBar()->Minimum(), 0);
        QCOMPARE(f.host.TotalSeconds(), INT_MAX);
        f.host.Stop();
    }
};

QL_APP_TEST_MAIN(StatusTimersTest)
#include "tst_status_timers.moc"
