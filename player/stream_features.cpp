/*
 * Drives libmpv through its properties and commands for track choice, speed, screenshots, frame
 * steps and resume positions. attach stores the handle and sets options. fileLoaded records the
 * path and asks for the start option without blocking; the event loop hands that reply to take.
 * leavingFile and fileEnded decide between writing and deleting the watch-later file, then clear
 * the path. An empty m_path is the shared "nothing plays" state that most commands check first.
 */
#include "player/stream_features.h"

#include "player/flash_control.h"
#include "player/mpv_node_map.h"
#include "player/player_control.h"
#include "player/screenshot_picture.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QQuickItem>
#include <algorithm>
#include <cmath>
#include <mpv/client.h>
#include <vector>

namespace {

// Tells the reply to the resume question from the stream's own property replies.
constexpr uint64_t ResumeReply = uint64_t(1) << 63;

// "aid" and "sid" are the mpv properties holding the selected track's id.
const char *TrackProperty(TrackKind kind)
{
    return kind == TrackKind::Audio ? "aid" : "sid";
}

// These strings match the "type" field of entries in mpv's track-list.
const char *TrackType(TrackKind kind)
{
    return kind == TrackKind::Audio ? "audio" : "sub";
}

// Text, Integer and Flag give an empty string, 0 or false when the key is absent or holds another
// format.
QString Text(const mpv_node &map, const char *key)
{
    const mpv_node *value = MpvMember(map, key);
    return value && value->format == MPV_FORMAT_STRING ? QString::fromUtf8(value->u.string) : QString();
}

int Integer(const mpv_node &map, const char *key)
{
    const mpv_node *value = MpvMember(map, key);
    return value && value->format == MPV_FORMAT_INT64 ? int(value->u.int64) : 0;
}

bool Flag(const mpv_node &map, const char *key)
{
    const mpv_node *value = MpvMember(map, key);
    return value && value->format == MPV_FORMAT_FLAG && value->u.flag;
}

}  // namespace

StreamFeatures::StreamFeatures(QObject *parent) : QObject(parent)
{
}

// Null when the control's object is not a PlayerControl, it has no root item, or no StreamFeatures
// child exists.
StreamFeatures *StreamFeatures::Of(const FlashControl &control)
{
    auto *player = qobject_cast<PlayerControl *>(control.GetObject());
    QQuickItem *root = player ? player->rootItem() : nullptr;
    return root ? root->findChild<StreamFeatures *>() : nullptr;
}

QString StreamFeatures::StateFolder()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(base))  // unset or relative: the default, as the XDG rules say
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/qinglan-player");
}

void StreamFeatures::attach(mpv_handle *mpv)
{
    m_mpv = mpv;
    // Subtitle files beside the video whose names start with (or contain) its name.
    mpv_set_option_string(mpv, "sub-auto", "fuzzy");
    mpv_set_option_string(mpv, "sub-font", "WenQuanYi Zen Hei");
    mpv_set_option_string(mpv, "audio-pitch-correction", "yes");
    mpv_set_option_string(mpv, "resume-playback", "yes");
    // Kept so that writePosition creates the same folder mpv was told to use.
    m_stateFolder = StateFolder();
    mpv_set_option_string(mpv, "watch-later-directory", QFile::encodeName(m_stateFolder).constData());
    // Only the position: volume, speed and tracks belong to the program, not to one file.
    mpv_set_option_string(mpv, "watch-later-options", "");
}

// Returns fallback when there is no handle or mpv cannot give the property, such as a duration not
// yet known.
double StreamFeatures::numberProperty(const char *name, double fallback) const
{
    double value = fallback;
    if (!m_mpv || mpv_get_property(m_mpv, name, MPV_FORMAT_DOUBLE, &value) < 0)
        return fallback;
    return value;
}

bool StreamFeatures::command(std::initializer_list<const char *> arguments)
{
    if (!m_mpv)
        return false;
    // mpv_command needs a null-terminated argument array, so a terminator is appended after the
    // given words.
    std::vector<const char *> line(arguments);
    line.push_back(nullptr);
    return mpv_command(m_mpv, line.data()) >= 0;
}

