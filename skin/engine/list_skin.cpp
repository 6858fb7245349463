/*
 * Frames list, tree, table and date-time controls with a drawn ring that reacts to hover and
 * focus. SkinListControls registers each control that does not sort with a DialogListProc and
 * makes room for the frame. The filter lets the control paint itself, then PaintListFrame draws
 * the ring over the result from the record's hot and focused fields, which focus, move and leave
 * events keep up to date.
 */
#include "skin/engine/list_skin.h"

#include "skin/engine/control_skin.h"
#include "skin/engine/engine_helpers.h"
#include "skin/engine/skin_engine.h"

#include <QEvent>
#include <QAbstractScrollArea>
#include <QDateTimeEdit>
#include <QListView>
#include <QTableView>
#include <QTreeView>

namespace {

bool Sorts(const QWidget *widget)
{
    // Sorting views are left out, leaving them wholly to Qt.
    if (auto *tree = qobject_cast<const QTreeView *>(widget))
        return tree->isSortingEnabled();
    if (auto *table = qobject_cast<const QTableView *>(widget))
        return table->isSortingEnabled();
    return false;
}

bool IsListLike(const QWidget *widget)
{
    return qobject_cast<const QListView *>(widget) || qobject_cast<const QTreeView *>(widget)
           || qobject_cast<const QTableView *>(widget) || qobject_cast<const QDateTimeEdit *>(widget);
}

QObject *MakeListProc(QWidget *control)
{
    return new DialogListProc(control);
}

}  // namespace

void SkinListControls(int n, QWidget *parent)
{
    if (!SkinEngine::SkinControlsEnabled)
        return;
    for (QWidget *control : OwnControls(parent, IsListLike))
        if (!Sorts(control) && AppendControl(n, control, &SkinnedWindow::lists, MakeListProc))
            MakeFrameRoom(control);
}

void PaintListFrame(QWidget *control, int hot, int focused)
{
    // A borderless control keeps all it drew: nothing is drawn over it.
    if (HasBorder(control))
        PaintFrameRing(control, focused, hot, {200, 90});
}

DialogListProc::DialogListProc(QWidget *control) : QObject(control), m_control(control)
{
    control->installEventFilter(this);
    control->setMouseTracking(true);
    // A scroll area's mouse moves arrive at its viewport, so the viewport is filtered too for
    // hover.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(control)) {
        area->viewport()->installEventFilter(this);
        area->viewport()->setMouseTracking(true);
    }
}

bool DialogListProc::eventFilter(QObject *watched, QEvent *event)
{
    ControlSkinRecord *record = ControlRecord(m_control, &SkinnedWindow::lists);
    if (!record)
        return QObject::eventFilter(watched, event);
    // From the viewport only MouseMove is handled, so the viewport paints and handles clicks
    // unchanged.
    if (watched != m_control && event->type() != QEvent::MouseMove)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint:
        // The control paints its contents first, then the ring is drawn on top.
        PaintItself(m_control, event);
        PaintListFrame(m_control, record->hot, record->focused);
        return true;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        record->focused = event->type() == QEvent::FocusIn ? 1 : 0;
        m_control->update();
        break;
    case QEvent::MouseMove:
        // Hover is set and repainted only when TakeHover returns true.
        if (TakeHover(m_control, ListFamily)) {
            record->hot = 1;
            m_control->update();
        }
        break;
    case QEvent::Leave:
        DropHover(m_control, record);
        m_control->update();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
