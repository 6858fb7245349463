#pragma once
// The one worker thread that calls the resolver library: calls are queued and run one at
// a time, so they never overlap, and the UI thread never waits for the parse service.

#include "windows/web_media_answer.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class QinglanLibrary;

class ResolveWorker : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const WebMedia &media)>;

    // The program's worker, living on the UI thread (create it there).
    static ResolveWorker &Program();

    // True while a library call of any worker runs. A call cannot be cut short, and it
    // may wait for the parse service for half a minute.
    static bool CallInProgress() { return s_callsInProgress.load() > 0; }

    ResolveWorker();
    ~ResolveWorker() override;  // drops queued calls, waits for the running one

    // Queues library.ResolveMedia(pageAddress); done then runs on this object's
    // thread with the copied result, unless context has been destroyed by then. The
    // library must stay alive until the call has run.
    void Resolve(const QinglanLibrary &library, const QString &pageAddress, QObject *context, Done done);

    // Drops the calls that have not started: all of them, or those queued for context.
    // A running call still reports.
    void DropQueued();
    void DropQueued(const QObject *context);

private:
    struct Call {
        const QinglanLibrary *library;
        QString pageAddress;
        const QObject *context;  // identity only: compared, never dereferenced off this thread
        QPointer<QObject> guard;
        Done done;
    };

    void Run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Call> m_queue;
    bool m_stopping = false;
    std::thread m_thread;  // started with the first call

    static std::atomic<int> s_callsInProgress;
};
