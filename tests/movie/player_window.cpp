/*
 * Test fixture that shows a 640x480 window, sets up the host's video area inside it and optionally
 * loads a movie file. It also provides helpers that reach the control's QML root and find the
 * stream and sound objects under it, and that poll for a player state. InvokeRequest builds the
 * XML invoke text that the control's CallFunction takes.
 */
#include "player_window.h"

#include "player/movie_sound.h"
#include "player/net_stream.h"
#include "player/player_control.h"

#include <QQuickItem>
#include <QtTest>

PlayerWindow::PlayerWindow(const QString &moviePath)
{
    m_window.resize(640, 480);
    m_window.show();
    // QVERIFY returns from the constructor on failure, so the test is marked failed and the rest
    // of the setup is skipped.
    QVERIFY(QTest::qWaitForWindowExposed(&m_window));
    // The video area starts 140 pixels from the left and 120 from the top; at 640x480 it measures
    // 375x240.
    m_host.Init(&m_window, 140, 120, m_window.width() - 265, m_window.height() - 240, {});
    if (!moviePath.isEmpty())
        m_host.Control().SetMovie(moviePath);
    // Lets the control handle pending events from the load before callers inspect it.
    QCoreApplication::processEvents();
}

QWidget *PlayerWindow::videoArea()
{
    return m_host.Control().HostWindow();
}

QQuickItem *PlayerWindow::movieRoot()
{
    auto *control = qobject_cast<PlayerControl *>(m_host.Control().GetObject());
    // Null when the control's object is not a PlayerControl.
    return control ? control->rootItem() : nullptr;
}

NetStream *PlayerWindow::stream()
{
    QQuickItem *root = movieRoot();
    return root ? root->findChild<NetStream *>() : nullptr;
}

MovieSound *PlayerWindow::sound()
{
    QQuickItem *root = movieRoot();
    return root ? root->findChild<MovieSound *>() : nullptr;
}

bool PlayerWindow::waitForState(PlayerState state, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // Polls every 20 ms with the event loop running, and checks once more after the deadline. On
    // failure it logs the state, play code, stream status and address.
    while (!deadline.hasExpired()) {
        if (m_host.State() == state)
            return true;
        QTest::qWait(20);
    }
    if (m_host.State() == state)
        return true;
    qWarning("waited for state %d, still %d: play code %d, stream status \"%s\", address \"%s\"", state,
             m_host.State(), m_host.QueryPlayCode(), qPrintable(m_host.QueryStreamStatus()),
             qPrintable(m_host.QueryUrl()));
    return false;
}

QString InvokeRequest(const char *name)
{
    return QStringLiteral("<invoke name='%1' returntype='xml'></invoke>").arg(QLatin1String(name));
}
