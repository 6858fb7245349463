/*
 * Connects the context menu's watching items and the window's keys to the playing stream's
 * features, which every handler looks up through the session when it runs, so each does nothing
 * while no stream plays. Connect is meant to run once after the menu exists; items FindMenuItem
 * cannot find are skipped. The subtitle and sound submenus are rebuilt from the stream's tracks
 * each time they open, and the speed submenu re-marks its current speed. Results and failures go
 * out as timed notes through the noted signal, and the destructor keeps the resume position.
 */
#include "app/watching_commands.h"

#include "app/context_menu.h"
#include "app/playback_session.h"
#include "app/screenshot_name.h"
#include "app/track_caption.h"
#include "app/watching_file_names.h"
#include "player/flash_host.h"

#include <QAction>
#include <QActionGroup>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// How long, in milliseconds, each note asks the status line to show it.
constexpr int NoteMs = 4000;
// Dynamic property on the items FillTrackMenu adds (a track's id, or -1 on its separator), so the
// next fill can tell them from the menu's own items and delete them.
const char *const TrackIdProperty = "trackId";

// Minutes and seconds with the fraction dropped, each padded to two digits: 125.7 gives "02:05",
// and an hour or more stays in minutes, so 3725 gives "62:05".
QString ClockText(double seconds)
{
    const qint64 whole = qint64(seconds);
    return QStringLiteral("%1:%2").arg(whole / 60, 2, 10, QLatin1Char('0')).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

WatchingCommands::WatchingCommands(FlashHost &host, PlaybackSession &session, QMenu *menu, QWidget *window)
    : m_host(host), m_session(session), m_menu(menu), m_window(window)
{
}

WatchingCommands::~WatchingCommands()
{
    KeepPosition();
}

// Before the window and its movie go: a video whose picture has gone may have ended.
void WatchingCommands::KeepPosition()
{
    // With no stream there is no position to keep.
    if (StreamFeatures *features = Features())
        features->leavingFile();
}

StreamFeatures *WatchingCommands::Features() const
{
    return m_session.Features();
}

QString WatchingCommands::ScreenshotFolder()
{
    // The desktop's own Pictures folder (user-dirs.dirs names it, as ~/图片), else ~/Pictures.
    QString base = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // writableLocation gives an empty string when the platform knows no Pictures folder; anything
    // not absolute falls back under the home directory.
    if (!QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/Pictures");
    return base + QStringLiteral("/qinglan-player");
}

void WatchingCommands::Connect()
{
    // Connects an item's triggered signal only when the menu has that item.
    auto onItem = [this](const char *name, auto slot) {
        if (QAction *item = FindMenuItem(m_menu, name))
            connect(item, &QAction::triggered, this, slot);
    };
    onItem("SubtitleOffItem", [this] {
        // Id 0 is what the off item passes to selectTrack for subtitles.
        if (StreamFeatures *features = Features())
            features->selectTrack(TrackKind::Subtitle, 0);
    });
    onItem("LoadSubtitleItem", [this] { LoadSubtitleFile(); });
    onItem("ScreenshotItem", [this] { TakeScreenshot(); });
    onItem("RestartItem", [this] {
        if (StreamFeatures *features = Features())
            features->restartFromBeginning();
    });
    // Filled on aboutToShow, so the list matches whatever stream plays at the moment the menu
    // opens.
    if (QAction *subtitles = FindMenuItem(m_menu, "SubtitleMenuItem"))
        connect(subtitles->menu(), &QMenu::aboutToShow, this,
                [this, menu = subtitles->menu()] { FillTrackMenu(menu, TrackKind::Subtitle); });
    if (QAction *audio = FindMenuItem(m_menu, "AudioMenuItem"))
        connect(audio->menu(), &QMenu::aboutToShow, this,
                [this, menu = audio->menu()] { FillTrackMenu(menu, TrackKind::Audio); });
    if (QAction *speeds = FindMenuItem(m_menu, "SpeedMenuItem")) {
        connect(speeds->menu(), &QMenu::aboutToShow, this, &WatchingCommands::MarkSpeed);
        // Only speed items carrying a data value are connected; that value is the speed they set.
        for (QAction *item : speeds->menu()->actions())
            if (item->data().isValid())
                connect(item, &QAction::triggered, this, [this, item] { SetSpeed(item->data().toDouble()); });
    }

    // Keys that act on the playing stream, when there is one.
    const std::pair<Qt::Key, std::function<void(StreamFeatures &)>> streamKeys[] = {
        {Qt::Key_V, [](StreamFeatures &f) { f.cycleTrack(TrackKind::Subtitle); }},
        {Qt::Key_A, [](StreamFeatures &f) { f.cycleTrack(TrackKind::Audio); }},
        {Qt::Key_Z, [](StreamFeatures &f) { f.shiftSubtitles(-SubtitleStep); }},
        {Qt::Key_X, [](StreamFeatures &f) { f.shiftSubtitles(SubtitleStep); }},
        {Qt::Key_Period, [](StreamFeatures &f) { f.frameStep(true); }},
        {Qt::Key_Comma, [](StreamFeatures &f) { f.frameStep(false); }},
    };
    // The stream is looked up when the key is pressed, not now, so keys act on streams started
    // later and do nothing without one.
    for (const auto &[key, action] : streamKeys)
        connect(new QShortcut(QKeySequence(key), m_window), &QShortcut::activated, this, [this, action] {
            if (StreamFeatures *features = Features())
                action(*features);
        });
    // These need no stream check here: StepSpeed and SetSpeed make their own, and Backspace
    // returns to normal speed.
    const std::pair<Qt::Key, std::function<void()>> keys[] = {
        {Qt::Key_BracketLeft, [this] { StepSpeed(-1); }},
        {Qt::Key_BracketRight, [this] { StepSpeed(1); }},
        {Qt::Key_Backspace, [this] { SetSpeed(1.0); }},
    };
    for (const auto &[key, run] : keys)
        connect(new QShortcut(QKeySequence(key), m_window), &QShortcut::activated, this, run);

    // Only the stream present when Connect runs is watched; a resume at 95 s shows as "从 01:35
    // 继续播放".
    if (StreamFeatures *watched = Features())
        connect(watched, &StreamFeatures::resumed, this,
                [this](double seconds) { Note(tr("从 %1 继续播放").arg(ClockText(seconds))); });
}

void WatchingCommands::FillTrackMenu(QMenu *menu, TrackKind kind)
{
    // Clears the previous fill, its separator included, before adding fresh items.
    for (QAction *item : menu->actions())
        if (item->property(TrackIdProperty).isValid())
            delete item;
    StreamFeatures *features = Features();
    // No stream gives an empty list, leaving only the menu's own items.
    const QList<StreamTrack> tracks = features ? features->tracks(kind) : QList<StreamTrack>();
    // New items go above the menu's first existing item, in track order; with an empty menu this
    // is null and insertAction appends.
    QAction *before = menu->actions().value(0);
    // One group for the menu's life, emptied with its items.
    auto *group = menu->findChild<QActionGroup *>(QStringLiteral("TrackGroup"), Qt::FindDirectChildrenOnly);
    if (!group) {
        group = new QActionGroup(menu);
        group->setObjectName(QStringLiteral("TrackGroup"));
    }
    for (const StreamTrack &track : tracks) {
        auto *item = new QAction(TrackCaption(track, kind), menu);
        item->setProperty(TrackIdProperty, track.id);
        item->setObjectName(QStringLiteral("TrackItem%1").arg(track.id));
        item->setCheckable(true);
        // The group is exclusive, so checking the stream's selected track unchecks the rest.
        item->setChecked(track.selected);
        group->addAction(item);
        menu->insertAction(before, item);
        // Captures the track's id by value, so selecting asks the stream for that id even after
        // the list changes.
        connect(item, &QAction::triggered, this, [this, kind, id = track.id] {
            if (StreamFeatures *features = Features())
                features->selectTrack(kind, id);
        });
    }
    // A separator parts tracks from fixed items only when both exist; its -1 property lets the
    // next fill delete it too.
    if (!tracks.isEmpty() && before) {
        QAction *separator = menu->insertSeparator(before);
        separator->setProperty(TrackIdProperty, -1);
    }
}

void WatchingCommands::MarkSpeed()
{
    const StreamFeatures *features = Features();
    // Without a stream, items are marked as if the speed were 1.0.
    const double speed = features ? features->speed() : 1.0;
    if (QAction *speeds = FindMenuItem(m_menu, "SpeedMenuItem"))
        for (QAction *item : speeds->menu()->actions())
            item->setChecked(item->data().isValid() && qFuzzyCompare(item->data().toDouble(), speed));
}

void WatchingCommands::SetSpeed(double speed)
{
    if (StreamFeatures *features = Features())
        features->setSpeed(speed);
}

void WatchingCommands::StepSpeed(int steps)
{
    StreamFeatures *features = Features();
    if (!features)
        return;
    // On the grid of steps, whatever odd speed was set before.
    const double next = std::round(features->speed() / SpeedStep + steps) * SpeedStep;
    // Clamped after rounding to the stream's bounds: at 1.1, one step up gives round(4.4 + 1) = 5,
    // so 1.25; one step down gives round(3.4) = 3, so 0.75.
    features->setSpeed(std::clamp(next, StreamFeatures::MinimumSpeed, StreamFeatures::MaximumSpeed));
}

void WatchingCommands::TakeScreenshot()
{
    StreamFeatures *features = Features();
    // Returns without a note when there is no stream or the host's State() is 0.
    if (!features || m_host.State() == 0)
        return;
    const QString folder = ScreenshotFolder();
    // The folder is made if missing; a folder that cannot be made or written to is reported before
    // any name is chosen.
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isWritable()) {
        Note(tr("截图无法保存：文件夹 %1 不能写入").arg(folder));
        return;
    }
    // The video's name, its time and the clock; never one that is there already.
    const QString video = ScreenshotName::VideoPart(m_session.Title(), m_session.Address());
    const double seconds = m_host.PositionSeconds();
    const QDateTime clock = QDateTime::currentDateTime();
    QString file;
    // Copy numbers count up from 1 until the name is free, so no existing screenshot is
    // overwritten under this name.
    for (int copy = 1; file.isEmpty() || QFileInfo::exists(file); ++copy)
        file = folder + QLatin1Char('/') + ScreenshotName::FileName(video, seconds, clock, copy);
    // Any failure other than NoPicture and NotWritten, None included, is told as no video playing.
    StreamFeatures::ScreenshotFailure failure = StreamFeatures::ScreenshotFailure::None;
    QString writeError;
    if (features->screenshot(file, &failure, &writeError))
        Note(tr("截图已保存到 %1").arg(file));
    else if (failure == StreamFeatures::ScreenshotFailure::NoPicture)
        Note(tr("截图无法保存：视频没有可截取的画面"));
    else if (failure == StreamFeatures::ScreenshotFailure::NotWritten)
        Note(tr("截图无法保存到 %1：%2").arg(file, writeError));
    else
        Note(tr("截图无法保存：没有正在播放的视频"));
}

void WatchingCommands::LoadSubtitleFile()
{
    const QString file = QFileDialog::getOpenFileName(m_window, tr("加载字幕文件"), QString(),
                                                      tr("字幕文件 (*.srt *.ass *.ssa *.vtt *.sub *.sup);;所有文件 (*)"));
    // An empty name means the dialog was cancelled: no note.
    if (file.isEmpty())
        return;
    StreamFeatures *features = Features();
    // A missing stream and a rejected file give the same note, naming only the file.
    if (!features || !features->addSubtitleFile(file))
        Note(tr("无法加载字幕文件 %1").arg(QFileInfo(file).fileName()));
}

bool WatchingCommands::AddDroppedSubtitles(const QStringList &paths)
{
    // No paths, or any path that is not a subtitle name, refuses the whole drop with false and
    // loads nothing.
    if (paths.isEmpty() || !std::all_of(paths.cbegin(), paths.cend(), &IsSubtitleFileName))
        return false;
    StreamFeatures *features = Features();
    bool added = false;
    for (const QString &path : paths)
        added = (features && features->addSubtitleFile(path)) || added;
    if (!added)
        Note(tr("没有正在播放的视频，无法加载字幕"));
    // True even when nothing loaded: the drop was subtitles, and the note says why none joined.
    return true;
}

void WatchingCommands::Note(const QString &text)
{
    emit noted(text, NoteMs);
}
