#include "skin/engine/frame_paint.h"

#include "gfx/gfx_bitmap.h"
#include "gfx/gfx_font_family.h"
#include "gfx/gfx_graphics.h"
#include "gfx/gfx_path.h"
#include "gfx/gfx_string_format.h"
#include "skin/engine/engine_helpers.h"
#include "skin/engine/skin_engine.h"
#include "skin/engine/skinned_window.h"

#include <QDialog>
#include <QHash>
#include <QImage>
#include <QList>
#include <cmath>

namespace {

constexpr std::uint32_t Red = 0x0000FF;

// The frame's layers under everything else; the gloss reaches glossHeight.
void PaintFrameBody(GfxGraphics &graphics, int w, int h, float glossHeight)
{
    using namespace SkinEngine;
    graphics.GraphicsClear(ToArgb(FrameBaseColor, 255, false));
    if (!FrameBackgroundImage.isEmpty()) {
        GfxBitmap picture;
        if (picture.CreateBitmapFromBytes(FrameBackgroundImage))
            graphics.DrawImageRect(picture, 0, 0, float(picture.GetImageWidth()),
                                   float(picture.GetImageHeight()));
    }
    FillRect(graphics, ToArgb(FrameBaseColor, 220, true), 0, 0, float(w), float(h));
    FillRect(graphics, ToArgb(White, 100, true), 0, 0, float(w), float(h));
    FillRectGradient(graphics, {0, 0, float(w), glossHeight}, {0, 0}, ToArgb(White, 100, true), {0, 30},
                     ToArgb(Black, 20, true));
}

void PaintCloseHot(GfxGraphics &graphics, const GfxRectF &r)
{
    GfxPath body;
    body.CreatePath();
    RoundRectPath(body, r.X + 6, r.Y + 2, r.Width - 12, r.Height - 4, 5);
    FillPathGradient(graphics, body, {r.X + 3, r.Y + 2}, ToArgb(White, 10, true),
                     {r.X + 3, r.Y + r.Height - 2}, ToArgb(Red, 200, true));
    StrokePath(graphics, body, ToArgb(Black, 100, true));
    GfxPath inner;
    inner.CreatePath();
    RoundRectPath(inner, r.X + 7, r.Y + 3, r.Width - 14, r.Height - 6, 3);
    StrokePath(graphics, inner, ToArgb(White, 130, true));
}

void DrawGlyph(GfxGraphics &graphics, const TitleButton &button)
{
    GfxBitmap glyph;
    if (glyph.CreateBitmapFromBytes(button.glyph))
        graphics.DrawImageRect(glyph, button.rect.X, button.rect.Y + 3, float(glyph.GetImageWidth()),
                               float(glyph.GetImageHeight()));
}

void AddText(GfxPath &path, const QString &text, const GfxFontFamily &family, int style, float size,
             float w, float h, const GfxStringFormat &format)
{
    path.CreatePath();
    path.AddPathString(text, -1, family, style, size, {2, 0, w, h}, &format);
}

// The frame under the title buttons: body, borders, icon and title.
QImage DrawFrame(int w, int h, const QString &title)
{
    QImage frame(std::max(w, 1), std::max(h, 1), QImage::Format_ARGB32_Premultiplied);
    GfxGraphics graphics;
    if (!graphics.CreateFromHDC(&frame))
        return frame;
    PaintFrameBody(graphics, w, h, 26);

    GfxPath outer;
    outer.CreatePath();
    RoundRectPath(outer, 0, 0, float(w - 1), float(h - 1), 5);
    StrokePath(graphics, outer, ToArgb(Black, 120, true));
    GfxPath inner;
    inner.CreatePath();
    RoundRectPath(inner, 1, 1, float(w - 3), float(h - 3), 3);
    StrokePath(graphics, inner, ToArgb(White, 180, true));

    GfxBitmap icon;
    if (icon.CreateBitmapFromHBITMAP(SkinEngine::ProgramIcon.pixmap(17, 17)))
        graphics.DrawImageRect(icon, 5, 5, 17, 17);
    CaptionGlowText(graphics, title, {25, 0, float(w), 30}, Black, White, 4, QStringLiteral("黑体"), 0, 11,
                    StringAlignmentNear, StringAlignmentCenter);
    graphics.DeleteGraphics();
    return frame;
}

// Everything a frame is drawn from: the box's size, its title and the engine's look.
QString FrameKey(int w, int h, const QString &title)
{
    return QStringLiteral("%1x%2|%3|%4|%5|%6")
        .arg(w)
        .arg(h)
        .arg(SkinEngine::FrameBaseColor)
        .arg(qHash(SkinEngine::FrameBackgroundImage))
        .arg(SkinEngine::ProgramIcon.cacheKey())
        .arg(title);
}

// What a dialog's back buffer holds: its frame, and the close button hot or not.
QString BackBufferKey(const SkinnedWindow &record, const QDialog *dialog)
{
    return FrameKey(dialog->width(), dialog->height(), dialog->windowTitle())
           + (record.closeHot ? QStringLiteral("|hot") : QString());
}

// The frame depends only on the box's size, its title and the engine's look, and the
// glyph outlines of the glowing title make it costly: the last few frames drawn are kept,
// so a repaint, or the next box of the same kind, copies one instead.
QImage CachedFrame(int w, int h, const QString &title)
{
    struct Entry {
        QString key;
        QImage frame;
    };
    static QList<Entry> recent;
    constexpr qsizetype kKept = 4;
    const QString key = FrameKey(w, h, title);
    for (qsizetype i = 0; i < recent.size(); ++i)
        if (recent.at(i).key == key) {
            recent.move(i, 0);
            return recent.front().frame;
        }
    recent.prepend({key, DrawFrame(w, h, title)});
    if (recent.size() > kKept)
        recent.removeLast();
    return recent.front().frame;
}

}  // namespace

