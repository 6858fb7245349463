#include "app/queue_player.h"

#include "app/media_items.h"
#include "app/playback_session.h"

#include <QTimer>

QueuePlayer::QueuePlayer(PlaybackSession &session, QObject *parent)
    : QObject(parent), m_session(session), m_queue(this)
{
    connect(&m_queue, &PlayQueue::changed, this, &QueuePlayer::changed);
    connect(&session, &PlaybackSession::opened, this, &QueuePlayer::OnOpened);
    connect(&session, &PlaybackSession::started, this, [this](quint64 token) {
        if (token == m_own)
            m_failuresInARow = 0;
    });
    // Acted on from the event loop: the next open never runs inside the stream's own call.
    connect(&session, &PlaybackSession::ended, this, [this](quint64 token, StreamEnd reason) {
        if (reason == StreamEnd::EndOfFile)
            QTimer::singleShot(0, this, [this, token] { OnItemOver(token, false); });
    });
    connect(&session, &PlaybackSession::failed, this, [this](quint64 token) {
        QTimer::singleShot(0, this, [this, token] { OnItemOver(token, true); });
    });
}

bool QueuePlayer::PlayItems(const QStringList &items)
{
    const QStringList addresses = ExpandFolders(items);
    if (addresses.isEmpty()) {
        if (!items.isEmpty())
            emit nothingToPlay();
        return false;
    }
    m_failuresInARow = 0;
    m_queue.Replace(addresses);
    PlayRow(0);
    return true;
}

void QueuePlayer::AppendItems(const QStringList &items)
{
    const bool wasEmpty = m_queue.Count() == 0;
    m_queue.Append(ExpandFolders(items));
    if (wasEmpty && m_queue.Count() > 0)
        PlayRow(0);
}

void QueuePlayer::PlayRow(int row)
{
    const PlayQueueItem *item = m_queue.Item(row);
    if (!item)
        return;
    m_queue.SetCurrent(row);
    // Known before the open is told, so that it is told as the queue's own.
    m_own = m_session.NextToken();
    const PlayQueueItem playing = *item;
    m_session.Open(playing.address, playing.extras);
}

void QueuePlayer::PlayNext()
{
    m_failuresInARow = 0;
    PlayRow(m_queue.NextRow());
}

void QueuePlayer::PlayPrevious()
{
    m_failuresInARow = 0;
    PlayRow(m_queue.PreviousRow());
}

void QueuePlayer::OnOpened(quint64 token, const QString &address, const MediaExtras &extras)
{
    if (token == m_own)
        return;  // the queue's own item, or the movie playing it again
    if (m_session.IsDefaultVideo(token)) {
        m_own = 0;
        return;
    }
    m_own = token;
    m_failuresInARow = 0;
    m_queue.ReplaceWithPlaying(PlayQueueItem(address, extras));
}

void QueuePlayer::OnItemOver(quint64 token, bool failed)
{
    // Told late: something else has been opened since.
    if (token != m_own || m_session.Token() != token)
        return;
    m_failuresInARow = failed ? m_failuresInARow + 1 : 0;
    // A list of which nothing plays is not gone round again and again.
    if (failed && m_failuresInARow >= m_queue.Count())
        return;
    PlayRow(failed ? m_queue.NextRow() : m_queue.RowAfterEnd());
}
