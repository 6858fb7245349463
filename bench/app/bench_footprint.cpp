// The program's footprint beside its floors, all measured in one run on the current X
// display (run under xvfb-run): memory and CPU while playing a clip, beside mpv playing it
// in a window of the video area's size; memory idle, start-up time and idle CPU, beside a
// bare Qt program with one QQuickWidget (bench_floor_quick); and idle CPU with the site
// browser open on its start page, minimised, and on a page where nothing moves; the main
// window's idle runs alternate with the floor's. Every figure comes from real processes,
// each with a runtime directory of its own (no start hands over to another player) on one
// private session bus, as a desktop has; a window manager runs as on a desktop.
//
// `bench_app_footprint --site-browser [start|minimised|still]` is the program itself, linked
// and run as qinglan-player, which opens the site browser from its menu once its main window
// is up (no key or argument of the program opens it, only a click in that menu), then leaves
// it on its start page, minimises it once the start page is up, or goes to a still page as a
// user would, typing the address and pressing "转到".
//
// Arguments name the parts to run (playing, memory, startup, idle); none runs them all.

#include "app/main_window.h"
#include "app/program.h"
#include "tests/support/desktop_session.h"
#include "tests/support/media_fixtures.h"
#include "tests/support/private_session_bus.h"
#include "tests/support/process_stat.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

// Times in ms after a process's start.
constexpr int PlayingWarmUpMs = 3000;  // start-up and the first shader compiles are not playing
constexpr int PlayingSpanMs = 10000;
// The program plays about 1 s after its start, mpv sooner: about 8 s of playing.
constexpr int PlayingPeakAtMs = 9000;
constexpr int IdleMemoryAtMs = 5000;
// After start-up and well before the main window's idle video (51 s).
constexpr int IdleSettleMs = 6000;
// The browser opens as soon as the main window is up; its web processes and the parse
// service have started and the start page is drawn in about 4 s.
constexpr int BrowserSettleMs = 8000;
// The browser is minimised once its start page has been on screen a while.
constexpr int MinimiseAfterOpenMs = 3000;
constexpr int IdleSpanMs = 10000;
// Often enough that a process ending within the span loses little of its CPU time.
constexpr int TreeSampleMs = 250;

constexpr int PlayingRuns = 5;
constexpr int IdleMemoryRuns = 3;
constexpr int StartRuns = 10;
constexpr int IdleRuns = 3;
constexpr double ClipSeconds = 45;  // plays through the longest playing run

QString &SessionBus()
{
    static QString address;
    return address;
}

struct Command {
    QString program;
    QStringList arguments;
};

Command Program(const QStringList &arguments = {})
{
    return {QStringLiteral(QINGLAN_PLAYER_BINARY), arguments};
}

Command SiteBrowserProgram(const char *state)
{
    return {QCoreApplication::applicationFilePath(), {QStringLiteral("--site-browser"), QLatin1String(state)}};
}

Command Floor()
{
    return {QStringLiteral(QINGLAN_FLOOR_BINARY), {}};
}

// mpv drawing through OpenGL (software here, as the program's) into a window of the video
// area's size. The program's sound tries PipeWire, PulseAudio, ALSA and JACK and, with
// none of them on this machine, ends on no output, as --ao=null does.
Command Mpv(const QString &clip)
{
    return {QStringLiteral("mpv"),
            {"--no-config", "--really-quiet", "--vo=gpu", "--gpu-context=x11egl", "--ao=null",
             "--geometry=681x426", clip}};
}

// One measured process, started when made, killed with all its descendants when dropped.
class Run {
public:
    explicit Run(const Command &command, bool exitWhenShown = false)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), SessionBus());
        if (exitWhenShown)
            environment.insert(QStringLiteral("QINGLAN_EXIT_WHEN_SHOWN"), QStringLiteral("1"));
        else
            m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.setProcessEnvironment(environment);
        m_clock.start();
        m_process.start(command.program, command.arguments);
        m_process.waitForStarted(10000);
    }

    ~Run()
    {
        const QList<qint64> descendants = DescendantProcesses(m_process.processId());
        m_process.kill();
        m_process.waitForFinished(10000);
        // Web processes notice their parent's end by themselves, but may take a while.
        for (qint64 pid : descendants)
            ::kill(pid_t(pid), SIGKILL);
    }

    QProcess &Process() { return m_process; }
    qint64 Pid() const { return m_process.processId(); }
    qint64 ElapsedNs() const { return m_clock.nsecsElapsed(); }

    void WaitUntil(int ms) const
    {
        const qint64 left = ms - m_clock.elapsed();
        if (left > 0)
            QThread::msleep(left);
    }

    // CPU seconds of the process and its descendants from fromMs for spanMs.
    double TreeCpu(int fromMs, int spanMs, int sampleMs)
    {
        WaitUntil(fromMs);
        if (!Running())
            return -1;
        ProcessTreeCpu tree(Pid());
        for (int at = fromMs + sampleMs; at <= fromMs + spanMs; at += sampleMs) {
            WaitUntil(at);
            tree.Sample();
        }
        m_treeProcesses = tree.ProcessesSeen();
        return Running() ? tree.Seconds() : -1;
    }
    int TreeProcesses() const { return m_treeProcesses; }

    // A size line of its /proc status in MiB at ms; -1 when it has ended.
    double MemoryAt(int ms, const char *line)
    {
        WaitUntil(ms);
        const qint64 kilobytes = Running() ? ProcessStatusKilobytes(Pid(), line) : -1;
        return kilobytes < 0 ? -1 : kilobytes / 1024.0;
    }

