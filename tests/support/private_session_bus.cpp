/*
 * Starts a dbus-daemon of the test's own and hands its address to clients. The constructor reads
 * the address the daemon prints on its standard output; Connection opens a named connection to it,
 * Run starts programs with it in DBUS_SESSION_BUS_ADDRESS, and the destructor drops the connection
 * and stops the daemon.
 */
#include "tests/support/private_session_bus.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>

namespace {

const QString ConnectionName = QStringLiteral("test-private-session-bus");

}  // namespace

PrivateSessionBus::PrivateSessionBus()
{
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    QDeadlineTimer deadline(10000);
    QByteArray output;
    // Reads until the first line is whole, 10 seconds pass or the daemon exits; without a whole
    // line the address may stay empty.
    while (!output.contains('\n') && !deadline.hasExpired() && m_daemon.state() != QProcess::NotRunning) {
        m_daemon.waitForReadyRead(200);
        output += m_daemon.readAllStandardOutput();
    }
    m_address = QString::fromUtf8(output).section(QLatin1Char('\n'), 0, 0).trimmed();
}

PrivateSessionBus::~PrivateSessionBus()
{
    // The named connection is dropped before the daemon goes.
    QDBusConnection::disconnectFromBus(ConnectionName);
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(5000))
            m_daemon.kill();
    }
}

QDBusConnection PrivateSessionBus::Connection() const
{
    return QDBusConnection::connectToBus(m_address, ConnectionName);
}

QString PrivateSessionBus::Run(const QString &program, const QStringList &arguments, int *exitCode) const
{
    QProcess client;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
    client.setProcessEnvironment(environment);
    client.start(program, arguments);
    const bool ran = client.waitForFinished(20000) && client.exitStatus() == QProcess::NormalExit;
    // -1 when the client did not finish within 20 seconds or ended abnormally.
    if (exitCode)
        *exitCode = ran ? client.exitCode() : -1;
    return QString::fromUtf8(client.readAllStandardOutput()).trimmed();
}
