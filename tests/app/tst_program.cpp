// The real program binary, started as a child process on the test display.

#include "tests/support/media_fixtures.h"
#include "tests/support/process_stat.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The real program, started with arguments on its own runtime directory.
void StartProgram(QProcess &program, const QTemporaryDir &runtime, const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(QINGLAN_PLAYER_BINARY), arguments);
}

}  // namespace

class ProgramTest : public QObject {
    Q_OBJECT

private slots:
    void startsShowsItsWindowAndEndsInOrderWithZero()
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QINGLAN_EXIT_WHEN_SHOWN"), QStringLiteral("1"));
        // A runtime directory of its own: a player the user runs would take the start over.
        QTemporaryDir runtime;
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(QINGLAN_PLAYER_BINARY), {});
        QVERIFY(program.waitForStarted());
        QVERIFY2(program.waitForFinished(60000), "the program did not end");
        const QByteArray output = program.readAllStandardOutput();
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY2(output.contains("main window shown"), output.constData());

        // The movie file lives only while the control loads it.
        const QDir programDirectory = QFileInfo(QStringLiteral(QINGLAN_PLAYER_BINARY)).dir();
        QVERIFY(!programDirectory.exists(QStringLiteral("VAziPlay.Swf")));
    }

    // libmpv and the web engine are loaded when first needed: a started player that has
    // played nothing has neither, and the first file it plays brings libmpv only.
    void loadsMpvAndTheWebEngineOnFirstUse()
    {
        QTemporaryDir runtime;
        QProcess idle;
        StartProgram(idle, runtime, {});
        QVERIFY(idle.waitForStarted());
        // Started; then the time its start-up needs.
        QTRY_VERIFY_WITH_TIMEOUT(ProcessMaps(idle.processId()).contains("libQt6Widgets"), 20000);
        QTest::qWait(3000);
        const QByteArray idleMaps = ProcessMaps(idle.processId());
        QVERIFY(!idleMaps.isEmpty());
        QVERIFY(!idleMaps.contains("libmpv.so"));
        QVERIFY(!idleMaps.contains("libQt6WebEngine"));
        idle.kill();
        idle.waitForFinished();

        QTemporaryDir otherRuntime;
        QProcess playing;
        StartProgram(playing, otherRuntime, {MediaFixtures::Flv()});
        QVERIFY(playing.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(ProcessMaps(playing.processId()).contains("libmpv.so"), 20000);
        QVERIFY(!ProcessMaps(playing.processId()).contains("libQt6WebEngine"));
        playing.kill();
        playing.waitForFinished();
    }

    // Help, version and usage errors end the program before it needs a display.
    void answersHelpVersionAndUnknownOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<QByteArray>("error");
        QTest::newRow("--help") << QStringList{"--help"} << 0
                                << QByteArray("Usage: qinglan-player [OPTION] [FILE-OR-ADDRESS...]\n") << QByteArray();
        QTest::newRow("--version") << QStringList{"--version"} << 0 << QByteArray("qinglan-player 1.0\n")
                                   << QByteArray();
        QTest::newRow("unknown option") << QStringList{"--no-such-option", "x.flv"} << 2 << QByteArray()
                                        << QByteArray("qinglan-player: unknown option '--no-such-option'\n"
                                                      "Usage: qinglan-player [OPTION] [FILE-OR-ADDRESS...]\n");
    }

    void answersHelpVersionAndUnknownOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, output);
        QFETCH(QByteArray, error);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(QINGLAN_PLAYER_BINARY), arguments);
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), exitCode);
        const QByteArray out = program.readAllStandardOutput();
        const QByteArray err = program.readAllStandardError();
        QVERIFY2(out.startsWith(output) && out.isEmpty() == output.isEmpty(), out.constData());
        QVERIFY2(err.startsWith(error) && err.isEmpty() == error.isEmpty(), err.constData());
    }
};

QTEST_GUILESS_MAIN(ProgramTest)
#include "tst_program.moc"
