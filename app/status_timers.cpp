#include "app/status_timers.h"

#include "assets/builtin_addresses.h"
#include "app/context_menu.h"
#include "app/greeting_line.h"
#include "app/playback_session.h"
#include "app/status_texts.h"
#include "platform/interval_timer.h"
#include "platform/multi_function_bar.h"
#include "player/flash_control.h"
#include "player/flash_host.h"
#include "player/stream_features.h"

#include <QAction>
#include <QLabel>
#include <algorithm>

StatusTimers::StatusTimers(FlashHost &host, FlashControl &logo, PlaybackSession &session, QMenu *menu,
                           MultiFunctionBar *seekBar, QLabel *statusLabel, IntervalTimer *progressTimer,
                           IntervalTimer *idleTimer, IntervalTimer *stateTimer)
    : m_host(host),
      m_logo(logo),
      m_session(session),
      m_menu(menu),
      m_seekBar(seekBar),
      m_statusLabel(statusLabel),
      m_progressTimer(progressTimer),
      m_idleTimer(idleTimer),
      m_stateTimer(stateTimer)
{
}

void StatusTimers::Connect()
{
    connect(m_stateTimer, &IntervalTimer::tick, this, &StatusTimers::OnStateTick);
    connect(m_progressTimer, &IntervalTimer::tick, this, &StatusTimers::OnProgressTick);
    connect(m_idleTimer, &IntervalTimer::tick, this, &StatusTimers::OnIdleTick);
    connect(&m_session, &PlaybackSession::started, this, &StatusTimers::OnStarted);
    // A play that could not be opened, or broke off before any picture: told until another
    // address is opened or this one plays again. The default video fails silently.
    connect(&m_session, &PlaybackSession::failed, this, [this](quint64 token) {
        if (m_session.IsDefaultVideo(token))
            return;
        m_failedOpen = token;
        // A program write: it does not seek.
        m_seekBar->SetPosition(0);
    });
}

void StatusTimers::OnStateTick()
{
    const PlayerState state = m_host.State();
    if (state == 1) {
        m_progressTimer->SetInterval(ProgressInterval);
        m_idleTimer->SetInterval(0);
        CollapseLogo();
        EnablePlaybackItems();
        return;
    }
    m_progressTimer->SetInterval(0);
    if (state == 2 && m_session.HasStarted())
        OnProgressTick();  // paused: its picture stands, and so does its time
    else
        ShowStatus(PlayFailed() ? CannotPlayText() : GreetingLine());
}

bool StatusTimers::PlayFailed() const
{
    return m_failedOpen != 0 && m_session.Token() == m_failedOpen && m_session.Status() == PlaybackStatus::Stopped;
}

// The file has loaded: its picture is to be seen, even when it was paused before it played.
void StatusTimers::OnStarted(quint64 token)
{
    if (m_session.IsDefaultVideo(token))
        return;
    m_idleTimer->SetInterval(0);
    CollapseLogo();
    EnablePlaybackItems();
}

void StatusTimers::OnProgressTick()
{
    // A corrupt (negative) duration must not lower the bar's minimum for good.
    m_seekBar->SetMaximum(std::max(m_host.TotalSeconds(), m_seekBar->Minimum()));
    m_seekBar->SetPosition(m_host.PositionSeconds());
    ShowStatus(TimeTextPrefix() + m_host.QueryTimeText() + SpeedText());
}

void StatusTimers::ShowNote(const QString &text, int ms)
{
    m_note = text;
    m_noteShown.setRemainingTime(ms);
    m_statusLabel->setText(text);
}

void StatusTimers::ShowStatus(const QString &text)
{
    m_statusLabel->setText(m_noteShown.hasExpired() ? text : m_note);
}

// The speed, after the time, while it is not the normal one.
QString StatusTimers::SpeedText() const
{
    const StreamFeatures *features = StreamFeatures::Of(m_host.Control());
    const double speed = features ? features->speed() : 1.0;
    return qFuzzyCompare(speed, 1.0) ? QString() : QStringLiteral("  ") + tr("%1倍速").arg(speed);
}

void StatusTimers::OnIdleTick()
{
    m_idleTimer->SetInterval(0);
    CollapseLogo();
    EnablePlaybackItems();
    m_session.OpenDefaultVideo(BuiltinAddresses::DefaultVideoUrl());
}

void StatusTimers::CollapseLogo()
{
    // Collapsed, not destroyed: the logo is never shown again.
    m_logo.Move(0, 0, 0, 0);
}

void StatusTimers::EnablePlaybackItems()
{
    for (const char *name : {"FullScreenItem", "PropertiesItem"})
        if (QAction *item = FindMenuItem(m_menu, name))
            item->setEnabled(true);
}
