#pragma once
// The help page that comes with the player: the README's user sections as one HTML page,
// built beside the program and installed in <prefix>/share/doc/qinglan-player.

#include <QString>

// Absolute path of the page for a program in programDirectory (see ShippedFilePath).
QString HelpPagePath(const QString &programDirectory);
