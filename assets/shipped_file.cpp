/*
 * Prefers the copy beside the program, as a build lays it out, then the installed copy; when
 * neither exists it still returns the path beside the program.
 */
#include "assets/shipped_file.h"

#include <QDir>
#include <QFileInfo>

QString ShippedFilePath(const QString &programDirectory, const QString &fileName, const QString &installedFolder)
{
    const QDir program(programDirectory);
    const QString beside = program.absoluteFilePath(fileName);
    if (QFileInfo::exists(beside))
        return beside;
    const QString installed = QDir::cleanPath(program.absoluteFilePath(installedFolder + u'/' + fileName));
    return QFileInfo::exists(installed) ? installed : beside;
}
