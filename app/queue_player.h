#pragma once
// QueuePlayer: plays the PlayQueue through the playback session, one item at a time (the
// movie never sees the list). When the session says an item ended at its end the next one
// starts, as the loop mode says; an item that failed is passed over at once. "下一个" and
// "上一个" move through it. Whatever else opens an address (the site browser, the mobile
// browser) makes the list that one item, with what it plays with; the idle default video
// never joins it. Nothing runs between the session's events.

#include "app/play_queue.h"

#include <QObject>
#include <QStringList>

class PlaybackSession;

class QueuePlayer : public QObject {
    Q_OBJECT

public:
    explicit QueuePlayer(PlaybackSession &session, QObject *parent = nullptr);

    PlayQueue &Queue() { return m_queue; }
    const PlayQueue &Queue() const { return m_queue; }

    // The list becomes items (folders stand for their videos) and its first plays. False,
    // with nothing changed, when there is nothing to play.
    bool PlayItems(const QStringList &items);
    // Adds items (folders expanded) at the end; on an empty list the first of them plays.
    void AppendItems(const QStringList &items);
    // Opens the item of row with everything it carries.
    void PlayRow(int row);
    void PlayNext();
    void PlayPrevious();

signals:
    // The playing item, the list or the loop mode changed.
    void changed();
    // Items were given of which none is a video (a folder without any).
    void nothingToPlay();

private:
    void OnOpened(quint64 token, const QString &address, const MediaExtras &extras);
    void OnItemOver(quint64 token, bool failed);

    PlaybackSession &m_session;
    PlayQueue m_queue;
    quint64 m_own = 0;         // the session's token of the item the queue plays
    int m_failuresInARow = 0;  // items in a row that could not play
};
