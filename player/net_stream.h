#pragma once
// A progressive media stream over one libmpv handle, shaped like the movie's network
// stream: play/pause/resume/close/seek, status events with their "NetStream.*" codes,
// metadata with the duration, the current time and the bytes loaded and total.
// mpv events are taken on the UI thread when mpv's wakeup callback asks for it.
// The mpv handle is made by the first play, so a movie that never plays costs no mpv core;
// settings given before then are kept and applied to it.

#include "player/media_cookie_file.h"
#include "player/media_extras.h"
#include "player/mpv_core.h"
#include "player/stream_features.h"
#include "player/stream_info_request.h"

#include <QColor>
#include <QMarginsF>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <optional>

struct mpv_event;
class FlashControl;
class MovieVolumeLevel;

// How an opened address stopped playing, other than by a failure.
enum class StreamEnd { EndOfFile, Stopped, Replaced };

class NetStream : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(double time READ time NOTIFY timeChanged)
    Q_PROPERTY(double bufferTime READ bufferTime WRITE setBufferTime NOTIFY bufferTimeChanged)
    Q_PROPERTY(double bytesLoaded READ bytesLoaded NOTIFY bytesChanged)
    Q_PROPERTY(double bytesTotal READ bytesTotal NOTIFY bytesChanged)
public:
    explicit NetStream(QObject *parent = nullptr);
    ~NetStream() override;

    // The stream of the movie running in control; null while it runs none.
    static NetStream *Of(const FlashControl &control);

    // Starts playing address (a local path or a URL) from its beginning, unpaused, with the
    // extras handed over for it; the same address played again keeps its extras. The same
    // address with "?start=" after it is the same item; for a playlist or manifest (.m3u8,
    // .mpd), which seeks by itself, it is ignored. Tracks, an added subtitle and the
    // subtitle delay end with each item; speed and volume carry over.
    Q_INVOKABLE void play(const QString &address);
    // The next play of exactly address plays with extras (an empty set: without any).
    void handOver(const QString &address, const MediaExtras &extras);
    Q_INVOKABLE void pause();
    Q_INVOKABLE void resume();
    // Stops and forgets the stream; the time goes back to 0.
    Q_INVOKABLE void close();
    // Seeks to seconds from the start; a stream that cannot seek reports
    // "NetStream.Seek.InvalidTime". Given while the stream is still opening, the seek (as a
    // pause) takes effect when it starts; ignored while no stream is open.
    Q_INVOKABLE void seek(double seconds);

    double time() const { return m_time; }
    double bufferTime() const { return m_bufferTime; }
    void setBufferTime(double seconds);
    double bytesLoaded() const { return double(m_bytesLoaded); }
    double bytesTotal() const { return double(m_bytesTotal); }

    // For the video item: the handle its render context is made for (null before the first
    // play). A stream with a video attached starts a file only once that render context
    // exists.
    MpvCorePtr core() const { return m_core; }
    // Tracks, speed, screenshots, frame steps and resume positions of this stream.
    StreamFeatures *features() const { return m_features; }
    void setVideoAttached(bool attached);
    void setSmoothing(bool smoothing);
    // Where the picture goes in the frame mpv draws: margins as shares of its width and
    // height, filled with the background colour (as are the bars beside the picture).
    void setVideoMargins(const QMarginsF &shares);
    void setVideoBackground(const QColor &color);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void netStatus(const QString &code);
    // info.duration is the duration in seconds; absent when the stream declares none.
    void metaData(const QVariant &info);
    void timeChanged();
    void bufferTimeChanged();
    void bytesChanged();
    // The mpv handle has been made: a video item can make its render context now.
    void coreCreated();

    // Typed events of the item being played, from libmpv's own events. The movie's own
    // "?start=" retry of an item is no new item: it ends or fails as that item.
    // A new item is being opened.
    void opening(const QString &address, const MediaExtras &extras);
    // Its file is loaded and plays (or stands paused at its start).
    void started();
    void pausedChanged(bool paused);
    void ended(StreamEnd reason);
    // It could not be opened, or broke off before its first picture; reason is libmpv's.
    void failed(const QString &reason);

private:
    enum class Phase { Idle, Opening, Started, Ended };

    static void Wakeup(void *context);
    void drainEvents();
    void handleEvent(const mpv_event &event);
    void handlePropertyChange(const mpv_event &event);
    void onFileLoaded();
    void onInfoArrived();
    void onEndFile(const mpv_event &event);
    bool ensureCore();
    void applySettings();
    void startPending();
    void checkRenderContext();
    void applyVolume();
    void applyExtras();
    void setTime(double seconds);
    void setBytes(qint64 loaded, qint64 total);
    static QVariant declaredDuration(const StreamInfo &info);
    void status(const char *code);
    // Tells the movie code, then the item's failure unless the movie tried it again.
    void fail(const char *code, const QString &reason);
    void endItem(StreamEnd reason);
    void setPaused(bool paused);

    MpvCorePtr m_core;
    mpv_handle *m_mpv = nullptr;  // m_core's handle
    bool m_coreFailed = false;    // mpv could not be started: not tried again
    QAtomicInt m_drainQueued = 0;
    StreamInfoRequest m_info;
    Phase m_phase = Phase::Idle;
    qint64 m_entryId = -1;        // playlist entry of the current stream
    qint64 m_startedEntry = -2;   // entry mpv started last
    bool m_awaitingBufferFull = false;
    bool m_fullAwaitsInfo = false;  // restarted before the metadata arrived
    bool m_pausedForCache = false;
    bool m_localFile = false;
    bool m_paused = false;         // asked for by pause(), kept across the opening
    bool m_freshItem = false;      // the pending load starts a new item
    double m_pendingSeek = -1;     // a seek asked for while opening; -1 none
    double m_time = 0;
    double m_knownDuration = -1;  // mpv's duration, estimated or declared; -1 unknown
    double m_bufferTime = 1;
    qint64 m_bytesLoaded = 0;
    qint64 m_bytesTotal = 0;

    // A stream shown by a video item waits for the item's render context before it starts,
    // so that mpv's video output can open; a hidden item starts it anyway after a while
    // and gets its picture once the context is there. Checked only while waiting.
    bool m_videoAttached = false;
    QString m_pendingAddress;
    QString m_address;       // the address given to play, without a "?start=" after it
    MediaExtras m_extras;    // what m_address plays with
    MediaCookieFile m_cookieFile;  // m_extras' cookie, for m_address's host alone
    QString m_loadName;       // what mpv loads and keys the resume position by
    QByteArray m_openTarget;  // what it opens instead, when that differs
    QString m_handedAddress;  // handOver's, for the next play of that address
    MediaExtras m_handed;
    bool m_itemActive = false;  // an item opened and not yet ended or failed
    quint64 m_plays = 0;        // plays started, tries again included
    QTimer m_renderCheck;
    int m_renderChecksLeft = 0;
    bool m_startedWithoutPicture = false;

    StreamFeatures *m_features;

    QPointer<MovieVolumeLevel> m_volume;
    std::optional<bool> m_smoothing;  // mpv's own filters until set
    QMarginsF m_videoMargins;
    QColor m_videoBackground;
};
