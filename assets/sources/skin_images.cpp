// The window skin engine's pictures: the caption's close glyph, the two check-box images and
// the four arrows of drop buttons and up-down controls.

#include "generated_assets.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

QImage MakeCloseGlyph()
{
    QImage image(38, 18, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A cross of two diagonals over columns 13-24 and rows 3-13: a dark rim, a white core.
    QPainterPath cross;
    cross.moveTo(14.5, 4.5);
    cross.lineTo(23.5, 12.5);
    cross.moveTo(23.5, 4.5);
    cross.lineTo(14.5, 12.5);
    painter.strokePath(cross, QPen(QColor(0x55, 0x55, 0x55), 3.6, Qt::SolidLine, Qt::SquareCap));
    painter.strokePath(cross, QPen(Qt::white, 1.6, Qt::SolidLine, Qt::SquareCap));
    return image;
}

QImage MakeCheckBoxImage(bool checked)
{
    QImage image(13, 13, QImage::Format_ARGB32);
    // Inside: lighter with every step along x + y, from (222, 223, 214) to (253, 252, 252).
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x) {
            const double share = (x + y - 2) / 20.0;
            image.setPixelColor(x, y, QColor(int(222 + 31 * share + 0.5), int(223 + 29 * share + 0.5),
                                             int(214 + 38 * share + 0.5)));
        }
    const QColor border = checked ? QColor(24, 81, 132) : QColor(3, 3, 3, 230);
    for (int i = 0; i < 13; ++i)
        for (const QPoint point : {QPoint(i, 0), QPoint(i, 12), QPoint(0, i), QPoint(12, i)})
            image.setPixelColor(point, border);
    if (checked) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath tick;
        tick.moveTo(3.5, 5.5);
        tick.lineTo(5.5, 9.0);
        tick.lineTo(9.5, 3.5);
        painter.strokePath(tick, QPen(QColor(36, 110, 117), 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    return image;
}

QImage MakeArrowImage(ArrowDirection direction)
{
    // Pointing down: a full row of 7 on top narrowing by one pixel a side to 1 at the bottom.
    QImage down(7, 4, QImage::Format_ARGB32);
    down.fill(Qt::transparent);
    for (int row = 0; row < 4; ++row)
        for (int x = row; x < 7 - row; ++x)
            down.setPixel(x, row, qRgba(row % 2 ? 3 : 0, row % 2, 0, 255));
    switch (direction) {
    case ArrowDirection::Down:
        return down;
    case ArrowDirection::Up:
        return down.mirrored(false, true);
    case ArrowDirection::Right:
        return down.transformed(QTransform().rotate(-90));
    case ArrowDirection::Left:
        return down.transformed(QTransform().rotate(90));
    }
    return down;
}
