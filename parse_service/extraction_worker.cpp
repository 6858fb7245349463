/*
 * Runs the extraction script as a long-lived child process and carries many requests over it at
 * once. Send writes one compact JSON line with a fresh id to the current process's standard input,
 * and files a Request holding the callback, the deadline and the owning process. ReadAnswers
 * splits standard output on newlines, matches each answer to its request by id, and calls the
 * callbacks. While any request is open, m_watch polls the deadlines. An overrun fails that
 * request's callback, and if the current process held it, that process is retired and a new one is
 * started. Retired processes stay in m_runs until they hold no request, and then Stop kills them.
 * A process that exits on its own fails every request it held.
 */
#include "parse_service/extraction_worker.h"

#include "parse_service/service_log.h"

#include <QJsonDocument>
#include <QProcess>

#include <csignal>
#include <set>
#include <sys/prctl.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int RetryDelayMs = 5'000;   // after a worker that would not start or died at once
// Only the last 4096 bytes of each process's standard error are kept, so a chatty worker cannot
// grow memory. OnFinished takes its last line from this tail.
constexpr int LastWordsBytes = 4'096;

// Trims the text, splits it on newlines and returns the last piece, trimmed. For example,
// "warn\nERROR: x\n" gives "ERROR: x". Empty input splits into one empty piece, so the result is
// an empty string.
QString LastLine(const QByteArray &text)
{
    const QList<QByteArray> lines = text.trimmed().split('\n');
    return QString::fromLocal8Bit(lines.last().trimmed());
}

// Only failure is set and settled stays false, which callers read as a failure that may pass
// rather than as yt-dlp's own verdict.
ExtractionWorker::Answer Failed(const QString &failure)
{
    ExtractionWorker::Answer answer;
    answer.failure = failure;
    return answer;
}

}  // namespace

ExtractionWorker::ExtractionWorker(const QString &script, const QStringList &scriptOptions, int timeoutMs,
                                   QObject *parent)
    : QObject(parent), m_script(script), m_scriptOptions(scriptOptions), m_timeoutMs(timeoutMs)
{
    // Deadlines are polled at a twentieth of the bound, held between 10 and 200 ms. For example,
    // 20000 ms gives 1000, which is clamped to 200, so an overrun is noticed within about 200 ms.
    m_watch.setInterval(std::clamp(timeoutMs / 20, 10, 200));
    connect(&m_watch, &QTimer::timeout, this, &ExtractionWorker::EndOverruns);
}

ExtractionWorker::~ExtractionWorker()
{
    // Stop erases the entry it is given, so taking begin() each round empties the map. Callbacks
    // of pending requests are not called here.
    while (!m_runs.empty())
        Stop(m_runs.begin()->first);
}

bool ExtractionWorker::Start()
{
    if (m_current)
        return true;
    // A default-constructed QDeadlineTimer counts as expired, so the first call goes ahead. After
    // a failed start or an exit of the current process, calls give up until the delay passes.
    if (!m_retryAfter.hasExpired())
        return false;
    WorkerCommand command;
    QString failure;
    if (!FindWorkerCommand(m_script, &command, &failure)) {
        Report(failure);
        return false;
    }
    auto *run = new QProcess(this);
    const pid_t service = getpid();
    // The modifier runs in the child between fork and exec. The getppid check catches a service
    // that died before prctl took effect, after the child had already been re-parented.
    run->setChildProcessModifier([service] {
        // The worker goes with the service, however the service ends.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != service)
            _exit(1);
    });
    // The entry is created before start, so output and finish signals from this process find their
    // state.
    m_runs.emplace(run, Run{});
    connect(run, &QProcess::readyReadStandardOutput, this, [this, run] { ReadAnswers(run); });
    connect(run, &QProcess::readyReadStandardError, this, [this, run] {
        QByteArray &errors = m_runs[run].errors;
        errors = (errors + run->readAllStandardError()).right(LastWordsBytes);
    });
    connect(run, &QProcess::finished, this, [this, run] { OnFinished(run); });
    run->start(command.program, command.arguments + m_scriptOptions);
    // waitForStarted blocks the event loop until the process starts or fails to start.
    if (!run->waitForStarted()) {
        failure = QStringLiteral("cannot run ") + command.program + QStringLiteral(" for yt-dlp: ") + run->errorString();
        // The process never became m_current, so Stop only drops its entry and deletes it.
        Stop(run);
        m_retryAfter.setRemainingTime(RetryDelayMs);
        Report(failure);
        return false;
    }
    m_current = run;
    return true;
}

void ExtractionWorker::Claim(const QString &pageAddress, Done done)
{
    Send({{"op", "claim"}, {"url", pageAddress}}, std::move(done));
}

// The timeout field is in seconds and is twice the bound: 20000 ms sends 40.0.
void ExtractionWorker::Extract(const QString &pageAddress, const QString &extractor, Done done)
{
    // yt-dlp's own network time-out lies beyond the bound, so a silent site meets the bound.
    Send({{"op", "extract"}, {"url", pageAddress}, {"extractor", extractor}, {"timeout", 2 * m_timeoutMs / 1000.0}},
         std::move(done));
}

