/*
 * Builds the one-line caption of a stream track for menus: its id, then language and title, then
 * technical details, then a mark for an external file. A language code gets its own-language name
 * beside it. Subtitle codecs get a readable format name, while other tracks show codec, channels
 * and sample rate. Ampersands are doubled so that a menu does not read them as shortcut markers.
 */
#include "app/track_caption.h"

#include "platform/language_name.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

QString LanguageCaption(const QString &code)
{
    const QString name = LanguageOwnName(code);
    // When no name is known, or the name equals the code, the code stands alone; otherwise the
    // result is "name (code)".
    return name.isEmpty() || name == code ? code : QStringLiteral("%1 (%2)").arg(name, code);
}

QStringList Details(const StreamTrack &track, TrackKind kind)
{
    QStringList details;
    // For subtitles, the details are only the format name; channels and sample rate are not looked
    // at.
    if (kind == TrackKind::Subtitle) {
        if (!track.codec.isEmpty())
            details << SubtitleFormatName(track.codec);
        return details;
    }
    if (!track.codec.isEmpty())
        details << track.codec;
    if (track.channels > 0)
        details << QStringLiteral("%1 ch").arg(track.channels);
    if (track.sampleRate > 0)
        details << QStringLiteral("%1 Hz").arg(track.sampleRate);
    return details;
}

}  // namespace

QString SubtitleFormatName(const QString &codec)
{
    static const QList<std::pair<QString, QString>> known{
        {QStringLiteral("subrip"), QStringLiteral("SRT")},
        {QStringLiteral("webvtt"), QStringLiteral("WebVTT")},
        {QStringLiteral("mov_text"), QStringLiteral("MP4 Timed Text")},
        {QStringLiteral("hdmv_pgs_subtitle"), QStringLiteral("PGS")},
        {QStringLiteral("dvd_subtitle"), QStringLiteral("VobSub")},
        {QStringLiteral("dvb_subtitle"), QStringLiteral("DVB")},
        {QStringLiteral("microdvd"), QStringLiteral("MicroDVD")},
    };
    for (const auto &[name, format] : known)
        if (codec == name)
            return format;
    // A codec not in the table is shown upper-cased, for example "ass" as "ASS".
    return codec.toUpper();  // ass, ssa, eia_608, ...
}

QString TrackCaption(const StreamTrack &track, TrackKind kind)
{
    QStringList naming;
    if (!track.language.isEmpty())
        naming << LanguageCaption(track.language);
    // A title that only repeats the language's name says nothing more.
    if (!track.title.isEmpty() && track.title != LanguageOwnName(track.language))
        naming << track.title;
    const QStringList details = Details(track, kind);

    QString caption = QString::number(track.id);
    // Example: id 2 with a language and no details gives "2: " followed by the language caption;
    // with neither, the caption is just "2".
    if (!naming.isEmpty() || !details.isEmpty())
        caption += QStringLiteral(": ");
    caption += naming.join(QStringLiteral(", "));
    if (!naming.isEmpty() && !details.isEmpty())
        caption += QStringLiteral(" — ");
    caption += details.join(QStringLiteral(", "));
    if (track.external)
        caption += QCoreApplication::translate("WatchingCommands", "（外部文件）");
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}
