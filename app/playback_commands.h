#pragma once
// The playback commands of the main window: each turns a user action into one or two calls
// on the player host.

#include <QObject>
#include <QString>
#include <QStringList>

class FlashHost;
class IntervalTimer;
class MultiFunctionBar;
class PlaybackSession;
class QLabel;
class QMenu;
class QueuePlayer;
class QWidget;

class PlaybackCommands : public QObject {
    Q_OBJECT

public:
    static constexpr int VolumeStep = 5;

    // window is the parent of the boxes; menu holds the items (see context_menu.h).
    PlaybackCommands(FlashHost &host, PlaybackSession &session, QueuePlayer &queue, QMenu *menu,
                     MultiFunctionBar *seekBar, MultiFunctionBar *volumeBar, QLabel *statusLabel,
                     IntervalTimer *progressTimer, QWidget *window);

    // Connects the menu items and the two sliders.
    void Connect();

    // Sends the first volume: VolumeBar's template position.
    void InitVolume();
    int VolumeLevel() const { return m_volumeLevel; }

    void OpenLocalFile();
    void OpenAddress();
    // A link dropped from a browser: played when it carries the marker, is a web address and
    // is not on this machine (a name is looked up first); otherwise the status line says no.
    void PlayDroppedLink(const QString &text);
    // Files, folders or addresses named on the command line (of this start or a later one),
    // dropped on the window or opened from the desktop: they become the play queue, as the
    // choice of "打开文件" does, and its first item plays.
    void PlayItems(const QStringList &items);
    void TogglePlay();
    void Stop();
    // Move VolumeBar by VolumeStep within its range (and so the volume); VolumeLevel follows.
    void VolumeUp();
    void VolumeDown();
    void Mute();
    void ShowProperties();

    // SeekBar position changed. Only a change the user made seeks: the program's own
    // writes (ProgressTimer) must not seek and toggle playback.
    void SeekOnMove(bool byUser);

private:
    void MoveVolumeBar(int delta);
    void PlayDroppedWebLink(const QString &text);

    FlashHost &m_host;
    PlaybackSession &m_session;
    QueuePlayer &m_queue;
    QMenu *m_menu;
    MultiFunctionBar *m_seekBar;
    MultiFunctionBar *m_volumeBar;
    QLabel *m_statusLabel;
    IntervalTimer *m_progressTimer;
    QWidget *m_window;
    int m_volumeLevel = 0;
};
