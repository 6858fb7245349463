/*
 * Carries extras from where an address is chosen to where it plays, through one pending slot; Take
 * moves them to the playing slot that TitleOf reads.
 */
#include "player/media_extras.h"

#include <utility>

namespace {

struct Handed {
    QString address;
    MediaExtras extras;
};

Handed &Pending()
{
    static Handed pending;
    return pending;
}

Handed &Playing()
{
    static Handed playing;
    return playing;
}

}  // namespace

void MediaExtras::Hand(const QString &address, const MediaExtras &extras)
{
    Pending() = {address, extras};
}

MediaExtras MediaExtras::Take(const QString &address)
{
    // Take empties the pending slot even on a mismatch, so stale extras never reach a later
    // address.
    Handed handed = std::exchange(Pending(), Handed{});
    if (handed.address != address)
        handed = {address, {}};
    Playing() = handed;
    return handed.extras;
}

QString MediaExtras::TitleOf(const QString &address)
{
    return Playing().address == address ? Playing().extras.title : QString();
}