private:
    bool Running() const { return m_process.state() == QProcess::Running; }

    QTemporaryDir m_runtime;
    QProcess m_process;
    QElapsedTimer m_clock;
    int m_treeProcesses = 0;
};

// Milliseconds from the start to the line the program (or the floor) prints at its
// window's first paint; -1 when none comes.
double TimeToShown(const Command &command)
{
    Run run(command, true);
    QByteArray output;
    while (run.ElapsedNs() < 60'000'000'000LL) {
        const bool ended = run.Process().state() == QProcess::NotRunning;
        run.Process().waitForReadyRead(100);
        output += run.Process().readAllStandardOutput();
        if (output.contains("window shown\n"))
            return run.ElapsedNs() / 1e6;
        if (ended)
            break;
    }
    return -1;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

bool AnyFailed(const std::vector<double> &values)
{
    return std::any_of(values.begin(), values.end(), [](double value) { return value < 0; });
}

const char *Verdict(bool met)
{
    return met ? "met" : "NOT met";
}

void Heading(const char *text)
{
    std::printf("\n== %s\n", text);
    std::fflush(stdout);
}

__attribute__((format(printf, 1, 2))) void Line(const char *format, ...)
{
    va_list values;
    va_start(values, format);
    std::vprintf(format, values);
    va_end(values);
    std::printf("\n");
    std::fflush(stdout);
}

bool PlayingFigures(const QString &clip)
{
    Heading("playing the clip: memory and CPU, five alternating runs");
    Line("each run: peak RSS (VmHWM) %.0f s after start; CPU seconds (with child processes) "
         "in %.0f s after a %.0f s warm-up",
         PlayingPeakAtMs / 1000.0, PlayingSpanMs / 1000.0, PlayingWarmUpMs / 1000.0);
    std::vector<double> ourPeaks, mpvPeaks, ratios;
    for (int i = 1; i <= PlayingRuns; ++i) {
        double peak[2], cpu[2];
        int side = 0;
        for (const Command &command : {Program({clip}), Mpv(clip)}) {
            Run run(command);
            run.WaitUntil(PlayingWarmUpMs);
            ProcessTreeCpu tree(run.Pid());
            peak[side] = run.MemoryAt(PlayingPeakAtMs, "VmHWM");
            run.WaitUntil(PlayingWarmUpMs + PlayingSpanMs);
            tree.Sample();
            cpu[side] = peak[side] < 0 || run.Process().state() != QProcess::Running ? -1 : tree.Seconds();
            ++side;
        }
        const double ratio = cpu[0] < 0 || cpu[1] <= 0 ? -1 : cpu[0] / cpu[1];
        Line("run %d: program %.1f MiB, %.2f s CPU | mpv %.1f MiB, %.2f s CPU | CPU %.2f×", i, peak[0],
             cpu[0], peak[1], cpu[1], ratio);
        ourPeaks.push_back(peak[0]);
        mpvPeaks.push_back(peak[1]);
        ratios.push_back(ratio);
    }
    const bool failed = AnyFailed(ourPeaks) || AnyFailed(mpvPeaks) || AnyFailed(ratios);
    if (failed)
        Line("a run failed: the program or mpv did not play through it");
    const double ours = Median(ourPeaks), mpv = Median(mpvPeaks);
    Line("memory while playing (median peak RSS): program %.1f MiB, mpv %.1f MiB: %.2f× mpv; "
         "goal ≤ 1.25×: %s",
         ours, mpv, ours / mpv, Verdict(!failed && ours <= 1.25 * mpv));
    const double median = Median(ratios);
    const double highest = *std::max_element(ratios.begin(), ratios.end());
    Line("playing CPU, median of the runs' ratios: %.2f× mpv; goal ≤ 1.1×: %s", median,
         Verdict(!failed && median <= 1.1));
    Line("playing CPU, highest run: %.2f× mpv; goal no run above 1.25×: %s", highest,
         Verdict(!failed && highest <= 1.25));
    return !failed;
}

bool IdleMemory()
{
    Heading("memory idle: RSS 5 s after start, three alternating runs");
    std::vector<double> ours, floor;
    for (int i = 1; i <= IdleMemoryRuns; ++i) {
        ours.push_back(Run(Program()).MemoryAt(IdleMemoryAtMs, "VmRSS"));
        floor.push_back(Run(Floor()).MemoryAt(IdleMemoryAtMs, "VmRSS"));
        Line("run %d: program %.1f MiB | floor %.1f MiB", i, ours.back(), floor.back());
    }
    const bool failed = AnyFailed(ours) || AnyFailed(floor);
    const double program = Median(ours), anchor = Median(floor);
    Line("memory idle (median RSS): program %.1f MiB, floor %.1f MiB: floor + %.1f MiB (%.2f×); "
         "goal ≤ floor + 30 MiB: %s",
         program, anchor, program - anchor, program / anchor, Verdict(!failed && program <= anchor + 30));
    return !failed;
}

bool StartUp()
{
    Heading("start-up: process start to the window's first paint, ten alternating runs");
    TimeToShown(Program());  // warms the file cache; not counted
    TimeToShown(Floor());
    std::vector<double> ours, floor;
    for (int i = 1; i <= StartRuns; ++i) {
        ours.push_back(TimeToShown(Program()));
        floor.push_back(TimeToShown(Floor()));
        Line("run %2d: program %.1f ms | floor %.1f ms", i, ours.back(), floor.back());
    }
    const bool failed = AnyFailed(ours) || AnyFailed(floor);
    const double program = Median(ours), anchor = Median(floor);
    Line("start-up (median): program %.1f ms, floor %.1f ms: %.2f× the floor; goal ≤ 1.5×: %s", program,
         anchor, program / anchor, Verdict(!failed && program <= 1.5 * anchor));
    return !failed;
}

// Percent of one core the process and its descendants use idle, in the span after settleMs.
double IdlePercent(const Command &command, int settleMs, int *processes)
{
    Run run(command);
    const double cpu = run.TreeCpu(settleMs, IdleSpanMs, TreeSampleMs);
    *processes = run.TreeProcesses();
    return cpu < 0 ? -1 : cpu / (IdleSpanMs / 1000.0) * 100;
}

// The same idle figure over IdleRuns runs, each printed; the highest run is returned, -1
// when a run failed.
double HighestIdlePercent(const char *what, const Command &command, int settleMs)
{
    double highest = 0;
    for (int i = 1; i <= IdleRuns; ++i) {
        int processes = 0;
        const double percent = IdlePercent(command, settleMs, &processes);
        Line("  %s, run %d: %.2f %% of a core (processes: %d)", what, i, percent, processes);
        if (percent < 0)
            return -1;
        highest = std::max(highest, percent);
    }
    return highest;
}

bool IdleCpu()
{
    Heading("idle CPU, the process and all its descendants, 10 s after settling, three runs each");
    // The main window beside its floor, alternating, so both see the machine as it is.
    double main = 0, floor = 0;
    for (int i = 1; i <= IdleRuns && main >= 0 && floor >= 0; ++i) {
        int mainProcesses = 0, floorProcesses = 0;
        const double ours = IdlePercent(Program(), IdleSettleMs, &mainProcesses);
        const double bare = IdlePercent(Floor(), IdleSettleMs, &floorProcesses);
        Line("  main window idle, run %d: %.2f %% of a core (processes: %d) | floor %.2f %% (processes: %d)", i,
             ours, mainProcesses, bare, floorProcesses);
        main = ours < 0 ? -1 : std::max(main, ours);
        floor = bare < 0 ? -1 : std::max(floor, bare);
    }
    Line("main window idle with its logo, highest run: %.2f %% of a core, floor (a bare Qt window) %.2f %%; "
         "goal < 1 %% in every run: %s",
         main, floor, Verdict(main >= 0 && main < 1));
    // The browser's figures are the whole program's, its main window idle beside it included.
    const double start = HighestIdlePercent("site browser on its start page", SiteBrowserProgram("start"),
                                            BrowserSettleMs);
    Line("site browser idle on its start page, highest run: %.2f %% of a core (main window alone %.2f %%); "
         "goal < 2 %%: %s",
         start, main, Verdict(start >= 0 && start < 2));
    const double minimised = HighestIdlePercent("site browser minimised", SiteBrowserProgram("minimised"),
                                                BrowserSettleMs);
    const double still = HighestIdlePercent("site browser on a still page", SiteBrowserProgram("still"),
                                            BrowserSettleMs);
    Line("site browser minimised, highest run: %.2f %% of a core, %.2f %% above the main window alone; "
         "on a still page: %.2f %%, %.2f %% above it; goal < 0.5 %% above it: %s",
         minimised, minimised - main, still, still - main,
         Verdict(minimised >= 0 && still >= 0 && minimised - main < 0.5 && still - main < 0.5));
    return floor >= 0 && main >= 0 && start >= 0 && minimised >= 0 && still >= 0;
}

QWidget *SiteBrowser()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (qstrcmp(widget->metaObject()->className(), "SiteBrowserWindow") == 0)
            return widget;
    return nullptr;
}

