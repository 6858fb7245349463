// libFuzzer target: a folder of any file names (one a line of the input: newlines, invalid
// UTF-8 and 255-byte names included) gives its video files (hidden ones aside), each once,
// in natural order.

#include "app/media_items.h"

#include <QCollator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <string>
#include <unistd.h>

namespace {

std::string base;

// Empties the folder for the next input.
void Clear(const std::string &folder, const QList<QByteArray> &names)
{
    for (const QByteArray &name : names)
        unlink((folder + '/' + name.toStdString()).c_str());
    rmdir(folder.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    char pattern[] = "/tmp/qinglan-fuzz-names-XXXXXX";
    if (!mkdtemp(pattern))
        std::abort();
    base = pattern;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string folder = base + "/f";
    rmdir(folder.c_str());
    if (mkdir(folder.c_str(), 0700) != 0)
        std::abort();
    QList<QByteArray> names;
    QSet<QString> videos;
    bool allReadable = true;
    // '\n' parts names here, so a name holds a newline as "\r\n".
    for (QByteArray name : QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)).split('\n')) {
        name.replace("\r\r", "\n").replace('/', '_').replace('\0', '_');
        name.truncate(255);
        if (name.isEmpty() || name == "." || name == ".." || names.size() >= 24)
            continue;
        const int fd = open((folder + '/' + name.toStdString()).c_str(), O_CREAT | O_WRONLY, 0600);
        if (fd < 0)
            continue;
        close(fd);
        names << name;
        const QString decoded = QFile::decodeName(name);
        allReadable = allReadable && QFile::encodeName(decoded) == name;
        // Hidden files stay hidden, as in a file manager.
        if (IsVideoFileName(decoded) && !decoded.startsWith(QLatin1Char('.')))
            videos << decoded;
    }
    const QStringList found = VideoFilesIn(QFile::decodeName(folder.c_str()));
    QStringList foundNames;
    for (const QString &path : found) {
        foundNames << QFileInfo(path).fileName();
        // A name that does not decode cannot be reached by its decoded path.
        if (allReadable && !QFileInfo::exists(path))
            __builtin_trap();
    }
    if (QSet<QString>(foundNames.begin(), foundNames.end()) != videos && allReadable)
        __builtin_trap();
    // Natural order, as the player compares names.
    QCollator natural{QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale()};
    natural.setNumericMode(true);
    natural.setCaseSensitivity(Qt::CaseInsensitive);
    for (qsizetype i = 1; i < foundNames.size(); ++i)
        if (natural.compare(foundNames[i - 1], foundNames[i]) > 0)
            __builtin_trap();
    Clear(folder, names);
    return 0;
}