QList<StreamTrack> StreamFeatures::tracks(TrackKind kind) const
{
    QList<StreamTrack> found;
    mpv_node list{};
    // A failed read returns an empty list and has nothing to free.
    if (!m_mpv || mpv_get_property(m_mpv, "track-list", MPV_FORMAT_NODE, &list) < 0)
        return found;
    if (list.format == MPV_FORMAT_NODE_ARRAY) {
        for (int i = 0; i < list.u.list->num; ++i) {
            const mpv_node &entry = list.u.list->values[i];
            const mpv_node *id = MpvMember(entry, "id");
            // Entries of the other kind, and entries without an integer id, are skipped.
            if (Text(entry, "type") != QLatin1String(TrackType(kind)) || !id || id->format != MPV_FORMAT_INT64)
                continue;
            found.append({id->u.int64, Text(entry, "lang"), Text(entry, "title"), Flag(entry, "external"),
                          Flag(entry, "selected"), Text(entry, "codec"), Integer(entry, "demux-channel-count"),
                          Integer(entry, "demux-samplerate")});
        }
    }
    mpv_free_node_contents(&list);
    return found;
}

qint64 StreamFeatures::selectedTrack(TrackKind kind) const
{
    int64_t id = 0;  // "no" and "auto" are not numbers: none
    if (!m_mpv || mpv_get_property(m_mpv, TrackProperty(kind), MPV_FORMAT_INT64, &id) < 0)
        return 0;
    return id;
}

// Only listed ids are accepted, plus 0 for subtitles, which is written as "no". An audio id of 0
// returns false and changes nothing.
bool StreamFeatures::selectTrack(TrackKind kind, qint64 id)
{
    if (!m_mpv)
        return false;
    const QList<StreamTrack> known = tracks(kind);
    const bool listed = std::any_of(known.cbegin(), known.cend(), [id](const StreamTrack &track) { return track.id == id; });
    if (!listed && !(id == 0 && kind == TrackKind::Subtitle))
        return false;
    const QByteArray value = id == 0 ? QByteArrayLiteral("no") : QByteArray::number(id);
    return mpv_set_property_string(m_mpv, TrackProperty(kind), value.constData()) >= 0;
}

// With subtitle ids 1, 2 and 3: from 3 the next is 0 (none), and from none, where at stays -1, it
// is 1. With audio ids 1 and 2, the step from 2 wraps to 1.
bool StreamFeatures::cycleTrack(TrackKind kind)
{
    const QList<StreamTrack> all = tracks(kind);
    if (all.isEmpty())
        return false;
    const qint64 current = selectedTrack(kind);
    qsizetype at = -1;
    for (qsizetype i = 0; i < all.size(); ++i)
        if (all[i].id == current)
            at = i;
    // Subtitles pass through "none" after the last; a video always keeps a sound track.
    qint64 next = all.constFirst().id;
    if (at >= 0 && at + 1 < all.size())
        next = all[at + 1].id;
    else if (at >= 0 && kind == TrackKind::Subtitle)
        next = 0;
    return selectTrack(kind, next);
}

bool StreamFeatures::addSubtitleFile(const QString &path)
{
    const QByteArray file = path.toUtf8();
    // Refused when no file is loaded; the "select" flag makes the added track the shown one.
    return !m_path.isEmpty() && command({"sub-add", file.constData(), "select"});
}

double StreamFeatures::subtitleDelay() const
{
    return numberProperty("sub-delay", 0);
}

bool StreamFeatures::shiftSubtitles(double seconds)
{
    if (!std::isfinite(seconds))
        return false;
    // Formatted to milliseconds: 0.5 becomes "0.500", added to the current delay.
    const QByteArray step = QByteArray::number(seconds, 'f', 3);
    return command({"add", "sub-delay", step.constData()});
}

