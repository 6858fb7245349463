#include "parse_service/parse_server.h"

#include "parse_service/peer_user.h"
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
#include <limits>

namespace {

constexpr char AnswerPath[] = "/getFlv.php";
constexpr int LoggedAddressLength = 300;
constexpr int LoggedHeaderLength = 100;

// The address as yt-dlp gets it: read leniently, as a browser reads a link, and passed on
// encoded; empty unless it is an http or https address with a host.
QString WebPageAddress(const QString &pageAddress)
{
    const QUrl url(pageAddress);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        || url.host().isEmpty())
        return {};
    return QString::fromLatin1(url.toEncoded());
}

// `,"key":value`, for an answer written member by member.
QByteArray JsonMember(const char *key, const QJsonValue &value)
{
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
    auto *gate = new RequestGate(m_limits, this);
    if (!gate->listen(address, port)) {
        delete gate;
        return 0;
    }
    bind(gate);
    m_gate = gate;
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
    for (const auto &[name, value] : request.headers()) {
        const QByteArray field = name.trimmed().toLower();
        if (field == "host")
            hosts << value.trimmed().toLower();
        else if (field == "origin")
            return QStringLiteral("a web page's request (Origin ") + shown(value) + QLatin1Char(')');
        else if (field == "sec-fetch-site" && value.trimmed().toLower() != "none")
            return QStringLiteral("a web page's request (Sec-Fetch-Site ") + shown(value) + QLatin1Char(')');
    }
    if (hosts.size() != 1 || !m_hosts.contains(hosts.first()))
        return QStringLiteral("Host \"") + shown(hosts.join(", ")) + QStringLiteral("\" is not this service");
    return {};
}

bool ParseServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    if (const QString refusal = Refusal(request); !refusal.isEmpty()) {
        makeResponder(request, socket).write({{"Connection", "close"}}, QHttpServerResponder::StatusCode::Forbidden);
        socket->disconnectFromHost();
        LogLine(QStringLiteral("refused: ") + refusal);
        return true;
    }
    if (request.url().path() != QLatin1String(AnswerPath) || request.method() != QHttpServerRequest::Method::Get)
        return false;
    Client client{std::make_shared<QHttpServerResponder>(makeResponder(request, socket)), socket, {}, {}, -1,
                  m_nextSerial++};
    client.sinceAsked.start();
    // Everything after "url=" is the address, "&" and all: clients need not escape it.
    const QByteArray query = request.url().query(QUrl::FullyEncoded).toLatin1();
    client.pageAddress = query.startsWith("url=") ? QUrl::fromPercentEncoding(query.mid(4)) : QString();
    if (const std::optional<uint> user = PeerUser(*socket))
        client.caller = *user;
    Resolve(std::move(client), m_gate ? m_gate->AnswerBy(socket) : QDeadlineTimer(m_limits.answeredWithinMs));
    return true;
}

void ParseServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    makeResponder(request, socket).write({{"Connection", "close"}}, QHttpServerResponder::StatusCode::NotFound);
    socket->disconnectFromHost();
    LogLine(request.url().toString().left(LoggedAddressLength) + QStringLiteral(" not found"));
}

void ParseServer::Resolve(Client client, const QDeadlineTimer &answerBy)
{
    if (client.pageAddress.toUtf8().size() > m_limits.pageAddressBytes)
        return Answer(client, {{}, QStringLiteral("address too long")});
    const QString page = WebPageAddress(client.pageAddress);
    if (page.isEmpty())
        return Answer(client, {{}, QStringLiteral("not a web page")});
    if (const auto kept = m_kept.constFind(page); kept != m_kept.cend()) {
        if (kept->age.elapsed() < m_limits.answerLifetimeMs)
            return Answer(client, {kept->found.body, QStringLiteral("kept ") + kept->found.outcome});
        m_kept.erase(kept);
    }
    MakeRoomForRequest();
    // Answered by then whatever the page's stage, unless the client has gone.
    QTimer::singleShot(std::max<qint64>(0, answerBy.remainingTime()), client.socket.data(),
                       [this, page, serial = client.serial] { GiveUp(page, serial); });
    const bool fresh = !m_pages.contains(page);
    Page &entry = m_pages[page];
    entry.clients.append(std::move(client));
    if (fresh)
        m_worker.Claim(page, [this, page](const ExtractionWorker::Answer &answer) { OnClaimed(page, answer); });
    else if (entry.stage == Page::Stage::Waiting)
        RunWaitingExtractions();  // the page may be next now for this caller
}

