#pragma once
// What a web page's video needs besides its address: the request headers its media servers
// expect, the separate sound, the page's title and the page's own address. They travel with
// the address wherever it is played from (the browsers, the play queue), and the stream
// plays the address with them.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

struct MediaExtras {
    QList<QPair<QByteArray, QByteArray>> headers;  // name, value
    QString soundAddress;
    QString title;
    QString pageAddress;  // the page the video was found on; empty for anything else

    bool IsEmpty() const
    {
        return headers.isEmpty() && soundAddress.isEmpty() && title.isEmpty() && pageAddress.isEmpty();
    }
    bool operator==(const MediaExtras &other) const = default;
};