void CaptionGlowText(GfxGraphics &graphics, const QString &text, const GfxRectF &rect,
                     std::uint32_t textColour, std::uint32_t glowColour, float blur,
                     const QString &face, int style, float size, int alignment, int lineAlignment)
{
    const int w = int(rect.Width), h = int(rect.Height);
    if (text.isEmpty() || w < 1 || h < 1 || blur <= 0)
        return;
    const int sw = std::max(1, int(std::lround(w / blur))), sh = std::max(1, int(std::lround(h / blur)));
    GfxFontFamily family;
    if (!family.CreateFontFamilyFromName(EngineFace(face.isEmpty() ? QStringLiteral("宋体") : face), nullptr))
        family.GetGenericFontFamilySansSerif();
    GfxStringFormat format;
    CreateTextFormat(format, alignment, lineAlignment);

    GfxBitmap layerA;
    layerA.CreateBitmapFromScan0(w, h);
    GfxGraphics onA;
    onA.GetImageGraphicsContext(layerA);
    onA.SetSmoothingMode(SmoothingModeAntiAlias);
    onA.SetCompositingQuality(CompositingQualityHighQuality);
    onA.SetInterpolationMode(InterpolationModeHighQualityBicubic);
    onA.SetPixelOffsetMode(PixelOffsetModeNone);
    GfxPath path;
    AddText(path, text, family, style, size, float(w), float(h), format);
    StrokePath(onA, path, ToArgb(glowColour, 255, false));
    FillPathSolid(onA, path, ToArgb(glowColour, 255, false));

    // Down to a quarter and back: the outline becomes a soft halo.
    GfxBitmap layerB;
    layerB.CreateBitmapFromScan0(sw, sh);
    GfxGraphics onB;
    onB.GetImageGraphicsContext(layerB);
    onB.SetPixelOffsetMode(PixelOffsetModeNone);
    onB.SetInterpolationMode(InterpolationModeBicubic);
    onB.DrawImageRect(layerA, 0, 0, float(sw), float(sh));
    onB.DeleteGraphics();
    onA.GraphicsClear(0);
    onA.DrawImageRect(layerB, 0, 0, float(w), float(h));

    // The same outline again, now crisp over its halo.
    StrokePath(onA, path, ToArgb(glowColour, 120, true), 2);
    // The text filled four times over: filled once into a layer of its own and that layer
    // laid on four times gives the same ink for a quarter of the rasterising.
    GfxBitmap ink;
    ink.CreateBitmapFromScan0(w, h);
    GfxGraphics onInk;
    onInk.GetImageGraphicsContext(ink);
    onInk.SetSmoothingMode(SmoothingModeAntiAlias);
    onInk.SetPixelOffsetMode(PixelOffsetModeNone);
    FillPathSolid(onInk, path, ToArgb(textColour, 255, false));
    onInk.DeleteGraphics();
    for (int i = 0; i < 4; ++i)
        onA.DrawImageRect(ink, 0, 0, float(w), float(h));
    onA.DeleteGraphics();
    graphics.DrawImageRect(layerA, rect.X, rect.Y, float(w), float(h));
}

void PaintFrame(QDialog *dialog)
{
    SkinnedWindow *record = SkinnedWindowAt(dialog ? dialog->property(EngineProperty::ListIndex).toInt() : 0);
    if (!record || record->window != dialog)
        return;
    const int w = dialog->width(), h = dialog->height();
    const QString title = dialog->windowTitle();
    // Painting on the cached frame detaches the buffer: the cache keeps its own copy.
    record->backBuffer = CachedFrame(w, h, title);
    record->backBufferKey.clear();
    GfxGraphics graphics;
    if (!graphics.CreateFromHDC(&record->backBuffer))
        return;
    const int n = dialog->property(EngineProperty::ListIndex).toInt();
    for (int i = 0; i < record->titleButtons.size(); ++i)
        DrawTitleButton(n, i, &graphics, i == 0 && record->closeHot);
    graphics.DeleteGraphics();
    record->backBufferKey = BackBufferKey(*record, dialog);
}

bool BackBufferCurrent(const QDialog *dialog)
{
    const SkinnedWindow *record =
        SkinnedWindowAt(dialog ? dialog->property(EngineProperty::ListIndex).toInt() : 0);
    return record && record->window == dialog && !record->backBufferKey.isEmpty()
           && record->backBuffer.size() == dialog->size()
           && record->backBufferKey == BackBufferKey(*record, dialog);
}

void DrawTitleButton(int n, int i, GfxGraphics *graphics, bool hot)
{
    SkinnedWindow *record = SkinnedWindowAt(n);
    if (!record || i < 0 || i >= record->titleButtons.size())
        return;
    const TitleButton &button = record->titleButtons.at(i);
    const GfxRectF &r = button.rect;
    if (graphics) {
        if (hot)
            PaintCloseHot(*graphics, r);
        DrawGlyph(*graphics, button);
        return;
    }
    // Before the first paint there is no back buffer: nothing to draw on.
    if (record->backBuffer.isNull() || !record->window)
        return;
    GfxGraphics own;
    if (!own.CreateFromHDC(&record->backBuffer))
        return;
    own.SetClipRect(r.X, r.Y + 2, r.Width - 2, r.Height);
    if (hot)
        PaintCloseHot(own, r);
    else
        PaintFrameBody(own, record->backBuffer.width(), record->backBuffer.height(), 30);
    DrawGlyph(own, button);
    own.DeleteGraphics();
    record->backBufferKey.clear();
    record->titleOnlyPaint = true;
    record->window->update(QRectF(r.X, r.Y, r.Width, r.Height).toAlignedRect());
}
