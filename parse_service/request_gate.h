#pragma once
// The listening side of the parse service, in front of the HTTP server: a connection is
// passed on only once its whole request head has arrived, in time, within its size and
// without a body; anything else is answered with an error and closed before it is read
// further. Connections still sending their head are bounded per peer address and in all:
// when a bound is reached, the oldest of them makes room. A connection whose request has
// arrived whole no longer counts: it waits for its answer, whose time the gate starts.

#include "parse_service/service_limits.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QTcpServer>

class QTcpSocket;

class RequestGate : public QTcpServer {
    Q_OBJECT
public:
    explicit RequestGate(const ServiceLimits &limits, QObject *parent = nullptr);

    // When the request on socket must have its answer: the answer time after it connected.
    QDeadlineTimer AnswerBy(QTcpSocket *socket) const;

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    struct Connection {
        QHostAddress peer;
        QElapsedTimer age;
        QDeadlineTimer answerBy;
        bool passed = false;  // handed to the HTTP server
    };

    bool IsFull(const QHostAddress &peer, bool *peerFull) const;
    bool MakeRoom(const QHostAddress &peer);
    void Screen(QTcpSocket *socket);
    void Refuse(QTcpSocket *socket, const QByteArray &status, const QString &why);

    const ServiceLimits m_limits;
    QHash<QTcpSocket *, Connection> m_connections;
};
