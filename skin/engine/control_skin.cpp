/*
 * Shared machinery of the control families. OwnControls picks a dialog's controls of one kind.
 * AppendControl records each one in a list of the dialog's SkinnedWindow and stamps the control
 * with properties: its 1-based list index, its dialog number and its procedure. ControlDialog,
 * ControlIndex and RecordIn read those properties back. The hover helpers keep one hot control per
 * dialog in hotIndex, hoverFamily and hoverParent. The painters draw on a background copy and hand
 * it to PresentOutside, which writes it onto the control and releases the copy.
 */
#include "skin/engine/control_skin.h"

#include "gfx/gfx_graphics.h"
#include "gfx/gfx_pen.h"
#include "skin/engine/engine_helpers.h"
#include "skin/engine/skin_engine.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QToolBar>
#include <QVariant>

namespace {

// A widget that is a control of its own: what lies inside it belongs to it.
bool IsControl(const QWidget *widget)
{
    // A match found inside any of these types is treated as that control's part and skipped.
    return qobject_cast<const QComboBox *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
           || qobject_cast<const QAbstractScrollArea *>(widget) || qobject_cast<const QToolBar *>(widget)
           || qobject_cast<const QLineEdit *>(widget);
}

}  // namespace

QList<QWidget *> OwnControls(QWidget *parent, bool (*isKind)(const QWidget *))
{
    QList<QWidget *> found;
    if (!parent)
        return found;
    // findChildren searches at every depth, so matches in plain holder widgets are seen too.
    for (QWidget *widget : parent->findChildren<QWidget *>()) {
        if (!isKind(widget))
            continue;
        bool own = true;
        // Walks the ancestors up to parent. A line edit whose parent is a spin box meets the spin
        // box on the way and is dropped.
        for (QWidget *up = widget->parentWidget(); up && up != parent; up = up->parentWidget())
            if (up->isWindow() || IsControl(up))
                own = false;
        // A match that is itself a window, such as a popup, is excluded as well.
        if (own && !widget->isWindow())
            found.append(widget);
    }
    return found;
}

ControlSkinRecord *AppendControl(int n, QWidget *control, ControlList list,
                                 QObject *(*makeProcedure)(QWidget *))
{
    SkinnedWindow *dialog = SkinnedWindowAt(n);
    // Null when skinning is switched off, dialog n is missing or control is null.
    if (!SkinEngine::SkinControlsEnabled || !dialog || !control)
        return nullptr;
    QList<ControlSkinRecord> &records = dialog->*list;
    // A duplicate gets null, so each control is recorded at most once.
    if (Recorded(records, control))
        return nullptr;
    ControlSkinRecord added;
    added.window = control;
    records.append(added);
    // The size after appending is the new entry's 1-based position; the third record stores 3, and
    // RecordIn subtracts 1.
    control->setProperty(EngineProperty::ListIndex, int(records.size()));
    control->setProperty(EngineProperty::DialogIndex, n);
    ControlSkinRecord &record = records.last();
    // Read now because a FocusIn that came before the procedure's filter existed is never seen.
    record.focused = control->hasFocus() ? 1 : 0;
    record.procedure = makeProcedure(control);
    control->setProperty(EngineProperty::Procedure, QVariant::fromValue(record.procedure));
    return &record;
}

SkinnedWindow *ControlDialog(const QWidget *control)
{
    // A control without the property reads 0.
    return control ? SkinnedWindowAt(control->property(EngineProperty::DialogIndex).toInt()) : nullptr;
}

int ControlIndex(const QWidget *control)
{
    // Indexes start at 1; the 0 returned for null makes RecordIn find no record.
    return control ? control->property(EngineProperty::ListIndex).toInt() : 0;
}

void PaintItself(QWidget *control, QEvent *paint)
{
    static_cast<QObject *>(control)->event(paint);
}

bool TakeHover(QWidget *control, int family)
{
    SkinnedWindow *dialog = ControlDialog(control);
    if (!dialog)
        return false;
    dialog->currentIndex = ControlIndex(control);
    // For EditFamily the parent must match too, so two edits with the same index but different
    // parents still count as a change.
    const bool already = dialog->hotIndex == dialog->currentIndex && dialog->hoverFamily == family
                         && (family != EditFamily || dialog->hoverParent == control->parent());
    dialog->hotIndex = dialog->currentIndex;
    dialog->hoverFamily = family;
    dialog->hoverParent = control->parent();
    return !already;
}

