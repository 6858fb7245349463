#include "player/special_files.h"

#include <QFile>
#include <QUrl>

#include <sys/stat.h>

bool IsSpecialLocalFile(const QString &address)
{
    const QUrl url(address);
    const QString path = url.isLocalFile() ? url.toLocalFile() : address;
    struct stat info {};
    // Followed through links: a link to a fifo waits as the fifo does.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}
