/*
 * Lets a TCP connection through to the HTTP server only after its request head has arrived whole.
 * incomingConnection records each socket in m_connections with its peer, age and answer deadline,
 * caps its read buffer and arms a head timeout. Screen peeks at the buffered bytes on each
 * readyRead and either refuses the socket or marks it passed and queues it as a pending
 * connection. MakeRoom evicts the oldest unpassed connection when a bound is hit. Refuse writes a
 * status-only reply and closes the socket; an entry leaves the map when it is refused or when its
 * socket is destroyed.
 */
#include "parse_service/request_gate.h"

#include "parse_service/service_log.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace {

constexpr int GoodbyeMs = 1'000;  // a refused client has this long to take its answer

// A head that announces a body: the service asks for none, so it reads none.
bool AnnouncesBody(const QByteArray &head)
{
    const QList<QByteArray> lines = head.split('\n');
    // Index 0 is the request line, so header lines start at 1; splitting on '\n' leaves a trailing
    // '\r' that trimmed() removes.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        const QByteArray name = lines[i].left(colon).trimmed().toLower();
        const QByteArray value = lines[i].mid(colon + 1).trimmed();
        // colon > 0 skips lines with no colon or an empty name. For example, "Content-Length: 0"
        // announces no body, while "Content-Length: 12" or any Transfer-Encoding line does.
        if (colon > 0 && (name == "transfer-encoding" || (name == "content-length" && value != "0")))
            return true;
    }
    return false;
}

}  // namespace

RequestGate::RequestGate(const ServiceLimits &limits, QObject *parent) : QTcpServer(parent), m_limits(limits)
{
}

void RequestGate::incomingConnection(qintptr descriptor)
{
    auto *socket = new QTcpSocket(this);
    // A descriptor that cannot be adopted is dropped with no answer and no map entry.
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    // One byte more than a head may hold, so that an overlong one shows; nothing more is read.
    socket->setReadBufferSize(m_limits.requestHeadBytes + 1);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // Removing the entry when the socket is destroyed keeps every key in m_connections a live
    // socket, including sockets already passed on.
    connect(socket, &QObject::destroyed, this, [this, socket] { m_connections.remove(socket); });
    const QHostAddress peer = socket->peerAddress();
    // MakeRoom runs before this socket has an entry, so the socket is neither counted nor chosen
    // to make room.
    if (!MakeRoom(peer)) {
        Refuse(socket, "503 Service Unavailable", QStringLiteral("too many connections from ") + peer.toString());
        return;
    }
    Connection &connection = m_connections[socket];
    connection.peer = peer;
    connection.age.start();
    // The answer clock starts at connect, so time spent sending the head counts against
    // answeredWithinMs.
    connection.answerBy.setRemainingTime(m_limits.answeredWithinMs);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Screen(socket); });
    // The timer is parented to the socket, so it dies with a socket destroyed earlier; it refuses
    // only a socket still unpassed after headTimeoutMs.
    QTimer::singleShot(m_limits.headTimeoutMs, socket, [this, socket] {
        if (m_connections.contains(socket) && !m_connections[socket].passed)
            Refuse(socket, "408 Request Timeout",
                   QStringLiteral("no whole request in %1 s").arg(m_limits.headTimeoutMs / 1000));
    });
}

QDeadlineTimer RequestGate::AnswerBy(QTcpSocket *socket) const
{
    const auto connection = m_connections.constFind(socket);
    // A socket with no entry, because it was refused or destroyed, gets a fresh deadline counted
    // from now.
    return connection != m_connections.cend() ? connection->answerBy : QDeadlineTimer(m_limits.answeredWithinMs);
}

