/*
 * Gives the running movie's stream the extras first, so its next play of this address uses them.
 */
#include "player/open_with_extras.h"

#include "player/flash_host.h"
#include "player/net_stream.h"

void OpenWithExtras(FlashHost &host, const QString &address, const MediaExtras &extras)
{
    if (NetStream *stream = NetStream::Of(host.Control()))
        stream->handOver(address, extras);
    host.OpenUrl(address);
}
