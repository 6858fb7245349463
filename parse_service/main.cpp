// qinglan-parse: the parse service the resolver library asks. See parse_service/README.md.

#include "parse_service/extraction_worker.h"
#include "parse_service/parse_server.h"
#include "parse_service/service_limits.h"
#include "parse_service/service_log.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QHostAddress>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {

// "host:port" with an IP address or "localhost" (no name is looked up); false when it is not.
bool ReadListenAddress(const QString &text, QHostAddress *address, quint16 *port)
{
    const QUrl url(QStringLiteral("http://") + text, QUrl::StrictMode);
    if (!url.isValid() || url.port() < 0 || !url.path().isEmpty() || text.contains(QLatin1Char('@')))
        return false;
    *port = static_cast<quint16>(url.port());
    if (url.host() == QLatin1String("localhost"))
        *address = QHostAddress(QHostAddress::LocalHost);
    else
        *address = QHostAddress(url.host());
    // A QHostAddress built from anything other than an IP literal is null, so every name except
    // localhost fails here.
    return !address->isNull();
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("qinglan-parse"));

    QCommandLineParser options;
    options.setApplicationDescription(
        QStringLiteral("Answers GET /getFlv.php?url=<page address> with the page's media file, found by yt-dlp."));
    options.addHelpOption();
    const QCommandLineOption listen(QStringLiteral("listen"),
                                    QStringLiteral("Address and port to listen on (port 0: any free one)."),
                                    QStringLiteral("host:port"),
                                    QStringLiteral("127.0.0.1:%1").arg(DefaultServicePort));
    const QCommandLineOption generic(QStringLiteral("generic"),
                                     QStringLiteral("Also look into pages no dedicated extractor claims."));
    const QCommandLineOption timeout(QStringLiteral("resolve-timeout"),
                                     QStringLiteral("Seconds one resolution may take (default 20)."),
                                     QStringLiteral("seconds"));
    const QCommandLineOption allowLoopback(QStringLiteral("allow-loopback-pages"),
                                           QStringLiteral("Also read pages on loopback addresses (for tests)."));
    options.addOptions({listen, generic, timeout, allowLoopback});
    options.process(app);

    QHostAddress address;
    quint16 port = 0;
    if (!ReadListenAddress(options.value(listen), &address, &port)) {
        LogLine(QStringLiteral("--listen wants host:port with an IP address, not \"") + options.value(listen) + QLatin1Char('"'));
        // Exit code 2 means bad options, and 3 means the service could not listen.
        return 2;
    }
    ServiceLimits limits;
    if (options.isSet(timeout)) {
        bool ok = false;
        const double seconds = options.value(timeout).toDouble(&ok);
        // The time accepted lies above 0 and up to 3600 seconds. Fractions are allowed: 2.5
        // becomes 2500 ms.
        if (!ok || seconds <= 0 || seconds > 3600) {
            LogLine(QStringLiteral("--resolve-timeout wants seconds, not \"") + options.value(timeout) + QLatin1Char('"'));
            return 2;
        }
        limits.resolveTimeoutMs = static_cast<int>(seconds * 1000);
    }

    // Each request waiting for its answer holds a connection: as many as the bounds allow.
    constexpr rlim_t FilesWanted = 4096;
    // Only the soft limit is raised, and never beyond the hard limit. For example, soft 1024 with
    // hard 2048 gives 2048. If setrlimit fails, that is ignored and the service keeps its smaller
    // limit.
    if (rlimit files{}; getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < FilesWanted) {
        files.rlim_cur = std::min(files.rlim_max, FilesWanted);
        setrlimit(RLIMIT_NOFILE, &files);
    }

    // The worker starts now, so that no request waits for Python and yt-dlp to load.
    QStringList workerOptions;
    if (options.isSet(allowLoopback))
        workerOptions << QStringLiteral("--allow-loopback-pages");
    // The worker script is looked for next to the executable, not in the working directory.
    ExtractionWorker worker(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("qinglan-parse-worker.py")),
                            workerOptions, limits.resolveTimeoutMs);
    // The result is not checked: a failure has been logged, and each later request tries again
    // once the retry delay has passed.
    worker.Start();
    ParseServer server(worker, options.isSet(generic), limits);
    const quint16 listening = server.Listen(address, port);
    // Listen returns 0 when it cannot listen, since a real port is never 0.
    if (listening == 0) {
        LogLine(QStringLiteral("cannot listen on ") + options.value(listen));
        return 3;
    }
    // The one line on standard output: whoever started the service knows it can ask now.
    std::printf("listening on %s\n", qPrintable(QStringLiteral("%1:%2").arg(
                                          address.protocol() == QAbstractSocket::IPv6Protocol
                                              ? QLatin1Char('[') + address.toString() + QLatin1Char(']')
                                              : address.toString())
                                          .arg(listening)));
    // Standard output is usually fully buffered when it is a pipe, so without the flush the reader
    // would wait for a line still held in the buffer.
    std::fflush(stdout);
    return app.exec();
}
