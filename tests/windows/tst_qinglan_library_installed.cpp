// The binding of an installed libqinglan.so, in a process of its own: once a libqinglan.so
// is loaded, the loader answers the bare name with it, whatever the search found.

#include "tests/windows/parse_service_stand_in.h"
#include "windows/qinglan_library.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class QinglanLibraryInstalledTest : public QObject {
    Q_OBJECT
private slots:
    // Installed: the program in <prefix>/bin, the library in <prefix>/lib, which the loader
    // does not search (a prefix such as ~/.local).
    void bindsFromTheInstalledLayout()
    {
        QTemporaryDir prefix;
        QVERIFY(QDir(prefix.path()).mkpath("bin") && QDir(prefix.path()).mkpath("lib"));
        QVERIFY(QFile::copy(QDir(QINGLAN_WINDOWS_TEST_LIBRARY_DIR).filePath("libqinglan.so"),
                            prefix.filePath("lib/libqinglan.so")));
        ParseServiceStandIn service;
        service.answer("http://site/watch/2", MediaAnswer("mp4", "http://cdn/2.mp4"));
        QinglanLibrary library;
        library.SetSearchDirectory(prefix.filePath("bin"));
        QString failure;
        QVERIFY2(library.Bind(&failure), qPrintable(failure));
        QCOMPARE(library.ResolveMediaAddress("http://site/watch/2"), QString("http://cdn/2.mp4"));
    }

};

QTEST_GUILESS_MAIN(QinglanLibraryInstalledTest)
#include "tst_qinglan_library_installed.moc"