bool IsHotControl(const QWidget *control, int family)
{
    const SkinnedWindow *dialog = ControlDialog(control);
    // Both family and index must match, since the lists number their entries independently: button
    // 1 and combo 1 are different controls.
    return dialog && dialog->hoverFamily == family && dialog->hotIndex == ControlIndex(control);
}

void DropHover(const QWidget *control, ControlSkinRecord *record)
{
    if (SkinnedWindow *dialog = ControlDialog(control))
        dialog->hotIndex = 0;
    if (record)
        record->hot = 0;
}

QRect InnerFrameRect(const QWidget *control)
{
    if (!control)
        return {};
    // For a QFrame, such as a scroll area, contentsRect already leaves the frame out.
    if (auto *frame = qobject_cast<const QFrame *>(control))
        return frame->contentsRect();
    // A framed edit or spin box keeps 3 pixels round its text: room for the 2-pixel hover
    // border inside its 1-pixel margin.
    const bool framed = qobject_cast<const QLineEdit *>(control)
                            ? static_cast<const QLineEdit *>(control)->hasFrame()
                            : qobject_cast<const QAbstractSpinBox *>(control)
                                  && static_cast<const QAbstractSpinBox *>(control)->hasFrame();
    // A framed 100 x 24 edit gives (3, 3, 94 x 18).
    return framed ? control->rect().adjusted(3, 3, -3, -3) : control->rect();
}

void MakeFrameRoom(QWidget *control)
{
    auto *frame = qobject_cast<QFrame *>(control);
    // Only a bordered frame thinner than 3 pixels is changed.
    if (!frame || !HasBorder(frame) || frame->frameWidth() >= 3)
        return;
    // A plain box with line width 3 gives frameWidth 3, the same inset InnerFrameRect uses for
    // edits.
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setLineWidth(3);
}

bool HasBorder(const QWidget *control)
{
    if (auto *frame = qobject_cast<const QFrame *>(control))
        return frame->frameShape() != QFrame::NoFrame && frame->frameWidth() > 0;
    // Outside QFrame, a border exists exactly when InnerFrameRect insets the rectangle, that is
    // for a framed edit or spin box.
    return InnerFrameRect(control) != control->rect();
}

void PaintFrameRing(QWidget *control, int focused, int hot, BorderAlphas alphas)
{
    const float w = float(control->width()), h = float(control->height());
    const QRect inner = InnerFrameRect(control);
    QImage *mem = BackgroundUnder(control, control->rect());
    GfxGraphics graphics;
    graphics.CreateFromHDC(mem);
    // The ring round inner is white (only the ring reaches the screen); cleared whole, as
    // a fill's edges fall half a pixel inside.
    graphics.GraphicsClear(ToArgb(White, 255, false));
    GfxPen pen;
    // Hot draws a 2-pixel pen centred one pixel in; otherwise a 1-pixel line runs along the outer
    // edge.
    if (hot) {
        pen.CreatePen1(ToArgb(SkinEngine::AccentColor, alphas.accent, true), 2);
        graphics.DrawRectangle(pen, 1, 1, w - 2, h - 2);
    } else {
        pen.CreatePen1(focused ? ToArgb(SkinEngine::AccentColor, alphas.accent, true) : ToArgb(Black, alphas.cold, true), 1);
        graphics.DrawRectangle(pen, 0, 0, w - 1, h - 1);
    }
    graphics.DeleteGraphics();
    // Leaving inner out keeps the control's own contents and scroll bars.
    PresentOutside(control, mem, inner);
}

void PresentOutside(QWidget *control, QImage *mem, const QRegion &keep)
{
    QPainter painter(control);
    painter.setClipRegion(QRegion(control->rect()) - keep);
    // Source mode copies the image's pixels as they are instead of blending them over what the
    // control drew.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), *mem);
    painter.end();
    // The copy is released here; the caller must not touch mem afterwards.
    ReleaseBackground(mem);
}
