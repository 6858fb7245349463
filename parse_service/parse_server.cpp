/*
 * Answers the service's HTTP requests. Refusal first screens the Host, Origin and Sec-Fetch-Site
 * headers. A GET on the answer path is then read into a page address and passed to Resolve, which
 * answers at once for bad addresses or from the cache of kept answers. Otherwise Resolve files the
 * client under the address in m_clients and, for the first client only, asks the worker to claim
 * the page. OnClaimed queues the page on m_waiting, and RunWaitingExtractions runs at most
 * resolutionsAtOnce extractions, newest first. OnExtracted builds the JSON body, keeps lasting
 * results and answers every client of the page.
 */
#include "parse_service/parse_server.h"

#include "parse_service/request_gate.h"
#include "parse_service/service_log.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <algorithm>

namespace {

constexpr char AnswerPath[] = "/getFlv.php";
// Logged addresses and header values are cut to these lengths, so a huge request cannot flood the
// log.
constexpr int LoggedAddressLength = 300;
constexpr int LoggedHeaderLength = 100;

// The address as yt-dlp gets it: read leniently, as a browser reads a link, and passed on
// encoded; empty unless it is an http or https address with a host.
QString WebPageAddress(const QString &pageAddress)
{
    // QUrl's default tolerant mode accepts what a browser would, such as spaces, and toEncoded
    // percent-encodes them.
    const QUrl url(pageAddress);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        || url.host().isEmpty())
        return {};
    return QString::fromLatin1(url.toEncoded());
}

// `,"key":value`, for an answer written member by member.
QByteArray JsonMember(const char *key, const QJsonValue &value)
{
    // [key,value] is serialized so that Qt escapes both parts. For "audio" and "x", the result
    // ["audio","x"] loses its brackets, and the comma right after the key's closing quote becomes
    // ':', giving ,"audio":"x". The first match of the quote-comma pair is the key's, as long as
    // the key itself holds no quote.
    const QByteArray array = QJsonDocument(QJsonArray{key, value}).toJson(QJsonDocument::Compact);
    QByteArray member = array.mid(1, array.size() - 2);  // "key","value" or "key",{...}
    member[member.indexOf("\",") + 1] = ':';
    return ',' + member;
}

// Encoded, an address holds no double quote: the resolver library cuts there.
QString EncodedAddress(const QString &address)
{
    return QString::fromLatin1(QUrl(address).toEncoded());
}

// The media address stays the first address of the answer, where the resolver library's
// first routine reads it; what the player needs besides follows it.
QByteArray AnswerBody(const ExtractionWorker::Answer &answer)
{
    // QJsonObject orders its keys, so "type" comes before "url". The closing brace is chopped so
    // that optional members can follow, as in {"type":"mp4","url":"…","audio":"…"}.
    QByteArray body = QJsonDocument(QJsonObject{{"type", answer.type}, {"url", EncodedAddress(answer.mediaAddress)}})
                          .toJson(QJsonDocument::Compact);
    body.chop(1);
    if (!answer.soundAddress.isEmpty())
        body += JsonMember("audio", EncodedAddress(answer.soundAddress));
    if (!answer.headers.isEmpty())
        body += JsonMember("headers", answer.headers);
    if (!answer.title.isEmpty())
        body += JsonMember("title", answer.title);
    return body + '}';
}

}  // namespace

ParseServer::ParseServer(ExtractionWorker &worker, bool generic, const ServiceLimits &limits, QObject *parent)
    : QAbstractHttpServer(parent), m_worker(worker), m_generic(generic), m_limits(limits)
{
}

quint16 ParseServer::Listen(const QHostAddress &address, quint16 port)
{
    // The gate is a child of the server and is deleted at once if it cannot listen.
    auto *gate = new RequestGate(m_limits, this);
    if (!gate->listen(address, port)) {
        delete gate;
        return 0;
    }
    bind(gate);
    // For port 0 the real port comes from serverPort, so the Host values name the port actually in
    // use.
    const QByteArray portText = ':' + QByteArray::number(gate->serverPort());
    const QString host = address.protocol() == QAbstractSocket::IPv6Protocol
                             ? QLatin1Char('[') + address.toString() + QLatin1Char(']')
                             : address.toString();
    m_hosts = {"127.0.0.1" + portText, "localhost" + portText, host.toLatin1().toLower() + portText};
    return gate->serverPort();
}