bool RequestGate::IsFull(const QHostAddress &peer, bool *peerFull) const
{
    // Only connections still sending their request hold a place.
    qsizetype sending = 0, fromPeer = 0;
    // Passed connections stay in the map until their socket is destroyed, so each is skipped
    // through its passed flag. With connectionsPerPeer 32, a peer already holding 32 unpassed
    // connections is full.
    for (const Connection &connection : m_connections) {
        sending += !connection.passed;
        fromPeer += !connection.passed && connection.peer == peer;
    }
    *peerFull = fromPeer >= m_limits.connectionsPerPeer;
    return *peerFull || sending >= m_limits.connections;
}

bool RequestGate::MakeRoom(const QHostAddress &peer)
{
    bool peerFull = false;
    while (IsFull(peer, &peerFull)) {
        QTcpSocket *oldest = nullptr;
        qint64 oldestAge = -1;
        for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it) {
            // When the peer is full, only that peer's connections are candidates; otherwise any
            // unpassed one is. The largest elapsed time wins.
            if (!it->passed && (!peerFull || it->peer == peer) && it->age.elapsed() > oldestAge) {
                oldest = it.key();
                oldestAge = it->age.elapsed();
            }
        }
        // With no candidate there is nothing to evict, and the new connection is refused.
        if (!oldest)
            return false;
        // A burst of connections may come faster than their requests are read: a request
        // that has arrived whole is taken now, and only one still being sent makes room.
        const QPointer<QTcpSocket> candidate = oldest;
        // Reading now may run Screen on the candidate, which passes or refuses it. The QPointer
        // tracks whether the socket still exists afterwards.
        candidate->waitForReadyRead(0);
        if (candidate && m_connections.contains(candidate) && !m_connections[candidate].passed) {
            // Refuse removes the entry, so one place is freed. If the candidate passed or was
            // refused by Screen, the loop checks IsFull again.
            Refuse(candidate, "503 Service Unavailable", QStringLiteral("an idle connection made room for a new one"));
            return true;
        }
    }
    return true;
}

void RequestGate::Screen(QTcpSocket *socket)
{
    // peek leaves the bytes in place, so the HTTP server later reads the head from its start. The
    // read buffer holds at most one byte more than the limit.
    const QByteArray received = socket->peek(m_limits.requestHeadBytes + 1);
    const qsizetype headEnd = received.indexOf("\r\n\r\n");
    // With a limit of 16384, a head whose blank line ends at byte 16385 is too long. A buffer of
    // 16384 bytes or fewer with no blank line only waits for more data.
    if (headEnd < 0 || headEnd + 4 > m_limits.requestHeadBytes) {
        if (received.size() > m_limits.requestHeadBytes)
            Refuse(socket, "431 Request Header Fields Too Large",
                   QStringLiteral("request head over %1 bytes").arg(m_limits.requestHeadBytes));
        return;
    }
    // Any byte after the blank line counts as body, as does a header announcing one.
    if (received.size() > headEnd + 4 || AnnouncesBody(received.left(headEnd)))
        return Refuse(socket, "413 Content Too Large", QStringLiteral("a request with a body"));
    m_connections[socket].passed = true;
    // Screening stops before readyRead is re-emitted, so Screen does not run again on this socket.
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    // The socket enters QTcpServer's pending queue, and newConnection tells the HTTP server to
    // take it.
    addPendingConnection(socket);
    emit newConnection();
    // The HTTP server waits for news of data; the whole head is there already.
    emit socket->readyRead();
}

void RequestGate::Refuse(QTcpSocket *socket, const QByteArray &status, const QString &why)
{
    LogLine(QStringLiteral("refused: ") + why);
    // Once the entry is gone, the socket no longer takes a place, and the head-timeout lambda
    // skips it.
    m_connections.remove(socket);
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    // The reply has no body and closes the connection; disconnectFromHost sends the buffered bytes
    // before closing.
    socket->write("HTTP/1.1 " + status + "\r\nConnection: close\r\nContent-Length: 0\r\n\r\n");
    socket->disconnectFromHost();
    // If the peer has not disconnected within GoodbyeMs, the socket is aborted and deleted; an
    // earlier disconnect deletes it and cancels this timer.
    QTimer::singleShot(GoodbyeMs, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
}
