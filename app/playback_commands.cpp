/*
 * Implements the main window's playback commands. Connect wires named menu actions and the seek
 * and volume bars to member handlers; each handler either hands addresses to the queue player or
 * makes a call on the player host. The volume bar's positionChanged is what sets the host's
 * volume, so the volume commands only move the bar, and m_volumeLevel is read back from it. A
 * dropped link must pass the marker and web-address checks, then a check that it does not reach
 * this machine, before it is queued.
 */
#include "app/playback_commands.h"

#include "assets/builtin_addresses.h"
#include "app/context_menu.h"
#include "app/queue_player.h"
#include "app/status_texts.h"
#include "app/status_timers.h"
#include "platform/file_or_folder_dialog.h"
#include "platform/input_box.h"
#include "platform/interval_timer.h"
#include "platform/multi_function_bar.h"
#include "platform/skinned_message_box.h"
#include "player/flash_host.h"
#include "app/playback_session.h"
#include "windows/media_address.h"
#include "windows/this_machine_address.h"

#include <QAction>
#include <QApplication>
#include <QLabel>

namespace {

// Only a dropped text holding this exact, case-sensitive marker is taken for a playable link.
const QString PlayableLinkMarker = QStringLiteral("3gphd");

}  // namespace

PlaybackCommands::PlaybackCommands(FlashHost &host, PlaybackSession &session, QueuePlayer &queue, QMenu *menu,
                                   MultiFunctionBar *seekBar, MultiFunctionBar *volumeBar, QLabel *statusLabel,
                                   IntervalTimer *progressTimer, QWidget *window)
    : m_host(host),
      m_session(session),
      m_queue(queue),
      m_menu(menu),
      m_seekBar(seekBar),
      m_volumeBar(volumeBar),
      m_statusLabel(statusLabel),
      m_progressTimer(progressTimer),
      m_window(window)
{
}

void PlaybackCommands::Connect()
{
    // A menu item FindMenuItem does not find is skipped, so that command simply has no menu entry.
    // Calling Connect twice would connect every handler twice.
    const auto onItem = [this](const char *name, void (PlaybackCommands::*command)()) {
        if (QAction *item = FindMenuItem(m_menu, name))
            connect(item, &QAction::triggered, this, command);
    };
    onItem("OpenFileItem", &PlaybackCommands::OpenLocalFile);
    onItem("OpenUrlItem", &PlaybackCommands::OpenAddress);
    onItem("PlayPauseItem", &PlaybackCommands::TogglePlay);
    onItem("StopItem", &PlaybackCommands::Stop);
    onItem("VolumeUpItem", &PlaybackCommands::VolumeUp);
    onItem("VolumeDownItem", &PlaybackCommands::VolumeDown);
    onItem("MuteItem", &PlaybackCommands::Mute);
    onItem("PropertiesItem", &PlaybackCommands::ShowProperties);

    connect(m_volumeBar, &MultiFunctionBar::positionChanged, this,
            [this](int position, bool) { m_host.SetVolume(position); });

    MultiFunctionBar *seek = m_seekBar;
    // The step signal arrives before the bar moves: the handler adds the step itself.
    connect(seek, &MultiFunctionBar::stepBack, this, [this, seek] {
        m_host.Seek(seek->Position() - seek->Step());
    });
    connect(seek, &MultiFunctionBar::stepForward, this, [this, seek] {
        m_host.Seek(seek->Position() + seek->Step());
    });
    connect(seek, &MultiFunctionBar::positionChanged, this,
            [this](int, bool byUser) { SeekOnMove(byUser); });
    connect(seek, &MultiFunctionBar::leftButtonPressed, this, &PlaybackCommands::TogglePlay);
}

void PlaybackCommands::InitVolume()
{
    // The host and m_volumeLevel start from the same position of the bar.
    m_volumeLevel = m_volumeBar->Position();
    m_host.SetVolume(m_volumeLevel);
}

