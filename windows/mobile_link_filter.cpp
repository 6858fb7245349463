/*
 * Sorts a followed link by its status text; the "3gphd" test comes first because every such
 * address also contains "3gp".
 */
#include "windows/mobile_link_filter.h"

#include "windows/media_address.h"

MobileLinkAction MobileLinkFilter(const QString &statusText)
{
    if (statusText.contains(QLatin1String(PlayableMobileMarker), Qt::CaseSensitive))
        return IsWebStreamAddress(statusText) ? MobileLinkAction::Play : MobileLinkAction::Refuse;
    if (statusText.contains(QLatin1String(MobileStreamMarker), Qt::CaseSensitive))
        return MobileLinkAction::Ignore;
    return MobileLinkAction::Navigate;
}
