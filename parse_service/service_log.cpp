/*
 * Writes each log text to standard error as one line. Escaped walks the UTF-16 text, joins
 * surrogate pairs into code points, and uses Hidden to escape by Unicode category the characters
 * that would not show.
 */
#include "parse_service/service_log.h"

#include <cstdio>

namespace {

bool Hidden(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:  // one half of a pair only
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

QString Escaped(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        // Doubling backslashes keeps a literal "\x0a" in the text distinct from an escaped
        // newline, which is also written "\x0a".
        if (c == '\\')
            shown += QLatin1String("\\\\");
        else if (!Hidden(c))
            shown += QString::fromUcs4(&c, 1);
        else if (c < 0x100)
            shown += QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
        else
            shown += QStringLiteral("\\u{%1}").arg(uint(c), 4, 16, QLatin1Char('0'));
    }
    return shown;
}

}  // namespace

void LogLine(const QString &text)
{
    // Flushing writes each line out at once.
    std::fprintf(stderr, "qinglan-parse: %s\n", Escaped(text).toUtf8().constData());
    std::fflush(stderr);
}
