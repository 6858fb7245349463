#include "player/media_cookie_file.h"

#include "player/private_folder_base.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// The library reads a cookie's attributes from the same text as its name: a cookie named
// like one of them would change them.
bool IsAttributeName(const QByteArray &name)
{
    for (const char *attribute : {"domain", "path", "expires", "max-age", "secure", "httponly", "samesite"})
        if (name.compare(attribute, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Control characters end a field of the file; ";" ends a value in the library.
bool IsPlainText(const QByteArray &text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 32 || c == 127 || c == ';')
            return false;
    return true;
}

}  // namespace

MediaCookieFile::MediaCookieFile() = default;

MediaCookieFile::~MediaCookieFile() = default;

QByteArray MediaCookieFile::CookieDomainOf(const QString &address)
{
    const QUrl url(address);
    const QString host = url.host(QUrl::FullyEncoded);
    if (!url.isValid() || host.isEmpty())
        return {};
    QByteArray domain = host.contains(QLatin1Char(':')) ? '[' + host.toLatin1() + ']' : host.toLatin1();
    if (url.port() >= 0)
        domain += ':' + QByteArray::number(url.port());
    return domain;
}

QByteArray MediaCookieFile::FileText(const QByteArray &cookie, const QString &address)
{
    const QByteArray domain = CookieDomainOf(address);
    if (domain.isEmpty() || !IsPlainText(domain))
        return {};
    const QByteArray secure = QUrl(address).scheme() == QLatin1String("https") ? "TRUE" : "FALSE";
    QByteArray text;
    for (const QByteArray &pair : cookie.split(';')) {
        const qsizetype equals = pair.indexOf('=');
        if (equals < 0)
            continue;
        const QByteArray name = pair.left(equals).trimmed();
        const QByteArray value = pair.mid(equals + 1).trimmed();
        if (name.isEmpty() || !IsPlainText(name) || name.contains(' ') || !IsPlainText(value) || IsAttributeName(name))
            continue;
        // domain, not its subdomains, path, https only, no expiry, name, value
        text += domain + "\tFALSE\t/\t" + secure + "\t0\t" + name + '\t' + value + '\n';
    }
    return text;
}

QString MediaCookieFile::Write(const QByteArray &cookie, const QString &address)
{
    Remove();
    const QByteArray text = FileText(cookie, address);
    if (text.isEmpty())
        return {};
    // A folder made for this file alone, open to this user only.
    auto folder = std::make_unique<QTemporaryDir>(QDir(PrivateFolderBase()).filePath(QStringLiteral("qinglan-player-XXXXXX")));
    if (!folder->isValid())
        return {};
    QFile file(folder->filePath(QStringLiteral("cookies.txt")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(text) != text.size() || !file.flush())
        return {};  // the folder goes with folder
    file.close();
    m_folder = std::move(folder);
    return file.fileName();
}

void MediaCookieFile::Remove()
{
    m_folder.reset();  // QTemporaryDir removes its folder with everything in it
}
