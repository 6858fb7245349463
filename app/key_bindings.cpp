/*
 * Gives the main window its keys in two ways. Menu items found by object name get their shortcuts
 * and are added to the window, so the key shows in the menu and also fires while the menu is
 * closed. Seeking and Esc have no item and are QShortcuts on the window. A filter on the video
 * area and its current children turns a left double click into the full-screen item.
 */
#include "app/key_bindings.h"

#include "app/context_menu.h"
#include "player/flash_host.h"

#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QShortcut>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace {

// An item missing from the menu is skipped without notice.
struct ItemKey {
    const char *item;
    QList<QKeySequence> keys;  // the first is shown in the menu
};

// A double click with the left button anywhere on the video area runs item, when enabled.
class DoubleClickToItem : public QObject {
public:
    DoubleClickToItem(QAction *item, QObject *parent) : QObject(parent), m_item(item) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && m_item->isEnabled()) {
            m_item->trigger();
            // Returning true consumes the double click, so the video widget never sees it.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QAction *m_item;
};

void SeekBy(FlashHost &host, int seconds)
{
    // The position is clamped at zero: at 3 s, Left seeks to max(0, -2) = 0. There is no upper
    // clamp.
    host.Seek(std::max(0, host.PositionSeconds() + seconds));
}

}  // namespace

void InstallKeyBindings(QWidget &window, QMenu *menu, FlashHost &host, std::function<void()> escape)
{
    const ItemKey itemKeys[] = {
        {"PlayPauseItem", {QKeySequence(Qt::Key_Space)}},
        {"VolumeUpItem", {QKeySequence(Qt::Key_Up)}},
        {"VolumeDownItem", {QKeySequence(Qt::Key_Down)}},
        {"MuteItem", {QKeySequence(Qt::Key_M)}},
        {"FullScreenItem", {QKeySequence(Qt::Key_F)}},
        {"OpenFileItem", {QKeySequence(Qt::CTRL | Qt::Key_O)}},
        {"OpenUrlItem", {QKeySequence(Qt::CTRL | Qt::Key_U)}},
        {"ExitItem", {QKeySequence(Qt::CTRL | Qt::Key_Q)}},
        {"PreviousItem", {QKeySequence(Qt::Key_PageUp), QKeySequence(Qt::Key_MediaPrevious)}},
        {"NextItem", {QKeySequence(Qt::Key_PageDown), QKeySequence(Qt::Key_MediaNext)}},
        {"PlaylistItem", {QKeySequence(Qt::Key_L)}},
        {"ScreenshotItem", {QKeySequence(Qt::Key_S)}},
    };
    for (const ItemKey &binding : itemKeys) {
        if (QAction *item = FindMenuItem(menu, binding.item)) {
            item->setShortcuts(binding.keys);
            // The menu shows the key; the window makes it work while the menu is closed.
            window.addAction(item);
        }
    }

    QObject::connect(new QShortcut(QKeySequence(Qt::Key_Left), &window), &QShortcut::activated, &window,
                     [&host] { SeekBy(host, -SeekKeySeconds); });
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_Right), &window), &QShortcut::activated, &window,
                     [&host] { SeekBy(host, SeekKeySeconds); });
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_Escape), &window), &QShortcut::activated, &window,
                     std::move(escape));

    if (QAction *fullScreen = FindMenuItem(menu, "FullScreenItem")) {
        if (QWidget *video = host.Control().HostWindow()) {
            auto *filter = new DoubleClickToItem(fullScreen, &window);
            video->installEventFilter(filter);
            // Only children that exist now get the filter; widgets created later under the video
            // do not. The filter is parented to window.
            for (QWidget *child : video->findChildren<QWidget *>())
                child->installEventFilter(filter);
        }
    }
}
