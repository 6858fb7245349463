#include "platform/language_name.h"

#include <QLocale>
#include <unicode/uloc.h>

QString LanguageOwnName(const QString &code)
{
    QLocale::Language language = QLocale::codeToLanguage(code, QLocale::AnyLanguageCode);
    if (language == QLocale::AnyLanguage) {
        language = QLocale(code).language();  // a tag with a script or a territory
        if (language == QLocale::C)
            return QString();
    }
    // ICU knows the languages by their shortest code; its names carry no territory, as
    // Qt's own ("American English") do.
    QString shortest = QLocale::languageToCode(language, QLocale::ISO639Part1);
    if (shortest.isEmpty())
        shortest = QLocale::languageToCode(language, QLocale::ISO639Part3);
    const QByteArray icuCode = shortest.toLatin1();
    UChar name[128];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = uloc_getDisplayLanguage(icuCode.constData(), icuCode.constData(), name, 128, &status);
    if (U_FAILURE(status) || status == U_USING_DEFAULT_WARNING || length <= 0 || length > 128)
        return QString();
    return QString(reinterpret_cast<const QChar *>(name), length);
}
