#pragma once
// The HTTP side of the parse service: "GET /getFlv.php?url=<page address>" is answered with
// {"type":"<extension>","url":"<media address>"} or an empty answer, every other path with
// 404. Answers come later, when the worker has them; extractions run a few at a time, the
// rest wait their turn, and their answers are kept a while for the same page.

#include "parse_service/extraction_worker.h"
#include "parse_service/service_limits.h"

#include <QAbstractHttpServer>
#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <deque>
#include <memory>

class QHttpServerResponder;
class QTcpSocket;

class ParseServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    // generic: pages no dedicated extractor claims go to yt-dlp's generic extractor.
    ParseServer(ExtractionWorker &worker, bool generic, const ServiceLimits &limits, QObject *parent = nullptr);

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

    void Resolve(const QString &pageAddress, Client client);
    void OnClaimed(const QString &pageAddress, const ExtractionWorker::Answer &answer);
    void RunWaitingExtractions();
    void OnExtracted(const QString &pageAddress, const ExtractionWorker::Answer &answer);
    void AnswerAll(const QString &pageAddress, const Found &found);
    void Keep(const QString &pageAddress, const Found &found);
    static void Answer(Client &client, const QString &pageAddress, const Found &found);

    ExtractionWorker &m_worker;
    const bool m_generic;
    const ServiceLimits m_limits;
    QHash<QString, QList<Client>> m_clients;             // page → clients waiting for it
    std::deque<std::pair<QString, QString>> m_waiting;   // extractions not started: page, extractor
    int m_running = 0;
    QHash<QString, Kept> m_kept;
};
