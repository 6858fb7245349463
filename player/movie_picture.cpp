#include "player/movie_picture.h"

#include <cstring>
#include <utility>

namespace {

// Frames of an animation are shown at least this long, so one that declares no time of its
// own does not spin.
constexpr int ShortestDelayMs = 10;

// Side of the square tiles a frame's change is told in: small enough that the parts of a
// frame that stay (the hole inside a ring, the ground between two moving things) are not
// drawn again, large enough that the change stays a handful of rectangles.
constexpr int ChangeTile = 16;

// Where two frames differ: in each band of ChangeTile rows, each run of tiles holding a
// changed pixel, cut down to the changed pixels' bounds. Empty when they are equal; the
// whole picture when they cannot be compared row by row.
QRegion DifferingRegion(const QImage &before, const QImage &after)
{
    const QRect whole = after.rect();
    if (before.size() != after.size() || before.format() != after.format() || before.depth() != 32)
        return whole;
    const int columns = (after.width() + ChangeTile - 1) / ChangeTile;
    struct Bounds {
        int left, right, top, bottom;
    };
    QRegion region;
    QList<Bounds> tiles(columns);
    for (int band = 0; band < after.height(); band += ChangeTile) {
        tiles.fill({after.width(), -1, after.height(), -1});
        const int end = qMin(after.height(), band + ChangeTile);
        for (int y = band; y < end; ++y) {
            const auto *a = reinterpret_cast<const quint32 *>(before.constScanLine(y));
            const auto *b = reinterpret_cast<const quint32 *>(after.constScanLine(y));
            for (int x = 0; x < after.width(); ++x) {
                if (a[x] == b[x])
                    continue;
                Bounds &tile = tiles[x / ChangeTile];
                tile.left = qMin(tile.left, x);
                tile.right = qMax(tile.right, x);
                tile.top = qMin(tile.top, y);
                tile.bottom = qMax(tile.bottom, y);
            }
        }
        for (int column = 0; column < columns;) {
            if (tiles[column].right < 0) {
                ++column;
                continue;
            }
            Bounds run = tiles[column];
            for (++column; column < columns && tiles[column].right >= 0; ++column) {
                run.right = tiles[column].right;
                run.top = qMin(run.top, tiles[column].top);
                run.bottom = qMax(run.bottom, tiles[column].bottom);
            }
            region += QRect(QPoint(run.left, run.top), QPoint(run.right, run.bottom));
        }
    }
    return region;
}

// A frame's change: its pixels over the bounds of where it differs.
MoviePicture::Change MakeChange(const QImage &before, const QImage &frame, int delay)
{
    const QRegion region = DifferingRegion(before, frame);
    const QRect bounds = region.boundingRect();
    return {region, bounds, frame.copy(bounds), delay};
}

// Puts a frame's changed parts onto image.
void Paste(QImage &image, const MoviePicture::Change &change)
{
    for (const QRect &part : change.region) {
        const QPoint from = part.topLeft() - change.bounds.topLeft();
        for (int y = 0; y < part.height(); ++y)
            std::memcpy(image.scanLine(part.top() + y) + part.left() * 4,
                        change.pixels.constScanLine(from.y() + y) + from.x() * 4, size_t(part.width()) * 4);
    }
}

}  // namespace

MoviePicture::MoviePicture(const QByteArray &bytes, QObject *parent)
    : QObject(parent), m_bytes(bytes)
{
    m_buffer.setData(m_bytes);
    m_buffer.open(QIODevice::ReadOnly);
    startDecoding();
    m_count = qMax(0, m_reader->imageCount());
    const int loops = m_reader->loopCount();  // -1: for ever; n: n more rounds after the first
    m_initialLoops = m_loopsLeft = loops < 0 ? -1 : loops;
    m_clock.setSingleShot(true);
    m_clock.setTimerType(Qt::PreciseTimer);
    connect(&m_clock, &QTimer::timeout, this, &MoviePicture::step);
    if (!decodeNext())
        return;
    m_canvas = m_first;
    m_size = m_canvas.size();
    m_frame = 0;
    m_running = true;
    arrive();
}

bool MoviePicture::IsPicture(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return reader.canRead() && !reader.size().isEmpty();
}

int MoviePicture::frameCount() const
{
    return qMax(1, m_allDecoded ? int(m_changes.size()) : qMax(m_count, int(m_changes.size())));
}

// Starts reading the picture again from its first frame, keeping nothing decoded before.
void MoviePicture::startDecoding()
{
    forgetFrames();
    m_buffer.seek(0);
    m_reader = std::make_unique<QImageReader>(&m_buffer);
}

void MoviePicture::forgetFrames()
{
    m_reader.reset();
    m_first = QImage();
    m_canvas = QImage();
    m_changes = {Change{}};
    m_wrap = {};
    m_wrapKnown = false;
    m_allDecoded = false;
}

