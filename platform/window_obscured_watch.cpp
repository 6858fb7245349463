/*
 * Asks the X server to send VisibilityNotify events for the given window, using Qt's own xcb
 * connection. It then watches the application's native events for that window and emits
 * ObscuredChanged when its fully-obscured state flips. When no xcb connection or window attributes
 * are available, no filter is installed and IsObscured stays false.
 */
#include "platform/window_obscured_watch.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <xcb/xcb.h>

WindowObscuredWatch::WindowObscuredWatch(WId window, QObject *parent) : QObject(parent)
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    // A nonzero m_window marks a watch that was set up; only then does the destructor remove the
    // filter.
    m_window = quint32(window);
    // Added to the events Qt asked for on the window, which it keeps.
    const xcb_get_window_attributes_cookie_t cookie = xcb_get_window_attributes(connection, m_window);
    xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(connection, cookie, nullptr);
    if (!attributes) {
        m_window = 0;
        return;
    }
    // ORing with the current mask keeps the events Qt already selected; setting the bit alone
    // would replace them.
    const quint32 mask = attributes->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
    // xcb allocates the reply with malloc, and the caller frees it.
    free(attributes);
    xcb_change_window_attributes(connection, m_window, XCB_CW_EVENT_MASK, &mask);
    // Flushing sends the request at once instead of waiting for Qt's next request.
    xcb_flush(connection);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowObscuredWatch::~WindowObscuredWatch()
{
    if (m_window && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool WindowObscuredWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit marks events sent by other clients; masking it lets those count too.
    if ((event->response_type & 0x7f) != XCB_VISIBILITY_NOTIFY)
        return false;
    const auto *visibility = static_cast<const xcb_visibility_notify_event_t *>(message);
    if (visibility->window != m_window)
        return false;
    // Partly obscured counts as not obscured.
    const bool obscured = visibility->state == XCB_VISIBILITY_FULLY_OBSCURED;
    if (obscured != m_obscured) {
        m_obscured = obscured;
        emit ObscuredChanged(obscured);
    }
    // The event is never consumed, so Qt still handles it.
    return false;
}
