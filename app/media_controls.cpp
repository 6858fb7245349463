/*
 * Puts the player on the session bus through the MPRIS root and player adaptors, which hand each
 * bus call to the methods here; those methods turn the calls into the same playback, queue and
 * watching commands the menu uses. Install builds the object, then Register exports the adaptors
 * and claims a service name. The constructor ties SendChanges to the session, speed, volume-bar
 * and queue signals. SendChanges rebuilds the property set, compares it with m_told and announces
 * only the differences. Positions cross the bus in microseconds, while the host works in whole
 * seconds.
 */
#include "app/media_controls.h"

#include "app/mpris_player_adaptor.h"
#include "app/mpris_root_adaptor.h"
#include "app/mpris_uri.h"
#include "app/playback_commands.h"
#include "app/queue_player.h"
#include "app/watching_commands.h"
#include "platform/dbus_properties.h"
#include "platform/multi_function_bar.h"
#include "player/flash_host.h"
#include "player/stream_features.h"

#include <QCoreApplication>
#include <QTimer>
#include <QUrl>
#include <QtNumeric>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Interface named in each properties-changed announcement that SendChanges sends.
const QString PlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
// Track id used while no item has been opened (token 0); SetPosition refuses it.
const QString NoTrack = QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");
// Bus positions and lengths are microseconds and the host's are whole seconds, so every conversion
// multiplies or divides by this.
constexpr qint64 UsPerSecond = 1000000;
constexpr double VolumeBarPerUnit = 100.0;  // Volume 1.0 is VolumeBar at 100

bool IsLocalPath(const QString &address)
{
    return QUrl(address).scheme().size() <= 1;  // no scheme, or a drive letter
}

// Pairs each loop mode with its bus text; the first entry also serves as the fallback for a mode
// missing from the table.
const std::pair<LoopMode, QString> LoopStatuses[] = {
    {LoopMode::None, QStringLiteral("None")},
    {LoopMode::Track, QStringLiteral("Track")},
    {LoopMode::List, QStringLiteral("Playlist")},
};

// A local path becomes a fully encoded file URL, so a space turns into %20; any other address
// passes through unchanged.
QString UrlOf(const QString &address)
{
    return IsLocalPath(address) ? QUrl::fromLocalFile(address).toString(QUrl::FullyEncoded) : address;
}

}  // namespace

const QString MediaControls::ServiceName = QStringLiteral("org.mpris.MediaPlayer2.qinglan_player");
const QString MediaControls::ObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");

// Returns null when the bus is unreachable or Register fails; the unique_ptr then destroys the
// half-built object, and the caller goes on without media controls.
std::unique_ptr<MediaControls> MediaControls::Install(FlashHost &host, PlaybackSession &session, QueuePlayer &queue,
                                                      PlaybackCommands &commands, WatchingCommands &watching,
                                                      MultiFunctionBar *volumeBar)
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return nullptr;
    // Built with new because the constructor is private and only this member can reach it.
    std::unique_ptr<MediaControls> controls(
        new MediaControls(host, session, queue, commands, watching, volumeBar, bus));
    if (!controls->Register())
        return nullptr;
    return controls;
}

MediaControls::MediaControls(FlashHost &host, PlaybackSession &session, QueuePlayer &queue,
                             PlaybackCommands &commands, WatchingCommands &watching, MultiFunctionBar *volumeBar,
                             const QDBusConnection &bus)
    : m_host(host),
      m_session(session),
      m_queue(queue),
      m_commands(commands),
      m_watching(watching),
      m_volumeBar(volumeBar),
      m_bus(bus)
{
    // Both adaptors take this as parent, so they are deleted with the controls; they exist before
    // Register so registerObject has adaptors to export.
    new MprisRootAdaptor(this);
    m_player = new MprisPlayerAdaptor(this);
    // The desktop hears of each change as the session tells it.
    connect(&session, &PlaybackSession::statusChanged, this, &MediaControls::SendChanges);
    connect(&session, &PlaybackSession::opened, this, &MediaControls::SendChanges);
    connect(&session, &PlaybackSession::started, this, &MediaControls::SendChanges);
    connect(&session, &PlaybackSession::described, this, &MediaControls::SendChanges);
    // Speed is followed only when the session has a feature object now; one that appears later is
    // not connected here.
    if (StreamFeatures *features = session.Features())
        connect(features, &StreamFeatures::speedChanged, this, &MediaControls::SendChanges);
    connect(volumeBar, &MultiFunctionBar::positionChanged, this, &MediaControls::SendChanges);
    connect(&queue, &QueuePlayer::changed, this, &MediaControls::SendChanges);
}

