// The player on a session bus of the test's own: the media controls driven by playerctl,
// the screensaver held off through a screensaver service of the test, and the player
// without any session bus. The program runs in child processes (this binary with
// "--program").

#include "program_child.h"

#include "tests/support/media_fixtures.h"
#include "tests/support/private_session_bus.h"
#include "tests/support/test_http_server.h"

#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <limits>
#include <memory>

namespace {

using ProgramChild::Player;

const QString Service = QStringLiteral("org.mpris.MediaPlayer2.qinglan_player");
const QString ObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString PlayerInterfaceName = QStringLiteral("org.mpris.MediaPlayer2.Player");

QString Lines(Player &player)
{
    return player.Lines().join(QLatin1Char('\n'));
}

// The last value a child reported for what ("state", "volume"); -1 before any.
int LastReported(Player &player, const QString &what)
{
    const QStringList lines = player.Lines().filter(QRegularExpression(QStringLiteral("^") + what + QStringLiteral(" ")));
    return lines.isEmpty() ? -1 : lines.last().section(QLatin1Char(' '), 1).toInt();
}

// Waits, with the test's event loop running, until the child's last report of what is value.
bool WaitForReported(Player &player, const QString &what, int value, int timeoutMs = 15000)
{
    return QTest::qWaitFor([&] { return LastReported(player, what) == value; }, timeoutMs);
}

bool WaitForLine(Player &player, const QString &line, int timeoutMs = 60000)
{
    return QTest::qWaitFor([&] { return player.Saw(line); }, timeoutMs);
}

// Records what the player says on the bus: PropertiesChanged of the player interface.
class PropertiesRecorder : public QObject {
    Q_OBJECT

public:
    QList<QVariantMap> changes;

public slots:
    void OnPropertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &)
    {
        if (interface == QLatin1String("org.mpris.MediaPlayer2.Player"))
            changes << changed;
    }
};

// Records the player's Seeked signals, in microseconds.
class SeekedRecorder : public QObject {
    Q_OBJECT

public:
    QList<qlonglong> positions;

public slots:
    void OnSeeked(qlonglong position) { positions << position; }
};

}  // namespace

// A screensaver service of the test: hands out cookies and records Inhibit and UnInhibit.
class ScreenSaverRecorder : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    QStringList calls;  // "Inhibit <application> <reason> -> <cookie>", "UnInhibit <cookie>"
    QList<uint> held;

public slots:
    uint Inhibit(const QString &application, const QString &reason)
    {
        const uint cookie = m_next++;
        held << cookie;
        calls << QStringLiteral("Inhibit %1 %2 -> %3").arg(application, reason).arg(cookie);
        return cookie;
    }
    void UnInhibit(uint cookie)
    {
        held.removeAll(cookie);
        calls << QStringLiteral("UnInhibit %1").arg(cookie);
    }

private:
    uint m_next = 7;
};

class MediaControlsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<PrivateSessionBus> m_bus;
    QTemporaryDir m_home;
    QString m_longClip;
    QString m_shortClip;

    // A player child on the private bus, playing clip (none when it is empty).
    std::unique_ptr<Player> StartPlayer(const QString &clip, const QString &runtime)
    {
        return StartPlayer(clip.isEmpty() ? QStringList{} : QStringList{clip}, runtime);
    }

    // A player child on the private bus, playing clips one after another.
    std::unique_ptr<Player> StartPlayer(const QStringList &clips, const QString &runtime)
    {
        const QByteArray suiteBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus->Address().toUtf8());
        auto player = std::make_unique<Player>(QCoreApplication::applicationFilePath(), clips, runtime);
        qputenv("DBUS_SESSION_BUS_ADDRESS", suiteBus);
        return player;
    }

    QString PlayerCtl(const QStringList &arguments, int *exitCode = nullptr)
    {
        return m_bus->Run(QStringLiteral("playerctl"), QStringList{QStringLiteral("-p"), QStringLiteral("qinglan_player")} + arguments,
                          exitCode);
    }

    // A method call or property write on the player's object, by dbus-send.
    void DBusSend(const QStringList &arguments)
    {
        int exitCode = -1;
        m_bus->Run(QStringLiteral("dbus-send"),
                   QStringList{"--session", "--print-reply", "--dest=" + Service, ObjectPath} + arguments, &exitCode);
        QCOMPARE(exitCode, 0);
    }

    bool WaitForStatus(const QString &status)
    {
        return QTest::qWaitFor([&] { return PlayerCtl({QStringLiteral("status")}) == status; }, 15000);
    }

