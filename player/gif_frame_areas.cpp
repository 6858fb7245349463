/*
 * Walks a GIF's blocks without decoding pixels, pairing each image's rectangle with the disposal
 * asked by the control block before it. Cursor returns 0 and marks itself failed once it reads
 * past the end, so any truncation or malformed block yields an empty GifLayout.
 */
#include "player/gif_frame_areas.h"

namespace {

qsizetype ColourTableBytes(int flags)
{
    // Bit 0x80 marks a table of 2^(n+1) three-byte entries, where n is the low three bits; n = 7
    // gives 3 << 8 = 768 bytes.
    return flags & 0x80 ? 3 << ((flags & 7) + 1) : 0;
}

class Cursor {
public:
    explicit Cursor(const QByteArray &bytes) : m_bytes(bytes) {}

    bool ok() const { return m_ok; }
    int byte()
    {
        // Past the end it stays failed, so a caller checks ok() once after several reads.
        if (m_pos >= m_bytes.size()) {
            m_ok = false;
            return 0;
        }
        return quint8(m_bytes[m_pos++]);
    }
    int word()
    {
        const int low = byte();
        return low | (byte() << 8);
    }
    void skip(qsizetype count)
    {
        m_pos += count;
        m_ok = m_ok && m_pos <= m_bytes.size();
    }
    // Data sub-blocks up to their zero-length end.
    void skipSubBlocks()
    {
        for (int size = byte(); m_ok && size > 0; size = byte())
            skip(size);
    }

private:
    const QByteArray &m_bytes;
    qsizetype m_pos = 0;
    bool m_ok = true;
};

}  // namespace

GifLayout ReadGifLayout(const QByteArray &bytes)
{
    if (!bytes.startsWith("GIF87a") && !bytes.startsWith("GIF89a"))
        return {};
    Cursor in(bytes);
    in.skip(6);
    GifLayout layout;
    const int width = in.word();
    layout.canvas = QSize(width, in.word());
    const int flags = in.byte();
    // Skips the background index and aspect bytes, plus the global table when one is flagged.
    in.skip(2 + ColourTableBytes(flags));
    const QRect canvas(QPoint(0, 0), layout.canvas);
    bool disposed = false;  // of the graphic control block before the next frame
    while (in.ok()) {
        const int block = in.byte();
        if (block == 0x3B)
            return in.ok() ? layout : GifLayout{};
        if (block == 0x21) {
            const int label = in.byte();
            if (label == 0xF9) {
                const int size = in.byte();
                if (size < 1)
                    return {};
                const int control = in.byte();
                // Disposal method 2 or 3 sets the flag, which is carried to the next image
                // descriptor and cleared there.
                disposed = ((control >> 2) & 7) == 2 || ((control >> 2) & 7) == 3;
                in.skip(size - 1);
            }
            in.skipSubBlocks();
        } else if (block == 0x2C) {
            const int left = in.word();
            const int top = in.word();
            const int frameWidth = in.word();
            const int frameHeight = in.word();
            const QRect rect(left, top, frameWidth, frameHeight);
            in.skip(ColourTableBytes(in.byte()) + 1);  // and the code size
            in.skipSubBlocks();
            if (!canvas.contains(rect))
                return {};
            layout.frames.append({rect, disposed});
            disposed = false;
        } else {
            return {};
        }
    }
    return {};  // cut short: the decoder may make of it what this reading cannot foresee
}
