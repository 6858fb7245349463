#pragma once
// What the skin engine's tests share: the engine started as the program starts it, dialogs
// shown through the box hook, and the window properties the window system keeps.

#include "platform/skinned_message_box.h"
#include "skin/engine/dialog_frame.h"
#include "skin/engine/skin_engine.h"
#include "tests/support/desktop_session.h"

#include <QCursor>
#include <QDialog>
#include <QIcon>
#include <QImage>
#include <QProcess>
#include <QWindow>
#include <QRegularExpression>
#include <QTest>
#include <cmath>

// The engine started as the program starts it, on a desktop with a window manager; false
// when no window manager could be started.
inline bool StartEngine()
{
    if (!DesktopSession::EnsureWindowManager())
        return false;
    SkinEngineStartup(QIcon(QStringLiteral(":/assets/icon/icon_32.png")));
    CreateSkinEngineLists();
    SetBoxSkinner(BoxSkinHookProc);
    return true;
}

// Before each test: the real pointer stays off the dialogs (the window manager centres
// them), so that no move of its own mixes with the moves the tests make.
inline void ParkPointer()
{
    QCursor::setPos(2, 2);
}

// Shows the dialog through the box hook, as every message box is shown, and waits until it
// is on screen, painted and faded in.
inline bool ShowSkinned(QDialog &dialog)
{
    InstallBoxSkinHook();
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        return false;
    QTest::qWait(350);
    return true;
}

// A property of the dialog's native window as xprop prints it, or an empty text.
inline QString XProperty(const QWidget &window, const char *name)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window.winId()),
                                          QString::fromLatin1(name)});
    xprop.waitForFinished(5000);
    return QString::fromLocal8Bit(xprop.readAllStandardOutput()).trimmed();
}

// The window's opacity property in 0..255, or -1 when it has none.
inline int XOpacity(const QWidget &window)
{
    const QRegularExpressionMatch number =
        QRegularExpression(QStringLiteral("= (\\d+)")).match(XProperty(window, "_NET_WM_WINDOW_OPACITY"));
    if (!number.hasMatch())
        return -1;
    return int(std::lround(number.captured(1).toDouble() / 4294967295.0 * 255.0));
}

inline int Grey(QRgb pixel)
{
    return (qRed(pixel) + qGreen(pixel) + qBlue(pixel)) / 3;
}

// Moves the mouse onto the widget's middle, or away to the dialog's empty left margin.
// (Moves as the window system reports them to the dialog's window.)
inline void Hover(QWidget *widget)
{
    QTest::mouseMove(widget->window()->windowHandle(), widget->mapTo(widget->window(), widget->rect().center()));
    QTest::qWait(30);
}

inline void Unhover(QDialog &dialog)
{
    QTest::mouseMove(dialog.windowHandle(), QPoint(3, dialog.height() / 2));
    QTest::qWait(30);
}

// What the widget draws, as the skin paints it.
inline QImage Look(QWidget *widget)
{
    return widget->grab().toImage();
}
