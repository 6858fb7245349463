/*
 * Turns the logo's frames into a five-second H.264 clip with a quiet two-tone AAC chord, by
 * writing numbered PNG frames into a temporary folder and running ffmpeg on them. The logo's own
 * frame timing is resampled to the clip's 25 frames a second. Picture and sound fade in and out,
 * and the container drops metadata and stays bit-exact so the same frames can give the same file.
 * Each failure prints to stderr and returns false, and a failed ffmpeg run also removes the output
 * path.
 */
#include "welcome_clip.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int Seconds = 5;
constexpr int FrameRate = 25;

}  // namespace

bool WriteWelcomeClip(const QList<QImage> &logoFrames, int delayMs, const QString &path)
{
    QTemporaryDir frames;
    // Without frames, a positive delay and a temporary folder, no clip can be timed or written.
    if (logoFrames.isEmpty() || delayMs <= 0 || !frames.isValid()) {
        std::fprintf(stderr, "cannot prepare the welcome clip's frames\n");
        return false;
    }
    // H.264 in 4:2:0 wants even sides: drop the odd column and row of the logo.
    const QSize size(logoFrames.first().width() & ~1, logoFrames.first().height() & ~1);
    for (int i = 0; i < Seconds * FrameRate; ++i) {
        // The logo frame showing at this clip frame's time, wrapping around the animation: with a
        // 100 ms delay, frame 7 is 280 ms in, so logo frame 2.
        const int logoFrame = (i * 1000 / FrameRate / delayMs) % logoFrames.size();
        // Three digits, frame_000 to frame_124, matching the frame_%03d.png pattern ffmpeg reads
        // below.
        const QString file = frames.filePath(QStringLiteral("frame_%1.png").arg(i, 3, 10, QLatin1Char('0')));
        if (!logoFrames[logoFrame].copy(QRect(QPoint(0, 0), size)).save(file, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return false;
        }
    }

    const QString seconds = QString::number(Seconds);
    // A low fifth (A3 and E4) well below full scale: a greeting, not a test tone.
    const QString chord = QStringLiteral("aevalsrc=0.07*sin(2*PI*220*t)+0.05*sin(2*PI*329.63*t)"
                                         ":s=44100:d=") + seconds;
    // The fade-outs end with the clip: the picture fades from 4.2 s for 0.8 s, the sound from 3.5
    // s for 1.5 s.
    const QStringList arguments = {
        QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
        QStringLiteral("-y"),
        QStringLiteral("-framerate"), QString::number(FrameRate),
        QStringLiteral("-i"), frames.filePath(QStringLiteral("frame_%03d.png")),
        QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), chord,
        QStringLiteral("-vf"),
        QStringLiteral("fade=t=in:d=0.4,fade=t=out:st=%1:d=0.8,format=yuv420p").arg(Seconds - 0.8),
        QStringLiteral("-af"),
        QStringLiteral("afade=t=in:d=1,afade=t=out:st=%1:d=1.5").arg(Seconds - 1.5),
        QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
        QStringLiteral("veryslow"), QStringLiteral("-crf"), QStringLiteral("26"),
        QStringLiteral("-tune"), QStringLiteral("animation"),
        QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-b:a"), QStringLiteral("48k"),
        QStringLiteral("-t"), seconds,
        // The same frames give the same file: no dates, no encoder versions in the container.
        QStringLiteral("-map_metadata"), QStringLiteral("-1"),
        QStringLiteral("-fflags"), QStringLiteral("+bitexact"),
        QStringLiteral("-movflags"), QStringLiteral("+faststart"),
        path,
    };
    QProcess ffmpeg;
    // ffmpeg's own messages go straight to this program's standard output and error.
    ffmpeg.setProcessChannelMode(QProcess::ForwardedChannels);
    ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
    // Waits up to five minutes; running past that, crashing or exiting non-zero all count as
    // failure.
    if (!ffmpeg.waitForFinished(300000) || ffmpeg.exitStatus() != QProcess::NormalExit
        || ffmpeg.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg could not make %s\n", qPrintable(path));
        // Removed so a partial clip is not left behind at path.
        QFile::remove(path);
        return false;
    }
    return true;
}
