/*
 * Builds media fixtures with the ffmpeg program in one temporary directory per process. Make runs
 * ffmpeg on a generated 320x240 test pattern (input 0) and a 440 Hz tone (input 1), adds the
 * caller's output options, and skips the run when the file already exists. The named helpers pick
 * container and codec options; Hls and Dash write into a folder and return it, and SplitDash makes
 * picture and sound files separately, finds each file's sidx box and writes its own DASH manifest
 * over them.
 */
#include "tests/support/media_fixtures.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace MediaFixtures {

QString Directory()
{
    // Static, so every call shares one directory, which QTemporaryDir removes when the process
    // exits.
    static QTemporaryDir dir(QDir::tempPath() + "/qinglan-media-XXXXXX");
    return dir.path();
}

QString Make(const QString &name, double seconds, const QStringList &outputArgs, bool throughPipe)
{
    const QString path = Directory() + "/" + name;
    // A non-empty file is reused, so a fixture is made once per process however many tests ask for
    // it.
    if (QFileInfo(path).size() > 0)
        return path;
    const QString duration = QString::number(seconds);
    QStringList args{"-hide_banner", "-loglevel", "error", "-y",
                     "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=" + duration,
                     "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=" + duration};
    // The caller's options come after the two inputs, so they may add inputs 2 and up, as
    // TwoSoundTracks does.
    args << outputArgs;
    QProcess ffmpeg;
    if (throughPipe) {
        // ffmpeg writes to its standard output, which QProcess sends into the file.
        args << "pipe:1";
        ffmpeg.setStandardOutputFile(path);
    } else {
        args << path;
    }
    ffmpeg.start("ffmpeg", args);
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0 || QFileInfo(path).size() == 0) {
        // A test that finds no fixture says why, instead of timing out on an empty address.
        qWarning("media fixture %s not made: %s %s", qPrintable(name), qPrintable(ffmpeg.errorString()),
                 ffmpeg.readAllStandardError().constData());
        // The partial file is removed so a later call tries again instead of reusing it.
        QFile::remove(path);
        return {};
    }
    return path;
}

QString Flv(double seconds)
{
    // The length is part of the name, so Flv(5) gives pattern-5s.flv and Flv(2.5) gives
    // pattern-2.5s.flv, each made separately.
    return Make(QString("pattern-%1s.flv").arg(seconds), seconds,
                {"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "25",
                 "-c:a", "aac", "-b:a", "64k", "-f", "flv"});
}

QString Mp4(double seconds)
{
    return Make(QString("pattern-%1s.mp4").arg(seconds), seconds,
                {"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "25",
                 "-c:a", "aac", "-b:a", "64k", "-movflags", "+faststart", "-f", "mp4"});
}

QString FlvWithoutDuration(double seconds)
{
    return Make(QString("pattern-%1s-noduration.flv").arg(seconds), seconds,
                {"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "25",
                 "-c:a", "aac", "-b:a", "64k", "-f", "flv"},
                true);
}

QString TwoSoundTracks()
{
    const QString srt = Directory() + "/embedded.srt";
    QFile subtitles(srt);
    if (!subtitles.open(QIODevice::WriteOnly) || subtitles.write("1\n00:00:00,000 --> 00:00:09,000\nHello\n") <= 0)
        return {};
    subtitles.close();
    // Inputs 2 and 3 are an 880 Hz tone and the subtitle file; the first sound track is the 440 Hz
    // tone tagged chi, the second the 880 Hz tone tagged eng.
    return Make("two-sound-tracks.mkv", 8,
                {"-f", "lavfi", "-i", "sine=frequency=880:sample_rate=44100:duration=8", "-i", srt,
                 "-map", "0:v", "-map", "1:a", "-map", "2:a", "-map", "3:s",
                 "-metadata:s:a:0", "language=chi", "-metadata:s:a:0", "title=国语",
                 "-metadata:s:a:1", "language=eng", "-metadata:s:a:1", "title=English",
                 "-metadata:s:s:0", "language=eng", "-c:v", "libx264", "-preset", "ultrafast",
                 "-pix_fmt", "yuv420p", "-c:a", "aac", "-c:s", "srt"});
}

QString TenMinutes()
{
    // Five seconds of input with every timestamp multiplied by 120 gives 600 seconds, ten minutes;
    // -an drops the tone and -g 5 puts a keyframe every five frames.
    return Make("stretched-10min.mp4", 5,
                {"-vf", "setpts=120*PTS", "-an", "-c:v", "libx264", "-preset", "ultrafast",
                 "-pix_fmt", "yuv420p", "-g", "5", "-f", "mp4"});
}

