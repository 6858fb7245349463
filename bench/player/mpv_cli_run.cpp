/*
 * Runs mpv's command-line player as a child process to compare against. One function times
 * start-up by reading its verbose log for the playback restart line. The other samples the child's
 * CPU time over a window that begins after a warm-up. Both kill the child when they are done and
 * answer -1 on failure.
 */
#include "mpv_cli_run.h"

#include "tests/support/process_stat.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

namespace MpvCli {

double StartMilliseconds(const QString &address, const QStringList &options)
{
    QProcess mpv;
    mpv.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    mpv.start(QStringLiteral("mpv"), QStringList{"--no-config", "--vo=null", "--ao=null", "--end=0.3",
                                                 "--msg-level=all=no,cplayer=v"}
                                         + options + QStringList{address});
    double result = -1;
    QByteArray output;
    // Polls in 5 ms steps while the child runs or output is still unread; after 30 s it gives up
    // and result stays -1.
    while (mpv.state() != QProcess::NotRunning || mpv.bytesAvailable()) {
        mpv.waitForReadyRead(5);
        output += mpv.readAll();
        if (output.contains("playback restart complete")) {
            result = clock.nsecsElapsed() / 1e6;
            break;
        }
        if (clock.elapsed() > 30000)
            break;
    }
    // The child is killed even after success, since it may still be finishing its short run.
    mpv.kill();
    mpv.waitForFinished(5000);
    return result;
}

double PlayCpuSeconds(const QString &address, double seconds, const QStringList &options,
                      double warmUp)
{
    QProcess mpv;
    mpv.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    mpv.setStandardOutputFile(QProcess::nullDevice());
    QStringList args{"--no-config", "--really-quiet"};
    args << options << address;
    mpv.start(QStringLiteral("mpv"), args);
    if (!mpv.waitForStarted(5000))
        return -1;
    // These sleeps block the calling thread, so the caller's event loop does not run during the
    // measurement.
    QThread::msleep(qRound(warmUp * 1000));
    const double before = ProcessCpuSeconds(mpv.processId());
    QThread::msleep(qRound(seconds * 1000));
    const double after = ProcessCpuSeconds(mpv.processId());
    // A failed sample on either side makes the whole figure -1; otherwise, for example, 0.4 s
    // before and 1.1 s after gives 0.7.
    const double cpu = before < 0 || after < 0 ? -1 : after - before;
    mpv.kill();
    mpv.waitForFinished(5000);
    return cpu;
}

}  // namespace MpvCli
