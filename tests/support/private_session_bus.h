#pragma once
// A session bus of the test's own: a dbus-daemon started by the test and stopped with this
// object. Programs started by the test reach it through DBUS_SESSION_BUS_ADDRESS.

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QStringList>

class PrivateSessionBus {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();

    // Empty when dbus-daemon did not start.
    QString Address() const { return m_address; }
    // The test process's own connection to this bus.
    QDBusConnection Connection() const;

    // Runs a command-line client (playerctl, dbus-send) on this bus; its standard output,
    // trimmed. *exitCode, when given, gets its exit code (-1 when it did not run).
    QString Run(const QString &program, const QStringList &arguments, int *exitCode = nullptr) const;

private:
    QProcess m_daemon;
    QString m_address;
};
