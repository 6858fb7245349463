/*
 * Captures what the screen shows under a rectangle in global coordinates, then reduces it to
 * coarse measures: sampled colour counts with low channel bits dropped, the share of lit pixels,
 * and the first colour-key shade inside a window's shape. Only GrabScreen reads the screen, so one
 * grab can be measured several ways.
 */
#include "screen_pixels.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <algorithm>
#include <cstdlib>

QImage GrabScreen(const QRect &globalRect)
{
    QScreen *screen = QGuiApplication::screenAt(globalRect.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // With no screen the image is null, and the measures below then find nothing: 0, 0.0 or an
    // empty string.
    if (!screen)
        return {};
    // grabWindow takes screen-relative coordinates: with the screen at (1920, 0), a global x of
    // 2000 becomes 80.
    const QRect local = globalRect.translated(-screen->geometry().topLeft());
    return screen->grabWindow(0, local.x(), local.y(), local.width(), local.height()).toImage();
}

int DistinctColours(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            colours.insert(image.pixel(x, y) & 0xF0F0F0);
    return colours.size();
}

int DistinctColoursInRow(const QImage &image, double heightShare)
{
    QSet<QRgb> colours;
    // Truncated: 0.5 of 101 rows is row 50; a share of 1.0 falls past the last row and yields 0.
    const int y = int(image.height() * heightShare);
    if (y < 0 || y >= image.height())
        return 0;
    for (int x = 0; x < image.width(); ++x)
        colours.insert(image.pixel(x, y) & 0xE0E0E0);
    return colours.size();
}

double NonBlackShare(const QImage &image)
{
    int lit = 0, all = 0;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2, ++all) {
            const QRgb p = image.pixel(x, y);
            lit += (qRed(p) + qGreen(p) + qBlue(p)) > 60 ? 1 : 0;
        }
    }
    return all ? double(lit) / all : 0;
}

bool IsKeyShade(QRgb pixel)
{
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    // Magenta, its half shade (128, 0, 128) and (128, 64, 128) pass; grey (128, 128, 128) fails.
    return std::abs(r - b) <= 40 && std::min(r, b) >= g + 50;
}

QString KeyShadeInShape(const QRect &geometry, const QRegion &mask)
{
    const QImage screen = GrabScreen(geometry);
    // The grab starts at the window's top-left, so mask and image share coordinates.
    const QRegion shape = mask.isEmpty() ? QRegion(screen.rect()) : mask;
    for (const QRect &rect : shape & screen.rect())
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (IsKeyShade(screen.pixel(x, y)))
                    return QStringLiteral("(%1, %2) %3").arg(x).arg(y).arg(screen.pixel(x, y) & 0xFFFFFF, 6, 16, QLatin1Char('0'));
    return {};
}
