// libFuzzer target: whatever another program's drag carries as its uri-list, the drop
// gives one web link exactly as written, or local paths that exist, or nothing.

#include "platform/url_drop_target.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QMimeData drag;
    drag.setData(QStringLiteral("text/uri-list"), QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QString link = UrlDropTarget::LinkOf(&drag);
    if (!link.isEmpty()) {
        const QUrl url = QUrl::fromEncoded(link.toUtf8());
        if (url.isLocalFile() || url.scheme().isEmpty())
            __builtin_trap();
    }
    for (const QString &path : UrlDropTarget::LocalFilesOf(&drag))
        if (!QFileInfo::exists(path))
            __builtin_trap();
    return 0;
}
