/*
 * Starts a local parse service program on demand, when the configured parse host is a loopback
 * address and nothing answers there. A single program-wide instance launches the program found
 * beside the executable or on PATH, waits up to StartTimeoutMs for its "listening on" output, and
 * stops it on quit or destruction. The static s_starting flag is true from launch until it
 * listens, fails or is stopped. Only the first failure is ever reported through StartFailed, and
 * after a failed start m_gaveUp stops further launches.
 */
#include "windows/parse_service_starter.h"

#include "assets/builtin_addresses.h"
#include "windows/tcp_listener_owners.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QUrl>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

// Atomic, so it can be read from other threads without the instance.
std::atomic<bool> ParseServiceStarter::s_starting{false};

namespace {

constexpr int ProbeTimeoutMs = 250;

struct ServiceAddress {
    QString host;
    quint16 port = 0;
    bool loopback = false;
};

ServiceAddress ReadParseHost()
{
    const QUrl url(QStringLiteral("http://") + BuiltinAddresses::ParseServiceHost());
    ServiceAddress address{url.host(), static_cast<quint16>(url.port(80)), false};
    // "localhost" is compared by name because QHostAddress does not parse host names; any 127.x
    // address or ::1 passes through isLoopback.
    address.loopback = address.host == QLatin1String("localhost") || QHostAddress(address.host).isLoopback();
    return address;
}

// Something accepts connections there (the loopback answers at once either way).
bool Answers(const ServiceAddress &address)
{
    QTcpSocket probe;
    probe.connectToHost(address.host, address.port);
    return probe.waitForConnected(ProbeTimeoutMs);
}

// Only this user's own listener may hear the links the user clicks.
bool ListenedToByThisUser(const ServiceAddress &address)
{
    const QHostAddress host = address.host == QLatin1String("localhost") ? QHostAddress(QHostAddress::LocalHost)
                                                                         : QHostAddress(address.host);
    const QList<uid_t> owners = TcpListenerOwners(host, address.port);
    // An empty owner list counts as not this user's, so a listener whose owner cannot be found is
    // refused too.
    return !owners.isEmpty() && std::all_of(owners.begin(), owners.end(), [](uid_t owner) { return owner == getuid(); });
}

QString BrowsingGoesOn()
{
    return ParseServiceStarter::tr("网页照常打开，但视频链接不会交给播放器播放。");
}

}  // namespace

ParseServiceStarter &ParseServiceStarter::Program()
{
    static ParseServiceStarter starter;
    return starter;
}

ParseServiceStarter::ParseServiceStarter()
{
    m_startTimeout.setSingleShot(true);
    m_startTimeout.setInterval(StartTimeoutMs);
    connect(&m_startTimeout, &QTimer::timeout, this, [this] {
        // The process is stopped before the failure is reported, and m_gaveUp keeps later resolves
        // from launching it again.
        Stop();
        m_gaveUp = true;
        Fail(tr("视频解析服务“%1”在 %2 秒内没有启动。\n%3")
                 .arg(QLatin1String(ProgramName)).arg(StartTimeoutMs / 1000).arg(BrowsingGoesOn()));
    });
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &ParseServiceStarter::Stop);
}

ParseServiceStarter::~ParseServiceStarter()
{
    Stop();
}

