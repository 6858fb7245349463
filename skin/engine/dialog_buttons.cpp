/*
 * Installs and paints skinned dialog buttons. SkinButtons walks a dialog's buttons and takes those
 * KindOf accepts for the requested group: push buttons, or check boxes and radio buttons. It
 * records them in the dialog's buttons list with their font and gives each a DialogButtonProc.
 * That filter tracks focus and the dialog's hover state, and on each paint picks PaintPushButton,
 * PaintCheckBox or PaintRadioButton by the recorded kind. Each painter draws on a copy of the
 * background under the button and writes the label with the recorded font through DrawButtonText.
 * Present then copies the result onto the button's painter and releases the copy.
 */
#include "skin/engine/dialog_buttons.h"

#include "gfx/gfx_bitmap.h"
#include "gfx/gfx_font.h"
#include "gfx/gfx_graphics.h"
#include "gfx/gfx_linear_brush.h"
#include "gfx/gfx_path.h"
#include "gfx/gfx_path_brush.h"
#include "gfx/gfx_solid_brush.h"
#include "gfx/gfx_string_format.h"
#include "skin/engine/control_skin.h"
#include "skin/engine/engine_helpers.h"
#include "skin/engine/skin_engine.h"
#include "skin/engine/skinned_window.h"

#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVariant>

namespace {

// Colour of the glow round a focused push button and a hot check box or radio disc.
constexpr std::uint32_t GlowColour = 0xDDCA22;

// The kind a button is skinned as; -1 for those left to themselves (tri-state boxes,
// radio buttons that do not check themselves). A checkable radio button checks itself when
// clicked, whether or not it unchecks the others of its group.
int KindOf(const QAbstractButton *button)
{
    if (qobject_cast<const QPushButton *>(button))
        return PushButtonKind;
    if (auto *box = qobject_cast<const QCheckBox *>(button))
        return box->isTristate() ? -1 : CheckBoxKind;
    if (qobject_cast<const QRadioButton *>(button))
        return button->isCheckable() ? RadioButtonKind : -1;
    return -1;
}

ButtonSkinRecord *RecordOf(const QAbstractButton *button)
{
    // Null when the button is not in its dialog's buttons list.
    return RecordIn(button, &SkinnedWindow::buttons);
}

void SkinButtons(int n, QDialog *dialog, bool pushButtons)
{
    SkinnedWindow *record = SkinnedWindowAt(n);
    // Nothing is installed when skinning is off or dialog n is missing.
    if (!SkinEngine::SkinControlsEnabled || !record || !dialog)
        return;
    // Buttons are found at any depth; the window check below drops those belonging to a nested
    // window.
    for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
        const int kind = KindOf(button);
        // This test splits the two passes. SkinCheckButtons passes false, so for a QPushButton
        // true != false and the button is skipped there.
        if (button->window() != dialog || kind < 0 || (kind == PushButtonKind) != pushButtons)
            continue;
        // A button already recorded is skipped, so running an installer twice adds nothing.
        if (Recorded(record->buttons, button))
            continue;
        ButtonSkinRecord skin;
        skin.window = button;
        skin.kind = kind;
        skin.focused = button->hasFocus() ? 1 : 0;
        const ControlFont font = ControlFontInfo(button);
        // Without a known face the default face is used, and without a positive size 12 pixels.
        skin.face = font.face.isEmpty() ? QStringLiteral("宋体") : font.face;
        skin.size = font.size > 0 ? font.size : 12;
        skin.style = font.style;
        record->buttons.append(skin);
        // The size after appending is the 1-based index RecordIn expects, as in AppendControl.
        button->setProperty(EngineProperty::ListIndex, int(record->buttons.size()));
        button->setProperty(EngineProperty::DialogIndex, n);
        // skin is only a local copy, so the procedure pointer is also written into the list's own
        // entry.
        skin.procedure = new DialogButtonProc(button);
        record->buttons.last().procedure = skin.procedure;
        button->setProperty(EngineProperty::Procedure, QVariant::fromValue(skin.procedure));
    }
}

