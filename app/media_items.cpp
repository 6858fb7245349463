/*
 * Turns chosen items into play-queue entries. ExpandFolders passes files and addresses through
 * unchanged, and replaces each absolute folder with VideoFilesIn. VideoFilesIn lists the readable
 * files directly inside, keeps those that IsVideoFileName accepts by MIME type judged from the
 * name alone, and sorts them in natural order.
 */
#include "app/media_items.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <algorithm>

bool IsVideoFileName(const QString &fileName)
{
    // Built once and shared by every later call.
    static const QMimeDatabase types;
    // A name may fit several types (".ts" is also a translation file): any video one counts.
    for (const QMimeType &type : types.mimeTypesForFileName(fileName)) {
        // RealMedia files and types inheriting from it count as video too.
        if (type.name().startsWith(QLatin1String("video/"))
            || type.inherits(QStringLiteral("application/vnd.rn-realmedia")))
            return true;
    }
    return false;
}

QStringList VideoFilesIn(const QString &folder)
{
    // Hidden files are left out, because QDir::Hidden is not requested.
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Readable | QDir::NoDotAndDotDot);
    QStringList videos;
    for (const QFileInfo &entry : entries)
        if (IsVideoFileName(entry.fileName()))
            videos << entry.absoluteFilePath();
    // The C locale compares code points only, numbers as text: its order comes from English.
    const QLocale locale = QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale();
    QCollator natural(locale);
    // Numeric mode compares digit runs as numbers, so "ep2" sorts before "ep10"; letter case is
    // ignored.
    natural.setNumericMode(true);
    natural.setCaseSensitivity(Qt::CaseInsensitive);
    // Only file names are compared; the stable sort keeps the directory's order among names that
    // compare equal.
    std::stable_sort(videos.begin(), videos.end(), [&natural](const QString &a, const QString &b) {
        return natural.compare(QFileInfo(a).fileName(), QFileInfo(b).fileName()) < 0;
    });
    return videos;
}

QStringList ExpandFolders(const QStringList &items)
{
    QStringList expanded;
    for (const QString &item : items) {
        if (item.isEmpty())
            continue;
        // Relative folders pass through unexpanded; a folder without videos adds nothing.
        if (const QFileInfo info(item); info.isAbsolute() && info.isDir())
            expanded << VideoFilesIn(item);
        else
            expanded << item;
    }
    return expanded;
}
