// The player's start of its own parse service: started when nothing answers on the loopback
// parse host, waited for, ended with the player however the player ends, never started
// beside a running one, and one message when a part is missing.

#include "assets/builtin_addresses.h"
#include "tests/support/foreign_listener.h"
#include "tests/support/process_stat.h"
#include "tests/support/test_http_server.h"
#include "windows/parse_service_starter.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

// Switches this executable into child mode: main runs RunPlayer instead of the tests when argv[1]
// equals this and a port follows as argv[2]. serviceEndsWithAPlayerThatIsKilled starts the same
// executable with both.
constexpr char PlayerArgument[] = "--player";

// Listens on port 0 so the system picks an unused loopback port, then reads it back. The listener
// closes on return, so the port is only known to have been free at that moment.
quint16 FreePort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

bool Answers(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    return socket.waitForConnected(500);
}

// Alive and not a zombie waiting for a reaper.
bool Lives(qint64 pid)
{
    // An empty field list counts as not alive, and so does a first field starting with 'Z'.
    const QList<QByteArray> fields = ProcessStatFields(pid);
    return !fields.isEmpty() && !fields.first().startsWith('Z');
}

QList<qint64> ChildrenOf(qint64 pid)
{
    QList<qint64> children;
    // Walks every directory under /proc and keeps each entry whose second stat field equals pid.
    // Only direct children are found; their own children are not followed.
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        const QList<QByteArray> fields = ProcessStatFields(entry.toLongLong());
        if (fields.size() > 1 && fields.at(1).toLongLong() == pid)
            children << entry.toLongLong();
    }
    return children;
}

// In the child: a player that starts the service, says its process id and waits for its end.
int RunPlayer(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Points the service host at the port the parent test chose, passed as argv[2], before
    // anything is started.
    BuiltinAddresses::ParseServiceHost() = QStringLiteral("127.0.0.1:%1").arg(QString::fromLatin1(argv[2]));
    ParseServiceStarter &starter = ParseServiceStarter::Program();
    starter.StartUnlessServing();
    // Waits up to 5 s for the start to settle. On timeout the child exits with 1 and prints
    // nothing, so the parent's read loop gets no line and its service > 0 check fails.
    if (!QTest::qWaitFor([] { return !ParseServiceStarter::Starting(); }, 5000))
        return 1;
    // Prints the held service's process id, or 0 when none is held. The parent strips the
    // 8-character prefix "service " to read the number.
    std::printf("service %lld\n", starter.Service() ? static_cast<long long>(starter.Service()->processId()) : 0LL);
    std::fflush(stdout);
    // The event loop has no exit path here, so the child lives until the parent kills it.
    return app.exec();
}

// Replaces PATH for its lifetime and restores the saved value on destruction, so anything looked
// up through PATH during a test sees only the given directory.
class PathOverride {
public:
    explicit PathOverride(const QString &path) : m_saved(qgetenv("PATH")) { qputenv("PATH", path.toLocal8Bit()); }
    ~PathOverride() { qputenv("PATH", m_saved); }

private:
    QByteArray m_saved;
};

}  // namespace

