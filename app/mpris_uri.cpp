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
    return url.host().isEmpty() ? url.toLocalFile() : QString();
}
