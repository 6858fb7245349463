#pragma once
// A real qinglan-parse for tests and benchmarks: started on a free loopback port with the
// arguments given, asked over HTTP, its log kept in a file. Ended with this object.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class ParseServiceProcess {
public:
    struct Reply {
        int status = 0;     // 0 when no answer came
        QByteArray body;
        qint64 milliseconds = 0;
    };

    // The built program, next to the test binaries.
    static QString ProgramPath();

    ParseServiceProcess() = default;
    ~ParseServiceProcess();
    ParseServiceProcess(const ParseServiceProcess &) = delete;
    ParseServiceProcess &operator=(const ParseServiceProcess &) = delete;

    // Starts it with "--listen 127.0.0.1:0" and arguments; true once it listens.
    bool Start(const QStringList &arguments, const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());
    quint16 Port() const { return m_port; }
    QString BaseUrl() const;

    // GET "/getFlv.php?url=" + the page address, escaped as the resolver library does it.
    Reply Ask(const QString &pageAddress, int timeoutMs = 30000) const;
    // GET of any path and query, as written, with the service's own address as Host.
    Reply Get(const QByteArray &target, int timeoutMs = 30000) const;
    // A whole request, as written.
    Reply Send(const QByteArray &request, int timeoutMs = 30000) const;
    // Everything the service has logged so far.
    QString Log();
    QProcess &Process() { return m_process; }

private:
    QProcess m_process;
    QTemporaryDir m_logDirectory;  // the log goes to a file: a full pipe would stop the service
    quint16 m_port = 0;
};
