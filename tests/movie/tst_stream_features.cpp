// What a stream offers besides playing, over clips made by ffmpeg: its sound and subtitle
// tracks as libmpv reports and selects them, subtitle files beside the video or added
// later, the speed, screenshots, frame steps, and resume positions kept in the state folder.

#include "player/net_stream.h"
#include "player/stream_features.h"
#include "player_window.h"
#include "tests/support/media_fixtures.h"
#include "tests/support/test_http_server.h"

#include <QtTest>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <limits>
#include <memory>
#include <mpv/client.h>

namespace {

constexpr int PlayTimeoutMs = 20000;

void WriteText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

const QByteArray Srt = "1\n00:00:00,000 --> 00:00:09,000\nHello\n";
const QByteArray Ass =
    "[Script Info]\nScriptType: v4.00+\n\n[V4+ Styles]\n"
    "Format: Name, Fontname, Fontsize, PrimaryColour, Bold, Italic, Alignment, MarginL, MarginR, MarginV\n"
    "Style: Default,Sans,20,&H00FFFFFF,0,0,2,10,10,10\n\n[Events]\n"
    "Format: Layer, Start, End, Style, Text\nDialogue: 0,0:00:00.00,0:00:09.00,Default,你好\n";

qint64 MpvNumber(NetStream *stream, const char *name)
{
    int64_t value = -1;
    mpv_get_property(stream->core()->mpv, name, MPV_FORMAT_INT64, &value);
    return value;
}

double MpvDouble(NetStream *stream, const char *name)
{
    double value = -1;
    mpv_get_property(stream->core()->mpv, name, MPV_FORMAT_DOUBLE, &value);
    return value;
}

struct Playing {
    PlayerWindow player;
    StreamFeatures *features = nullptr;
    NetStream *stream = nullptr;

    explicit Playing(const QString &path)
    {
        player.host().OpenUrl(path);
        stream = player.stream();
        features = stream ? stream->features() : nullptr;
    }
    bool started() { return features && player.waitForState(1, PlayTimeoutMs); }

    // Another file in place of the playing one, waited for until it is loaded: the status
    // still says the old file's buffer is full until the new one starts.
    bool replaceWith(const QString &path)
    {
        QSignalSpy started(stream, &NetStream::started);
        player.host().OpenUrl(path);
        return started.wait(PlayTimeoutMs) || started.size() > 0;
    }
};

QStringList ResumeFiles(const QString &stateHome)
{
    return QDir(stateHome + QStringLiteral("/qinglan-player")).entryList(QDir::Files);
}

}  // namespace

class StreamFeaturesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_state.isValid());
        qputenv("XDG_STATE_HOME", m_state.path().toUtf8());
        QVERIFY(!MediaFixtures::TwoSoundTracks().isEmpty());
        QVERIFY(!MediaFixtures::TenMinutes().isEmpty());
        QVERIFY(!MediaFixtures::Mp4(8).isEmpty());
    }

    void init()
    {
        QDir(m_state.path() + QStringLiteral("/qinglan-player")).removeRecursively();
    }

    void featuresAreFoundFromTheControl()
    {
        PlayerWindow player;
        QVERIFY(StreamFeatures::Of(player.host().Control()));
        QCOMPARE(StreamFeatures::Of(player.host().Control()), player.stream()->features());
        // Nothing plays yet: every call says it did nothing.
        StreamFeatures *features = player.stream()->features();
        QVERIFY(features->tracks(TrackKind::Audio).isEmpty());
        QVERIFY(!features->setSpeed(2));
        QVERIFY(!features->screenshot(m_state.filePath(QStringLiteral("none.png"))));
        QVERIFY(!features->frameStep(true));
        QVERIFY(!features->restartFromBeginning());
        QVERIFY(!QFile::exists(m_state.filePath(QStringLiteral("none.png"))));
    }

    void soundAndSubtitleTracksAreListedAndSwitched()
    {
        Playing p(MediaFixtures::TwoSoundTracks());
        QVERIFY(p.started());
        QTRY_COMPARE(p.features->tracks(TrackKind::Audio).size(), 2);
        const QList<StreamTrack> sound = p.features->tracks(TrackKind::Audio);
        QCOMPARE(sound[0].language, QStringLiteral("chi"));
        QCOMPARE(sound[0].title, QStringLiteral("国语"));
        QCOMPARE(sound[1].title, QStringLiteral("English"));
        QVERIFY(sound[0].selected);
        QCOMPARE(p.features->tracks(TrackKind::Subtitle).size(), 1);

        QVERIFY(p.features->selectTrack(TrackKind::Audio, sound[1].id));
        QCOMPARE(MpvNumber(p.stream, "aid"), sound[1].id);
        QTRY_VERIFY(p.features->tracks(TrackKind::Audio)[1].selected);
        // Round the sound tracks, never to none.
        QVERIFY(p.features->cycleTrack(TrackKind::Audio));
        QCOMPARE(MpvNumber(p.stream, "aid"), sound[0].id);
        // An id the video lacks, or none for sound: nothing changes.
        QVERIFY(!p.features->selectTrack(TrackKind::Audio, 99));
        QVERIFY(!p.features->selectTrack(TrackKind::Audio, 0));
        QCOMPARE(MpvNumber(p.stream, "aid"), sound[0].id);

        // Subtitles go round through none.
        const qint64 subtitle = p.features->tracks(TrackKind::Subtitle)[0].id;
        QVERIFY(p.features->selectTrack(TrackKind::Subtitle, subtitle));
        QCOMPARE(p.features->selectedTrack(TrackKind::Subtitle), subtitle);
        QVERIFY(p.features->cycleTrack(TrackKind::Subtitle));
        QCOMPARE(p.features->selectedTrack(TrackKind::Subtitle), 0);
        QVERIFY(p.features->cycleTrack(TrackKind::Subtitle));
        QCOMPARE(p.features->selectedTrack(TrackKind::Subtitle), subtitle);

        QVERIFY(p.features->shiftSubtitles(-0.1));
        QVERIFY(p.features->shiftSubtitles(-0.1));
        QVERIFY(qAbs(p.features->subtitleDelay() + 0.2) < 1e-6);
        QVERIFY(!p.features->shiftSubtitles(std::numeric_limits<double>::quiet_NaN()));
    }

    // Files whose names start with the video's load by themselves, in the CJK font; others
    // in the folder do not.
    void subtitleFilesBesideTheVideoLoad()
    {
        QTemporaryDir folder;
        const QString video = folder.filePath(QStringLiteral("movie.mp4"));
        QVERIFY(QFile::copy(MediaFixtures::Mp4(8), video));
        for (const char *name : {"movie.srt", "movie.zh.srt", "movie.简体中文.forced.ass", "other.srt"})
            WriteText(folder.filePath(QString::fromUtf8(name)), QByteArray(name).endsWith(".ass") ? Ass : Srt);
        Playing p(video);
        QVERIFY(p.started());
        QTRY_COMPARE(p.features->tracks(TrackKind::Subtitle).size(), 3);
        for (const StreamTrack &track : p.features->tracks(TrackKind::Subtitle))
            QVERIFY(track.external);
        QVERIFY(p.features->selectedTrack(TrackKind::Subtitle) > 0);
        mpv_node font{};
        QVERIFY(mpv_get_property(p.stream->core()->mpv, "sub-font", MPV_FORMAT_NODE, &font) >= 0);
        const QString family = font.format == MPV_FORMAT_STRING ? QString::fromUtf8(font.u.string) : QString();
        mpv_free_node_contents(&font);
        QCOMPARE(family, QStringLiteral("WenQuanYi Zen Hei"));
    }

    void addedSubtitleFileIsShown()
    {
        QTemporaryDir folder;
        const QString ass = folder.filePath(QStringLiteral("later.ass"));
        WriteText(ass, Ass);
        Playing p(MediaFixtures::Mp4(8));
        QVERIFY(p.started());
        QVERIFY(p.features->addSubtitleFile(ass));
        QTRY_COMPARE(p.features->tracks(TrackKind::Subtitle).size(), 1);
        const StreamTrack added = p.features->tracks(TrackKind::Subtitle)[0];
        QVERIFY(added.external);
        QCOMPARE(p.features->selectedTrack(TrackKind::Subtitle), added.id);
        QVERIFY(!p.features->addSubtitleFile(folder.filePath(QStringLiteral("missing.srt"))));
    }

    void speedIsSetWithinItsRange_data()
    {
        QTest::addColumn<double>("speed");
        QTest::addColumn<bool>("taken");
        QTest::newRow("slowest") << 0.25 << true;
        QTest::newRow("faster") << 1.5 << true;
        QTest::newRow("fastest") << 4.0 << true;
        QTest::newRow("too slow") << 0.2 << false;
        QTest::newRow("too fast") << 4.25 << false;
        QTest::newRow("zero") << 0.0 << false;
        QTest::newRow("negative") << -1.0 << false;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << false;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << false;
    }

    void speedIsSetWithinItsRange()
    {
        QFETCH(double, speed);
        QFETCH(bool, taken);
        Playing p(MediaFixtures::Mp4(8));
        QVERIFY(p.started());
        QVERIFY(p.features->setSpeed(1.25));
        QCOMPARE(p.features->setSpeed(speed), taken);
        const double expected = taken ? speed : 1.25;
        QCOMPARE(p.features->speed(), expected);
        QCOMPARE(MpvDouble(p.stream, "speed"), expected);
        // The pitch stays.
        int pitchKept = 0;
        mpv_get_property(p.stream->core()->mpv, "audio-pitch-correction", MPV_FORMAT_FLAG, &pitchKept);
        QVERIFY(pitchKept);
    }

    void screenshotIsThePictureAsPng()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("shot.png"));
        Playing p(MediaFixtures::Mp4(8));
        QVERIFY(p.started());
        QVERIFY(p.features->screenshot(file));
        QImage shot;
        QVERIFY(shot.load(file, "PNG"));
        QCOMPARE(shot.size(), QSize(320, 240));

        // A folder that cannot be written (a file stands in its place): false.
        const QString notFolder = folder.filePath(QStringLiteral("taken"));
        WriteText(notFolder, "a file");
        QVERIFY(!p.features->screenshot(notFolder + QStringLiteral("/shot.png")));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 2);
    }

    void framesStepOnlyWhilePaused()
    {
        Playing p(MediaFixtures::Mp4(8));
        QVERIFY(p.started());
        QVERIFY(!p.features->frameStep(true));  // playing
        p.player.host().TogglePlay();
        QVERIFY(p.player.waitForState(2));
        // Steps are taken once the seek has shown its frame.
        QSignalSpy status(p.stream, &NetStream::netStatus);
        p.player.host().Seek(2);
        QTRY_VERIFY(status.contains(QVariantList{QStringLiteral("NetStream.Buffer.Full")}));
        QTRY_VERIFY(qAbs(MpvDouble(p.stream, "time-pos") - 2) < 0.001);
        QVERIFY(p.features->frameStep(true));
        QTRY_VERIFY(qAbs(MpvDouble(p.stream, "time-pos") - 2.04) < 0.001);  // 25 frames a second
        QVERIFY(p.features->frameStep(false));
        QTRY_VERIFY(qAbs(MpvDouble(p.stream, "time-pos") - 2) < 0.001);
        int paused = 0;
        mpv_get_property(p.stream->core()->mpv, "pause", MPV_FORMAT_FLAG, &paused);
        QVERIFY(paused);
    }

    // A long video left in the middle goes on there in a fresh player; left near its end,
    // played to its end, or short, it starts from the beginning.
    void longVideoResumesWhereItWasLeft()
    {
        {
            Playing p(MediaFixtures::TenMinutes());
            QVERIFY(p.started());
            p.player.host().Seek(300);
            QTRY_VERIFY_WITH_TIMEOUT(p.player.host().PositionSeconds() >= 299, PlayTimeoutMs);
            p.player.host().Stop();
            QCOMPARE(ResumeFiles(m_state.path()).size(), 1);
        }
        Playing again(MediaFixtures::TenMinutes());
        QSignalSpy resumed(again.features, &StreamFeatures::resumed);
        QVERIFY(again.started());
        QTRY_COMPARE(resumed.size(), 1);
        QVERIFY(qAbs(resumed[0][0].toDouble() - 300) < 2);
        QVERIFY(again.player.host().PositionSeconds() >= 295);

        // "从头播放": back to 0, and nothing to resume next time unless left again.
        QVERIFY(again.features->restartFromBeginning());
        QTRY_VERIFY(again.player.host().PositionSeconds() < 5);
        QVERIFY(ResumeFiles(m_state.path()).isEmpty());
    }

    void positionIsForgotten_data()
    {
        QTest::addColumn<bool>("longVideo");
        QTest::addColumn<int>("leftAt");
        QTest::addColumn<bool>("toTheEnd");
        QTest::newRow("left in its last share") << true << 580 << false;
        QTest::newRow("played to its end") << true << 598 << true;
        QTest::newRow("short video") << false << 4 << false;
    }

    void positionIsForgotten()
    {
        QFETCH(bool, longVideo);
        QFETCH(int, leftAt);
        QFETCH(bool, toTheEnd);
        const QString clip = longVideo ? MediaFixtures::TenMinutes() : MediaFixtures::Mp4(8);
        {
            // A position kept from an earlier visit.
            Playing p(clip);
            QVERIFY(p.started());
            p.player.host().Seek(longVideo ? 300 : 2);
            QTRY_VERIFY_WITH_TIMEOUT(p.player.host().PositionSeconds() >= (longVideo ? 299 : 2), PlayTimeoutMs);
            p.player.host().Stop();
            QCOMPARE(ResumeFiles(m_state.path()).size(), longVideo ? 1 : 0);
        }
        Playing p(clip);
        QSignalSpy resumed(p.features, &StreamFeatures::resumed);
        QVERIFY(p.started());
        p.player.host().Seek(leftAt);
        if (toTheEnd) {
            QTRY_COMPARE_WITH_TIMEOUT(p.player.host().QueryStreamStatus(), QStringLiteral("NetStream.Play.Stop"),
                                      PlayTimeoutMs);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(p.player.host().PositionSeconds() >= leftAt, PlayTimeoutMs);
            p.player.host().Stop();
        }
        QVERIFY(ResumeFiles(m_state.path()).isEmpty());
        Playing fresh(clip);
        QSignalSpy freshResumed(fresh.features, &StreamFeatures::resumed);
        QVERIFY(fresh.started());
        QTest::qWait(300);
        QVERIFY(freshResumed.isEmpty());
        QVERIFY(fresh.player.host().PositionSeconds() < 5);
    }

    // A web address gets the same: its tracks, the speed, a screenshot and its place.
    void webAddressesAlike()
    {
        TestHttpServer server;
        server.serveFile("/tracks.mkv", MediaFixtures::TwoSoundTracks(), "video/x-matroska");
        server.serveFile("/long.mp4", MediaFixtures::TenMinutes(), "video/mp4");
        {
            Playing p(server.url(QStringLiteral("/tracks.mkv")));
            QVERIFY(p.started());
            QTRY_COMPARE(p.features->tracks(TrackKind::Audio).size(), 2);
            QVERIFY(p.features->selectTrack(TrackKind::Audio, 2));
            QVERIFY(p.features->setSpeed(2));
            QTemporaryDir folder;
            QVERIFY(p.features->screenshot(folder.filePath(QStringLiteral("web.png"))));
            QVERIFY(QImage(folder.filePath(QStringLiteral("web.png"))).size() == QSize(320, 240));
        }
        {
            Playing p(server.url(QStringLiteral("/long.mp4")));
            QVERIFY(p.started());
            p.player.host().Seek(300);
            QTRY_VERIFY_WITH_TIMEOUT(p.player.host().PositionSeconds() >= 299, PlayTimeoutMs);
            p.player.host().Stop();
        }
        Playing again(server.url(QStringLiteral("/long.mp4")));
        QSignalSpy resumed(again.features, &StreamFeatures::resumed);
        QVERIFY(again.started());
        QTRY_COMPARE(resumed.size(), 1);
    }

    // A web video is named by its page: its media address, signed anew at each visit,
    // resumes all the same, and one resume file is kept, not one for each address.
    void webVideoResumesByItsPage()
    {
        TestHttpServer server;
        server.serveFile("/long.mp4", MediaFixtures::TenMinutes(), "video/mp4");
        MediaExtras extras;
        extras.pageAddress = QStringLiteral("http://site.example/watch?v=9&t=1");
        const auto open = [&](PlayerWindow &player, const char *signature) {
            const QString address = server.url(QStringLiteral("/long.mp4?sig=") + QLatin1String(signature));
            player.stream()->handOver(address, extras);
            player.host().OpenUrl(address);
            return player.waitForState(1, PlayTimeoutMs);
        };
        {
            PlayerWindow player;
            QVERIFY(open(player, "first"));
            player.host().Seek(300);
            QTRY_VERIFY_WITH_TIMEOUT(player.host().PositionSeconds() >= 299, PlayTimeoutMs);
            player.host().Stop();
            QCOMPARE(ResumeFiles(m_state.path()).size(), 1);
        }
        PlayerWindow again;
        QSignalSpy resumed(again.stream()->features(), &StreamFeatures::resumed);
        QVERIFY(open(again, "second"));
        QTRY_COMPARE(resumed.size(), 1);
        QVERIFY(qAbs(resumed[0][0].toDouble() - 300) < 2);
        QTRY_VERIFY(again.host().PositionSeconds() >= 295);
        again.host().Stop();
        QCOMPARE(ResumeFiles(m_state.path()).size(), 1);
    }

    // A choice made for one file ends with it: the next file (and the same one opened
    // again) starts with automatic tracks, no added subtitle and no subtitle delay, while
    // the speed carries over.
    void trackChoicesAndSubtitleDelayEndWithTheirFile()
    {
        Playing p(MediaFixtures::TwoSoundTracks());
        QVERIFY(p.started());
        QTRY_COMPARE(p.features->tracks(TrackKind::Audio).size(), 2);
        QVERIFY(p.features->selectTrack(TrackKind::Audio, 2));
        QVERIFY(p.features->selectTrack(TrackKind::Subtitle, 0));
        QVERIFY(p.features->shiftSubtitles(0.5));
        QVERIFY(p.features->setSpeed(1.5));

        // Long enough to be still playing at 1.5 times when the subtitle is added on a
        // loaded machine.
        QVERIFY(p.replaceWith(MediaFixtures::Mp4(30)));
        QTRY_COMPARE(p.features->tracks(TrackKind::Audio).size(), 1);
        QTRY_VERIFY(p.features->tracks(TrackKind::Audio)[0].selected);
        QCOMPARE(p.features->selectedTrack(TrackKind::Audio), 1);
        QCOMPARE(p.features->subtitleDelay(), 0.0);
        QCOMPARE(MpvDouble(p.stream, "speed"), 1.5);

        const QString srt = m_state.filePath(QStringLiteral("added.srt"));
        WriteText(srt, Srt);
        QVERIFY(p.features->addSubtitleFile(srt));
        QTRY_COMPARE(p.features->tracks(TrackKind::Subtitle).size(), 1);

        QVERIFY(p.replaceWith(MediaFixtures::TwoSoundTracks()));
        QTRY_COMPARE(p.features->tracks(TrackKind::Audio).size(), 2);
        QTRY_VERIFY(p.features->tracks(TrackKind::Audio)[0].selected);
        const QList<StreamTrack> subtitles = p.features->tracks(TrackKind::Subtitle);
        QCOMPARE(subtitles.size(), 1);  // its own, not the one added to the file before
        QVERIFY(!subtitles[0].external);
    }

    // The movie's "?start=" retry of a playlist is refused, and the stream keeps its file:
    // screenshots and playing from the start still work.
    void playlistKeepsItsFileAfterARefusedStartOffset()
    {
        QVERIFY(!MediaFixtures::Hls(5).isEmpty());
        const QString hls = MediaFixtures::Hls(5) + QStringLiteral("/index.m3u8");
        Playing p(hls);
        QVERIFY(p.started());
        p.stream->play(hls + QStringLiteral("?start=3"));
        QTemporaryDir folder;
        QVERIFY(p.features->screenshot(folder.filePath(QStringLiteral("after.png"))));
        QVERIFY(p.features->restartFromBeginning());
    }

    // The stream tells the life of each item: opening with its extras, started, paused,
    // ended at its end, by a stop or by the next item, or failed with libmpv's reason.
    void typedEventsOfEachItem()
    {
        PlayerWindow player;
        NetStream *stream = player.stream();
        QVERIFY(stream);
        QSignalSpy opening(stream, &NetStream::opening);
        QSignalSpy started(stream, &NetStream::started);
        QSignalSpy paused(stream, &NetStream::pausedChanged);
        QSignalSpy ended(stream, &NetStream::ended);
        QSignalSpy failed(stream, &NetStream::failed);
        const QString clip = MediaFixtures::Mp4(1);
        MediaExtras extras;
        extras.title = QStringLiteral("青岚");
        stream->handOver(clip, extras);
        player.host().OpenUrl(clip);
        QCOMPARE(opening.size(), 1);
        QCOMPARE(opening[0][0].toString(), clip);
        QCOMPARE(opening[0][1].value<MediaExtras>().title, extras.title);
        QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, PlayTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, PlayTimeoutMs);
        QCOMPARE(ended[0][0].value<StreamEnd>(), StreamEnd::EndOfFile);
        QCOMPARE(failed.size(), 0);

        // Played again by the movie after its end: the same address keeps its extras.
        player.host().TogglePlay();
        QCOMPARE(opening.size(), 2);
        QCOMPARE(opening[1][1].value<MediaExtras>().title, extras.title);
        QTRY_COMPARE_WITH_TIMEOUT(started.size(), 2, PlayTimeoutMs);
        player.host().TogglePlay();
        QCOMPARE(paused.last()[0].toBool(), true);
        player.host().Stop();
        QCOMPARE(ended.size(), 2);
        QCOMPARE(ended[1][0].value<StreamEnd>(), StreamEnd::Stopped);

        player.host().OpenUrl(MediaFixtures::Mp4(8));
        QCOMPARE(opening[2][1].value<MediaExtras>().title, QString());  // another address: none
        player.host().OpenUrl(clip);
        QCOMPARE(ended.size(), 3);
        QCOMPARE(ended[2][0].value<StreamEnd>(), StreamEnd::Replaced);

        // A file that is not there fails once, after the movie's own retry.
        player.host().OpenUrl(m_state.filePath(QStringLiteral("gone.mp4")));
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, PlayTimeoutMs);
        QVERIFY(!failed[0][0].toString().isEmpty());
        QTest::qWait(500);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(opening.size(), 5);
    }

private:
    QTemporaryDir m_state;
};

QTEST_MAIN(StreamFeaturesTest)
#include "tst_stream_features.moc"
