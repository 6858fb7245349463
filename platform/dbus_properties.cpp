/*
 * Sends PropertiesChanged with the interface, the changed values and an empty list of invalidated
 * properties.
 */
#include "platform/dbus_properties.h"

#include <QDBusMessage>
#include <QStringList>

void SendPropertiesChanged(QDBusConnection &bus, const QString &path, const QString &interface,
                           const QVariantMap &changed)
{
    if (changed.isEmpty() || !bus.isConnected())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(
        path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"));
    signal << interface << changed << QStringList();
    bus.send(signal);
}
