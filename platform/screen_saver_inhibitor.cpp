/*
 * Keeps the wanted state in m_wanted apart from what the service holds: m_pending is an Inhibit
 * call still in flight, and m_cookie is the granted cookie. SetHeld starts at most one
 * asynchronous Inhibit. Its reply keeps the cookie, or gives it straight back if a release came
 * meanwhile. ReleaseNow, also run by the destructor, waits out a pending call and gives the cookie
 * back synchronously.
 */
#include "platform/screen_saver_inhibitor.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <utility>

namespace {

const QString Service = QStringLiteral("org.freedesktop.ScreenSaver");
const QString Path = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString Interface = QStringLiteral("org.freedesktop.ScreenSaver");
// A service that does not answer must not hold the program (or its end) for long.
constexpr int CallTimeoutMs = 2000;

QDBusMessage Call(const QString &method)
{
    return QDBusMessage::createMethodCall(Service, Path, Interface, method);
}

}  // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor(const QString &application, const QString &reason, QObject *parent)
    : QObject(parent), m_bus(QDBusConnection::sessionBus()), m_application(application), m_reason(reason)
{
}

ScreenSaverInhibitor::~ScreenSaverInhibitor()
{
    ReleaseNow();
}

void ScreenSaverInhibitor::SetHeld(bool held)
{
    // Repeating the same state does nothing, so a hold asks for one inhibit.
    if (held == m_wanted)
        return;
    m_wanted = held;
    // The wanted state is recorded even without a bus.
    if (!m_bus.isConnected())
        return;
    if (!held) {
        if (m_cookie)
            UnInhibit(*std::exchange(m_cookie, std::nullopt), false);
        return;  // an inhibit still on its way is given back when its cookie comes
    }
    // An inhibit already granted or still on its way covers a new hold. For example, held,
    // released, then held again before the reply comes: the reply finds m_wanted true and keeps
    // its cookie.
    if (m_cookie || m_pending)
        return;
    QDBusMessage inhibit = Call(QStringLiteral("Inhibit"));
    inhibit << m_application << m_reason;
    // The watcher is parented to this object; the call gives up after CallTimeoutMs.
    m_pending = new QDBusPendingCallWatcher(m_bus.asyncCall(inhibit, CallTimeoutMs), this);
    connect(m_pending, &QDBusPendingCallWatcher::finished, this, &ScreenSaverInhibitor::OnInhibitReply);
}

void ScreenSaverInhibitor::OnInhibitReply(QDBusPendingCallWatcher *watcher)
{
    // The watcher is the signal's sender, so it is deleted later rather than here.
    watcher->deleteLater();
    if (watcher == m_pending)
        m_pending = nullptr;
    const QDBusPendingReply<uint> reply = *watcher;
    if (reply.isError())
        return;  // no such service: the desktop has no screensaver to hold off
    // m_wanted is read at reply time, so a release made while the call was in flight returns the
    // cookie now.
    if (m_wanted)
        m_cookie = reply.value();
    else
        UnInhibit(reply.value(), false);
}

void ScreenSaverInhibitor::ReleaseNow()
{
    if (!m_bus.isConnected())
        return;
    m_wanted = false;
    // This blocks for the pending call's reply; the watcher is deleted here and its cookie taken
    // directly.
    if (m_pending) {
        QDBusPendingCallWatcher *pending = std::exchange(m_pending, nullptr);
        pending->waitForFinished();
        const QDBusPendingReply<uint> reply = *pending;
        delete pending;
        if (!reply.isError())
            m_cookie = reply.value();
    }
    if (m_cookie)
        UnInhibit(*std::exchange(m_cookie, std::nullopt), true);
}

void ScreenSaverInhibitor::UnInhibit(uint cookie, bool wait)
{
    QDBusMessage release = Call(QStringLiteral("UnInhibit"));
    release << cookie;
    // Blocking is used only from ReleaseNow; any other release is sent without waiting for a
    // reply.
    if (wait)
        m_bus.call(release, QDBus::Block, CallTimeoutMs);
    else
        m_bus.asyncCall(release);
}
