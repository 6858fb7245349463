#pragma once
// The picture libmpv shows now, taken as an image of our own and written as one file, so
// that a failure can say what went wrong: no picture, or the system's reason for the file.

#include <QImage>
#include <QString>

struct mpv_handle;

// The video's picture without subtitles, at the video's own size; null when there is none
// (nothing plays, sound only, no frame decoded yet).
QImage VideoPicture(mpv_handle *mpv);

// Writes picture to file in the format its extension names, whole or not at all; false with
// the system's reason in *error.
bool WritePicture(const QImage &picture, const QString &file, QString *error);
