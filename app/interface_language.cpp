#include "app/interface_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// The player's English texts, compiled in from the translation kept beside the sources.
const char *const EnglishCatalog = ":/i18n/qinglan-player_en.qm";

// Installs catalog on the application once loaded; one that cannot be found leaves the texts
// as they are.
void InstallLoaded(QTranslator *catalog, bool loaded)
{
    if (loaded)
        QCoreApplication::installTranslator(catalog);
    else
        delete catalog;
}

void InstallQtCatalog(const QLocale &locale, const QString &name)
{
    auto *catalog = new QTranslator(QCoreApplication::instance());
    InstallLoaded(catalog, catalog->load(locale, name, QStringLiteral("_"),
                                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
}

}  // namespace

InterfaceLanguage ChooseInterfaceLanguage(const QStringList &uiLanguages)
{
    for (const QString &name : uiLanguages) {
        // "C" is read as an unknown name would be, so it is told apart by name.
        if (name == QLatin1String("C") || name == QLatin1String("POSIX"))
            return {false, QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China)};
        const QLocale locale(name);
        if (locale.language() == QLocale::Chinese)
            return {false, locale};
        if (locale.language() == QLocale::English)
            return {true, locale};
    }
    return {true, QLocale(QLocale::English, QLocale::UnitedStates)};
}

void InstallInterfaceLanguage()
{
    if (!QCoreApplication::instance())
        return;
    const InterfaceLanguage language = ChooseInterfaceLanguage(QLocale::system().uiLanguages());
    if (language.english) {
        auto *own = new QTranslator(QCoreApplication::instance());
        InstallLoaded(own, own->load(QString::fromLatin1(EnglishCatalog)));
        // Qt's own texts are English already.
        return;
    }
    // "qt" gathers the base, QML and multimedia texts; the web engine's are apart.
    InstallQtCatalog(language.qtTexts, QStringLiteral("qt"));
    InstallQtCatalog(language.qtTexts, QStringLiteral("qtwebengine"));
}
