#pragma once
// Where each frame of an animated GIF draws, read from the file's layout without decoding
// a pixel, so a player can repaint only what a frame changes.

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QSize>

struct GifFrameArea {
    QRect rect;     // on the canvas
    bool disposed;  // cleared or restored before the next frame is drawn
};

struct GifLayout {
    QSize canvas;
    QList<GifFrameArea> frames;
};

// Empty (no frames) when bytes are no well-formed GIF, or a frame reaches beyond the canvas.
GifLayout ReadGifLayout(const QByteArray &bytes);
