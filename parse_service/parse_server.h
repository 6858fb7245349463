#pragma once
// The HTTP side of the parse service: "GET /getFlv.php?url=<page address>" is answered with
// {"type":"<extension>","url":"<media address>"} or an empty answer, every other path with
// 404, and each answer ends its connection. Only local programs are answered: a request
// must name the service's own address in Host and carry none of the headers a browser adds
// to every request a web page makes (Origin, a Sec-Fetch-Site other than "none"); anything
// else gets 403. Answers come later, when the worker has them, and never later than the
// resolver library waits: a request still waiting then gets the empty answer. Requests for
// the same page share one extraction. Extractions run a few at a time, shared in turn
// between the users of the machine who ask (each to a bounded number), each user's newest
// request first; a request that came well after all of its user's running extractions began
// (a new click, not one of a burst held open) may take one more. Found files and pages with
// definitely nothing to play are remembered a while.

#include "parse_service/extraction_worker.h"
#include "parse_service/service_limits.h"

#include <QAbstractHttpServer>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QPointer>
#include <QSet>
#include <map>
#include <memory>

class QHttpServerResponder;
class QTcpSocket;
class RequestGate;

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
    using Caller = qint64;  // the asking user's id; -1 when unknown
    struct Client {
        std::shared_ptr<QHttpServerResponder> responder;
        QPointer<QTcpSocket> socket;  // the responder must not write once the client has gone
        QString pageAddress;          // as asked, for the log
        QElapsedTimer sinceAsked;
        Caller caller = -1;
        quint64 serial = 0;           // the order of arrival
    };
    struct Found {
        QByteArray body;
        QString outcome;
    };
    struct Kept {
        Found found;
        QElapsedTimer age;
    };
    // A page being resolved, from its claim to the end of its extraction, even when nobody
    // waits for it any more: a new request for it joins it.
    struct Page {
        enum class Stage { Claiming, Waiting, Extracting } stage = Stage::Claiming;
        QString extractor;
        Caller chargedTo = -1;  // whose turn its extraction took
        QElapsedTimer begun;    // since its extraction began
        QList<Client> clients;
    };

    QString Refusal(const QHttpServerRequest &request) const;
    void Resolve(Client client, const QDeadlineTimer &answerBy);
    void MakeRoomForRequest();
    void GiveUp(const QString &page, quint64 serial, const QString &why = QStringLiteral("no answer in time"));
    void OnClaimed(const QString &page, const ExtractionWorker::Answer &answer);
    void RunWaitingExtractions();
    bool NextExtraction(QString *page, Caller *caller) const;
    void OnExtracted(const QString &page, const ExtractionWorker::Answer &answer);
    void Finish(const QString &page, const Found &found);
    void Keep(const QString &page, const Found &found);
    static void Answer(Client &client, const Found &found);

    ExtractionWorker &m_worker;
    const bool m_generic;
    const ServiceLimits m_limits;
    QPointer<RequestGate> m_gate;
    QSet<QByteArray> m_hosts;                  // the Host values that name this service
    QHash<QString, Page> m_pages;              // by the address as yt-dlp gets it
    std::map<Caller, int> m_running;           // extractions running, by whose turn they took
    Caller m_lastTurn = -1;                    // the caller whose turn came last
    quint64 m_nextSerial = 0;
    QHash<QString, Kept> m_kept;
};
