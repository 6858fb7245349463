#include "app/greeting_line.h"

#include "assets/builtin_addresses.h"

QString GreetingLine()
{
    QString line = QStringLiteral("欢迎使用青岚播放器");
    if (const QString site = BuiltinAddresses::MakerWebAddress(); !site.isEmpty())
        line += QStringLiteral("   官方网站") + site;
    if (const QString group = BuiltinAddresses::SupportGroupNumber(); !group.isEmpty())
        line += QStringLiteral("   QQ群:") + group;
    return line;
}
