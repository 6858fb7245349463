// Memory kept per open: one file opened 100 times through FlashHost in a player of the main
// window's size, with the resident size after 10 and after 100 opens, beside a bare libmpv
// handle given the same 100 loadfile commands in a process of its own. The bytes malloc
// has handed out are printed too: resident memory that grows while they do not is held
// by the allocator, not by anything the program keeps.

#include "bench_player_window.h"
#include "player/net_stream.h"
#include "player/player_control.h"
#include "tests/support/media_fixtures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QQuickItem>
#include <QTest>
#include <QThread>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <mpv/client.h>

namespace {

constexpr int FewOpens = 10;
constexpr int ManyOpens = 100;
constexpr double GoalMegabytes = 5;
constexpr int PlayMs = 300;  // each open plays this long after it started
constexpr QSize MainWindowSize(946, 666);

struct Memory {
    long resident = -1;  // VmRSS, KB
    long allocated = -1;  // in use from malloc, KB
};

Memory MemoryNow()
{
    Memory memory;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                memory.resident = line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    const struct mallinfo2 heap = mallinfo2();
    memory.allocated = long((heap.uordblks + heap.hblkhd) / 1024);
    return memory;
}

struct Opens {
    Memory afterFew;
    Memory afterMany;
    bool ok() const { return afterMany.resident >= 0; }
};

NetStream *StreamOf(FlashHost &host)
{
    auto *control = qobject_cast<PlayerControl *>(host.Control().GetObject());
    QQuickItem *root = control ? control->rootItem() : nullptr;
    return root ? root->findChild<NetStream *>() : nullptr;
}

// Each open waits for its own "NetStream.Buffer.Full": the state the bridge reads still
// shows the previous stream's until the new one reports.
Opens PlayerOpens(const QString &file)
{
    BenchPlayerWindow player(MainWindowSize);
    NetStream *stream = StreamOf(player.host());
    if (!stream)
        return {};
    bool full = false;
    QObject::connect(stream, &NetStream::netStatus, stream, [&full](const QString &code) {
        full = full || code == QLatin1String("NetStream.Buffer.Full");
    });
    Opens opens;
    for (int open = 1; open <= ManyOpens; ++open) {
        full = false;
        player.host().OpenUrl(file);
        if (!QTest::qWaitFor([&full] { return full; }, 30000))
            return {};
        QTest::qWait(PlayMs);
        if (player.host().State() != 1)
            return {};
        if (open == FewOpens)
            opens.afterFew = MemoryNow();
    }
    opens.afterMany = MemoryNow();
    player.host().Stop();
    return opens;
}

bool WaitForEvent(mpv_handle *mpv, mpv_event_id id)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000) {
        if (mpv_wait_event(mpv, 1)->event_id == id)
            return true;
    }
    return false;
}

// The anchor: the same opens on a bare handle without outputs, each played as long. Prints
// the four figures in KB.
int AnchorOpens(const char *file)
{
    std::setlocale(LC_NUMERIC, "C");
    mpv_handle *mpv = mpv_create();
    if (!mpv)
        return 1;
    for (const char *option : {"config", "terminal"})
        mpv_set_option_string(mpv, option, "no");
    mpv_set_option_string(mpv, "vo", "null");
    mpv_set_option_string(mpv, "ao", "null");
    mpv_set_option_string(mpv, "idle", "yes");
    if (mpv_initialize(mpv) < 0)
        return 1;
    Opens opens;
    for (int open = 1; open <= ManyOpens; ++open) {
        const char *command[] = {"loadfile", file, "replace", nullptr};
        if (mpv_command(mpv, command) < 0 || !WaitForEvent(mpv, MPV_EVENT_PLAYBACK_RESTART))
            return 1;
        QThread::msleep(PlayMs);
        if (open == FewOpens)
            opens.afterFew = MemoryNow();
    }
    opens.afterMany = MemoryNow();
    mpv_terminate_destroy(mpv);
    std::printf("%ld %ld %ld %ld\n", opens.afterFew.resident, opens.afterMany.resident,
                opens.afterFew.allocated, opens.afterMany.allocated);
    return 0;
}

// In a child process, so that neither side's freed memory shows in the other's figures.
Opens AnchorInChild(const QString &file)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--anchor"), file});
    if (!child.waitForFinished(300000) || child.exitCode() != 0)
        return {};
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() != 4)
        return {};
    return {{figures[0].toLong(), figures[2].toLong()}, {figures[1].toLong(), figures[3].toLong()}};
}

double Megabytes(long kilobytes)
{
    return kilobytes / 1024.0;
}

void Print(const char *what, long few, long many)
{
    std::printf("%-40s %9.1f %9.1f %8.2f %8.1f\n", what, Megabytes(few), Megabytes(many),
                Megabytes(many - few), double(many - few) / (ManyOpens - FewOpens));
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--anchor") == 0)
        return AnchorOpens(argv[2]);
    QApplication app(argc, argv);
    const QString file = MediaFixtures::Flv(3);
    if (file.isEmpty()) {
        std::fprintf(stderr, "ffmpeg could not make the media file\n");
        return 1;
    }
    const Opens ours = PlayerOpens(file);
    if (!ours.ok()) {
        std::fprintf(stderr, "an open of the file did not play\n");
        return 1;
    }
    const Opens anchor = AnchorInChild(file);
    std::printf("Memory (MB) after %d and %d opens of one file, each played %d ms\n", FewOpens,
                ManyOpens, PlayMs);
    std::printf("%-40s %9s %9s %8s %8s\n", "", "after 10", "after 100", "grown", "KB/open");
    Print("ours, FlashHost.OpenUrl: resident", ours.afterFew.resident, ours.afterMany.resident);
    Print("ours: malloc in use", ours.afterFew.allocated, ours.afterMany.allocated);
    if (anchor.ok()) {
        Print("bare libmpv, loadfile: resident", anchor.afterFew.resident, anchor.afterMany.resident);
        Print("bare libmpv: malloc in use", anchor.afterFew.allocated, anchor.afterMany.allocated);
    } else {
        std::printf("the bare libmpv anchor failed\n");
    }
    const double grown = Megabytes(ours.afterMany.resident - ours.afterFew.resident);
    std::printf("goal, resident size grown within %.0f MB from %d to %d opens: %s\n",
                GoalMegabytes, FewOpens, ManyOpens, grown <= GoalMegabytes ? "met" : "NOT met");
    return 0;
}
