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
    // Starts from the full system environment, so the display and library settings reach the
    // child; only XDG_RUNTIME_DIR is replaced.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Each caller passes its own temporary directory so that, as in the first test, a player the
    // user runs cannot take the start over.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    program.setProcessEnvironment(environment);
    // The child's stderr goes straight to the test's log, and only stdout stays readable through
    // the QProcess.
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Returns without waiting, so callers must call waitForStarted themselves.
    program.start(QStringLiteral(QINGLAN_PLAYER_BINARY), arguments);
}

}  // namespace

// Each test runs the built binary as a child process and judges it from outside: by its exit
// status and code, its stdout and stderr, or the libraries mapped into it.
class ProgramTest : public QObject {
    Q_OBJECT

private slots:
    void startsShowsItsWindowAndEndsInOrderWithZero()
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With this set to "1", the test expects the program to exit by itself with code 0 after
        // printing "main window shown".
        environment.insert(QStringLiteral("QINGLAN_EXIT_WHEN_SHOWN"), QStringLiteral("1"));
        // A runtime directory of its own: a player the user runs would take the start over.
        QTemporaryDir runtime;
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(QINGLAN_PLAYER_BINARY), {});
        QVERIFY(program.waitForStarted());
        // Sixty seconds leaves room for a slow start; on timeout the message says the program
        // never ended.
        QVERIFY2(program.waitForFinished(60000), "the program did not end");
        const QByteArray output = program.readAllStandardOutput();
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY2(output.contains("main window shown"), output.constData());

        // The movie file lives only while the control loads it.
        const QDir programDirectory = QFileInfo(QStringLiteral(QINGLAN_PLAYER_BINARY)).dir();
        // This is checked after exit, so the file must be gone by then and not left beside the
        // binary.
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
        // An empty maps read would let both absence checks pass for nothing.
        QVERIFY(!idleMaps.isEmpty());
        QVERIFY(!idleMaps.contains("libmpv.so"));
        QVERIFY(!idleMaps.contains("libQt6WebEngine"));
        // The idle player never ends on its own, so it is killed and then reaped.
        idle.kill();
        idle.waitForFinished();

        // A second runtime directory, so the two starts share nothing.
        QTemporaryDir otherRuntime;
        QProcess playing;
        StartProgram(playing, otherRuntime, {MediaFixtures::Flv()});
        QVERIFY(playing.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(ProcessMaps(playing.processId()).contains("libmpv.so"), 20000);
        // Checked as soon as libmpv appears: playing a file must not bring in the web engine.
        QVERIFY(!ProcessMaps(playing.processId()).contains("libQt6WebEngine"));
        playing.kill();
        playing.waitForFinished();
    }

    // Help, version and usage errors end the program before it needs a display, in the
    // language the user's locale chooses: Chinese for Chinese and C locales, English for
    // English and every language without a translation; LANGUAGE comes first.
    void answersHelpVersionAndUnknownOptions_data()
    {
        // Each row sets the locale variables, the expected exit code, and expected prefixes of
        // stdout and stderr. An empty expectation means that stream must print nothing.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("locale");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<QByteArray>("error");
        const QByteArray chineseUsage("用法：qinglan-player [选项] [文件或地址...]\n");
        const QByteArray englishUsage("Usage: qinglan-player [OPTION] [FILE-OR-ADDRESS...]\n");
        const QStringList c{"LANG=C.UTF-8"};
        QTest::newRow("--help") << QStringList{"--help"} << c << 0 << chineseUsage << QByteArray();
        QTest::newRow("--version") << QStringList{"--version"} << c << 0 << QByteArray("qinglan-player 1.0\n")
                                   << QByteArray();
        // Usage errors exit with 2 and write the message and usage to stderr, leaving stdout
        // empty.
        QTest::newRow("unknown option") << QStringList{"--no-such-option", "x.flv"} << c << 2 << QByteArray()
                                        << "qinglan-player: 未知选项“--no-such-option”\n" + chineseUsage;
        QTest::newRow("--help, English") << QStringList{"--help"} << QStringList{"LANG=en_US.UTF-8"} << 0
                                         << englishUsage + "Qinglan Player: plays video files" << QByteArray();
        QTest::newRow("unknown option, English")
            << QStringList{"-x"} << QStringList{"LANG=en_GB.UTF-8"} << 2 << QByteArray()
            << "qinglan-player: unknown option '-x'\n" + englishUsage;
        QTest::newRow("--help, a language without a translation")
            << QStringList{"--help"} << QStringList{"LANG=fr_FR.UTF-8"} << 0 << englishUsage << QByteArray();
        QTest::newRow("--help, Chinese") << QStringList{"--help"} << QStringList{"LANG=zh_CN.UTF-8"} << 0
                                         << chineseUsage << QByteArray();
        QTest::newRow("--help, Chinese messages on an English desktop")
            << QStringList{"--help"} << QStringList{"LANG=en_US.UTF-8", "LC_MESSAGES=zh_TW.UTF-8"} << 0
            << chineseUsage << QByteArray();
        // LANGUAGE outranks LANG. German has no translation, so English, the next entry, is chosen
        // over LANG's Chinese.
        QTest::newRow("--help, LANGUAGE before LANG")
            << QStringList{"--help"} << QStringList{"LANG=zh_CN.UTF-8", "LANGUAGE=de:en"} << 0 << englishUsage
            << QByteArray();
        // French is skipped for lack of a translation, and zh_CN, next in LANGUAGE, gives Chinese.
        QTest::newRow("--help, LANGUAGE falls back past a language without a translation")
            << QStringList{"--help"} << QStringList{"LANG=en_US.UTF-8", "LANGUAGE=fr:zh_CN"} << 0 << chineseUsage
            << QByteArray();
    }

    void answersHelpVersionAndUnknownOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, locale);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, output);
        QFETCH(QByteArray, error);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The tester's own locale is cleared first, so only the row's settings choose the
        // language.
        for (const char *variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
            environment.remove(QString::fromLatin1(variable));
        for (const QString &setting : locale)
            environment.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
        // Without DISPLAY and with xcb forced, the program would fail if it opened a display, so
        // these answers must come before that.
        environment.remove(QStringLiteral("DISPLAY"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(QINGLAN_PLAYER_BINARY), arguments);
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), exitCode);
        const QByteArray out = program.readAllStandardOutput();
        const QByteArray err = program.readAllStandardError();
        // Every array starts with an empty prefix. The isEmpty comparison is what makes an
        // expected-empty stream reject any output, while startsWith still allows text after a
        // non-empty prefix.
        QVERIFY2(out.startsWith(output) && out.isEmpty() == output.isEmpty(), out.constData());
        QVERIFY2(err.startsWith(error) && err.isEmpty() == error.isEmpty(), err.constData());
    }
};

// The test itself needs no display; only the child processes do.
QTEST_GUILESS_MAIN(ProgramTest)
#include "tst_program.moc"
