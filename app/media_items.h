#pragma once
// What a chosen, dropped or named item puts in the play queue: a folder stands for its
// video files (not those of its sub-folders) in natural order, "ep2" before "ep10"; a file
// or an address stands for itself.

#include <QString>
#include <QStringList>

// True for a file whose name says it is a video.
bool IsVideoFileName(const QString &fileName);

// The video files directly inside folder, full paths, in natural order.
QStringList VideoFilesIn(const QString &folder);

// items with every local folder replaced by VideoFilesIn it, the order kept.
QStringList ExpandFolders(const QStringList &items);
