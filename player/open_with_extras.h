#pragma once
// Opening an address together with what it plays with: the movie's stream is told the
// extras for exactly that address, then the movie gets the address by the bridge's command.

class FlashHost;
class QString;
struct MediaExtras;

void OpenWithExtras(FlashHost &host, const QString &address, const MediaExtras &extras);
