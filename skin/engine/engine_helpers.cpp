/*
 * Shared lookups and drawing helpers for the skin engine. Dialog records are found by 1-based
 * position in SkinnedWindowList, where 0 means none; a control finds its dialog through its
 * nearest skinned ancestor. BackgroundUnder hands out heap copies of the dialog's back buffer that
 * painters draw on and must return through ReleaseBackground. The remaining functions wrap Gfx
 * brushes, pens and paths for one-call fills, convert 0x00BBGGRR colours, and keep process-wide
 * caches of resolved font faces and decoded pictures.
 */
#include "skin/engine/engine_helpers.h"

#include "gfx/gfx_bitmap.h"
#include "gfx/gfx_graphics.h"
#include "gfx/gfx_linear_brush.h"
#include "gfx/gfx_path.h"
#include "gfx/gfx_pen.h"
#include "gfx/gfx_solid_brush.h"
#include "gfx/gfx_string_format.h"
#include "skin/engine/skin_engine.h"
#include "skin/engine/skinned_window.h"

#include <QDialog>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QImage>
#include <QVariant>
#include <algorithm>
#include <map>
#include <memory>

int FindSkinnedWindow(const QWidget *window)
{
    const QList<SkinnedWindow *> *list = SkinEngine::SkinnedWindowList;
    if (!window || !list)
        return 0;
    // A linear scan; the index returned is the position plus one, so 0 can mean "not skinned".
    for (qsizetype i = 0; i < list->size(); ++i)
        if (list->at(i)->key == window)
            return int(i + 1);
    return 0;
}

SkinnedWindow *SkinnedWindowAt(int n)
{
    const QList<SkinnedWindow *> *list = SkinEngine::SkinnedWindowList;
    if (!list || n < 1 || n > list->size())
        return nullptr;
    return list->at(n - 1);
}

int OwnerWindowIndex(const QWidget *control)
{
    // The walk starts at the parent, so passing a dialog itself finds the skinned window above it,
    // not the dialog.
    for (const QWidget *widget = control ? control->parentWidget() : nullptr; widget;
         widget = widget->parentWidget())
        if (const int n = FindSkinnedWindow(widget))
            return n;
    return 0;
}

QImage *BackgroundUnder(const QWidget *control, const QRect &rect)
{
    // An empty rect still yields a 1×1 image, so callers always get something to draw on.
    const QSize size = rect.size().expandedTo(QSize(1, 1));
    const SkinnedWindow *record = SkinnedWindowAt(OwnerWindowIndex(control));
    QImage *copy = nullptr;
    if (record && record->window && !record->backBuffer.isNull()) {
        // Controls inside holder widgets take the part at their place in the dialog; what lies
        // outside the back buffer comes out transparent.
        const QPoint source = control->mapTo(record->window.data(), rect.topLeft());
        copy = new QImage(
            record->backBuffer.copy(QRect(source, size)).convertToFormat(QImage::Format_ARGB32_Premultiplied));
    } else {
        copy = new QImage(size, QImage::Format_ARGB32_Premultiplied);
        copy->fill(Qt::transparent);
    }
    // Every copy is also listed in the cache; the caller owns it and must pass it to
    // ReleaseBackground.
    if (SkinEngine::BackgroundCache)
        SkinEngine::BackgroundCache->append(copy);
    return copy;
}

void ReleaseBackground(QImage *background)
{
    if (!background)
        return;
    // A copy the cache does not hold (the cache is gone at exit) is still freed.
    if (SkinEngine::BackgroundCache)
        SkinEngine::BackgroundCache->removeOne(background);
    delete background;
}

GfxArgb ToArgb(std::uint32_t colour, int alpha, bool useAlpha)
{
    const std::uint32_t red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
    // Example: colour 0x00FF8040 (blue FF, green 80, red 40) with alpha 300 and useAlpha gives
    // alpha 255 after the clamp and 0xFF4080FF.
    const std::uint32_t a = useAlpha ? std::uint32_t(std::clamp(alpha, 0, 255)) : 255u;
    return (a << 24) | (red << 16) | (green << 8) | blue;
}

void RoundRectPath(GfxPath &path, float x, float y, float w, float h, float d)
{
    d = std::clamp(d, 1.0f, 100.0f);
    path.AddPathArc(x + w - d, y, d, d, 270, 90);
    // The bottom-right arc is one pixel larger yet ends at the same right and bottom edges (x+w,
    // y+h) as the other corners.
    path.AddPathArc(x + w - d - 1, y + h - d - 1, d + 1, d + 1, 0, 90);
    path.AddPathArc(x, y + h - d, d, d, 90, 90);
    path.AddPathArc(x, y, d, d, 180, 90);
    path.ClosePathFigure();
}

