#pragma once
// Screenshot file names: safe in any folder on any file system the desktop mounts, and
// telling which video they show.

#include <QDateTime>
#include <QString>

namespace ScreenshotName {

// A whole file name is at most this many bytes (UTF-8), well under the 255 file systems take.
constexpr int MaxBytes = 200;

// The video's part of the name: from its title (a web page's) when it has one, else from
// the file name without its extension (an address's last part, or its host), else "video".
// Only letters, digits, marks that go with a letter, and " ._-" are kept; every other run of
// characters (markup, "&", "/", control characters, a decoded "%00") becomes one "_", and
// none starts or ends with " ._-". At most MaxBytes bytes, never cut inside a character.
QString VideoPart(const QString &title, const QString &address);

// "<video>_<mm-ss>_<yyyyMMdd-HHmmss>.png", with "_<copy>" before ".png" from the second
// copy on; the video's part is shortened, at a character's end, so that the whole name
// stays within MaxBytes.
QString FileName(const QString &videoPart, double seconds, const QDateTime &clock, int copy = 1);

}  // namespace ScreenshotName
