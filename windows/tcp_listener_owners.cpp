#include "windows/tcp_listener_owners.h"

#include <QFile>

#include <cstring>

namespace {

constexpr char ListenState[] = "0A";

// The kernel prints each 32-bit word of the address as a number of the machine's own byte
// order: copied back to memory, the words are the address's bytes in network order.
QHostAddress ReadAddress(const QByteArray &hex)
{
    if (hex.size() != 8 && hex.size() != 32)
        return {};
    quint8 bytes[16] = {};
    for (qsizetype word = 0; word < hex.size() / 8; ++word) {
        bool ok = false;
        const quint32 value = hex.mid(word * 8, 8).toUInt(&ok, 16);
        if (!ok)
            return {};
        std::memcpy(bytes + word * 4, &value, 4);
    }
    if (hex.size() == 8)
        return QHostAddress(quint32(bytes[0]) << 24 | quint32(bytes[1]) << 16 | quint32(bytes[2]) << 8 | bytes[3]);
    QHostAddress address(bytes);
    bool mapped = false;
    const quint32 v4 = address.toIPv4Address(&mapped);
    return mapped ? QHostAddress(v4) : address;
}

void ReadTable(const QString &path, const QHostAddress &address, quint16 port, QList<uid_t> *owners)
{
    QFile table(path);
    if (!table.open(QIODevice::ReadOnly))
        return;
    table.readLine();  // the column names
    while (!table.atEnd()) {
        // sl local_address rem_address st tx_queue:rx_queue tr:tm->when retrnsmt uid ...
        const QList<QByteArray> fields = table.readLine().simplified().split(' ');
        if (fields.size() < 8 || fields[3] != ListenState)
            continue;
        const QList<QByteArray> local = fields[1].split(':');
        bool ok = false;
        if (local.size() != 2 || local[1].toUShort(&ok, 16) != port || !ok)
            continue;
        const QHostAddress bound = ReadAddress(local[0]);
        if (bound.isNull() || (bound != address && bound != QHostAddress(QHostAddress::AnyIPv4)
                               && bound != QHostAddress(QHostAddress::AnyIPv6)))
            continue;
        const uint uid = fields[7].toUInt(&ok);
        if (ok)
            owners->append(static_cast<uid_t>(uid));
    }
}

}  // namespace

QList<uid_t> TcpListenerOwners(const QHostAddress &address, quint16 port)
{
    QList<uid_t> owners;
    ReadTable(QStringLiteral("/proc/net/tcp"), address, port, &owners);
    ReadTable(QStringLiteral("/proc/net/tcp6"), address, port, &owners);
    return owners;
}