void DrawButtonText(GfxGraphics &graphics, const QAbstractButton *button, const GfxRectF &layout,
                    int alignment)
{
    const ButtonSkinRecord *record = RecordOf(button);
    GfxFont font;
    // A button without a record still gets a label, in the default 12-pixel font.
    if (record)
        font.CreateFont(EngineFace(record->face), float(record->size), record->style, UnitPixel);
    else
        font.CreateFont(EngineFace(QStringLiteral("宋体")), 12, 0, UnitPixel);
    GfxSolidBrush ink;
    ink.CreateSolidFill(ToArgb(ControlTextColor(button), 255, false));
    GfxStringFormat format;
    // Horizontal placement follows alignment; vertically the text is always centred.
    CreateTextFormat(format, alignment, StringAlignmentCenter);
    graphics.DrawString(button->text(), -1, font, layout, &format, ink);
}

// Paints a control's face drawn on mem onto the target, then lets mem go.
void Present(QPainter &target, const QPoint &at, QImage *mem)
{
    // The painter's previous mode is restored, so the caller's later drawing blends as before.
    const QPainter::CompositionMode mode = target.compositionMode();
    target.setCompositionMode(QPainter::CompositionMode_Source);
    target.drawImage(at, *mem);
    target.setCompositionMode(mode);
    ReleaseBackground(mem);
}

}  // namespace

void SkinPushButtons(int n, QDialog *dialog)
{
    SkinButtons(n, dialog, true);
}

void SkinCheckButtons(int n, QDialog *dialog)
{
    SkinButtons(n, dialog, false);
}

int ButtonItemState(const QAbstractButton *button)
{
    int state = 0;
    if (button->isDown())
        state |= StateSelected;
    if (!button->isEnabled())
        state |= StateDisabled;
    if (button->hasFocus())
        state |= StateFocus;
    if (IsHotControl(button, ButtonFamily))
        state |= StateHot;
    return state;
}

void PaintPushButton(QAbstractButton *button, QPainter &target, int state, const QRect &rect)
{
    // Drawing uses rect's coordinates; the translation by (-l, -t) moves rect's top-left onto the
    // image's origin.
    const float l = float(rect.left()), t = float(rect.top()), w = float(rect.width()), h = float(rect.height());
    const std::uint32_t accent = SkinEngine::AccentColor;
    QImage *mem = BackgroundUnder(button, rect);
    GfxGraphics graphics;
    graphics.CreateFromHDC(mem);
    graphics.TranslateWorldTransform(-l, -t);
    GfxPath body;
    body.CreatePath();
    RoundRectPath(body, l, t, w - 1, h - 1, 5);
    // A translucent white body lies under every state.
    FillPathSolid(graphics, body, ToArgb(White, 120, true));
    // Disabled draws a grey fill over the whole rect, then a vertical blend through white, faint
    // black at 60% and white again, with no hover or focus marks.
    if (state & StateDisabled) {
        FillRect(graphics, ToArgb(0xC0C0C0, 255, false), l, t, w, h);
        GfxLinearBrush blend;
        blend.CreateLineBrush({l, t}, {l, t + h}, 0, 0);
        const GfxArgb colours[] = {ToArgb(White, 50, true), ToArgb(Black, 10, true), ToArgb(White, 50, true)};
        const float positions[] = {0, 0.6f, 1};
        blend.SetLinePresetBlend(colours, positions, 3);
        graphics.FillPath(blend, body);
        StrokePath(graphics, body, ToArgb(Black, 80, true));
    } else {
        // Enabled buttons darken towards the bottom, with a fading gloss over the top half.
        FillPathGradient(graphics, body, {l, t}, ToArgb(White, 0, true), {l, t + h - 1},
                         ToArgb(0x808080, 60, true));
        GfxPath gloss;
        gloss.CreatePath();
        TopRoundPath(gloss, l, t, w - 1, h * 0.5f, 5);
        FillPathGradient(graphics, gloss, {l, t}, ToArgb(White, 50, true), {l, t + h * 0.5f},
                         ToArgb(White, 10, true));
        // Hot takes precedence: the focus glow is drawn only on a button that is not hot.
        if (state & StateHot) {
            FillPathGradient(graphics, body, {l, t}, ToArgb(accent, 60, true), {l, t + h - 1},
                             ToArgb(accent, 10, true));
            StrokePath(graphics, body, ToArgb(accent, 255, false));
        } else if (state & StateFocus) {
            GlowOutline(graphics, body, 3, GlowColour, 120);
            StrokePath(graphics, body, ToArgb(Black, 70, true));
        } else {
            StrokePath(graphics, body, ToArgb(Black, 120, true));
        }
        // A pressed button also gets an inset face 2 pixels in from the top-left.
        if (state & StateSelected) {
            GfxPath inset;
            inset.CreatePath();
            RoundRectPath(inset, l + 2, t + 2, w - 3, h - 3, 5);
            FillPathGradient(graphics, inset, {2, 2}, ToArgb(accent, 60, true), {2, h - 2},
                             ToArgb(White, 100, true));
        }
    }
    // The label is centred and drawn last, over every state.
    DrawButtonText(graphics, button, {0, 2, w, h}, StringAlignmentCenter);
    graphics.DeleteGraphics();
    Present(target, rect.topLeft(), mem);
}

