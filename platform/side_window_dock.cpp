#include "platform/side_window_dock.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

SideWindowDock::SideWindowDock(QWidget &main) : QObject(&main), m_main(main)
{
    setObjectName(QStringLiteral("SideWindowDock"));
    main.installEventFilter(this);
}

SideWindowDock &SideWindowDock::Of(QWidget &main)
{
    auto *dock = main.findChild<SideWindowDock *>(QStringLiteral("SideWindowDock"), Qt::FindDirectChildrenOnly);
    return dock ? *dock : *new SideWindowDock(main);
}

void SideWindowDock::Attach(QWidget *window, int rank, std::optional<int> overMainEdge)
{
    if (!window)
        return;
    m_windows.removeIf([window](const Docked &docked) { return !docked.window || docked.window == window; });
    m_windows.append({window, rank, overMainEdge});
    std::stable_sort(m_windows.begin(), m_windows.end(),
                     [](const Docked &a, const Docked &b) { return a.rank < b.rank; });
    window->installEventFilter(this);
    if (window->isVisible())
        Dock();
}

QRect SideWindowDock::VisibleRect(const QWidget &window)
{
    // The windows are frameless: what a window manager would report of a frame before the
    // window is mapped means nothing.
    const QRect whole = window.geometry();
    const QRegion shape = window.mask();
    if (shape.isEmpty())
        return whole;
    return shape.boundingRect().translated(whole.topLeft()) & whole;
}

void SideWindowDock::Dock()
{
    DockAllBut(nullptr);
}

void SideWindowDock::DockAllBut(const QObject *leaving)
{
    const QRect main = m_main.geometry();
    const QRect mainShown = VisibleRect(m_main);
    const QScreen *screen = m_main.screen() ? m_main.screen() : QGuiApplication::primaryScreen();
    const QRect reach = screen ? screen->availableGeometry() : QRect();
    const int top = main.top() + TopOffset;
    int rightEdge = mainShown.right() + 1;  // first free column of each row
    int leftEdge = mainShown.left();        // last free column + 1, leftwards
    bool first = true;
    for (const Docked &docked : std::as_const(m_windows)) {
        QWidget *window = docked.window;
        if (!window || window == leaving || !window->isVisible())
            continue;
        const QRect frame = window->geometry();
        const QRect shown = VisibleRect(*window);
        const int insetLeft = shown.left() - frame.left();
        const int insetRight = frame.right() - shown.right();
        int left = rightEdge - insetLeft;
        if (first && docked.overMainEdge) {
            left = main.left() + main.width() - *docked.overMainEdge;
        } else if (reach.isValid() && left + frame.width() > reach.right() + 1) {
            const int onLeft = leftEdge + insetRight - frame.width();
            // No room on either side: kept in reach on the roomier one.
            if (onLeft >= reach.left() || leftEdge - reach.left() > reach.right() + 1 - rightEdge) {
                const int at = std::max(onLeft, reach.left());
                window->move(at, top);
                leftEdge = std::min(leftEdge, at + insetLeft);
                first = false;
                continue;
            }
            left = reach.right() + 1 - frame.width();
        }
        window->move(left, top);
        rightEdge = std::max(rightEdge, left + frame.width() - insetRight);
        first = false;
    }
}

bool SideWindowDock::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
        // The side windows' own moves are the dock's.
        if (watched == &m_main)
            Dock();
        break;
    case QEvent::Resize:
        Dock();
        break;
    case QEvent::Show:
        // Placed once it is mapped: a window manager places a window it maps by its own
        // rules, and a move asked before then may be lost.
        if (!m_dockQueued) {
            m_dockQueued = true;
            QMetaObject::invokeMethod(this, [this] { m_dockQueued = false; Dock(); }, Qt::QueuedConnection);
        }
        break;
    case QEvent::Hide:
        if (watched != &m_main)
            DockAllBut(watched);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