bool ParseServiceStarter::StartUnlessServing()
{
    const ServiceAddress address = ReadParseHost();
    // A running process, or a service on another machine, needs nothing from here; true lets the
    // resolve go on.
    if (m_process || !address.loopback)
        return true;
    if (Answers(address)) {
        if (ListenedToByThisUser(address))
            return true;
        Fail(tr("本机端口 %1 上应答的不是你自己的视频解析服务（它属于另一个用户），"
                 "播放器不会把你点击的链接交给它。\n%2")
                 .arg(address.port)
                 .arg(BrowsingGoesOn()));
        // The only false return: a listener of another user answers. Every other failure returns
        // true, and browsing goes on.
        return false;
    }
    // Checked after the probe, so a service that starts answering later is still used after a
    // give-up.
    if (m_gaveUp)
        return true;

    const QString directory = m_programDirectory.isNull() ? QCoreApplication::applicationDirPath() : m_programDirectory;
    QString program = QDir(directory).absoluteFilePath(QLatin1String(ProgramName));
    // The program beside the player comes first; PATH is searched only when that file is not
    // executable.
    if (!QFileInfo(program).isExecutable())
        program = QStandardPaths::findExecutable(QLatin1String(ProgramName));
    if (program.isEmpty()) {
        Fail(tr("找不到视频解析服务程序“%1”（应在播放器旁边或在 PATH 上）。\n"
                 "请重新安装青岚播放器（cmake --install）。\n%2")
                 .arg(QLatin1String(ProgramName), BrowsingGoesOn()));
        return true;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("yt-dlp")).isEmpty()) {
        Fail(tr("视频解析服务需要 yt-dlp，但 PATH 上没有。\n"
                 "请安装：sudo apt install yt-dlp（或 pipx install yt-dlp）。\n%1")
                 .arg(BrowsingGoesOn()));
        return true;
    }

    m_process = new QProcess(this);
    const pid_t player = getpid();
    // This runs in the child before exec. If the player died before prctl took effect, the parent
    // is no longer the player and the child exits instead of running unwatched.
    m_process->setChildProcessModifier([player] {
        // The service goes with the player, however the player ends.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != player)
            _exit(1);
    });
    // Its log goes where the player's goes; its one line of output says it listens.
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(m_process, &QProcess::readyReadStandardOutput, this, &ParseServiceStarter::OnOutput);
    connect(m_process, &QProcess::finished, this, &ParseServiceStarter::OnFinished);
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            OnFinished();
    });
    s_starting.store(true);
    m_startTimeout.start();
    const QString listen = QStringLiteral("%1:%2").arg(address.host).arg(address.port);
    m_process->start(program, QStringList{QStringLiteral("--listen"), listen} + m_extraArguments);
    return true;
}

void ParseServiceStarter::Stop()
{
    m_startTimeout.stop();
    s_starting.store(false);
    if (!m_process)
        return;
    QProcess *process = std::exchange(m_process, nullptr);
    // Disconnecting first keeps OnFinished, which reads m_process, from running for a process
    // already taken out of it.
    process->disconnect(this);
    process->terminate();
    // terminate asks politely; kill follows only after a second without exit, so this blocks for
    // at most about two seconds.
    if (!process->waitForFinished(1000)) {
        process->kill();
        process->waitForFinished(1000);
    }
    delete process;
}

void ParseServiceStarter::OnOutput()
{
    if (m_process->readAllStandardOutput().contains("listening on")) {
        m_startTimeout.stop();
        s_starting.store(false);
    }
}

void ParseServiceStarter::OnFinished()
{
    // Read before s_starting is cleared below; it tells a failed start from an ending after
    // listening.
    const bool wasStarting = Starting();
    const QString why = m_process->error() == QProcess::FailedToStart
                            ? m_process->errorString()
                            : tr("退出码 %1").arg(m_process->exitCode());
    m_startTimeout.stop();
    s_starting.store(false);
    m_process->disconnect(this);
    // deleteLater, because this runs from the process's own signal.
    m_process->deleteLater();
    m_process = nullptr;
    // A service that ended after it listened is started again by the next resolve; one that
    // could not listen lost to another player's service, or cannot run here at all.
    if (wasStarting && !Answers(ReadParseHost())) {
        m_gaveUp = true;
        Fail(tr("视频解析服务“%1”未能启动（%2）。\n%3").arg(QLatin1String(ProgramName), why, BrowsingGoesOn()));
    }
}

void ParseServiceStarter::Fail(const QString &message)
{
    // exchange returns the old value, so only the first call emits.
    if (std::exchange(m_reported, true))
        return;
    emit StartFailed(message);
}

