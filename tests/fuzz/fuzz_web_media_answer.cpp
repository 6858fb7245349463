// libFuzzer target: any answer of the parse service is read under the rules for web content,
// and what reaches the player keeps them: a sound address only over http(s), only the
// listed headers with one-line values, a title of one line of at most 256 characters.

#include "windows/media_address.h"
#include "windows/web_media_answer.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray answer(reinterpret_cast<const char *>(data), qsizetype(size));
    const WebMedia media = ReadWebMediaAnswer(answer);
    const MediaExtras &extras = media.extras;
    if (!extras.soundAddress.isEmpty() && !IsWebStreamAddress(extras.soundAddress))
        __builtin_trap();
    for (const auto &[name, value] : extras.headers) {
        const bool listed = name == "User-Agent" || name == "Referer" || name == "Origin" || name == "Cookie"
                            || name == "Accept-Language";
        if (!listed || value.isEmpty() || value.contains('\r') || value.contains('\n') || value.contains('\0'))
            __builtin_trap();
    }
    if (extras.title.size() > 256 || extras.title != extras.title.simplified())
        __builtin_trap();
    for (const QChar c : extras.title)
        if (!c.isPrint() && c != QLatin1Char(' ') && !c.isSurrogate())
            __builtin_trap();
    if (!extras.title.isEmpty() && extras.title.back().isHighSurrogate())
        __builtin_trap();
    return 0;
}
