#pragma once
// A picture given as a movie address (a still or animated image), kept in memory and
// played frame by frame. Frames are decoded once, in order, the first time they are shown;
// each is kept as the part that differs from the frame before it. Later rounds are replayed
// from those parts onto one canvas, so an animation costs its first frame, the canvas and
// the parts that change, not every frame whole, and is not decoded again. A picture nobody
// can see (its control collapsed) may be put to sleep: it lets go of its frames and stands
// still, and decodes again up to the frame it stood on when woken.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QObject>
#include <QRect>
#include <QRegion>
#include <QTimer>
#include <memory>

class MoviePicture : public QObject {
    Q_OBJECT
public:
    explicit MoviePicture(const QByteArray &bytes, QObject *parent = nullptr);

    // Whether bytes hold a picture this control can show.
    static bool IsPicture(const QByteArray &bytes);

    int frameCount() const;
    int currentFrame() const { return qMax(0, m_frame); }  // 0-based
    bool jumpToFrame(int frame);
    void setPlaying(bool playing);
    bool isPlaying() const { return m_running; }
    // Without looping, playback stops on the last frame.
    void setLoop(bool loop) { m_loop = loop; }
    QImage currentImage() const { return m_canvas; }  // null while asleep
    QSize size() const { return m_size; }
    void setAsleep(bool asleep);
    bool isAsleep() const { return m_asleep; }

    // One frame as kept: what it changes on the frame before it.
    struct Change {
        QRegion region;  // where the frame differs from the one before it
        QRect bounds;    // the region's bounding rectangle
        QImage pixels;   // the frame's pixels over bounds
        int delay = 0;   // how long the frame is shown, in milliseconds
    };

signals:
    // changed: the parts of the picture that differ from the frame shown before, a few
    // rectangles around what moved.
    void frameChanged(const QRegion &changed);

private:
    void startDecoding();
    void forgetFrames();
    bool decodeNext();
    QImage frameImage(int frame) const;
    void show(int frame, const QRegion &changed);
    void step();
    void arrive();
    void scheduleNext();

    QByteArray m_bytes;
    QBuffer m_buffer;
    std::unique_ptr<QImageReader> m_reader;
    int m_count = 0;            // frames in the picture (as far as known)
    bool m_allDecoded = false;
    int m_initialLoops = -1;    // rounds after the first; -1 for ever
    int m_loopsLeft = -1;       // rounds still to play after this one
    QImage m_first;             // frame 0, whole
    QList<Change> m_changes;    // m_changes[i]: frame i over frame i − 1 (entry 0 unused)
    Change m_wrap;              // frame 0 over the last frame, once known
    bool m_wrapKnown = false;
    QImage m_canvas;            // the frame shown
    QSize m_size;
    bool m_asleep = false;
    int m_frame = -1;
    bool m_running = false;
    bool m_finished = false;    // played all its rounds
    bool m_loop = true;
    QTimer m_clock;
};

// Scale modes and alignment bits of a control's stage.
enum StageScaleMode { ScaleShowAll = 0, ScaleNoBorder = 1, ScaleExactFit = 2, ScaleNoScale = 3 };
enum StageAlignBits { AlignLeftBit = 1, AlignRightBit = 2, AlignTopBit = 4, AlignBottomBit = 8 };

// Where a picture of size content lands in area under a scale mode and alignment; with
// NoBorder or NoScale the rectangle may reach beyond area.
QRect StagePlacement(QSize content, QRect area, int scaleMode, int alignBits);
