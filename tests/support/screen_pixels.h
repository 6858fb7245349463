#pragma once
// What the screen shows, for tests that look at pixels as a user sees them (native child
// windows stacked as they are), and coarse measures of what is there.

#include <QImage>
#include <QRect>

// The screen's pixels in a rectangle of global coordinates.
QImage GrabScreen(const QRect &globalRect);

// Coarse colours over the image and along one row (at a share of the height), so that
// noise does not count.
int DistinctColours(const QImage &image);
int DistinctColoursInRow(const QImage &image, double heightShare);

// The share of pixels that are clearly not black.
double NonBlackShare(const QImage &image);
