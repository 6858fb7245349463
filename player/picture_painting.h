#pragma once
// Drawing a picture's changed parts at its own size.

class QImage;
class QPainter;
class QPoint;
class QRegion;

// Draws the parts of image (placed with its corner at at) that lie in region, one rectangle
// at a time. The painter's clip is left on the last of them.
void DrawUnscaled(QPainter &painter, const QImage &image, const QPoint &at, const QRegion &region);
