#pragma once
// The interface's language: the player's own Chinese texts, or their English translation
// for everyone whose desktop speaks another language.

#include <QLocale>
#include <QStringList>

struct InterfaceLanguage {
    bool english = false;
    // The locale whose translations of Qt's own texts (file dialog, standard buttons) go
    // with the choice.
    QLocale qtTexts;
};

// From the user's languages in order of preference, as Qt reads them (LANGUAGE, then
// LC_ALL, LC_MESSAGES, LANG): the first Chinese or C/POSIX one keeps the Chinese texts, the
// first English one chooses English; languages without a translation are passed over, and a
// list of them only ends in English.
InterfaceLanguage ChooseInterfaceLanguage(const QStringList &uiLanguages);

// Installs on the running application the translations of the language the user's locale
// chooses: the player's own (compiled in) and Qt's. Call before any window is made.
void InstallInterfaceLanguage();
