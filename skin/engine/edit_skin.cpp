/*
 * Skins a dialog's line edits and text edits, then hands its combo boxes to the combo family.
 * SkinEditsAndCombos adds each edit not yet listed to the record's edits list with a
 * DialogEditProc and makes room for a frame. The procedure tracks focus, hover and button state in
 * the control record and draws the frame ring over the edit's own painting on each paint.
 */
#include "skin/engine/edit_skin.h"

#include "skin/engine/combo_skin.h"
#include "skin/engine/control_skin.h"
#include "skin/engine/engine_helpers.h"
#include "skin/engine/skin_engine.h"

#include <QEvent>
#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

bool IsEdit(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget)
           || qobject_cast<const QTextEdit *>(widget);
}

QObject *MakeEditProc(QWidget *edit)
{
    return new DialogEditProc(edit);
}

}  // namespace

void SkinEditsAndCombos(int n, QWidget *parent)
{
    if (!SkinEngine::SkinControlsEnabled)
        return;
    // MakeFrameRoom runs only when AppendControl reports that it added the edit, so an edit that
    // is already skinned is not given room twice.
    for (QWidget *edit : OwnControls(parent, IsEdit))
        if (AppendControl(n, edit, &SkinnedWindow::edits, MakeEditProc))
            MakeFrameRoom(edit);
    SkinCombos(n, parent);
}

void PaintEditFrame(QWidget *edit, int focused, int hot)
{
    PaintFrameRing(edit, focused, hot, {180, 80});
}

DialogEditProc::DialogEditProc(QWidget *edit) : QObject(edit), m_edit(edit)
{
    edit->installEventFilter(this);
    // Mouse tracking delivers MouseMove without a pressed button, which hover needs.
    edit->setMouseTracking(true);
    // A text edit's moves arrive at its viewport.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(edit)) {
        area->viewport()->installEventFilter(this);
        area->viewport()->setMouseTracking(true);
    }
}

bool DialogEditProc::eventFilter(QObject *watched, QEvent *event)
{
    ControlSkinRecord *record = ControlRecord(m_edit, &SkinnedWindow::edits);
    if (!record)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint:
        // Viewport paints pass through, so the text area draws as usual; only the edit widget's
        // own paint gets the ring.
        if (watched != m_edit)
            break;
        PaintItself(m_edit, event);
        PaintEditFrame(m_edit, record->focused, record->hot);
        // Returning true keeps the edit from painting a second time over the ring PaintItself
        // already drew under it.
        return true;
    case QEvent::FocusIn:
        if (watched == m_edit)
            record->focused = 1;
        break;
    case QEvent::FocusOut:
        if (watched == m_edit) {
            record->focused = 0;
            m_edit->update();
        }
        break;
    case QEvent::MouseMove:
        // Moves come from both the edit and its viewport, so hover is taken wherever the pointer
        // is inside.
        if (TakeHover(m_edit, EditFamily)) {
            record->hot = 1;
            m_edit->update();
        }
        break;
    case QEvent::MouseButtonPress:
        record->buttonDown = 1;
        break;
    case QEvent::MouseButtonRelease:
        record->buttonDown = 0;
        break;
    case QEvent::Leave:
        // Leaving the viewport for the edit's border is not leaving the edit, so only the edit's
        // own Leave drops hover.
        if (watched != m_edit)
            break;
        DropHover(m_edit, record);
        m_edit->update();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
