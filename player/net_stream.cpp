#include "player/net_stream.h"

#include "player/flash_control.h"
#include "player/movie_volume_level.h"
#include "player/per_file_memory.h"
#include "player/player_control.h"
#include "player/special_files.h"

#include <QQuickItem>
#include <QUrl>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <mpv/client.h>
#include <utility>
#include <vector>

namespace {

enum Observed : uint64_t { TimePos = 1, PausedForCache, FileSize, StreamPos, Duration, LoadHook };

constexpr int RenderCheckMs = 10;
constexpr int HiddenVideoWaitMs = 2000;
constexpr int LateVideoCheckMs = 250;
constexpr int LateVideoChecks = 240;  // a minute
constexpr const char *VolumeMax = "500";

void SetOption(mpv_handle *mpv, const char *name, const char *value)
{
    mpv_set_option_string(mpv, name, value);  // an option this mpv lacks is no reason to fail
}

bool IsLocalAddress(const QString &address)
{
    const QUrl url(address);
    return url.scheme().size() <= 1 || url.isLocalFile();  // "C:" style drive letters too
}

// A playlist or a manifest: libmpv reads its parts and seeks in them by itself.
bool IsPlaylistOrManifest(const QString &address)
{
    const QString path = QUrl(address).path();
    return path.endsWith(QLatin1String(".m3u8"), Qt::CaseInsensitive)
        || path.endsWith(QLatin1String(".mpd"), Qt::CaseInsensitive);
}

// Sets a list option from separate texts: no text is split at its commas.
void SetTextList(mpv_handle *mpv, const char *name, const QList<QByteArray> &texts)
{
    std::vector<mpv_node> items(texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i) {
        items[i].format = MPV_FORMAT_STRING;
        items[i].u.string = const_cast<char *>(texts[i].constData());
    }
    mpv_node_list list{};
    list.num = int(items.size());
    list.values = items.data();
    mpv_node node{};
    node.format = MPV_FORMAT_NODE_ARRAY;
    node.u.list = &list;
    mpv_set_property(mpv, name, MPV_FORMAT_NODE, &node);
}

// loadfile address replace, with options that hold for this file only.
int LoadFile(mpv_handle *mpv, const QByteArray &address, const QList<QPair<QByteArray, QByteArray>> &options,
             mpv_node *result)
{
    std::vector<mpv_node> values(options.size());
    std::vector<char *> keys(options.size());
    for (qsizetype i = 0; i < options.size(); ++i) {
        keys[i] = const_cast<char *>(options[i].first.constData());
        values[i].format = MPV_FORMAT_STRING;
        values[i].u.string = const_cast<char *>(options[i].second.constData());
    }
    mpv_node_list optionList{};
    optionList.num = int(options.size());
    optionList.values = values.data();
    optionList.keys = keys.data();
    mpv_node arguments[4]{};
    const char *texts[] = {"loadfile", address.constData(), "replace"};
    for (int i = 0; i < 3; ++i) {
        arguments[i].format = MPV_FORMAT_STRING;
        arguments[i].u.string = const_cast<char *>(texts[i]);
    }
    arguments[3].format = MPV_FORMAT_NODE_MAP;
    arguments[3].u.list = &optionList;
    mpv_node_list argumentList{};
    argumentList.num = 4;
    argumentList.values = arguments;
    mpv_node command{};
    command.format = MPV_FORMAT_NODE_ARRAY;
    command.u.list = &argumentList;
    return mpv_command_node(mpv, &command, result);
}

bool GetFlag(mpv_handle *mpv, const char *name)
{
    int value = 0;
    return mpv_get_property(mpv, name, MPV_FORMAT_FLAG, &value) >= 0 && value;
}

// Why an item ended without playing, in libmpv's words.
QString EndText(const mpv_event_end_file &end)
{
    if (end.reason == MPV_END_FILE_REASON_ERROR)
        return QString::fromUtf8(mpv_error_string(end.error));
    return QStringLiteral("nothing to play");
}

mpv_handle *CreateMpv()
{
    std::setlocale(LC_NUMERIC, "C");  // mpv refuses to start under a locale with other decimals
    mpv_handle *mpv = mpv_create();
    if (!mpv)
        return nullptr;
    SetOption(mpv, "config", "no");
    SetOption(mpv, "terminal", "no");
    SetOption(mpv, "input-default-bindings", "no");
    SetOption(mpv, "input-vo-keyboard", "no");
    SetOption(mpv, "load-scripts", "no");
    // mpv's built-in scripts (each a Lua thread of its own) serve its own window only.
    SetOption(mpv, "load-stats-overlay", "no");
    SetOption(mpv, "load-osd-console", "no");
    SetOption(mpv, "load-auto-profiles", "no");
    SetOption(mpv, "ytdl", "no");
    SetOption(mpv, "osc", "no");
    SetOption(mpv, "osd-level", "0");
    SetOption(mpv, "osd-bar", "no");
    SetOption(mpv, "vo", "libmpv");
    // A GPU decoder where one works with the render path; software decoding otherwise.
    SetOption(mpv, "hwdec", "auto-safe");
    SetOption(mpv, "idle", "yes");
    SetOption(mpv, "keep-open", "no");
    // mpv's own list without SDL, whose driver only tries the same sound servers again: on
    // a machine with none that second round costs a tenth of a second at every start.
    SetOption(mpv, "ao", "pipewire,pulse,alsa,jack");
    SetOption(mpv, "audio-fallback-to-null", "yes");
    SetOption(mpv, "volume-max", VolumeMax);
    // FLV metadata as written by the muxer, so a file that declares no duration shows none.
    SetOption(mpv, "demuxer-lavf-o", "flv_full_metadata=1");
    if (mpv_initialize(mpv) < 0) {
        mpv_terminate_destroy(mpv);
        return nullptr;
    }
    return mpv;
}

}  // namespace

