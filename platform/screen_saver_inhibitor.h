#pragma once
// Holds off the desktop's screensaver through org.freedesktop.ScreenSaver on the session
// bus while held. Without a session bus, or without that service, nothing happens and
// nothing is said.

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <optional>

class QDBusPendingCallWatcher;

class ScreenSaverInhibitor : public QObject {
    Q_OBJECT

public:
    ScreenSaverInhibitor(const QString &application, const QString &reason, QObject *parent = nullptr);
    ~ScreenSaverInhibitor() override;

    // Held: one inhibit is asked for (once per hold); released: it is given back.
    void SetHeld(bool held);
    // Gives the inhibit back and waits for the service to take it: the process is ending.
    void ReleaseNow();

private:
    void OnInhibitReply(QDBusPendingCallWatcher *watcher);
    void UnInhibit(uint cookie, bool wait);

    QDBusConnection m_bus;
    QString m_application;
    QString m_reason;
    bool m_wanted = false;
    QDBusPendingCallWatcher *m_pending = nullptr;
    std::optional<uint> m_cookie;
};
