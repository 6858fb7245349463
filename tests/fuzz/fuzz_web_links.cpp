// libFuzzer target: the tests on addresses a web page hands over (a followed link, a media
// address) take any text, and only http(s) addresses with a host ever count as streams.

#include "windows/media_address.h"
#include "windows/mobile_link_filter.h"

#include <QString>
#include <QUrl>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const bool web = IsWebStreamAddress(text);
    if (web) {
        const QUrl url(text);
        if (url.isLocalFile() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
            __builtin_trap();
    }
    IsMediaAddress(text);
    if (MobileLinkFilter(text) == MobileLinkAction::Play && !web)
        __builtin_trap();
    return 0;
}
