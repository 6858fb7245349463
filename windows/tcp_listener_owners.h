#pragma once
// Who listens on a TCP port of this machine, as /proc/net/tcp and /proc/net/tcp6 tell.

#include <QHostAddress>
#include <QList>

#include <sys/types.h>

// The user ids of the listening sockets a connection to address:port may reach (those bound
// to that address or to a wildcard one); empty when none is listed.
QList<uid_t> TcpListenerOwners(const QHostAddress &address, quint16 port);
