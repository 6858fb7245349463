// Watching comfortably in a real MainWindow over the real player movie: the speed, sound
// track and subtitle submenus and their keys, a dropped subtitle file, screenshots into
// the pictures folder, frame steps, and the status line's notes.

#include "app_test_main.h"
#include "main_window_fixture.h"

#include "app/playback_commands.h"
#include "app/queue_player.h"
#include "app/status_timers.h"
#include "app/watching_commands.h"
#include "player/media_extras.h"
#include "player/open_with_extras.h"
#include "player/net_stream.h"
#include "player/stream_features.h"
#include "tests/support/media_fixtures.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QDropEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <csignal>
#include <mpv/client.h>
#include <sys/resource.h>

namespace {

constexpr int PlayTimeoutMs = 20000;

double MpvDouble(StreamFeatures *features, const char *name)
{
    auto *stream = qobject_cast<NetStream *>(features->parent());
    double value = -1;
    mpv_get_property(stream->core()->mpv, name, MPV_FORMAT_DOUBLE, &value);
    return value;
}

// The window playing clip, active so that its keys reach it.
struct Watching {
    MainWindowFixture f;
    StreamFeatures *features = nullptr;

    // A clip with a title plays as a web video does: opened with its extras.
    bool play(const QString &clip, const MediaExtras &extras = {})
    {
        f.window->activateWindow();
        if (!QTest::qWaitForWindowActive(f.window.get()))
            return false;
        if (!extras.IsEmpty())
            OpenWithExtras(f.host, clip, extras);
        else if (!f.window->Queue().PlayItems({clip}))
            return false;
        features = f.window->Watching().Features();
        return features && QTest::qWaitFor([this] { return f.host.FlashHost::State() == 1; }, PlayTimeoutMs);
    }
    void key(Qt::Key key) { QTest::keyClick(f.window->windowHandle(), key); }
    QString status() const { return f.window->StatusLabel()->text(); }
    QMenu *submenu(const char *name) const { return f.window->MenuItem(name)->menu(); }
    // The submenu's items as it shows them when it opens.
    QList<QAction *> opened(const char *name) const
    {
        QMenu *menu = submenu(name);
        emit menu->aboutToShow();
        return menu->actions();
    }
};

// The desktop's Pictures folder named in a user-dirs.dirs of a home of the test's own, as
// xdg-user-dirs writes it ("$HOME/图片" on a Chinese desktop); the environment comes back after.
class PicturesFolder {
public:
    explicit PicturesFolder(const QString &line = QStringLiteral("\"$HOME/图片\""))
        : m_home(qgetenv("HOME")), m_config(qgetenv("XDG_CONFIG_HOME"))
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("config"));
        name(line);
        qputenv("HOME", m_dir.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
    }
    void name(const QString &line)
    {
        QFile dirs(m_dir.filePath(QStringLiteral("config/user-dirs.dirs")));
        if (dirs.open(QIODevice::WriteOnly))
            dirs.write("# written by the test\nXDG_PICTURES_DIR=" + line.toUtf8() + "\n");
    }
    ~PicturesFolder()
    {
        qputenv("HOME", m_home);
        qputenv("XDG_CONFIG_HOME", m_config);
    }
    QString home() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_home, m_config;
};

QStringList Captions(const QList<QAction *> &items)
{
    QStringList captions;
    for (const QAction *item : items)
        captions << (item->isSeparator() ? QStringLiteral("-") : item->text());
    return captions;
}

}  // namespace

class WatchingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("XDG_STATE_HOME", m_home.filePath(QStringLiteral("state")).toUtf8());
        QVERIFY(!MediaFixtures::TwoSoundTracks().isEmpty());
        QVERIFY(!MediaFixtures::Mp4(8).isEmpty());
        QVERIFY(!MediaFixtures::TenMinutes().isEmpty());
    }

    void speedFromTheMenuAndTheKeys()
    {
        Watching w;
        QVERIFY(w.play(MediaFixtures::Mp4(8)));
        w.f.window->MenuItem("Speed150Item")->trigger();
        QCOMPARE(MpvDouble(w.features, "speed"), 1.5);
        w.opened("SpeedMenuItem");
        QVERIFY(w.f.window->MenuItem("Speed150Item")->isChecked());
        QTRY_VERIFY(w.status().endsWith(QStringLiteral("1.5倍速")));

        w.key(Qt::Key_BracketRight);
        QCOMPARE(MpvDouble(w.features, "speed"), 1.75);
        for (int i = 0; i < 12; ++i)
            w.key(Qt::Key_BracketRight);
        QCOMPARE(MpvDouble(w.features, "speed"), 4.0);  // no further
        w.key(Qt::Key_Backspace);
        QCOMPARE(MpvDouble(w.features, "speed"), 1.0);
        QTRY_VERIFY(!w.status().contains(QStringLiteral("倍速")));
        for (int i = 0; i < 6; ++i)
            w.key(Qt::Key_BracketLeft);
        QCOMPARE(MpvDouble(w.features, "speed"), 0.25);
    }

    void soundTracksAndSubtitlesFromTheMenuAndTheKeys()
    {
        Watching w;
        QVERIFY(w.play(MediaFixtures::TwoSoundTracks()));
        // As a user chooses: the language as its speakers write it, the title, the codec
        // with its channels and rate; a title that repeats the language is not said twice.
        QTRY_COMPARE(Captions(w.opened("AudioMenuItem")),
                     (QStringList{"1: 中文 (chi), 国语 — aac, 1 ch, 44100 Hz", "2: English (eng) — aac, 1 ch, 44100 Hz"}));
        QList<QAction *> sound = w.opened("AudioMenuItem");
        QVERIFY(sound[0]->isChecked());
        sound[1]->trigger();
        QCOMPARE(w.features->selectedTrack(TrackKind::Audio), 2);
        w.key(Qt::Key_A);
        QCOMPARE(w.features->selectedTrack(TrackKind::Audio), 1);

        QCOMPARE(Captions(w.opened("SubtitleMenuItem")), (QStringList{"1: English (eng) — SRT", "-", "关闭字幕", "加载字幕文件…"}));
        w.opened("SubtitleMenuItem")[0]->trigger();
        QCOMPARE(w.features->selectedTrack(TrackKind::Subtitle), 1);
        w.f.window->MenuItem("SubtitleOffItem")->trigger();
        QCOMPARE(w.features->selectedTrack(TrackKind::Subtitle), 0);
        w.key(Qt::Key_V);
        QCOMPARE(w.features->selectedTrack(TrackKind::Subtitle), 1);
        // Opened again and again, the list is the same, not doubled, and its items share
        // one group.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(Captions(w.opened("SubtitleMenuItem")).size(), 4);
        QCOMPARE(w.submenu("SubtitleMenuItem")->findChildren<QActionGroup *>().size(), 1);
        QCOMPARE(w.submenu("SubtitleMenuItem")->findChildren<QActionGroup *>().constFirst()->actions().size(), 1);

        w.key(Qt::Key_X);
        w.key(Qt::Key_X);
        w.key(Qt::Key_Z);
        QVERIFY(qAbs(w.features->subtitleDelay() - 0.1) < 1e-6);
    }

    // Subtitle files dropped on the window join the playing video; a video dropped with
    // them is played as before.
    void droppedSubtitleFileIsShown()
    {
        QTemporaryDir folder;
        const QString ass = folder.filePath(QStringLiteral("dropped.ass"));
        QFile file(ass);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Script Info]\nScriptType: v4.00+\n\n[Events]\nFormat: Layer, Start, End, Style, Text\n"
                   "Dialogue: 0,0:00:00.00,0:00:09.00,Default,你好\n");
        file.close();
        Watching w;
        QVERIFY(w.play(MediaFixtures::Mp4(8)));
        w.f.host.calls.clear();

        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(ass)});
        const QPoint at = w.f.window->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.f.window.get(), &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.f.window.get(), &drop);
        QTRY_COMPARE(w.features->tracks(TrackKind::Subtitle).size(), 1);
        QCOMPARE(w.features->selectedTrack(TrackKind::Subtitle), w.features->tracks(TrackKind::Subtitle)[0].id);
        QVERIFY(w.f.host.calls.filter(QStringLiteral("OpenUrl")).isEmpty());
    }

    // Into the desktop's own Pictures folder, as user-dirs.dirs names it.
    void screenshotGoesToThePicturesFolder()
    {
        PicturesFolder pictures;
        Watching w;
        QVERIFY(w.play(MediaFixtures::Mp4(8)));
        w.key(Qt::Key_S);
        const QDir folder(pictures.home() + QStringLiteral("/图片/qinglan-player"));
        QTRY_COMPARE(folder.entryList(QDir::Files).size(), 1);
        const QString shot = folder.entryList(QDir::Files).constFirst();
        QVERIFY2(shot.startsWith(QStringLiteral("pattern-8s_00-0")) && shot.endsWith(QStringLiteral(".png")), qPrintable(shot));
        QImage image;
        QVERIFY(image.load(folder.filePath(shot), "PNG"));
        QCOMPARE(image.size(), QSize(320, 240));
        QCOMPARE(w.status(), QStringLiteral("截图已保存到 ") + folder.filePath(shot));
        // The note stays over the time text for a few seconds.
        QTest::qWait(1500);
        QVERIFY(w.status().startsWith(QStringLiteral("截图已保存到")));
        QTRY_VERIFY_WITH_TIMEOUT(w.status().startsWith(QStringLiteral("视频总时间：")), 8000);

        // A second one in the same second gets a name of its own.
        w.f.window->MenuItem("ScreenshotItem")->trigger();
        w.f.window->MenuItem("ScreenshotItem")->trigger();
        QTRY_COMPARE(folder.entryList(QDir::Files).size(), 3);
    }

    // Named after the web page's title, or the file's name, in safe characters and at most
    // 200 bytes, never cut inside a character: markup, "&", quotes and names too long for
    // the file system once kept them from being saved.
    void screenshotNamesAreSafe_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("named");
        QTest::newRow("a file name with markup and an ampersand")
            << "Tom & Jerry's <b>1<b>.mp4" << "" << "Tom _ Jerry_s _b_1_b_";
        QTest::newRow("a file name past the file systems' 255 bytes once the time is added")
            << QString(80, QChar(0x9752)) + ".mp4" << "" << QString(58, QChar(0x9752)) + "_";
        QTest::newRow("a web page's title") << "videoplayback.mp4" << "<i>片名</i> & 第1集" << "i_片名_i_ _ 第1集_";
    }

    void screenshotNamesAreSafe()
    {
        QFETCH(QString, file);
        QFETCH(QString, title);
        QFETCH(QString, named);
        const QString clip = MediaFixtures::Directory() + QLatin1Char('/') + file;
        QFile::remove(clip);
        QVERIFY(QFile::copy(MediaFixtures::Mp4(8), clip));
        PicturesFolder pictures;
        Watching w;
        MediaExtras extras;
        extras.title = title;
        QVERIFY(w.play(clip, extras));
        w.key(Qt::Key_S);
        const QDir folder(pictures.home() + QStringLiteral("/图片/qinglan-player"));
        QTRY_COMPARE(folder.entryList(QDir::Files).size(), 1);
        const QString shot = folder.entryList(QDir::Files).constFirst();
        QVERIFY2(shot.startsWith(named) && shot.toUtf8().size() <= 200, qPrintable(shot));
        QCOMPARE(w.status(), QStringLiteral("截图已保存到 ") + folder.filePath(shot));
    }

    // A failure says why: a folder that cannot be made, a video without a picture, and the
    // system's reason for a file it would not write.
    void unwritablePicturesFolderIsTold()
    {
        // A file where the folder should be: it cannot be made, whoever runs the test.
        PicturesFolder pictures(QStringLiteral("\"$HOME/Pictures\""));
        const QString blocked = pictures.home() + QStringLiteral("/Pictures");
        QFile blocker(blocked);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        Watching w;
        QVERIFY(w.play(MediaFixtures::Mp4(8)));
        w.key(Qt::Key_S);
        QCOMPARE(w.status(), QStringLiteral("截图无法保存：文件夹 %1/qinglan-player 不能写入").arg(blocked));
        QCOMPARE(QFileInfo(blocked).isFile(), true);
    }

    void soundOnlyHasNoPictureToSave()
    {
        const QString sound = MediaFixtures::Make(QStringLiteral("sound-only.m4a"), 8,
                                                  {"-map", "1:a", "-c:a", "aac", "-f", "mp4"});
        QVERIFY(!sound.isEmpty());
        PicturesFolder pictures;
        Watching w;
        QVERIFY(w.play(sound));
        w.key(Qt::Key_S);
        QCOMPARE(w.status(), QStringLiteral("截图无法保存：视频没有可截取的画面"));
        QCOMPARE(QDir(pictures.home() + QStringLiteral("/图片/qinglan-player")).entryList(QDir::Files), QStringList());
    }

    void fileTheSystemRefusesIsToldWithItsReason()
    {
        // A folder just short enough to be made, so deep that no file in it has a path
        // the system takes (4095 bytes at most).
        PicturesFolder pictures;
        QString deep = pictures.home();
        while (deep.size() < 4070 - 150)
            deep += QLatin1Char('/') + QString(100, QLatin1Char('d'));
        deep += QLatin1Char('/') + QString(4070 - deep.size() - 1, QLatin1Char('e'));
        pictures.name(QLatin1Char('"') + deep + QLatin1Char('"'));
        const QString folder = deep + QStringLiteral("/qinglan-player");
        Watching w;
        QVERIFY(w.play(MediaFixtures::Mp4(8)));
        w.key(Qt::Key_S);
        QVERIFY(QFileInfo(folder).isDir());
        QVERIFY2(w.status().startsWith(QStringLiteral("截图无法保存到 %1/pattern-8s_").arg(folder)), qPrintable(w.status()));
        QVERIFY2(w.status().endsWith(QStringLiteral(".png：File name too long")), qPrintable(w.status().right(60)));
    }

    // A picture that cannot be written whole (the disk is full: here, the process may
    // write files of a few bytes only) is not kept, and the status line says so.
    void screenshotCutShortIsNotKept()
    {
        PicturesFolder pictures;
        Watching w;
        QVERIFY(w.play(MediaFixtures::Mp4(8)));
        const QString folder = pictures.home() + QStringLiteral("/图片/qinglan-player");
        QVERIFY(QDir().mkpath(folder));
        rlimit limit{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &limit), 0);
        const rlimit small{2048, limit.rlim_max};
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        w.key(Qt::Key_S);
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, previous);
        QVERIFY2(w.status().startsWith(QStringLiteral("截图无法保存到 ") + folder + QLatin1Char('/')), qPrintable(w.status()));
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList());
    }

    void framesStepWithTheKeysWhilePaused()
    {
        Watching w;
        QVERIFY(w.play(MediaFixtures::Mp4(8)));
        w.f.window->Commands().TogglePlay();
        QTRY_VERIFY(w.f.host.FlashHost::State() == 2);
        // Steps are taken once the seek has shown its frame.
        QSignalSpy status(qobject_cast<NetStream *>(w.features->parent()), &NetStream::netStatus);
        w.f.host.Seek(3);
        QTRY_VERIFY(status.contains(QVariantList{QStringLiteral("NetStream.Buffer.Full")}));
        QTRY_VERIFY(qAbs(MpvDouble(w.features, "time-pos") - 3) < 0.001);
        w.key(Qt::Key_Period);
        QTRY_VERIFY2(qAbs(MpvDouble(w.features, "time-pos") - 3.04) < 0.001,
                     qPrintable(QString::number(MpvDouble(w.features, "time-pos"))));
        w.key(Qt::Key_Comma);
        QTRY_VERIFY(qAbs(MpvDouble(w.features, "time-pos") - 3) < 0.001);
    }

    // A long video left by closing the player goes on where it was in the next one, which
    // says so; "从头播放" goes back to the start.
    void longVideoResumesInTheNextPlayer()
    {
        {
            Watching w;
            QVERIFY(w.play(MediaFixtures::TenMinutes()));
            w.f.host.Seek(300);
            QTRY_VERIFY_WITH_TIMEOUT(w.f.host.FlashHost::PositionSeconds() >= 300, PlayTimeoutMs);
        }
        Watching w;
        QVERIFY(w.play(MediaFixtures::TenMinutes()));
        QTRY_COMPARE(w.status(), QStringLiteral("从 05:00 继续播放"));
        QVERIFY(w.f.host.FlashHost::PositionSeconds() >= 299);
        w.f.window->MenuItem("RestartItem")->trigger();
        QTRY_VERIFY(w.f.host.FlashHost::PositionSeconds() < 5);
    }

private:
    QTemporaryDir m_home;
};

QL_APP_TEST_MAIN(WatchingTest)
#include "tst_watching.moc"
