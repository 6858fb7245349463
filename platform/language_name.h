#pragma once

#include <QString>

// A language as its speakers write it ("中文", "English", "日本語") from a code as media
// files carry it: ISO 639-1 ("zh"), either ISO 639-2 form ("chi", "zho"), ISO 639-3 or a
// language tag ("zh-Hans", "pt-BR"). Empty for a code that names no one language ("und",
// "mul") or one not known.
QString LanguageOwnName(const QString &code);
