/*
 * Skins a dialog's labels and paints them. SkinStatics records each label's font, kind (text,
 * opaque bitmap or icon with alpha) and picture alignment in the dialog record's statics list. It
 * also installs a DialogStaticProc and stores the label's 1-based list index and dialog number as
 * properties. On each paint the procedure reads kind and alignment again from the label.
 * PaintStatic then builds the label on a copy of the dialog's back buffer, texts through
 * StaticGlowText's halo and pictures through DrawPicture, and copies the result over the label.
 * Each BackgroundUnder copy goes back through ReleaseBackground.
 */
#include "skin/engine/dialog_statics.h"

#include "gfx/gfx_bitmap.h"
#include "gfx/gfx_font.h"
#include "gfx/gfx_graphics.h"
#include "gfx/gfx_solid_brush.h"
#include "gfx/gfx_string_format.h"
#include "skin/engine/control_skin.h"
#include "skin/engine/engine_helpers.h"
#include "skin/engine/skin_engine.h"
#include "skin/engine/skinned_window.h"

#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QVariant>
#include <cmath>

namespace {

// A picture with an alpha channel is an icon; an opaque one a bitmap; no picture, a text.
int KindOf(const QLabel *label)
{
    const QPixmap picture = label->pixmap();
    // With no pixmap, a label that holds a QPicture counts as a bitmap, so the picture path is
    // taken rather than the text path.
    if (picture.isNull())
        return label->picture().isNull() ? TextStatic : BitmapStatic;
    return picture.hasAlphaChannel() ? IconStatic : BitmapStatic;
}

int AlignmentOf(const QLabel *label)
{
    const Qt::Alignment alignment = label->alignment();
    // The checks run in order, so a centred label stays CentredImage even when it also scales its
    // contents, and scaling wins over bottom-right alignment.
    if ((alignment & Qt::AlignHCenter) && (alignment & Qt::AlignVCenter))
        return CentredImage;
    if (label->hasScaledContents())
        return StretchedImage;
    if ((alignment & Qt::AlignRight) && (alignment & Qt::AlignBottom))
        return BottomRightImage;
    return TopLeftImage;
}

QString PlainText(const QLabel *label)
{
    const QString text = label->text();
    // Under AutoText the label decides by Qt::mightBeRichText, so the same guess is made here;
    // markup is removed so the glow text does not draw tags.
    const bool rich = label->textFormat() == Qt::RichText
                      || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    return rich ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

void DrawText(GfxGraphics &graphics, const QString &text, const GfxFont &font, const GfxRectF &layout,
              const GfxStringFormat &format, GfxArgb colour)
{
    GfxSolidBrush brush;
    brush.CreateSolidFill(colour);
    graphics.DrawString(text, -1, font, layout, &format, brush);
}

void DrawPicture(QImage &mem, const QLabel *label, int kind, int alignment)
{
    const QPixmap pixmap = label->pixmap();
    const QSize own = pixmap.deviceIndependentSize().toSize();
    const int cw = label->width(), ch = label->height();
    // Icons keep their alpha by going through QPainter; they are drawn either stretched or at
    // their own size from the top-left, so centred and bottom-right icons also land top-left.
    QPainter painter(&mem);
    if (kind == IconStatic) {
        painter.drawPixmap(alignment == StretchedImage ? QRect(0, 0, cw, ch) : QRect(QPoint(0, 0), own), pixmap);
        return;
    }
    GfxBitmap bitmap;
    if (pixmap.isNull() || !bitmap.CreateBitmapFromHBITMAP(pixmap))
        return;
    // The QPainter on mem is ended before the Gfx graphics is created on the same image, so the
    // two never draw on it at once.
    painter.end();
    GfxGraphics graphics;
    graphics.CreateFromHDC(&mem);
    QRect place(QPoint(0, 0), own);
    if (alignment == StretchedImage)
        place = QRect(0, 0, cw, ch);
    else if (alignment == CentredImage)
        place.moveTo((cw - own.width()) / 2, (ch - own.height()) / 2);
    else if (alignment == BottomRightImage)
        place.moveTo(cw - own.width(), ch - own.height());
    graphics.DrawImageRect(bitmap, float(place.x()), float(place.y()), float(place.width()), float(place.height()));
}

// A toolbar's own children are skinned with it, statics excepted.
bool OnToolbar(const QWidget *label, const QWidget *dialog)
{
    // The walk starts at the label's parent and stops at the dialog, so only toolbars between the
    // two count.
    for (const QWidget *up = label->parentWidget(); up && up != dialog; up = up->parentWidget())
        if (qobject_cast<const QToolBar *>(up))
            return true;
    return false;
}

}  // namespace

void SkinStatics(int n, QDialog *dialog)
{
    SkinnedWindow *record = SkinnedWindowAt(n);
    if (!SkinEngine::SkinControlsEnabled || !record || !dialog)
        return;
    for (QLabel *label : dialog->findChildren<QLabel *>()) {
        // A label whose window() is another top-level widget belongs to that window, not to this
        // dialog.
        if (label->window() != dialog || OnToolbar(label, dialog))
            continue;
        // Running the installer again skips labels already in the list, so no label gets two
        // procedures.
        if (Recorded(record->statics, label))
            continue;
        StaticSkinRecord skin;
        skin.window = label;
        ControlFont font = ControlFontInfo(label);
        // An empty face falls back to the parent's font; if that is empty too, the default face
        // and 12 pixels below are used.
        if (font.face.isEmpty())
            font = ControlFontInfo(label->parentWidget());
        skin.face = font.face.isEmpty() ? QStringLiteral("宋体") : font.face;
        skin.size = font.size > 0 ? font.size : 12;
        skin.style = font.style;
        skin.kind = KindOf(label);
        // Text labels ignore alignment, because PaintStatic always lays text out near/near.
        skin.alignment = skin.kind == TextStatic ? TopLeftImage : AlignmentOf(label);
        skin.procedure = new DialogStaticProc(label);
        record->statics.append(skin);
        // The size after the append is the new entry's 1-based index, the form PaintStatic
        // expects.
        label->setProperty(EngineProperty::ListIndex, int(record->statics.size()));
        label->setProperty(EngineProperty::DialogIndex, n);
        label->setProperty(EngineProperty::Procedure, QVariant::fromValue(skin.procedure));
    }
}

void StaticGlowText(GfxGraphics &graphics, const QString &text, const GfxRectF &rect,
                    std::uint32_t textColour, std::uint32_t glowColour, float blur,
                    const QString &face, int style, float size, int alignment, int lineAlignment)
{
    const int w = int(rect.Width), h = int(rect.Height);
    // A blur of zero or less returns before anything is drawn, which also keeps the divisions by b
    // below from using zero.
    if (text.isEmpty() || w < 1 || h < 1 || blur <= 0)
        return;
    const float b = blur;
    GfxFont font;
    font.CreateFont(EngineFace(face.isEmpty() ? QStringLiteral("宋体") : face), size > 0 ? size : 12, style,
                    UnitPixel);
    GfxStringFormat format;
    CreateTextFormat(format, alignment, lineAlignment);

    GfxBitmap layerA;
    layerA.CreateBitmapFromScan0(w, h);
    GfxGraphics onA;
    onA.GetImageGraphicsContext(layerA);
    onA.SetSmoothingMode(SmoothingModeAntiAlias);
    onA.SetCompositingQuality(CompositingQualityGammaCorrected);
    onA.SetInterpolationMode(InterpolationModeHighQualityBicubic);
    onA.SetPixelOffsetMode(PixelOffsetModeNone);
    // The glow is drawn opaque and shifted down-right by b/2 so the halo has room on its top and
    // left once it is blurred.
    DrawText(onA, text, font, {b / 2, b / 2, w + b / 2, h + b / 2}, format, ToArgb(glowColour, 255, false));
    onA.DeleteGraphics();

    // Down by the blur factor and back up again: the text becomes a soft halo.
    const int sw = std::max(1, int(std::lround(w / b))), sh = std::max(1, int(std::lround(h / b)));
    GfxBitmap layerB;
    layerB.CreateBitmapFromScan0(sw, sh);
    GfxGraphics onB;
    onB.GetImageGraphicsContext(layerB);
    onB.SetInterpolationMode(InterpolationModeBicubic);
    onB.SetCompositingQuality(CompositingQualityHighQuality);
    onB.SetPixelOffsetMode(PixelOffsetModeNone);
    onB.DrawImageRect(layerA, 0, 0, float(sw), float(sh));
    onB.DeleteGraphics();

    GfxBitmap halo;
    halo.CreateBitmapFromScan0(w, h);
    GfxGraphics onHalo;
    onHalo.GetImageGraphicsContext(halo);
    onHalo.SetCompositingQuality(CompositingQualityGammaCorrected);
    onHalo.SetInterpolationMode(InterpolationModeBicubic);
    onHalo.SetSmoothingMode(SmoothingModeAntiAlias);
    onHalo.DrawImageRect(layerB, 0, 0, float(w), float(h));
    // Four faint copies of the text, shifted by one pixel left, right, up and down, give the
    // blurred halo a tighter ring close to the glyphs.
    const GfxArgb ring = ToArgb(glowColour, 60, true);
    for (const GfxPointF at : {GfxPointF{b / 2 - 1, 0.7f * b}, GfxPointF{b / 2 + 1, 0.7f * b},
                               GfxPointF{b / 2, 0.7f * b - 1}, GfxPointF{b / 2, 0.7f * b + 1}})
        DrawText(onHalo, text, font, {at.X, at.Y, float(w), float(h)}, format, ring);
    onHalo.DeleteGraphics();

    graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    // The halo is placed up-left by b/2 and 0.6·b to cancel most of the offset it was drawn with,
    // so it sits roughly under the crisp text drawn next.
    graphics.DrawImageRect(halo, rect.X - b / 2, rect.Y - 0.6f * b, float(w), float(h));
    DrawText(graphics, text, font, {rect.X, rect.Y, float(w), float(h)}, format, ToArgb(textColour, 255, false));
}

void PaintStatic(int n, int index, QPainter &target)
{
    SkinnedWindow *dialog = SkinnedWindowAt(n);
    // index is 1-based; an out-of-range index or a cleared window pointer paints nothing.
    if (!dialog || index < 1 || index > dialog->statics.size() || !dialog->statics[index - 1].window)
        return;
    StaticSkinRecord &record = dialog->statics[index - 1];
    QLabel *label = record.window;
    const int cw = label->width(), ch = label->height();
    QImage *mem = BackgroundUnder(label, label->rect());
    if (record.kind == TextStatic) {
        GfxGraphics graphics;
        graphics.CreateFromHDC(mem);
        // Always left-aligned, in a box a little wider than the label.
        StaticGlowText(graphics, PlainText(label), {-2, 2, float(cw + record.size + 10), float(ch)}, 0, 0xFFFFFF,
                       4, record.face, record.style, float(record.size), StringAlignmentNear, StringAlignmentNear);
    } else {
        DrawPicture(*mem, label, record.kind, record.alignment);
    }
    // Source mode replaces the label's pixels, alpha included, with the finished image instead of
    // blending it over them.
    target.setCompositionMode(QPainter::CompositionMode_Source);
    target.drawImage(0, 0, *mem);
    ReleaseBackground(mem);
}

// The procedure is a child of the label, so Qt deletes it with the label.
DialogStaticProc::DialogStaticProc(QLabel *label) : QObject(label), m_label(label)
{
    // With WA_OpaquePaintEvent Qt does not clear the label before a paint, since every paint below
    // covers the whole rect.
    label->setAttribute(Qt::WA_OpaquePaintEvent);
    label->installEventFilter(this);
}

bool DialogStaticProc::eventFilter(QObject *watched, QEvent *event)
{
    // The record is looked up on each event, so a label whose record has gone falls back to
    // default handling.
    StaticSkinRecord *record = watched == m_label ? RecordIn(m_label, &SkinnedWindow::statics) : nullptr;
    const int n = m_label->property(EngineProperty::DialogIndex).toInt();
    if (!record)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Move) {
        // A move puts a different part of the back buffer under the label, so it is repainted.
        m_label->update();
    } else if (event->type() == QEvent::Paint) {
        // The label's content may have changed since it was skinned.
        record->kind = KindOf(m_label);
        if (record->kind != TextStatic)
            record->alignment = AlignmentOf(m_label);
        const bool empty = record->kind == TextStatic ? m_label->text().isEmpty() : m_label->pixmap().isNull();
        QPainter painter(m_label);
        if (!empty) {
            PaintStatic(n, m_label->property(EngineProperty::ListIndex).toInt(), painter);
            // Returning true stops QLabel from painting its own content over the skinned image.
            return true;
        }
        // Nothing of its own to show: the label paints itself over the copied background.
        QImage *mem = BackgroundUnder(m_label, m_label->rect());
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, *mem);
        ReleaseBackground(mem);
    }
    return QObject::eventFilter(watched, event);
}
