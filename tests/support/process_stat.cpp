/*
 * Reads process facts from /proc for tests. ProcessStatFields splits the stat line after the
 * command name, and the other functions index into those fields or read status and maps.
 * ProcessTreeCpu keeps a reading per process id and start time across its tree and sums the CPU
 * time each used since it was first seen.
 */
#include "process_stat.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <unistd.h>

QList<QByteArray> ProcessStatFields(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    // The last ')' ends the command name, which may hold spaces or parentheses; skipping it and
    // the following space leaves the state first.
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return {};
    return line.mid(close + 2).split(' ');
}

namespace {

// utime and stime, fields 14 and 15 of the whole line.
double CpuSecondsOf(const QList<QByteArray> &fields)
{
    // Indexes 11 and 12 because index 0 is field 3; the tick count is turned into seconds by the
    // system's clock-tick rate.
    return (fields[11].toDouble() + fields[12].toDouble()) / double(sysconf(_SC_CLK_TCK));
}

}  // namespace

double ProcessCpuSeconds(qint64 pid)
{
    const QList<QByteArray> fields = ProcessStatFields(pid);
    // Index 12 is the highest one read, hence at least 13 fields.
    return fields.size() < 13 ? -1 : CpuSecondsOf(fields);
}

qint64 ProcessStatusKilobytes(qint64 pid, const QByteArray &name)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = name + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix)) {
            bool ok = false;
            const qint64 kilobytes = line.mid(prefix.size()).trimmed().split(' ').first().toLongLong(&ok);
            return ok ? kilobytes : -1;
        }
    }
    return -1;
}

QList<qint64> DescendantProcesses(qint64 pid)
{
    if (pid <= 0)
        return {};
    QMultiHash<qint64, qint64> children;  // by parent
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isProcess = false;
        const qint64 id = entry.toLongLong(&isProcess);
        const QList<QByteArray> fields = isProcess ? ProcessStatFields(id) : QList<QByteArray>();
        // Index 1 is the parent's id, field 4 of the whole line.
        if (fields.size() > 1)
            children.insert(fields[1].toLongLong(), id);
    }
    QList<qint64> found;
    QList<qint64> parents{pid};
    // Breadth-first: each child found is queued as a parent in turn, so grandchildren and beyond
    // are collected.
    while (!parents.isEmpty()) {
        const QList<qint64> next = children.values(parents.takeFirst());
        found << next;
        parents << next;
    }
    return found;
}

ProcessTreeCpu::ProcessTreeCpu(qint64 root) : m_root(root)
{
    Read(true);
}

void ProcessTreeCpu::Sample()
{
    Read(false);
}

void ProcessTreeCpu::Read(bool starting)
{
    QList<qint64> tree = DescendantProcesses(m_root);
    tree.prepend(m_root);
    for (qint64 pid : tree) {
        const QList<QByteArray> fields = ProcessStatFields(pid);
        if (fields.size() < 20)
            continue;
        const double cpu = CpuSecondsOf(fields);
        // Index 19, field 22, is the start time, so a reused process id makes a new key.
        const auto key = qMakePair(pid, fields[19]);
        auto reading = m_readings.find(key);
        if (reading == m_readings.end())
            m_readings.insert(key, {starting ? cpu : 0, cpu});
        else
            reading->last = cpu;
    }
}

double ProcessTreeCpu::Seconds() const
{
    double seconds = 0;
    for (const Reading &reading : m_readings)
        seconds += reading.last - reading.first;
    return seconds;
}

QByteArray ProcessMaps(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}
