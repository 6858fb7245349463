#pragma once
// The play queue's commands in ContextMenu: 上一个, 下一个 (enabled while there is one to go
// to), the loop modes of 循环, and 播放列表, which opens and closes the playlist window
// docked at the main window's right edge.

#include "platform/single_window.h"
#include "windows/playlist_window.h"

#include <QObject>
#include <QStringList>

class QMenu;
class QueuePlayer;
class QWidget;

class QueueCommands : public QObject {
    Q_OBJECT

public:
    // menu holds the items (see context_menu.h); the list docks beside mainWindow.
    QueueCommands(QueuePlayer &player, QMenu *menu, QWidget &mainWindow);
    // The list shows this queue: it goes with it.
    ~QueueCommands() override;

    void Connect();
    // The open playlist window, or null.
    PlaylistWindow *List() const { return m_list.Current(); }

signals:
    // Local files dropped on the playlist window.
    void filesDropped(const QStringList &paths);

private:
    PlaylistWindow *MakeList();
    void Refresh();
    void ShowList(bool shown);

    QueuePlayer &m_player;
    QMenu *m_menu;
    QWidget &m_mainWindow;
    SingleWindow<PlaylistWindow> m_list;
};
