#pragma once
// The HTTP side of the parse service: "GET /getFlv.php?url=<page address>" is answered with
// {"type":"<extension>","url":"<media address>"} or an empty answer, every other path with
// 404, and each answer ends its connection. Only local programs are answered: a request
// must name the service's own address in Host and carry none of the headers a browser adds
// to every request a web page makes (Origin, a Sec-Fetch-Site other than "none"); anything
// else gets 403. Answers come later, when the worker has them; extractions run a few at a
// time, the newest request first, and a request that has waited as long as its asker waits
// is given up. Found files and pages with definitely nothing to play are remembered a while.

#include "parse_service/extraction_worker.h"
#include "parse_service/service_limits.h"

#include <QAbstractHttpServer>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QPointer>
#include <QSet>
#include <deque>
#include <memory>

class QHttpServerResponder;
class QTcpSocket;

class ParseServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    // generic: pages no dedicated extractor claims go to yt-dlp's generic extractor.
    ParseServer(ExtractionWorker &worker, bool generic, const ServiceLimits &limits, QObject *parent = nullptr);

    // Listens on address and port (0: any free one); the port it listens on, 0 when it cannot.
    quint16 Listen(const QHostAddress &address, quint16 port);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    struct Client {
        std::shared_ptr<QHttpServerResponder> responder;
        QPointer<QTcpSocket> socket;  // the responder must not write once the client has gone
        QElapsedTimer sinceAsked;
    };
    struct Found {
        QByteArray body;
        QString outcome;
    };
    struct Kept {
        Found found;
        QElapsedTimer age;
    };

    QString Refusal(const QHttpServerRequest &request) const;
    void Resolve(const QString &pageAddress, Client client);
    void OnClaimed(const QString &pageAddress, const ExtractionWorker::Answer &answer);
    void RunWaitingExtractions();
    bool WaitedTooLong(const QString &pageAddress) const;
    void OnExtracted(const QString &pageAddress, const ExtractionWorker::Answer &answer);
    void AnswerAll(const QString &pageAddress, const Found &found);
    void Keep(const QString &pageAddress, const Found &found);
    static void Answer(Client &client, const QString &pageAddress, const Found &found);

    ExtractionWorker &m_worker;
    const bool m_generic;
    const ServiceLimits m_limits;
    QSet<QByteArray> m_hosts;                            // the Host values that name this service
    QHash<QString, QList<Client>> m_clients;             // page → clients waiting for it
    std::deque<std::pair<QString, QString>> m_waiting;   // extractions not started: page, extractor
    int m_running = 0;
    QHash<QString, Kept> m_kept;
};
