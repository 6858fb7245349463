#pragma once
// What the edit, combo-box, list-like and bar families share: finding their controls, the
// common record and its properties, and painting over what a control drew itself.

#include "skin/engine/skinned_window.h"

#include <QList>
#include <QWidget>
#include <algorithm>

class QEvent;
class QPainter;

using ControlList = QList<ControlSkinRecord> SkinnedWindow::*;

// The controls isKind accepts that belong to parent itself: directly or through plain holder
// widgets, never inside another control (the edit of a combo box, a spin box's edit).
QList<QWidget *> OwnControls(QWidget *parent, bool (*isKind)(const QWidget *));

// Appends control to the list of dialog n (unless it is there), leaves "Hw_lbID", "Hw_FuID" and
// "Hw_hProc" on it; the procedure is made by makeProcedure. Null when it was there already or
// dialog n does not exist.
ControlSkinRecord *AppendControl(int n, QWidget *control, ControlList list,
                                 QObject *(*makeProcedure)(QWidget *));

SkinnedWindow *ControlDialog(const QWidget *control);
int ControlIndex(const QWidget *control);

// The control's record in the list of its dialog (buttons, statics or a family's list);
// null when there is none.
template <class Record>
Record *RecordIn(const QWidget *control, QList<Record> SkinnedWindow::*list)
{
    SkinnedWindow *dialog = ControlDialog(control);
    const int index = ControlIndex(control);
    if (!dialog || index < 1 || index > (dialog->*list).size() || (dialog->*list)[index - 1].window != control)
        return nullptr;
    return &(dialog->*list)[index - 1];
}
inline ControlSkinRecord *ControlRecord(const QWidget *control, ControlList list)
{
    return RecordIn(control, list);
}

// Whether records already holds control: an installer skins a control once.
template <class Record>
bool Recorded(const QList<Record> &records, const QWidget *control)
{
    return std::any_of(records.cbegin(), records.cend(), [control](const Record &r) { return r.window == control; });
}

// Lets the control paint itself now, bypassing event filters, so a skin can draw after it.
void PaintItself(QWidget *control, QEvent *paint);

// The hover rule shared by the families: the control becomes the hot one of its dialog unless
// it already is for this family. True when it was not, i.e. a repaint is due.
bool TakeHover(QWidget *control, int family);
// True when the control is its dialog's hot control of that family.
bool IsHotControl(const QWidget *control, int family);
// The mouse left control: its dialog has no hot control any more, nor record (when given).
void DropHover(const QWidget *control, ControlSkinRecord *record = nullptr);

// The part of a framed control its own painting keeps: contents and visible scroll bars.
QRect InnerFrameRect(const QWidget *control);
// Makes a framed control's frame 3 pixels wide, room for the 2-pixel hover border inside
// its 1-pixel margin (the style's frame may be thinner); a borderless one stays so.
void MakeFrameRoom(QWidget *control);
// Whether the control is drawn with a border of its own.
bool HasBorder(const QWidget *control);

// How strongly a family draws a framed control's border: the accent's alpha, and black's
// while the control is neither hot nor focused.
struct BorderAlphas {
    int accent;
    int cold;
};
// Draws a framed control's border over its own painting, as a ring round InnerFrameRect:
// while hot 2 pixels of the accent inside a 1-pixel margin, else 1 pixel of the accent while
// focused or of black.
void PaintFrameRing(QWidget *control, int focused, int hot, BorderAlphas alphas);

// Puts a painted face onto the control, outside `keep`, and lets the copy go.
void PresentOutside(QWidget *control, QImage *mem, const QRegion &keep);