void PaintCheckBox(QAbstractButton *button, QPainter &target, int state)
{
    const QRect client = button->rect();
    const int l = client.left(), t = client.top(), w = client.width(), h = client.height();
    QImage *mem = BackgroundUnder(button, client);
    GfxGraphics graphics;
    graphics.CreateFromHDC(mem);
    // Centres the 13-pixel box vertically: with h = 20, (20 - 13) / 2 = 3, so the box top is t +
    // 3.
    const float boxTop = float(t + (h - 13) / 2);
    const GfxBitmap &image = SkinPicture(QStringLiteral(":/assets/skin/check_box.png"));
    if (image.Native())
        graphics.DrawImageRect(image, float(l), boxTop, 13, 13);
    const GfxBitmap &checked = SkinPicture(QStringLiteral(":/assets/skin/check_box_checked.png"));
    // The checked image goes over the plain box, only while checked and only if it loaded.
    if (button->isChecked() && checked.Native())
        graphics.DrawImageRect(checked, float(l), boxTop, 13, 13);
    // Hover adds an accent tint, a glow and an accent outline round the box.
    if (state & StateHot) {
        GfxPath box;
        box.CreatePath();
        box.AddPathRectangle(float(l), boxTop, 13, 13);
        const float top = float(t + (h - 12) / 2);
        FillPathGradient(graphics, box, {float(l + 3), top + 1}, ToArgb(SkinEngine::AccentColor, 100, true),
                         {float(l + 11), top + 12}, ToArgb(Black, 0, true));
        GlowOutline(graphics, box, 2, GlowColour, 30);
        StrokePath(graphics, box, ToArgb(SkinEngine::AccentColor, 255, false));
    }
    // The label starts 17 pixels in, which leaves 4 pixels past the 13-pixel box.
    DrawButtonText(graphics, button, {float(l + 17), 2, float(w - 19), float(h)}, StringAlignmentNear);
    graphics.DeleteGraphics();
    Present(target, QPoint(0, 0), mem);
}

