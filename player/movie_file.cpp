#include "player/movie_file.h"

#include "player/private_folder_base.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

QString &ProgramDirectoryOverride()
{
    static QString directory;
    return directory;
}

// The folder the last Write made, until Remove deletes it.
QString &PrivateFolder()
{
    static QString folder;
    return folder;
}

// Another start from the same directory writes, loads and deletes the same file: the
// directory stays locked from writing the file until it is removed, and a start that finds
// it locked writes its movie in a private folder instead of waiting.
class DirectoryLock {
public:
    bool take(const QString &directory)
    {
        release();
        const int fd = ::open(QFile::encodeName(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return false;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return false;
        }
        m_fd = fd;
        return true;
    }

    void release()
    {
        if (m_fd >= 0)
            ::close(m_fd);  // closing the only descriptor drops the lock
        m_fd = -1;
    }

private:
    int m_fd = -1;
};

DirectoryLock &ProgramDirectoryLock()
{
    static DirectoryLock lock;
    return lock;
}

QString PathIn(const QString &directory)
{
    return QDir(directory).filePath(QString::fromLatin1(MovieFile::FileName));
}

// Nobody but this user (and root) can put, replace or delete files there.
bool OnlyUserCanWrite(const QString &directory)
{
    const QFileInfo info(directory);
    return info.isDir() && info.ownerId() == ::geteuid()
           && !(info.permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther));
}

// Creates path anew, never opening what stands there already (a file, a link).
bool WriteNew(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!written)
        QFile::remove(path);
    return written;
}

QString PlaceInProgramDirectory(const QByteArray &bytes)
{
    const QString directory = MovieFile::ProgramDirectory();
    if (!OnlyUserCanWrite(directory) || !ProgramDirectoryLock().take(directory))
        return {};
    const QString path = PathIn(directory);
    QFile::remove(path);  // a file left by an earlier start; one that stays is not used
    if (WriteNew(path, bytes))
        return path;
    ProgramDirectoryLock().release();
    return {};
}

QString PlaceInPrivateFolder(const QByteArray &bytes)
{
    // mkdtemp makes a new folder only this user can enter, under a name nobody could
    // have taken before.
    QByteArray folder = QFile::encodeName(QDir(PrivateFolderBase()).filePath(QStringLiteral("qinglan-movie-XXXXXX")));
    if (!::mkdtemp(folder.data()))
        return {};
    const QString path = PathIn(QFile::decodeName(folder));
    if (!WriteNew(path, bytes)) {
        QDir().rmdir(QFile::decodeName(folder));
        return {};
    }
    PrivateFolder() = QFile::decodeName(folder);
    return path;
}

}  // namespace

QString MovieFile::ProgramDirectory()
{
    const QString &directory = ProgramDirectoryOverride();
    return directory.isEmpty() ? QCoreApplication::applicationDirPath() : directory;
}

void MovieFile::SetProgramDirectory(const QString &directory)
{
    ProgramDirectoryOverride() = directory;
}

QString MovieFile::Write(const QByteArray &bytes)
{
    const QString inProgram = PlaceInProgramDirectory(bytes);
    return inProgram.isEmpty() ? PlaceInPrivateFolder(bytes) : inProgram;
}

void MovieFile::Remove(const QString &path)
{
    if (path.isEmpty())
        return;
    QFile::remove(path);
    ProgramDirectoryLock().release();
    QString &folder = PrivateFolder();
    if (!folder.isEmpty() && QFileInfo(path).absolutePath() == QFileInfo(folder).absoluteFilePath()) {
        QDir().rmdir(folder);
        folder.clear();
    }
}
