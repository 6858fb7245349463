#pragma once
// The playability tests for addresses that come from web content: the resolver library's
// answers and the links followed in the browsers.

#include <QLatin1String>
#include <QString>

// Markers of a direct media address, tested in this order.
inline constexpr QLatin1String MediaMarkers[] = {
    QLatin1String("mp4"), QLatin1String("flv"),     QLatin1String("pfv"),
    QLatin1String("f4v"), QLatin1String("flv?key"), QLatin1String(".flv"),
};

// True when one of the media markers occurs anywhere in text (case-sensitive).
bool IsMediaAddress(const QString &text);

// True for an http or https address with a host. A web page must not make the player open
// local files or the player's own synthetic inputs (file:, av://, edl://, ...).
bool IsWebStreamAddress(const QString &address);
