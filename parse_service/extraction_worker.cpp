#include "parse_service/extraction_worker.h"

#include "parse_service/service_log.h"

#include <QJsonDocument>
#include <QProcess>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

constexpr int RetryDelayMs = 5'000;   // after a worker that would not start or died at once
constexpr int LastWordsBytes = 4'096;

QString LastLine(const QByteArray &text)
{
    const QList<QByteArray> lines = text.trimmed().split('\n');
    return QString::fromLocal8Bit(lines.last().trimmed());
}

}  // namespace

ExtractionWorker::ExtractionWorker(const QString &script, int timeoutMs, QObject *parent)
    : QObject(parent), m_script(script), m_timeoutMs(timeoutMs)
{
    m_watch.setInterval(std::clamp(timeoutMs / 20, 10, 200));
    connect(&m_watch, &QTimer::timeout, this, &ExtractionWorker::EndOverruns);
}

ExtractionWorker::~ExtractionWorker()
{
    Stop();
}

bool ExtractionWorker::Start()
{
    if (m_process)
        return true;
    if (!m_retryAfter.hasExpired())
        return false;
    WorkerCommand command;
    QString failure;
    if (!FindWorkerCommand(m_script, &command, &failure)) {
        Report(failure);
        return false;
    }
    m_process = new QProcess(this);
    const pid_t service = getpid();
    m_process->setChildProcessModifier([service] {
        // The worker goes with the service, however the service ends.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != service)
            _exit(1);
    });
    connect(m_process, &QProcess::readyReadStandardOutput, this, &ExtractionWorker::ReadAnswers);
    connect(m_process, &QProcess::readyReadStandardError, this, [this] {
        m_errors = (m_errors + m_process->readAllStandardError()).right(LastWordsBytes);
    });
    connect(m_process, &QProcess::finished, this, &ExtractionWorker::OnFinished);
    m_output.clear();
    m_errors.clear();
    m_process->start(command.program, command.arguments);
    if (!m_process->waitForStarted()) {
        failure = QStringLiteral("cannot run %1 for yt-dlp: %2").arg(command.program, m_process->errorString());
        Stop();
        m_retryAfter.setRemainingTime(RetryDelayMs);
        Report(failure);
        return false;
    }
    return true;
}

void ExtractionWorker::Claim(const QString &pageAddress, Done done)
{
    Send({{"op", "claim"}, {"url", pageAddress}}, std::move(done));
}

void ExtractionWorker::Extract(const QString &pageAddress, const QString &extractor, Done done)
{
    // yt-dlp's own network time-out lies beyond the bound, so a silent site meets the bound.
    Send({{"op", "extract"}, {"url", pageAddress}, {"extractor", extractor}, {"timeout", 2 * m_timeoutMs / 1000.0}},
         std::move(done));
}

void ExtractionWorker::Send(QJsonObject message, Done done)
{
    if (!Start()) {
        // Why has been logged once already.
        QTimer::singleShot(0, this, [done = std::move(done)] { done({false, {}, {}, {}, QStringLiteral("no worker")}); });
        return;
    }
    const qint64 id = m_nextId++;
    message.insert("id", id);
    Write(message);
    m_requests.emplace(id, Request{message, std::move(done), QDeadlineTimer(m_timeoutMs)});
    m_watch.start();
}

void ExtractionWorker::Write(const QJsonObject &message)
{
    m_process->write(QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n');
}

void ExtractionWorker::ReadAnswers()
{
    m_output += m_process->readAllStandardOutput();
    qsizetype end;
    while ((end = m_output.indexOf('\n')) >= 0) {
        const QJsonObject line = QJsonDocument::fromJson(m_output.left(end)).object();
        m_output.remove(0, end + 1);
        const auto found = m_requests.find(line.value("id").toInteger(-1));
        if (found == m_requests.end())
            continue;  // the ready line, or an answer given up on
        const Done done = std::move(found->second.done);
        m_requests.erase(found);
        done({true, line.value("extractor").toString(), line.value("type").toString(), line.value("url").toString(),
              line.value("error").toString()});
    }
    if (m_requests.empty())
        m_watch.stop();
}

void ExtractionWorker::EndOverruns()
{
    std::vector<Done> overrun;
    for (auto it = m_requests.begin(); it != m_requests.end();) {
        if (it->second.deadline.hasExpired()) {
            overrun.push_back(std::move(it->second.done));
            it = m_requests.erase(it);
        } else {
            ++it;
        }
    }
    if (overrun.empty())
        return;
    // yt-dlp cannot be interrupted: a fresh worker takes over what the old one still held,
    // and is ready for the next request.
    Stop();
    if (Start()) {
        for (const auto &[id, request] : m_requests)
            Write(request.message);
    } else {
        FailAll(QStringLiteral("no worker"));
    }
    if (m_requests.empty())
        m_watch.stop();
    for (const Done &done : overrun)
        done({false, {}, {}, {}, QStringLiteral("timed out")});
}

void ExtractionWorker::Stop()
{
    if (!m_process)
        return;
    m_process->disconnect(this);
    m_process->kill();
    m_process->waitForFinished(1000);
    delete m_process;
    m_process = nullptr;
}

void ExtractionWorker::OnFinished()
{
    const QString lastWords = LastLine(m_errors + m_process->readAllStandardError());
    const QString failure = QStringLiteral("the yt-dlp worker ended (exit code %1)%2")
                                .arg(m_process->exitCode())
                                .arg(lastWords.isEmpty() ? QString() : QStringLiteral(": ") + lastWords);
    Stop();
    m_retryAfter.setRemainingTime(RetryDelayMs);
    Report(failure);
    FailAll(failure);
}

void ExtractionWorker::FailAll(const QString &failure)
{
    std::map<qint64, Request> failed;
    failed.swap(m_requests);
    m_watch.stop();
    for (auto &[id, request] : failed)
        request.done({false, {}, {}, {}, failure});
}

void ExtractionWorker::Report(const QString &failure)
{
    // Said once, not once a request.
    if (failure == m_lastReport)
        return;
    m_lastReport = failure;
    LogLine(failure);
}
