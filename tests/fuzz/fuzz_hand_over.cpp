// libFuzzer target: a running player takes any bytes a later start (or any program of the
// user) sends over its local socket: a whole request is confirmed and read as the items to
// play, anything else is dropped, and no connection stays open once its sender has gone.

#include "app/command_line.h"
#include "platform/single_instance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

SingleInstance *running = nullptr;
QString socketPath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static char runtime[] = "/tmp/qinglan-fuzz-runtime-XXXXXX";
    if (!mkdtemp(runtime))
        std::abort();
    setenv("XDG_RUNTIME_DIR", runtime, 1);
    new QCoreApplication(*argc, *argv);
    running = new SingleInstance(QStringLiteral("fuzz"));
    if (running->Claim(QString(), 1000) != SingleInstance::Role::First)
        std::abort();
    QObject::connect(running, &SingleInstance::requested, [](const QString &request) {
        for (const QString &item : ItemsOfRequest(request))
            if (item.isEmpty() || item.contains(QChar(0)))
                __builtin_trap();
    });
    running->Serve();
    socketPath = QString::fromLocal8Bit(runtime) + QStringLiteral("/fuzz.socket");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    auto sender = std::make_unique<QLocalSocket>();
    sender->connectToServer(socketPath);
    if (!sender->waitForConnected(1000))
        std::abort();
    sender->write(reinterpret_cast<const char *>(data), qint64(size));
    sender->waitForBytesWritten(1000);
    sender->disconnectFromServer();
    // Until the running side has let go of the connection: a connection it keeps after its
    // sender has gone is a fault.
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (running->findChildren<QLocalSocket *>().isEmpty())
            break;
        if (waited.elapsed() > 4000)
            __builtin_trap();
    }
    sender.reset();
    return 0;
}