NetStream::NetStream(QObject *parent) : QObject(parent), m_features(new StreamFeatures(this))
{
    KeepLargeBuffersMapped();
    connect(&m_renderCheck, &QTimer::timeout, this, &NetStream::checkRenderContext);
}

NetStream *NetStream::Of(const FlashControl &control)
{
    auto *player = qobject_cast<PlayerControl *>(control.GetObject());
    QQuickItem *root = player ? player->rootItem() : nullptr;
    return root ? root->findChild<NetStream *>() : nullptr;
}

bool NetStream::ensureCore()
{
    if (m_mpv || m_coreFailed)
        return m_mpv;
    mpv_handle *mpv = CreateMpv();
    if (!mpv) {
        m_coreFailed = true;
        return false;
    }
    m_core = std::make_shared<MpvCore>(mpv);
    m_mpv = mpv;
    mpv_observe_property(mpv, TimePos, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_observe_property(mpv, PausedForCache, "paused-for-cache", MPV_FORMAT_FLAG);
    mpv_observe_property(mpv, FileSize, "file-size", MPV_FORMAT_INT64);
    mpv_observe_property(mpv, StreamPos, "stream-pos", MPV_FORMAT_INT64);
    mpv_observe_property(mpv, Duration, "duration", MPV_FORMAT_DOUBLE);
    mpv_hook_add(mpv, LoadHook, "on_load", 0);
    m_features->attach(mpv);
    applySettings();
    mpv_set_wakeup_callback(mpv, &NetStream::Wakeup, this);
    emit coreCreated();
    return true;
}

void NetStream::applySettings()
{
    setBufferTime(m_bufferTime);
    if (m_smoothing)
        setSmoothing(*m_smoothing);
    if (m_videoMargins != QMarginsF())
        setVideoMargins(m_videoMargins);
    setVideoBackground(m_videoBackground);
    applyVolume();
}

NetStream::~NetStream()
{
    if (!m_mpv)
        return;
    mpv_set_wakeup_callback(m_mpv, nullptr, nullptr);
    m_features->leavingFile();
    // A video item may still hold the handle for its render context; the sound stops now.
    const char *stop[] = {"stop", nullptr};
    mpv_command(m_mpv, stop);
}

void NetStream::componentComplete()
{
    m_volume = MovieVolumeLevel::Of(this);
    if (m_volume)
        connect(m_volume, &MovieVolumeLevel::percentChanged, this, &NetStream::applyVolume);
    applyVolume();
}

void NetStream::Wakeup(void *context)
{
    // mpv's thread: only queue the drain, never call mpv from here.
    auto *self = static_cast<NetStream *>(context);
    if (self->m_drainQueued.testAndSetOrdered(0, 1))
        QMetaObject::invokeMethod(self, &NetStream::drainEvents, Qt::QueuedConnection);
}

void NetStream::drainEvents()
{
    m_drainQueued.storeRelease(0);
    while (m_mpv) {
        const mpv_event *event = mpv_wait_event(m_mpv, 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handleEvent(*event);
    }
}

void NetStream::handleEvent(const mpv_event &event)
{
    switch (event.event_id) {
    case MPV_EVENT_START_FILE:
        m_startedEntry = static_cast<const mpv_event_start_file *>(event.data)->playlist_entry_id;
        break;
    case MPV_EVENT_FILE_LOADED:
        if (m_phase == Phase::Opening && m_startedEntry == m_entryId)
            onFileLoaded();
        break;
    case MPV_EVENT_SEEK:
        if (m_phase == Phase::Started && m_startedEntry == m_entryId) {
            m_awaitingBufferFull = true;
            m_fullAwaitsInfo = false;  // the seek's own restart reports it
            status("NetStream.Seek.Notify");
        }
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        if (m_phase == Phase::Started && m_startedEntry == m_entryId && m_awaitingBufferFull
            && !m_pausedForCache) {
            // The metadata comes first, as a progressive stream gives it.
            m_fullAwaitsInfo = m_info.pending();
            if (!m_fullAwaitsInfo) {
                m_awaitingBufferFull = false;
                status("NetStream.Buffer.Full");
            }
        }
        break;
    case MPV_EVENT_GET_PROPERTY_REPLY:
        if (m_features->take(event))
            break;
        if (m_info.take(event))
            onInfoArrived();
        break;
    case MPV_EVENT_END_FILE:
        // mpv has closed the file's demuxer and decoders by now.
        ReleaseFreedMemory();
        onEndFile(event);
        break;
    case MPV_EVENT_PROPERTY_CHANGE:
        handlePropertyChange(event);
        break;
    case MPV_EVENT_HOOK:
        // A web video is loaded under its page's address, which keys its resume position;
        // what is opened is its media address.
        if (!m_openTarget.isEmpty())
            mpv_set_property_string(m_mpv, "stream-open-filename", m_openTarget.constData());
        mpv_hook_continue(m_mpv, static_cast<const mpv_event_hook *>(event.data)->id);
        break;
    default:
        break;
    }
}

void NetStream::handlePropertyChange(const mpv_event &event)
{
    const auto *property = static_cast<const mpv_event_property *>(event.data);
    const bool current = m_phase == Phase::Started && m_startedEntry == m_entryId;
    const bool available = property->format != MPV_FORMAT_NONE && property->data;
    switch (event.reply_userdata) {
    case TimePos:
        if (current && available)
            setTime(std::max(0.0, *static_cast<double *>(property->data)));
        break;
    case Duration:
        if (current && available)
            m_knownDuration = *static_cast<double *>(property->data);
        break;
    case PausedForCache: {
        const bool paused = available && *static_cast<int *>(property->data);
        if (!current || paused == m_pausedForCache)
            break;
        m_pausedForCache = paused;
        if (paused) {
            status("NetStream.Buffer.Empty");
        } else {
            m_awaitingBufferFull = false;
            status("NetStream.Buffer.Full");
        }
        break;
    }
    case FileSize:
        if (current && available) {
            const qint64 total = *static_cast<int64_t *>(property->data);
            setBytes(m_localFile ? total : std::min(m_bytesLoaded, total), total);
        }
        break;
    case StreamPos:
        if (current && available && !m_localFile) {
            const qint64 position = *static_cast<int64_t *>(property->data);
            qint64 loaded = std::max(m_bytesLoaded, position);
            if (m_bytesTotal > 0)
                loaded = std::min(loaded, m_bytesTotal);
            setBytes(loaded, m_bytesTotal);
        }
        break;
    default:
        break;
    }
}

void NetStream::onFileLoaded()
{
    m_phase = Phase::Started;
    m_info.ask(m_mpv);
    m_features->fileLoaded(m_loadName);
    const quint64 plays = m_plays;
    status("NetStream.Play.Start");
    if (plays == m_plays && m_itemActive)
        emit started();
    if (m_pendingSeek >= 0 && m_phase == Phase::Started)
        seek(std::exchange(m_pendingSeek, -1));
}

// The replies to what onFileLoaded asked: the bytes so far, and the metadata.
void NetStream::onInfoArrived()
{
    const StreamInfo &info = m_info.info();
    if (info.duration >= 0)
        m_knownDuration = info.duration;
    const qint64 total = info.fileSize;
    setBytes(m_localFile ? total : std::min(std::max(m_bytesLoaded, info.streamPos), total), total);

    QVariantMap metadata;
    const QVariant duration = declaredDuration(info);
    if (duration.isValid())
        metadata.insert(QStringLiteral("duration"), duration);
    if (info.width > 0 && info.height > 0) {
        metadata.insert(QStringLiteral("width"), double(info.width));
        metadata.insert(QStringLiteral("height"), double(info.height));
    }
    emit metaData(metadata);
    // Cleared by a handler that moved on to another stream or seeked meanwhile.
    if (m_fullAwaitsInfo && m_awaitingBufferFull && !m_pausedForCache) {
        m_fullAwaitsInfo = false;
        m_awaitingBufferFull = false;
        status("NetStream.Buffer.Full");
    }
}

// The duration the stream itself declares: for FLV the one in its metadata (a muxer that
// could not go back writes 0 there), for other containers the container's duration.
QVariant NetStream::declaredDuration(const StreamInfo &info)
{
    if (info.fileFormat == QLatin1String("flv")) {
        bool ok = false;
        const double declared = info.declaredDuration.toDouble(&ok);
        if (!ok || !(declared > 0))
            return {};
    }
    return info.duration > 0 ? QVariant(info.duration) : QVariant();
}

void NetStream::onEndFile(const mpv_event &event)
{
    const auto *end = static_cast<const mpv_event_end_file *>(event.data);
    if (end->playlist_entry_id != m_entryId)
        return;
    if (end->reason == MPV_END_FILE_REASON_REDIRECT) {
        // A playlist address: follow its first entry.
        if (end->playlist_insert_num_entries > 0)
            m_entryId = end->playlist_insert_id;
        return;
    }
    if (end->reason != MPV_END_FILE_REASON_EOF && end->reason != MPV_END_FILE_REASON_ERROR)
        return;  // stopped or replaced by us
    if (end->reason == MPV_END_FILE_REASON_EOF)
        m_features->fileEnded();
    const qint64 entry = m_entryId;
    // A metadata reply still on its way must not report a full buffer after the end.
    m_fullAwaitsInfo = false;
    m_awaitingBufferFull = false;
    m_pausedForCache = false;
    if (m_phase != Phase::Started) {
        m_phase = Phase::Idle;
        fail("NetStream.Play.StreamNotFound", EndText(*end));
        return;
    }
    if (end->reason == MPV_END_FILE_REASON_ERROR && (end->error == MPV_ERROR_NOTHING_TO_PLAY || m_time <= 0)) {
        // Opened, then broken off before anything was shown: nothing to replay either.
        m_phase = Phase::Idle;
        fail("NetStream.Play.Failed", EndText(*end));
        return;
    }
    m_phase = Phase::Ended;
    // A stream played to its end stopped at its duration, whatever the last frame's time.
    if (end->reason == MPV_END_FILE_REASON_EOF && m_knownDuration > m_time)
        setTime(m_knownDuration);
    if (m_bytesTotal > 0)
        setBytes(m_bytesTotal, m_bytesTotal);
    status("NetStream.Buffer.Flush");
    if (entry != m_entryId || m_phase != Phase::Ended)
        return;
    status("NetStream.Play.Stop");
    // Told after the movie's own status, unless that started another play meanwhile. An item
    // broken off after it played a while ends here too, as the movie shows it.
    if (entry == m_entryId && m_phase == Phase::Ended)
        endItem(StreamEnd::EndOfFile);
}

void NetStream::fail(const char *code, const QString &reason)
{
    const quint64 plays = m_plays;
    status(code);
    if (plays == m_plays && m_itemActive) {
        m_itemActive = false;
        emit failed(reason);
    }
}

void NetStream::endItem(StreamEnd reason)
{
    if (!std::exchange(m_itemActive, false))
        return;
    emit ended(reason);
}

void NetStream::setPaused(bool paused)
{
    if (std::exchange(m_paused, paused) != paused)
        emit pausedChanged(paused);
}

void NetStream::handOver(const QString &address, const MediaExtras &extras)
{
    m_handedAddress = address;
    m_handed = extras;
}

void NetStream::play(const QString &address)
{
    const bool startOffset = !m_address.isEmpty() && address.startsWith(m_address + QLatin1String("?start="));
    // Ignored before anything is left: the stream keeps its file.
    if (startOffset && IsPlaylistOrManifest(m_address))
        return;
    m_features->leavingFile();
    ++m_plays;
    const bool newItem = !startOffset;
    if (newItem) {
        endItem(StreamEnd::Replaced);
        if (!m_handedAddress.isNull() && m_handedAddress == address)
            m_extras = m_handed;
        else if (address != m_address)
            m_extras = {};
        m_handedAddress = QString();
        m_handed = {};
        m_address = address;
    }
    m_info.cancel();
    m_fullAwaitsInfo = false;
    m_pendingAddress = address;
    m_entryId = -1;
    m_phase = Phase::Opening;
    m_awaitingBufferFull = true;
    m_pausedForCache = false;
    m_knownDuration = -1;
    m_localFile = IsLocalAddress(address);
    setPaused(false);
    m_pendingSeek = -1;
    m_freshItem = newItem;
    setBytes(0, 0);
    setTime(0);
    m_startedWithoutPicture = false;
    if (newItem) {
        m_itemActive = true;
        emit opening(m_address, m_extras);
    }
    ensureCore();
    if (m_videoAttached && m_core && !m_core->renderContextReady) {
        m_renderChecksLeft = HiddenVideoWaitMs / RenderCheckMs;
        m_renderCheck.start(RenderCheckMs);
    } else {
        startPending();
    }
}

void NetStream::startPending()
{
    m_renderCheck.stop();
    if (m_pendingAddress.isNull() || m_phase != Phase::Opening)
        return;
    const QByteArray address = m_pendingAddress.toUtf8();
    m_pendingAddress.clear();
    if (!m_mpv) {
        m_phase = Phase::Idle;
        fail("NetStream.Play.StreamNotFound", QStringLiteral("libmpv could not be started"));
        return;
    }
    if (m_localFile && IsSpecialLocalFile(QString::fromUtf8(address))) {
        // Not opened at all: the file playing so far stops, as for a file that is missing.
        const char *stop[] = {"stop", nullptr};
        mpv_command(m_mpv, stop);
        m_phase = Phase::Idle;
        // Told later, as mpv tells of a missing file, unless another play came first.
        QTimer::singleShot(0, this, [this, address = m_address] {
            if (m_phase == Phase::Idle && m_address == address)
                fail("NetStream.Play.StreamNotFound", QStringLiteral("not a regular file"));
        });
        return;
    }
    mpv_set_property_string(m_mpv, "pause", m_paused ? "yes" : "no");
    // mpv's video output waits for a render context, so without one the file plays
    // without its picture; checkRenderContext brings the picture back later.
    const bool canShow = m_videoAttached && m_core->renderContextReady;
    mpv_set_property_string(m_mpv, "vid", canShow ? "auto" : "no");
    applyExtras();
    // A new item starts with automatic tracks and no subtitle delay: choices made for the
    // file are options of its own load and end with it. A try again of the same item keeps
    // what the handle holds.
    QList<QPair<QByteArray, QByteArray>> options;
    if (std::exchange(m_freshItem, false))
        options = {{"aid", "auto"}, {"sid", "auto"}, {"sub-delay", "0"}};
    // A web video's media address is signed anew each time: its page's address is what
    // names it, for its resume position.
    const bool keyedByPage = !m_extras.pageAddress.isEmpty() && !m_localFile;
    m_openTarget = keyedByPage ? address : QByteArray();
    m_loadName = keyedByPage ? m_extras.pageAddress : m_address;
    mpv_node result{};
    if (LoadFile(m_mpv, keyedByPage ? m_extras.pageAddress.toUtf8() : address, options, &result) < 0) {
        m_phase = Phase::Idle;
        fail("NetStream.Play.StreamNotFound", QStringLiteral("the address was refused"));
        return;
    }
    if (result.format == MPV_FORMAT_NODE_MAP) {
        for (int i = 0; i < result.u.list->num; ++i) {
            const mpv_node &value = result.u.list->values[i];
            if (qstrcmp(result.u.list->keys[i], "playlist_entry_id") == 0
                && value.format == MPV_FORMAT_INT64)
                m_entryId = value.u.int64;
        }
    }
    mpv_free_node_contents(&result);
}

void NetStream::applyExtras()
{
    // Options of the handle, set anew for every file: a file without extras clears them.
    QList<QByteArray> headers;
    QByteArray cookie;
    for (const auto &[name, value] : m_extras.headers) {
        // As a header the cookie would go to every host the file leads to.
        if (name.compare("Cookie", Qt::CaseInsensitive) == 0)
            cookie = value;
        else
            headers << name + ": " + value;
    }
    SetTextList(m_mpv, "http-header-fields", headers);
    const QByteArray cookieFile = m_cookieFile.Write(cookie, m_address).toUtf8();
    mpv_set_property_string(m_mpv, "cookies", cookieFile.isEmpty() ? "no" : "yes");
    mpv_set_property_string(m_mpv, "cookies-file", cookieFile.constData());
    QList<QByteArray> sounds;
    if (!m_extras.soundAddress.isEmpty())
        sounds << m_extras.soundAddress.toUtf8();
    SetTextList(m_mpv, "audio-files", sounds);
    mpv_set_property_string(m_mpv, "force-media-title", m_extras.title.toUtf8().constData());
}

void NetStream::pause()
{
    setPaused(true);
    if (m_mpv)
        mpv_set_property_string(m_mpv, "pause", "yes");
}

void NetStream::resume()
{
    setPaused(false);
    if (m_mpv)
        mpv_set_property_string(m_mpv, "pause", "no");
}

void NetStream::close()
{
    m_info.cancel();
    m_fullAwaitsInfo = false;
    m_renderCheck.stop();
    m_pendingAddress.clear();
    m_entryId = -1;
    m_phase = Phase::Idle;
    m_pausedForCache = false;
    m_pendingSeek = -1;
    m_features->leavingFile();
    if (m_mpv) {
        const char *stop[] = {"stop", nullptr};
        mpv_command(m_mpv, stop);
    }
    m_cookieFile.Remove();
    setBytes(0, 0);
    setTime(0);
    endItem(StreamEnd::Stopped);
}

void NetStream::seek(double seconds)
{
    if (!std::isfinite(seconds))
        return;
    if (m_phase == Phase::Opening) {
        m_pendingSeek = std::max(0.0, seconds);
        return;
    }
    if (m_phase != Phase::Started || !m_mpv)
        return;
    if (!GetFlag(m_mpv, "seekable")) {
        status("NetStream.Seek.InvalidTime");
        return;
    }
    const QByteArray target = QByteArray::number(std::max(0.0, seconds), 'f', 3);
    const char *command[] = {"seek", target.constData(), "absolute", nullptr};
    if (mpv_command(m_mpv, command) < 0)
        status("NetStream.Seek.InvalidTime");
}

void NetStream::setBufferTime(double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0)
        return;
    const bool changed = seconds != m_bufferTime;
    m_bufferTime = seconds;
    if (m_mpv) {
        // Playback waits for this much after the buffer ran empty.
        const QByteArray wait = QByteArray::number(seconds, 'f', 3);
        mpv_set_property_string(m_mpv, "cache-pause-wait", wait.constData());
    }
    if (changed)
        emit bufferTimeChanged();
}

void NetStream::setVideoAttached(bool attached)
{
    m_videoAttached = attached;
    if (!attached)
        startPending();
}

void NetStream::checkRenderContext()
{
    const bool ready = m_core && m_core->renderContextReady;
    if (!m_pendingAddress.isNull()) {
        if (ready || --m_renderChecksLeft <= 0) {
            m_startedWithoutPicture = !ready;
            startPending();
            if (m_startedWithoutPicture) {
                m_renderChecksLeft = LateVideoChecks;
                m_renderCheck.start(LateVideoCheckMs);
            }
        }
        return;
    }
    if (!m_videoAttached || m_phase == Phase::Idle || m_phase == Phase::Ended) {
        m_renderCheck.stop();
        return;
    }
    if (!ready || m_phase != Phase::Started) {
        if (--m_renderChecksLeft <= 0)
            m_renderCheck.stop();
        return;
    }
    m_renderCheck.stop();
    if (m_startedWithoutPicture)
        mpv_set_property_string(m_mpv, "vid", "auto");  // started hidden: now the picture
    m_startedWithoutPicture = false;
}

void NetStream::setSmoothing(bool smoothing)
{
    m_smoothing = smoothing;
    if (!m_mpv)
        return;
    const char *filter = smoothing ? "bilinear" : "nearest";
    mpv_set_property_string(m_mpv, "scale", filter);
    mpv_set_property_string(m_mpv, "cscale", filter);
    mpv_set_property_string(m_mpv, "dscale", filter);
}

void NetStream::setVideoMargins(const QMarginsF &shares)
{
    m_videoMargins = shares;
    if (!m_mpv)
        return;
    const std::pair<const char *, double> sides[] = {
        {"video-margin-ratio-left", shares.left()}, {"video-margin-ratio-top", shares.top()},
        {"video-margin-ratio-right", shares.right()}, {"video-margin-ratio-bottom", shares.bottom()}};
    for (auto [name, share] : sides) {
        double value = qBound(0.0, share, 1.0);
        mpv_set_property(m_mpv, name, MPV_FORMAT_DOUBLE, &value);
    }
}

void NetStream::setVideoBackground(const QColor &color)
{
    m_videoBackground = color;
    if (m_mpv && color.isValid())
        mpv_set_property_string(m_mpv, "background", color.name(QColor::HexRgb).toLatin1().constData());
}

// The level is a percentage of the signal's amplitude; mpv's volume scale is cubic.
void NetStream::applyVolume()
{
    if (!m_mpv)
        return;
    const double percent = m_volume ? m_volume->percent() : 100;
    double volume = 100 * std::cbrt(percent / 100);
    volume = std::clamp(volume, 0.0, 500.0);
    mpv_set_property(m_mpv, "volume", MPV_FORMAT_DOUBLE, &volume);
}

void NetStream::setTime(double seconds)
{
    if (seconds == m_time)
        return;
    m_time = seconds;
    emit timeChanged();
}

void NetStream::setBytes(qint64 loaded, qint64 total)
{
    if (loaded == m_bytesLoaded && total == m_bytesTotal)
        return;
    m_bytesLoaded = loaded;
    m_bytesTotal = total;
    emit bytesChanged();
}

void NetStream::status(const char *code)
{
    emit netStatus(QString::fromLatin1(code));
}
