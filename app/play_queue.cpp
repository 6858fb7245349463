/*
 * Implements the play queue as a flat list model: the items, the row of the playing one, a flag
 * for when that item was removed, and a loop mode. Every change to the list goes through
 * QAbstractListModel's begin and end calls so attached views stay in step, and then emits changed
 * so listeners can work out again what comes next. Current, NextRow, PreviousRow and RowAfterEnd
 * all read the same m_current and m_currentRemoved pair, which moveRows, removeRows, SetCurrent
 * and the replace methods keep consistent.
 */
#include "app/play_queue.h"

#include <QFileInfo>
#include <QFont>
#include <QUrl>
#include <algorithm>

PlayQueueItem::PlayQueueItem(const QString &address, const MediaExtras &extras)
    : address(address), name(extras.title.isEmpty() ? NameOf(address) : extras.title), extras(extras)
{
}

QString PlayQueueItem::NameOf(const QString &address)
{
    const QUrl url(address);
    const bool local = url.scheme().size() <= 1;  // no scheme, or a drive letter
    const QString name = local ? QFileInfo(address).fileName() : url.fileName();
    return name.isEmpty() ? address : name;
}

PlayQueue::PlayQueue(QObject *parent) : QAbstractListModel(parent)
{
}

int PlayQueue::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Count();
}

QVariant PlayQueue::data(const QModelIndex &index, int role) const
{
    const PlayQueueItem *item = index.isValid() ? Item(index.row()) : nullptr;
    if (!item)
        return {};
    // Compared with Current(), which is -1 once the playing item was removed, so no row is marked
    // then even though m_current points at the row after it.
    const bool playing = index.row() == Current();
    switch (role) {
    case Qt::DisplayRole:
        return item->name;
    case Qt::ToolTipRole:
    // The tooltip shows the full address, since the display text may be only its last part or a
    // page's title.
    case AddressRole:
        return item->address;
    case PlayingRole:
        return playing;
    case Qt::FontRole: {
        if (!playing)
            return {};
        QFont font;
        font.setBold(true);
        return font;
    }
    default:
        return {};
    }
}

Qt::ItemFlags PlayQueue::flags(const QModelIndex &index) const
{
    // Dropped between the rows, never onto one.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

Qt::DropActions PlayQueue::supportedDropActions() const
{
    return Qt::MoveAction | Qt::CopyAction;
}

bool PlayQueue::moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                         const QModelIndex &destinationParent, int destinationChild)
{
    // Child parents, empty or out-of-range sources and destinations past the end are refused;
    // destinationChild may equal Count() to move to the end.
    if (sourceParent.isValid() || destinationParent.isValid() || count <= 0 || sourceRow < 0
        || sourceRow + count > Count() || destinationChild < 0 || destinationChild > Count())
        return false;
    // beginMoveRows refuses a destination inside the source block or just after it, which is
    // reported as failure without touching the list.
    if (!beginMoveRows({}, sourceRow, sourceRow + count - 1, {}, destinationChild))
        return false;
    // destinationChild counts rows before the block is taken out, so a move down shifts it back by
    // count: rows 1 and 2 of 6 moved to 5 give newStart 3, and the block lands at 3 and 4, just
    // ahead of the old row 5.
    const int newStart = destinationChild > sourceRow ? destinationChild - count : destinationChild;
    const QList<PlayQueueItem> moved = m_items.mid(sourceRow, count);
    m_items.remove(sourceRow, count);
    for (int i = 0; i < count; ++i)
        m_items.insert(newStart + i, moved[i]);

    // The playing row (or, once removed, the row after it) goes where its item went.
    if (m_current >= 0 && m_current < Count()) {
        // With that move, a playing row 2 becomes 4 and a playing row 4, between the block and the
        // destination, drops to 2; on a move up, the rows passed over rise by count. After the
        // last rows were removed m_current may equal Count(), and the outer check then leaves it
        // unchanged.
        if (m_current >= sourceRow && m_current < sourceRow + count)
            m_current = newStart + (m_current - sourceRow);
        else if (destinationChild > sourceRow && m_current >= sourceRow + count && m_current < destinationChild)
            m_current -= count;
        else if (destinationChild < sourceRow && m_current >= destinationChild && m_current < sourceRow)
            m_current += count;
    }
    endMoveRows();
    emit changed();
    return true;
}