bool MediaControls::Register()
{
    // The object is exported first, so the service name leads to a working object as soon as it is
    // taken.
    if (!m_bus.registerObject(ObjectPath, this, QDBusConnection::ExportAdaptors))
        return false;
    // A second player on the same bus (another user's runtime directory) takes an
    // instance name, as the media-control clients expect.
    if (m_bus.registerService(ServiceName)
        || m_bus.registerService(ServiceName + QStringLiteral(".instance%1").arg(QCoreApplication::applicationPid())))
        return true;
    // Without a name the object cannot be reached, so it is withdrawn and Install reports failure.
    m_bus.unregisterObject(ObjectPath);
    return false;
}

void MediaControls::Raise()
{
    emit raiseRequested();
}

void MediaControls::Quit()
{
    // The window system's close: the orderly end, without the menu's question.
    QTimer::singleShot(0, this, [this] { emit quitRequested(); });
}

void MediaControls::PlayPause()
{
    m_commands.TogglePlay();
}

// Playing, or Stopped with token 0, does nothing: toggling would pause, or would have nothing to
// play.
void MediaControls::Play()
{
    // Paused resumes; stopped plays the last item again, with all it carries (as the
    // menu's play/pause does).
    if (m_session.Status() == PlaybackStatus::Paused
        || (m_session.Status() == PlaybackStatus::Stopped && m_session.Token() > 0))
        PlayPause();
}

// Paused or Stopped does nothing, so Pause can never resume playback through the toggle.
void MediaControls::Pause()
{
    if (m_session.Status() == PlaybackStatus::Playing)
        PlayPause();
}

void MediaControls::Stop()
{
    m_commands.Stop();
}

// Example: at 30 s (30,000,000 µs) an offset of +10,000,000 gives 40 s; with a 35 s length that is
// past the end, so Next runs. An overflowing positive sum saturates and is treated the same way,
// or SeekTo drops it when the length is unknown.
void MediaControls::Seek(qint64 offsetUs)
{
    qint64 target = 0;
    // A sum beyond the range is beyond any end, or before the start.
    if (qAddOverflow(PositionUs(), offsetUs, &target))
        target = offsetUs > 0 ? std::numeric_limits<qint64>::max() : 0;
    target = std::max<qint64>(0, target);
    // A length of 0 means the duration is unknown, and then no end check is made.
    const qint64 length = qint64(m_host.TotalSeconds()) * UsPerSecond;
    // Past the end is the next track.
    if (length > 0 && target > length) {
        Next();
        return;
    }
    SeekTo(target);
}

void MediaControls::SetPosition(const QDBusObjectPath &track, qint64 positionUs)
{
    const qint64 length = qint64(m_host.TotalSeconds()) * UsPerSecond;
    // A track id from an earlier item no longer matches TrackId, so the call is ignored. Negative
    // positions, and positions past a known length, are ignored as well.
    if (track != TrackId() || track.path() == NoTrack || positionUs < 0 || (length > 0 && positionUs > length))
        return;
    SeekTo(positionUs);
}

void MediaControls::SeekTo(qint64 positionUs)
{
    // The host seeks to whole seconds in an int; a position past them is past any end.
    if (positionUs > qint64(std::numeric_limits<int>::max()) * UsPerSecond)
        return;
    // Rounds to the nearest second: 12,499,999 µs gives 12 and 12,500,000 µs gives 13. Seeked
    // reports the requested microseconds, not the rounded second.
    m_host.Seek(int((positionUs + UsPerSecond / 2) / UsPerSecond));
    emit m_player->Seeked(positionUs);
}

void MediaControls::OpenUri(const QString &uri)
{
    // An empty result means the URI gives nothing to play, and the call is ignored.
    const QString item = PlayableItemOfUri(uri);
    if (item.isEmpty())
        return;
    m_commands.PlayItems({item});
}

void MediaControls::Next()
{
    if (!CanGoNext())
        return;
    m_queue.PlayNext();
}

void MediaControls::Previous()
{
    if (!CanGoPrevious())
        return;
    m_queue.PlayPrevious();
}

bool MediaControls::CanGoNext() const
{
    // A negative row means there is no next item; Next checks the same test, so a refused call has
    // no effect.
    return m_queue.Queue().NextRow() >= 0;
}

