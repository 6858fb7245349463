/*
 * The frameless main window. The constructor builds the form, timers, drop target, menu, tray and
 * dragger, then the playback objects in dependency order: the session on the host, the queue on
 * the session, then commands and timers on both. OnCreated places host, logo and bars and creates
 * the secondary-window and queue commands; key bindings and the watching commands come after. Full
 * screen is a layout recognised only by the window sitting at its screen's top-left, with black
 * replacing the colour-key background. ConnectToDesktop is a separate later call, and every exit
 * path ends in EndProgram.
 */
#include "app/main_window.h"

#include "assets/builtin_addresses.h"
#include "app/context_menu.h"
#include "app/desktop_integration.h"
#include "app/dropped_files.h"
#include "app/key_bindings.h"
#include "app/layout.h"
#include "app/media_controls.h"
#include "app/playback_commands.h"
#include "app/playback_session.h"
#include "app/status_texts.h"
#include "app/program_icon.h"
#include "app/queue_commands.h"
#include "app/queue_player.h"
#include "app/secondary_window_commands.h"
#include "app/status_timers.h"
#include "app/watching_commands.h"
#include "platform/interval_timer.h"
#include "platform/multi_function_bar.h"
#include "platform/screen_saver_inhibitor.h"
#include "platform/skinned_message_box.h"
#include "platform/tray_icon.h"
#include "platform/url_drop_target.h"
#include "platform/window_dragger.h"
#include "player/flash_control.h"
#include "player/flash_host.h"
#include "skin/crystal/crystal_skin.h"
#include "ui_main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace {

// The background fill of the normal layout; full screen swaps it for black.
const QColor ColorKey(0xFF, 0x00, 0xFF);

