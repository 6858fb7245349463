#include "windows/media_address.h"

#include <QUrl>

bool IsMediaAddress(const QString &text)
{
    for (const QLatin1String &marker : MediaMarkers) {
        if (text.contains(marker, Qt::CaseSensitive))
            return true;
    }
    return false;
}

bool IsWebStreamAddress(const QString &address)
{
    // Strict parsing refuses what a lenient parser would repair into something else.
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme();  // lower-cased by QUrl
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty();
}
