#pragma once
// PlayQueue: the list of what plays one after another (a folder's videos, a selection, the
// items of a command line), the item playing in it and how it loops. It only keeps the
// list; QueuePlayer hands its items to the player host, the playlist window shows it.

#include "player/media_extras.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QStringList>

struct PlayQueueItem {
    QString address;  // a local path or an address, as OpenUrl takes it
    QString name;     // what the list shows: a web page's title, the file name, or the address's last part
    MediaExtras extras;  // what a web page's video plays with, every time it plays

    explicit PlayQueueItem(const QString &address, const MediaExtras &extras = {});
    // The file name, or the address's last part; the whole address when that is empty.
    static QString NameOf(const QString &address);
};

enum class LoopMode { None, Track, List };

class PlayQueue : public QAbstractListModel {
    Q_OBJECT

public:
    // True on the row that is playing.
    static constexpr int PlayingRole = Qt::UserRole + 1;
    static constexpr int AddressRole = Qt::UserRole + 2;

    explicit PlayQueue(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Qt::DropActions supportedDropActions() const override;
    // Moves keep the playing item marked and playing.
    bool moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                  const QModelIndex &destinationParent, int destinationChild) override;
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;

    // The list becomes addresses, nothing playing yet.
    void Replace(const QStringList &addresses);
    void Append(const QStringList &addresses);
    // The list becomes item alone, playing.
    void ReplaceWithPlaying(const PlayQueueItem &item);
    // Removes the rows given (in any order, repeats ignored).
    void RemoveRows(QList<int> rows);

    const PlayQueueItem *Item(int row) const;
    int Count() const { return int(m_items.size()); }
    // The row playing; -1 when nothing of the list plays or the playing item was removed.
    int Current() const { return m_currentRemoved ? -1 : m_current; }
    void SetCurrent(int row);

    LoopMode Loop() const { return m_loop; }
    void SetLoop(LoopMode mode);

    // What "下一个" and "上一个" play: -1 at the ends (the whole-list loop has none).
    int NextRow() const;
    int PreviousRow() const;
    // What plays when the current item ends: itself with the one-video loop, else NextRow.
    int RowAfterEnd() const;

signals:
    // Current, loop mode or the list changed: what can come next may differ.
    void changed();

private:
    // The row's playing mark is to be drawn again.
    void MarkChanged(int row);

    QList<PlayQueueItem> m_items;
    int m_current = -1;
    // The playing item was removed: m_current is then the row of the item after it.
    bool m_currentRemoved = false;
    LoopMode m_loop = LoopMode::None;
};
