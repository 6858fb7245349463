// The program ended as the desktop session's end ends it (the application's quit, not the
// window's exit command): the main window and its parts go before the player host and the
// other objects they use. The program runs in child processes (this binary with
// "--program"); under the sanitizer build a part that outlives what it uses fails here.

#include "program_child.h"

#include "tests/support/media_fixtures.h"

#include <QTemporaryDir>
#include <QTest>
#include <utility>

namespace {

using ProgramChild::Player;

// In the child: "shown" quits as soon as the main window is shown; "late" seeks the
// playing video to 300 s and quits once it plays there.
constexpr char QuitWhen[] = "QL_CHILD_QUIT_WHEN";

void StartQuitter()
{
    const QByteArray when = qgetenv(QuitWhen);
    if (when.isEmpty())
        return;
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, when, sought = false]() mutable {
        MainWindow *main = ProgramChild::ShownMainWindow();
        if (!main)
            return;
        FlashHost &host = main->Host();
        if (when == "late") {
            if (host.State() != 1)
                return;
            if (!std::exchange(sought, true)) {
                host.Seek(300);
                return;
            }
            if (host.PositionSeconds() < 300)
                return;
        }
        poll->stop();
        ProgramChild::Report(QStringLiteral("quitting"));
        QCoreApplication::quit();
    });
    poll->start(50);
}

QString Self()
{
    return QCoreApplication::applicationFilePath();
}

QString Lines(Player &player)
{
    return player.Lines().join(QLatin1Char('\n'));
}

bool EndedWithZero(Player &player)
{
    return player.process.waitForFinished(60000) && player.process.exitStatus() == QProcess::NormalExit
           && player.process.exitCode() == 0;
}

}  // namespace

class QuitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_state.isValid());
        qputenv("XDG_STATE_HOME", m_state.path().toUtf8());
        QVERIFY(!MediaFixtures::Mp4(5).isEmpty());
        QVERIFY(!MediaFixtures::TenMinutes().isEmpty());
    }

    // Quit while the first file is still being opened.
    void quitRightAfterTheStartEndsCleanly()
    {
        QTemporaryDir runtime;
        qputenv(QuitWhen, "shown");
        Player player(Self(), {MediaFixtures::Mp4(5)}, runtime.path());
        qunsetenv(QuitWhen);
        QVERIFY2(player.WaitFor(QStringLiteral("quitting")), qPrintable(Lines(player)));
        QVERIFY2(EndedWithZero(player), qPrintable(Lines(player) + player.process.readAllStandardError()));
    }

    // Quit while a long video plays: the process ends cleanly, and the video's place is
    // kept, so the next start goes on from there.
    void quitDuringPlaybackKeepsThePlace()
    {
        QTemporaryDir runtime;
        qputenv(QuitWhen, "late");
        {
            Player player(Self(), {MediaFixtures::TenMinutes()}, runtime.path());
            qunsetenv(QuitWhen);
            QVERIFY2(player.WaitFor(QStringLiteral("quitting"), 120000), qPrintable(Lines(player)));
            QVERIFY2(EndedWithZero(player), qPrintable(Lines(player) + player.process.readAllStandardError()));
        }
        Player next(Self(), {MediaFixtures::TenMinutes()}, runtime.path());
        QVERIFY2(next.WaitFor(QStringLiteral("status 从 05:00 继续播放")), qPrintable(Lines(next)));
    }

private:
    QTemporaryDir m_state;
};

int main(int argc, char **argv)
{
    qAddPreRoutine(StartQuitter);
    int result = 0;
    if (ProgramChild::RunIfAsked(argc, argv, &result))
        return result;
    QCoreApplication application(argc, argv);
    QuitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_quit.moc"