void ExtractionWorker::Send(QJsonObject message, Done done)
{
    // When no process can run, done is still called through a zero-delay timer, so a callback
    // never runs inside Claim or Extract itself.
    if (!Start()) {
        // Why has been logged once already.
        QTimer::singleShot(0, this, [done = std::move(done)] { done(Failed(QStringLiteral("no worker"))); });
        return;
    }
    // Ids only grow and are never reused, so a late answer to an abandoned request finds no entry.
    const qint64 id = m_nextId++;
    message.insert("id", id);
    m_current->write(QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n');
    // The deadline starts counting when the line is written, and the request stays tied to the
    // process it went to.
    m_requests.emplace(id, Request{message, std::move(done), QDeadlineTimer(m_timeoutMs), m_current});
    m_watch.start();
}

// Partial lines wait in the process's buffer until their newline arrives. Callbacks are called
// only after the maps and processes are settled, because a callback may send the next request.
void ExtractionWorker::ReadAnswers(QProcess *run)
{
    QByteArray &output = m_runs[run].output;
    output += run->readAllStandardOutput();
    std::vector<std::pair<Done, Answer>> answered;
    qsizetype end;
    while ((end = output.indexOf('\n')) >= 0) {
        // A line that is not a JSON object gives an empty object; its id then reads as -1 and
        // matches nothing.
        const QJsonObject line = QJsonDocument::fromJson(output.left(end)).object();
        output.remove(0, end + 1);
        const auto found = m_requests.find(line.value("id").toInteger(-1));
        if (found == m_requests.end() || found->second.run != run)
            continue;  // the ready line, or an answer given up on
        answered.emplace_back(std::move(found->second.done),
                              Answer{.settled = true,
                                     .lasting = line.value("lasting").toBool(),
                                     .extractor = line.value("extractor").toString(),
                                     .type = line.value("type").toString(),
                                     .mediaAddress = line.value("url").toString(),
                                     .soundAddress = line.value("audio").toString(),
                                     .headers = line.value("headers").toObject(),
                                     .title = line.value("title").toString(),
                                     .failure = line.value("error").toString()});
        m_requests.erase(found);
    }
    // An answer may have freed a retired process of its last request, so that process can be ended
    // now.
    EndIdleRetired();
    if (m_requests.empty())
        m_watch.stop();
    for (const auto &[done, answer] : answered)
        done(answer);
}

void ExtractionWorker::EndOverruns()
{
    std::vector<Done> overrun;
    std::set<QProcess *> stuck;
    for (auto it = m_requests.begin(); it != m_requests.end();) {
        if (it->second.deadline.hasExpired()) {
            overrun.push_back(std::move(it->second.done));
            stuck.insert(it->second.run);
            it = m_requests.erase(it);
        } else {
            ++it;
        }
    }
    if (overrun.empty())
        return;
    // yt-dlp cannot be interrupted: the stuck worker is retired, a fresh one is ready for
    // the next request, and what the stuck one still works on goes on there.
    if (stuck.count(m_current)) {
        m_current = nullptr;
        Start();
    }
    EndIdleRetired();
    if (m_requests.empty())
        m_watch.stop();
    for (const Done &done : overrun)
        done(Failed(QStringLiteral("timed out")));
}

// The idle processes are collected first because Stop erases from m_runs, which would break the
// loop over it.
void ExtractionWorker::EndIdleRetired()
{
    std::vector<QProcess *> idle;
    for (const auto &[run, state] : m_runs)
        if (run != m_current && !Holds(run))
            idle.push_back(run);
    for (QProcess *run : idle)
        Stop(run);
}

bool ExtractionWorker::Holds(QProcess *run) const
{
    return std::any_of(m_requests.begin(), m_requests.end(), [run](const auto &entry) { return entry.second.run == run; });
}

// The process is unregistered and disconnected before it is killed, so its finished signal never
// reaches OnFinished and cannot fail its requests a second time.
void ExtractionWorker::Stop(QProcess *run)
{
    if (run == m_current)
        m_current = nullptr;
    m_runs.erase(run);
    run->disconnect(this);
    run->kill();
    // The wait for the killed process is bounded at one second.
    run->waitForFinished(1000);
    run->deleteLater();  // it may be the sender of the signal being handled
}

// Only an exit of the current process sets the retry delay and is logged. An exit of a retired
// process only fails the requests it held.
void ExtractionWorker::OnFinished(QProcess *run)
{
    // The stored tail is read before Stop, because Stop erases the process's entry.
    const QString lastWords = LastLine(m_runs[run].errors + run->readAllStandardError());
    const QString failure = QStringLiteral("the yt-dlp worker ended (exit code %1)").arg(run->exitCode())
                            + (lastWords.isEmpty() ? QString() : QStringLiteral(": ") + lastWords);
    if (run == m_current) {
        m_retryAfter.setRemainingTime(RetryDelayMs);
        Report(failure);
    }
    Stop(run);
    std::vector<Done> failed;
    for (auto it = m_requests.begin(); it != m_requests.end();) {
        if (it->second.run == run) {
            failed.push_back(std::move(it->second.done));
            it = m_requests.erase(it);
        } else {
            ++it;
        }
    }
    if (m_requests.empty())
        m_watch.stop();
    for (const Done &done : failed)
        done(Failed(failure));
}

// Only consecutive repeats are dropped: if another failure is logged in between, the first one is
// logged again.
void ExtractionWorker::Report(const QString &failure)
{
    // Said once, not once a request.
    if (failure == m_lastReport)
        return;
    m_lastReport = failure;
    LogLine(failure);
}
