#pragma once
// Which user of the machine a local connection comes from, as the kernel's socket tables
// (/proc/net/tcp, /proc/net/tcp6) say: the owner of the socket at the other end. Every
// program may pick any loopback address to connect from, but not the user it runs as.

#include <QtGlobal>
#include <optional>

class QTcpSocket;

// The user id of the process that holds the other end of socket, when that end is on this
// machine and still open.
std::optional<uint> PeerUser(const QTcpSocket &socket);
