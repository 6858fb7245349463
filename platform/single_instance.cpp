#include "platform/single_instance.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <algorithm>

namespace {

// The one byte the running program sends back once it has the request.
constexpr char Received = '\n';
// A connection that has not sent a whole request by then is dropped.
constexpr int RequestTimeoutMs = 5000;

}  // namespace

SingleInstance::SingleInstance(const QString &name, QObject *parent)
    : QObject(parent),
      m_directory(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)),
      m_name(name)
{
}

SingleInstance::~SingleInstance()
{
    Close();
}

QString SingleInstance::SocketPath() const
{
    return QDir(m_directory).filePath(m_name + QStringLiteral(".socket"));
}

QString SingleInstance::LockPath() const
{
    return QDir(m_directory).filePath(m_name + QStringLiteral(".lock"));
}

SingleInstance::Role SingleInstance::Claim(const QString &request, int timeoutMs)
{
    if (m_directory.isEmpty())
        return Role::Unavailable;
    const QDeadlineTimer deadline(timeoutMs);
    auto lock = std::make_unique<QLockFile>(LockPath());
    // Only a lock whose process is gone is stale, however old it is.
    lock->setStaleLockTime(0);
    for (;;) {
        if (lock->tryLock(0)) {
            m_lock = std::move(lock);
            // A socket still there is a crashed program's: nobody else may listen without
            // the lock.
            QLocalServer::removeServer(SocketPath());
            m_server = new QLocalServer(this);
            m_server->setSocketOptions(QLocalServer::UserAccessOption);
            if (m_server->listen(SocketPath()))
                return Role::First;
            // Holding the lock without listening would make every later start wait for
            // nobody: give it up and run alone.
            qWarning("%s: cannot listen on %s: %s", qPrintable(m_name), qPrintable(SocketPath()),
                     qPrintable(m_server->errorString()));
            Close();
            return Role::Unavailable;
        }
        if (lock->error() != QLockFile::LockFailedError)
            return Role::Unavailable;
        // The holder may still be starting (not listening yet) or ending (listening no
        // more); both pass within moments, so try again until the deadline.
        if (HandOver(request, int(std::max<qint64>(1, deadline.remainingTime()))))
            return Role::HandedOver;
        if (deadline.hasExpired())
            return Role::NoAnswer;
        QThread::msleep(50);
    }
}

bool SingleInstance::HandOver(const QString &request, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(SocketPath());
    if (!socket.waitForConnected(std::min(timeoutMs, 500)))
        return false;
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << request;
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // Confirmed only once the running program has read the whole request; a program that
    // closes the connection instead is ending, and the caller tries again.
    const QDeadlineTimer deadline(timeoutMs);
    while (socket.bytesAvailable() < 1) {
        if (socket.state() != QLocalSocket::ConnectedState || deadline.hasExpired())
            return false;
        socket.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == Received;
}

void SingleInstance::Serve()
{
    if (!m_server)
        return;
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::Accept,
            Qt::UniqueConnection);
    Accept();
}

void SingleInstance::Close()
{
    if (m_server) {
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
    m_lock.reset();
}

void SingleInstance::Accept()
{
    while (m_server && m_server->hasPendingConnections()) {
        QLocalSocket *socket = m_server->nextPendingConnection();
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadRequest(socket); });
        QTimer::singleShot(RequestTimeoutMs, socket, [socket] { socket->abort(); });
        ReadRequest(socket);
    }
}

void SingleInstance::ReadRequest(QLocalSocket *socket)
{
    if (socket->bytesAvailable() > MaxRequestBytes) {
        socket->abort();
        return;
    }
    QDataStream stream(socket);
    stream.startTransaction();
    QString request;
    stream >> request;
    if (!stream.commitTransaction()) {
        if (stream.status() == QDataStream::ReadCorruptData)
            socket->abort();
        return;  // otherwise not all there yet
    }
    socket->disconnect(this);
    socket->putChar(Received);
    socket->disconnectFromServer();
    emit requested(request);
}
