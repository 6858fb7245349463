#pragma once
// Which Qt platform the program runs on. Its windows are placed, shaped and docked by
// absolute position, which native Wayland does not allow: in a Wayland session it runs on
// X11 through XWayland unless the user chose a platform.

#include <QString>

struct WindowSystemChoice {
    QString platform;  // the QT_QPA_PLATFORM to set; empty: leave Qt's own choice
    QString notice;    // one line for standard error; empty: say nothing
};

// From the values of QT_QPA_PLATFORM, WAYLAND_DISPLAY and DISPLAY (empty when unset).
WindowSystemChoice ChooseWindowSystem(const QString &qtPlatform, const QString &waylandDisplay,
                                      const QString &x11Display);

// Reads the environment, sets QT_QPA_PLATFORM and prints the notice as chosen. Before the
// QApplication exists.
void ApplyWindowSystemChoice();
