#pragma once
// Names of the files that go with a watched video: the subtitle files it may take.

#include <QString>

// True for a file whose name says it is a subtitle file (srt, ass, ssa, vtt, sub, sup).
bool IsSubtitleFileName(const QString &fileName);
