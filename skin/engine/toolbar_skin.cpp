/*
 * Gives the toolbars of a skinned dialog a record and an event filter, so each shows the dialog's
 * background under a white wash instead of its own panel. SkinToolbarContainers records each new
 * toolbar of the parent in the dialog's toolbars list and sets the container properties on it. It
 * then runs the other control installers with that toolbar as parent. ToolbarContainerProc catches
 * the toolbar's paints and calls PaintToolbarContainer, which washes a copy of the background and
 * draws only the movable handle on top. The copy from BackgroundUnder is handed back with
 * ReleaseBackground once drawn.
 */
#include "skin/engine/toolbar_skin.h"

#include "gfx/gfx_graphics.h"
#include "skin/engine/edit_skin.h"
#include "skin/engine/engine_helpers.h"
#include "skin/engine/header_skin.h"
#include "skin/engine/list_skin.h"
#include "skin/engine/progress_skin.h"
#include "skin/engine/skin_engine.h"
#include "skin/engine/skinned_window.h"
#include "skin/engine/track_skin.h"
#include "skin/engine/updown_skin.h"

#include <QEvent>
#include <algorithm>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionToolBar>
#include <QToolBar>
#include <QVariant>

namespace {

// A toolbar inside another control or toolbar is that one's own.
bool IsOwnToolbar(const QToolBar *toolbar, const QWidget *parent)
{
    // Walks up from the toolbar toward parent. If another window or toolbar comes first, the
    // toolbar belongs to that one. For parent > toolbar A > toolbar B, the walk from B meets A, so
    // B is skipped.
    for (const QWidget *up = toolbar->parentWidget(); up && up != parent; up = up->parentWidget())
        if (up->isWindow() || qobject_cast<const QToolBar *>(up))
            return false;
    // A floating toolbar is a window of its own and is left alone.
    return !toolbar->isWindow();
}

}  // namespace

void SkinToolbarContainers(int n, QWidget *parent)
{
    SkinnedWindow *dialog = SkinnedWindowAt(n);
    if (!SkinEngine::SkinControlsEnabled || !dialog || !parent)
        return;
    for (QToolBar *toolbar : parent->findChildren<QToolBar *>()) {
        if (!IsOwnToolbar(toolbar, parent))
            continue;
        // A toolbar already in the list is skipped, so calling this again adds no second record or
        // filter.
        const bool known = std::any_of(dialog->toolbars.cbegin(), dialog->toolbars.cend(),
                                       [toolbar](const ControlSkinRecord &r) { return r.window == toolbar; });
        if (known)
            continue;
        ControlSkinRecord record;
        record.window = toolbar;
        record.procedure = new ToolbarContainerProc(toolbar);
        dialog->toolbars.append(record);
        // The index is read after the append, so it is 1-based: the first toolbar gets 1.
        toolbar->setProperty(EngineProperty::ContainerIndex, int(dialog->toolbars.size()));
        toolbar->setProperty(EngineProperty::ContainerDialogIndex, n);
        toolbar->setProperty(EngineProperty::ContainerProcedure, QVariant::fromValue(record.procedure));
        // Buttons, check boxes and statics on it were found with the dialog's; nested toolbars
        // stay as they are.
        if (toolbar->actions().isEmpty())
            continue;
        SkinEditsAndCombos(n, toolbar);
        SkinTrackBars(n, toolbar);
        SkinProgressBars(n, toolbar);
        SkinListControls(n, toolbar);
        SkinUpDowns(n, toolbar);
        SkinHeaders(n, toolbar);
    }
}

void PaintToolbarContainer(QToolBar *toolbar)
{
    // The dialog's background with the white wash, where the toolbar's panel would be.
    QImage *washed = BackgroundUnder(toolbar, toolbar->rect());
    // The wash is drawn into the copy, not onto the toolbar.
    GfxGraphics graphics;
    graphics.CreateFromHDC(washed);
    // The fill overshoots by one pixel on every side, so no edge pixel is left unwashed.
    FillRect(graphics, ToArgb(0xFFFFFF, SkinEngine::WashAlpha, true), -1, -1, float(toolbar->width() + 2),
             float(toolbar->height() + 2));
    graphics.DeleteGraphics();
    QPainter painter(toolbar);
    // Source copies the pixels as they are instead of blending them over the stale contents, which
    // Qt does not erase for an opaque-paint widget.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), *washed);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Of the toolbar's own drawing only its handle stays; its buttons are widgets of their own.
    if (toolbar->isMovable()) {
        QStyleOptionToolBar option;
        option.initFrom(toolbar);
        option.features = QStyleOptionToolBar::Movable;
        option.state |= toolbar->orientation() == Qt::Horizontal ? QStyle::State_Horizontal : QStyle::State_None;
        option.rect = toolbar->style()->subElementRect(QStyle::SE_ToolBarHandle, &option, toolbar);
        // A style that gives no handle rectangle gets no handle drawn.
        if (option.rect.isValid())
            toolbar->style()->drawPrimitive(QStyle::PE_IndicatorToolBarHandle, &option, &painter, toolbar);
    }
    painter.end();
    ReleaseBackground(washed);
}

ToolbarContainerProc::ToolbarContainerProc(QToolBar *toolbar) : QObject(toolbar), m_toolbar(toolbar)
{
    // The paint covers the whole rectangle, so Qt need not clear it first.
    toolbar->setAttribute(Qt::WA_OpaquePaintEvent);
    toolbar->installEventFilter(this);
}

bool ToolbarContainerProc::eventFilter(QObject *watched, QEvent *event)
{
    // With SkinControlsEnabled at 0 the paint goes on to the toolbar, which then draws its own
    // panel.
    if (watched == m_toolbar && event->type() == QEvent::Paint && SkinEngine::SkinControlsEnabled) {
        PaintToolbarContainer(m_toolbar);
        return true;
    }
    return QObject::eventFilter(watched, event);
}
