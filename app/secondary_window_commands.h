#pragma once
// The menu commands that open the secondary windows, and the docking of the mobile
// browser beside the main window.

#include "platform/single_window.h"
#include "windows/about_window.h"

#include <QObject>

class FlashHost;
class QMenu;
class QWidget;

// The side windows' places in the row beside the main window (SideWindowDock): the mobile
// browser first, at MainWindow.left + MainWindow.width − 50 and MainWindow.top + 70, the play
// list after it.
inline constexpr int MobileDockRank = 0;
inline constexpr int MobileOverMainEdge = 50;
inline constexpr int PlaylistDockRank = 1;

// The secondary windows of one main window. Each exists at most once; opening an open one
// brings it forward.
class SecondaryWindowCommands : public QObject {
    Q_OBJECT

public:
    // menu holds the items (see context_menu.h); mainWindow is the site browser's parent,
    // the mobile browser docks beside it and boxes are its children.
    SecondaryWindowCommands(FlashHost &host, QMenu *menu, QWidget &mainWindow);
    ~SecondaryWindowCommands() override;

    // Connects the secondary-window menu items.
    void Connect();

    // The open mobile browser window, or null.
    QWidget *MobileWindow() const { return m_mobileBrowser.Current(); }
    // Docks the mobile browser again; no effect while it is not open (it is docked again
    // when opened).
    void DockMobileWindow();

signals:
    // A browser refused to play a video.
    void playRefused();

private:
    QWidget *MakeBrowser(bool mobile);

    FlashHost &m_host;
    QMenu *m_menu;
    QWidget &m_mainWindow;
    SingleWindow<QWidget> m_siteBrowser;
    SingleWindow<QWidget> m_mobileBrowser;
    SingleWindow<AboutWindow> m_about;
};
