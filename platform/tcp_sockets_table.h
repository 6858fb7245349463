#pragma once
// This machine's TCP sockets as the kernel lists them in /proc/net/tcp and /proc/net/tcp6,
// with the user owning each. Plain Qt Core and Network: the parse service reads it too.

#include <QHostAddress>
#include <QList>

struct TcpSocketEntry {
    QHostAddress local;  // an IPv4 address inside IPv6 is read as IPv4
    quint16 localPort = 0;
    QHostAddress remote;
    quint16 remotePort = 0;
    bool listening = false;
    uint user = 0;
};

// Both tables; an entry that cannot be read is left out, a table that cannot be read adds none.
QList<TcpSocketEntry> ReadTcpSocketsTable();
