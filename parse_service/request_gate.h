#pragma once
// The listening side of the parse service, in front of the HTTP server: a connection is
// passed on only once its whole request head has arrived, in time, within its size and
// without a body; anything else is answered with an error and closed before it is read
// further. Open connections are bounded per peer address and in all: when a bound is
// reached, the oldest connection still sending its head makes room, else the new one is
// refused.

#include "parse_service/service_limits.h"

#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QTcpServer>

class QTcpSocket;

class RequestGate : public QTcpServer {
    Q_OBJECT
public:
    explicit RequestGate(const ServiceLimits &limits, QObject *parent = nullptr);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    struct Connection {
        QHostAddress peer;
        QElapsedTimer age;
        bool passed = false;  // handed to the HTTP server
    };

    bool MakeRoom(const QHostAddress &peer);
    void Screen(QTcpSocket *socket);
    void Refuse(QTcpSocket *socket, const QByteArray &status, const QString &why);

    const ServiceLimits m_limits;
    QHash<QTcpSocket *, Connection> m_connections;
};