// The screen the window is on (the primary one before it is shown).
const QScreen *ScreenOf(const QWidget *window)
{
    // screen() is null until the window is placed; the primary screen may itself be null.
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

QRect ScreenGeometry(const QWidget *window)
{
    const QScreen *screen = ScreenOf(window);
    // With no screen at all, a 1024 x 768 rectangle at the origin stands in.
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

int BottomReservedHeight(const QWidget *window)
{
    const QScreen *screen = ScreenOf(window);
    // No screen means nothing is reserved.
    return screen ? MainLayout::BottomReservedHeight(screen->geometry(), screen->availableGeometry()) : 0;
}

IntervalTimer *MakeTimer(const char *name, int interval, QObject *parent)
{
    auto *timer = new IntervalTimer(interval, parent);
    timer->setObjectName(QString::fromLatin1(name));
    return timer;
}

}  // namespace

MainWindow::MainWindow(FlashHost &host, FlashControl &logo, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      m_ui(std::make_unique<Ui::MainWindow>()),
      m_host(host),
      m_logo(logo),
      m_background(QStringLiteral(":/assets/main/background.bmp")),
      m_backgroundColor(ColorKey)
{
    m_ui->setupUi(this);
    setWindowIcon(ProgramIcon());
    // paintEvent fills the whole rectangle, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);

    QFont font = StatusLabel()->font();
    // Listed in order of preference; the first installed family is used.
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"),
                      QStringLiteral("WenQuanYi Zen Hei")});
    font.setPixelSize(16);
    font.setBold(true);
    StatusLabel()->setFont(font);
    // Created disabled, so clicks go through to the window (drag-anywhere); its text keeps
    // the readable colour of an enabled label.
    QPalette palette = StatusLabel()->palette();
    // The same colour for all three groups, including Disabled, which the label is in.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, QColor(0xd8, 0xde, 0xe6));
    StatusLabel()->setPalette(palette);

    m_progressTimer = MakeTimer("ProgressTimer", ProgressInterval, this);
    m_idleTimer = MakeTimer("IdleTimer", IdleInterval, this);
    m_stateTimer = MakeTimer("StateTimer", StateInterval, this);
    m_dropTarget = new UrlDropTarget(this);
    m_dropTarget->setObjectName(QStringLiteral("UrlDropTarget"));
    m_contextMenu = BuildContextMenu(this);
    m_tray = new TrayIcon(this);
    m_tray->setObjectName(QStringLiteral("TrayIcon"));
    m_dragger = new WindowDragger(this);

    // The session needs the host, the queue needs the session, and the commands need both. Connect
    // is called only once each object exists.
    m_session = std::make_unique<PlaybackSession>(m_host);
    m_queue = std::make_unique<QueuePlayer>(*m_session);
    connect(m_queue.get(), &QueuePlayer::nothingToPlay, this,
            [this] { StatusLabel()->setText(CannotPlayText()); });
    m_commands = std::make_unique<PlaybackCommands>(m_host, *m_session, *m_queue, m_contextMenu, SeekBar(),
                                                    VolumeBar(), StatusLabel(), m_progressTimer, this);
    m_commands->Connect();
    m_timers = std::make_unique<StatusTimers>(m_host, m_logo, *m_session, m_contextMenu, SeekBar(), StatusLabel(),
                                              m_progressTimer, m_idleTimer, m_stateTimer);
    m_timers->Connect();

    connect(MenuItem("FullScreenItem"), &QAction::triggered, this, &MainWindow::ToggleFullScreen);
    connect(MenuItem("TopmostItem"), &QAction::triggered, this, &MainWindow::ToggleTopmost);
    connect(MenuItem("ExitItem"), &QAction::triggered, this, &MainWindow::ConfirmExit);
    connect(m_tray, &TrayIcon::rightClicked, this, &MainWindow::PopUpMenuFromTray);

    m_watching = std::make_unique<WatchingCommands>(m_host, *m_session, m_contextMenu, this);
    // Notes from the watching commands are shown by the status timers.
    connect(m_watching.get(), &WatchingCommands::noted, m_timers.get(), &StatusTimers::ShowNote);
    connect(m_dropTarget, &UrlDropTarget::dropped, m_commands.get(), &PlaybackCommands::PlayDroppedLink);
    // Subtitle files join the playing video; anything else becomes the play queue.
    connect(m_dropTarget, &UrlDropTarget::filesDropped, m_commands.get(), [this](const QStringList &paths) {
        // Dropped items replace what plays (PlayItems), whereas drops on the list append to the
        // queue.
        RouteDroppedFiles(paths, *m_watching, [this](const QStringList &items) { m_commands->PlayItems(items); });
    });

    // Must precede InstallKeyBindings, which looks up the video area through the host's
    // HostWindow, set up by Init.
    OnCreated();
    InstallKeyBindings(*this, m_contextMenu, m_host, [this] {
        if (IsFullScreenLayout())
            ToggleFullScreen();
    });
    m_watching->Connect();
}

MainWindow::~MainWindow() = default;

void MainWindow::ConnectToDesktop()
{
    // Install may return null, and the connections are made only when it does not.
    m_mediaControls = MediaControls::Install(m_host, *m_session, *m_queue, *m_commands, *m_watching, VolumeBar());
    if (m_mediaControls) {
        connect(m_mediaControls.get(), &MediaControls::raiseRequested, this, &MainWindow::BringForward);
        // The window system's close: the orderly end, without the menu's question.
        connect(m_mediaControls.get(), &MediaControls::quitRequested, this, &QWidget::close);
    }
    // Null without a session bus; the window then runs without it.
    m_screenSaver = HoldOffScreenSaver(*m_session);
}