private slots:
    void initTestCase()
    {
        m_longClip = MediaFixtures::Make(QStringLiteral("long clip.mp4"), 20,
                                         {"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "25",
                                          "-c:a", "aac", "-b:a", "64k", "-f", "mp4"});
        m_shortClip = MediaFixtures::Mp4(3);
        QVERIFY(!m_longClip.isEmpty());
        QVERIFY(!m_shortClip.isEmpty());
        // Resume positions of the players go to a folder of the test's own.
        QVERIFY(m_home.isValid());
        qputenv("XDG_STATE_HOME", m_home.filePath(QStringLiteral("state")).toUtf8());
        // The suite runs without a session bus (its address reaches none); this test starts its own.
        m_bus = std::make_unique<PrivateSessionBus>();
        QVERIFY2(!m_bus->Address().isEmpty(), "dbus-daemon did not start");
        QVERIFY(m_bus->Connection().isConnected());
    }

    void cleanupTestCase()
    {
        m_bus.reset();
    }

    void playerctlSeesStatusAndDrivesPlayback()
    {
        QTemporaryDir runtime;
        auto player = StartPlayer(m_longClip, runtime.path());
        QVERIFY2(WaitForLine(*player, "playing " + m_longClip), qPrintable(Lines(*player)));

        QCOMPARE(PlayerCtl({"-l"}, nullptr), QStringLiteral("qinglan_player"));
        QVERIFY(WaitForStatus("Playing"));

        PropertiesRecorder recorder;
        QDBusConnection bus = m_bus->Connection();
        QVERIFY(bus.connect(QString(), ObjectPath, "org.freedesktop.DBus.Properties", "PropertiesChanged",
                            &recorder, SLOT(OnPropertiesChanged(QString, QVariantMap, QStringList))));

        PlayerCtl({"pause"});
        QVERIFY2(WaitForReported(*player, "state", 2), qPrintable(Lines(*player)));
        QVERIFY(WaitForStatus("Paused"));
        QVERIFY(QTest::qWaitFor([&] {
            for (const QVariantMap &changed : recorder.changes)
                if (changed.value("PlaybackStatus").toString() == QLatin1String("Paused"))
                    return true;
            return false;
        }, 5000));

        PlayerCtl({"play-pause"});
        QVERIFY2(QTest::qWaitFor([&] { const int s = LastReported(*player, "state"); return s == 1 || s == 5; }, 15000),
                 qPrintable(Lines(*player)));
        QVERIFY(WaitForStatus("Playing"));
        PlayerCtl({"play-pause"});
        QVERIFY2(WaitForReported(*player, "state", 2), qPrintable(Lines(*player)));

        PlayerCtl({"stop"});
        QVERIFY2(WaitForReported(*player, "state", 0), qPrintable(Lines(*player)));
        QVERIFY(WaitForStatus("Stopped"));

        // Play after stop plays the same address again, as the menu's play/pause does.
        PlayerCtl({"play"});
        QVERIFY(WaitForStatus("Playing"));
    }

    // A fresh player opens its first file (and makes its mpv core) while the desktop already
    // says Playing: a pause given then holds once the file plays, and everyone agrees on it.
    void pauseRightAfterTheFirstOpenHolds()
    {
        QTemporaryDir runtime;
        auto player = StartPlayer(QString(), runtime.path());
        QVERIFY2(WaitForLine(*player, "shown"), qPrintable(Lines(*player)));
        PlayerCtl({"open", QUrl::fromLocalFile(m_longClip).toString()});
        QVERIFY(WaitForStatus("Playing"));
        PlayerCtl({"pause"});
        QVERIFY(WaitForStatus("Paused"));
        QVERIFY2(WaitForReported(*player, "state", 2), qPrintable(Lines(*player)));
        QTest::qWait(2000);  // the file has long started by now
        QCOMPARE(LastReported(*player, "state"), 2);
        // Its picture is shown, not the logo, and the status line tells its time.
        QVERIFY2(WaitForLine(*player, "logo collapsed", 5000), qPrintable(Lines(*player)));
        QVERIFY2(WaitForLine(*player, "status 视频总时间：00:00/00:20", 5000), qPrintable(Lines(*player)));
        QCOMPARE(PlayerCtl({"status"}), QStringLiteral("Paused"));
        const double at = PlayerCtl({"position"}).toDouble();
        QTest::qWait(1000);
        QCOMPARE(PlayerCtl({"position"}).toDouble(), at);
        QVERIFY2(at < 1, qPrintable(QString::number(at)));

        PlayerCtl({"play"});
        QVERIFY(WaitForStatus("Playing"));
        QVERIFY(QTest::qWaitFor([&] { return PlayerCtl({"position"}).toDouble() > at; }, 5000));
    }

    // A file whose name holds XML's special characters is told to the desktop as it is,
    // never in the bridge's escaped form.
    void metadataNamesTheFileAsItIs()
    {
        QTemporaryDir runtime, folder;
        const QString clip = folder.filePath(QStringLiteral("Tom & Jerry's <1>.mp4"));
        // Long enough to be still playing when a slow start registers with the bus.
        QVERIFY(QFile::copy(m_longClip, clip));
        auto player = StartPlayer(clip, runtime.path());
        QVERIFY(WaitForStatus("Playing"));
        QCOMPARE(PlayerCtl({"metadata", "xesam:title"}), QStringLiteral("Tom & Jerry's <1>.mp4"));
        QCOMPARE(PlayerCtl({"metadata", "xesam:url"}), QUrl::fromLocalFile(clip).toString(QUrl::FullyEncoded));
    }

    void positionLengthAndVolume()
    {
        QTemporaryDir runtime;
        auto player = StartPlayer(m_longClip, runtime.path());
        QVERIFY2(WaitForLine(*player, "playing " + m_longClip), qPrintable(Lines(*player)));

        QVERIFY(QTest::qWaitFor([&] { return PlayerCtl({"metadata", "mpris:length"}) == QLatin1String("20000000"); }, 10000));
        QCOMPARE(PlayerCtl({"metadata", "xesam:title"}), QStringLiteral("long clip.mp4"));
        QCOMPARE(PlayerCtl({"metadata", "xesam:url"}), QUrl::fromLocalFile(m_longClip).toString(QUrl::FullyEncoded));

        PlayerCtl({"position", "12"});
        bool ok = false;
        double position = 0;
        QVERIFY(QTest::qWaitFor([&] {
            position = PlayerCtl({"position"}).toDouble(&ok);
            return ok && position >= 12;
        }, 5000));
        QVERIFY2(position < 16, qPrintable(QString::number(position)));

        // A relative seek back; past the end is ignored (there is no next track).
        PlayerCtl({"position", "10-"});
        QVERIFY(QTest::qWaitFor([&] { return PlayerCtl({"position"}).toDouble() < 8; }, 5000));
        PlayerCtl({"position", "60+"});
        QTest::qWait(1500);
        QVERIFY(PlayerCtl({"position"}).toDouble() < 12);
        QCOMPARE(LastReported(*player, "state") == 0, false);

        QVERIFY2(WaitForReported(*player, "volume", 50), qPrintable(Lines(*player)));
        QCOMPARE(PlayerCtl({"volume"}).toDouble(), 0.5);
        PlayerCtl({"volume", "2.0"});
        QVERIFY2(WaitForReported(*player, "volume", 200), qPrintable(Lines(*player)));
        QCOMPARE(PlayerCtl({"volume"}).toDouble(), 2.0);
        PlayerCtl({"volume", "9"});
        QVERIFY2(WaitForReported(*player, "volume", 500), qPrintable(Lines(*player)));
    }

    // Numbers that would wrap around or mean nothing are not acted on: a volume that is
    // no number, a seek or position past what the player can reach (here on a stream that
    // declares no length, where no end is known to hold them back).
    void numbersOutOfRangeNeverWrapAround()
    {
        QTemporaryDir runtime;
        const QString clip = MediaFixtures::FlvWithoutDuration(20);
        auto player = StartPlayer(clip, runtime.path());
        QVERIFY2(WaitForLine(*player, "playing " + clip), qPrintable(Lines(*player)));
        QVERIFY2(WaitForReported(*player, "volume", 50), qPrintable(Lines(*player)));

        QDBusInterface controls(Service, ObjectPath, "org.mpris.MediaPlayer2.Player", m_bus->Connection());
        for (const char *volume : {"nan", "inf", "-inf", "0.7"}) {
            DBusSend({"org.freedesktop.DBus.Properties.Set", "string:org.mpris.MediaPlayer2.Player", "string:Volume",
                      QStringLiteral("variant:double:") + QLatin1String(volume)});
            // The write is done when dbus-send has its reply.
            QCOMPARE(controls.property("Volume").toDouble(), volume == QLatin1String("0.7") ? 0.7 : 0.5);
        }
        QVERIFY2(WaitForReported(*player, "volume", 70), qPrintable(Lines(*player)));

        PlayerCtl({"position", "10"});
        QVERIFY(QTest::qWaitFor([&] { return PlayerCtl({"position"}).toDouble() >= 10; }, 10000));
        PlayerCtl({"pause"});
        QVERIFY(WaitForStatus("Paused"));
        const qlonglong paused = controls.property("Position").toLongLong();
        const QString track = qdbus_cast<QVariantMap>(controls.property("Metadata"))
                                  .value("mpris:trackid").value<QDBusObjectPath>().path();
        QVERIFY(paused >= 10000000);
        QVERIFY(track.startsWith("/cn/"));
        QCOMPARE(controls.property("Metadata").toMap().contains("mpris:length"), false);

        SeekedRecorder seeked;
        QVERIFY(m_bus->Connection().connect(QString(), ObjectPath, "org.mpris.MediaPlayer2.Player", "Seeked",
                                            &seeked, SLOT(OnSeeked(qlonglong))));
        const QString max = QString::number(std::numeric_limits<qint64>::max());
        DBusSend({"org.mpris.MediaPlayer2.Player.Seek", "int64:" + max});
        DBusSend({"org.mpris.MediaPlayer2.Player.SetPosition", "objpath:" + track, "int64:" + max});
        DBusSend({"org.mpris.MediaPlayer2.Player.Seek", "int64:-1000000"});
        // Signals keep their order: once the last seek is told, none came before it.
        QVERIFY(QTest::qWaitFor([&] { return !seeked.positions.isEmpty(); }, 10000));
        QCOMPARE(seeked.positions, QList<qlonglong>{paused - 1000000});
        QVERIFY(QTest::qWaitFor([&] { return controls.property("Position").toLongLong() == paused - 1000000; }, 10000));
    }

    // Only the schemes SupportedUriSchemes names are opened; the player's own synthetic
    // inputs could write any file of the user's.
    void openIgnoresSchemesItDoesNotAdvertise()
    {
        QTemporaryDir runtime;
        auto player = StartPlayer(m_longClip, runtime.path());
        QVERIFY2(WaitForLine(*player, "playing " + m_longClip), qPrintable(Lines(*player)));
        QDBusInterface root(Service, ObjectPath, "org.mpris.MediaPlayer2", m_bus->Connection());
        QCOMPARE(root.property("SupportedUriSchemes").toStringList(), QStringList({"file", "http", "https"}));

        const QString victim = runtime.filePath("notes.txt");
        QFile notes(victim);
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("kept");
        notes.close();
        PlayerCtl({"open", "av://lavfi:anullsrc,ametadata=mode=print:file=" + victim});
        // dbus-send passes them as they are (playerctl makes a file address of what exists).
        for (const QString &uri : QStringList{"lavfi://anullsrc", "edl://" + m_shortClip, "file://elsewhere.example" + m_shortClip,
                                               "ftp://127.0.0.1/clip.mp4", "http:" + m_shortClip,
                                               "file:av://lavfi:anullsrc,ametadata=mode=print:file=" + victim})
            DBusSend({"org.mpris.MediaPlayer2.Player.OpenUri", "string:" + uri});

        // Over http the file plays, after every refused one was ignored.
        TestHttpServer server;
        server.serveFile("/clip.mp4", m_shortClip, "video/mp4");
        const QString web = server.url("/clip.mp4");
        PlayerCtl({"open", web});
        QVERIFY2(WaitForLine(*player, "playing " + web), qPrintable(Lines(*player)));
        QVERIFY2(player->Lines().filter(QRegularExpression("^opened ")) == QStringList({"opened " + m_longClip, "opened " + web}),
                 qPrintable(Lines(*player)));
        QVERIFY(notes.open(QIODevice::ReadOnly));
        QCOMPARE(notes.readAll(), QByteArray("kept"));
    }

    void openPlaysASecondFileAndIdentityIsTold()
    {
        QTemporaryDir runtime;
        auto player = StartPlayer(m_longClip, runtime.path());
        QVERIFY2(WaitForLine(*player, "playing " + m_longClip), qPrintable(Lines(*player)));

        PlayerCtl({"open", QUrl::fromLocalFile(m_shortClip).toString()});
        QVERIFY2(WaitForLine(*player, "playing " + m_shortClip), qPrintable(Lines(*player)));
        QVERIFY(QTest::qWaitFor([&] { return PlayerCtl({"metadata", "xesam:title"}) == QFileInfo(m_shortClip).fileName(); }, 5000));

        QDBusInterface root(Service, ObjectPath, "org.mpris.MediaPlayer2", m_bus->Connection());
        QCOMPARE(root.property("Identity").toString(), QStringLiteral("青岚播放器"));
        QCOMPARE(root.property("DesktopEntry").toString(), QStringLiteral("qinglan-player"));
        QDBusInterface controls(Service, ObjectPath, "org.mpris.MediaPlayer2.Player", m_bus->Connection());
        QCOMPARE(controls.property("CanGoNext").toBool(), false);
        QCOMPARE(controls.property("CanGoPrevious").toBool(), false);
    }

    // Quit ends the program in order, without the menu's question.
    // A play queue of two: next and previous stop at its ends until the whole list loops,
    // and the desktop hears what it can do as it changes.
    void playerctlMovesThroughTheQueueAndSetsTheLoop()
    {
        QTemporaryDir runtime;
        auto player = StartPlayer(QStringList{m_longClip, m_shortClip}, runtime.path());
        QVERIFY2(WaitForLine(*player, "playing " + m_longClip), qPrintable(Lines(*player)));
        QDBusInterface controls(Service, ObjectPath, "org.mpris.MediaPlayer2.Player", m_bus->Connection());
        QVERIFY(QTest::qWaitFor([&] { return controls.property("CanGoNext").toBool(); }, 5000));
        QCOMPARE(controls.property("CanGoPrevious").toBool(), false);
        QCOMPARE(PlayerCtl({"loop"}), QStringLiteral("None"));
        QVERIFY(QTest::qWaitFor([&] { return PlayerCtl({"metadata", "xesam:title"}) == QLatin1String("long clip.mp4"); }, 5000));

        PropertiesRecorder recorder;
        QVERIFY(m_bus->Connection().connect(QString(), ObjectPath, "org.freedesktop.DBus.Properties", "PropertiesChanged",
                                            &recorder, SLOT(OnPropertiesChanged(QString, QVariantMap, QStringList))));
        PlayerCtl({"next"});
        QVERIFY2(WaitForLine(*player, "playing " + m_shortClip), qPrintable(Lines(*player)));
        QVERIFY(QTest::qWaitFor([&] { return PlayerCtl({"metadata", "xesam:title"}) == QFileInfo(m_shortClip).fileName(); }, 5000));
        QVERIFY(QTest::qWaitFor([&] {
            for (const QVariantMap &changed : recorder.changes)
                if (changed.contains("CanGoNext") && !changed.value("CanGoNext").toBool()
                    && changed.value("CanGoPrevious").toBool())
                    return true;
            return false;
        }, 5000));
        // At the last: there is no next.
        PlayerCtl({"next"});
        QTest::qWait(500);
        QVERIFY2(!player->Saw("open count 3"), qPrintable(Lines(*player)));

        PlayerCtl({"loop", "Playlist"});
        QVERIFY(QTest::qWaitFor([&] { return PlayerCtl({"loop"}) == QLatin1String("Playlist"); }, 5000));
        QVERIFY(controls.property("CanGoNext").toBool());
        PlayerCtl({"next"});  // round to the first
        QVERIFY2(WaitForLine(*player, "open count 3"), qPrintable(Lines(*player)));
        QCOMPARE(player->Lines().filter(QRegularExpression("^opened ")).last(), "opened " + m_longClip);
        PlayerCtl({"previous"});  // and back round to the last
        QVERIFY2(WaitForLine(*player, "open count 4"), qPrintable(Lines(*player)));
        QCOMPARE(player->Lines().filter(QRegularExpression("^opened ")).last(), "opened " + m_shortClip);

        PlayerCtl({"loop", "Track"});
        QVERIFY(QTest::qWaitFor([&] { return PlayerCtl({"loop"}) == QLatin1String("Track"); }, 5000));
        controls.setProperty("LoopStatus", QStringLiteral("Sideways"));  // not a loop status
        QCOMPARE(PlayerCtl({"loop"}), QStringLiteral("Track"));
        PlayerCtl({"loop", "None"});
        QVERIFY(QTest::qWaitFor([&] { return PlayerCtl({"loop"}) == QLatin1String("None"); }, 5000));
        QVERIFY(!controls.property("CanGoNext").toBool());
    }

    QVariant PlayerProperty(const QString &name)
    {
        QDBusInterface properties(Service, ObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"), m_bus->Connection());
        const QDBusMessage reply = properties.call(QStringLiteral("Get"), PlayerInterfaceName, name);
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }

    void SetPlayerProperty(const QString &name, const QVariant &value)
    {
        QDBusInterface properties(Service, ObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"), m_bus->Connection());
        properties.call(QStringLiteral("Set"), PlayerInterfaceName, name, QVariant::fromValue(QDBusVariant(value)));
    }

    // The speed is the bus's Rate, both ways, within MinimumRate and MaximumRate; other
    // rates change nothing, and playerctl still drives the faster playback.
    void rateIsTheSpeed()
    {
        QTemporaryDir runtime;
        auto player = StartPlayer(m_longClip, runtime.path());
        QVERIFY2(WaitForLine(*player, "playing " + m_longClip), qPrintable(Lines(*player)));
        QVERIFY(WaitForStatus("Playing"));
        QCOMPARE(PlayerProperty("Rate").toDouble(), 1.0);
        QCOMPARE(PlayerProperty("MinimumRate").toDouble(), 0.25);
        QCOMPARE(PlayerProperty("MaximumRate").toDouble(), 4.0);

        PropertiesRecorder recorder;
        QVERIFY(m_bus->Connection().connect(QString(), ObjectPath, "org.freedesktop.DBus.Properties", "PropertiesChanged",
                                            &recorder, SLOT(OnPropertiesChanged(QString, QVariantMap, QStringList))));
        SetPlayerProperty("Rate", 2.0);
        QVERIFY2(WaitForReported(*player, "speed", 200), qPrintable(Lines(*player)));
        QCOMPARE(PlayerProperty("Rate").toDouble(), 2.0);
        QVERIFY(QTest::qWaitFor([&] {
            for (const QVariantMap &changed : recorder.changes)
                if (changed.value("Rate").toDouble() == 2.0)
                    return true;
            return false;
        }, 5000));
        for (double refused : {0.0, 0.1, 8.0, -1.0})
            SetPlayerProperty("Rate", refused);
        QCOMPARE(PlayerProperty("Rate").toDouble(), 2.0);
        QCOMPARE(LastReported(*player, "speed"), 200);

        PlayerCtl({"pause"});
        QVERIFY(WaitForStatus("Paused"));
        PlayerCtl({"play"});
        QVERIFY(WaitForStatus("Playing"));
        QCOMPARE(PlayerProperty("Rate").toDouble(), 2.0);
    }

    // A long video left by quitting goes on where it was in the next start, which says so.
    void quittingKeepsTheLongVideosPlace()
    {
        const QString clip = MediaFixtures::TenMinutes();
        QVERIFY(!clip.isEmpty());
        {
            QTemporaryDir runtime;
            auto player = StartPlayer(clip, runtime.path());
            QVERIFY2(WaitForLine(*player, "playing " + clip), qPrintable(Lines(*player)));
            QVERIFY(QTest::qWaitFor([&] { return !PlayerCtl({"metadata", "mpris:length"}).isEmpty(); }, 10000));
            PlayerCtl({"position", "200"});
            QVERIFY(QTest::qWaitFor([&] { return PlayerCtl({"position"}).toDouble() >= 200; }, 10000));
            m_bus->Connection().asyncCall(QDBusMessage::createMethodCall(Service, ObjectPath, "org.mpris.MediaPlayer2", "Quit"));
            QVERIFY(QTest::qWaitFor([&] { return player->process.state() == QProcess::NotRunning; }, 15000));
        }
        QTemporaryDir runtime;
        auto player = StartPlayer(clip, runtime.path());
        QVERIFY2(WaitForLine(*player, QStringLiteral("status 从 03:20 继续播放")), qPrintable(Lines(*player)));
        QVERIFY(QTest::qWaitFor([&] { return PlayerCtl({"position"}).toDouble() >= 199; }, 5000));
    }

    void quitEndsTheProgram()
    {
        QTemporaryDir runtime;
        auto player = StartPlayer(m_shortClip, runtime.path());
        QVERIFY2(WaitForLine(*player, "shown"), qPrintable(Lines(*player)));
        QVERIFY(QTest::qWaitFor([&] { return m_bus->Connection().interface()->isServiceRegistered(Service).value(); }, 10000));
        m_bus->Connection().asyncCall(QDBusMessage::createMethodCall(Service, ObjectPath, "org.mpris.MediaPlayer2", "Quit"));
        QVERIFY(QTest::qWaitFor([&] { return player->process.state() == QProcess::NotRunning; }, 15000));
        QCOMPARE(player->process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(player->process.exitCode(), 0);
    }

    void screenSaverHeldOnlyWhilePlaying()
    {
        ScreenSaverRecorder screenSaver;
        QDBusConnection bus = m_bus->Connection();
        QVERIFY(bus.registerObject("/org/freedesktop/ScreenSaver", &screenSaver, QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService("org.freedesktop.ScreenSaver"));
        const auto cleanUp = qScopeGuard([&] {
            bus.unregisterService("org.freedesktop.ScreenSaver");
            bus.unregisterObject("/org/freedesktop/ScreenSaver");
        });
        const auto waitHeld = [&](int count) {
            return QTest::qWaitFor([&] { return screenSaver.held.size() == count; }, 10000);
        };
        const auto inhibits = [&] { return screenSaver.calls.filter(QRegularExpression("^Inhibit ")).size(); };

        QTemporaryDir runtime;
        auto player = StartPlayer(m_longClip, runtime.path());
        QVERIFY2(WaitForLine(*player, "playing " + m_longClip), qPrintable(Lines(*player)));
        QVERIFY2(waitHeld(1), qPrintable(screenSaver.calls.join('\n')));
        QCOMPARE(screenSaver.calls.first(), QStringLiteral("Inhibit qinglan-player 播放视频 -> 7"));
        QTest::qWait(2500);  // two more state polls while playing: still the one inhibit
        QCOMPARE(inhibits(), 1);

        PlayerCtl({"pause"});
        QVERIFY2(waitHeld(0), qPrintable(screenSaver.calls.join('\n')));
        QCOMPARE(screenSaver.calls.last(), QStringLiteral("UnInhibit 7"));
        PlayerCtl({"play"});
        QVERIFY2(waitHeld(1), qPrintable(screenSaver.calls.join('\n')));
        PlayerCtl({"stop"});
        QVERIFY2(waitHeld(0), qPrintable(screenSaver.calls.join('\n')));
        PlayerCtl({"play"});
        QVERIFY2(waitHeld(1), qPrintable(screenSaver.calls.join('\n')));
        QCOMPARE(inhibits(), 3);

        // Exit gives the inhibit back before the process ends.
        bus.asyncCall(QDBusMessage::createMethodCall(Service, ObjectPath, "org.mpris.MediaPlayer2", "Quit"));
        QVERIFY(QTest::qWaitFor([&] { return player->process.state() == QProcess::NotRunning; }, 15000));
        QVERIFY2(screenSaver.held.isEmpty(), qPrintable(screenSaver.calls.join('\n')));
        QCOMPARE(screenSaver.calls.size(), 6);

        // A clip that plays to its end: held, then released at the end.
        screenSaver.calls.clear();
        QTemporaryDir runtime2;
        auto shortPlayer = StartPlayer(m_shortClip, runtime2.path());
        QVERIFY2(WaitForLine(*shortPlayer, "playing " + m_shortClip), qPrintable(Lines(*shortPlayer)));
        QVERIFY2(waitHeld(1), qPrintable(screenSaver.calls.join('\n')));
        QVERIFY2(WaitForReported(*shortPlayer, "state", 0), qPrintable(Lines(*shortPlayer)));
        QVERIFY2(waitHeld(0), qPrintable(screenSaver.calls.join('\n')));
        QCOMPARE(screenSaver.calls.size(), 2);
    }

    // Without a session bus the player plays as before and says nothing about it.
    void withoutASessionBusThePlayerRunsSilently()
    {
        QTemporaryDir runtime;
        Player player(QCoreApplication::applicationFilePath(), {m_shortClip}, runtime.path());
        QVERIFY2(player.WaitFor("playing " + m_shortClip), qPrintable(Lines(player)));
        player.process.kill();
        player.process.waitForFinished(5000);
        const QString errors = QString::fromLocal8Bit(player.process.readAllStandardError());
        static const QRegularExpression busWords(QStringLiteral("bus|mpris|screensaver"),
                                                 QRegularExpression::CaseInsensitiveOption);
        QVERIFY2(!errors.contains(busWords), qPrintable(errors));
    }
};

int main(int argc, char **argv)
{
    int result = 0;
    if (ProgramChild::RunIfAsked(argc, argv, &result))
        return result;
    QCoreApplication application(argc, argv);
    MediaControlsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_media_controls.moc"
