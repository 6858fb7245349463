#pragma once
// What StatusLabel shows besides the welcome line, in the interface's language.

#include <QCoreApplication>
#include <QString>

// Followed by the "mm:ss/mm:ss" time text while a video plays.
inline QString TimeTextPrefix()
{
    return QCoreApplication::translate("StatusTexts", "视频总时间：");
}

// A link or an address that is not played, or a play that failed.
inline QString CannotPlayText()
{
    return QCoreApplication::translate("StatusTexts", "无法播放该视频！");
}
