/*
 * Decides from QT_QPA_PLATFORM, WAYLAND_DISPLAY and DISPLAY whether to force the xcb platform and
 * whether to warn. ApplyWindowSystemChoice then writes that choice into the environment, which Qt
 * reads once the application is created.
 */
#include "platform/window_system_choice.h"

#include <cstdio>

WindowSystemChoice ChooseWindowSystem(const QString &qtPlatform, const QString &waylandDisplay,
                                      const QString &x11Display)
{
    // A platform the user set (not blank) always wins, and outside a Wayland session nothing
    // changes.
    if (!qtPlatform.trimmed().isEmpty() || waylandDisplay.isEmpty())
        return {};
    // DISPLAY set inside Wayland means XWayland is there to run on.
    if (!x11Display.isEmpty())
        return {QStringLiteral("xcb"), {}};
    // Qt keeps its own platform here and only the notice is printed.
    return {{}, QStringLiteral("qinglan-player: no XWayland in this Wayland session; window "
                               "positions and docking will not hold")};
}

void ApplyWindowSystemChoice()
{
    const WindowSystemChoice choice = ChooseWindowSystem(qEnvironmentVariable("QT_QPA_PLATFORM"),
                                                         qEnvironmentVariable("WAYLAND_DISPLAY"),
                                                         qEnvironmentVariable("DISPLAY"));
    // Set only when a platform was chosen, so a value the user set is never overwritten.
    if (!choice.platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", choice.platform.toLatin1());
    if (!choice.notice.isEmpty())
        std::fprintf(stderr, "%s\n", choice.notice.toLocal8Bit().constData());
}
