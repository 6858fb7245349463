#pragma once
// The program's command line: qinglan-player [-h|--help] [-v|--version] [FILE-OR-ADDRESS].

#include <QString>
#include <QStringList>

struct CommandLine {
    // False when the program ends at once with exitCode, after printing output to standard
    // output (help, version) or to standard error (a usage error).
    bool run = true;
    int exitCode = 0;
    QString output;
    QString error;
    // What to play once the main window is shown: an absolute path or an address; empty
    // when the command line names none.
    QString item;
};

// arguments as main receives them, the program's name first. A relative path is taken from
// workingDirectory; a file:// address becomes its path; any other address stays as written.
// Only the first FILE-OR-ADDRESS is taken (a desktop may hand over several).
CommandLine ParseCommandLine(const QStringList &arguments, const QString &workingDirectory);
