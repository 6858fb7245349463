#pragma once
// The pictures the generator makes.

#include <QImage>
#include <QList>

// 1024 x 664, no alpha: the tablet frame, its screen area, exact magenta around it.
QImage MakeBackground();
// The program icon at size x size, with alpha.
QImage MakeIcon(int size);
// The frames of the animated logo (all the same size) and their delay in milliseconds.
QList<QImage> MakeLogoFrames(int &delayMs);
// 38 x 18, with alpha: the caption's white close cross, outlined in dark grey.
QImage MakeCloseGlyph();
// 13 x 13: the check box's light gradient in a near-black rim, or with a blue rim and a tick.
QImage MakeCheckBoxImage(bool checked);
// Black triangles on transparent ground: 7 x 4 pointing down or up, 4 x 7 pointing left or right.
enum class ArrowDirection { Down, Up, Left, Right };
QImage MakeArrowImage(ArrowDirection direction);
