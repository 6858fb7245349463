#include "assets/welcome_clip.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The name the build copies the clip to, beside the program; the install keeps it.
const QString FileName = QStringLiteral("qinglan-welcome.mp4");

}  // namespace

QString WelcomeClipPath(const QString &programDirectory)
{
    const QDir program(programDirectory);
    const QString beside = program.absoluteFilePath(FileName);
    if (QFileInfo::exists(beside))
        return beside;
    const QString installed = QDir::cleanPath(
        program.absoluteFilePath(QStringLiteral("../share/qinglan-player/") + FileName));
    return QFileInfo::exists(installed) ? installed : beside;
}
