/*
 * Builds the worker's command line. It checks that the script exists, finds yt-dlp on the path,
 * reads yt-dlp's "#!" line, and splits that line into an interpreter and at most one argument. It
 * then appends "-B", the script and yt-dlp's own path. Each failure fills failure, returns false,
 * and leaves command untouched.
 */
#include "parse_service/worker_command.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString InstallHint = QStringLiteral("install it with \"sudo apt install yt-dlp\" (or \"pipx install yt-dlp\")");

}  // namespace

bool FindWorkerCommand(const QString &script, WorkerCommand *command, QString *failure)
{
    if (!QFileInfo(script).isFile()) {
        *failure = QStringLiteral("the worker script %1 is missing; reinstall qinglan-player").arg(script);
        return false;
    }
    const QString ytDlp = QStandardPaths::findExecutable(QStringLiteral("yt-dlp"));
    if (ytDlp.isEmpty()) {
        *failure = QStringLiteral("yt-dlp is not on the path: %1").arg(InstallHint);
        return false;
    }
    QFile file(ytDlp);
    QByteArray firstLine;
    // A file that cannot be opened leaves firstLine empty, which gives the no-interpreter failure
    // below.
    if (file.open(QIODevice::ReadOnly))
        firstLine = file.readLine(4096).trimmed();
    if (!firstLine.startsWith("#!")) {
        *failure = QStringLiteral("%1 names no Python interpreter in its first line (a self-contained build?): %2")
                       .arg(ytDlp, InstallHint);
        return false;
    }
    // As the kernel reads it: the interpreter, then at most one argument, the rest of the line.
    const QByteArray line = firstLine.mid(2).trimmed();
    qsizetype gap = line.indexOf(' ');
    // The gap is the first space or tab, whichever comes first.
    if (const qsizetype tab = line.indexOf('\t'); tab >= 0 && (gap < 0 || tab < gap))
        gap = tab;
    // "#!/usr/bin/env python3" gives program /usr/bin/env with arguments python3, -B, script,
    // yt-dlp. "#!/usr/bin/python3" gives /usr/bin/python3 with -B, script, yt-dlp.
    command->program = QFile::decodeName(gap < 0 ? line : line.left(gap));
    // Clearing the arguments discards any left in a reused command.
    command->arguments.clear();
    if (gap >= 0)
        command->arguments << QString::fromLocal8Bit(line.mid(gap + 1).trimmed());
    // -B: no bytecode files written anywhere.
    command->arguments << QStringLiteral("-B") << script << ytDlp;
    return true;
}
