// The Debian package cpack makes from this build: its name, the files it carries (under
// /usr) and the dependencies computed from its binaries.

#include "install_layout.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace InstallLayout;

// Builds the Debian package once into a temporary directory, then inspects it with dpkg-deb.
class PackageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_output.isValid());
        const QString build = qEnvironmentVariable("QINGLAN_BUILD_DIR");
        // Packaging gets 300000 ms, more than RunTool's default 120000.
        const Run cpack = RunTool(QStringLiteral("cpack"),
                                  {"-G", "DEB", "--config", QDir(build).filePath("CPackConfig.cmake"), "-B", m_output.path()},
                                  300000);
        QVERIFY2(cpack.exitCode == 0, cpack.output.constData());
        // The expected file name is name_version_architecture.deb, with the architecture taken
        // from dpkg and trimmed of its newline.
        const Run architecture = RunTool(QStringLiteral("dpkg"), {"--print-architecture"});
        m_package = m_output.filePath(QStringLiteral("qinglan-player_" QINGLAN_VERSION "_%1.deb")
                                          .arg(QString::fromUtf8(architecture.output.trimmed())));
        // On failure the message lists what cpack did write to the output directory.
        QVERIFY2(QFileInfo(m_package).isFile(), qPrintable(QDir(m_output.path()).entryList().join(' ')));
    }

    void carriesEveryInstalledFileUnderUsr()
    {
        const Run contents = RunTool(QStringLiteral("dpkg-deb"), {"--contents", m_package});
        QCOMPARE(contents.exitCode, 0);
        QStringList files;
        for (const QByteArray &line : contents.output.split('\n'))
            if (line.startsWith('-'))  // regular files; the path is the last column
                files << QString::fromUtf8(line.mid(line.lastIndexOf(' ') + 1));
        for (const QString &file : Files())
            QVERIFY2(files.contains("./usr/" + file), qPrintable(file + "\n" + files.join('\n')));
    }

    void dependsOnWhatItsBinariesAndMovieLoad()
    {
        const Run fields = RunTool(QStringLiteral("dpkg-deb"), {"--field", m_package, "Package", "Version", "Depends"});
        QCOMPARE(fields.exitCode, 0);
        const QString text = QString::fromUtf8(fields.output);
        QVERIFY2(text.contains("Package: qinglan-player\n"), qPrintable(text));
        QVERIFY2(text.contains("Version: " QINGLAN_VERSION "\n"), qPrintable(text));
        // From the binaries (dpkg-shlibdeps): the program's and the library's libraries.
        for (const char *name : {"libc6", "libqt6widgets6", "libqt6webenginewidgets6", "libmpv2", "libcurl4"})
            QVERIFY2(text.contains(QLatin1String(name)), name);
        // Opened at run time only.
        QVERIFY2(text.contains("qml6-module-qtquick,") || text.contains("qml6-module-qtquick "), qPrintable(text));
    }

private:
    QTemporaryDir m_output;
    QString m_package;
};

QTEST_GUILESS_MAIN(PackageTest)
#include "tst_package.moc"
