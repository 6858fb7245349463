/*
 * Takes the frame libmpv shows now as a raw screenshot and checks its size, stride, format and
 * byte count before wrapping it. It copies the pixels into a QImage of its own and writes that
 * image through QSaveFile, so a failed write leaves any earlier file in place.
 */
#include "player/screenshot_picture.h"

#include "player/mpv_node_map.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <mpv/client.h>

namespace {

// Returns -1 for a key that is absent or not an integer, which the size checks in VideoPicture
// then reject.
qint64 Number(const mpv_node &map, const char *key)
{
    const mpv_node *value = MpvMember(map, key);
    return value && value->format == MPV_FORMAT_INT64 ? value->u.int64 : -1;
}

}  // namespace

QImage VideoPicture(mpv_handle *mpv)
{
    if (!mpv)
        return {};
    // The "video" flag leaves subtitles and on-screen text out of the picture.
    const char *arguments[] = {"screenshot-raw", "video", nullptr};
    mpv_node result{};
    if (mpv_command_ret(mpv, arguments, &result) < 0)
        return {};
    QImage picture;
    // For 1920 by 1080 the stride must be at least 7680 and the data at least 7680 times 1080,
    // which is 8,294,400 bytes. The 32768 bound keeps the int casts below in range.
    const qint64 width = Number(result, "w"), height = Number(result, "h"), stride = Number(result, "stride");
    const mpv_node *format = MpvMember(result, "format");
    const mpv_node *data = MpvMember(result, "data");
    // libmpv gives "bgr0": blue, green, red and a byte of nothing, which is Qt's RGB32.
    if (width > 0 && height > 0 && width <= 32768 && height <= 32768 && stride >= width * 4 && format
        && format->format == MPV_FORMAT_STRING && qstrcmp(format->u.string, "bgr0") == 0 && data
        && data->format == MPV_FORMAT_BYTE_ARRAY && qint64(data->u.ba->size) >= stride * height) {
        picture = QImage(static_cast<const uchar *>(data->u.ba->data), int(width), int(height), qsizetype(stride),
                         QImage::Format_RGB32)
                      .copy();  // the data goes with the result
    }
    // This frees the node together with its pixel buffer, which is why the image was copied first.
    mpv_free_node_contents(&result);
    return picture;
}

bool WritePicture(const QImage &picture, const QString &file, QString *error)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        *error = out.errorString();
        return false;
    }
    // The suffix picks the encoder: "shot.png" gives "png".
    QImageWriter writer(&out, QFileInfo(file).suffix().toLatin1());
    if (!writer.write(picture)) {
        // The device's reason (a full disk, say) rather than the encoder's summary of it.
        *error = out.error() != QFileDevice::NoError ? out.errorString() : writer.errorString();
        // Drops the temporary file, so the target is left as it was.
        out.cancelWriting();
        return false;
    }
    // Only commit replaces the target, so a partly written picture never takes its place.
    if (!out.commit()) {
        *error = out.errorString();
        return false;
    }
    return true;
}
