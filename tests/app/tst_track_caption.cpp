// Track captions on their own: what the sound and subtitle menus say of each track.

#include "app/track_caption.h"

#include <QTest>

// Registering both types lets QTest::addColumn and QFETCH carry them as row values.
Q_DECLARE_METATYPE(StreamTrack)
Q_DECLARE_METATYPE(TrackKind)

namespace {

// Builds a track from its parts; channels, rate and external default to 0, 0 and false, which the
// subtitle rows rely on by leaving them out.
StreamTrack Track(qint64 id, const QString &language, const QString &title, const QString &codec, int channels = 0,
                  int rate = 0, bool external = false)
{
    StreamTrack track;
    track.id = id;
    track.language = language;
    track.title = title;
    track.codec = codec;
    track.channels = channels;
    track.sampleRate = rate;
    track.external = external;
    return track;
}

}  // namespace

class TrackCaptionTest : public QObject {
    Q_OBJECT

private slots:
    void caption_data()
    {
        QTest::addColumn<StreamTrack>("track");
        QTest::addColumn<TrackKind>("kind");
        QTest::addColumn<QString>("caption");
        QTest::newRow("sound with nothing but its codec")
            << Track(1, "", "", "aac", 1, 44100) << TrackKind::Audio << "1: aac, 1 ch, 44100 Hz";
        QTest::newRow("sound with a language and a title")
            << Track(2, "chi", "国语", "ac3", 6, 48000) << TrackKind::Audio << "2: 中文 (chi), 国语 — ac3, 6 ch, 48000 Hz";
        // The title equals the language's own name, so it is left out: no ", English" after
        // "(eng)".
        QTest::newRow("a title that repeats the language")
            << Track(3, "eng", "English", "opus", 2, 48000) << TrackKind::Audio << "3: English (eng) — opus, 2 ch, 48000 Hz";
        QTest::newRow("subtitles as their format")
            << Track(2, "chi", "", "ass") << TrackKind::Subtitle << "2: 中文 (chi) — ASS";
        QTest::newRow("a two-letter code and SRT") << Track(1, "ja", "", "subrip") << TrackKind::Subtitle << "1: 日本語 (ja) — SRT";
        QTest::newRow("a language tag") << Track(4, "zh-Hant", "繁體", "hdmv_pgs_subtitle") << TrackKind::Subtitle
                                        << "4: 中文 (zh-Hant), 繁體 — PGS";
        QTest::newRow("an undetermined language is its code")
            << Track(5, "und", "", "mov_text") << TrackKind::Subtitle << "5: und — MP4 Timed Text";
        // An external track has no language, so the caption is its title and format with the mark
        // for a loaded file.
        QTest::newRow("a loaded file") << Track(6, "", "movie.zh.srt", "subrip", 0, 0, true) << TrackKind::Subtitle
                                       << "6: movie.zh.srt — SRT（外部文件）";
        // The "&" is doubled so a menu shows it as written instead of taking the next letter as a
        // shortcut.
        QTest::newRow("an ampersand is no shortcut marker")
            << Track(7, "", "Tom & Jerry", "") << TrackKind::Subtitle << "7: Tom && Jerry";
        // With no language, title or codec, the caption is the id alone, with no colon.
        QTest::newRow("nothing known") << Track(8, "", "", "") << TrackKind::Audio << "8";
    }

    void caption()
    {
        QFETCH(StreamTrack, track);
        QFETCH(TrackKind, kind);
        QFETCH(QString, caption);
        // An exact string comparison, so spacing, punctuation and dashes must match to the
        // character.
        QCOMPARE(TrackCaption(track, kind), caption);
    }
};

QTEST_GUILESS_MAIN(TrackCaptionTest)
#include "tst_track_caption.moc"
