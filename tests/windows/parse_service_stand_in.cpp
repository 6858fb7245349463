/*
 * Stands in for the parse service on its fixed loopback port. One route answers /getFlv.php with
 * the body and rate stored for the page named in the query. Tests set these from their thread
 * while the route reads them on the server's, so m_mutex guards both maps.
 */
#include "tests/windows/parse_service_stand_in.h"

#include "assets/builtin_addresses.h"

#include <QMutexLocker>
#include <algorithm>

ParseServiceStandIn::ParseServiceStandIn()
{
    // The player finds this service answering on the parse host and starts none of its own.
    BuiltinAddresses::ParseServiceHost() = QStringLiteral("127.0.0.1:%1").arg(ParseServicePort);
    m_server.route("/getFlv.php", [this](const TestHttpServer::Request &request) {
        TestHttpServer::Response response;
        response.contentType = "text/plain; charset=utf-8";
        QByteArray query = request.query();
        // Taken verbatim, without percent-decoding; a query without "url=" is used whole.
        const QString page = QString::fromUtf8(query.startsWith("url=") ? query.mid(4) : query);
        QMutexLocker lock(&m_mutex);
        response.body = m_answers.value(page);
        // Pages never set get an empty body and rate 0, sent at once.
        response.bytesPerSecond = m_bytesPerSecond.value(page);
        return response;
    });
}

void ParseServiceStandIn::answer(const QString &pageAddress, const QByteArray &body)
{
    QMutexLocker lock(&m_mutex);
    m_answers.insert(pageAddress, body);
    // Drops any rate left from an earlier answerSlowly, so the answer goes at once.
    m_bytesPerSecond.remove(pageAddress);
}

void ParseServiceStandIn::answerSlowly(const QString &pageAddress, const QByteArray &body, int milliseconds)
{
    QMutexLocker lock(&m_mutex);
    m_answers.insert(pageAddress, body);
    // 2000 bytes over 500 ms gives 4000 bytes per second, 200-byte slices every 50 ms; the floor
    // of 20 keeps at least one byte per tick.
    m_bytesPerSecond.insert(pageAddress, std::max<int>(20, body.size() * 1000 / std::max(1, milliseconds)));
}

QStringList ParseServiceStandIn::askedAddresses() const
{
    QStringList asked;
    for (const TestHttpServer::Request &request : m_server.requests()) {
        if (request.path() == "/getFlv.php") {
            const QByteArray query = request.query();
            asked << QString::fromUtf8(query.startsWith("url=") ? query.mid(4) : query);
        }
    }
    return asked;
}

void ParseServiceStandIn::clear()
{
    // Only the recorded requests go; answers and rates stay.
    m_server.clearRequests();
}

QByteArray MediaAnswer(const QString &type, const QString &address)
{
    // The values are inserted as given, without JSON escaping.
    return QStringLiteral("{\"status\":\"ok\",\"type\":\"%1\",\"url\":\"%2\"}").arg(type, address).toUtf8();
}