void MoviePicture::setAsleep(bool asleep)
{
    if (asleep == m_asleep || (asleep && m_first.isNull()))
        return;
    m_asleep = asleep;
    if (asleep) {
        m_clock.stop();
        forgetFrames();
        return;
    }
    startDecoding();
    const int frame = m_frame;
    if (!decodeNext())
        return;
    while (m_changes.size() <= frame && decodeNext()) {
    }
    m_canvas = frameImage(qMin(frame, int(m_changes.size()) - 1));
    show(qMin(frame, int(m_changes.size()) - 1), m_canvas.rect());
}

// Decodes the frame after the last one decoded and keeps what it changes; false when there
// is none (the picture ended, or the rest of it cannot be read).
bool MoviePicture::decodeNext()
{
    if (m_allDecoded)
        return false;
    QImage frame;
    const int index = m_first.isNull() ? 0 : int(m_changes.size());
    if (!m_reader || (m_count > 0 && index >= m_count) || !m_reader->read(&frame) || frame.isNull()) {
        m_allDecoded = true;
        if (index > 0)
            m_count = index;
        return false;
    }
    if (frame.depth() != 32)
        frame = frame.convertToFormat(frame.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                              : QImage::Format_RGB32);
    if (!m_first.isNull() && frame.format() != m_first.format())
        frame = frame.convertToFormat(m_first.format());  // the parts are pasted byte for byte
    const int delay = qMax(ShortestDelayMs, m_reader->nextImageDelay());
    if (index == 0) {
        m_first = frame;
        m_changes[0].delay = delay;
        return true;
    }
    // The frame before this one is the last one decoded, which the canvas shows in play.
    m_changes.append(MakeChange(m_frame == index - 1 ? m_canvas : frameImage(index - 1), frame, delay));
    return true;
}

QImage MoviePicture::frameImage(int frame) const
{
    QImage image = m_first;
    for (int i = 1; i <= frame && i < m_changes.size(); ++i)
        Paste(image, m_changes[i]);
    return image;
}

void MoviePicture::show(int frame, const QRegion &changed)
{
    m_frame = frame;
    emit frameChanged(changed);
    arrive();
}

// A frame is on the canvas: without looping the last one stops playback; otherwise the
// clock runs on to the next.
void MoviePicture::arrive()
{
    if (!m_running)
        return;
    if (!m_loop && frameCount() > 1 && m_frame == frameCount() - 1) {
        m_running = false;
        return;
    }
    scheduleNext();
}

void MoviePicture::scheduleNext()
{
    if (m_running && frameCount() > 1 && m_frame >= 0)
        m_clock.start(m_changes[m_frame].delay);
}

void MoviePicture::step()
{
    const int next = m_frame + 1;
    if (next < m_changes.size() || decodeNext()) {
        Paste(m_canvas, m_changes[next]);
        show(next, m_changes[next].region);
        return;
    }
    if (m_loopsLeft == 0) {
        m_running = false;
        m_finished = true;
        return;
    }
    if (m_loopsLeft > 0)
        --m_loopsLeft;
    if (!m_wrapKnown) {
        m_wrap = MakeChange(m_canvas, m_first, m_changes[0].delay);
        m_wrapKnown = true;
    }
    Paste(m_canvas, m_wrap);
    show(0, m_wrap.region);
}

bool MoviePicture::jumpToFrame(int frame)
{
    if (m_asleep) {
        if (frame < 0 || frame >= frameCount())
            return false;
        m_frame = frame;
        return true;
    }
    if (frame < 0 || m_first.isNull())
        return false;
    while (frame >= m_changes.size())
        if (!decodeNext())
            return false;
    m_canvas = frameImage(frame);
    m_clock.stop();
    show(frame, m_canvas.rect());
    return true;
}

void MoviePicture::setPlaying(bool playing)
{
    if (m_first.isNull() && !m_asleep)
        return;
    if (!playing) {
        m_running = false;
        m_clock.stop();
        return;
    }
    if (m_running)
        return;
    m_running = true;
    if (std::exchange(m_finished, false)) {
        // A finished picture starts again from its first frame, with all its rounds.
        m_loopsLeft = m_initialLoops;
        if (m_asleep) {
            m_frame = 0;
            return;
        }
        m_canvas = m_first;
        show(0, m_canvas.rect());
        return;
    }
    if (!m_asleep)
        scheduleNext();
}

QRect StagePlacement(QSize content, QRect area, int scaleMode, int alignBits)
{
    if (content.isEmpty() || area.isEmpty())
        return area;
    QSize placed = content;
    switch (scaleMode) {
    case ScaleExactFit:
        return area;
    case ScaleNoBorder:
        placed = content.scaled(area.size(), Qt::KeepAspectRatioByExpanding);
        break;
    case ScaleNoScale:
        break;
    default:
        placed = content.scaled(area.size(), Qt::KeepAspectRatio);
        break;
    }
    int x = area.left() + (area.width() - placed.width()) / 2;
    int y = area.top() + (area.height() - placed.height()) / 2;
    if (alignBits & AlignLeftBit)
        x = area.left();
    else if (alignBits & AlignRightBit)
        x = area.right() + 1 - placed.width();
    if (alignBits & AlignTopBit)
        y = area.top();
    else if (alignBits & AlignBottomBit)
        y = area.bottom() + 1 - placed.height();
    return QRect(QPoint(x, y), placed);
}