// What the harness does with the browser once it is open.
void LeaveSiteBrowser(const QString &state)
{
    QWidget *browser = SiteBrowser();
    if (!browser)
        return;
    if (state == u"minimised") {
        QTimer::singleShot(MinimiseAfterOpenMs, browser, [browser] { browser->showMinimized(); });
    } else if (state == u"still") {
        auto *box = browser->findChild<QComboBox *>(QStringLiteral("AddressBox"));
        auto *go = browser->findChild<QPushButton *>(QStringLiteral("GoButton"));
        if (box && go) {
            box->setEditText(QStringLiteral("data:text/html,<title>still</title><h1>Nothing moves here</h1>"));
            go->click();
        }
    }
}

QString &BrowserState()
{
    static QString state;
    return state;
}

// In the harness process: once the QApplication exists, waits for the main window and
// chooses the site browser's menu item, as a user's click does.
void OpenSiteBrowserOnceShown()
{
    QCoreApplication *application = QCoreApplication::instance();
    QMetaObject::invokeMethod(
        application,
        [application] {
            QTimer *poll = new QTimer(application);
            QObject::connect(poll, &QTimer::timeout, poll, [poll] {
                for (QWidget *widget : QApplication::topLevelWidgets()) {
                    MainWindow *window = qobject_cast<MainWindow *>(widget);
                    if (!window || !window->isVisible())
                        continue;
                    poll->stop();
                    poll->deleteLater();
                    if (QAction *item = window->MenuItem("OpenSiteBrowserItem"))
                        item->trigger();
                    LeaveSiteBrowser(BrowserState());
                    return;
                }
            });
            poll->start(100);
        },
        Qt::QueuedConnection);
}

