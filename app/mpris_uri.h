#pragma once
// The addresses media-control clients may hand the player: local files and web addresses,
// nothing else. Other schemes (the player's own synthetic inputs among them) could make it
// read or write any file, so they are ignored.

#include <QString>
#include <QStringList>

// The schemes OpenUri takes, as SupportedUriSchemes tells the clients.
QStringList MprisUriSchemes();

// What OpenUri plays for uri: a local file's path, or an http(s) address as given; empty
// for anything else.
QString PlayableItemOfUri(const QString &uri);
