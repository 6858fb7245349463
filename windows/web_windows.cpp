#include "windows/web_windows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <dlfcn.h>
#include <optional>

namespace {

std::optional<WebWindowMakers> &Registered()
{
    static std::optional<WebWindowMakers> makers;
    return makers;
}

}  // namespace

void RegisterWebWindows(const WebWindowMakers &makers)
{
    Registered() = makers;
}

namespace WebWindows {

QStringList ModuleCandidates()
{
    const QDir program(QCoreApplication::applicationDirPath());
    return {program.filePath(QLatin1String(ModuleName)),
            QDir::cleanPath(program.filePath(QStringLiteral(QINGLAN_LIBRARY_FROM_PROGRAM "/qinglan-player/")
                                             + QLatin1String(ModuleName)))};
}

bool OpenModule(const QStringList &paths, QString *error)
{
    QString failures;
    for (const QString &path : paths) {
        // The module stays open for the rest of the run: its windows' code must outlive them.
        if (dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL) && Registered())
            return true;
        const char *reason = dlerror();
        failures += QStringLiteral("\n%1: %2").arg(path, reason ? QString::fromLocal8Bit(reason)
                                                               : QCoreApplication::translate("WebWindows", "其中没有浏览器窗口"));
    }
    if (error)
        *error = QCoreApplication::translate("WebWindows", "无法载入浏览器窗口（请重新安装青岚播放器）：") + failures;
    return false;
}

const WebWindowMakers *Makers(QString *error)
{
    // One attempt a run: a module that failed once is not looked for again.
    static QString failure;
    static const bool opened = Registered() || OpenModule(ModuleCandidates(), &failure);
    if (opened)
        return &*Registered();
    if (error)
        *error = failure;
    return nullptr;
}

}  // namespace WebWindows
