/*
 * Skins the button pair of spin boxes, date-time edits excepted, while the box still paints its
 * own edit part. SkinUpDowns appends a record for each new box. DialogUpDownProc lets the box
 * paint itself through PaintItself, then PaintUpDown draws both halves over the style's button
 * area from the record's hot, buttonDown and lastMouse. Mouse points are stored relative to that
 * area's top-left. UpDownHalf splits the area at half its height, so the half held in hotHalf and
 * the half drawn lit agree.
 */
#include "skin/engine/updown_skin.h"

#include "gfx/gfx_bitmap.h"
#include "gfx/gfx_graphics.h"
#include "gfx/gfx_path.h"
#include "skin/engine/control_skin.h"
#include "skin/engine/engine_helpers.h"
#include "skin/engine/skin_engine.h"

#include <QAbstractSpinBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSpinBox>

namespace {

bool IsUpDown(const QWidget *widget)
{
    // Date-time edits are not taken as up-down controls.
    return qobject_cast<const QAbstractSpinBox *>(widget) && !qobject_cast<const QDateTimeEdit *>(widget);
}

QObject *MakeUpDownProc(QWidget *spin)
{
    return new DialogUpDownProc(static_cast<QAbstractSpinBox *>(spin));
}

void DrawHalf(GfxGraphics &graphics, const QRect &half, bool lit, bool pressed, bool upper, int m, int h)
{
    const std::uint32_t accent = SkinEngine::AccentColor;
    GfxPath path;
    path.CreatePath();
    // One pixel is taken off the width and height so the stroke stays inside the half.
    RoundRectPath(path, float(half.x()), float(half.y()), float(half.width() - 1), float(half.height() - 1), 3);
    const GfxPointF from = upper ? GfxPointF{0, 0} : GfxPointF{0, float(m)};
    // The upper gradient spans 0 to m - 1 and the lower spans m to h, so each half shades over its
    // own height only.
    const GfxPointF to = upper ? GfxPointF{0, float(m - 1)} : GfxPointF{0, float(h)};
    // Three looks: pressed and lit runs accent to white; lit runs white to accent; unlit starts
    // from a fainter white (60 upper, 20 lower).
    if (lit && pressed)
        FillPathGradient(graphics, path, from, ToArgb(accent, 100, true), to, ToArgb(White, 150, true));
    else if (lit)
        FillPathGradient(graphics, path, from, ToArgb(White, 100, true), to, ToArgb(accent, 150, true));
    else
        FillPathGradient(graphics, path, from, ToArgb(White, upper ? 60 : 20, true), to, ToArgb(accent, 100, true));
    const GfxBitmap &arrow = SkinPicture(upper ? QStringLiteral(":/assets/skin/up_arrow.png")
                                               : QStringLiteral(":/assets/skin/drop_arrow.png"));
    // The arrow is drawn only if its picture loaded. It is centred in the half: a 7 by 4 arrow in
    // a 20 by 10 half lands 6.5 across and 3 down.
    if (arrow.Native()) {
        const float aw = float(arrow.GetImageWidth()), ah = float(arrow.GetImageHeight());
        graphics.DrawImageRect(arrow, float(half.x()) + (float(half.width()) - aw) / 2,
                               float(half.y()) + (float(half.height()) - ah) / 2, aw, ah);
    }
    StrokePath(graphics, path, lit ? ToArgb(accent, 200, true) : ToArgb(Black, 100, true));
}

}  // namespace

void SkinUpDowns(int n, QWidget *parent)
{
    if (!SkinEngine::SkinControlsEnabled)
        return;
    for (QWidget *spin : OwnControls(parent, IsUpDown))
        AppendControl(n, spin, &SkinnedWindow::upDowns, MakeUpDownProc);
}

QRect UpDownRect(const QAbstractSpinBox *spin)
{
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.buttonSymbols = spin->buttonSymbols();
    option.frame = spin->hasFrame();
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    const QStyle *style = spin->style();
    // One rectangle covering both buttons, which the paint, the hit test and the halves all share.
    return style->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, spin)
        .united(style->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, spin));
}

