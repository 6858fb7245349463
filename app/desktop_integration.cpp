/*
 * Creates the screensaver inhibitor only when the session bus is connected, ties its held state to
 * the session's status, and releases it when the event loop ends.
 */
#include "app/desktop_integration.h"

#include "app/playback_session.h"
#include "platform/screen_saver_inhibitor.h"

#include <QCoreApplication>
#include <QDBusConnection>

std::unique_ptr<ScreenSaverInhibitor> HoldOffScreenSaver(PlaybackSession &session)
{
    if (!QDBusConnection::sessionBus().isConnected())
        return nullptr;
    auto screenSaver = std::make_unique<ScreenSaverInhibitor>(
        QStringLiteral("qinglan-player"), QCoreApplication::translate("DesktopIntegration", "播放视频"));
    // The lambda captures a raw pointer and holds no ownership. Both connections use held as
    // context, so they end when the inhibitor is destroyed.
    ScreenSaverInhibitor *held = screenSaver.get();
    QObject::connect(&session, &PlaybackSession::statusChanged, held,
                     [held](PlaybackStatus status) { held->SetHeld(status == PlaybackStatus::Playing); });
    // The event loop's end, not the window's: the program may end without destroying it.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, held, &ScreenSaverInhibitor::ReleaseNow);
    return screenSaver;
}
