#include "app/watching_file_names.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

namespace {

// As the file system counts a name: the bytes of its encoded form.
constexpr qsizetype NameBytes = 255;

// The video's name: the file name without its extension, or the address's last part.
QString VideoName(const QString &address)
{
    const QUrl url(address);
    const QString path = url.isLocalFile() || url.scheme().size() <= 1 ? address : url.path();
    QString name = QFileInfo(path).completeBaseName();
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.replace(QChar(0), QLatin1Char('_'));
    return name.isEmpty() ? QStringLiteral("video") : name;
}

}  // namespace

bool IsSubtitleFileName(const QString &fileName)
{
    static const QStringList extensions{QStringLiteral("srt"), QStringLiteral("ass"), QStringLiteral("ssa"),
                                        QStringLiteral("vtt"), QStringLiteral("sub"), QStringLiteral("sup")};
    return extensions.contains(QFileInfo(fileName).suffix(), Qt::CaseInsensitive);
}

QString ScreenshotFileName(const QString &videoAddress, const QString &videoTime, const QString &clock, int copy)
{
    QString tail = QStringLiteral("_%1_%2").arg(videoTime, clock);
    if (copy > 1)
        tail += QStringLiteral("_%1").arg(copy);
    tail += QStringLiteral(".png");
    QString name = VideoName(videoAddress);
    // A video named as long as a name may be leaves no room for the rest: its name gives way.
    const qsizetype room = NameBytes - QFile::encodeName(tail).size();
    if (name.size() > room)  // every character takes a byte at least
        name.truncate(name.at(room - 1).isHighSurrogate() ? room - 1 : room);
    while (!name.isEmpty() && QFile::encodeName(name).size() > room)
        name.chop(name.size() >= 2 && name.back().isLowSurrogate() ? 2 : 1);
    return (name.isEmpty() ? QStringLiteral("video") : name) + tail;
}