void ParseServer::MakeRoomForRequest()
{
    std::map<Caller, int> waiting;
    int all = 0;
    for (const Page &page : std::as_const(m_pages))
        for (const Client &client : page.clients)
            if (client.socket) {
                ++waiting[client.caller];
                ++all;
            }
    if (all < m_limits.requestsWaiting)
        return;
    // The user with the most requests waiting gives up its oldest one.
    const Caller most = std::max_element(waiting.begin(), waiting.end(), [](const auto &a, const auto &b) {
                            return a.second < b.second;
                        })->first;
    QString oldestPage;
    quint64 oldest = std::numeric_limits<quint64>::max();
    for (auto it = m_pages.cbegin(); it != m_pages.cend(); ++it)
        for (const Client &client : it->clients)
            if (client.socket && client.caller == most && client.serial < oldest) {
                oldest = client.serial;
                oldestPage = it.key();
            }
    GiveUp(oldestPage, oldest, QStringLiteral("made room for a newer request"));
}

void ParseServer::GiveUp(const QString &page, quint64 serial, const QString &why)
{
    const auto entry = m_pages.find(page);
    if (entry == m_pages.end())
        return;
    const auto client = std::find_if(entry->clients.begin(), entry->clients.end(),
                                     [serial](const Client &client) { return client.serial == serial; });
    if (client == entry->clients.end())
        return;
    Client given = std::move(*client);
    entry->clients.erase(client);
    // A page being claimed or extracted stays, for the requests that come for it meanwhile.
    if (entry->clients.isEmpty() && entry->stage == Page::Stage::Waiting)
        m_pages.erase(entry);
    Answer(given, {{}, why});
}

void ParseServer::OnClaimed(const QString &page, const ExtractionWorker::Answer &answer)
{
    const auto entry = m_pages.find(page);
    if (entry == m_pages.end())
        return;
    if (!answer.settled)
        return Finish(page, {{}, answer.failure});
    QString extractor = answer.extractor;
    if (extractor.isEmpty()) {
        if (!m_generic)
            return Finish(page, {{}, QStringLiteral("no extractor")});
        extractor = QStringLiteral("Generic");
    }
    entry->extractor = extractor;
    entry->stage = Page::Stage::Waiting;
    RunWaitingExtractions();
}

void ParseServer::RunWaitingExtractions()
{
    // Nobody waits for these any more.
    for (auto it = m_pages.begin(); it != m_pages.end();) {
        if (it->stage == Page::Stage::Waiting
            && std::none_of(it->clients.cbegin(), it->clients.cend(), [](const Client &client) { return client.socket; })) {
            for (Client &client : it->clients)
                Answer(client, {{}, QStringLiteral("gone before its turn")});
            it = m_pages.erase(it);
        } else {
            ++it;
        }
    }
    QString page;
    Caller caller = -1;
    while (NextExtraction(&page, &caller)) {
        Page &entry = m_pages[page];
        entry.stage = Page::Stage::Extracting;
        entry.chargedTo = caller;
        entry.begun.start();
        ++m_running[caller];
        m_lastTurn = caller;
        m_worker.Extract(page, entry.extractor, [this, page](const ExtractionWorker::Answer &answer) {
            OnExtracted(page, answer);
        });
    }
}

