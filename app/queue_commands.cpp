/*
 * Wires the play queue's menu items to QueuePlayer and keeps their enabled and checked states in
 * step with it. Connect finds each item by object name, skips any item the menu lacks, and then
 * refreshes once. After that, every QueuePlayer::changed refreshes the items again. The playlist
 * window is made lazily through m_list's maker and docked beside the main window. Its play, remove
 * and drop requests go back to the player or out as filesDropped, and its destruction unchecks the
 * menu item.
 */
#include "app/queue_commands.h"

#include "app/context_menu.h"
#include "app/queue_player.h"
#include "app/secondary_window_commands.h"
#include "platform/side_window_dock.h"
#include "windows/playlist_window.h"

#include <QAction>
#include <QSignalBlocker>
#include <utility>

namespace {

// Each loop-mode menu item, by object name, with the mode it selects; Connect and Refresh both
// walk this table.
const std::pair<const char *, LoopMode> LoopItems[] = {
    {"LoopOffItem", LoopMode::None},
    {"LoopTrackItem", LoopMode::Track},
    {"LoopListItem", LoopMode::List},
};

}  // namespace

QueueCommands::QueueCommands(QueuePlayer &player, QMenu *menu, QWidget &mainWindow)
    : m_player(player), m_menu(menu), m_mainWindow(mainWindow), m_list([this] { return MakeList(); })
{
}

QueueCommands::~QueueCommands()
{
    m_list.Close();
}

void QueueCommands::Connect()
{
    QueuePlayer &player = m_player;
    if (QAction *item = FindMenuItem(m_menu, "PreviousItem"))
        connect(item, &QAction::triggered, &player, &QueuePlayer::PlayPrevious);
    if (QAction *item = FindMenuItem(m_menu, "NextItem"))
        connect(item, &QAction::triggered, &player, &QueuePlayer::PlayNext);
    for (const auto &[name, mode] : LoopItems)
        if (QAction *item = FindMenuItem(m_menu, name))
            connect(item, &QAction::triggered, this, [&player, mode] { player.Queue().SetLoop(mode); });
    if (QAction *item = FindMenuItem(m_menu, "PlaylistItem"))
        connect(item, &QAction::toggled, this, &QueueCommands::ShowList);
    connect(&player, &QueuePlayer::changed, this, &QueueCommands::Refresh);
    // Sets the states once now, since changed only reports later changes.
    Refresh();
}

void QueueCommands::Refresh()
{
    const PlayQueue &queue = m_player.Queue();
    if (QAction *item = FindMenuItem(m_menu, "PreviousItem"))
        item->setEnabled(queue.PreviousRow() >= 0);
    if (QAction *item = FindMenuItem(m_menu, "NextItem"))
        item->setEnabled(queue.NextRow() >= 0);
    for (const auto &[name, mode] : LoopItems)
        if (QAction *item = FindMenuItem(m_menu, name))
            item->setChecked(queue.Loop() == mode);
}

PlaylistWindow *QueueCommands::MakeList()
{
    QueuePlayer &player = m_player;
    auto *list = new PlaylistWindow(&player.Queue());
    // Beside the main window's frame, after the mobile browser when that is open too.
    SideWindowDock::Of(m_mainWindow).Attach(list, PlaylistDockRank);
    connect(list, &PlaylistWindow::playRequested, &player, &QueuePlayer::PlayRow);
    connect(list, &PlaylistWindow::removeRequested, &player,
            [&player](const QList<int> &rows) { player.Queue().RemoveRows(rows); });
    connect(list, &PlaylistWindow::filesDropped, this, &QueueCommands::filesDropped);
    // Closed by its own button or by the window system: the menu item follows.
    // Quietly: the window is half destroyed already, and closing it again would reach it.
    connect(list, &QObject::destroyed, this, [this] {
        if (QAction *item = FindMenuItem(m_menu, "PlaylistItem")) {
            const QSignalBlocker quiet(item);
            item->setChecked(false);
        }
    });
    return list;
}

void QueueCommands::ShowList(bool shown)
{
    if (!shown) {
        // Unchecking the item closes the window; checking it opens one through m_list, which was
        // built with MakeList as its maker.
        m_list.Close();
        return;
    }
    m_list.Open();
}
