#pragma once
// The menu commands that open the secondary windows, and the docking of the mobile
// browser beside the main window.

class MainWindow;
class FlashHost;
class QWidget;

// Connects the secondary-window menu items of window's menu and its moved signal. Each
// secondary window exists at most once; opening an open one brings it forward.
void InstallSecondaryWindowCommands(MainWindow &window, FlashHost &host);

// The side windows' places in the row beside the main window (SideWindowDock): the mobile
// browser first, at MainWindow.left + MainWindow.width − 50 and MainWindow.top + 70, the play
// list after it. No effect while the mobile window is not open (it is docked again when
// opened).
inline constexpr int MobileDockRank = 0;
inline constexpr int MobileOverMainEdge = 50;
inline constexpr int PlaylistDockRank = 1;
void DockMobileWindow();

// The open mobile browser window, or null.
QWidget *CurrentMobileWindow();
