#pragma once
// The resident yt-dlp worker process: one JSON line a request over its standard input and
// output. A request that overruns its time kills the worker; a fresh one takes over the
// other requests, which keep their own time.

#include "parse_service/worker_command.h"

#include <QDeadlineTimer>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <map>

class QProcess;

class ExtractionWorker : public QObject {
    Q_OBJECT
public:
    struct Answer {
        bool settled = false;  // yt-dlp gave its answer (a found file or a failure of its own)
        QString extractor;     // claim: the dedicated extractor that claims the page, or empty
        QString type;          // extract: the file's extension
        QString mediaAddress;  // extract: the file's address, empty when none
        QString failure;       // why there is no file
    };
    using Done = std::function<void(const Answer &)>;

    // script: the worker script; timeoutMs: each request's bound.
    ExtractionWorker(const QString &script, int timeoutMs, QObject *parent = nullptr);
    ~ExtractionWorker() override;

    // Starts the worker unless it runs; false when it cannot (the reason is logged once).
    bool Start();
    // Which dedicated extractor claims pageAddress; done runs later, on this thread.
    void Claim(const QString &pageAddress, Done done);
    // One progressive file of pageAddress by extractor ("Generic" for any page).
    void Extract(const QString &pageAddress, const QString &extractor, Done done);

private:
    struct Request {
        QJsonObject message;
        Done done;
        QDeadlineTimer deadline;
    };

    void Send(QJsonObject message, Done done);
    void Write(const QJsonObject &message);
    void ReadAnswers();
    void EndOverruns();
    void Stop();
    void OnFinished();
    void FailAll(const QString &failure);
    void Report(const QString &failure);

    const QString m_script;
    const int m_timeoutMs;
    QProcess *m_process = nullptr;
    QByteArray m_output;
    QByteArray m_errors;  // the worker's last words, for the log
    std::map<qint64, Request> m_requests;
    qint64 m_nextId = 1;
    QTimer m_watch;
    QString m_lastReport;
    QDeadlineTimer m_retryAfter;  // after a failed start, the next try waits a little
};
