#pragma once
// The service's log: one line on standard error for each request and each trouble.

#include <QString>

// Writes "qinglan-parse: <text>" as given, but with control and invisible formatting
// characters (line breaks, escapes, bidirectional overrides) written as "\x1b" or "\u{202e}"
// and a backslash as "\\", so one entry is always one line and reads as what it holds.
// Lines are put together by joining texts, never by filling placeholders, so that what an
// outside text holds ("%2") is never taken for one.
void LogLine(const QString &text);