bool PlayQueue::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || count <= 0 || row < 0 || row + count > Count())
        return false;
    beginRemoveRows({}, row, row + count - 1);
    m_items.remove(row, count);
    // Rows removed before the playing one shift it down: removing rows 1 and 2 while row 4 plays
    // leaves it at 2.
    if (m_current >= row + count) {
        m_current -= count;
    } else if (m_current >= row) {
        // The playing item goes on playing; after it comes what followed it.
        m_current = row;
        // Current() now reports -1, while NextRow starts from m_current, so the item that slid
        // into the removed row plays next.
        m_currentRemoved = true;
    }
    endRemoveRows();
    emit changed();
    return true;
}

void PlayQueue::Replace(const QStringList &addresses)
{
    beginResetModel();
    m_items.clear();
    for (const QString &address : addresses)
        m_items.append(PlayQueueItem(address));
    // Nothing plays: NextRow and PreviousRow give -1 until SetCurrent picks a row.
    m_current = -1;
    m_currentRemoved = false;
    endResetModel();
    emit changed();
}

void PlayQueue::ReplaceWithPlaying(const PlayQueueItem &item)
{
    beginResetModel();
    m_items = {item};
    m_current = 0;
    m_currentRemoved = false;
    endResetModel();
    emit changed();
}

void PlayQueue::Append(const QStringList &addresses)
{
    if (addresses.isEmpty())
        return;
    // The new rows are announced as the block from the old end: 3 addresses appended to 5 rows are
    // rows 5 to 7.
    beginInsertRows({}, Count(), Count() + int(addresses.size()) - 1);
    for (const QString &address : addresses)
        m_items.append(PlayQueueItem(address));
    endInsertRows();
    emit changed();
}

void PlayQueue::RemoveRows(QList<int> rows)
{
    // Removing from the highest row down keeps the lower rows' numbers valid while each single-row
    // removal runs; sorting also puts repeats next to each other, which unique needs to drop them.
    // Out-of-range rows are refused by removeRows and skipped.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int row : rows)
        removeRows(row, 1);
}

const PlayQueueItem *PlayQueue::Item(int row) const
{
    return row >= 0 && row < Count() ? &m_items[row] : nullptr;
}

void PlayQueue::SetCurrent(int row)
{
    // -1 is accepted and clears the playing mark; any other row outside the list is ignored.
    if (row < -1 || row >= Count())
        return;
    // Read through Current(), so a removed playing item gives -1 and MarkChanged has no old row to
    // redraw.
    const int before = Current();
    m_current = row;
    m_currentRemoved = false;
    MarkChanged(before);
    MarkChanged(row);
    emit changed();
}

void PlayQueue::MarkChanged(int row)
{
    if (row < 0 || row >= Count())
        return;
    const QModelIndex at = index(row);
    emit dataChanged(at, at, {PlayingRole, Qt::FontRole});
}

void PlayQueue::SetLoop(LoopMode mode)
{
    if (mode == m_loop)
        return;
    m_loop = mode;
    emit changed();
}

int PlayQueue::NextRow() const
{
    if (m_current < 0)
        return -1;
    // After the playing item was removed, m_current already names the row that followed it, so
    // that row itself is next: removing playing row 2 of 5 makes NextRow 2.
    const int next = m_currentRemoved ? m_current : m_current + 1;
    if (next < Count())
        return next;
    // Past the end only the whole-list loop wraps, to row 0.
    return m_loop == LoopMode::List && Count() > 0 ? 0 : -1;
}

int PlayQueue::PreviousRow() const
{
    if (m_current < 0)
        return -1;
    // After the playing item was removed, m_current - 1 is still the item before it, so Previous
    // goes back past the removed one; from row 0 it wraps only with the whole-list loop.
    if (m_current - 1 >= 0 && m_current - 1 < Count())
        return m_current - 1;
    return m_loop == LoopMode::List && Count() > 0 ? Count() - 1 : -1;
}

int PlayQueue::RowAfterEnd() const
{
    // Goes through Current(), so a removed playing item is not repeated with the one-video loop;
    // NextRow gives the row that followed it.
    if (m_loop == LoopMode::Track && Current() >= 0)
        return m_current;
    return NextRow();
}
