#pragma once
// Whether an address that web content gave us points at the user's own machine: a page must
// not make the player fetch from a server that listens on loopback (an admin page, a local
// service) or from the link-local block (cloud metadata). Intranet addresses stay allowed.
// What the user gives directly (a typed address, the command line, files) is never checked.

#include <QHostAddress>
#include <QString>
#include <functional>
#include <optional>

class QObject;

// Tests play media from loopback servers: --allow-loopback-media turns the check off.
void SetLoopbackMediaAllowed(bool allowed);
bool LoopbackMediaAllowed();

// Loopback, link-local or unspecified, also as an IPv4 address inside an IPv6 one.
bool IsThisMachineAddress(const QHostAddress &address);

// For the host of an http(s) address: true or false when the host is an address in any
// spelling the system's resolver takes ("127.1", "2130706433", "0x7f000001", "[::1]"),
// nothing when it is a name that has to be looked up.
std::optional<bool> LiteralHostIsThisMachine(const QString &address);

// True when the address's host is, or resolves to, this machine, unless loopback media is
// allowed. Looks names up and so may block: never call it on the UI thread.
bool WebAddressReachesThisMachine(const QString &address);

// The same on the UI thread: a literal host is decided at once, before this returns; a name is
// looked up on a pool thread and done runs on context's thread later, unless context is gone.
void CheckWebAddressReachesThisMachine(const QString &address, QObject *context, std::function<void(bool)> done);
