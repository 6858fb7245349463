// libFuzzer target: the parse service takes any bytes a local program sends it, through its
// request gate and its HTTP side (a service without a yt-dlp worker, so every page is
// answered at once): nothing faults, and no connection stays open once its client has gone.

#include "parse_service/extraction_worker.h"
#include "parse_service/parse_server.h"
#include "parse_service/service_limits.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The port the seeds' Host lines name.
constexpr quint16 Port = 27898;

ParseServer *service = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    new QCoreApplication(*argc, *argv);
    static ExtractionWorker worker(QStringLiteral("/nonexistent/qinglan-parse-worker.py"), {}, 20'000);
    service = new ParseServer(worker, true, ServiceLimits{});
    if (service->Listen(QHostAddress(QHostAddress::LocalHost), Port) != Port) {
        std::fprintf(stderr, "fuzz_request_gate: port %u is taken\n", unsigned(Port));
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QTcpSocket client;
    client.connectToHost(QHostAddress(QHostAddress::LocalHost), Port);
    if (!client.waitForConnected(2000))
        std::abort();
    client.write(reinterpret_cast<const char *>(data), qint64(size));
    client.waitForBytesWritten(2000);
    client.disconnectFromHost();
    // Until the service has let go of every connection: one it keeps after its client has
    // gone (and it has read the whole request) is a fault.
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (client.state() == QAbstractSocket::UnconnectedState && service->findChildren<QTcpSocket *>().isEmpty())
            break;
        if (waited.elapsed() > 5000)
            __builtin_trap();
    }
    return 0;
}
