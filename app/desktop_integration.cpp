#include "app/desktop_integration.h"

#include "app/main_window.h"
#include "app/media_controls.h"
#include "app/playback_session.h"
#include "platform/screen_saver_inhibitor.h"

#include <QCoreApplication>
#include <QDBusConnection>

void InstallDesktopIntegration(MainWindow &window)
{
    if (!QDBusConnection::sessionBus().isConnected())
        return;
    PlaybackSession &session = window.Session();
    MediaControls::Install(window, session);

    auto *screenSaver = new ScreenSaverInhibitor(QStringLiteral("qinglan-player"),
                                                 QCoreApplication::translate("DesktopIntegration", "播放视频"), &window);
    QObject::connect(&session, &PlaybackSession::statusChanged, screenSaver,
                     [screenSaver](PlaybackStatus status) { screenSaver->SetHeld(status == PlaybackStatus::Playing); });
    // The event loop's end, not the window's: the program may end without destroying it.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, screenSaver, &ScreenSaverInhibitor::ReleaseNow);
}
