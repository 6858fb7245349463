// cmake --install into a fresh prefix: the program, its library, welcome clip, desktop entry,
// icons and metainfo land where a desktop and the program look for them, and the
// desktop's own validators accept the two desktop files.

#include "install_layout.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace InstallLayout;

// Installs the build into one temporary prefix once in initTestCase, and each later slot checks
// the installed tree.
class InstallTreeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_prefix.isValid());
        // The build directory comes from the QINGLAN_BUILD_DIR environment variable; on failure,
        // the tool's merged output becomes the message.
        const Run install = RunTool(QStringLiteral("cmake"),
                                    {"--install", qEnvironmentVariable("QINGLAN_BUILD_DIR"), "--prefix", m_prefix.path()});
        QVERIFY2(install.exitCode == 0, install.output.constData());
    }

    void everyFileIsInItsPlace()
    {
        for (const QString &file : Files())
            QVERIFY2(QFileInfo(m_prefix.filePath(file)).isFile(), qPrintable(file));
        // The program must be executable as well as present.
        QVERIFY(QFileInfo(m_prefix.filePath(QINGLAN_INSTALL_BINDIR "/qinglan-player")).isExecutable());
        for (int size : IconSizes) {
            // Each icon must load at its named size and carry an alpha channel; an icon that fails
            // to load has a null size and fails the comparison.
            const QImage icon(m_prefix.filePath(Icon(size)));
            QCOMPARE(icon.size(), QSize(size, size));
            QVERIFY(icon.hasAlphaChannel());
        }
    }

    void validatorsAcceptTheDesktopFiles()
    {
        const Run desktop = RunTool(QStringLiteral("desktop-file-validate"), {m_prefix.filePath(DesktopEntry())});
        // The desktop entry must pass with no output at all, so warnings fail the test too.
        QVERIFY2(desktop.exitCode == 0 && desktop.output.trimmed().isEmpty(), desktop.output.constData());
        const Run metainfo =
            RunTool(QStringLiteral("appstreamcli"), {"validate", "--no-net", m_prefix.filePath(Metainfo())});
        QVERIFY2(metainfo.exitCode == 0, metainfo.output.constData());
    }

    void desktopEntryOpensVideosWithTheProgram()
    {
        QSettings entry(m_prefix.filePath(DesktopEntry()), QSettings::IniFormat);
        entry.beginGroup(QStringLiteral("Desktop Entry"));
        // English unless the desktop speaks Chinese, as the program itself.
        QCOMPARE(entry.value("Name").toString(), QStringLiteral("Qinglan Player"));
        QCOMPARE(entry.value("Name[zh]").toString(), QStringLiteral("青岚播放器"));
        QCOMPARE(entry.value("Comment[zh]").toString(), QStringLiteral("播放本地视频、文件夹和网络地址"));
        // The %U field code lets the desktop pass any number of files or URLs.
        QCOMPARE(entry.value("Exec").toString(), QStringLiteral("qinglan-player %U"));
        QCOMPARE(entry.value("Icon").toString(), QStringLiteral("qinglan-player"));
        // QSettings splits the ";"-separated list at commas only: read the raw line.
        QFile file(m_prefix.filePath(DesktopEntry()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString types;
        // If several MimeType lines exist, the last one wins; if there is none, the list stays
        // empty and the checks below fail.
        for (const QByteArray &line : file.readAll().split('\n'))
            if (line.startsWith("MimeType="))
                types = QString::fromUtf8(line.mid(9));
        // SkipEmptyParts drops the empty piece left after the list's trailing ';'.
        const QStringList listed = types.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const char *type : {"video/mp4", "video/x-flv", "video/webm", "video/x-matroska", "video/x-msvideo",
                                 "video/quicktime", "video/mpeg", "video/ogg", "video/3gpp"})
            QVERIFY2(listed.contains(QLatin1String(type)), type);
        // No type other than video may be listed.
        for (const QString &type : listed)
            QVERIFY2(type.startsWith(QLatin1String("video/")), qPrintable(type));
    }

    void helpPageHoldsTheUsersSections()
    {
        QFile page(m_prefix.filePath(HelpPage()));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QByteArray html = page.readAll();
        QVERIFY(html.contains("What you get"));
        QVERIFY(html.contains("播放/暂停"));
    }

    void installedProgramRuns()
    {
        // The installed binary must run straight from the prefix and print exactly its name, the
        // version and a newline.
        const Run version = RunTool(m_prefix.filePath(QINGLAN_INSTALL_BINDIR "/qinglan-player"), {"--version"});
        QCOMPARE(version.exitCode, 0);
        QCOMPARE(version.output, QByteArray("qinglan-player " QINGLAN_VERSION "\n"));
    }

private:
    // The prefix and everything installed into it are removed when the test object is destroyed.
    QTemporaryDir m_prefix;
};

QTEST_GUILESS_MAIN(InstallTreeTest)
#include "tst_install_tree.moc"
