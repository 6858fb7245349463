#pragma once
// PlaybackSession: the life of what plays, told as typed events. It stands in front of the
// player host's movie stream and turns the stream's events (libmpv's own) into: opened, with
// a token for each address the host was given, started, paused and resumed, ended (end of
// file, stopped, replaced) and failed with its reason. The play queue, resume, the media
// controls, the screen saver and the watching commands listen to it; none of them polls
// the bridge. The bridge's queries stay for the status line, the seek slider and the
// "属性" box.

#include "player/media_extras.h"
#include "player/net_stream.h"

#include <QObject>
#include <QPointer>
#include <QString>

class FlashHost;
class StreamFeatures;

enum class PlaybackStatus { Stopped, Playing, Paused };

class PlaybackSession : public QObject {
    Q_OBJECT

public:
    explicit PlaybackSession(FlashHost &host, QObject *parent = nullptr);

    // Finds the stream of the host's movie: called once the host runs it.
    void Attach();

    // Opens address with what it plays with; its token (0 when the host runs no movie).
    quint64 Open(const QString &address, const MediaExtras &extras = {});
    // The video played when nothing has: opened as any other, told apart by its token.
    quint64 OpenDefaultVideo(const QString &address);
    bool IsDefaultVideo(quint64 token) const { return token != 0 && token == m_defaultToken; }
    // The default video's token; 0 before it was started.
    quint64 DefaultVideoToken() const { return m_defaultToken; }
    // The token the next open will have.
    quint64 NextToken() const;

    // The open now told: 0 before any. The movie playing its address again (play after
    // stop, its own retry) keeps the token.
    quint64 Token() const { return m_token; }
    PlaybackStatus Status() const { return m_status; }
    // The current open's file has loaded.
    bool HasStarted() const { return m_started; }
    // The address as it was opened (never the bridge's escaped reply), and its extras.
    const QString &Address() const { return m_address; }
    const MediaExtras &Extras() const { return m_extras; }
    // The web page's title of what plays; empty for anything else.
    QString Title() const { return m_extras.title; }

    // Tracks, speed, screenshots and resume of the stream; null without one.
    StreamFeatures *Features() const;

signals:
    void opened(quint64 token, const QString &address, const MediaExtras &extras);
    void started(quint64 token);
    // What the stream declares of itself (its duration) has arrived.
    void described(quint64 token);
    void paused();
    void resumed();
    void ended(quint64 token, StreamEnd reason);
    void failed(quint64 token, const QString &reason);
    void statusChanged(PlaybackStatus status);

private:
    void OnOpening(const QString &address, const MediaExtras &extras);
    void OnStarted();
    void OnPausedChanged(bool paused);
    void OnEnded(StreamEnd reason);
    void OnFailed(const QString &reason);
    void SetStatus(PlaybackStatus status);

    FlashHost &m_host;
    QPointer<NetStream> m_stream;
    quint64 m_token = 0;
    quint64 m_defaultToken = 0;
    PlaybackStatus m_status = PlaybackStatus::Stopped;
    bool m_started = false;
    QString m_address;
    MediaExtras m_extras;
};
