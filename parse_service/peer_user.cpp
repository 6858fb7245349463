#include "parse_service/peer_user.h"

#include <QFile>
#include <QHostAddress>
#include <QTcpSocket>
#include <cstring>

namespace {

// An address and port as the kernel's tables write them: each four bytes of the address,
// in network order, read as a number of this machine and written in hexadecimal.
QByteArray TableEndpoint(const QHostAddress &address, quint16 port)
{
    QByteArray text;
    const auto words = [&text](const quint8 *bytes, int count) {
        for (int i = 0; i < count; i += 4) {
            quint32 word;
            std::memcpy(&word, bytes + i, sizeof word);
            text += QByteArray::number(word, 16).rightJustified(8, '0').toUpper();
        }
    };
    bool isIPv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIPv4);
    if (isIPv4) {
        const quint8 bytes[4] = {quint8(ipv4 >> 24), quint8(ipv4 >> 16), quint8(ipv4 >> 8), quint8(ipv4)};
        words(bytes, 4);
    } else {
        const Q_IPV6ADDR ipv6 = address.toIPv6Address();
        words(ipv6.c, 16);
    }
    return text + ':' + QByteArray::number(port, 16).rightJustified(4, '0').toUpper();
}

}  // namespace

std::optional<uint> PeerUser(const QTcpSocket &socket)
{
    const QHostAddress peer = socket.peerAddress();
    bool isIPv4 = false;
    peer.toIPv4Address(&isIPv4);  // an IPv4 peer, mapped or not, is in the IPv4 table
    QFile table(isIPv4 ? QStringLiteral("/proc/net/tcp") : QStringLiteral("/proc/net/tcp6"));
    if (!table.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The other end's socket: its local side is our peer, its remote side is us.
    const QByteArray theirs = TableEndpoint(peer, socket.peerPort());
    const QByteArray ours = TableEndpoint(socket.localAddress(), socket.localPort());
    table.readLine();  // the column names
    while (!table.atEnd()) {
        // sl local_address rem_address st tx_queue:rx_queue tr:tm->when retrnsmt uid ...
        const QList<QByteArray> fields = table.readLine().simplified().split(' ');
        if (fields.size() > 7 && fields[1] == theirs && fields[2] == ours) {
            bool ok = false;
            const uint user = fields[7].toUInt(&ok);
            if (ok)
                return user;
        }
    }
    return std::nullopt;
}
