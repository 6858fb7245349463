/*
 * Runs the qinglan-parse program on loopback and talks plain HTTP to it for tests. Start launches
 * it on port 0, reads its standard output until it prints the port it listens on, and keeps that
 * port for BaseUrl and every request. Ask and Get build requests that Send writes over a fresh
 * socket, reading until the body is complete, the connection closes or the time runs out.
 */
#include "tests/support/parse_service_process.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QUrl>

QString ParseServiceProcess::ProgramPath()
{
    // QINGLAN_BUILD_DIR, when set, replaces the test binary's own directory.
    const QString buildDir = qEnvironmentVariable("QINGLAN_BUILD_DIR", QCoreApplication::applicationDirPath());
    return QDir(buildDir).filePath(QStringLiteral("qinglan-parse"));
}

ParseServiceProcess::~ParseServiceProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        // Asks the service to stop, kills it if it has not ended after 3 seconds, then waits again
        // for it to end.
        m_process.terminate();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished(3000);
    }
}

bool ParseServiceProcess::Start(const QStringList &arguments, const QProcessEnvironment &environment)
{
    m_process.setProcessEnvironment(environment);
    m_process.setStandardErrorFile(m_logDirectory.filePath(QStringLiteral("log")));
    // Port 0 lets the system choose a free port, which the program then prints.
    m_process.start(ProgramPath(), QStringList{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0")} + arguments);
    if (!m_process.waitForStarted(5000))
        return false;
    QByteArray output;
    QElapsedTimer waited;
    waited.start();
    static const QRegularExpression listening(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)"));
    // Gives up after 10 seconds or once the process ends; output accumulates because the line may
    // arrive in pieces.
    while (waited.elapsed() < 10000 && m_process.state() == QProcess::Running) {
        m_process.waitForReadyRead(100);
        output += m_process.readAllStandardOutput();
        if (const auto match = listening.match(QString::fromLatin1(output)); match.hasMatch()) {
            m_port = match.captured(1).toUShort();
            return true;
        }
    }
    return false;
}

QString ParseServiceProcess::BaseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

ParseServiceProcess::Reply ParseServiceProcess::Ask(const QString &pageAddress, int timeoutMs) const
{
    return Get("/getFlv.php?url=" + QUrl::toPercentEncoding(pageAddress, ":/?=@!$'()*,;"), timeoutMs);
}

ParseServiceProcess::Reply ParseServiceProcess::Get(const QByteArray &target, int timeoutMs) const
{
    // HTTP/1.0 as the resolver library asks: the answer ends where the connection does.
    return Send("GET " + target + " HTTP/1.0\r\nHost: 127.0.0.1:" + QByteArray::number(m_port) + "\r\n\r\n", timeoutMs);
}

ParseServiceProcess::Reply ParseServiceProcess::Send(const QByteArray &request, int timeoutMs) const
{
    Reply reply;
    QElapsedTimer clock;
    clock.start();
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), m_port);
    if (!socket.waitForConnected(timeoutMs))
        return reply;
    socket.write(request);
    QByteArray raw;
    while (clock.elapsed() < timeoutMs) {
        const int left = static_cast<int>(timeoutMs - clock.elapsed());
        // Stops when nothing came and the server has closed the connection, which is how an
        // HTTP/1.0 answer ends.
        if (!socket.waitForReadyRead(std::max(1, left)) && socket.state() != QAbstractSocket::ConnectedState)
            break;
        raw += socket.readAll();
        const qsizetype headEnd = raw.indexOf("\r\n\r\n");
        if (headEnd < 0)
            continue;
        static const QRegularExpression length(QStringLiteral("(?i)\\r\\ncontent-length:\\s*(\\d+)"));
        const auto match = length.match(QString::fromLatin1(raw.left(headEnd)));
        // With a Content-Length, reading stops as soon as that many bytes follow the blank line
        // after the head.
        if (match.hasMatch() && raw.size() - headEnd - 4 >= match.captured(1).toLongLong())
            break;
    }
    raw += socket.readAll();
    reply.milliseconds = clock.elapsed();
    const qsizetype headEnd = raw.indexOf("\r\n\r\n");
    if (!raw.startsWith("HTTP/1.") || headEnd < 0)
        return reply;
    // The status code sits at bytes 9 to 11: "HTTP/1.0 200 OK" gives 200.
    reply.status = raw.mid(9, 3).toInt();
    reply.body = raw.mid(headEnd + 4);
    return reply;
}

QString ParseServiceProcess::Log()
{
    QFile log(m_logDirectory.filePath(QStringLiteral("log")));
    return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
}
