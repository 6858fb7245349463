#pragma once
// Where the player makes its private, short-lived folders (the movie's, a site's cookie file):
// the user's runtime folder, else the temporary one. Each is made anew there with mkdtemp's
// rights, so only this user can enter it.

#include <QDir>
#include <QStandardPaths>
#include <QString>

inline QString PrivateFolderBase()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() || !QDir(runtime).exists() ? QDir::tempPath() : runtime;
}
