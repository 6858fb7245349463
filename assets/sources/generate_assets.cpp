// Writes the main window's background picture, the program icon in ten sizes, the skin
// engine's pictures, the animated logo and the welcome clip made from it under the given
// assets directory.

#include "generated_assets.h"
#include "gif_writer.h"
#include "welcome_clip.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <utility>

namespace {

// Writes the bytes whole or names the path on stderr; a short write counts as failure.
bool Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: generate_assets <assets directory>\n");
        return 2;
    }
    const QDir assets(QString::fromLocal8Bit(argv[1]));
    // mkpath results are not checked; a folder that could not be made shows later as a failed
    // save.
    for (const char *sub : {"main", "icon", "logo", "welcome", "skin"})
        assets.mkpath(QString::fromLatin1(sub));

    // ok gathers every result; each call stands left of "&& ok", so one failure never skips the
    // writes after it.
    bool ok = MakeBackground().save(assets.filePath(QStringLiteral("main/background.bmp")), "BMP");
    // One file per size: icon/icon_16.png through icon/icon_256.png.
    for (int size : {16, 20, 24, 32, 40, 48, 64, 96, 128, 256})
        ok = MakeIcon(size).save(assets.filePath(QStringLiteral("icon/icon_%1.png").arg(size)),
                                 "PNG") && ok;
    ok = MakeCloseGlyph().save(assets.filePath(QStringLiteral("skin/close_glyph.png")), "PNG") && ok;
    ok = MakeCheckBoxImage(false).save(assets.filePath(QStringLiteral("skin/check_box.png")), "PNG") && ok;
    ok = MakeCheckBoxImage(true).save(assets.filePath(QStringLiteral("skin/check_box_checked.png")), "PNG")
         && ok;
    const std::pair<ArrowDirection, const char *> arrows[] = {
        {ArrowDirection::Down, "drop_arrow"}, {ArrowDirection::Up, "up_arrow"},
        {ArrowDirection::Left, "left_arrow"}, {ArrowDirection::Right, "right_arrow"}};
    for (const auto &[direction, name] : arrows)
        ok = MakeArrowImage(direction).save(assets.filePath(QStringLiteral("skin/%1.png").arg(QLatin1String(name))),
                                            "PNG") && ok;
    // MakeLogoFrames sets delay through its reference; the GIF and the clip take the same frames
    // and delay, so they animate at one pace.
    int delay = 0;
    const QList<QImage> frames = MakeLogoFrames(delay);
    ok = Write(assets.filePath(QStringLiteral("logo/logo.gif")), EncodeAnimatedGif(frames, delay)) && ok;
    // The clip is made by running ffmpeg; if that fails, only this asset is missing and the rest
    // are still written.
    ok = WriteWelcomeClip(frames, delay, assets.filePath(QStringLiteral("welcome/qinglan-welcome.mp4")))
         && ok;
    if (!ok)
        std::fprintf(stderr, "some assets were not written\n");
    // Exit code 1 when any asset was not written, 2 for wrong arguments, 0 when all were written.
    return ok ? 0 : 1;
}
