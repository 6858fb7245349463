// An animated picture keeps each frame as what it changes and replays later rounds from
// those parts: at every step, in the first round (decoded) and the second (replayed), after
// jumps either way and after stopping at the end, the frame shown is the frame a reader
// decodes whole.

#include "player/movie_picture.h"
#include "tests/support/media_fixtures.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

namespace {

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every frame of the picture, decoded whole, in the canvas format of picture.
QList<QImage> DecodedFrames(const QByteArray &bytes, QImage::Format format)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QList<QImage> frames;
    QImage frame;
    while (reader.read(&frame))
        frames << frame.convertToFormat(format);
    return frames;
}

qint64 Area(const QRegion &region)
{
    qint64 area = 0;
    for (const QRect &part : region)
        area += qint64(part.width()) * part.height();
    return area;
}

}  // namespace

class MoviePictureRoundsTest : public QObject {
    Q_OBJECT

private slots:
    void framesMatchTheirDecodeOverTwoRounds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Whether what moves lies apart (the logo's ring and its name), so a frame's change is
        // told as parts that leave out much of what lies between them.
        QTest::addColumn<bool>("movesApart");
        // Made by ffmpeg: later frames are small, partly transparent parts over the frame before.
        QTest::newRow("ffmpeg gif") << FileBytes(MediaFixtures::Make(
            QStringLiteral("pattern.gif"), 1, {"-an", "-vf", "fps=20,scale=64:48", "-f", "gif"})) << false;
        QTest::newRow("the program's logo") << FileBytes(QStringLiteral(":/assets/logo/logo.gif")) << true;
    }

    void framesMatchTheirDecodeOverTwoRounds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, movesApart);
        MoviePicture picture(bytes);
        const QList<QImage> frames = DecodedFrames(bytes, picture.currentImage().format());
        QVERIFY(frames.size() > 2);
        QCOMPARE(picture.frameCount(), frames.size());
        QCOMPARE(picture.currentImage(), frames[0]);
        QSignalSpy steps(&picture, &MoviePicture::frameChanged);
        qint64 changedArea = 0, boundsArea = 0;
        for (int step = 1; step <= 2 * frames.size(); ++step) {
            QVERIFY(steps.wait(2000));
            const int frame = picture.currentFrame();
            QCOMPARE(frame, step % frames.size());
            QVERIFY2(picture.currentImage() == frames[frame], qPrintable(QStringLiteral("frame %1").arg(frame)));
            // What changed is all that differs from the frame before.
            const QRegion changed = steps.takeFirst().at(0).value<QRegion>();
            const QImage &before = frames[(frame + frames.size() - 1) % frames.size()];
            QImage unchanged = before;
            for (const QRect &part : changed)
                for (int y = part.top(); y <= part.bottom(); ++y)
                    for (int x = part.left(); x <= part.right(); ++x)
                        unchanged.setPixel(x, y, frames[frame].pixel(x, y));
            QVERIFY(unchanged == frames[frame]);
            changedArea += Area(changed);
            boundsArea += changed.boundingRect().width() * changed.boundingRect().height();
        }
        if (movesApart)
            QVERIFY2(changedArea * 3 < boundsArea * 2,
                     qPrintable(QStringLiteral("%1 of %2 pixels").arg(changedArea).arg(boundsArea)));
    }

    void jumpsEitherWayShowTheFrame()
    {
        const QByteArray bytes = FileBytes(QStringLiteral(":/assets/logo/logo.gif"));
        MoviePicture picture(bytes);
        picture.setPlaying(false);
        const QList<QImage> frames = DecodedFrames(bytes, picture.currentImage().format());
        for (int frame : {5, 2, int(frames.size()) - 1, 0, 17}) {
            QVERIFY(picture.jumpToFrame(frame));
            QCOMPARE(picture.currentFrame(), frame);
            QVERIFY2(picture.currentImage() == frames[frame], qPrintable(QString::number(frame)));
        }
        QVERIFY(!picture.jumpToFrame(int(frames.size())));
        QVERIFY(!picture.jumpToFrame(-1));
        QCOMPARE(picture.currentFrame(), 17);
        QVERIFY(!picture.isPlaying());
    }

    void withoutLoopingStopsOnTheLastFrameAndGoesOnWhenPlayed()
    {
        const QByteArray bytes = FileBytes(MediaFixtures::Make(
            QStringLiteral("pattern.gif"), 1, {"-an", "-vf", "fps=20,scale=64:48", "-f", "gif"}));
        MoviePicture picture(bytes);
        picture.setLoop(false);
        const int last = picture.frameCount() - 1;
        QTRY_VERIFY_WITH_TIMEOUT(!picture.isPlaying(), 5000);
        QCOMPARE(picture.currentFrame(), last);
        QTest::qWait(200);
        QCOMPARE(picture.currentFrame(), last);
        picture.setLoop(true);
        picture.setPlaying(true);
        QTRY_COMPARE_WITH_TIMEOUT(picture.currentFrame(), 1, 2000);
        QVERIFY(picture.isPlaying());
    }

    // A collapsed control's picture keeps no frames and stands still; woken, it shows the
    // frame it stood on and plays on from there.
    void asleepPictureLetsGoOfItsFramesAndWakesWhereItStood()
    {
        const QByteArray bytes = FileBytes(QStringLiteral(":/assets/logo/logo.gif"));
        MoviePicture picture(bytes);
        const QList<QImage> frames = DecodedFrames(bytes, picture.currentImage().format());
        QTRY_VERIFY_WITH_TIMEOUT(picture.currentFrame() >= 3, 5000);
        picture.setAsleep(true);
        const int stood = picture.currentFrame();
        QVERIFY(picture.currentImage().isNull());
        QCOMPARE(picture.size(), frames[0].size());
        QVERIFY(picture.isPlaying());
        QTest::qWait(300);
        QCOMPARE(picture.currentFrame(), stood);
        QVERIFY(picture.jumpToFrame(stood + 2));  // a jump while asleep moves where it stands
        QVERIFY(!picture.jumpToFrame(int(frames.size())));

        QSignalSpy steps(&picture, &MoviePicture::frameChanged);
        picture.setAsleep(false);
        QCOMPARE(picture.currentFrame(), stood + 2);
        QVERIFY(picture.currentImage() == frames[stood + 2]);
        QCOMPARE(steps.size(), 1);
        QCOMPARE(steps.first().at(0).value<QRegion>(), QRegion(QRect(QPoint(0, 0), frames[0].size())));
        QVERIFY(steps.wait(2000));
        QCOMPARE(picture.currentFrame(), stood + 3);
        QVERIFY(picture.currentImage() == frames[stood + 3]);
    }

    void stillPictureHasOneFrameAndNoClock()
    {
        QImage still(8, 6, QImage::Format_RGB32);
        still.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(still.save(&buffer, "PNG"));
        MoviePicture picture(bytes);
        QSignalSpy steps(&picture, &MoviePicture::frameChanged);
        QCOMPARE(picture.frameCount(), 1);
        QCOMPARE(picture.size(), QSize(8, 6));
        QVERIFY(!steps.wait(300));
        QVERIFY(!picture.jumpToFrame(1));
    }
};

QTEST_MAIN(MoviePictureRoundsTest)
#include "tst_movie_picture_rounds.moc"
