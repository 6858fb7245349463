// Quitting while the resolver library waits for a parse service that never answers: the
// process is gone at once, not when the library's half-minute time-out has passed.
//
// The program runs in a child process (this binary with "--program"): the test starts it,
// lets it follow an address in the site browser, confirms "退出播放器" in it, and times how
// long the child lives after that.

#include "app/main_window.h"
#include "app/program.h"
#include "assets/builtin_addresses.h"
#include "tests/support/test_http_server.h"
#include "tests/windows/parse_service_stand_in.h"
#include "windows/qinglan_library.h"
#include "windows/resolve_worker.h"
#include "windows/site_browser_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstring>

namespace {

constexpr char ProgramArgument[] = "--program";
constexpr char ConfirmedLine[] = "exit confirmed";

template <typename T>
T *VisibleTopLevel()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<T *>(widget); found && found->isVisible())
            return found;
    return nullptr;
}

// In the child: opens the site browser from the menu (its first page is asked about at
// once), waits until the library call runs, then answers the exit question with Yes.
void DriveTheProgramToItsExit()
{
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, stage = 0]() mutable {
        MainWindow *window = VisibleTopLevel<MainWindow>();
        if (!window)
            return;
        if (stage == 0) {
            window->MenuItem("OpenSiteBrowserItem")->trigger();
            stage = 1;
        } else if (stage == 1 && VisibleTopLevel<SiteBrowserWindow>() && ResolveWorker::CallInProgress()) {
            stage = 2;
            QTimer::singleShot(0, window, [window] { window->MenuItem("ExitItem")->trigger(); });
        } else if (stage == 2) {
            auto *box = VisibleTopLevel<QMessageBox>();
            if (!box)
                return;
            for (QAbstractButton *button : box->buttons())
                if (button->text() == QStringLiteral("是")) {
                    poll->stop();
                    std::printf("%s\n", ConfirmedLine);
                    std::fflush(stdout);
                    button->click();
                }
        }
    });
    poll->start(50);
}

int RunTheProgram(int argc, char **argv)
{
    PrepareGraphics();
    QApplication application(argc, argv);
    QinglanLibrary::Program().SetSearchDirectory(QINGLAN_WINDOWS_FULL_TIMEOUT_LIBRARY_DIR);
    // The test's silent service, not one the program would start.
    BuiltinAddresses::ParseServiceHost() = QStringLiteral("127.0.0.1:%1").arg(ParseServicePort);
    DriveTheProgramToItsExit();
    return RunProgram();
}

}  // namespace

class ExitWhileResolvingTest : public QObject {
    Q_OBJECT
private slots:
    void exitDoesNotWaitForTheParseService()
    {
        TestHttpServer service(ParseServicePort);
        service.route("/getFlv.php", [](const TestHttpServer::Request &) {
            TestHttpServer::Response response;
            response.silent = true;  // accepts the question, never answers
            return response;
        });
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(ProgramArgument)});
        QVERIFY(program.waitForStarted());
        QElapsedTimer sinceConfirmed;
        QByteArray output;
        while (!output.contains(ConfirmedLine)) {
            QVERIFY2(program.waitForReadyRead(60000), output.constData());
            output += program.readAllStandardOutput();
        }
        sinceConfirmed.start();
        QVERIFY(service.requestCount("/getFlv.php") >= 1);

        const bool ended = program.waitForFinished(2000);
        const qint64 lived = sinceConfirmed.elapsed();
        if (!ended) {
            program.kill();
            program.waitForFinished();
        }
        QVERIFY2(ended, qPrintable(QStringLiteral("still running %1 ms after the exit").arg(lived)));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], ProgramArgument) == 0)
        return RunTheProgram(argc, argv);
    QCoreApplication application(argc, argv);
    ExitWhileResolvingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_exit_while_resolving.moc"