void TopRoundPath(GfxPath &path, float x, float y, float w, float h, float d)
{
    // Unlike RoundRectPath, d is not clamped and the figure is left open, so it suits a stroke
    // along three sides rather than a fill.
    path.AddPathLine(x, y + h, x, y + d);
    path.AddPathArc(x, y, d, d, 180, 90);
    path.AddPathLine(x + d, y, x + w - d, y);
    path.AddPathArc(x + w - d, y, d, d, 270, 90);
    path.AddPathLine(x + w, y + d, x + w, y + h);
}

void FillRect(GfxGraphics &graphics, GfxArgb colour, float x, float y, float w, float h)
{
    GfxSolidBrush brush;
    brush.CreateSolidFill(colour);
    graphics.FillRectangle(brush, x, y, w, h);
}

void FillPathSolid(GfxGraphics &graphics, const GfxPath &path, GfxArgb colour)
{
    GfxSolidBrush brush;
    brush.CreateSolidFill(colour);
    graphics.FillPath(brush, path);
}

void FillPathGradient(GfxGraphics &graphics, const GfxPath &path, GfxPointF from, GfxArgb fromColour,
                      GfxPointF to, GfxArgb toColour)
{
    GfxLinearBrush brush;
    brush.CreateLineBrush(from, to, fromColour, toColour);
    graphics.FillPath(brush, path);
}

void FillRectGradient(GfxGraphics &graphics, const GfxRectF &area, GfxPointF from, GfxArgb fromColour,
                      GfxPointF to, GfxArgb toColour)
{
    GfxLinearBrush brush;
    brush.CreateLineBrush(from, to, fromColour, toColour);
    graphics.FillRectangle(brush, area);
}

void StrokePath(GfxGraphics &graphics, const GfxPath &path, GfxArgb colour, float width)
{
    GfxPen pen;
    pen.CreatePen1(colour, width);
    graphics.DrawPath(pen, path);
}

void CreateTextFormat(GfxStringFormat &format, int alignment, int lineAlignment)
{
    format.CreateStringFormat();
    format.SetStringFormatAlign(alignment);
    format.SetStringFormatLineAlign(lineAlignment);
    format.SetStringFormatHotkeyPrefix(HotkeyPrefixHide);
}

void GlowOutline(GfxGraphics &graphics, const GfxPath &path, int count, std::uint32_t colour, int alpha)
{
    GfxPen pen;
    pen.CreatePen1(ToArgb(colour, alpha, true), 1);
    // Each pass widens the pen by one pixel, so the middle of the line is covered count times and
    // the colour is strongest along the path and fades outward.
    for (int i = 1; i <= count; ++i) {
        pen.SetPenWidth(float(i));
        graphics.DrawPath(pen, path);
    }
}

ControlFont ControlFontInfo(const QWidget *control)
{
    ControlFont info;
    if (!control)
        return info;
    const QFont font = control->font();
    // Face, size, bold and italic come from the font actually matched on this system; underline
    // and strikeout come from the requested font.
    const QFontInfo resolved(font);
    info.face = resolved.family();
    info.size = resolved.pixelSize();
    info.style = (resolved.bold() ? 1 : 0) | (resolved.italic() ? 2 : 0)
                 | (font.underline() ? 4 : 0) | (font.strikeOut() ? 8 : 0);
    return info;
}

QString EngineFace(const QString &face)
{
    // The first answer for each face is kept for the rest of the run, so the font database is
    // searched once per face.
    static QHash<QString, QString> chosen;
    const auto found = chosen.constFind(face);
    if (found != chosen.constEnd())
        return *found;
    const QStringList families = QFontDatabase::families();
    QString pick = face;
    if (!families.contains(face, Qt::CaseInsensitive)) {
        // The set-up installs WenQuanYi Zen Hei; any other Chinese font will do.
        const QString installed = QStringLiteral("WenQuanYi Zen Hei");
        const QStringList cjk = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
        // Preference: the face itself, then the installed CJK font, then the first Simplified
        // Chinese family, and finally the face unchanged when none exists.
        pick = cjk.contains(installed) ? installed : cjk.isEmpty() ? face : cjk.first();
    }
    chosen.insert(face, pick);
    return pick;
}

std::uint32_t ControlTextColor(const QWidget *control)
{
    const QVariant colour = control ? control->property(EngineProperty::TextColor) : QVariant();
    // A missing property gives 0, which is black in 0x00BBGGRR.
    return colour.isValid() ? colour.toUInt() : 0;
}

const GfxBitmap &SkinPicture(const QString &resource)
{
    static std::map<QString, std::unique_ptr<GfxBitmap>> decoded;
    // A unique_ptr in the map keeps each bitmap at a fixed address, so the reference returned
    // stays valid after later inserts.
    std::unique_ptr<GfxBitmap> &picture = decoded[resource];
    if (!picture) {
        picture = std::make_unique<GfxBitmap>();
        QFile file(resource);
        // A file that cannot be opened is still cached as an empty bitmap, so it is not read
        // again.
        if (file.open(QIODevice::ReadOnly))
            picture->CreateBitmapFromBytes(file.readAll());
    }
    return *picture;
}
