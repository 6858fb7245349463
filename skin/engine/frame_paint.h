#pragma once
// Painting of a skinned dialog's frame: the back buffer with body, caption gloss, borders,
// icon and glowing title, and the caption's buttons.

#include "gfx/gfx_values.h"

#include <QString>
#include <cstdint>

class GfxGraphics;
class QDialog;
struct SkinnedWindow;

// Rebuilds the dialog's back buffer (its whole window) from scratch.
void PaintFrame(QDialog *dialog);
// True while the dialog's back buffer is what PaintFrame would build now: a repaint copies it.
bool BackBufferCurrent(const QDialog *dialog);
// Draws title button i (0-based) of record n. From a paint: its glyph (and its hot look when
// hot) into graphics. Outside one (graphics null): the hot look or the frame under it,
// then the glyph, into the back buffer, and asks the window to show that rectangle only.
void DrawTitleButton(int n, int i, GfxGraphics *graphics, bool hot);

// A title in textColour over a soft glow of glowColour (colours 0x00BBGGRR), drawn at
// rect's top-left; face, size (pixels) and style as for a font.
void CaptionGlowText(GfxGraphics &graphics, const QString &text, const GfxRectF &rect,
                     std::uint32_t textColour, std::uint32_t glowColour, float blur,
                     const QString &face, int style, float size, int alignment, int lineAlignment);
