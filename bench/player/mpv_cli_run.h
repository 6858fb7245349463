#pragma once
// mpv's own command-line player, for comparison: the time to its first playback restart
// and the CPU time a run uses.

#include <QString>
#include <QStringList>

namespace MpvCli {

// Milliseconds from starting `mpv --no-config --vo=null --ao=null` (with options) on
// address to its "playback restart complete" message; -1 when it never comes.
double StartMilliseconds(const QString &address, const QStringList &options = {});

// Seconds of a run left out at its start, so that start-up (shader compiles among it) is
// not counted as playing.
constexpr double WarmUpSeconds = 2;

// Plays address with extra options; the CPU seconds (user + system, from /proc/<pid>/stat)
// the mpv process used in `seconds` of playing, counted from `warmUp` seconds after its
// start. -1 on failure.
double PlayCpuSeconds(const QString &address, double seconds, const QStringList &options,
                      double warmUp = WarmUpSeconds);

}  // namespace MpvCli
