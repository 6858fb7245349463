#pragma once
// The player's media controls on the session bus (the MPRIS 2 interfaces): the desktop's
// media keys, panel widgets and command-line clients drive the player through the same
// commands as its menu, and hear of status, track and volume changes.

#include "app/playback_session.h"

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>
#include <QVariantMap>
#include <memory>

class FlashHost;
class MprisPlayerAdaptor;
class MultiFunctionBar;
class PlaybackCommands;
class QueuePlayer;
class WatchingCommands;

class MediaControls : public QObject {
    Q_OBJECT

public:
    static const QString ServiceName;  // org.mpris.MediaPlayer2.qinglan_player
    static const QString ObjectPath;   // /org/mpris/MediaPlayer2

    // Registers the controls on the session bus; null, silently, without a bus.
    static std::unique_ptr<MediaControls> Install(FlashHost &host, PlaybackSession &session, QueuePlayer &queue,
                                                  PlaybackCommands &commands, WatchingCommands &watching,
                                                  MultiFunctionBar *volumeBar);

    // org.mpris.MediaPlayer2
    void Raise();
    void Quit();
    // org.mpris.MediaPlayer2.Player
    void PlayPause();
    void Play();
    void Pause();
    void Stop();
    void Seek(qint64 offsetUs);
    void SetPosition(const QDBusObjectPath &track, qint64 positionUs);
    void OpenUri(const QString &uri);
    void Next();
    void Previous();
    bool CanGoNext() const;
    bool CanGoPrevious() const;
    // "None", "Track" or "Playlist"; any other text changes nothing.
    QString LoopStatusText() const;
    void SetLoopStatus(const QString &status);
    QString PlaybackStatusText() const;
    QVariantMap Metadata() const;
    qint64 PositionUs() const;
    double Volume() const;
    void SetVolume(double volume);
    // The playing stream's speed (1 without one); a rate outside the speeds it takes,
    // or without a stream, changes nothing.
    double Rate() const;
    void SetRate(double rate);

signals:
    // The desktop asks for the window, or for the orderly end of the program (told from
    // the event loop, after the call has been answered).
    void raiseRequested();
    void quitRequested();

private:
    MediaControls(FlashHost &host, PlaybackSession &session, QueuePlayer &queue, PlaybackCommands &commands,
                  WatchingCommands &watching, MultiFunctionBar *volumeBar, const QDBusConnection &bus);
    bool Register();
    QDBusObjectPath TrackId() const;
    void SeekTo(qint64 positionUs);
    void SendChanges();

    FlashHost &m_host;
    PlaybackSession &m_session;
    QueuePlayer &m_queue;
    PlaybackCommands &m_commands;
    WatchingCommands &m_watching;
    MultiFunctionBar *m_volumeBar;
    QDBusConnection m_bus;
    MprisPlayerAdaptor *m_player = nullptr;
    QVariantMap m_told;  // the player properties as last sent
};