bool ParseServer::NextExtraction(QString *page, Caller *caller) const
{
    int running = 0;
    for (const auto &[who, count] : m_running)
        running += count;
    if (running >= m_limits.resolutionsAtOnce)
        return false;
    // How long ago each user's latest running extraction began.
    std::map<Caller, qint64> begun;
    for (const Page &entry : m_pages)
        if (entry.stage == Page::Stage::Extracting) {
            const auto [latest, added] = begun.try_emplace(entry.chargedTo, entry.begun.elapsed());
            if (!added)
                latest->second = std::min(latest->second, entry.begun.elapsed());
        }
    // Of each user with an extraction to spare, the page of its newest request; else of each
    // user with a request that came well after all its running extractions began, that one.
    using Newest = std::map<Caller, std::pair<quint64, QString>>;
    Newest withinShare, beyondShare;
    for (auto it = m_pages.cbegin(); it != m_pages.cend(); ++it) {
        if (it->stage != Page::Stage::Waiting)
            continue;
        for (const Client &client : it->clients) {
            const auto held = m_running.find(client.caller);
            const int holds = held == m_running.end() ? 0 : held->second;
            Newest *candidates = nullptr;
            if (holds < m_limits.resolutionsPerCaller)
                candidates = &withinShare;
            else if (holds == m_limits.resolutionsPerCaller
                     && begun[client.caller] - client.sinceAsked.elapsed() >= m_limits.newClickAfterMs)
                candidates = &beyondShare;
            if (!client.socket || !candidates)
                continue;
            auto [mine, added] = candidates->try_emplace(client.caller, client.serial, it.key());
            if (!added && client.serial > mine->second.first)
                mine->second = {client.serial, it.key()};
        }
    }
    const Newest &newest = withinShare.empty() ? beyondShare : withinShare;
    if (newest.empty())
        return false;
    // ...for the users in turn: a user's newest click is the one still waited for, while older
    // requests (a burst of them from some program) may have been given up by their askers.
    auto next = newest.upper_bound(m_lastTurn);
    if (next == newest.end())
        next = newest.begin();
    *caller = next->first;
    *page = next->second.second;
    return true;
}

void ParseServer::OnExtracted(const QString &page, const ExtractionWorker::Answer &answer)
{
    if (const auto entry = m_pages.constFind(page); entry != m_pages.cend())
        if (--m_running[entry->chargedTo] <= 0)
            m_running.erase(entry->chargedTo);
    Found found;
    if (!answer.mediaAddress.isEmpty()) {
        found.body = AnswerBody(answer);
        found.outcome = answer.type + (answer.soundAddress.isEmpty() ? QStringLiteral(" file") : QStringLiteral(" file and sound"));
    } else {
        found.outcome = answer.settled ? QStringLiteral("nothing to play (") + answer.failure + QLatin1Char(')') : answer.failure;
    }
    // A found file, or a page with nothing to play, holds a while; a failure that may pass
    // (the network, a time-out, a server error, a lost worker) does not.
    if (!found.body.isEmpty() || (answer.settled && answer.lasting))
        Keep(page, found);
    Finish(page, found);
    RunWaitingExtractions();
}

void ParseServer::Finish(const QString &page, const Found &found)
{
    for (Client &client : m_pages.take(page).clients)
        Answer(client, found);
}

void ParseServer::Keep(const QString &page, const Found &found)
{
    if (m_kept.size() >= m_limits.cachedPages) {
        m_kept.removeIf([this](const auto &kept) { return kept.value().age.elapsed() >= m_limits.answerLifetimeMs; });
        if (m_kept.size() >= m_limits.cachedPages)
            m_kept.erase(std::max_element(m_kept.begin(), m_kept.end(), [](const Kept &a, const Kept &b) {
                return a.age.elapsed() < b.age.elapsed();
            }));
    }
    Kept kept{found, {}};
    kept.age.start();
    m_kept.insert(page, kept);
}

void ParseServer::Answer(Client &client, const Found &found)
{
    if (client.socket) {
        client.responder->write(found.body,
                                {{"Content-Type", found.body.isEmpty() ? "text/plain" : "application/json"},
                                 {"Connection", "close"}});
        client.socket->disconnectFromHost();
    }
    LogLine(client.pageAddress.left(LoggedAddressLength) + QLatin1Char(' ') + found.outcome + QLatin1Char(' ')
            + QString::number(client.sinceAsked.elapsed()) + QStringLiteral(" ms"));
}
