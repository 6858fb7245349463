/*
 * Looks for the page beside the program first, then in the installed documentation folder.
 */
#include "assets/help_page.h"

#include "assets/shipped_file.h"

QString HelpPagePath(const QString &programDirectory)
{
    return ShippedFilePath(programDirectory, QStringLiteral("qinglan-help.html"),
                           QStringLiteral("../share/doc/qinglan-player"));
}
