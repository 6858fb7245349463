#pragma once
// What StatusLabel shows besides the welcome line.

#include <QString>

// Followed by the "mm:ss/mm:ss" time text while a video plays.
inline const QString TimeTextPrefix = QStringLiteral("视频总时间：");
// A link or an address that is not played, or a play that failed.
inline const QString CannotPlayText = QStringLiteral("无法播放该视频！");
