#include "app/queue_commands.h"

#include "app/dropped_files.h"
#include "app/main_window.h"
#include "app/queue_player.h"
#include "app/secondary_window_commands.h"
#include "platform/side_window_dock.h"
#include "app/watching_commands.h"
#include "platform/single_window.h"
#include "windows/playlist_window.h"

#include <QAction>
#include <QSignalBlocker>
#include <utility>

namespace {

const std::pair<const char *, LoopMode> LoopItems[] = {
    {"LoopOffItem", LoopMode::None},
    {"LoopTrackItem", LoopMode::Track},
    {"LoopListItem", LoopMode::List},
};

// The play queue's menu items and the playlist window of one main window; a child of it.
class QueueCommands : public QObject {
public:
    explicit QueueCommands(MainWindow &window)
        : QObject(&window), m_window(window), m_list([this] { return MakeList(); })
    {
        setObjectName(QStringLiteral("QueueCommands"));
    }
    // The list shows this window's queue: it goes with it.
    ~QueueCommands() override { m_list.Close(); }

    void Connect();
    PlaylistWindow *List() const { return m_list.Current(); }

private:
    PlaylistWindow *MakeList();
    void Refresh();
    void ShowList(bool shown);

    MainWindow &m_window;
    SingleWindow<PlaylistWindow> m_list;
};

void QueueCommands::Connect()
{
    QueuePlayer &player = m_window.Queue();
    if (QAction *item = m_window.MenuItem("PreviousItem"))
        connect(item, &QAction::triggered, &player, &QueuePlayer::PlayPrevious);
    if (QAction *item = m_window.MenuItem("NextItem"))
        connect(item, &QAction::triggered, &player, &QueuePlayer::PlayNext);
    for (const auto &[name, mode] : LoopItems)
        if (QAction *item = m_window.MenuItem(name))
            connect(item, &QAction::triggered, this, [&player, mode] { player.Queue().SetLoop(mode); });
    if (QAction *item = m_window.MenuItem("PlaylistItem"))
        connect(item, &QAction::toggled, this, &QueueCommands::ShowList);
    connect(&player, &QueuePlayer::changed, this, &QueueCommands::Refresh);
    Refresh();
}

void QueueCommands::Refresh()
{
    const PlayQueue &queue = m_window.Queue().Queue();
    if (QAction *item = m_window.MenuItem("PreviousItem"))
        item->setEnabled(queue.PreviousRow() >= 0);
    if (QAction *item = m_window.MenuItem("NextItem"))
        item->setEnabled(queue.NextRow() >= 0);
    for (const auto &[name, mode] : LoopItems)
        if (QAction *item = m_window.MenuItem(name))
            item->setChecked(queue.Loop() == mode);
}

PlaylistWindow *QueueCommands::MakeList()
{
    QueuePlayer &player = m_window.Queue();
    auto *list = new PlaylistWindow(&player.Queue());
    // Beside the main window's frame, after the mobile browser when that is open too.
    SideWindowDock::Of(m_window).Attach(list, PlaylistDockRank);
    connect(list, &PlaylistWindow::playRequested, &player, &QueuePlayer::PlayRow);
    connect(list, &PlaylistWindow::removeRequested, &player,
            [&player](const QList<int> &rows) { player.Queue().RemoveRows(rows); });
    connect(list, &PlaylistWindow::filesDropped, &player, [this, &player](const QStringList &paths) {
        RouteDroppedFiles(paths, m_window.Watching(), [&player](const QStringList &items) { player.AppendItems(items); });
    });
    // Closed by its own button or by the window system: the menu item follows.
    // Quietly: the window is half destroyed already, and closing it again would reach it.
    connect(list, &QObject::destroyed, this, [this] {
        if (QAction *item = m_window.MenuItem("PlaylistItem")) {
            const QSignalBlocker quiet(item);
            item->setChecked(false);
        }
    });
    return list;
}

void QueueCommands::ShowList(bool shown)
{
    if (!shown) {
        m_list.Close();
        return;
    }
    m_list.Open();
}

QueueCommands *Installed(const MainWindow &window)
{
    return static_cast<QueueCommands *>(
        window.findChild<QObject *>(QStringLiteral("QueueCommands"), Qt::FindDirectChildrenOnly));
}

}  // namespace

void InstallQueueCommands(MainWindow &window)
{
    (new QueueCommands(window))->Connect();
}

PlaylistWindow *CurrentPlaylistWindow(const MainWindow &window)
{
    const QueueCommands *commands = Installed(window);
    return commands ? commands->List() : nullptr;
}
