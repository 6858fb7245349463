#include "platform/tcp_sockets_table.h"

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

// "address:port" as the tables write it.
bool ReadEndpoint(const QByteArray &text, QHostAddress *address, quint16 *port)
{
    const QList<QByteArray> parts = text.split(':');
    bool ok = false;
    if (parts.size() != 2 || (*port = parts[1].toUShort(&ok, 16), !ok))
        return false;
    *address = ReadAddress(parts[0]);
    return !address->isNull();
}

void ReadTable(const QString &path, QList<TcpSocketEntry> *entries)
{
    QFile table(path);
    if (!table.open(QIODevice::ReadOnly))
        return;
    table.readLine();  // the column names
    while (!table.atEnd()) {
        // sl local_address rem_address st tx_queue:rx_queue tr:tm->when retrnsmt uid ...
        const QList<QByteArray> fields = table.readLine().simplified().split(' ');
        TcpSocketEntry entry;
        bool ok = false;
        if (fields.size() < 8 || !ReadEndpoint(fields[1], &entry.local, &entry.localPort)
            || !ReadEndpoint(fields[2], &entry.remote, &entry.remotePort))
            continue;
        entry.user = fields[7].toUInt(&ok);
        if (!ok)
            continue;
        entry.listening = fields[3] == ListenState;
        entries->append(entry);
    }
}

}  // namespace

QList<TcpSocketEntry> ReadTcpSocketsTable()
{
    QList<TcpSocketEntry> entries;
    ReadTable(QStringLiteral("/proc/net/tcp"), &entries);
    ReadTable(QStringLiteral("/proc/net/tcp6"), &entries);
    return entries;
}
