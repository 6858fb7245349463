#pragma once
// The program's command line: qinglan-player [-h|--help] [-v|--version] [--allow-loopback-media]
// [FILE-OR-ADDRESS...].

#include <QString>
#include <QStringList>

struct CommandLine {
    // False when the program ends at once with exitCode, after printing output to standard
    // output (help, version) or to standard error (a usage error).
    bool run = true;
    int exitCode = 0;
    QString output;
    QString error;
    // What to play once the main window is shown, in order: absolute paths or addresses;
    // empty when the command line names none.
    QStringList items;
    // --allow-loopback-media: web pages may make the player fetch from this machine (for
    // tests, whose servers listen on loopback). Never given by the desktop entry.
    bool allowLoopbackMedia = false;
};

// arguments as main receives them, the program's name first. A relative path is taken from
// workingDirectory; a file:// address becomes its path; any other address stays as written.
// Empty arguments are left out.
CommandLine ParseCommandLine(const QStringList &arguments, const QString &workingDirectory);

// The items as one request to a running player, and back. An argument never holds a NUL
// character, so NUL parts them.
QString RequestOfItems(const QStringList &items);
QStringList ItemsOfRequest(const QString &request);
