#pragma once
// The whole program, as main runs it, in a child process: a test binary started with
// ProgramArgument runs ProgramMain with the arguments after it, and reports on standard
// output what the program does, one line at a time:
//   "shown"                  MainWindow is on screen
//   "opened <address>"       the player host was given an address (OpenUrl)
//   "open count <n>"         how many addresses it has been given so far
//   "playing <address>"      it plays (state 1)
//   "state <n>"              the player host's state, whenever it changes
//   "volume <n>"             VolumeBar's position, whenever it changes
//   "speed <n>"              the playing stream's speed in hundredths, whenever it changes
//   "status <text>"          StatusLabel's text, whenever it changes
//   "logo <shown|collapsed>" whether the logo covers the video area, whenever that changes
//   "window <minimized|normal> <active|inactive>"   whenever that changes
// With MinimizeWhenShown in its environment, the child minimises MainWindow once shown.
// The test side starts such children and reads their lines.

#include "app/main_window.h"
#include "app/program.h"
#include "platform/multi_function_bar.h"
#include "player/flash_control.h"
#include "player/flash_host.h"
#include "player/stream_features.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QProcess>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <vector>

namespace ProgramChild {

constexpr char ProgramArgument[] = "--program";
constexpr char MinimizeWhenShown[] = "QL_CHILD_MINIMIZE_WHEN_SHOWN";

// The program's main window once it is shown; null before.
inline MainWindow *ShownMainWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<MainWindow *>(widget); found && found->isVisible())
            return found;
    return nullptr;
}

inline void Report(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// Runs inside the QApplication's constructor, before the program makes its first window.
inline void StartReporter()
{
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [shown = false, opens = quint64(0), playing = false,
                                                    window = QString(), state = -1, volume = -1, speed = -1,
                                                    status = QString(), logo = QString()]() mutable {
        MainWindow *main = ShownMainWindow();
        if (!main)
            return;
        if (!shown) {
            shown = true;
            Report(QStringLiteral("shown"));
            if (qEnvironmentVariableIsSet(MinimizeWhenShown))
                main->showMinimized();
        }
        FlashHost &host = main->Host();
        if (host.OpenCount() != opens) {
            opens = host.OpenCount();
            playing = false;
            Report(QStringLiteral("opened ") + host.QueryUrl());
            Report(QStringLiteral("open count %1").arg(opens));
        }
        const int nowState = host.State();
        if (opens > 0 && !playing && nowState == 1) {
            playing = true;
            Report(QStringLiteral("playing ") + host.QueryUrl());
        }
        if (nowState != state) {
            state = nowState;
            Report(QStringLiteral("state %1").arg(state));
        }
        if (main->VolumeBar()->Position() != volume) {
            volume = main->VolumeBar()->Position();
            Report(QStringLiteral("volume %1").arg(volume));
        }
        const StreamFeatures *features = StreamFeatures::Of(host.Control());
        if (features && qRound(features->speed() * 100) != speed) {
            speed = qRound(features->speed() * 100);
            Report(QStringLiteral("speed %1").arg(speed));
        }
        if (main->StatusLabel()->text() != status) {
            status = main->StatusLabel()->text();
            Report(QStringLiteral("status ") + status);
        }
        const QString logoNow = main->Logo().Width() > 0 ? QStringLiteral("shown") : QStringLiteral("collapsed");
        if (logoNow != logo) {
            logo = logoNow;
            Report(QStringLiteral("logo ") + logo);
        }
        const QString now = QStringLiteral("window %1 %2")
                                .arg(main->isMinimized() ? "minimized" : "normal",
                                     main->isActiveWindow() ? "active" : "inactive");
        if (now != window) {
            window = now;
            Report(now);
        }
    });
    poll->start(50);
}

// In main: true when this process is the program; *result is then its exit code.
inline bool RunIfAsked(int argc, char **argv, int *result)
{
    if (argc < 2 || std::strcmp(argv[1], ProgramArgument) != 0)
        return false;
    std::vector<char *> arguments{argv[0]};
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    arguments.push_back(nullptr);
    qAddPreRoutine(StartReporter);
    *result = ProgramMain(int(arguments.size()) - 1, arguments.data());
    return true;
}

// The test side: one program child and the lines it has reported.
class Player {
public:
    // runtimeDirectory: the user's runtime directory the child sees (its lock and socket).
    Player(const QString &program, const QStringList &arguments, const QString &runtimeDirectory,
           bool asChild = true, const QString &workingDirectory = {})
    {
        if (!workingDirectory.isEmpty())
            process.setWorkingDirectory(workingDirectory);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDirectory);
        process.setProcessEnvironment(environment);
        process.start(program, asChild ? QStringList{QString::fromLatin1(ProgramArgument)} + arguments
                                       : arguments);
    }
    ~Player()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    // Waits until a line equal to line (or starting with it, when prefix) has come; true
    // when it came within timeoutMs.
    bool WaitFor(const QString &line, int timeoutMs = 60000, bool prefix = false)
    {
        QDeadlineTimer deadline(timeoutMs);
        for (;;) {
            Read();
            for (const QString &seen : lines)
                if (prefix ? seen.startsWith(line) : seen == line)
                    return true;
            if (deadline.hasExpired())
                return false;
            if (process.state() == QProcess::NotRunning) {
                // What it wrote before it ended may still be waiting.
                const qsizetype before = lines.size();
                Read();
                if (lines.size() == before)
                    return false;
                continue;
            }
            process.waitForReadyRead(int(qBound(qint64(1), deadline.remainingTime(), qint64(200))));
        }
    }
    bool Saw(const QString &line)
    {
        Read();
        return lines.contains(line);
    }
    QStringList Lines()
    {
        Read();
        return lines;
    }

    QProcess process;

private:
    void Read()
    {
        buffer += process.readAllStandardOutput();
        for (qsizetype end; (end = buffer.indexOf('\n')) >= 0; buffer.remove(0, end + 1))
            lines << QString::fromUtf8(buffer.left(end));
    }

    QByteArray buffer;
    QStringList lines;
};

}  // namespace ProgramChild
