#pragma once
// The commands for watching comfortably: the subtitle, sound track and speed submenus,
// screenshots, playing from the start, frame steps, and their keys. Each goes to the
// playing stream's features; the submenus list the tracks the stream reports as they open.

#include "player/stream_features.h"

#include <QObject>
#include <QString>
#include <QStringList>

class FlashHost;
class PlaybackSession;
class QMenu;
class QWidget;

class WatchingCommands : public QObject {
    Q_OBJECT

public:
    static constexpr double SpeedStep = 0.25;
    static constexpr double SubtitleStep = 0.1;

    // menu holds the items (see context_menu.h); window takes the keys and is the parent
    // of the file dialog.
    WatchingCommands(FlashHost &host, PlaybackSession &session, QMenu *menu, QWidget *window);
    // The window is going, before the player host: the playing video's position is kept
    // while its picture still is.
    ~WatchingCommands() override;

    // Connects the menu items and the keys; the status line hears of resumed videos.
    void Connect();

    // Null while the movie runs no stream.
    StreamFeatures *Features() const;

    void SetSpeed(double speed);
    // By steps within the speeds the stream takes.
    void StepSpeed(int steps);
    // Writes the picture to ScreenshotFolder(); the status line tells where, or why not.
    void TakeScreenshot();
    void LoadSubtitleFile();
    // Dropped files that are all subtitles join the playing video: true when taken.
    bool AddDroppedSubtitles(const QStringList &paths);

    // Keeps the playing video's resume position now: the program is ending.
    void KeepPosition();

    // qinglan-player in the desktop's Pictures folder (as user-dirs.dirs names it).
    static QString ScreenshotFolder();

signals:
    // A note for the status line, shown for ms in place of the time.
    void noted(const QString &text, int ms);

private:
    void FillTrackMenu(QMenu *menu, TrackKind kind);
    void MarkSpeed();
    void Note(const QString &text);

    FlashHost &m_host;
    PlaybackSession &m_session;
    QMenu *m_menu;
    QWidget *m_window;
};
