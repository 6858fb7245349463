#include "app/desktop_integration.h"

#include "app/main_window.h"
#include "app/media_controls.h"
#include "app/playback_watch.h"
#include "platform/screen_saver_inhibitor.h"

#include <QCoreApplication>
#include <QDBusConnection>

void InstallDesktopIntegration(MainWindow &window)
{
    if (!QDBusConnection::sessionBus().isConnected())
        return;
    auto *watch = new PlaybackWatch(window);
    MediaControls::Install(window, *watch);

    auto *screenSaver = new ScreenSaverInhibitor(QStringLiteral("qinglan-player"),
                                                 QCoreApplication::translate("DesktopIntegration", "播放视频"), watch);
    QObject::connect(watch, &PlaybackWatch::statusChanged, screenSaver,
                     [screenSaver](PlaybackStatus status) { screenSaver->SetHeld(status == PlaybackStatus::Playing); });
    // The event loop's end, not the window's: the program may end without destroying it.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, screenSaver, &ScreenSaverInhibitor::ReleaseNow);
}