void MainWindow::OnCreated()
{
    // The video rectangle comes from the form's current size, before the window is moved.
    const QRect video = MainLayout::VideoRect(width(), height());
    m_host.Init(this, video.x(), video.y(), video.width(), video.height(),
                [this](int, int, int) { PopUpMenuAtCursor(); });
    m_session->Attach();
    m_commands->InitVolume();
    m_dropTarget->Register(this);
    ApplyCrystalSkin(this, 7, 1);
    MakeColorKeyed(this);

    // Centred on its screen. The size recorded next is what LeaveFullScreen restores.
    move(MainLayout::CentredPosition(ScreenGeometry(this), size()));
    m_normalWidth = width();
    m_normalHeight = height();
    StatusLabel()->setGeometry(
        MainLayout::StatusPlacement(width(), height(), StatusLabel()->height()));
    m_tray->Show(ProgramIcon(), tr("青岚播放器V1.0"));

    // The logo takes the same rectangle as the video.
    const QRect logo = MainLayout::VideoRect(width(), height());
    m_logo.Create(this, logo.x(), logo.y(), logo.width(), logo.height());
    m_logo.SetMovie(BuiltinAddresses::LogoMovieUrl);

    // Volume starts at 50 on the bar.
    VolumeBar()->SetPosition(50);
    VolumeBar()->move(MainLayout::VolumeBarPosition(width(), height(), VolumeBar()->height()));
    PlaceSeekBarNormally();

    m_secondaryWindows = std::make_unique<SecondaryWindowCommands>(m_host, m_contextMenu, *this);
    connect(m_secondaryWindows.get(), &SecondaryWindowCommands::playRefused, this,
            [this] { StatusLabel()->setText(CannotPlayText()); });
    m_secondaryWindows->Connect();
    m_queueCommands = std::make_unique<QueueCommands>(*m_queue, m_contextMenu, *this);
    // Subtitle files dropped on the list join the playing video; the rest joins the queue.
    connect(m_queueCommands.get(), &QueueCommands::filesDropped, m_queueCommands.get(), [this](const QStringList &paths) {
        RouteDroppedFiles(paths, *m_watching, [this](const QStringList &items) { m_queue->AppendItems(items); });
    });
    m_queueCommands->Connect();
}

MultiFunctionBar *MainWindow::SeekBar() const
{
    return m_ui->SeekBar;
}

MultiFunctionBar *MainWindow::VolumeBar() const
{
    return m_ui->VolumeBar;
}

PlaylistWindow *MainWindow::Playlist() const
{
    // Valid only after OnCreated has created m_queueCommands.
    return m_queueCommands->List();
}

QLabel *MainWindow::StatusLabel() const
{
    return m_ui->StatusLabel;
}

QAction *MainWindow::MenuItem(const char *objectName) const
{
    return FindMenuItem(m_contextMenu, objectName);
}

bool MainWindow::IsMovable() const
{
    return m_dragger->IsEnabled();
}

