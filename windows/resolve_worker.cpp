/*
 * Runs resolver calls on one lazily started thread fed by a mutex-guarded queue. Resolve appends a
 * call and wakes the thread; Run takes one call at a time, runs it outside the lock, and posts the
 * result back to the worker's own thread, where the context's QPointer decides whether done runs.
 * DropQueued removes calls not yet taken, and the destructor stops the thread and joins it.
 */
#include "windows/resolve_worker.h"

#include "windows/parse_service_starter.h"
#include "windows/qinglan_library.h"
#include "windows/this_machine_address.h"

#include <QCoreApplication>
#include <chrono>

std::atomic<int> ResolveWorker::s_callsInProgress{0};

ResolveWorker &ResolveWorker::Program()
{
    static ResolveWorker worker;
    return worker;
}

ResolveWorker::ResolveWorker()
{
    // Nothing queued is worth waiting for once the program is leaving.
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, qOverload<>(&ResolveWorker::DropQueued));
}

ResolveWorker::~ResolveWorker()
{
    {
        const std::lock_guard lock(m_mutex);
        m_queue.clear();
        m_stopping = true;
    }
    // The thread is woken so that it sees m_stopping; join then waits for any running library call
    // to end.
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void ResolveWorker::Resolve(const QinglanLibrary &library, const QString &pageAddress, QObject *context, Done done)
{
    {
        const std::lock_guard lock(m_mutex);
        // The context is checked on this object's thread, where it lives and dies.
        m_queue.push_back({&library, pageAddress, context, QPointer<QObject>(context), std::move(done)});
        // The thread is started under the lock, so two first calls cannot both start one.
        if (!m_thread.joinable())
            m_thread = std::thread(&ResolveWorker::Run, this);
    }
    m_wake.notify_one();
}

void ResolveWorker::DropQueued()
{
    const std::lock_guard lock(m_mutex);
    m_queue.clear();
}

void ResolveWorker::DropQueued(const QObject *context)
{
    const std::lock_guard lock(m_mutex);
    std::erase_if(m_queue, [context](const Call &call) { return call.context == context; });
}

void ResolveWorker::Run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_stopping)
            return;
        // A parse service being started for this call is given its time to listen.
        const auto serviceDeadline = std::chrono::steady_clock::now()
                                     + std::chrono::milliseconds(ParseServiceStarter::StartTimeoutMs);
        // Starting() is not signalled through m_wake, so this loop polls it every 20 ms up to the
        // 3000 ms deadline, which is about 150 looks. The lock is released during each wait.
        while (!m_stopping && ParseServiceStarter::Starting() && std::chrono::steady_clock::now() < serviceDeadline)
            m_wake.wait_for(lock, std::chrono::milliseconds(20));
        if (m_stopping)
            return;
        if (m_queue.empty())
            continue;  // dropped while waiting
        Call call = std::move(m_queue.front());
        m_queue.pop_front();
        ++s_callsInProgress;
        // The lock stays released for the whole library call, so Resolve and DropQueued on the UI
        // thread are not blocked for its length.
        lock.unlock();
        WebMedia media = call.library->ResolveMedia(call.pageAddress);
        // Checked here: looking a name up may take a while.
        media.reachesThisMachine = media.named
                                   && (WebAddressReachesThisMachine(media.address)
                                       || (!media.extras.soundAddress.isEmpty()
                                           && WebAddressReachesThisMachine(media.extras.soundAddress)));
        QMetaObject::invokeMethod(
            this,
            [guard = call.guard, done = std::move(call.done), media] {
                if (guard && done)
                    done(media);
            },
            Qt::QueuedConnection);
        // The count goes down only after the result is posted, so CallInProgress covers the whole
        // library call.
        --s_callsInProgress;
        lock.lock();
    }
}
