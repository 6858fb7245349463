#pragma once
// The service's log: one line on standard error for each request and each trouble.

#include <QString>

// Writes "qinglan-parse: <text>" with control characters shown as "?", so one entry is
// always one line.
void LogLine(QString text);