void PaintRadioButton(QAbstractButton *button, QPainter &target, int state)
{
    const QRect client = button->rect();
    const int l = client.left(), t = client.top(), w = client.width(), h = client.height();
    // Top of the 12-pixel ring; with h = 20 it is t + 4.
    const float top = float(t + (h - 12) / 2);
    QImage *mem = BackgroundUnder(button, client);
    GfxGraphics graphics;
    graphics.CreateFromHDC(mem);
    graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    GfxPath ring;
    ring.CreatePath();
    ring.AddPathEllipse(float(l + 2), top, 12, 12);
    StrokePath(graphics, ring, ToArgb(Black, 200, true));
    GfxPath disc;
    disc.CreatePath();
    // A 9-pixel disc inside the ring is outlined and filled white, then shaded from the top-left.
    disc.AddPathEllipse(float(l + 3), float(t + (h - 11) / 2 + 1), 9, 9);
    StrokePath(graphics, disc, ToArgb(White, 255, false));
    FillPathSolid(graphics, disc, ToArgb(White, 255, false));
    FillPathGradient(graphics, disc, {float(l + 3), top + 1}, ToArgb(Black, 100, true), {float(l + 10), top + 11},
                     ToArgb(Black, 0, true));
    if (state & StateHot) {
        FillPathGradient(graphics, disc, {float(l + 3), top + 1}, ToArgb(SkinEngine::AccentColor, 100, true),
                         {float(l + 11), top + 12}, ToArgb(Black, 0, true));
        GlowOutline(graphics, disc, 2, GlowColour, 30);
    }
    // While checked, a 6-pixel dot inside the disc gets an outline and a fill from the centre
    // outward.
    if (button->isChecked()) {
        GfxPath dot;
        dot.CreatePath();
        dot.AddPathEllipse(float(l + 5), top + 3, 6, 6);
        StrokePath(graphics, dot, ToArgb(Black, 200, true));
        GfxPathBrush shine;
        shine.CreatePathGradientFromPath(dot);
        shine.SetPathGradientCenterColor(ToArgb(White, 100, true));
        GfxArgb surround = ToArgb(0x808000, 255, false);
        int count = 1;
        shine.SetPathGradientSurroundColorsWithCount(&surround, &count);
        graphics.FillPath(shine, dot);
    }
    // The label starts 18 pixels in, past the 12-pixel ring drawn at l + 2.
    DrawButtonText(graphics, button, {float(l + 18), 2, float(w), float(h)}, StringAlignmentNear);
    graphics.DeleteGraphics();
    Present(target, QPoint(0, 0), mem);
}

// Parented to the button, so the filter is deleted with it.
DialogButtonProc::DialogButtonProc(QAbstractButton *button) : QObject(button), m_button(button)
{
    // The face is drawn whole over the dialog's background: nothing under it needs painting.
    button->setAttribute(Qt::WA_OpaquePaintEvent);
    button->setMouseTracking(true);  // hover moves arrive without a button held
    button->installEventFilter(this);
}

bool DialogButtonProc::eventFilter(QObject *watched, QEvent *event)
{
    // Events of other objects, and of buttons with no record, pass on untouched.
    ButtonSkinRecord *record = watched == m_button ? RecordOf(m_button) : nullptr;
    SkinnedWindow *dialog = record ? ControlDialog(m_button) : nullptr;
    if (!dialog)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint: {
        QPainter painter(m_button);
        // The recorded kind chooses the painter; check boxes and radio buttons receive only the
        // hot state.
        if (record->kind == PushButtonKind)
            PaintPushButton(m_button, painter, ButtonItemState(m_button), m_button->rect());
        else if (record->kind == CheckBoxKind)
            PaintCheckBox(m_button, painter, IsHotControl(m_button, ButtonFamily) ? StateHot : 0);
        else
            PaintRadioButton(m_button, painter, IsHotControl(m_button, ButtonFamily) ? StateHot : 0);
        // Returning true stops the button's own paint from drawing over the skin.
        return true;
    }
    case QEvent::Move:
        // The face includes the background under the button, so a move needs a fresh paint.
        m_button->update();
        break;
    case QEvent::FocusIn:
        // Only the flag is kept; a push button's painted state reads focus from the button itself.
        record->focused = 1;
        break;
    case QEvent::FocusOut:
        record->focused = 0;
        break;
    case QEvent::MouseMove:
        if (TakeHover(m_button, ButtonFamily))
            m_button->update();
        break;
    case QEvent::MouseButtonRelease:
        // After a click the dialog has no hot control until the next mouse move takes the hover
        // again.
        dialog->hotIndex = 0;
        break;
    case QEvent::MouseButtonDblClick:
        // Double clicks are swallowed, so the button never receives them.
        return true;
    case QEvent::Leave:
        // Clears the dialog's hot control and repaints the button without its hover marks.
        DropHover(m_button);
        m_button->update();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
