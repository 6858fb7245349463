#include "parse_service/peer_user.h"

#include "platform/tcp_sockets_table.h"

#include <QTcpSocket>

namespace {

bool SameAddress(const QHostAddress &a, const QHostAddress &b)
{
    return a.isEqual(b, QHostAddress::TolerantConversion);  // an IPv4 peer may come mapped
}

}  // namespace

std::optional<uint> PeerUser(const QTcpSocket &socket)
{
    // The other end's socket: its local side is our peer, its remote side is us.
    for (const TcpSocketEntry &entry : ReadTcpSocketsTable())
        if (entry.localPort == socket.peerPort() && entry.remotePort == socket.localPort()
            && SameAddress(entry.local, socket.peerAddress()) && SameAddress(entry.remote, socket.localAddress()))
            return entry.user;
    return std::nullopt;
}
