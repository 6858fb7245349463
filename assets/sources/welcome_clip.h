#pragma once
// The welcome clip the player starts by itself when nothing has played for a while.

#include <QImage>
#include <QList>
#include <QString>

// Writes `path` (MP4: H.264 + AAC, through ffmpeg): the looping logo frames, each shown
// `delayMs`, for five seconds at 25 frames a second, with a soft chord fading in and out
// and the picture fading out to the player's black. False, with a message, on failure.
bool WriteWelcomeClip(const QList<QImage> &logoFrames, int delayMs, const QString &path);
