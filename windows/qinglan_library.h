#pragma once
// The binding of the resolver library libqinglan.so: its routine qinglan, and qinglan_answer
// (the service's whole answer) when the library has it; an older library has qinglan only.

#include "windows/web_media_answer.h"

#include <QString>
#include <atomic>

class QinglanLibrary {
public:
    static constexpr const char FileName[] = "libqinglan.so";
    static constexpr const char RoutineName[] = "qinglan";
    static constexpr const char AnswerRoutineName[] = "qinglan_answer";

    // The program's binding, kept for the life of the program once made.
    static QinglanLibrary &Program();

    QinglanLibrary() = default;
    QinglanLibrary(const QinglanLibrary &) = delete;
    QinglanLibrary &operator=(const QinglanLibrary &) = delete;

    // Where the library is looked for before the system's search path; a null text (the
    // default) means the program's directory. For tests.
    void SetSearchDirectory(const QString &directory) { m_searchDirectory = directory; }

    // Binds the routine unless it is bound: the library file from the search directory,
    // else from the system's search path. True when bound; otherwise failure (when given)
    // tells why, and a later call tries again. Call on one thread only.
    bool Bind(QString *failure = nullptr);
    bool IsBound() const { return m_routine.load() != nullptr; }

    // One blocking call of the routine (an HTTP exchange): call it off the UI thread. The
    // library's text, the calling thread's own, is copied at once. Empty when not bound.
    QString ResolveMediaAddress(const QString &pageAddress) const;
    // The same, with what the page's video needs besides its address: the whole answer read
    // as web content through qinglan_answer, or the address alone through qinglan.
    WebMedia ResolveMedia(const QString &pageAddress) const;

private:
    using Routine = const char *(*)(const char *);

    QString m_searchDirectory;
    std::atomic<Routine> m_routine{nullptr};
    std::atomic<Routine> m_answerRoutine{nullptr};  // null for an older library
};
