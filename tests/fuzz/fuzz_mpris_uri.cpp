// libFuzzer target: whatever a media-control client hands OpenUri, the player plays a local
// file's absolute path, an http(s) address exactly as given, or nothing.

#include "app/mpris_uri.h"
#include "windows/media_address.h"

#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString uri = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString item = PlayableItemOfUri(uri);
    if (item.isEmpty())
        return 0;
    if (item == uri) {
        if (!IsWebStreamAddress(item))
            __builtin_trap();
        return 0;
    }
    if (!uri.startsWith(QLatin1String("file:"), Qt::CaseInsensitive) || !item.startsWith(QLatin1Char('/')))
        __builtin_trap();
    return 0;
}
