#pragma once
// What a playing stream offers besides play, pause and seek: its audio and subtitle tracks,
// the speed, a screenshot, frame steps, and resuming a long video where it was left. One
// typed interface over libmpv's own properties and commands, used alike by the menu, the
// keys and the media controls; the stream gives it its mpv handle once it has one, and
// every call before then does nothing and says so.
//
// Resume positions are mpv's watch-later files, kept in the program's own state folder and
// written only for videos of ResumeMinimumSeconds or more left before their last share.

#include <QList>
#include <QObject>
#include <QString>
#include <initializer_list>

class FlashControl;
struct mpv_event;
struct mpv_handle;

enum class TrackKind { Audio, Subtitle };

struct StreamTrack {
    qint64 id = 0;
    QString language;
    QString title;
    bool external = false;  // loaded from a file of its own
    bool selected = false;
    QString codec;          // as libmpv names it: "aac", "subrip", "ass"
    int channels = 0;       // sound only; 0 when not known
    int sampleRate = 0;     // sound only, in Hz; 0 when not known
};

class StreamFeatures : public QObject {
    Q_OBJECT

public:
    static constexpr double MinimumSpeed = 0.25;
    static constexpr double MaximumSpeed = 4.0;
    static constexpr double ResumeMinimumSeconds = 300;
    static constexpr double ResumeEndShare = 0.95;  // past this share a video counts as seen

    explicit StreamFeatures(QObject *parent = nullptr);

    // The features of the movie running in control; null while it runs none.
    static StreamFeatures *Of(const FlashControl &control);
    // $XDG_STATE_HOME/qinglan-player, else ~/.local/state/qinglan-player.
    static QString StateFolder();

    // Tracks, in mpv's order. Id 0 selects no subtitles; an id not listed changes nothing.
    QList<StreamTrack> tracks(TrackKind kind) const;
    qint64 selectedTrack(TrackKind kind) const;
    bool selectTrack(TrackKind kind, qint64 id);
    // The next track, then none, then the first again.
    bool cycleTrack(TrackKind kind);
    // Adds a subtitle file to the playing video and shows it.
    bool addSubtitleFile(const QString &path);
    double subtitleDelay() const;
    bool shiftSubtitles(double seconds);

    // Kept here, as only setSpeed changes it: read at every poll without asking mpv.
    double speed() const { return m_speed; }
    // False, nothing changed, outside MinimumSpeed..MaximumSpeed or without a stream.
    bool setSpeed(double speed);

    // Why a screenshot was not written.
    enum class ScreenshotFailure { None, NothingPlays, NoPicture, NotWritten };
    // Writes the picture now shown, without subtitles, to file (its extension gives the
    // format), whole or not at all. False when nothing plays, the video shows no picture
    // (sound only, or none decoded yet) or the file could not be written; *failure says
    // which, and *writeError the system's reason for a file not written.
    bool screenshot(const QString &file, ScreenshotFailure *failure = nullptr, QString *writeError = nullptr);
    // One frame forward or back; only while paused.
    bool frameStep(bool forward);

    // Back to the start of the playing video, forgetting its resume position.
    bool restartFromBeginning();

    // For the stream.
    void attach(mpv_handle *mpv);
    void fileLoaded(const QString &path);
    // The playing file is about to be stopped or replaced: its position is kept when it
    // is long enough and not near its end, forgotten when it is near its end.
    void leavingFile();
    // The playing file reached its end: its position is forgotten.
    void fileEnded();
    // A reply to what fileLoaded asked; false when the reply is not ours.
    bool take(const mpv_event &event);

signals:
    void speedChanged(double speed);
    // The video just loaded continues from seconds, where it was left last time.
    void resumed(double seconds);

private:
    double numberProperty(const char *name, double fallback) const;
    bool command(std::initializer_list<const char *> arguments);
    void writePosition();
    void forgetPosition();

    mpv_handle *m_mpv = nullptr;
    QString m_path;  // of the loaded file, as given to mpv
    QString m_stateFolder;  // mpv's watch-later directory
    double m_speed = 1.0;
};
