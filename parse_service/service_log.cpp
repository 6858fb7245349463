#include "parse_service/service_log.h"

#include <cstdio>

void LogLine(QString text)
{
    for (QChar &c : text)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('?');
    std::fprintf(stderr, "qinglan-parse: %s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}
