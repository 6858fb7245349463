#include "process_stat.h"

#include <QFile>
#include <QString>
#include <unistd.h>

QList<QByteArray> ProcessStatFields(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return {};
    return line.mid(close + 2).split(' ');
}

double ProcessCpuSeconds(qint64 pid)
{
    const QList<QByteArray> fields = ProcessStatFields(pid);
    if (fields.size() < 13)
        return -1;
    // utime and stime, fields 14 and 15 of the whole line.
    return (fields[11].toDouble() + fields[12].toDouble()) / double(sysconf(_SC_CLK_TCK));
}
