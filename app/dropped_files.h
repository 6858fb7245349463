#pragma once
// Where local files dropped on the main window or on the play list go: subtitle files join
// the playing video, everything else is for the play queue. One rule for both windows.

#include <QStringList>
#include <functional>

class WatchingCommands;

struct DroppedFiles {
    QStringList subtitles;
    QStringList items;  // videos, folders and anything else, in the dropped order
};

DroppedFiles SortDroppedFiles(const QStringList &paths);

// Subtitles alone join the playing video (or say there is none); with anything else they
// are left out, and the rest goes to play (the queue's PlayItems or AppendItems).
void RouteDroppedFiles(const QStringList &paths, WatchingCommands &watching,
                       const std::function<void(const QStringList &)> &play);
