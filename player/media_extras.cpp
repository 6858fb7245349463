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

}  // namespace

void MediaExtras::Hand(const QString &address, const MediaExtras &extras)
{
    Pending() = {address, extras};
}

MediaExtras MediaExtras::Take(const QString &address)
{
    Handed handed = std::exchange(Pending(), Handed{});
    return handed.address == address ? handed.extras : MediaExtras{};
}
