#pragma once
// What a web page's video needs besides its address: the request headers its media servers
// expect, the separate sound and the page's title. The site browser hands them over with the
// address; the stream takes them when it plays exactly that address. An address that comes
// without them (typed, dropped, from the play list) plays as it stands.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

struct MediaExtras {
    QList<QPair<QByteArray, QByteArray>> headers;  // name, value
    QString soundAddress;
    QString title;

    bool IsEmpty() const { return headers.isEmpty() && soundAddress.isEmpty() && title.isEmpty(); }

    // Hands extras over for the next play of address (UI thread); replaces any not taken.
    static void Hand(const QString &address, const MediaExtras &extras);
    // The extras handed over for address, once; empty for any other address. What the
    // stream takes is what plays now.
    static MediaExtras Take(const QString &address);
    // The page's title of what plays now, when address is what plays; else empty.
    static QString TitleOf(const QString &address);
};
