/*
 * Maps the player host's numeric state to a playback status and polls it on each StateTimer tick
 * of the main window. Poll records the host's open count as the track, emits statusChanged only
 * when the mapped status differs from the last one, and emits polled on every call.
 */
#include "app/playback_watch.h"

#include "app/main_window.h"
#include "platform/interval_timer.h"

PlaybackStatus StatusOf(PlayerState state, const QString &streamStatus)
{
    switch (state) {
    case 1:
    case 3:
        return PlaybackStatus::Playing;
    case 5:
        return streamStatus == QLatin1String("NetStream.Play.Failed") ? PlaybackStatus::Stopped
                                                                      : PlaybackStatus::Playing;
    case 2:
        return PlaybackStatus::Paused;
    default:
        return PlaybackStatus::Stopped;
    }
}

PlaybackWatch::PlaybackWatch(MainWindow &window) : QObject(&window), m_window(window)
{
    connect(window.StateTimer(), &IntervalTimer::tick, this, &PlaybackWatch::Poll);
}

void PlaybackWatch::Poll()
{
    FlashHost &host = m_window.Host();
    const PlayerState state = host.State();
    // The stream status is queried only in state 5, the one state in which StatusOf reads it.
    const PlaybackStatus status = StatusOf(state, state == 5 ? host.QueryStreamStatus() : QString());
    m_track = host.OpenCount();
    if (status != m_status) {
        m_status = status;
        emit statusChanged(status);
    }
    emit polled();
}
