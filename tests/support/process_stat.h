#pragma once
// What /proc says of a process: its status fields and the CPU time it has used.

#include <QByteArray>
#include <QList>
#include <QtGlobal>

// The fields of /proc/<pid>/stat after the command name (which is in parentheses and may
// hold spaces), so field 0 is the state; empty when the process is gone.
QList<QByteArray> ProcessStatFields(qint64 pid);

// User and system CPU seconds the process has used so far; -1 when it is gone.
double ProcessCpuSeconds(qint64 pid);
