#include "player/picture_painting.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

void DrawUnscaled(QPainter &painter, const QImage &image, const QPoint &at, const QRegion &region)
{
    // A clip of one rectangle lets the raster engine copy the rows straight; under the
    // region as a whole it blends span by span, spread over worker threads that are woken
    // for every frame.
    for (const QRect &part : region & QRect(at, image.size())) {
        painter.setClipRect(part);
        painter.drawImage(part.topLeft(), image, part.translated(-at));
    }
}
