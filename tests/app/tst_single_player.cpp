// One running player per user: later starts hand their file to it over the local socket in
// the user's runtime directory. Each test gives its players a runtime directory of its own.

#include "program_child.h"

#include "tests/support/desktop_session.h"
#include "tests/support/media_fixtures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <memory>

namespace {

using ProgramChild::Player;

QString Self()
{
    return QCoreApplication::applicationFilePath();
}

// The real program, as a user starts it a second time; it would print this line had it
// opened a window of its own.
std::unique_ptr<Player> SecondStart(const QStringList &arguments, const QString &runtime)
{
    qputenv("QINGLAN_EXIT_WHEN_SHOWN", "1");
    auto player = std::make_unique<Player>(QStringLiteral(QINGLAN_PLAYER_BINARY), arguments, runtime, false);
    qunsetenv("QINGLAN_EXIT_WHEN_SHOWN");
    return player;
}

QString Lines(Player &player)
{
    return player.Lines().join(QLatin1Char('\n'));
}

}  // namespace

class SinglePlayerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(!MediaFixtures::Mp4(5).isEmpty());
        QVERIFY(!MediaFixtures::Flv(5).isEmpty());
    }

    void secondStartWithAFileHandsItOverAndEnds()
    {
        QTemporaryDir runtime;
        Player first(Self(), {MediaFixtures::Mp4(5)}, runtime.path());
        QVERIFY2(first.WaitFor("playing " + MediaFixtures::Mp4(5)), qPrintable(Lines(first)));

        QElapsedTimer clock;
        clock.start();
        auto second = SecondStart({MediaFixtures::Flv(5)}, runtime.path());
        QVERIFY(second->process.waitForFinished(30000));
        qInfo("the second start ended after %lld ms", clock.elapsed());
        QCOMPARE(second->process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->process.exitCode(), 0);
        QVERIFY(!second->process.readAllStandardOutput().contains("main window shown"));

        QVERIFY2(first.WaitFor("playing " + MediaFixtures::Flv(5)), qPrintable(Lines(first)));
        QCOMPARE(first.process.state(), QProcess::Running);
    }

    // Several items play one after another; a second start with several replaces the list
    // with all of them.
    void severalItemsPlayInTurnAlsoWhenHandedOver()
    {
        const QStringList first{MediaFixtures::Mp4(1), MediaFixtures::Flv(1)};
        const QStringList second{MediaFixtures::Mp4(2), MediaFixtures::Flv(2)};
        for (const QString &clip : first + second)
            QVERIFY(!clip.isEmpty());
        QTemporaryDir runtime;
        Player player(Self(), first, runtime.path());
        QVERIFY2(player.WaitFor("playing " + first[0]), qPrintable(Lines(player)));
        QVERIFY2(player.WaitFor("playing " + first[1]), qPrintable(Lines(player)));

        auto later = SecondStart(second, runtime.path());
        QVERIFY(later->process.waitForFinished(30000));
        QCOMPARE(later->process.exitCode(), 0);
        QVERIFY2(player.WaitFor("playing " + second[0]), qPrintable(Lines(player)));
        QVERIFY2(player.WaitFor("playing " + second[1]), qPrintable(Lines(player)));
        const QStringList opened = player.Lines().filter(QRegularExpression("^opened "));
        QCOMPARE(opened, (QStringList{"opened " + first[0], "opened " + first[1], "opened " + second[0],
                                      "opened " + second[1]}));
    }

    // A desktop may hand over a whole folder's selection: far more than a few pages of text.
    void secondStartWithThousandsOfItemsIsTaken()
    {
        QTemporaryDir runtime;
        Player player(Self(), {}, runtime.path());
        QVERIFY2(player.WaitFor("shown"), qPrintable(Lines(player)));
        QStringList items(6000, MediaFixtures::Flv(5));
        items.prepend(MediaFixtures::Mp4(5));
        QVERIFY(items.join(QString()).size() * 2 > 256 * 1024);
        auto later = SecondStart(items, runtime.path());
        QVERIFY(later->process.waitForFinished(30000));
        QCOMPARE(later->process.exitCode(), 0);
        QVERIFY2(player.WaitFor("playing " + items.first()), qPrintable(Lines(player)));
    }

    void secondStartWithoutAFileBringsTheWindowForward()
    {
        QVERIFY(DesktopSession::EnsureWindowManager());
        QTemporaryDir runtime;
        qputenv(ProgramChild::MinimizeWhenShown, "1");
        Player first(Self(), {}, runtime.path());
        qunsetenv(ProgramChild::MinimizeWhenShown);
        QVERIFY2(first.WaitFor("window minimized", 10000, true), qPrintable(Lines(first)));

        auto second = SecondStart({}, runtime.path());
        QVERIFY(second->process.waitForFinished(30000));
        QCOMPARE(second->process.exitCode(), 0);
        QVERIFY2(first.WaitFor("window normal active", 10000), qPrintable(Lines(first)));
        QVERIFY(first.Lines().filter(QRegularExpression("^opened ")).isEmpty());
    }

    // A player killed outright leaves its lock and socket behind; the next start takes
    // them over and plays, and a start after that finds it.
    void crashedPlayersSocketIsTakenOver()
    {
        QTemporaryDir runtime;
        {
            Player crashed(Self(), {}, runtime.path());
            QVERIFY2(crashed.WaitFor("shown"), qPrintable(Lines(crashed)));
            ::kill(pid_t(crashed.process.processId()), SIGKILL);
            QVERIFY(crashed.process.waitForFinished(10000));
        }
        QVERIFY(QFileInfo::exists(runtime.filePath("qinglan-player.socket")));
        QVERIFY(QFileInfo::exists(runtime.filePath("qinglan-player.lock")));

        Player next(Self(), {MediaFixtures::Mp4(5)}, runtime.path());
        QVERIFY2(next.WaitFor("playing " + MediaFixtures::Mp4(5)), qPrintable(Lines(next)));
        auto later = SecondStart({MediaFixtures::Flv(5)}, runtime.path());
        QVERIFY(later->process.waitForFinished(30000));
        QCOMPARE(later->process.exitCode(), 0);
        QVERIFY2(next.WaitFor("playing " + MediaFixtures::Flv(5)), qPrintable(Lines(next)));
    }

    // A socket path longer than a local socket's address holds: the first start cannot
    // listen, so it must not keep the lock either, or the next start would wait for nobody
    // and never play its file.
    void startThatCannotListenLeavesTheNextToPlayAlone()
    {
        QTemporaryDir base;
        QString runtime = base.path() + QLatin1Char('/');
        runtime += QString(std::max<qsizetype>(100 - runtime.size(), 1), QLatin1Char('r'));
        QVERIFY(QDir().mkdir(runtime));
        QVERIFY(QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

        Player first(Self(), {MediaFixtures::Mp4(5)}, runtime);
        QVERIFY2(first.WaitFor("playing " + MediaFixtures::Mp4(5)), qPrintable(Lines(first)));
        QVERIFY(!QFileInfo::exists(QDir(runtime).filePath("qinglan-player.lock")));

        Player second(Self(), {MediaFixtures::Flv(5)}, runtime);
        QVERIFY2(second.WaitFor("playing " + MediaFixtures::Flv(5)), qPrintable(Lines(second)));
        QCOMPARE(first.process.state(), QProcess::Running);
        QVERIFY(!first.Saw("opened " + MediaFixtures::Flv(5)));
    }

    // Three starts at the same moment: one player runs and plays; the others hand it their
    // files and end with 0.
    void startsAtTheSameMomentEndAsOne()
    {
        QTemporaryDir runtime;
        QTemporaryDir media;
        QStringList files;
        for (int i = 0; i < 3; ++i) {
            files << media.filePath(QStringLiteral("clip %1.mp4").arg(i));
            QVERIFY(QFile::copy(MediaFixtures::Mp4(5), files.last()));
        }
        std::vector<std::unique_ptr<Player>> players;
        for (const QString &file : files)
            players.push_back(std::make_unique<Player>(Self(), QStringList{file}, runtime.path()));

        QElapsedTimer clock;
        clock.start();
        Player *running = nullptr;
        int ended = 0;
        while (clock.elapsed() < 60000 && (ended < 2 || !running)) {
            ended = 0;
            for (auto &player : players) {
                if (player->process.state() == QProcess::NotRunning) {
                    ++ended;
                    QCOMPARE(player->process.exitCode(), 0);
                    QVERIFY2(!player->Saw("shown"), qPrintable(Lines(*player)));
                } else if (player->Saw("shown")) {
                    running = player.get();
                }
            }
            QTest::qWait(50);
        }
        QCOMPARE(ended, 2);
        QVERIFY(running);
        QCOMPARE(running->process.state(), QProcess::Running);
        // Every file reached the one player, in an order that depends on who came first
        // (two may come between two looks of the reporter, so they are counted).
        QVERIFY2(running->WaitFor("open count 3", 30000), qPrintable(Lines(*running)));
        const QStringList opened = running->Lines().filter(QRegularExpression("^opened "));
        QVERIFY(files.contains(opened.last().mid(7)));
    }
};

int main(int argc, char **argv)
{
    int result = 0;
    if (ProgramChild::RunIfAsked(argc, argv, &result))
        return result;
    QCoreApplication application(argc, argv);
    SinglePlayerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_single_player.moc"
