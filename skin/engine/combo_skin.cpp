/*
 * Finds a dialog's own combo boxes, records each in the dialog's combos list and gives it a
 * DialogComboProc event filter that paints the whole box itself. The filter keeps the record's
 * focus flag and the dialog's hover state through TakeHover and DropHover, and on each paint calls
 * PaintComboBox with the hot and focused flags. PaintComboBox draws onto a copy of the background
 * under the box. PresentOutside then puts that copy on screen everywhere except over an editable
 * box's line edit.
 */
#include "skin/engine/combo_skin.h"

#include "gfx/gfx_bitmap.h"
#include "gfx/gfx_font.h"
#include "gfx/gfx_graphics.h"
#include "gfx/gfx_path.h"
#include "gfx/gfx_pen.h"
#include "gfx/gfx_solid_brush.h"
#include "gfx/gfx_string_format.h"
#include "skin/engine/control_skin.h"
#include "skin/engine/engine_helpers.h"
#include "skin/engine/skin_engine.h"

#include <QEvent>
#include <QComboBox>
#include <QLineEdit>

namespace {

bool IsCombo(const QWidget *widget)
{
    return qobject_cast<const QComboBox *>(widget);
}

QObject *MakeComboProc(QWidget *combo)
{
    // Only reached for widgets IsCombo accepted, so the cast holds.
    return new DialogComboProc(static_cast<QComboBox *>(combo));
}

// The text a drop-down list shows: the selected item's, else the box's placeholder.
QString ComboText(const QComboBox *combo)
{
    // currentIndex is -1 when no item is selected (an empty box, for one), and then the
    // placeholder shows.
    return combo->currentIndex() >= 0 ? combo->currentText() : combo->placeholderText();
}

}  // namespace

void SkinCombos(int n, QWidget *parent)
{
    // OwnControls skips combo boxes that sit inside another control or window. AppendControl adds
    // nothing for a box already recorded, so a repeated call skins nothing twice.
    for (QWidget *widget : OwnControls(parent, IsCombo))
        AppendControl(n, widget, &SkinnedWindow::combos, MakeComboProc);
}

int ComboButtonWidth(const QComboBox *combo)
{
    return combo->isEditable() ? 18 : 17;
}

void PaintComboBox(QComboBox *combo, int hot, int focused)
{
    const int w = combo->width(), h = combo->height();
    const std::uint32_t accent = SkinEngine::AccentColor;
    const int u = ComboButtonWidth(combo);
    // Left edge of the drop button. For a 120-pixel drop-down list, u = 17 and x = 101, so the
    // button spans 101 to 117 and leaves room before the border at 119.
    const float x = float(w - u - 2);
    QImage *mem = BackgroundUnder(combo, combo->rect());
    GfxGraphics graphics;
    graphics.CreateFromHDC(mem);
    FillRect(graphics, ToArgb(White, 255, false), 0, 0, float(w), float(h));
    GfxPen border;
    // The border takes the accent while the box is hot or focused, else translucent black.
    border.CreatePen1(hot || focused ? ToArgb(accent, 200, true) : ToArgb(Black, 80, true), 1);
    graphics.DrawRectangle(border, 0, 0, float(w - 1), float(h - 1));

    GfxPath outline;
    outline.CreatePath();
    RoundRectPath(outline, x, 2, float(u - 1), float(h - 5), 4);
    StrokePath(graphics, outline, hot ? ToArgb(accent, 200, true) : ToArgb(Black, 80, true));
    GfxPath face;
    face.CreatePath();
    RoundRectPath(face, x + 1, 3, float(u - 2), float(h - 6), 1);
    // Hot turns the face from white to the accent; otherwise it is a pale accent gradient.
    if (hot)
        FillPathGradient(graphics, face, {x + 1, 2}, ToArgb(White, 100, true), {x + 1, float(h - 4)},
                         ToArgb(accent, 150, true));
    else
        FillPathGradient(graphics, face, {x + 1, 2}, ToArgb(accent, 30, true), {x + 1, float(h - 4)},
                         ToArgb(accent, 100, true));
    const GfxBitmap &arrow = SkinPicture(QStringLiteral(":/assets/skin/drop_arrow.png"));
    // The arrow is drawn only when its image loaded, centred in the button: with u = 17 and a
    // 7-pixel arrow it starts at x + 5.
    if (arrow.Native()) {
        const float aw = float(arrow.GetImageWidth()), ah = float(arrow.GetImageHeight());
        graphics.DrawImageRect(arrow, x + (float(u) - aw) / 2, 2 + (float(h - 4) - ah) / 2, aw, ah);
    }
    // Only a drop-down list gets text here, in a rectangle from x = 2 that stops 17 pixels short
    // of the right edge.
    if (!combo->isEditable()) {
        GfxFont font;
        font.CreateFont(EngineFace(QStringLiteral("宋体")), 12, 0, UnitPixel);
        GfxSolidBrush ink;
        ink.CreateSolidFill(ToArgb(ControlTextColor(combo), 255, false));
        graphics.DrawString(ComboText(combo), -1, font, {2, float(h - 12) / 2, float(w - 17), float(h - 4)},
                            nullptr, ink);
    }
    graphics.DeleteGraphics();
    // The edit of an editable combo box paints itself: it is left out.
    QRegion keep;
    // The line edit's geometry is cut out of the presented area, so its own painting stays.
    if (combo->isEditable() && combo->lineEdit())
        keep = combo->lineEdit()->geometry();
    PresentOutside(combo, mem, keep);
}

// Parented to the combo box, so the filter is deleted with it.
DialogComboProc::DialogComboProc(QComboBox *combo) : QObject(combo), m_combo(combo)
{
    combo->installEventFilter(this);
    combo->setMouseTracking(true);
    // Over an editable box's own edit the moves arrive at the edit.
    if (QLineEdit *edit = combo->lineEdit()) {
        edit->setMouseTracking(true);
        edit->installEventFilter(this);
    }
}

bool DialogComboProc::eventFilter(QObject *watched, QEvent *event)
{
    ControlSkinRecord *record = ControlRecord(m_combo, &SkinnedWindow::combos);
    // A box no longer in its dialog's list is left to its own handling.
    if (!record)
        return QObject::eventFilter(watched, event);
    // From the line edit only mouse moves are handled; every other edit event passes on.
    if (watched != m_combo && event->type() != QEvent::MouseMove)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint:
        PaintComboBox(m_combo, IsHotControl(m_combo, ComboFamily) ? 1 : 0, record->focused);
        // Returning true keeps the box's own paint from running over the skin.
        return true;
    case QEvent::FocusIn:
        record->focused = 1;
        m_combo->update();
        break;
    case QEvent::FocusOut:
        record->focused = 0;
        m_combo->update();
        break;
    case QEvent::MouseMove:
        // A repaint is asked for only when the hover actually changed.
        if (TakeHover(m_combo, ComboFamily))
            m_combo->update();
        break;
    case QEvent::Leave:
        DropHover(m_combo);
        m_combo->update();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
