#pragma once
// The three status timers of the main window: StateTimer polls the player state and switches
// the other two; ProgressTimer copies position and duration to SeekBar and StatusLabel;
// IdleTimer starts the default video once when nothing has played. A play the user asked
// for that cannot play is told in StatusLabel until the next play starts; a video paused
// before it ever played shows its picture and its time, as any paused video does.

#include <QDeadlineTimer>
#include <QObject>
#include <QString>

#include "player/flash_host.h"

class FlashControl;
class IntervalTimer;
class MultiFunctionBar;
class PlaybackSession;
class QLabel;
class QMenu;

class StatusTimers : public QObject {
    Q_OBJECT

public:
    static constexpr int ProgressInterval = 1000;
    static constexpr int IdleInterval = 51000;
    static constexpr int StateInterval = 1000;

    // logo is collapsed once a video plays; menu holds the items enabled then.
    StatusTimers(FlashHost &host, FlashControl &logo, PlaybackSession &session, QMenu *menu,
                 MultiFunctionBar *seekBar, QLabel *statusLabel, IntervalTimer *progressTimer,
                 IntervalTimer *idleTimer, IntervalTimer *stateTimer);

    void Connect();

    void OnStateTick();
    void OnProgressTick();
    void OnIdleTick();
    // Shows text in StatusLabel for ms, in place of what the timers write there.
    void ShowNote(const QString &text, int ms);

private:
    void CollapseLogo();
    void EnablePlaybackItems();
    void OnStarted(quint64 token);
    // The failure told is the open now current's.
    bool PlayFailed() const;
    // StatusLabel gets text unless a note is being shown.
    void ShowStatus(const QString &text);
    QString SpeedText() const;

    FlashHost &m_host;
    FlashControl &m_logo;
    PlaybackSession &m_session;
    QMenu *m_menu;
    MultiFunctionBar *m_seekBar;
    QLabel *m_statusLabel;
    IntervalTimer *m_progressTimer;
    IntervalTimer *m_idleTimer;
    IntervalTimer *m_stateTimer;
    // Plays told apart by the host's count of opened addresses; 0 is none.
    quint64 m_failedOpen = 0;  // the failed play being told
    QString m_note;
    QDeadlineTimer m_noteShown{0};
};