int UpDownHalf(const QAbstractSpinBox *spin, QPoint at)
{
    // The point is relative to the area. With a height of 20, y 10 gives the upper half (0) and y
    // 11 the lower (1).
    return at.y() > UpDownRect(spin).height() / 2 ? 1 : 0;
}

void PaintUpDown(QAbstractSpinBox *spin, bool hot, bool pressed, QPoint at)
{
    const QRect area = UpDownRect(spin);
    // Nothing is drawn when the style reports no button area or the box has NoButtons.
    if (area.isEmpty() || spin->buttonSymbols() == QAbstractSpinBox::NoButtons)
        return;
    const int w = area.width(), h = area.height(), m = h / 2;
    // When not hot the caller passes the origin, which gives half 0, but lit is then false, so no
    // half lights up.
    const int hotHalf = UpDownHalf(spin, at);
    QImage *mem = BackgroundUnder(spin, area);
    GfxGraphics graphics;
    graphics.CreateFromHDC(mem);
    graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    graphics.SetCompositingQuality(CompositingQualityHighQuality);
    GfxPath base;
    base.CreatePath();
    RoundRectPath(base, 0, 0, float(w - 1), float(h - 1), 3);
    FillPathSolid(graphics, base, ToArgb(White, 160, true));
    const bool lit = hot || pressed;
    DrawHalf(graphics, QRect(0, 0, w, m), lit && hotHalf == 0, pressed, true, m, h);
    DrawHalf(graphics, QRect(0, m, w, h - m), lit && hotHalf == 1, pressed, false, m, h);
    graphics.DeleteGraphics();
    QPainter painter(spin);
    // Source replaces what the box itself drew in the button area.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(area.topLeft(), *mem);
    painter.end();
    ReleaseBackground(mem);
}

DialogUpDownProc::DialogUpDownProc(QAbstractSpinBox *spin) : QObject(spin), m_spin(spin)
{
    // No opaque-paint flag here, since the box paints itself first. Mouse tracking makes hover
    // moves arrive.
    spin->setMouseTracking(true);
    spin->installEventFilter(this);
}

bool DialogUpDownProc::eventFilter(QObject *watched, QEvent *event)
{
    ControlSkinRecord *record = watched == m_spin ? ControlRecord(m_spin, &SkinnedWindow::upDowns) : nullptr;
    if (!record)
        return QObject::eventFilter(watched, event);
    const QRect area = UpDownRect(m_spin);
    switch (event->type()) {
    case QEvent::Paint:
        PaintItself(m_spin, event);
        PaintUpDown(m_spin, record->hot, record->buttonDown, record->hot ? record->lastMouse : QPoint());
        return true;
    case QEvent::MouseMove: {
        // Converted to button-area coordinates, as lastMouse and UpDownHalf expect.
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint() - area.topLeft();
        SkinnedWindow *dialog = ControlDialog(m_spin);
        // The containment test is made back in widget coordinates.
        if (!area.contains(at + area.topLeft())) {
            // Off the buttons, over the spin box's own edit frame: as if the mouse had left.
            if (record->hot && dialog) {
                dialog->hotIndex = 0;
                record->hot = 0;
                m_spin->update(area);
            }
            break;
        }
        const int half = UpDownHalf(m_spin, at);
        // If this box already holds the hover for the up-down family over the same half, nothing
        // is repainted, so plain moves within a half cause no redraw.
        const bool same = dialog && dialog->hotIndex == ControlIndex(m_spin) && dialog->hoverFamily == UpDownFamily
                          && half == record->hotHalf;
        // The hover is taken and lastMouse updated on every move over the buttons, repainted or
        // not.
        TakeHover(m_spin, UpDownFamily);
        record->lastMouse = at;
        if (!same) {
            record->hot = 1;
            record->hotHalf = half;
            m_spin->update(area);
        }
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        // The event goes on to the spin box, so the step still happens. Only the button area shows
        // the pressed look at the next paint.
        record->buttonDown = event->type() == QEvent::MouseButtonPress ? 1 : 0;
        record->lastMouse = static_cast<QMouseEvent *>(event)->position().toPoint() - area.topLeft();
        break;
    case QEvent::Leave:
        DropHover(m_spin, record);
        // Only the button area is repainted.
        m_spin->update(area);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
