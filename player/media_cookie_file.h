#pragma once
// A web video's cookie, given to the media library as a cookie file scoped to the media's own
// host: the library then sends it to that host alone, not to a separate sound's host or to the
// hosts a manifest's entries name, as a plain request header would. The file lives in a folder
// only this user can enter and is removed when the stream moves on.

#include <QByteArray>
#include <QString>
#include <memory>

class QTemporaryDir;

class MediaCookieFile {
public:
    MediaCookieFile();
    ~MediaCookieFile();  // removes the file and its folder
    MediaCookieFile(const MediaCookieFile &) = delete;
    MediaCookieFile &operator=(const MediaCookieFile &) = delete;

    // Writes the pairs of cookie (a Cookie header's value, "a=1; b=2") for address's host and
    // returns the file's path; empty, with no file left, when there is nothing to send or the
    // file cannot be written (the cookie then is not sent at all). Replaces any earlier file.
    QString Write(const QByteArray &cookie, const QString &address);
    void Remove();

    // The host as the media library names it when it matches a cookie's domain: the host
    // and, when the address spells one, its port ("media.example", "127.0.0.2:8080",
    // "[::1]:80"); empty for an address without a host.
    static QByteArray CookieDomainOf(const QString &address);
    // The file's lines for cookie and address, in the Netscape format; empty when nothing
    // can be sent. Pairs that would break the format or the library's reading are left out.
    static QByteArray FileText(const QByteArray &cookie, const QString &address);

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};
