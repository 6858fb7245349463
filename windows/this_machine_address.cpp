#include "windows/this_machine_address.h"

#include <QFutureWatcher>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace {

std::atomic<bool> s_loopbackAllowed{false};

// The host as the media library will look it up: ASCII, without IPv6 brackets.
QString HostOf(const QString &address)
{
    const QUrl url(address);
    return url.host(QUrl::FullyEncoded);
}

// The system resolver's own reading of a numeric host, which takes more spellings than the
// URL standard (octal and hexadecimal parts, fewer than four parts).
std::optional<QHostAddress> NumericHost(const QString &host)
{
    if (host.isEmpty())
        return std::nullopt;
    const QHostAddress parsed(host);
    if (!parsed.isNull())
        return parsed;
    in_addr v4{};
    if (inet_aton(host.toLatin1().constData(), &v4) != 0)
        return QHostAddress(ntohl(v4.s_addr));
    return std::nullopt;
}

bool ResolvesToThisMachine(const QString &host)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // No AI_ADDRCONFIG: the media library asks without it, and a machine with loopback alone
    // would otherwise get no answer here and one there.
    addrinfo *found = nullptr;
    if (getaddrinfo(host.toLatin1().constData(), nullptr, &hints, &found) != 0)
        return false;  // no answer here is no answer for the media library either
    bool local = false;
    for (const addrinfo *entry = found; entry && !local; entry = entry->ai_next)
        local = IsThisMachineAddress(QHostAddress(entry->ai_addr));
    freeaddrinfo(found);
    return local;
}

}  // namespace

void SetLoopbackMediaAllowed(bool allowed)
{
    s_loopbackAllowed = allowed;
}

bool LoopbackMediaAllowed()
{
    return s_loopbackAllowed;
}

bool IsThisMachineAddress(const QHostAddress &address)
{
    // IPv4, also inside IPv6 (::ffff:127.0.0.1, and ::1 and :: as their IPv4 equals).
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    if (isV4) {
        const quint32 first = v4 >> 24;
        // 0.0.0.0 reaches this machine on Linux (0/8 names no remote host); 169.254/16 is
        // link-local.
        return first == 127 || first == 0 || (v4 >> 16) == 0xA9FE;
    }
    if (address.protocol() != QAbstractSocket::IPv6Protocol)
        return false;
    return address.isLoopback() || address.isLinkLocal() || address == QHostAddress(QHostAddress::AnyIPv6);
}

std::optional<bool> LiteralHostIsThisMachine(const QString &address)
{
    const std::optional<QHostAddress> numeric = NumericHost(HostOf(address));
    if (!numeric)
        return std::nullopt;
    return IsThisMachineAddress(*numeric);
}

bool WebAddressReachesThisMachine(const QString &address)
{
    if (LoopbackMediaAllowed())
        return false;
    if (const std::optional<bool> literal = LiteralHostIsThisMachine(address))
        return *literal;
    const QString host = HostOf(address);
    return !host.isEmpty() && ResolvesToThisMachine(host);
}

void CheckWebAddressReachesThisMachine(const QString &address, QObject *context, std::function<void(bool)> done)
{
    if (LoopbackMediaAllowed()) {
        done(false);
        return;
    }
    if (const std::optional<bool> literal = LiteralHostIsThisMachine(address)) {
        done(*literal);
        return;
    }
    // A watcher owned by the context: the answer always comes from the event loop, and never
    // once the context is gone (a continuation may run at once when the lookup was quick).
    auto *watcher = new QFutureWatcher<bool>(context);
    QObject::connect(watcher, &QFutureWatcher<bool>::finished, watcher, [watcher, done = std::move(done)] {
        const bool local = watcher->result();
        watcher->deleteLater();
        done(local);
    });
    watcher->setFuture(QtConcurrent::run([address] { return WebAddressReachesThisMachine(address); }));
}
