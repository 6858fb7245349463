// The command line: what it names, and that the program plays it once its window is shown.

#include "program_child.h"

#include "app/command_line.h"
#include "tests/support/media_fixtures.h"
#include "tests/support/test_http_server.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// Two data-driven tests: one calls ParseCommandLine directly with a fixed program path and
// "/work/dir" as the working directory; the other starts this same binary as a program child and
// reads the lines it reports.
class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void namesWhatToPlayOrEnds_data()
    {
        // Each row gives the arguments after the program path, whether the program should run, its
        // exit code, the items it resolves to, the expected start of standard output and the
        // expected first line of standard error.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("run");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("output");  // start of standard output
        QTest::addColumn<QString>("error");   // first line of standard error
        // The program's own texts; their translations are checked on the real program.
        const QString usage = QStringLiteral("用法：qinglan-player [选项] [文件或地址...]");
        // With no items the program still runs, with exit code 0 and nothing written.
        QTest::newRow("nothing") << QStringList{} << true << 0 << QStringList() << QString() << QString();
        QTest::newRow("empty argument") << QStringList{""} << true << 0 << QStringList() << QString() << QString();
        QTest::newRow("absolute file") << QStringList{"/media/v/clip.mp4"} << true << 0
                                       << QStringList{"/media/v/clip.mp4"} << QString() << QString();
        // Relative names are joined to the working directory and cleaned: "sub/../clip one.mp4"
        // becomes "/work/dir/clip one.mp4", its space kept.
        QTest::newRow("relative file") << QStringList{"sub/../clip one.mp4"} << true << 0
                                       << QStringList{"/work/dir/clip one.mp4"} << QString() << QString();
        QTest::newRow("folder") << QStringList{"videos/"} << true << 0 << QStringList{"/work/dir/videos"}
                                << QString() << QString();
        QTest::newRow("name with a colon") << QStringList{"a:b.mp4"} << true << 0
                                           << QStringList{"/work/dir/a:b.mp4"} << QString() << QString();
        // A leading colon does not make an address: ":clip.mp4" stays a relative file, and
        // "file::/v.mp4" loses its "file:" and leaves ":/v.mp4" to resolve as relative.
        QTest::newRow("name starting with a colon") << QStringList{":clip.mp4", "file::/v.mp4"} << true << 0
                                                    << QStringList{"/work/dir/:clip.mp4", "/work/dir/:/v.mp4"}
                                                    << QString() << QString();
        QTest::newRow("file address") << QStringList{"file:///media/v/My%20Clip.mp4"} << true << 0
                                      << QStringList{"/media/v/My Clip.mp4"} << QString() << QString();
        QTest::newRow("file address, capitals") << QStringList{"FILE:///media/v/c.mp4"} << true << 0
                                                << QStringList{"/media/v/c.mp4"} << QString() << QString();
        // A "file:" address without slashes is relative too, so "file:clip.mp4" becomes
        // "/work/dir/clip.mp4".
        QTest::newRow("relative file address") << QStringList{"file:clip.mp4", "file:av://lavfi:x"} << true << 0
                                               << QStringList{"/work/dir/clip.mp4", "/work/dir/av:/lavfi:x"}
                                               << QString() << QString();
        QTest::newRow("http address") << QStringList{"http://127.0.0.1:8/v.flv?a=1&b=%20"} << true << 0
                                      << QStringList{"http://127.0.0.1:8/v.flv?a=1&b=%20"} << QString() << QString();
        // Empty arguments are dropped while order is kept: four arguments give three items.
        QTest::newRow("several, in order") << QStringList{"/b.mp4", "a.mp4", "", "http://h.test/c.flv"} << true << 0
                                           << QStringList{"/b.mp4", "/work/dir/a.mp4", "http://h.test/c.flv"}
                                           << QString() << QString();
        // After "--" nothing is read as an option, so "--clip.mp4" is a file.
        QTest::newRow("file named like an option") << QStringList{"--", "--clip.mp4"} << true << 0
                                                   << QStringList{"/work/dir/--clip.mp4"} << QString() << QString();
        QTest::newRow("--help") << QStringList{"--help"} << false << 0 << QStringList() << usage << QString();
        // "-h" anywhere stops the run, even after a file, and no items are returned.
        QTest::newRow("-h with a file") << QStringList{"/a.mp4", "-h"} << false << 0 << QStringList() << usage
                                        << QString();
        QTest::newRow("--version") << QStringList{"--version"} << false << 0 << QStringList()
                                   << "qinglan-player " QINGLAN_VERSION "\n" << QString();
        // An unknown option ends with exit code 2 and no items, although a file follows it.
        QTest::newRow("unknown long option") << QStringList{"--fullscreen", "/a.mp4"} << false << 2
                                             << QStringList() << QString()
                                             << "qinglan-player: 未知选项“--fullscreen”";
        QTest::newRow("unknown short option") << QStringList{"-x"} << false << 2 << QStringList() << QString()
                                              << "qinglan-player: 未知选项“-x”";
        QTest::newRow("loopback media allowed") << QStringList{"--allow-loopback-media", "/a.mp4"} << true << 0
                                                << QStringList{"/a.mp4"} << QString() << QString();
        // A value attached to a flag that takes none is an error with exit code 2.
        QTest::newRow("value after a flag") << QStringList{"--version=2"} << false << 2 << QStringList()
                                            << QString() << "qinglan-player: Unexpected value after '--version'.";
    }

    void namesWhatToPlayOrEnds()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, run);
        QFETCH(int, exitCode);
        QFETCH(QStringList, items);
        QFETCH(QString, output);
        QFETCH(QString, error);
        // The program path goes first as the argument list's zeroth entry, as in a real argv.
        const CommandLine line =
            ParseCommandLine(QStringList{"/usr/bin/qinglan-player"} + arguments, "/work/dir");
        QCOMPARE(line.run, run);
        QCOMPARE(line.exitCode, exitCode);
        QCOMPARE(line.items, items);
        // The flag must be set exactly when "--allow-loopback-media" was given, so every other row
        // checks that it stays off.
        QCOMPARE(line.allowLoopbackMedia, arguments.contains("--allow-loopback-media"));
        // Output is compared by prefix because the usage text goes on past the line given; the
        // prints show what actually came.
        QVERIFY2(line.output.startsWith(output), qPrintable(line.output));
        // Needed besides the prefix check: startsWith with an empty expected string is always
        // true, so this catches output where none is expected.
        QCOMPARE(line.output.isEmpty(), output.isEmpty());
        QCOMPARE(line.error.section(QLatin1Char('\n'), 0, 0), error);
        // For error rows the message takes one line and everything from the second line on must
        // start with the usage.
        if (!error.isEmpty())  // the usage follows the one line
            QVERIFY(line.error.section(QLatin1Char('\n'), 1).startsWith("用法：qinglan-player"));
    }

    // The real program, started with an item, plays it once its window is shown.
    void itemPlaysOnceTheWindowIsShown_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("file") << "file";
        QTest::newRow("relative file") << "relative";
        QTest::newRow("folder") << "folder";
        QTest::newRow("file address") << "file address";
        QTest::newRow("http address") << "http";
        QTest::newRow("nothing") << "nothing";
    }

    // Each kind builds one command-line argument and the exact path or address the program must
    // open for it.
    void itemPlaysOnceTheWindowIsShown()
    {
        QFETCH(QString, kind);
        const QString clip = MediaFixtures::Mp4(5);
        QVERIFY(!clip.isEmpty());
        QTemporaryDir folder;
        // The copy's name has a space, so the folder and file-address rows also cover spaces.
        QVERIFY(QFile::copy(clip, folder.filePath("only clip.mp4")));
        TestHttpServer server;
        server.serveFile("/v/clip.mp4", clip, "video/mp4");
        // Passed as the child's XDG_RUNTIME_DIR, so its lock and socket live in a directory of
        // this test's own.
        QTemporaryDir runtime;

        QString argument, expected;
        QString workingDirectory;
        if (kind == "file") {
            argument = expected = clip;
        } else if (kind == "relative") {
            // The child starts in the clip's folder with "./name"; it must open the absolute path.
            workingDirectory = QFileInfo(clip).path();
            argument = QStringLiteral("./") + QFileInfo(clip).fileName();
            expected = clip;
        } else if (kind == "folder") {
            // The folder's video plays, not the folder.
            argument = folder.path();
            expected = folder.filePath("only clip.mp4");
        } else if (kind == "file address") {
            // FullyEncoded turns the space into "%20"; the program must open the decoded local
            // path.
            argument = QUrl::fromLocalFile(folder.filePath("only clip.mp4")).toString(QUrl::FullyEncoded);
            expected = folder.filePath("only clip.mp4");
        } else if (kind == "http") {
            argument = expected = server.url("/v/clip.mp4");
        }

        // Starts this binary with "--program" before the argument, so main hands it to RunIfAsked;
        // the "nothing" kind passes no argument at all.
        ProgramChild::Player player(QCoreApplication::applicationFilePath(),
                                    argument.isEmpty() ? QStringList{} : QStringList{argument},
                                    runtime.path(), true, workingDirectory);
        QVERIFY2(player.WaitFor("shown"), qPrintable(player.Lines().join('\n')));
        if (kind == "nothing") {
            // Gives the program time to open something by mistake; a timeout of 0 then means a
            // single read that fails on any "opened " line.
            QTest::qWait(1500);
            QVERIFY2(!player.WaitFor("opened ", 0, true), qPrintable(player.Lines().join('\n')));
            return;
        }
        QVERIFY2(player.WaitFor("playing ", 30000, true), qPrintable(player.Lines().join('\n')));
        const QStringList lines = player.Lines();
        // Opened once, after the window was shown, with the path or address itself.
        QCOMPARE(lines.filter(QRegularExpression("^opened ")), QStringList{"opened " + expected});
        // "shown" must come before "opened": within one reporter tick "shown" is written first, so
        // a file opened before the window appeared would still show as opened after it, but never
        // before.
        QVERIFY(lines.indexOf("shown") < lines.indexOf("opened " + expected));
    }
};

int main(int argc, char **argv)
{
    int result = 0;
    // Must come before any application object is made: the child runs the whole program, which
    // builds its own.
    if (ProgramChild::RunIfAsked(argc, argv, &result))
        return result;
    QCoreApplication application(argc, argv);
    CommandLineTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_command_line.moc"
