#pragma once
// The player's own parse service: when the built-in parse host is a loopback address and
// nothing answers there, the site browser's first resolve starts qinglan-parse (next to the
// program, else on the path) as a child of the player, which never outlives it. A service
// already running there (another player's) is used as it is.

#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>
#include <atomic>
#include <functional>

class ParseServiceStarter : public QObject {
    Q_OBJECT
public:
    static constexpr char ProgramName[] = "qinglan-parse";
    static constexpr int StartTimeoutMs = 3000;

    // The program's starter, living on the UI thread (create it there).
    static ParseServiceStarter &Program();

    // True while a start is under way: a resolve waits for it (see ResolveWorker).
    static bool Starting() { return s_starting.load(); }

    ParseServiceStarter();
    ~ParseServiceStarter() override;  // ends the service it started

    // Where the program is looked for before the path; a null text (the default) means the
    // player's own directory. For tests.
    void SetProgramDirectory(const QString &directory) { m_programDirectory = directory; }
    // Arguments the service gets after its address (none by default). For tests.
    void SetExtraArguments(const QStringList &arguments) { m_extraArguments = arguments; }
    // The service this player started, while it runs (for tests).
    const QProcess *Service() const { return m_process; }

    // On the UI thread, before each resolve: starts the service unless the parse host is
    // not a loopback address, the service runs, or something answers on the host's port.
    // False when what answers there belongs to another user of this machine (said once):
    // the link must not be asked about.
    bool StartUnlessServing();
    // Ends the service this player started, if it runs.
    void Stop();

signals:
    // The service cannot start: the text says which part is missing and how to install
    // it. Raised once per program run; the site browser then goes on as a plain browser.
    void StartFailed(const QString &message);

private:
    void Fail(const QString &message);
    void OnOutput();
    void OnFinished();

    QString m_programDirectory;
    QStringList m_extraArguments;
    QProcess *m_process = nullptr;
    QTimer m_startTimeout;
    bool m_gaveUp = false;    // a start that came to nothing is not tried again this run
    bool m_reported = false;

    static std::atomic<bool> s_starting;
};
