/*
 * Tells subtitle files by the suffix after the name's last dot alone, in any case, so
 * "movie.zh.ASS" counts and a name without one does not.
 */
#include "app/watching_file_names.h"

#include <QFileInfo>
#include <QStringList>

bool IsSubtitleFileName(const QString &fileName)
{
    static const QStringList extensions{QStringLiteral("srt"), QStringLiteral("ass"), QStringLiteral("ssa"),
                                        QStringLiteral("vtt"), QStringLiteral("sub"), QStringLiteral("sup")};
    return extensions.contains(QFileInfo(fileName).suffix(), Qt::CaseInsensitive);
}
