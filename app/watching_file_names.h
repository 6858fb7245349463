#pragma once
// Names of the files that go with a watched video: the subtitle files it may take, and the
// screenshots taken of it.

#include <QString>

// True for a file whose name says it is a subtitle file (srt, ass, ssa, vtt, sub, sup).
bool IsSubtitleFileName(const QString &fileName);

// The screenshot's file name (no folder): the video's name (the file name without its
// extension, or the address's last part), its time and the clock, then "_<copy>" from the
// second copy on, and ".png". Never a path, never empty, and never longer than a file name
// may be (255 bytes): a long video name is shortened, whole characters at a time.
QString ScreenshotFileName(const QString &videoAddress, const QString &videoTime, const QString &clock, int copy);
