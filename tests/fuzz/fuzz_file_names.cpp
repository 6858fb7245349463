// libFuzzer target: the names of files that go with a video, from any video address: the
// subtitle test takes any name, and a screenshot's name is one file name in the folder,
// never a path, never longer than a file name may be.

#include "app/watching_file_names.h"

#include <QFile>
#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString address = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    IsSubtitleFileName(address);
    for (int copy : {1, 2, 1000}) {
        const QString name = ScreenshotFileName(address, QStringLiteral("01-05"), QStringLiteral("20261213-221500"), copy);
        const QByteArray encoded = QFile::encodeName(name);
        if (encoded.isEmpty() || encoded.size() > 255 || encoded.contains('/') || encoded.contains('\0')
            || !name.endsWith(QLatin1String(".png")) || name == QLatin1String(".") || name == QLatin1String(".."))
            __builtin_trap();
    }
    return 0;
}
