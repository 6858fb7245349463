// Idle CPU of the real program with its media controls registered on a session bus,
// beside the same program without any session bus (as every run was before the bus
// service), each for 30 s after a settling time; and the D-Bus messages the idle program
// sends or receives in those 30 s, counted by dbus-monitor. Run on an X display.

#include "tests/support/private_session_bus.h"
#include "tests/support/process_stat.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <cstdlib>

namespace {

// Starts after the program's own start-up; ends well before its idle video (51 s).
constexpr int SettleMs = 6000;

void Sleep(int ms)
{
    QThread::msleep(ms);
}

// CPU seconds the idle program uses in seconds; with busAddress, on that bus. *messages
// gets the bus messages of the window counted by monitor (when given).
double IdleCpu(double seconds, const QString &busAddress, const PrivateSessionBus *bus, int *messages)
{
    QTemporaryDir runtime;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    if (!busAddress.isEmpty())
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setStandardOutputFile(QProcess::nullDevice());
    program.setStandardErrorFile(QProcess::nullDevice());
    program.start(QStringLiteral(QINGLAN_PLAYER_BINARY), {});
    if (!program.waitForStarted(10000))
        return -1;
    Sleep(SettleMs - 1000);

    QProcess monitor;
    if (bus) {
        // One line a message; a line starting with '#' is a header.
        monitor.start(QStringLiteral("dbus-monitor"), {QStringLiteral("--address"), busAddress, QStringLiteral("--profile")});
        monitor.waitForStarted(5000);
    }
    Sleep(1000);  // the monitor's own greeting with the bus is over
    QByteArray before;
    if (bus)
        before = monitor.readAllStandardOutput();
    const double start = ProcessCpuSeconds(program.processId());
    Sleep(int(seconds * 1000));
    const double end = ProcessCpuSeconds(program.processId());
    if (bus) {
        const QByteArray during = monitor.readAllStandardOutput();
        int count = 0;
        for (const QByteArray &line : during.split('\n'))
            if (!line.isEmpty() && !line.startsWith('#'))
                ++count;
        if (messages)
            *messages = count;
        monitor.terminate();
        monitor.waitForFinished(5000);
    }
    program.kill();
    program.waitForFinished(10000);
    return start < 0 || end < 0 ? -1 : end - start;
}

void Print(const char *what, double cpu, double seconds)
{
    std::printf("%-44s %8.3f  (%.2f %% of a core)\n", what, cpu, cpu / seconds * 100);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    // An optional first argument shortens the runs, for quick comparisons.
    const double seconds = argc > 1 && std::atof(argv[1]) > 0 ? std::atof(argv[1]) : 30;
    PrivateSessionBus bus;
    if (bus.Address().isEmpty()) {
        std::fprintf(stderr, "dbus-daemon did not start\n");
        return 1;
    }
    std::printf("CPU seconds of the idle program in %.0f s\n", seconds);
    const double without = IdleCpu(seconds, {}, nullptr, nullptr);
    Print("without a session bus (as before)", without, seconds);
    int messages = -1;
    const double with = IdleCpu(seconds, bus.Address(), &bus, &messages);
    Print("media controls registered on a session bus", with, seconds);
    std::printf("D-Bus messages while idle: %d\n", messages);
    return without < 0 || with < 0 ? 1 : 0;
}
