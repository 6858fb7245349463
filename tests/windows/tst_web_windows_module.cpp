// The browser windows as the program gets them: from their module, opened when a browser
// is first asked for. This test is linked as the program is (its own libraries whole and
// exported, the browsers and the web engine not linked in).

#include "app/program.h"
#include "assets/builtin_addresses.h"
#include "player/flash_host.h"
#include "tests/support/process_stat.h"
#include "windows/web_windows.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>

namespace {

bool WebEngineLoaded()
{
    return ProcessMaps(QCoreApplication::applicationPid()).contains("libQt6WebEngineCore");
}

}  // namespace

class WebWindowsModuleTest : public QObject {
    Q_OBJECT

private slots:
    void aModuleThatCannotBeOpenedIsNamedWithItsReason()
    {
        QTemporaryDir directory;
        const QString notALibrary = directory.filePath(QStringLiteral("libqinglan-player-web.so"));
        QFile file(notALibrary);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("not a library") > 0);
        file.close();
        const QString missing = directory.filePath(QStringLiteral("missing/libqinglan-player-web.so"));
        QString error;
        QVERIFY(!WebWindows::OpenModule({missing, notALibrary}, &error));
        QVERIFY2(error.contains(missing + QStringLiteral(": ")), qPrintable(error));
        QVERIFY2(error.contains(notALibrary + QStringLiteral(": ")), qPrintable(error));
        QVERIFY(!WebEngineLoaded());
    }

    void browsersComeFromTheModuleOnFirstUse()
    {
        QVERIFY(!WebEngineLoaded());
        QString error;
        const WebWindowMakers *makers = WebWindows::Makers(&error);
        QVERIFY2(makers, qPrintable(error));
        QVERIFY(WebEngineLoaded());
        QCOMPARE(WebWindows::Makers(), makers);

        QWidget mainWindow;
        FlashHost host;
        int refusals = 0;
        std::unique_ptr<QWidget> site(makers->siteBrowser(host, &mainWindow, [&refusals] { ++refusals; }));
        QCOMPARE(site->metaObject()->className(), "SiteBrowserWindow");
        site->show();
        QObject *viewer = site->findChild<QObject *>(QStringLiteral("SiteViewer"));
        QVERIFY(viewer);
        QTRY_COMPARE_WITH_TIMEOUT(viewer->property("url").toUrl(), QUrl(BuiltinAddresses::LogoMovieUrl), 20000);

        std::unique_ptr<QWidget> mobile(makers->mobileBrowser(host, [&refusals] { ++refusals; }));
        QCOMPARE(mobile->metaObject()->className(), "MobileBrowserWindow");
        // The refusal signal reaches the callback it was made with.
        QVERIFY(QMetaObject::invokeMethod(mobile.get(), "PlayRefused"));
        QCOMPARE(refusals, 1);
    }
};

int main(int argc, char **argv)
{
    PrepareGraphics();  // as the program does: the web engine wants shared GL contexts
    QApplication app(argc, argv);
    WebWindowsModuleTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_web_windows_module.moc"