QString ParseServer::Refusal(const QHttpServerRequest &request) const
{
    const auto shown = [](const QByteArray &value) { return QString::fromLatin1(value.left(LoggedHeaderLength)); };
    QList<QByteArray> hosts;
    // Any Origin header refuses, and so does any Sec-Fetch-Site other than "none". Header names
    // and values are compared trimmed and in lowercase.
    for (const auto &[name, value] : request.headers()) {
        const QByteArray field = name.trimmed().toLower();
        if (field == "host")
            hosts << value.trimmed().toLower();
        else if (field == "origin")
            return QStringLiteral("a web page's request (Origin %1)").arg(shown(value));
        else if (field == "sec-fetch-site" && value.trimmed().toLower() != "none")
            return QStringLiteral("a web page's request (Sec-Fetch-Site %1)").arg(shown(value));
    }
    // Exactly one Host is required, and it must be one of the values set by Listen. A missing Host
    // or two Host headers are refused too.
    if (hosts.size() != 1 || !m_hosts.contains(hosts.first()))
        return QStringLiteral("Host \"%1\" is not this service").arg(shown(hosts.join(", ")));
    return {};
}

bool ParseServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    if (const QString refusal = Refusal(request); !refusal.isEmpty()) {
        // The request is answered with 403 and the connection is closed. Returning true stops Qt
        // from passing the request on to missingHandler.
        makeResponder(request, socket).write({{"Connection", "close"}}, QHttpServerResponder::StatusCode::Forbidden);
        socket->disconnectFromHost();
        LogLine(QStringLiteral("refused: %1").arg(refusal));
        return true;
    }
    // Returning false makes QAbstractHttpServer call missingHandler, which answers 404.
    if (request.url().path() != QLatin1String(AnswerPath) || request.method() != QHttpServerRequest::Method::Get)
        return false;
    // The responder is shared because a Client is copied into lists while its answer is still to
    // come.
    Client client{std::make_shared<QHttpServerResponder>(makeResponder(request, socket)), socket, {}};
    client.sinceAsked.start();
    // Everything after "url=" is the address, "&" and all: clients need not escape it.
    const QByteArray query = request.url().query(QUrl::FullyEncoded).toLatin1();
    const QString pageAddress = query.startsWith("url=") ? QUrl::fromPercentEncoding(query.mid(4)) : QString();
    Resolve(pageAddress, std::move(client));
    return true;
}

void ParseServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    makeResponder(request, socket).write({{"Connection", "close"}}, QHttpServerResponder::StatusCode::NotFound);
    socket->disconnectFromHost();
    LogLine(QStringLiteral("%1 not found").arg(request.url().toString().left(LoggedAddressLength)));
}

void ParseServer::Resolve(const QString &pageAddress, Client client)
{
    // The limit counts UTF-8 bytes, not characters.
    if (pageAddress.toUtf8().size() > m_limits.pageAddressBytes)
        return Answer(client, pageAddress, {{}, QStringLiteral("address too long")});
    if (WebPageAddress(pageAddress).isEmpty())
        return Answer(client, pageAddress, {{}, QStringLiteral("not a web page")});
    // A kept answer is served only within its lifetime and is logged with "kept" in front of its
    // outcome. An expired answer is dropped and the page is resolved again.
    if (const auto kept = m_kept.constFind(pageAddress); kept != m_kept.cend()) {
        if (kept->age.elapsed() < m_limits.answerLifetimeMs)
            return Answer(client, pageAddress, {kept->found.body, QStringLiteral("kept ") + kept->found.outcome});
        m_kept.erase(kept);
    }
    // Clients are keyed by the address as it was asked, while the worker gets the encoded form.
    QList<Client> &clients = m_clients[pageAddress];
    clients.append(std::move(client));
    if (clients.size() == 1)  // otherwise the page is being resolved already
        m_worker.Claim(WebPageAddress(pageAddress), [this, pageAddress](const ExtractionWorker::Answer &answer) {
            OnClaimed(pageAddress, answer);
        });
}

void ParseServer::OnClaimed(const QString &pageAddress, const ExtractionWorker::Answer &answer)
{
    // An unsettled claim, such as a time-out or a lost worker, fails every waiting client and is
    // not kept.
    if (!answer.settled)
        return AnswerAll(pageAddress, {{}, answer.failure});
    QString extractor = answer.extractor;
    if (extractor.isEmpty()) {
        if (!m_generic)
            return AnswerAll(pageAddress, {{}, QStringLiteral("no extractor")});
        extractor = QStringLiteral("Generic");
    }
    // A page enters the waiting queue only after its claim succeeds.
    m_waiting.emplace_back(pageAddress, extractor);
    // Given up then, even if no extraction ends in the meantime.
    QTimer::singleShot(m_limits.waitedAtMostMs, this, &ParseServer::RunWaitingExtractions);
    RunWaitingExtractions();
}

