/*
 * Holds the build's parse service host in one static string, which tests may reassign.
 */
#include "assets/builtin_addresses.h"

QString &BuiltinAddresses::ParseServiceHost()
{
    static QString host = QStringLiteral(QINGLAN_PARSE_HOST);
    return host;
}
