#include "assets/welcome_clip.h"

#include "assets/shipped_file.h"

QString WelcomeClipPath(const QString &programDirectory)
{
    // The name the build copies the clip to, beside the program; the install keeps it.
    return ShippedFilePath(programDirectory, QStringLiteral("qinglan-welcome.mp4"),
                           QStringLiteral("../share/qinglan-player"));
}
