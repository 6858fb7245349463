// An animated picture repaints only what each frame changes: after every step the screen
// shows the frame as a whole draw of it does, for GIFs whose frames keep, clear or restore
// what they drew, at 1:1, placed off the corner and scaled, and for the program's logo.

#include "player/flash_control.h"
#include "tests/support/screen_pixels.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

namespace {

// The values follow the GIF disposal methods, and MakeGif shifts them left by two into the graphic
// control extension's packed byte, so Keep becomes 4, ClearToBackground 8 and RestorePrevious 12.
enum Disposal { Keep = 1, ClearToBackground = 2, RestorePrevious = 3 };

// One frame of the test GIF is a single colour filling rect on the canvas, and disposal decides
// what becomes of that area before the next frame is drawn.
struct TestFrame {
    QRect rect;
    int colour;  // index into the four-colour palette
    Disposal disposal;
};

// Image data of one colour with every code a literal: a clear code before each pair keeps
// the codes three bits wide.
QByteArray LzwOfOneColour(int pixels, int colour)
{
    // Codes are packed least significant bit first. For example, three pixels of colour 1 give the
    // codes 4,1,1,4,1,5, which pack into the bytes 0x4C 0x98 0x02. The result is then the code
    // size 2, one sub-block of length 3 holding those bytes, and a zero terminator.
    QByteArray packed;
    quint32 bits = 0;
    int count = 0;
    // Puts a 3-bit code above the bits still pending and writes out every whole byte at once, so
    // no more than seven bits are ever left over.
    auto put = [&](int code) {
        bits |= quint32(code) << count;
        count += 3;
        while (count >= 8) {
            packed.append(char(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    };
    for (int i = 0; i < pixels; ++i) {
        if (i % 2 == 0)
            put(4);  // clear
        put(colour);
    }
    put(5);  // end
    // The last partial byte is written with its unused high bits zero.
    if (count > 0)
        packed.append(char(bits & 0xFF));
    // The data goes out in sub-blocks of at most 255 bytes, each prefixed by its length, and ends
    // with a zero-length block.
    QByteArray blocks(1, char(2));  // code size
    for (qsizetype at = 0; at < packed.size(); at += 255) {
        const QByteArray part = packed.mid(at, 255);
        blocks.append(char(part.size())).append(part);
    }
    return blocks.append(char(0));
}

// Writes a 16-bit little-endian word. Values above 65535 lose their high bits.
void PutWord(QByteArray &out, int value)
{
    out.append(char(value & 0xFF)).append(char(value >> 8));
}

// A looping GIF; the first frame should cover the canvas.
QByteArray MakeGif(QSize canvas, const QList<TestFrame> &frames)
{
    QByteArray gif("GIF89a");
    PutWord(gif, canvas.width());
    PutWord(gif, canvas.height());
    // These are the packed field, the background colour index and the pixel aspect byte of the
    // logical screen descriptor, which announce the four-entry palette that follows.
    gif.append(char(0x81)).append(char(0)).append(char(0));
    gif.append(QByteArray::fromHex("10207040d0e0f0c020e03060"));  // navy, orange, white, purple
    gif.append(QByteArray::fromHex("21ff0b"));
    gif.append("NETSCAPE2.0");
    gif.append(QByteArray::fromHex("030100" "0000"));
    for (const TestFrame &frame : frames) {
        // Each frame gets a graphic control extension carrying its disposal, a delay of 10, and no
        // transparency, followed by an image descriptor with no local palette.
        gif.append(QByteArray::fromHex("21f904")).append(char(frame.disposal << 2));
        PutWord(gif, 10);
        gif.append(char(0)).append(char(0));
        gif.append(char(0x2C));
        for (int value : {frame.rect.x(), frame.rect.y(), frame.rect.width(), frame.rect.height()})
            PutWord(gif, value);
        gif.append(char(0));
        // Every pixel of the frame's rectangle is encoded, e.g. 20 × 10 = 200 pixels for the
        // second frame of kept.
        gif.append(LzwOfOneColour(frame.rect.width() * frame.rect.height(), frame.colour));
    }
    return gif.append(char(0x3B));
}

// Both grabs are converted to one opaque format, so the comparison looks only at colours and not
// at format or alpha differences between a widget grab and a screen capture.
QImage Opaque(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class PictureFramesTest : public QObject {
    Q_OBJECT

private:
    // The directory is shared by every row, and each row overwrites frames.gif in it.
    QTemporaryDir m_dir;

private slots:
    void screenShowsEveryFrameWhole_data()
    {
        QTest::addColumn<QByteArray>("gif");
        QTest::addColumn<QSize>("stage");
        QTest::addColumn<QString>("scale");

        const QSize canvas(60, 40);
        // A full-canvas first frame of colour 0 that is kept, so every later frame is drawn over a
        // complete picture.
        const TestFrame ground{QRect(QPoint(0, 0), canvas), 0, Keep};
        const QList<TestFrame> kept{ground, {QRect(5, 5, 20, 10), 1, Keep},
                                    {QRect(15, 10, 30, 20), 2, Keep}, {QRect(40, 25, 10, 10), 3, Keep}};
        const QList<TestFrame> cleared{ground, {QRect(5, 5, 20, 10), 1, ClearToBackground},
                                       {QRect(35, 20, 20, 15), 2, ClearToBackground},
                                       {QRect(10, 25, 8, 8), 3, Keep}};
        // Frames that restore the previous picture must leave behind what the frames before them
        // kept. The last frame, kept at the corner, shows whether both restorations were undone
        // correctly.
        const QList<TestFrame> restored{ground, {QRect(5, 5, 20, 10), 1, Keep},
                                        {QRect(10, 8, 30, 20), 2, RestorePrevious},
                                        {QRect(45, 30, 10, 6), 3, RestorePrevious},
                                        {QRect(0, 0, 6, 6), 2, Keep}};
        QTest::newRow("frames kept, 1:1") << MakeGif(canvas, kept) << canvas << "ShowAll";
        QTest::newRow("cleared to background, 1:1") << MakeGif(canvas, cleared) << canvas << "ShowAll";
        QTest::newRow("previous restored, 1:1") << MakeGif(canvas, restored) << canvas << "ShowAll";
        // With NoScale the 60 × 40 canvas keeps its size inside a larger 97 × 71 stage, so it is
        // not drawn from the control's corner.
        QTest::newRow("cleared, unscaled off the corner")
            << MakeGif(canvas, cleared) << QSize(97, 71) << "NoScale";
        QTest::newRow("cleared, scaled up") << MakeGif(canvas, cleared) << QSize(157, 103) << "ShowAll";
        // ExactFit shrinks the two axes by different ratios, 41/60 and 29/40.
        QTest::newRow("restored, scaled down") << MakeGif(canvas, restored) << QSize(41, 29) << "ExactFit";
        QFile logo(QStringLiteral(":/assets/logo/logo.gif"));
        // This row is added only when the logo is among the assets.
        if (logo.open(QIODevice::ReadOnly))
            QTest::newRow("the program's logo") << logo.readAll() << QSize(681, 426) << "ShowAll";
    }

    void screenShowsEveryFrameWhole()
    {
        QFETCH(QByteArray, gif);
        QFETCH(QSize, stage);
        QFETCH(QString, scale);
        const QString path = m_dir.filePath(QStringLiteral("frames.gif"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(gif) == gif.size());
        file.close();

        QWidget window;
        // The window is 40 larger in each direction, leaving a 20-pixel margin around the control
        // placed at 20,20.
        window.resize(stage + QSize(40, 40));
        FlashControl control;
        QVERIFY(control.Create(&window, 20, 20, stage.width(), stage.height()));
        QVERIFY(control.SetScale(scale));
        QVERIFY(control.SetQuality2(QStringLiteral("high")));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(control.SetMovie(path));
        // Once stopped, frames change only through SetFrameNum, so each step is one known frame.
        QVERIFY(control.SetPlaying(false));
        const int frames = control.GetTotalFrames();
        QVERIFY(frames > 1);
        QWidget *area = control.HostWindow();
        const QRect onScreen(area->mapToGlobal(QPoint(0, 0)), area->size());
        // From the first frame, drawn whole, the steps forward are the ones that repaint a part.
        for (int frame = 0; frame < frames; ++frame) {
            // grab() draws the whole frame anew, while GrabScreen reads what the partial repaint
            // left on screen. QTRY retries until that repaint has landed.
            QVERIFY(control.SetFrameNum(frame));
            QCOMPARE(control.CurrentFrame(), frame);
            const QImage whole = Opaque(area->grab().toImage());
            QTRY_VERIFY2(Opaque(GrabScreen(onScreen)) == whole,
                         qPrintable(QStringLiteral("frame %1 differs on screen").arg(frame)));
        }
    }
};

QTEST_MAIN(PictureFramesTest)
#include "tst_picture_frames.moc"
