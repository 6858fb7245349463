#pragma once
// The parse service's whole answer, read as web content: what reaches the player from it.

#include "player/media_extras.h"

#include <QByteArray>
#include <QString>

struct WebMedia {
    QString address;     // the media address as answered; empty when the answer names none
    bool named = false;  // the answer names it as media (its type or address says so)
    MediaExtras extras;
    bool reachesThisMachine = false;  // the media or its sound is on the user's own machine: refused
};

// Reads answer (a JSON object: "type", "url", "audio", "headers", "title") under the rules
// for web content: any http(s) "url" with a "type" is media, whatever the type; a sound address other than http(s) is dropped, so is a header outside
// User-Agent, Referer, Origin, Cookie and Accept-Language or with a line break in its value;
// the title becomes one line of plain text of at most 256 characters. Whatever else the
// answer holds is ignored. An answer that is not such an object is read as the library's
// qinglan reads any answer, without extras.
WebMedia ReadWebMediaAnswer(const QByteArray &answer);
