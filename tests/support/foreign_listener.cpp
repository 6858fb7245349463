/*
 * Runs a loopback TCP listener as another user for tests. The constructor forks; the child drops
 * to the nobody ids, listens, and reports on two pipes: one byte once it listens, then one byte
 * for each connection that sent data. The parent waits for the first byte, keeps the second pipe
 * non-blocking for Heard, and the destructor kills and reaps the child.
 */
#include "tests/support/foreign_listener.h"

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t NobodyId = 65534;

// In the forked child: only calls that are safe after fork() in a threaded program.
[[noreturn]] void Listen(quint16 port, int ready, int news)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The group is changed first, since once the user id is dropped the process may no longer
    // change its group.
    if (setgid(NobodyId) != 0 || setuid(NobodyId) != 0)
        _exit(1);
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    const int reuse = 1;  // the port's last connections may linger in TIME_WAIT
    if (listener < 0 || setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse) != 0
        || bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || listen(listener, 16) != 0 || write(ready, "l", 1) != 1)
        _exit(1);
    for (;;) {
        const int connection = accept(listener, nullptr, nullptr);
        char byte = 0;
        // A connection that closes without sending a byte is not reported.
        if (connection >= 0 && read(connection, &byte, 1) == 1 && write(news, "h", 1) != 1)
            _exit(1);
        if (connection >= 0)
            close(connection);
    }
}

}  // namespace

bool ForeignListener::CanBeMade()
{
    return geteuid() == 0;
}

ForeignListener::ForeignListener(quint16 port)
{
    int ready[2];
    int news[2];
    if (pipe(ready) != 0)
        return;
    if (pipe(news) != 0) {
        close(ready[0]);
        close(ready[1]);
        return;
    }
    const pid_t child = fork();
    if (child == 0)
        Listen(port, ready[1], news[1]);
    // The parent closes its write ends, so if the child exits before writing, the read sees end of
    // file instead of blocking.
    close(ready[1]);
    close(news[1]);
    char said = 0;
    const bool listening = child > 0 && read(ready[0], &said, 1) == 1;
    close(ready[0]);
    m_news = news[0];
    fcntl(m_news, F_SETFL, O_NONBLOCK);
    if (listening) {
        m_child = child;
    } else if (child > 0) {
        // The child ended without listening; reaping it leaves no zombie behind.
        waitpid(child, nullptr, 0);
    }
}

ForeignListener::~ForeignListener()
{
    if (m_child > 0) {
        kill(m_child, SIGKILL);
        waitpid(m_child, nullptr, 0);
    }
    if (m_news >= 0)
        close(m_news);
}

bool ForeignListener::Heard()
{
    char said = 0;
    // Drains every pending byte; once set, m_heard stays true for later calls.
    while (m_news >= 0 && read(m_news, &said, 1) == 1)
        m_heard = true;
    return m_heard;
}
