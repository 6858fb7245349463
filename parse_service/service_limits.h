#pragma once
// Every bound of the parse service, in one place.

#include <QtGlobal>

struct ServiceLimits {
    int resolveTimeoutMs = 20'000;          // one claim or extraction; an overrun retires the worker
    int resolutionsAtOnce = 4;              // extractions running together; the rest wait their turn
    int resolutionsPerCaller = 2;           // of them, for the requests of one user of the machine
    int newClickAfterMs = 1'000;            // a request this much newer than its user's running
                                            // extractions may run beside them, one beyond the share
    int answeredWithinMs = 28'000;          // from connecting: the resolver library waits 30 s
    int requestsWaiting = 512;              // whole requests waiting for their answers, in all
    qint64 answerLifetimeMs = 10 * 60'000;  // how long an extraction's answer is served again
    int cachedPages = 1'000;                // answers kept at most; the oldest go first
    int pageAddressBytes = 8 * 1024;        // longer page addresses get the empty answer
    int requestHeadBytes = 16 * 1024;       // request line and headers; a longer head is refused
    int headTimeoutMs = 10'000;             // a connection's whole request head arrives in this time
    int connectionsPerPeer = 32;            // connections still sending their request, from one address
    int connections = 256;                  // connections still sending their request, in all
};

// The service's own port, the one the player's built-in parse host names.
inline constexpr quint16 DefaultServicePort = 27878;
