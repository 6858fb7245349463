#include "app/mpris_uri.h"

#include "windows/media_address.h"

#include <QUrl>

QStringList MprisUriSchemes()
{
    return {QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https")};
}

QString PlayableItemOfUri(const QString &uri)
{
    QUrl url(uri);
    if (!url.isLocalFile())
        return IsWebStreamAddress(uri) ? uri : QString();
    // A file on another host is no local file, whatever its path.
    if (url.host() == QLatin1String("localhost"))
        url.setHost(QString());
    if (!url.host().isEmpty())
        return {};
    // "file:av://..." names no file, and its path is no address either: only an absolute
    // path is a local file's (not ":/...", which Qt would take for one of its resources).
    const QString path = url.toLocalFile();
    return path.startsWith(QLatin1Char('/')) ? path : QString();
}
