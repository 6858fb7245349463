// The maker's own places, set at build time; the program invents none of them.

#include "assets/builtin_addresses.h"
#include "assets/help_page.h"

#include <QUrl>

namespace {

// Any link the build left empty opens the help page that comes with the program instead.
QString OrHelpPage(const QString &address)
{
    return address.isEmpty() ? BuiltinAddresses::HelpPageUrl() : address;
}

}  // namespace

QString BuiltinAddresses::MakerWebAddress()
{
    // Returned as the build set it, even empty; only OfficialSiteUrl falls back to the help page.
    return QStringLiteral(QINGLAN_MAKER_SITE);
}

QString BuiltinAddresses::SupportGroupNumber()
{
    return QStringLiteral(QINGLAN_SUPPORT_GROUP);
}

QString BuiltinAddresses::UserGroupUrl()
{
    return OrHelpPage(QStringLiteral(QINGLAN_SUPPORT_GROUP_URL));
}

QString BuiltinAddresses::DonateUrl()
{
    return OrHelpPage(QStringLiteral(QINGLAN_DONATE_URL));
}

QString BuiltinAddresses::OfficialSiteUrl()
{
    // The maker's site serves as the official site link, with the help page when it is empty.
    return OrHelpPage(MakerWebAddress());
}

QString BuiltinAddresses::ForumUrl()
{
    return OrHelpPage(QStringLiteral(QINGLAN_FORUM_URL));
}

QString BuiltinAddresses::HelpPageUrl()
{
    Q_ASSERT(QCoreApplication::instance());
    // Made a file: URL even when the page is missing, so callers always get an address.
    return QUrl::fromLocalFile(HelpPagePath(QCoreApplication::applicationDirPath())).toString();
}
