#pragma once
// The resident yt-dlp worker process: one JSON line a request over its standard input and
// output. A request that overruns its time retires its worker: the worker takes no new
// request, finishes the others it holds and is ended once it holds none (or one of them
// overruns too), while a fresh worker takes the new requests.

#include "parse_service/worker_command.h"

#include <QDeadlineTimer>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <map>

class QProcess;

class ExtractionWorker : public QObject {
    Q_OBJECT
public:
    struct Answer {
        bool settled = false;  // yt-dlp gave its answer (a found file or a failure of its own)
        bool lasting = false;  // the failure says the page has no file, not that it may pass
        QString extractor;     // claim: the dedicated extractor that claims the page, or empty
        QString type;          // extract: the file's extension
        QString mediaAddress;  // extract: the file's (or manifest's) address, empty when none
        QString soundAddress;  // extract: the separate sound's address, empty when none
        QJsonObject headers;   // extract: request headers the media servers expect
        QString title;         // extract: the page's title
        QString failure;       // why there is no file
    };
    using Done = std::function<void(const Answer &)>;

    // script: the worker script, run with scriptOptions after it; timeoutMs: each request's
    // bound.
    ExtractionWorker(const QString &script, const QStringList &scriptOptions, int timeoutMs, QObject *parent = nullptr);
    ~ExtractionWorker() override;

    // Starts the worker unless it runs; false when it cannot (the reason is logged once).
    bool Start();
    // Which dedicated extractor claims pageAddress; done runs later, on this thread.
    void Claim(const QString &pageAddress, Done done);
    // What plays best of pageAddress by extractor ("Generic" for any page).
    void Extract(const QString &pageAddress, const QString &extractor, Done done);

private:
    struct Request {
        QJsonObject message;
        Done done;
        QDeadlineTimer deadline;
        QProcess *run = nullptr;  // the worker that holds it
    };
    struct Run {
        QByteArray output;
        QByteArray errors;  // the worker's last words, for the log
    };

    void Send(QJsonObject message, Done done);
    void ReadAnswers(QProcess *run);
    void EndOverruns();
    void EndIdleRetired();
    bool Holds(QProcess *run) const;
    void Stop(QProcess *run);
    void OnFinished(QProcess *run);
    void Report(const QString &failure);

    const QString m_script;
    const QStringList m_scriptOptions;
    const int m_timeoutMs;
    QProcess *m_current = nullptr;    // takes the new requests
    std::map<QProcess *, Run> m_runs;  // the current worker and the retired ones
    std::map<qint64, Request> m_requests;
    qint64 m_nextId = 1;
    QTimer m_watch;
    QString m_lastReport;
    QDeadlineTimer m_retryAfter;  // after a failed start, the next try waits a little
};