bool StreamFeatures::setSpeed(double speed)
{
    // Written as a negated range check so that NaN fails too. m_speed changes only after mpv
    // accepts the value.
    if (!m_mpv || !(speed >= MinimumSpeed && speed <= MaximumSpeed))
        return false;
    if (mpv_set_property(m_mpv, "speed", MPV_FORMAT_DOUBLE, &speed) < 0)
        return false;
    m_speed = speed;
    emit speedChanged(speed);
    return true;
}

// The checks run in order and stop at the first failure; error is filled only by a failed write.
bool StreamFeatures::screenshot(const QString &file, ScreenshotFailure *failure, QString *writeError)
{
    ScreenshotFailure why = ScreenshotFailure::None;
    QString error;
    if (m_path.isEmpty()) {
        why = ScreenshotFailure::NothingPlays;
    } else if (const QImage picture = VideoPicture(m_mpv); picture.isNull()) {
        why = ScreenshotFailure::NoPicture;
    } else if (!WritePicture(picture, file, &error)) {
        why = ScreenshotFailure::NotWritten;
    }
    if (failure)
        *failure = why;
    if (writeError)
        *writeError = error;
    return why == ScreenshotFailure::None;
}

bool StreamFeatures::frameStep(bool forward)
{
    int paused = 0;
    // Refused unless mpv reports the player as paused.
    if (m_path.isEmpty() || mpv_get_property(m_mpv, "pause", MPV_FORMAT_FLAG, &paused) < 0 || !paused)
        return false;
    return command({forward ? "frame-step" : "frame-back-step"});
}

bool StreamFeatures::restartFromBeginning()
{
    if (m_path.isEmpty())
        return false;
    // Forgetting first means a later leavingFile near the start writes a fresh position.
    forgetPosition();
    return command({"seek", "0", "absolute"});
}

void StreamFeatures::fileLoaded(const QString &path)
{
    m_path = path;
    // A position kept from last time shows as the file's own start: asked without blocking,
    // as the outputs may still be opening.
    if (m_mpv)
        mpv_get_property_async(m_mpv, ResumeReply, "options/start", MPV_FORMAT_STRING);
}

// The start option arrives as text such as "+754.2": the plus is stripped and 754.2 emitted. Zero,
// a negative or an unparsable value emits nothing. Our reply returns true even on error, so no
// other handler takes it.
bool StreamFeatures::take(const mpv_event &event)
{
    if (event.event_id != MPV_EVENT_GET_PROPERTY_REPLY || event.reply_userdata != ResumeReply)
        return false;
    const auto *property = static_cast<const mpv_event_property *>(event.data);
    if (event.error >= 0 && property->format == MPV_FORMAT_STRING && !m_path.isEmpty()) {
        QByteArray start(*static_cast<char **>(property->data));
        if (start.startsWith('+'))
            start.remove(0, 1);
        bool ok = false;
        const double seconds = start.toDouble(&ok);
        if (ok && seconds > 0)
            emit resumed(seconds);
    }
    return true;
}

void StreamFeatures::leavingFile()
{
    if (m_path.isEmpty())
        return;
    // For a 3600-second video the position is written below 3420 seconds and forgotten from there
    // on. A video under 300 seconds, or one with an unknown duration (-1), is left untouched.
    const double duration = numberProperty("duration", -1);
    const double position = numberProperty("time-pos", -1);
    if (duration >= ResumeMinimumSeconds && position >= 0) {
        if (position < duration * ResumeEndShare)
            writePosition();
        else
            forgetPosition();
    }
    m_path.clear();
}

void StreamFeatures::fileEnded()
{
    // Clearing the path makes the commands that check it refuse until the next fileLoaded.
    if (!m_path.isEmpty())
        forgetPosition();
    m_path.clear();
}

void StreamFeatures::writePosition()
{
    // mpv makes the folder only where it may keep a configuration of its own.
    if (QDir().mkpath(m_stateFolder))
        command({"write-watch-later-config"});
}

void StreamFeatures::forgetPosition()
{
    const QByteArray path = m_path.toUtf8();
    // The path is passed as it was given to mpv, so it names the same watch-later entry mpv wrote.
    command({"delete-watch-later-config", path.constData()});
}