int RunProgramWithSiteBrowser(char *program, const char *state)
{
    BrowserState() = QLatin1String(state ? state : "start");
    qAddPreRoutine(OpenSiteBrowserOnceShown);
    char *argv[] = {program, nullptr};
    return ProgramMain(1, argv);
}

}  // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--site-browser") == 0)
        return RunProgramWithSiteBrowser(argv[0], argc > 2 ? argv[2] : nullptr);

    QCoreApplication application(argc, argv);
    QElapsedTimer clock;
    clock.start();
    const PrivateSessionBus bus;
    SessionBus() = bus.Address();
    if (SessionBus().isEmpty()) {
        std::fprintf(stderr, "dbus-daemon did not start\n");
        return 1;
    }
    if (!DesktopSession::EnsureWindowManager())
        std::fprintf(stderr, "no window manager could be started; measuring without one\n");
    const QString clip = MediaFixtures::Mp4(ClipSeconds);
    if (clip.isEmpty()) {
        std::fprintf(stderr, "ffmpeg did not make the clip\n");
        return 1;
    }
    Line("clip: %.0f s of 320×240 H.264 + AAC; video area and mpv window 681×426", ClipSeconds);

    const QStringList parts = application.arguments().mid(1);
    const auto chosen = [&parts](const char *part) { return parts.isEmpty() || parts.contains(QLatin1String(part)); };
    bool measured = true;
    if (chosen("playing"))
        measured = PlayingFigures(clip) && measured;
    if (chosen("memory"))
        measured = IdleMemory() && measured;
    if (chosen("startup"))
        measured = StartUp() && measured;
    if (chosen("idle"))
        measured = IdleCpu() && measured;
    Line("\nwhole run: %.0f s", clock.elapsed() / 1000.0);
    return measured ? 0 : 1;
}
