#pragma once
// MainWindow on the desktop's session bus: its media controls, and the screensaver held
// off while a video plays. Without a session bus the program runs as before, silently.

class MainWindow;

void InstallDesktopIntegration(MainWindow &window);
