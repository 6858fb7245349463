/*
 * Splits dropped paths into subtitle files and everything else. Only when nothing else was dropped
 * do the subtitles go to WatchingCommands; otherwise the other items go to play.
 */
#include "app/dropped_files.h"

#include "app/watching_commands.h"
#include "app/watching_file_names.h"

#include <QFileInfo>

DroppedFiles SortDroppedFiles(const QStringList &paths)
{
    DroppedFiles sorted;
    for (const QString &path : paths) {
        // A directory whose name looks like a subtitle file still counts as an item.
        if (!QFileInfo(path).isDir() && IsSubtitleFileName(path))
            sorted.subtitles << path;
        else
            sorted.items << path;
    }
    return sorted;
}

void RouteDroppedFiles(const QStringList &paths, WatchingCommands &watching,
                       const std::function<void(const QStringList &)> &play)
{
    const DroppedFiles sorted = SortDroppedFiles(paths);
    // An empty drop calls neither play nor watching.
    if (!sorted.items.isEmpty())
        play(sorted.items);  // a subtitle among them would only be an item passed over
    else if (!sorted.subtitles.isEmpty())
        watching.AddDroppedSubtitles(sorted.subtitles);
}
