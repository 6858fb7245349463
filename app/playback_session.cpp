/*
 * Implements PlaybackSession by connecting to the NetStream of the host's control and emitting its
 * events again with the token of the current open. Tokens come from the host's open count: Open
 * returns the count after the host was given the address, OnOpening stores it, and every later
 * signal carries it. statusChanged is emitted only when the status actually changes.
 */
#include "app/playback_session.h"

#include "player/flash_host.h"
#include "player/open_with_extras.h"
#include "player/stream_features.h"

PlaybackSession::PlaybackSession(FlashHost &host, QObject *parent) : QObject(parent), m_host(host)
{
}

void PlaybackSession::Attach()
{
    NetStream *stream = NetStream::Of(m_host.Control());
    // Without a stream, or with the same one already attached, the connections stay as they are,
    // so repeated calls never double them.
    if (!stream || stream == m_stream)
        return;
    // The old stream's connections to this object are dropped before switching streams.
    if (m_stream)
        disconnect(m_stream, nullptr, this, nullptr);
    m_stream = stream;
    connect(stream, &NetStream::opening, this, &PlaybackSession::OnOpening);
    connect(stream, &NetStream::started, this, &PlaybackSession::OnStarted);
    connect(stream, &NetStream::pausedChanged, this, &PlaybackSession::OnPausedChanged);
    connect(stream, &NetStream::ended, this, &PlaybackSession::OnEnded);
    connect(stream, &NetStream::failed, this, &PlaybackSession::OnFailed);
    // described carries the token current when the metadata arrives.
    connect(stream, &NetStream::metaData, this, [this] { emit described(m_token); });
}

quint64 PlaybackSession::NextToken() const
{
    return m_host.OpenCount() + 1;
}

quint64 PlaybackSession::Open(const QString &address, const MediaExtras &extras)
{
    OpenWithExtras(m_host, address, extras);
    return m_host.OpenCount();
}

quint64 PlaybackSession::OpenDefaultVideo(const QString &address)
{
    // The token is taken before opening, so it equals the count the host reaches with this open.
    m_defaultToken = NextToken();
    return Open(address);
}

StreamFeatures *PlaybackSession::Features() const
{
    return m_stream ? m_stream->features() : nullptr;
}

// The host counts the addresses it is given: a new count is a new open, the same count
// the movie playing its address again.
void PlaybackSession::OnOpening(const QString &address, const MediaExtras &extras)
{
    m_token = m_host.OpenCount();
    m_address = address;
    m_extras = extras;
    // A new open, or the same address played again, waits for a fresh start.
    m_started = false;
    SetStatus(PlaybackStatus::Playing);
    emit opened(m_token, address, extras);
}

void PlaybackSession::OnStarted()
{
    // started is emitted at most once per open, however often the stream reports a start.
    if (m_started)
        return;
    m_started = true;
    emit started(m_token);
}

void PlaybackSession::OnPausedChanged(bool paused)
{
    if (m_status == PlaybackStatus::Stopped)
        return;  // a pause asked for before an open is the open's
    SetStatus(paused ? PlaybackStatus::Paused : PlaybackStatus::Playing);
    if (paused)
        emit this->paused();
    else
        emit resumed();
}

void PlaybackSession::OnEnded(StreamEnd reason)
{
    SetStatus(PlaybackStatus::Stopped);
    emit ended(m_token, reason);
}

void PlaybackSession::OnFailed(const QString &reason)
{
    SetStatus(PlaybackStatus::Stopped);
    emit failed(m_token, reason);
}

void PlaybackSession::SetStatus(PlaybackStatus status)
{
    // A repeated status, such as Stopped after both ended and failed, emits nothing.
    if (status == m_status)
        return;
    m_status = status;
    emit statusChanged(status);
}