bool MainWindow::IsTopmost() const
{
    // Reads the widget's flags, which ToggleTopmost keeps in step with the native window.
    return windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void MainWindow::SetMovable(bool movable)
{
    m_dragger->SetEnabled(movable);
}

void MainWindow::PlaceSeekBarNormally()
{
    SeekBar()->setGeometry(MainLayout::SeekBarPlacement(width(), height(), SeekBar()->height()));
}

bool MainWindow::IsFullScreenLayout() const
{
    // Compares against the current screen, so after a screen change the window may no longer count
    // as full screen.
    return MainLayout::IsFullScreenPosition(pos(), ScreenGeometry(this));
}

void MainWindow::ToggleFullScreen()
{
    // Full screen is recognised by position alone.
    if (IsFullScreenLayout()) {
        // Leaving: layout first, then the seek bar, then the label shown. Entering hides the label
        // before resizing.
        LeaveFullScreen();
        PlaceSeekBarNormally();
        StatusLabel()->setVisible(true);
    } else {
        StatusLabel()->setVisible(false);
        EnterFullScreen();
        // The seek bar spans the screen's width just above the reserved bottom area.
        SeekBar()->setGeometry(MainLayout::FullScreenSeekBarPlacement(
            ScreenGeometry(this).size(), BottomReservedHeight(this), SeekBar()->height()));
    }
}

void MainWindow::EnterFullScreen()
{
    // Dragging is disabled so the window stays at the corner that marks full screen.
    SetMovable(false);
    const QRect screen = ScreenGeometry(this);
    move(screen.topLeft());
    resize(screen.size());
    const QRect video = MainLayout::FullScreenVideoRect(screen.size());
    m_host.Move(video.x(), video.y(), video.width(), video.height());
    // Black replaces the colour key, and update() repaints with it.
    m_backgroundColor = Qt::black;
    update();
    StatusLabel()->setGeometry(
        MainLayout::FullScreenStatusPlacement(width(), height(), StatusLabel()->height()));
    RefreshColorKey(this);
}

void MainWindow::LeaveFullScreen()
{
    m_backgroundColor = ColorKey;
    update();
    // Restores the size recorded in OnCreated and recentres; the earlier position is not kept.
    resize(m_normalWidth, m_normalHeight);
    move(MainLayout::CentredPosition(ScreenGeometry(this), size()));
    const QRect video = MainLayout::VideoRect(width(), height());
    m_host.Move(video.x(), video.y(), video.width(), video.height());
    SetMovable(true);
    StatusLabel()->setGeometry(
        MainLayout::StatusPlacement(width(), height(), StatusLabel()->height()));
    RefreshColorKey(this);
}

void MainWindow::ToggleTopmost()
{
    const bool topmost = !IsTopmost();
    // Told to the window system directly: re-creating the window would hide it.
    overrideWindowFlags(windowFlags().setFlag(Qt::WindowStaysOnTopHint, topmost));
    if (QWindow *handle = windowHandle())
        handle->setFlag(Qt::WindowStaysOnTopHint, topmost);
    // The caption names the new state.
    MenuItem("TopmostItem")->setText(topmost ? tr("窗口已置顶") : tr("窗口非置顶"));
}

void MainWindow::BringForward()
{
    // Only the minimized bit is cleared; maximized or full-screen state stays.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void MainWindow::ConfirmExit()
{
    const int answer = SkinnedMessageBox(this, tr("您确定要退出青岚播放器？"),
                                         BoxStyle::YesNo | BoxStyle::IconExclamation,
                                         tr("温馨提示"));
    // Any answer but Yes keeps the player running.
    if (answer == BoxResult::Yes)
        EndProgram();
}

void MainWindow::EndProgram()
{
    m_tray->Remove();
    // The tray icon goes and the watching position is kept before the loop ends.
    m_watching->KeepPosition();
    // The shutdown sequence runs as the application's event loop returns.
    QCoreApplication::exit(0);
}

void MainWindow::PopUpMenuAtCursor()
{
    // Pops 3 pixels below and right of the cursor.
    m_contextMenu->popup(QCursor::pos() + QPoint(3, 3));
}

void MainWindow::PopUpMenuFromTray()
{
    raise();
    activateWindow();
    // The menu's top-right corner sits near the cursor. Polishing first makes sizeHint final.
    // Cursor (1000, 700) with a 200-wide menu gives (795, 695).
    const QPoint anchor = QCursor::pos() - QPoint(5, 5);
    m_contextMenu->ensurePolished();
    m_contextMenu->popup(QPoint(anchor.x() - m_contextMenu->sizeHint().width(), anchor.y()));
}

void MainWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The whole rectangle is filled, as WA_OpaquePaintEvent requires.
    painter.fillRect(rect(), m_backgroundColor);
    if (!m_background.isNull()) {
        // Centred, as the template draws its picture; int() truncates toward zero.
        const int left = int(width() / 2.0 - m_background.width() / 2.0);
        const int top = int(height() / 2.0 - m_background.height() / 2.0);
        painter.drawImage(left, top, m_background);
    }
}

void MainWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // Emitted after the base handling, once pos() holds the new position.
    emit windowMoved();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Closed by the window system (taskbar, window manager): the same orderly end as the
    // menu's exit, without the question.
    event->ignore();
    EndProgram();
}
