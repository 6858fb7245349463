#pragma once
// What the screen shows, for tests that look at pixels as a user sees them (native child
// windows stacked as they are), and coarse measures of what is there.

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>

// The screen's pixels in a rectangle of global coordinates.
QImage GrabScreen(const QRect &globalRect);

// Coarse colours over the image and along one row (at a share of the height), so that
// noise does not count.
int DistinctColours(const QImage &image);
int DistinctColoursInRow(const QImage &image, double heightShare);

// The share of pixels that are clearly not black.
double NonBlackShare(const QImage &image);

// A pixel of the colour key (magenta) or a shade of it: red and blue alike and well above
// green, as the key blended with grey, black or white gives.
bool IsKeyShade(QRgb pixel);

// Where the screen over a colour-keyed window (at geometry, global coordinates) shows the key
// or a shade of it inside the window's shape (its mask, or all of it when the mask is empty):
// "(x, y) rrggbb" of the first such pixel, in window coordinates; empty when there is none.
QString KeyShadeInShape(const QRect &geometry, const QRegion &mask);
