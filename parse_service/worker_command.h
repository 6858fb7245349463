#pragma once
// How the yt-dlp worker is started: under the interpreter named in the first line of the
// yt-dlp found on the path, so the yt-dlp the user runs is the one the worker imports.

#include <QString>
#include <QStringList>

struct WorkerCommand {
    QString program;
    QStringList arguments;
};

// The command that runs script with the interpreter of the yt-dlp on the path; false, with
// failure saying why and how to mend it, when there is none.
bool FindWorkerCommand(const QString &script, WorkerCommand *command, QString *failure);