void PlaybackCommands::OpenLocalFile()
{
    const QStringList paths =
        BrowseForFilesOrFolders(QApplication::activeWindow(), tr("请选择媒体文件！"));
    // An empty list, nothing chosen, leaves the queue as it was.
    if (!paths.isEmpty())
        m_queue.PlayItems(paths);
}

void PlaybackCommands::OpenAddress()
{
    // The input box starts filled with the built-in default video address.
    const QString address =
        InputBox(QApplication::activeWindow(), tr("请输入您要播放的URL地址"),
                 tr("温馨提示"), BuiltinAddresses::DefaultVideoUrl());
    if (!address.isEmpty())
        m_queue.PlayItems({address});
}

void PlaybackCommands::PlayDroppedLink(const QString &text)
{
    // A web page writes the drag data itself: a dropped link is web content, and never
    // makes the player fetch from the user's own machine.
    if (!text.contains(PlayableLinkMarker, Qt::CaseSensitive) || !IsWebStreamAddress(text)) {
        m_statusLabel->setText(CannotPlayText());
        return;
    }
    // The answer comes through the callback, which holds its own copy of text; only an address
    // that does not reach this machine is played, any other gets the same refusal text as a failed
    // check above.
    CheckWebAddressReachesThisMachine(text, this, [this, text](bool local) {
        if (local)
            m_statusLabel->setText(CannotPlayText());
        else
            PlayDroppedWebLink(text);
    });
}

void PlaybackCommands::PlayDroppedWebLink(const QString &text)
{
    m_queue.PlayItems({text});
    // The status line shows the host's time text at once, and the progress timer is set to its
    // progress interval so the line keeps updating.
    m_statusLabel->setText(TimeTextPrefix() + m_host.QueryTimeText());
    m_progressTimer->SetInterval(StatusTimers::ProgressInterval);
}

void PlaybackCommands::PlayItems(const QStringList &items)
{
    m_queue.PlayItems(items);
}

void PlaybackCommands::TogglePlay()
{
    m_host.TogglePlay();
}

void PlaybackCommands::Stop()
{
    m_host.Stop();
}

void PlaybackCommands::MoveVolumeBar(int delta)
{
    MultiFunctionBar *volume = m_volumeBar;
    // The bar keeps its position within its range, so the level is read back rather than computed:
    // at 98, VolumeUp asks for 103 and stores what the bar kept.
    volume->SetPosition(volume->Position() + delta);
    m_volumeLevel = volume->Position();
}

void PlaybackCommands::VolumeUp()
{
    MoveVolumeBar(VolumeStep);
}

void PlaybackCommands::VolumeDown()
{
    MoveVolumeBar(-VolumeStep);
}

void PlaybackCommands::Mute()
{
    // Only the bar moves here; m_volumeLevel is not updated and still holds the level from before.
    m_volumeBar->SetPosition(0);
}

void PlaybackCommands::ShowProperties()
{
    // The bridge's own reply: this box shows the address as the movie holds it.
    const QString address = m_host.QueryUrl();
    // A web page's video shows the page's title above its address.
    const QString title = m_session.Title();
    QString text = title.isEmpty() ? address : title + QLatin1Char('\n') + address;
    // The item's place in the play queue, when what plays is one of several.
    const PlayQueue &queue = m_queue.Queue();
    // The position line appears only while a queue item plays and the queue has more than one:
    // playing row 2 of 5 shows 3/5.
    if (queue.Current() >= 0 && queue.Count() > 1)
        text += QLatin1Char('\n') + tr("播放列表：%1/%2").arg(queue.Current() + 1).arg(queue.Count());
    SkinnedMessageBox(m_window, text, BoxStyle::IconInformation, tr("视频属性"));
}

void PlaybackCommands::SeekOnMove(bool byUser)
{
    if (!byUser)
        return;
    // In state 1, which StatusOf counts as playing, a user move does not seek.
    if (m_host.State() == 1)
        return;
    // In any other state the seek is followed by TogglePlay, so a seek made there also toggles
    // playback.
    m_host.Seek(m_seekBar->Position());
    m_host.TogglePlay();
}
