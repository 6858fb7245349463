// libFuzzer target: any command line (arguments parted by NUL bytes) gives help, the
// version, a usage error or the items to play, each an absolute path or an address; the
// items travel to a running player and back unchanged.

#include "app/command_line.h"

#include <QStringList>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QStringList arguments{QStringLiteral("qinglan-player")};
    for (const QByteArray &argument : bytes.split('\0'))
        arguments << QString::fromLocal8Bit(argument);
    const CommandLine line = ParseCommandLine(arguments, QStringLiteral("/home/user/视频"));
    if (!line.run) {
        if ((line.exitCode == 0) == line.output.isEmpty() || !line.items.isEmpty())
            __builtin_trap();
        return 0;
    }
    for (const QString &item : line.items) {
        if (item.isEmpty() || (!item.startsWith(QLatin1Char('/')) && !item.contains(QLatin1String("://"))
                                && !item.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)))
            __builtin_trap();
    }
    if (ItemsOfRequest(RequestOfItems(line.items)) != line.items)
        __builtin_trap();
    return 0;
}
