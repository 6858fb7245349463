#pragma once
// The welcome clip: a few seconds of the animated logo with a soft tone. libmpv opens it,
// so it is a real file, built and installed with the program rather than compiled in.

#include <QString>

// Absolute path of the clip for a program in programDirectory: beside the program, else
// where an install puts it (<prefix>/share/qinglan-player for a program in <prefix>/bin),
// else the path beside the program, which then reports the file as not found.
QString WelcomeClipPath(const QString &programDirectory);