namespace {

const QStringList H264{"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "25"};
const QStringList Aac{"-c:a", "aac", "-b:a", "64k"};

// A folder of its own for a stream made of several files.
QString StreamFolder(const QString &name)
{
    const QString folder = Directory() + "/" + name;
    QDir().mkpath(folder);
    return folder;
}

// Where the index ("sidx") of a fragmented MP4 lies: "first-last", empty when it has none.
QString IndexRange(const QString &path, qint64 *indexStart)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    // Walks the top-level boxes, each starting with a four-byte big-endian size and a four-byte
    // type: a sidx box at byte 1000 of size 52 gives "1000-1051" and sets *indexStart to 1000.
    for (qint64 at = 0; at + 8 <= data.size();) {
        const quint32 size = qFromBigEndian<quint32>(data.constData() + at);
        if (data.mid(at + 4, 4) == "sidx") {
            *indexStart = at;
            return QStringLiteral("%1-%2").arg(at).arg(at + size - 1);
        }
        // Sizes below 8, 0 and 1 included, end the walk, since stepping by them would not get past
        // the box header.
        if (size < 8)
            break;
        at += size;
    }
    return {};
}

}  // namespace

QString Hls(double seconds)
{
    const QString folder = StreamFolder(QString("hls-%1s").arg(seconds));
    // StreamFolder has made the subfolder before ffmpeg writes the playlist and segments into it;
    // the folder, not the playlist, is returned.
    const QString made = Make(QString("hls-%1s/index.m3u8").arg(seconds), seconds,
                              H264 + Aac + QStringList{"-f", "hls", "-hls_time", "1", "-hls_playlist_type", "vod"});
    return made.isEmpty() ? QString() : folder;
}

QString Dash(double seconds)
{
    const QString folder = StreamFolder(QString("dash-%1s").arg(seconds));
    const QString made = Make(QString("dash-%1s/manifest.mpd").arg(seconds), seconds,
                              H264 + Aac + QStringList{"-f", "dash", "-seg_duration", "1"});
    return made.isEmpty() ? QString() : folder;
}

QString SplitDash(double seconds)
{
    // ffmpeg's own single-file manifest is not read by every yt-dlp: the manifest is written
    // here over the two files, as the largest sites write theirs.
    const QString name = QString("split-dash-%1s").arg(seconds);
    const QString folder = StreamFolder(name);
    const QStringList fragmented{"-f", "mp4", "-movflags", "+dash+frag_keyframe+empty_moov+global_sidx"};
    // -map keeps only the picture from input 0 in one file and only the sound from input 1 in the
    // other.
    const QString picture = Make(name + "/picture.mp4", seconds, QStringList{"-map", "0:v"} + H264 + fragmented);
    const QString sound = Make(name + "/sound.m4a", seconds, QStringList{"-map", "1:a"} + Aac + fragmented);
    qint64 pictureIndex = 0, soundIndex = 0;
    const QString pictureRange = picture.isEmpty() ? QString() : IndexRange(picture, &pictureIndex);
    const QString soundRange = sound.isEmpty() ? QString() : IndexRange(sound, &soundIndex);
    if (pictureRange.isEmpty() || soundRange.isEmpty())
        return {};
    // Each representation is filled in two steps: seven texts replace %1 to %7, then a second arg
    // call fills the remaining %8.
    const QString representation = QStringLiteral(
        "<AdaptationSet mimeType=\"%1\"><Representation id=\"%2\" codecs=\"%3\" %4 bandwidth=\"%5\">"
        "<BaseURL>%6</BaseURL><SegmentBase indexRange=\"%7\"><Initialization range=\"0-%8\"/></SegmentBase>"
        "</Representation></AdaptationSet>\n");
    QFile manifest(folder + "/manifest.mpd");
    if (!manifest.open(QIODevice::WriteOnly))
        return {};
    manifest.write(QStringLiteral(
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<MPD xmlns=\"urn:mpeg:dash:schema:mpd:2011\" profiles=\"urn:mpeg:dash:profile:isoff-on-demand:2011\" "
                       "type=\"static\" mediaPresentationDuration=\"PT%1S\" minBufferTime=\"PT1.5S\"><Period>\n")
                       .arg(seconds)
                       .toUtf8());
    // The initialization range ends on the byte before sidx: with sidx at byte 1000 it is 0-999.
    manifest.write(representation.arg("video/mp4", "1", "avc1.42c00d", "width=\"320\" height=\"240\"", "168000",
                                      "picture.mp4", pictureRange)
                       .arg(pictureIndex - 1)
                       .toUtf8());
    manifest.write(representation.arg("audio/mp4", "2", "mp4a.40.2", "audioSamplingRate=\"44100\"", "64000",
                                      "sound.m4a", soundRange)
                       .arg(soundIndex - 1)
                       .toUtf8());
    manifest.write("</Period></MPD>\n");
    return folder;
}

}  // namespace MediaFixtures