void ParseServer::RunWaitingExtractions()
{
    // Nobody waits for these any more.
    std::erase_if(m_waiting, [this](const auto &waiting) {
        // A QPointer turns null once its socket has been destroyed, so a page whose every client
        // has left is dropped.
        const QList<Client> &clients = m_clients[waiting.first];
        if (std::none_of(clients.begin(), clients.end(), [](const Client &client) { return client.socket; }))
            AnswerAll(waiting.first, {{}, QStringLiteral("gone before its turn")});
        else if (WaitedTooLong(waiting.first))
            AnswerAll(waiting.first, {{}, QStringLiteral("waited too long")});
        else
            return false;
        return true;
    });
    // The newest first: the user's latest click is the one still waited for, while older
    // requests (a burst of them from some program) may have been given up by their askers.
    while (m_running < m_limits.resolutionsAtOnce && !m_waiting.empty()) {
        // Named copies, not a structured binding: the lambda below captures the address.
        const QString pageAddress = m_waiting.back().first;
        const QString extractor = m_waiting.back().second;
        m_waiting.pop_back();
        // The count is lowered only in the callback. The callback always comes later, even when no
        // worker runs, so the count never drops below zero.
        ++m_running;
        m_worker.Extract(WebPageAddress(pageAddress), extractor, [this, pageAddress](const ExtractionWorker::Answer &answer) {
            --m_running;
            OnExtracted(pageAddress, answer);
            // Each finished extraction frees a slot, so the next waiting page starts from here.
            RunWaitingExtractions();
        });
    }
}

bool ParseServer::WaitedTooLong(const QString &pageAddress) const
{
    // value() gives an empty list for a page with no clients, and all_of over an empty list is
    // true, so such a page counts as waited too long.
    const QList<Client> clients = m_clients.value(pageAddress);
    return std::all_of(clients.begin(), clients.end(),
                       [this](const Client &client) { return client.sinceAsked.elapsed() >= m_limits.waitedAtMostMs; });
}

void ParseServer::OnExtracted(const QString &pageAddress, const ExtractionWorker::Answer &answer)
{
    Found found;
    // A body exists only when there is a media address. Its outcome reads, for example, "mp4 file
    // and sound".
    if (!answer.mediaAddress.isEmpty()) {
        found.body = AnswerBody(answer);
        found.outcome = answer.type + (answer.soundAddress.isEmpty() ? QStringLiteral(" file") : QStringLiteral(" file and sound"));
    } else {
        found.outcome = answer.settled ? QStringLiteral("nothing to play (%1)").arg(answer.failure) : answer.failure;
    }
    // A found file, or a page with nothing to play, holds a while; a failure that may pass
    // (the network, a time-out, a server error, a lost worker) does not.
    if (!found.body.isEmpty() || (answer.settled && answer.lasting))
        Keep(pageAddress, found);
    AnswerAll(pageAddress, found);
}

void ParseServer::AnswerAll(const QString &pageAddress, const Found &found)
{
    // take() removes the page's clients, so a later request for the page starts a new resolution.
    for (Client &client : m_clients.take(pageAddress))
        Answer(client, pageAddress, found);
}

void ParseServer::Keep(const QString &pageAddress, const Found &found)
{
    // When the cache is full, expired entries go first. If it is still full, the entry that has
    // aged longest is evicted, because max_element with this ordering picks the largest elapsed
    // time.
    if (m_kept.size() >= m_limits.cachedPages) {
        m_kept.removeIf([this](const auto &kept) { return kept.value().age.elapsed() >= m_limits.answerLifetimeMs; });
        if (m_kept.size() >= m_limits.cachedPages)
            m_kept.erase(std::max_element(m_kept.begin(), m_kept.end(), [](const Kept &a, const Kept &b) {
                return a.age.elapsed() < b.age.elapsed();
            }));
    }
    Kept kept{found, {}};
    kept.age.start();
    m_kept.insert(pageAddress, kept);
}

void ParseServer::Answer(Client &client, const QString &pageAddress, const Found &found)
{
    // A client that has gone is not written to but is still logged. An empty body goes out as
    // text/plain, which is the empty answer.
    if (client.socket) {
        client.responder->write(found.body,
                                {{"Content-Type", found.body.isEmpty() ? "text/plain" : "application/json"},
                                 {"Connection", "close"}});
        client.socket->disconnectFromHost();
    }
    LogLine(QStringLiteral("%1 %2 %3 ms")
                .arg(pageAddress.left(LoggedAddressLength), found.outcome)
                .arg(client.sinceAsked.elapsed()));
}
