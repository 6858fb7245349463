#pragma once
// Helpers every control family of the engine shares: record look-ups, the background
// copied from a dialog's back buffer, colours, rounded paths, glows and control fonts.

#include "gfx/gfx_values.h"

#include <QRect>
#include <QString>
#include <cstdint>

class GfxBitmap;
class GfxGraphics;
class GfxPath;
class GfxStringFormat;
class QDialog;
class QImage;
class QWidget;
struct SkinnedWindow;

// The light and the shade every family draws with, 0x00BBGGRR.
inline constexpr std::uint32_t White = 0xFFFFFF;
inline constexpr std::uint32_t Black = 0;

// 1-based position of the dialog's record in SkinnedWindowList; 0 when none.
int FindSkinnedWindow(const QWidget *window);
// The record at 1-based index n; null when there is none.
SkinnedWindow *SkinnedWindowAt(int n);
// FindSkinnedWindow of the first skinned ancestor of control; 0 when the chain ends without one.
int OwnerWindowIndex(const QWidget *control);

// A copy of the part of the control's dialog's back buffer under rect (control
// coordinates): the image the painter draws the control over. Transparent where the dialog
// has no back buffer yet. Kept in BackgroundCache until ReleaseBackground.
QImage *BackgroundUnder(const QWidget *control, const QRect &rect);
// Frees a copy handed out by BackgroundUnder; anything else is ignored.
void ReleaseBackground(QImage *background);

// 0x00BBGGRR and an alpha (used when useAlpha, else opaque) to 0xAARRGGBB.
GfxArgb ToArgb(std::uint32_t colour, int alpha, bool useAlpha);
// A closed rounded rectangle, clockwise from the top-right; the corner diameter is held to 1..100.
void RoundRectPath(GfxPath &path, float x, float y, float w, float h, float d);
// The open outline of a box with rounded top corners: up the left, across, down the right.
void TopRoundPath(GfxPath &path, float x, float y, float w, float h, float d);
// One-call fills and strokes in 0xAARRGGBB colours; a gradient runs from `from` to `to`.
void FillRect(GfxGraphics &graphics, GfxArgb colour, float x, float y, float w, float h);
void FillPathSolid(GfxGraphics &graphics, const GfxPath &path, GfxArgb colour);
void FillPathGradient(GfxGraphics &graphics, const GfxPath &path, GfxPointF from, GfxArgb fromColour,
                      GfxPointF to, GfxArgb toColour);
void FillRectGradient(GfxGraphics &graphics, const GfxRectF &area, GfxPointF from, GfxArgb fromColour,
                      GfxPointF to, GfxArgb toColour);
void StrokePath(GfxGraphics &graphics, const GfxPath &path, GfxArgb colour, float width = 1);
// Creates the format the engine lays texts out with: the given alignments, mnemonics hidden.
void CreateTextFormat(GfxStringFormat &format, int alignment, int lineAlignment);
// The path stroked with pens of widths 1..count in one translucent colour.
void GlowOutline(GfxGraphics &graphics, const GfxPath &path, int count, std::uint32_t colour, int alpha);

struct ControlFont {
    QString face;
    int size = 0;   // pixels
    int style = 0;  // bold 1, italic 2, underline 4, strikeout 8
};
// The font the control draws with, as it is resolved on this system.
ControlFont ControlFontInfo(const QWidget *control);
// The face itself where installed, else the CJK font the set-up installs.
QString EngineFace(const QString &face);
// The control's "Kj_Ztys" text colour (0x00BBGGRR), black when it has none.
std::uint32_t ControlTextColor(const QWidget *control);

// A picture of the program's resources (e.g. ":/assets/skin/drop_arrow.png"), decoded at its
// first use and kept, as painters draw it on every paint; Native() is null when it cannot be read.
const GfxBitmap &SkinPicture(const QString &resource);
