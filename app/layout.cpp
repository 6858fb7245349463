/*
 * Pure layout arithmetic for the main window, normal and full screen, with no state and no
 * clamping. The normal layout keeps a 140-pixel left edge and a width of cw − 265.
 */
#include "app/layout.h"

namespace MainLayout {

QRect VideoRect(int cw, int ch)
{
    // A client of 800 x 600 gives (140, 120, 535, 360). A window smaller than 265 x 240 gives a
    // negative size, unchecked.
    return {VideoLeft, VideoTop, cw - 265, ch - 240};
}

QPoint CentredPosition(const QRect &screen, const QSize &window)
{
    // int() truncates toward zero, also for the negative offsets of a small screen.
    return screen.topLeft() + QPoint(int(screen.width() / 2.0 - window.width() / 2.0),
                                     int(screen.height() / 2.0 - window.height() / 2.0));
}

bool IsFullScreenPosition(const QPoint &window, const QRect &screen)
{
    // A window moved exactly to that corner by other means also counts as full screen.
    return window == screen.topLeft();
}

QRect StatusPlacement(int cw, int ch, int labelHeight)
{
    return {140, ch - 110, cw - 265, labelHeight};
}

QRect FullScreenStatusPlacement(int cw, int ch, int labelHeight)
{
    return {140, ch - 80, cw - 265, labelHeight};
}

QRect SeekBarPlacement(int cw, int h, int barHeight)
{
    // h is the whole window's height, while cw is the client width.
    return {140, h - barHeight - 105, cw - 265, barHeight};
}

QRect FullScreenSeekBarPlacement(const QSize &screen, int bottomReserved, int barHeight)
{
    // A 1920 x 1080 screen with 40 reserved and a 20-pixel bar gives (0, 1020, 1920, 20).
    return {0, screen.height() - bottomReserved - barHeight, screen.width(), barHeight};
}

QPoint VolumeBarPosition(int w, int h, int barHeight)
{
    return {w - 120, h - barHeight - 120};
}

QRect FullScreenVideoRect(const QSize &screen)
{
    // 50 pixels free at the top and 80 at the bottom, hence a height of screen height − 130.
    return {0, 50, screen.width(), screen.height() - 130};
}

int BottomReservedHeight(const QRect &screen, const QRect &workArea)
{
    // A screen bottom of 1080 with the work area ending at 1040 gives 40. It is zero with no
    // bottom panel.
    return (screen.y() + screen.height()) - (workArea.y() + workArea.height());
}

}  // namespace MainLayout
