#pragma once
// One running program per user. The first start holds a lock file and listens on a local
// socket in the user's runtime directory; a later start hands its request (a text, maybe
// empty) over that socket and ends. A lock or socket left by a program that crashed is
// taken over; two starts at the same moment end as one, because only the holder of the
// lock ever listens. A start that cannot listen keeps no lock, so nobody waits for it.

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Role { First, HandedOver, NoAnswer, Unavailable };

    // The lock and the socket are name.lock and name.socket in the user's runtime directory.
    explicit SingleInstance(const QString &name, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Either becomes the first program (holds the lock, listens) or hands request to the
    // running one, which confirms it. NoAnswer: another program holds the lock but took no
    // request within timeoutMs (it hangs). Unavailable: no lock can be made there (no
    // runtime directory, no permission) or no socket listened on (a path too long), so
    // there is nobody to hand over to and this start runs alone, holding nothing.
    Role Claim(const QString &request, int timeoutMs = 10000);

    // From now on, requests of later starts arrive as requested(); the ones that came
    // before are delivered first. Only after Claim() returned First.
    void Serve();
    // Stops listening (the program is ending): a later start waits for the lock instead.
    void Close();

    // The most a request may carry; a connection that sends more is dropped. Room for the
    // thousands of paths a desktop may hand over at once.
    static constexpr int MaxRequestBytes = 4 * 1024 * 1024;

signals:
    void requested(const QString &request);

private:
    QString SocketPath() const;
    QString LockPath() const;
    bool HandOver(const QString &request, int timeoutMs);
    void Accept();
    void ReadRequest(QLocalSocket *socket);

    QString m_directory;
    QString m_name;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};
