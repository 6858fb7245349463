#pragma once
// MainWindow: the borderless, skinned frame of the player with the video area, SeekBar,
// StatusLabel and VolumeBar, the three status timers, the link drop target, the tray icon
// and ContextMenu with every command.

#include "app/status_timers.h"

#include <QColor>
#include <QImage>
#include <QWidget>
#include <memory>

class FlashControl;
class FlashHost;
class IntervalTimer;
class MediaControls;
class MultiFunctionBar;
class PlaybackCommands;
class PlaybackSession;
class PlaylistWindow;
class QAction;
class QLabel;
class QMenu;
class QueueCommands;
class QueuePlayer;
class ScreenSaverInhibitor;
class SecondaryWindowCommands;
class TrayIcon;
class UrlDropTarget;
class WatchingCommands;
class WindowDragger;

namespace Ui {
class MainWindow;
}

class MainWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int ProgressInterval = StatusTimers::ProgressInterval;
    static constexpr int IdleInterval = StatusTimers::IdleInterval;
    static constexpr int StateInterval = StatusTimers::StateInterval;

    // Creates the window from its template and runs its created handler: the player host
    // is initialised inside it and the logo control created over the video area.
    MainWindow(FlashHost &host, FlashControl &logo, QWidget *parent = nullptr);
    ~MainWindow() override;

    FlashHost &Host() const { return m_host; }
    FlashControl &Logo() const { return m_logo; }
    MultiFunctionBar *SeekBar() const;
    MultiFunctionBar *VolumeBar() const;
    QLabel *StatusLabel() const;
    IntervalTimer *ProgressTimer() const { return m_progressTimer; }
    IntervalTimer *IdleTimer() const { return m_idleTimer; }
    IntervalTimer *StateTimer() const { return m_stateTimer; }
    UrlDropTarget *DropTarget() const { return m_dropTarget; }
    QMenu *ContextMenu() const { return m_contextMenu; }
    TrayIcon *Tray() const { return m_tray; }
    PlaybackSession &Session() const { return *m_session; }
    PlaybackCommands &Commands() const { return *m_commands; }
    QueuePlayer &Queue() const { return *m_queue; }
    const StatusTimers &Timers() const { return *m_timers; }
    StatusTimers &Timers() { return *m_timers; }
    WatchingCommands &Watching() const { return *m_watching; }
    SecondaryWindowCommands &SecondaryWindows() const { return *m_secondaryWindows; }
    // The open playlist window, or null.
    PlaylistWindow *Playlist() const;
    // The ContextMenu item with that objectName (see context_menu.h); null when none.
    QAction *MenuItem(const char *objectName) const;

    // Size at creation, restored when leaving full screen.
    int NormalWidth() const { return m_normalWidth; }
    int NormalHeight() const { return m_normalHeight; }

    // Full screen is told by position alone (see MainLayout::IsFullScreenPosition).
    bool IsFullScreenLayout() const;
    bool IsMovable() const;
    bool IsTopmost() const;
    QColor BackgroundColor() const { return m_backgroundColor; }

    // Menu commands of the window itself.
    void ToggleFullScreen();
    void EnterFullScreen();
    void LeaveFullScreen();
    void ToggleTopmost();
    // Shown, restored if minimised, raised and activated: a later start asked for the player.
    void BringForward();
    // Asks "您确定要退出青岚播放器？"; on Yes removes the tray icon and ends the program
    // with code 0.
    void ConfirmExit();

    // The media controls on the session bus and the screensaver held off while a video
    // plays; nothing without a session bus.
    void ConnectToDesktop();

    // ContextMenu at the cursor + (3, 3): a right click inside the window.
    void PopUpMenuAtCursor();
    // ContextMenu right-aligned at the cursor − (5, 5), window brought forward: the tray icon.
    void PopUpMenuFromTray();

signals:
    void windowMoved();

protected:
    void paintEvent(QPaintEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void OnCreated();
    void SetMovable(bool movable);
    void PlaceSeekBarNormally();
    void EndProgram();

    std::unique_ptr<Ui::MainWindow> m_ui;
    FlashHost &m_host;
    FlashControl &m_logo;
    IntervalTimer *m_progressTimer = nullptr;
    IntervalTimer *m_idleTimer = nullptr;
    IntervalTimer *m_stateTimer = nullptr;
    UrlDropTarget *m_dropTarget = nullptr;
    QMenu *m_contextMenu = nullptr;
    TrayIcon *m_tray = nullptr;
    WindowDragger *m_dragger = nullptr;
    // The parts, built in this order and destroyed in the reverse one, each given what it
    // uses; they talk to each other through the signals wired here.
    std::unique_ptr<PlaybackSession> m_session;
    std::unique_ptr<QueuePlayer> m_queue;
    std::unique_ptr<PlaybackCommands> m_commands;
    std::unique_ptr<StatusTimers> m_timers;
    std::unique_ptr<WatchingCommands> m_watching;
    std::unique_ptr<SecondaryWindowCommands> m_secondaryWindows;
    std::unique_ptr<QueueCommands> m_queueCommands;
    std::unique_ptr<MediaControls> m_mediaControls;
    std::unique_ptr<ScreenSaverInhibitor> m_screenSaver;
    QImage m_background;
    QColor m_backgroundColor;
    int m_normalWidth = 0;
    int m_normalHeight = 0;
};
