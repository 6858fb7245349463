/*
 * Loads the resolver library at run time with dlopen and keeps its routines in atomics, so that
 * Bind and the worker thread's resolves can share them without a lock. Bind tries three places in
 * turn and stops at the first file that has the qinglan routine. ResolveMedia prefers
 * qinglan_answer and falls back to the address alone from qinglan.
 */
#include "windows/qinglan_library.h"

#include "windows/media_address.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <dlfcn.h>

namespace {

QString LastLoaderError()
{
    // dlerror also clears the error, so each reading gives the latest failure once; a null result
    // means no error since the last reading.
    const char *error = dlerror();
    return error ? QString::fromLocal8Bit(error) : QString();
}

}  // namespace

QinglanLibrary &QinglanLibrary::Program()
{
    static QinglanLibrary library;
    return library;
}

bool QinglanLibrary::Bind(QString *failure)
{
    if (IsBound())
        return true;

    const QString directory = m_searchDirectory.isNull() ? QCoreApplication::applicationDirPath()
                                                         : m_searchDirectory;
    // A name with a slash is opened as it stands; the bare name goes along the search path.
    // Installed, the library sits in the prefix's lib/ beside bin/, which the loader need
    // not search (a prefix such as ~/.local or /usr/local before ldconfig has run).
    const QDir programDirectory(directory);
    // The candidates are tried in this order: the directory itself, then the relative install path
    // from it with its dot segments folded by cleanPath, then the bare name.
    const QByteArray candidates[] = {
        QFile::encodeName(programDirectory.absoluteFilePath(QLatin1String(FileName))),
        QFile::encodeName(QDir::cleanPath(programDirectory.absoluteFilePath(
            QStringLiteral(QINGLAN_LIBRARY_FROM_PROGRAM "/") + QLatin1String(FileName)))),
        QByteArray(FileName)};
    QStringList reasons;
    for (const QByteArray &candidate : candidates) {
        // RTLD_NOW resolves all of the library's symbols here, so a missing dependency fails this
        // candidate rather than a later call.
        void *handle = dlopen(candidate.constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            reasons << LastLoaderError();
            continue;
        }
        // Clearing the stale error first means the error read after dlsym belongs to that call
        // alone.
        dlerror();
        if (auto routine = reinterpret_cast<Routine>(dlsym(handle, RoutineName))) {
            // Never closed: the routines stay bound until the program ends.
            m_answerRoutine.store(reinterpret_cast<Routine>(dlsym(handle, AnswerRoutineName)));
            m_routine.store(routine);
            return true;
        }
        const QString error = LastLoaderError();
        reasons << (error.isEmpty() ? QStringLiteral("%1: no routine %2").arg(QString::fromLocal8Bit(candidate),
                                                                              QLatin1String(RoutineName))
                                    : error);
        dlclose(handle);
    }
    // The failure text has one line per candidate that failed, in the order they were tried.
    if (failure)
        *failure = reasons.join(QLatin1Char('\n'));
    return false;
}

QString QinglanLibrary::ResolveMediaAddress(const QString &pageAddress) const
{
    const Routine routine = m_routine.load();
    if (!routine)
        return {};
    const QByteArray argument = pageAddress.toUtf8();
    const char *result = routine(argument.constData());
    return result ? QString::fromUtf8(result) : QString();
}

WebMedia QinglanLibrary::ResolveMedia(const QString &pageAddress) const
{
    const Routine answerRoutine = m_answerRoutine.load();
    // Without qinglan_answer only the address is known, and named says whether it is a media
    // address.
    if (!answerRoutine || !m_routine.load()) {
        WebMedia media;
        media.address = ResolveMediaAddress(pageAddress);
        media.named = IsMediaAddress(media.address);
        return media;
    }
    const QByteArray argument = pageAddress.toUtf8();
    const char *answer = answerRoutine(argument.constData());
    return answer ? ReadWebMediaAnswer(QByteArray(answer)) : WebMedia{};
}