class ParseServiceStartTests : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Runs before each test: a fresh port and a rewritten shared host setting keep a service
        // from one test from being found by the next.
        m_port = FreePort();
        BuiltinAddresses::ParseServiceHost() = QStringLiteral("127.0.0.1:%1").arg(m_port);
    }

    void startsWhenNothingAnswersAndEndsWhenAsked()
    {
        ParseServiceStarter starter;
        starter.StartUnlessServing();
        // Right after the call the start is still pending: Starting() is already true and a
        // process is held, even though the port may not answer yet.
        QVERIFY(ParseServiceStarter::Starting());
        QVERIFY(starter.Service());
        // Waits as long as the starter's own start timeout.
        QTRY_VERIFY_WITH_TIMEOUT(!ParseServiceStarter::Starting(), ParseServiceStarter::StartTimeoutMs);
        QVERIFY(Answers(m_port));
        const qint64 pid = starter.Service()->processId();
        // A second call while the service runs must keep the same process; the pid comparison
        // shows no second one was started.
        starter.StartUnlessServing();
        QCOMPARE(starter.Service()->processId(), pid);

        // Stop must end the process and free the port at once, because the checks that follow do
        // not wait.
        starter.Stop();
        QVERIFY(!starter.Service());
        QVERIFY(!Lives(pid));
        QVERIFY(!Answers(m_port));
    }

    void runningServiceIsUsed()
    {
        // Something already answers on the port, so the call must return true without holding a
        // process and without reporting a failure.
        TestHttpServer running(m_port);
        ParseServiceStarter starter;
        QSignalSpy failed(&starter, &ParseServiceStarter::StartFailed);
        QVERIFY(starter.StartUnlessServing());
        QVERIFY(!ParseServiceStarter::Starting());
        QVERIFY(!starter.Service());
        QVERIFY(failed.isEmpty());
    }

    // Another user's program that listens on the port first would hear every link: it is
    // not asked, and the user is told once.
    void listenerOfAnotherUserIsNotAsked()
    {
        if (!ForeignListener::CanBeMade())
            QSKIP("only root can listen as another user");
        ForeignListener other(m_port);
        QVERIFY(other.Listening());
        ParseServiceStarter starter;
        QSignalSpy failed(&starter, &ParseServiceStarter::StartFailed);
        // Both calls return false, yet the spy counts one StartFailed, so a repeated call does not
        // report again. Its text must contain the phrase checked below.
        QVERIFY(!starter.StartUnlessServing());
        QVERIFY(!starter.StartUnlessServing());
        QCOMPARE(failed.size(), 1);
        QVERIFY2(failed.first().first().toString().contains(QStringLiteral("另一个用户")),
                 qPrintable(failed.first().first().toString()));
        QVERIFY(!starter.Service());
        QVERIFY(!other.Heard());
    }

    void remoteHostIsLeftAlone()
    {
        // With a host other than loopback, no service process is held after the call.
        BuiltinAddresses::ParseServiceHost() = QStringLiteral("parse.example.com:%1").arg(m_port);
        ParseServiceStarter starter;
        starter.StartUnlessServing();
        QVERIFY(!starter.Service());
    }

    // However the player ends (here killed outright, as by a crash), the service and its
    // yt-dlp worker end with it.
    void serviceEndsWithAPlayerThatIsKilled()
    {
        QProcess player;
        player.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Stderr is forwarded so that a failing child shows its messages in this test's log.
        player.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(PlayerArgument), QString::number(m_port)});
        QVERIFY(player.waitForStarted());
        QByteArray output;
        // Reads stdout until a newline arrives, or until 10 s pass with no new data.
        while (!output.contains('\n') && player.waitForReadyRead(10000))
            output += player.readAllStandardOutput();
        // For example, "service 4242\n" trimmed is "service 4242", and mid(8) gives 4242. A failed
        // child leaves 0 or garbage, which the next check rejects.
        const qint64 service = output.trimmed().mid(8).toLongLong();
        QVERIFY2(service > 0, output.constData());
        QVERIFY(Answers(m_port));
        // Waits until the service has at least one child, then records the children present at
        // that moment as the workers to watch.
        QTRY_VERIFY_WITH_TIMEOUT(!ChildrenOf(service).isEmpty(), 5000);
        const QList<qint64> workers = ChildrenOf(service);

        ::kill(static_cast<pid_t>(player.processId()), SIGKILL);
        QVERIFY(player.waitForFinished());
        QTRY_VERIFY_WITH_TIMEOUT(!Lives(service), 5000);
        for (const qint64 worker : workers)
            QTRY_VERIFY_WITH_TIMEOUT(!Lives(worker), 5000);
        QVERIFY(!Answers(m_port));
    }

    void missingPartIsToldOnce_data()
    {
        QTest::addColumn<bool>("programThere");
        QTest::addColumn<QString>("named");
        // In the first row the program directory is the empty temporary one, so the message must
        // name qinglan-parse. In the second the program is found, but PATH holds only the empty
        // directory, and the message must name the install command.
        QTest::newRow("no qinglan-parse") << false << "qinglan-parse";
        QTest::newRow("no yt-dlp") << true << "apt install yt-dlp";
    }
    void missingPartIsToldOnce()
    {
        QFETCH(bool, programThere);
        QFETCH(QString, named);
        QTemporaryDir empty;
        const PathOverride path(empty.path());
        ParseServiceStarter starter;
        if (!programThere)
            starter.SetProgramDirectory(empty.path());
        QSignalSpy failed(&starter, &ParseServiceStarter::StartFailed);
        // Two calls but one expected signal: the failure is reported once, and no process is held
        // afterwards.
        starter.StartUnlessServing();
        starter.StartUnlessServing();
        QCOMPARE(failed.size(), 1);
        QVERIFY2(failed.first().first().toString().contains(named), qPrintable(failed.first().first().toString()));
        QVERIFY(!starter.Service());
        QVERIFY(!ParseServiceStarter::Starting());
    }

private:
    quint16 m_port = 0;
};

int main(int argc, char **argv)
{
    // Checking argc > 2 ensures argv[2], the port, exists before RunPlayer reads it.
    if (argc > 2 && std::strcmp(argv[1], PlayerArgument) == 0)
        return RunPlayer(argc, argv);
    QCoreApplication app(argc, argv);
    ParseServiceStartTests test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_parse_service_start.moc"
