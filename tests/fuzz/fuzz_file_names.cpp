// libFuzzer target: the names of files that go with a video, from any title and address: the
// subtitle test takes any name, and a screenshot's name is one file name in the folder,
// never a path, never longer than its limit, never cut inside a character.

#include "app/screenshot_name.h"
#include "app/watching_file_names.h"

#include <QFile>
#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The first line is the title, the rest the address.
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype newline = input.indexOf(QLatin1Char('\n'));
    const QString title = newline < 0 ? QString() : input.left(newline);
    const QString address = newline < 0 ? input : input.mid(newline + 1);
    IsSubtitleFileName(address);
    const QString video = ScreenshotName::VideoPart(title, address);
    const QDateTime clock(QDate(2026, 12, 13), QTime(22, 15));
    for (int copy : {1, 2, 1000}) {
        const QString name = ScreenshotName::FileName(video, 65.0, clock, copy);
        const QByteArray encoded = QFile::encodeName(name);
        if (encoded.isEmpty() || encoded.size() > ScreenshotName::MaxBytes || encoded.contains('/')
            || encoded.contains('\0') || QString::fromUtf8(encoded) != name || !name.endsWith(QLatin1String(".png"))
            || name.startsWith(QLatin1Char('.')))
            __builtin_trap();
    }
    return 0;
}
