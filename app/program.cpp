#include "app/program.h"

#include "app/command_line.h"
#include "app/first_paint_exit.h"
#include "app/global_objects.h"
#include "app/interface_language.h"
#include "app/main_window.h"
#include "app/playback_commands.h"
#include "app/program_icon.h"
#include "player/flash_control.h"
#include "player/flash_host.h"
#include "platform/single_instance.h"
#include "platform/skinned_message_box.h"
#include "platform/window_system_choice.h"
#include "skin/crystal/crystal_skin.h"
#include "skin/engine/dialog_frame.h"
#include "skin/engine/skin_engine.h"
#include "windows/resolve_worker.h"
#include "windows/this_machine_address.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>

int ProgramMain(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    CommandLine line = ParseCommandLine(arguments, QDir::currentPath());
    if (!line.run) {
        // Help and usage errors are told in the user's language, which needs an application.
        int coreArgc = 1;
        QCoreApplication core(coreArgc, argv);
        InstallInterfaceLanguage();
        line = ParseCommandLine(arguments, QDir::currentPath());
        std::fputs(line.output.toLocal8Bit().constData(), stdout);
        std::fputs(line.error.toLocal8Bit().constData(), stderr);
        return line.exitCode;
    }

    SetLoopbackMediaAllowed(line.allowLoopbackMedia);
    ApplyWindowSystemChoice();
    PrepareGraphics();
    // Qt is given no arguments of the command line: the program reads none but its own.
    int toolkitArgc = 1;
    QApplication application(toolkitArgc, argv);
    InstallInterfaceLanguage();
    SingleInstance instance(QStringLiteral("qinglan-player"));
    switch (instance.Claim(RequestOfItems(line.items))) {
    case SingleInstance::Role::HandedOver:
        return 0;
    case SingleInstance::Role::NoAnswer: {
        const QString problem = QCoreApplication::translate("Program", "正在运行的播放器没有应答");
        std::fprintf(stderr, "qinglan-player: %s\n", problem.toLocal8Bit().constData());
        return 1;
    }
    case SingleInstance::Role::First:
        return RunProgram(line.items, &instance);
    case SingleInstance::Role::Unavailable:
        break;
    }
    return RunProgram(line.items);
}

int RunProgram(const QStringList &items, SingleInstance *instance)
{
    CreateGlobalObjects();
    qApp->setQuitOnLastWindowClosed(false);

    CrystalSkinInit();
    SetUpLoadDialogs();
    SkinEngineStartup(ProgramIcon());
    // Every message box of the program is drawn by the window skin engine.
    SetBoxSkinner(BoxSkinHookProc);

    auto window = std::make_unique<MainWindow>(*Globals::PlayerHost, *Globals::LogoControl);
    // The window system's close and the exit command both end the event loop; the window
    // and its parts go then, before the player host and the other objects they use are
    // released, once.
    const QMetaObject::Connection ending = QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [&window] {
        window.reset();
        OnProcessExit();
    });
    if (qEnvironmentVariableIsSet("QINGLAN_EXIT_WHEN_SHOWN"))
        ExitAtFirstPaint(*window, "main window shown");
    window->show();
    window->ConnectToDesktop();
    MainWindow *shown = window.get();
    if (!items.isEmpty())
        QTimer::singleShot(0, shown, [shown, items] { shown->Commands().PlayItems(items); });
    if (instance) {
        QObject::connect(instance, &SingleInstance::requested, shown, [shown](const QString &request) {
            shown->BringForward();
            if (const QStringList items = ItemsOfRequest(request); !items.isEmpty())
                shown->Commands().PlayItems(items);
        });
        // A start while this one ends waits for it to end, then runs by itself.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, instance, &SingleInstance::Close);
        instance->Serve();
    }
    QApplication::exec();
    QObject::disconnect(ending);
    window.reset();
    OnProcessExit();
    LeaveWithoutWaitingForTheResolver();
    return 0;
}

void LeaveWithoutWaitingForTheResolver()
{
    // A resolver call cannot be cut short and may wait on the parse service for half a
    // minute; the process would live on until it returns. Nothing is left to write or
    // release, so the process ends here instead, and the call is abandoned.
    if (!ResolveWorker::CallInProgress())
        return;
    std::fflush(nullptr);
    std::_Exit(0);
}

void OnProcessExit()
{
    static bool released = false;
    if (released)
        return;
    released = true;
    ReleaseGlobalObjects();
}
