#include "app/queue_player.h"

#include "app/main_window.h"
#include "app/media_items.h"
#include "app/status_texts.h"
#include "app/status_timers.h"
#include "platform/interval_timer.h"
#include "player/flash_host.h"

#include <QLabel>

namespace {

const QString EndedStatus = QStringLiteral("NetStream.Play.Stop");
const QString FailedStatus = QStringLiteral("NetStream.Play.Failed");

}  // namespace

QueuePlayer::QueuePlayer(MainWindow &window) : QObject(&window), m_window(window), m_queue(this)
{
    m_endCheck.setInterval(EndCheckInterval);
    connect(&m_endCheck, &QTimer::timeout, this, &QueuePlayer::Check);
    connect(window.StateTimer(), &IntervalTimer::tick, this, &QueuePlayer::Check);
    connect(&m_queue, &PlayQueue::changed, this, &QueuePlayer::changed);
}

bool QueuePlayer::PlayItems(const QStringList &items)
{
    const QStringList addresses = ExpandFolders(items);
    if (addresses.isEmpty()) {
        // A folder without videos: told as an address that cannot play is.
        if (!items.isEmpty())
            m_window.StatusLabel()->setText(CannotPlayText());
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
    FlashHost &host = m_window.Host();
    m_queue.SetCurrent(row);
    host.OpenUrl(item->address);
    m_open = host.OpenCount();
    m_overHandled = false;
    m_reported = false;
    m_failedChecks = 0;
    m_endCheck.start();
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

void QueuePlayer::Check()
{
    FlashHost &host = m_window.Host();
    if (host.OpenCount() != m_open) {
        FollowForeignOpen();
        return;
    }
    if (m_overHandled)
        return;
    // The movie keeps the last status of the item before until this one reports its own.
    const QString stream = host.QueryStreamStatus();
    if (stream == EndedStatus) {
        if (m_reported)
            OnItemOver(false);
        return;
    }
    m_reported = true;
    const PlayerState state = host.State();
    if (state == 1)
        m_failuresInARow = 0;
    // The movie tries a refused address once more by itself: only a failure that stays counts.
    const bool failed = state == 4 || (state == 5 && stream == FailedStatus);
    m_failedChecks = failed ? m_failedChecks + 1 : 0;
    if (m_failedChecks >= 2)
        OnItemOver(true);
}

void QueuePlayer::FollowForeignOpen()
{
    FlashHost &host = m_window.Host();
    m_open = host.OpenCount();
    m_overHandled = true;
    m_endCheck.stop();
    if (m_open == m_window.Timers().IdleOpen())
        return;  // the default video plays outside the list
    const QString address = host.QueryUrl();
    m_queue.Replace(address.isEmpty() ? QStringList() : QStringList{address});
    m_queue.SetCurrent(m_queue.Count() > 0 ? 0 : -1);
}

void QueuePlayer::OnItemOver(bool failed)
{
    m_overHandled = true;
    m_endCheck.stop();
    m_failuresInARow = failed ? m_failuresInARow + 1 : 0;
    // A list of which nothing plays is not gone round again and again.
    if (failed && m_failuresInARow >= m_queue.Count())
        return;
    const int row = failed ? m_queue.NextRow() : m_queue.RowAfterEnd();
    PlayRow(row);
}
