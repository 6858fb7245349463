/*
 * Scans the system's TCP socket table and returns the user id of each listening socket on the
 * given port that a connection to the given address would reach.
 */
#include "windows/tcp_listener_owners.h"

#include "platform/tcp_sockets_table.h"

QList<uid_t> TcpListenerOwners(const QHostAddress &address, quint16 port)
{
    QList<uid_t> owners;
    for (const TcpSocketEntry &entry : ReadTcpSocketsTable()) {
        // A socket bound to the IPv4 or IPv6 wildcard accepts connections on every local address,
        // so it counts as well as an exact match.
        const bool reached = entry.local == address || entry.local == QHostAddress(QHostAddress::AnyIPv4)
                             || entry.local == QHostAddress(QHostAddress::AnyIPv6);
        if (entry.listening && entry.localPort == port && reached)
            owners.append(static_cast<uid_t>(entry.user));
    }
    return owners;
}