bool MediaControls::CanGoPrevious() const
{
    return m_queue.Queue().PreviousRow() >= 0;
}

QString MediaControls::LoopStatusText() const
{
    const LoopMode mode = m_queue.Queue().Loop();
    for (const auto &[loop, text] : LoopStatuses)
        if (loop == mode)
            return text;
    // A mode missing from the table is reported as "None".
    return LoopStatuses[0].second;
}

void MediaControls::SetLoopStatus(const QString &status)
{
    // Only an exact, case-sensitive match changes the mode; other text leaves it as it was.
    for (const auto &[loop, text] : LoopStatuses)
        if (text == status)
            m_queue.Queue().SetLoop(loop);
}

QString MediaControls::PlaybackStatusText() const
{
    // Stopped falls through to the shared return below.
    switch (m_session.Status()) {
    case PlaybackStatus::Playing:
        return QStringLiteral("Playing");
    case PlaybackStatus::Paused:
        return QStringLiteral("Paused");
    case PlaybackStatus::Stopped:
        break;
    }
    return QStringLiteral("Stopped");
}

QDBusObjectPath MediaControls::TrackId() const
{
    // Each opened item gets its own id from its token; for example token 7 gives a path ending in
    // /track/7.
    if (m_session.Token() == 0)
        return QDBusObjectPath(NoTrack);
    return QDBusObjectPath(QStringLiteral("/cn/qinglan_player/track/%1").arg(m_session.Token()));
}

QVariantMap MediaControls::Metadata() const
{
    QVariantMap metadata{{QStringLiteral("mpris:trackid"), QVariant::fromValue(TrackId())}};
    const QString address = m_session.Address();
    // With no item or no address, only the track id is sent.
    if (m_session.Token() == 0 || address.isEmpty())
        return metadata;
    // A web page's title when it came with the video, else the name the play queue shows.
    const QString title = m_session.Title();
    metadata.insert(QStringLiteral("xesam:title"), title.isEmpty() ? PlayQueueItem::NameOf(address) : title);
    metadata.insert(QStringLiteral("xesam:url"), UrlOf(address));
    // The length is left out unless the host reports a positive duration; 90 s becomes 90,000,000.
    if (const int seconds = m_host.TotalSeconds(); seconds > 0)
        metadata.insert(QStringLiteral("mpris:length"), qint64(seconds) * UsPerSecond);
    return metadata;
}

qint64 MediaControls::PositionUs() const
{
    // A negative host position is reported as 0.
    return qint64(std::max(0, m_host.PositionSeconds())) * UsPerSecond;
}

double MediaControls::Volume() const
{
    // For example, the bar at 250 reads as 2.5.
    return m_volumeBar->Position() / VolumeBarPerUnit;
}

void MediaControls::SetVolume(double volume)
{
    // NaN or infinity cannot be clamped into a meaningful bar position, so it is dropped.
    if (!std::isfinite(volume))
        return;
    // The bar holds the value to its range (0 to 500) and sends it to the host.
    const double position = std::clamp(volume, 0.0, 5.0) * VolumeBarPerUnit;
    // For example, 1.234 becomes 123.4 and then 123; 7.0 clamps to 5.0 and becomes 500.
    m_volumeBar->SetPosition(int(std::lround(position)));
}

double MediaControls::Rate() const
{
    const StreamFeatures *features = m_watching.Features();
    return features ? features->speed() : 1.0;
}

void MediaControls::SetRate(double rate)
{
    m_watching.SetSpeed(rate);
}

void MediaControls::SendChanges()
{
    // The whole set is rebuilt on each signal, because one change can move several properties.
    // Position is not among them; clients learn of jumps through the Seeked signal from SeekTo.
    const QVariantMap now{{QStringLiteral("PlaybackStatus"), PlaybackStatusText()},
                          {QStringLiteral("Metadata"), Metadata()},
                          {QStringLiteral("Volume"), Volume()},
                          {QStringLiteral("Rate"), Rate()},
                          {QStringLiteral("CanGoNext"), CanGoNext()},
                          {QStringLiteral("CanGoPrevious"), CanGoPrevious()},
                          {QStringLiteral("LoopStatus"), LoopStatusText()}};
    QVariantMap changed;
    // On the first call m_told is empty, so value() returns an invalid variant and every property
    // counts as changed and goes out.
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (m_told.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    // Stored before sending, so the next comparison is made against what this call announces.
    m_told = now;
    SendPropertiesChanged(m_bus, ObjectPath, PlayerInterface, changed);
}
