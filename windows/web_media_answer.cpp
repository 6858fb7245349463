#include "windows/web_media_answer.h"

#include "resolver/answer_reading.h"
#include "windows/media_address.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr qsizetype TitleLength = 256;
constexpr QLatin1String ForwardedHeaders[] = {QLatin1String("User-Agent"), QLatin1String("Referer"),
                                              QLatin1String("Origin"), QLatin1String("Cookie"),
                                              QLatin1String("Accept-Language")};

// The listed spelling of a forwarded header's name, or empty.
QLatin1String ForwardedName(const QString &name)
{
    for (QLatin1String listed : ForwardedHeaders)
        if (name.compare(listed, Qt::CaseInsensitive) == 0)
            return listed;
    return {};
}

QString PlainTitle(const QString &text)
{
    // By code points: a character beyond the first plane (an emoji, say) is printable too.
    QString plain;
    for (const char32_t c : text.toUcs4())
        plain += QChar::isPrint(c) ? QString::fromUcs4(&c, 1) : QStringLiteral(" ");
    plain = plain.simplified();
    // Not cut inside a surrogate pair, nor left ending in a space.
    if (plain.size() > TitleLength)
        plain = plain.left(plain.at(TitleLength - 1).isHighSurrogate() ? TitleLength - 1 : TitleLength).trimmed();
    return plain;
}

}  // namespace

WebMedia ReadWebMediaAnswer(const QByteArray &answer)
{
    const QJsonObject object = QJsonDocument::fromJson(answer).object();
    WebMedia media;
    media.address = object.value("url").toString();
    if (media.address.isEmpty()) {
        // Not the service's object: read as the library's first routine reads any answer.
        media.address = QString::fromStdString(Resolver::ReadAnswer(answer.toStdString()));
        media.named = IsMediaAddress(media.address);
        return media;
    }
    // The service answers with a type only what it found as the page's media, of whatever
    // type (webm, m3u8, ...): any web address it gives is media. An address with a media
    // marker that is no web address is named too, to be refused as such.
    const QString type = object.value("type").toString();
    media.named = (!type.isEmpty() && IsWebStreamAddress(media.address)) || IsMediaAddress(media.address)
                  || IsMediaAddress(type);
    if (const QString sound = object.value("audio").toString(); IsWebStreamAddress(sound))
        media.extras.soundAddress = sound;
    const QJsonObject headers = object.value("headers").toObject();
    for (auto it = headers.begin(); it != headers.end(); ++it) {
        const QLatin1String name = ForwardedName(it.key());
        const QString value = it.value().toString();
        if (name.isEmpty() || value.isEmpty() || value.contains('\r') || value.contains('\n') || value.contains(QChar(0)))
            continue;
        media.extras.headers.append({QByteArray(name.data(), name.size()), value.toUtf8()});
    }
    media.extras.title = PlainTitle(object.value("title").toString());
    return media;
}
