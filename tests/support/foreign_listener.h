#pragma once
// A listener on 127.0.0.1:<port> that belongs to another user of the machine ("nobody"), in
// a child process: it takes connections and notes whether any of them sent a byte. Only
// root can make it. Ended with this object.

#include <QtGlobal>

#include <sys/types.h>

class ForeignListener {
public:
    explicit ForeignListener(quint16 port);
    ~ForeignListener();
    ForeignListener(const ForeignListener &) = delete;
    ForeignListener &operator=(const ForeignListener &) = delete;

    static bool CanBeMade();
    bool Listening() const { return m_child > 0; }
    // A connection has sent it something so far (a probe that only connects has not).
    bool Heard();

private:
    pid_t m_child = -1;
    int m_news = -1;  // where the child says it heard something
    bool m_heard = false;
};
