#pragma once
// What the desktop is told about playback: playing, paused or stopped, and which address.
// Read from the player host at every StateTimer tick (the movie raises no events), and at
// once after a command from the desktop.

#include "player/flash_host.h"

#include <QObject>
#include <QString>

class MainWindow;

enum class PlaybackStatus { Stopped, Playing, Paused };

// States 1, 3 and 5 play, 2 is paused, 0 and 4 are stopped; a play that failed (state 5
// with the stream's "NetStream.Play.Failed") is stopped, not playing.
PlaybackStatus StatusOf(PlayerState state, const QString &streamStatus);

class PlaybackWatch : public QObject {
    Q_OBJECT

public:
    explicit PlaybackWatch(MainWindow &window);

    PlaybackStatus Status() const { return m_status; }
    // The play the status belongs to: the host's count of opened addresses (0: none yet).
    quint64 Track() const { return m_track; }

    // Reads the host; emits statusChanged when the status changed, then polled.
    void Poll();

signals:
    void statusChanged(PlaybackStatus status);
    void polled();

private:
    MainWindow &m_window;
    PlaybackStatus m_status = PlaybackStatus::Stopped;
    quint64 m_track = 0;
};
