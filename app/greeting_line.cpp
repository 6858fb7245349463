/*
 * Builds the greeting text, appending the maker's site and the support group number, each after
 * three spaces with its translated label, only when that built-in value is non-empty.
 */
#include "app/greeting_line.h"

#include "assets/builtin_addresses.h"

#include <QCoreApplication>

QString GreetingLine()
{
    QString line = QCoreApplication::translate("GreetingLine", "欢迎使用青岚播放器");
    if (const QString site = BuiltinAddresses::MakerWebAddress(); !site.isEmpty())
        line += QStringLiteral("   ") + QCoreApplication::translate("GreetingLine", "官方网站") + site;
    if (const QString group = BuiltinAddresses::SupportGroupNumber(); !group.isEmpty())
        line += QStringLiteral("   ") + QCoreApplication::translate("GreetingLine", "QQ群:") + group;
    return line;
}
