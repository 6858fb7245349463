#pragma once
// Tells when a native window is wholly covered by other windows, as the X
// server reports it (VisibilityNotify). Where the server cannot tell (another platform, or a
// compositing window manager, which draws every window off screen) the window never counts
// as covered.

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QtGui/qwindowdefs.h>


class WindowObscuredWatch : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // window: the native window watched (QWidget::winId, QWindow::winId); its owner should
    // be parent, which the watch lives no longer than.
    WindowObscuredWatch(WId window, QObject *parent);
    ~WindowObscuredWatch() override;

    bool IsObscured() const { return m_obscured; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

signals:
    void ObscuredChanged(bool obscured);

private:
    quint32 m_window = 0;
    bool m_obscured = false;
};
