// The player host's start-up: the movie file is written, loaded and deleted again, in the
// program's directory when only the user can write there, otherwise in a private folder of
// its own. A movie the player did not just write is never loaded.

#include "player/flash_host.h"
#include "player/movie_file.h"
#include "player/player_control.h"
#include "test_movies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>
#include <fcntl.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Sets or clears the immutable flag, which keeps even root from removing a file.
bool SetImmutable(const QString &path, bool immutable)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

// A file another user left in a folder everybody may write cannot be removed by this one;
// the immutable flag does the same for a test that may run as root.
bool PlantUndeletable(const QString &path, const QByteArray &bytes)
{
    return !TestMovies::WriteFile(QFileInfo(path).path(), QFileInfo(path).fileName(), bytes).isEmpty()
           && SetImmutable(path, true) && !QFile::remove(path);
}

// Locks a directory as a start of the player does while its movie file is there; -1 when
// somebody holds it already. Closing the descriptor frees it.
int LockDirectory(const QString &directory)
{
    const int fd = ::open(QFile::encodeName(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Environment variables set for one test, restored when it ends.
class ScopedEnvironment {
public:
    void Set(const char *name, const QByteArray &value)
    {
        m_saved.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        qputenv(name, value);
    }
    ~ScopedEnvironment()
    {
        for (auto it = m_saved.crbegin(); it != m_saved.crend(); ++it) {
            if (it->wasSet)
                qputenv(it->name, it->value);
            else
                qunsetenv(it->name);
        }
    }

private:
    struct Saved {
        const char *name;
        QByteArray value;
        bool wasSet;
    };
    QList<Saved> m_saved;
};

}  // namespace

class FlashHostInitTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { MovieFile::SetProgramDirectory({}); }

    void staleMovieFileIsRewrittenLoadedAndRemoved()
    {
        QTemporaryDir programDir;
        MovieFile::SetProgramDirectory(programDir.path());
        const QString moviePath = programDir.filePath(QStringLiteral("VAziPlay.Swf"));
        QVERIFY(!TestMovies::WriteFile(programDir.path(), QStringLiteral("VAziPlay.Swf"),
                                       "this is no movie").isEmpty());

        QWidget window;
        window.resize(640, 480);
        FlashHost host;
        host.Init(&window, 140, 120, 375, 240, {});

        QCOMPARE(host.MoviePath(), moviePath);
        QVERIFY(!QFile::exists(moviePath));
        // The stale bytes would have left the control empty: it got the program's movie.
        QCOMPARE(host.Control().GetReadyState(), 4);
        QCOMPARE(host.Control().GetMovie(), moviePath);
        QCOMPARE(host.Control().GetAllowFullScreen(), QStringLiteral("true"));
        QCOMPARE(host.ParentWindow(), &window);
    }

    void unwritableProgramDirectoryFallsBackToAPrivateFolder()
    {
        // A directory below a regular file cannot be written, not even by root.
        QTemporaryDir scratch;
        const QString blocker = TestMovies::WriteFile(scratch.path(), QStringLiteral("file"), "x");
        MovieFile::SetProgramDirectory(blocker + QStringLiteral("/bin"));

        QWidget window;
        FlashHost host;
        host.Init(&window, 0, 0, 320, 240, {});

        // A folder of its own in the runtime directory, gone again with the file.
        const QString runtimeDir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        const QFileInfo folder(QFileInfo(host.MoviePath()).absolutePath());
        QCOMPARE(folder.absolutePath(), QFileInfo(runtimeDir).absoluteFilePath());
        QVERIFY(folder.fileName().startsWith(QStringLiteral("qinglan-movie-")));
        QCOMPARE(QFileInfo(host.MoviePath()).fileName(), QStringLiteral("VAziPlay.Swf"));
        QVERIFY(!QFile::exists(host.MoviePath()));
        QVERIFY(!QFileInfo::exists(folder.absoluteFilePath()));
        QCOMPARE(host.Control().GetReadyState(), 4);
    }

    void programDirectoryOthersCanWriteIsNotUsed()
    {
        QTemporaryDir programDir;
        QVERIFY(QFile::setPermissions(programDir.path(), QFileDevice::Permissions(0x7775)));  // rwxrwxr-x
        MovieFile::SetProgramDirectory(programDir.path());

        QWidget window;
        FlashHost host;
        host.Init(&window, 0, 0, 320, 240, {});

        QVERIFY(QFileInfo(host.MoviePath()).absolutePath() != QFileInfo(programDir.path()).absoluteFilePath());
        QCOMPARE(host.Control().GetReadyState(), 4);
        QVERIFY(QDir(programDir.path()).isEmpty());
    }

    void undeletableMovieFileIsNeverLoaded()
    {
        // A directory standing where the movie file goes cannot be deleted as a file, not
        // even by root; what it holds must come through untouched.
        QTemporaryDir programDir;
        MovieFile::SetProgramDirectory(programDir.path());
        const QString moviePath = programDir.filePath(QStringLiteral("VAziPlay.Swf"));
        QVERIFY(QDir(programDir.path()).mkdir(QStringLiteral("VAziPlay.Swf")));
        const QString inside = TestMovies::WriteFile(moviePath, QStringLiteral("kept"), "kept");
        QVERIFY(!inside.isEmpty());
        // The failed delete says nothing (Qt may say where it found the runtime directory).
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!QStandardPaths: )")));

        QWidget window;
        FlashHost host;
        host.Init(&window, 0, 0, 320, 240, {});

        // The movie was written afresh elsewhere and runs; the directory is left as it was.
        QVERIFY(host.MoviePath() != moviePath);
        QCOMPARE(host.Control().GetMovie(), host.MoviePath());
        QCOMPARE(host.Control().GetReadyState(), 4);
        QVERIFY(!QFile::exists(host.MoviePath()));
        QVERIFY(QFileInfo(moviePath).isDir());
        QFile kept(inside);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("kept"));
    }

    // Without a usable runtime directory (as under su or ssh -X) the movie went to the
    // shared temporary folder, where another user may have left something of its name.
    void movieLeftInTheSharedTemporaryFolderIsNeverLoaded_data()
    {
        QTest::addColumn<bool>("asFile");
        QTest::newRow("a movie that cannot be removed") << true;
        QTest::newRow("a folder of the movie's name") << false;
    }

    void movieLeftInTheSharedTemporaryFolderIsNeverLoaded()
    {
        QFETCH(bool, asFile);
        QTemporaryDir scratch;
        const QString shared = scratch.filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkdir(shared));
        QVERIFY(QFile::setPermissions(shared, QFileDevice::Permissions(0x7777)));
        // The runtime directory and the one Qt would make instead are both unusable.
        const QString notAFolder = TestMovies::WriteFile(scratch.path(), QStringLiteral("runtime"), "x");
        const QString user = QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name);
        QVERIFY(!TestMovies::WriteFile(shared, QStringLiteral("runtime-") + user, "x").isEmpty());
        ScopedEnvironment environment;
        environment.Set("TMPDIR", QFile::encodeName(shared));
        environment.Set("XDG_RUNTIME_DIR", QFile::encodeName(notAFolder));
        QVERIFY(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).isEmpty());
        const QString blocker = TestMovies::WriteFile(scratch.path(), QStringLiteral("file"), "x");
        MovieFile::SetProgramDirectory(blocker + QStringLiteral("/bin"));

        const QString planted = QDir(shared).filePath(QStringLiteral("VAziPlay.Swf"));
        const auto release = qScopeGuard([&] { SetImmutable(planted, false); });
        if (asFile) {
            if (!PlantUndeletable(planted, "import QtQuick\nItem { Component.onCompleted: "
                                           "console.warn('the planted movie runs') }\n"))
                QSKIP("this file system or user cannot keep a file from being removed");
        } else {
            QVERIFY(QDir().mkdir(planted));
        }
        QTest::failOnWarning(QRegularExpression(QStringLiteral("planted")));

        QWidget window;
        window.resize(640, 480);
        FlashHost host;
        host.Init(&window, 0, 0, 320, 240, {});

        // The program's own movie runs, from a private folder in the temporary folder that
        // is gone again; what was left there stays.
        QVERIFY(host.MoviePath() != planted);
        const QFileInfo folder(QFileInfo(host.MoviePath()).absolutePath());
        QCOMPARE(folder.absolutePath(), QFileInfo(shared).absoluteFilePath());
        QVERIFY(!QFileInfo::exists(folder.absoluteFilePath()));
        QCOMPARE(host.Control().GetReadyState(), 4);
        QCOMPARE(host.QueryTimeText(), QStringLiteral("00:00/00:00"));
        QVERIFY(QFileInfo::exists(planted));
    }

    // Two starts from one directory wrote, loaded and deleted the same file: one could load
    // nothing, its file deleted by the other, and show a player that never plays.
    void movieOfAnotherStartInTheSameDirectoryIsLeftAlone()
    {
        QTemporaryDir programDir;
        MovieFile::SetProgramDirectory(programDir.path());
        const QString moviePath = programDir.filePath(QStringLiteral("VAziPlay.Swf"));
        // The other start has written its movie and not yet loaded it.
        int other = LockDirectory(programDir.path());
        QVERIFY(other >= 0);
        const auto unlock = qScopeGuard([&] {
            if (other >= 0)
                ::close(other);
        });
        QVERIFY(!TestMovies::WriteFile(programDir.path(), QStringLiteral("VAziPlay.Swf"),
                                       "the other start's movie").isEmpty());

        QWidget window;
        FlashHost host;
        host.Init(&window, 0, 0, 320, 240, {});
        QVERIFY(host.MoviePath() != moviePath);
        QCOMPARE(host.Control().GetReadyState(), 4);
        QVERIFY(!QFile::exists(host.MoviePath()));
        QFile theirs(moviePath);
        QVERIFY(theirs.open(QIODevice::ReadOnly));
        QCOMPARE(theirs.readAll(), QByteArray("the other start's movie"));

        // The other start is done: the directory serves the next one, and is free after it.
        QVERIFY(QFile::remove(moviePath));
        ::close(other);
        other = -1;
        FlashHost next;
        next.Init(&window, 0, 0, 320, 240, {});
        QCOMPARE(next.MoviePath(), moviePath);
        QCOMPARE(next.Control().GetReadyState(), 4);
        other = LockDirectory(programDir.path());
        QVERIFY(other >= 0);
    }

    void writtenFileIsNewInAFolderOnlyTheUserCanEnter()
    {
        QTemporaryDir scratch;
        MovieFile::SetProgramDirectory(scratch.filePath(QStringLiteral("missing")));
        const QString path = MovieFile::Write("bytes");
        const QFileInfo folder(QFileInfo(path).absolutePath());
        QCOMPARE(folder.ownerId(), ::geteuid());
        QVERIFY(!(QFile::permissions(folder.absoluteFilePath()) & QFileDevice::Permissions(0x0077)));  // group, others
        MovieFile::Remove(path);
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(!QFileInfo::exists(folder.absoluteFilePath()));
    }

    void writtenMovieHoldsTheStoredBytes()
    {
        // Init's file lives only while Init runs; the writer it uses is checked directly.
        QTemporaryDir programDir;
        MovieFile::SetProgramDirectory(programDir.path());
        QFile asset(QStringLiteral(":/assets/movie/player_movie.qml"));
        QVERIFY(asset.open(QIODevice::ReadOnly));
        const QByteArray stored = asset.readAll();
        const QString path = MovieFile::Write(stored);
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), stored);
        QVERIFY(QFile::remove(path));
    }

    void createWithoutAnyParentFails()
    {
        FlashControl control;
        QVERIFY(!control.Create(nullptr, 0, 0, 100, 100));
        QVERIFY(!control.HostWindow());
        QVERIFY(!control.GetObject());
        QVERIFY(!control.ParentWindow());
    }

    void createKeepsTheEarlierParent()
    {
        QWidget window;
        FlashControl control;
        QVERIFY(control.Create(&window, 0, 0, 10, 10));
        QVERIFY(control.Create(nullptr, 0, 0, 10, 10));
        QCOMPARE(control.ParentWindow(), &window);
        QCOMPARE(control.HostWindow()->parentWidget(), &window);
    }

    void moveToZeroCollapsesTheControl()
    {
        QWidget window;
        window.resize(400, 300);
        FlashControl control;
        QVERIFY(control.Create(&window, 10, 20, 200, 100));
        // Create does not set the stored rectangle.
        QCOMPARE(control.Width(), 0);
        control.Move(5, 6, 300, 200);
        QCOMPARE(control.HostWindow()->geometry(), QRect(5, 6, 300, 200));
        QCOMPARE(qobject_cast<QWidget *>(control.GetObject())->size(), QSize(300, 200));

        control.Move(0, 0, 0, 0);
        QCOMPARE(control.Left(), 0);
        QCOMPARE(control.Top(), 0);
        QCOMPARE(control.Width(), 0);
        QCOMPARE(control.Height(), 0);
        QVERIFY(control.HostWindow()->size().isEmpty());
    }

    void hostMoveForwardsToTheControl()
    {
        QTemporaryDir programDir;
        MovieFile::SetProgramDirectory(programDir.path());
        QWidget window;
        FlashHost host;
        host.Init(&window, 140, 120, 375, 240, {});
        host.Move(0, 0, 640, 480);
        QCOMPARE(host.Control().HostWindow()->geometry(), QRect(0, 0, 640, 480));
        QCOMPARE(host.Control().Width(), 640);
    }
};

QTEST_MAIN(FlashHostInitTest)
#include "tst_flash_host_init.moc"
