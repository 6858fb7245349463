#pragma once
// QueuePlayer: plays the PlayQueue through the player host, one address at a time (the
// movie never sees the list). At the end of an item the next one starts, as the loop mode
// says; "下一个" and "上一个" move through it. Whatever else opens an address (the site
// browser, the mobile browser) makes the list that one item; the idle default video never
// joins it.

#include "app/play_queue.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

class MainWindow;

class QueuePlayer : public QObject {
    Q_OBJECT

public:
    // How often the playing item is checked for its end while it plays.
    static constexpr int EndCheckInterval = 250;

    explicit QueuePlayer(MainWindow &window);

    PlayQueue &Queue() { return m_queue; }
    const PlayQueue &Queue() const { return m_queue; }

    // The list becomes items (folders stand for their videos) and its first plays. False,
    // with nothing changed, when there is nothing to play.
    bool PlayItems(const QStringList &items);
    // Adds items (folders expanded) at the end; on an empty list the first of them plays.
    void AppendItems(const QStringList &items);
    void PlayRow(int row);
    void PlayNext();
    void PlayPrevious();

    // Looks at the player host: an item that ended or failed is followed by the next one,
    // an address opened by anybody else becomes the list.
    void Check();

signals:
    // The playing item, the list or the loop mode changed.
    void changed();

private:
    void FollowForeignOpen();
    void OnItemOver(bool failed);

    MainWindow &m_window;
    PlayQueue m_queue;
    QTimer m_endCheck;
    quint64 m_open = 0;        // the host's open count of the item the queue started last
    bool m_overHandled = true; // its end or failure has been acted on
    bool m_reported = false;   // it has reported a stream status of its own
    int m_failedChecks = 0;    // checks in a row that saw it failed
    int m_failuresInARow = 0;  // items in a row that could not play
};
