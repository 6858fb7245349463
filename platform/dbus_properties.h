#pragma once
// org.freedesktop.DBus.Properties.PropertiesChanged for an object this program serves.

#include <QDBusConnection>
#include <QString>
#include <QVariantMap>

// Sends the signal from path for interface with the changed values; nothing when changed
// is empty or the bus is not connected.
void SendPropertiesChanged(QDBusConnection &bus, const QString &path, const QString &interface,
                           const QVariantMap &changed);
