// Screenshot names on their own: from a title or an address, in safe characters, within
// 200 bytes, never cut inside a character.

#include "app/screenshot_name.h"

#include <QTest>
#include <string>

class ScreenshotNameTest : public QObject {
    Q_OBJECT

private slots:
    // The rows show the order of choice: a title, then the address's last path part without its
    // final extension, then the address's host, then "video". A title made only of signs falls
    // back to the next choice. Runs of replaced characters become one underscore, and an
    // underscore at either end is dropped, so "</i>" gives "_i_" and "<b>1<b>" gives "_b_1_b".
    void videoPart_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("named");
        QTest::newRow("a local file") << "" << "/home/u/视频/第 01 集.mkv" << "第 01 集";
        QTest::newRow("a file address, decoded once") << "" << "file:///home/u/a%20b.c.mp4" << "a b.c";
        QTest::newRow("markup, an ampersand and quotes")
            << "" << "/v/Tom & Jerry's <b>1<b>.mp4" << "Tom _ Jerry_s _b_1_b";
        QTest::newRow("an escaped ampersand is no entity but letters")
            << "" << "/v/Tom &amp; Jerry.mp4" << "Tom _amp_ Jerry";
        // NUL and ESC become underscores, while the newline and tab together become one space.
        QTest::newRow("control characters and a decoded NUL")
            << "" << "http://h/a%00b%0A%09c%1Bd.flv" << "a_b c_d";
        QTest::newRow("a title before the address's name")
            << "<i>片名</i> & 第1集" << "https://cdn.example/videoplayback?id=1" << "i_片名_i_ _ 第1集";
        QTest::newRow("a title of signs only gives way to the name")
            << "★☆♪" << "https://h/watch/clip-7.mp4?sig=x" << "clip-7";
        QTest::newRow("an address's host when its path names nothing")
            << "" << "https://video.example/" << "video.example";
        QTest::newRow("nothing at all") << "" << "" << "video";
        // Leading dots, dashes and spaces are all trimmed, so the name can be neither hidden nor
        // read as an option.
        QTest::newRow("no hidden file, no leading dash") << "" << "/v/.-- -hidden.mp4" << "hidden";
        QTest::newRow("a slash in a title") << "a/b\\c:d" << "/v/x.mp4" << "a_b_c_d";
        // NFC joins e with U+0301 into é. A mark that has no letter before it becomes an
        // underscore.
        QTest::newRow("accents composed, marks kept with their letter")
            << QStringLiteral("Cafe\u0301 \u0301x") << "" << QStringLiteral("Caf\u00e9 _x");
        QTest::newRow("wide spaces and line breaks are one space")
            << QStringLiteral("第一\u3000\u3000集\n\n下") << "" << "第一 集 下";
    }

    void videoPart()
    {
        QFETCH(QString, title);
        QFETCH(QString, address);
        QFETCH(QString, named);
        QCOMPARE(ScreenshotName::VideoPart(title, address), named);
    }

    // A whole name stays within 200 bytes, whatever the characters, and ends on a whole one.
    void longNamesAreShortenedAtACharactersEnd_data()
    {
        QTest::addColumn<QString>("title");
        QTest::newRow("ASCII") << QString(300, QLatin1Char('a'));
        QTest::newRow("three-byte characters") << QString(120, QChar(0x9752));
        QTest::newRow("four-byte characters") << QString::fromUcs4(std::u32string(90, U'\U00020000').c_str());
        QTest::newRow("letters with two marks each")
            << QStringLiteral("e\u0301\u0323").repeated(80);
    }

    void longNamesAreShortenedAtACharactersEnd()
    {
        QFETCH(QString, title);
        // The fixed clock gives the stamp "20261213-210509". 3725.4 s shows as "62-05": minutes
        // are not wrapped into hours, and the fraction is dropped.
        const QDateTime clock(QDate(2026, 12, 13), QTime(21, 5, 9));
        const QString video = ScreenshotName::VideoPart(title, QString());
        QVERIFY(video.toUtf8().size() <= ScreenshotName::MaxBytes);
        // The first copy has no suffix and copy 12 adds "_12". Both names must fit in 200 bytes,
        // so the video part gives way to the suffix.
        for (int copy : {1, 12}) {
            const QString name = ScreenshotName::FileName(video, 3725.4, clock, copy);
            const QByteArray bytes = name.toUtf8();
            // The lower bound requires the cut to lose no more than a few bytes, so a whole
            // character or cluster is kept whenever it still fits.
            QVERIFY2(bytes.size() <= ScreenshotName::MaxBytes && bytes.size() > ScreenshotName::MaxBytes - 8,
                     qPrintable(QString::number(bytes.size())));
            QCOMPARE(QString::fromUtf8(bytes), name);
            QVERIFY(name.endsWith(copy == 1 ? QStringLiteral("_62-05_20261213-210509.png")
                                            : QStringLiteral("_62-05_20261213-210509_12.png")));
            // Everything before the position stamp is the part of the title that was kept. It must
            // be a prefix of the NFC form of the title.
            const QString kept = name.section(QStringLiteral("_62-05"), 0, 0);
            const QString whole = title.normalized(QString::NormalizationForm_C);
            QVERIFY(whole.startsWith(kept));
            // Cut between two characters: no half of a pair, no letter without its marks.
            QVERIFY(!kept.back().isHighSurrogate());
            QVERIFY(!whole.at(kept.size()).isMark());
        }
    }

    void fileNameOfAShortName()
    {
        const QDateTime clock(QDate(2026, 1, 2), QTime(3, 4, 5));
        // 65.9 s gives "01-05" because seconds are cut, not rounded. Negative and NaN positions
        // both give "00-00".
        QCOMPARE(ScreenshotName::FileName(QStringLiteral("clip"), 65.9, clock), QStringLiteral("clip_01-05_20260102-030405.png"));
        QCOMPARE(ScreenshotName::FileName(QStringLiteral("clip"), -1, clock, 2), QStringLiteral("clip_00-00_20260102-030405_2.png"));
        QCOMPARE(ScreenshotName::FileName(QStringLiteral("clip"), qQNaN(), clock), QStringLiteral("clip_00-00_20260102-030405.png"));
    }
};

QTEST_APPLESS_MAIN(ScreenshotNameTest)
#include "tst_screenshot_name.moc"
