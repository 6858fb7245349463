#pragma once
// What /proc says of a process: its status fields and the CPU time it has used.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QtGlobal>

// The fields of /proc/<pid>/stat after the command name (which is in parentheses and may
// hold spaces), so field 0 is the state; empty when the process is gone.
QList<QByteArray> ProcessStatFields(qint64 pid);

// User and system CPU seconds the process has used so far; -1 when it is gone.
double ProcessCpuSeconds(qint64 pid);

// A size line of /proc/<pid>/status ("VmRSS", "VmHWM") in kB; -1 when the process or the
// line is gone.
qint64 ProcessStatusKilobytes(qint64 pid, const QByteArray &name);

// The text of /proc/<pid>/maps (what the process has mapped, shared libraries among it);
// empty when the process is gone.
QByteArray ProcessMaps(qint64 pid);

// Every process below pid: its children, their children and so on, as /proc tells now.
QList<qint64> DescendantProcesses(qint64 pid);

// The CPU time a process and all its descendants use over a span, read from /proc at each
// Sample(). A process that starts within the span counts from zero; one that ends keeps
// its last reading, so sample often (a few times a second) to lose little of it. A process
// id used again by a new process counts as another process.
class ProcessTreeCpu {
public:
    // Starts the span with a first reading of root and its descendants.
    explicit ProcessTreeCpu(qint64 root);

    void Sample();
    // CPU seconds used by the tree from the start to the last sample.
    double Seconds() const;
    // Processes read at some sample, root included.
    int ProcessesSeen() const { return int(m_readings.size()); }

private:
    struct Reading {
        double first = 0;
        double last = 0;
    };
    void Read(bool starting);

    qint64 m_root;
    // By process id and start time (field 22 of stat).
    QHash<QPair<qint64, QByteArray>, Reading> m_readings;
};
