#pragma once
// Files that come with the program rather than compiled in: the build puts them beside the
// program, an install under <prefix>/share.

#include <QString>

// Absolute path of fileName for a program in programDirectory: beside the program, else in
// installedFolder (relative to the program's directory, as an install lays it out), else the
// path beside the program, which then reports the file as not found.
QString ShippedFilePath(const QString &programDirectory, const QString &fileName, const QString &installedFolder);
