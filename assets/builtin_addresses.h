#pragma once
// Every address the program has built in, taken by app/ and windows/ alike: web addresses,
// the welcome clip and the help page that come with the program, and the maker's own places
// as the builder set them. Tests may point an assignable address at a loopback server or a
// file before the window that uses it is created.

#include "assets/welcome_clip.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace BuiltinAddresses {

// Animated logo shown over the video area until a video starts; a control and a web view
// can both show it.
inline QString LogoMovieUrl = QStringLiteral("qrc:/assets/logo/logo.gif");

// The video played when nothing has played for 51 seconds, and the address box's start
// text: the welcome clip's absolute path, so the idle start plays offline too. Found at the
// first call, which needs the application object (it knows the program's directory); tests
// may assign to it.
inline QString &DefaultVideoUrl()
{
    Q_ASSERT(QCoreApplication::instance());
    static QString address = WelcomeClipPath(QCoreApplication::applicationDirPath());
    return address;
}

// The maker's web address and support group number for the welcome line, as the builder set
// them (QINGLAN_MAKER_SITE, QINGLAN_SUPPORT_GROUP); empty when not set.
QString MakerWebAddress();
QString SupportGroupNumber();

// Home pages of the video sites in the site browser's address list, in list order:
// M1905, Joy, PPS, QQ Video, Youku, 56, Tudou, Ku6, Aipai.
inline QStringList VideoSiteUrls = {
    QStringLiteral("http://www.m1905.com/"), QStringLiteral("http://www.joy.cn/"),
    QStringLiteral("http://www.pps.tv/"),    QStringLiteral("http://v.qq.com/"),
    QStringLiteral("http://www.youku.com/"), QStringLiteral("http://www.56.com/"),
    QStringLiteral("http://www.tudou.com/"), QStringLiteral("http://www.ku6.com/"),
    QStringLiteral("http://www.aipai.com/"),
};

// The parse service's host[:port]: the build option the shipped resolver library asks
// (QINGLAN_PARSE_HOST). When it is a loopback address, the player starts the service
// there itself. Tests may assign to it.
QString &ParseServiceHost();

// Start pages of the mobile browser's two tabs.
inline QString YoukuMobileUrl = QStringLiteral("http://m.youku.com/");
inline QString TudouMobileUrl = QStringLiteral("http://m.tudou.com/");

// Targets of the about window's links: user group, donation page, the maker's site and its
// forum, as the builder set them (QINGLAN_SUPPORT_GROUP_URL, QINGLAN_DONATE_URL,
// QINGLAN_MAKER_SITE, QINGLAN_FORUM_URL); each not set opens the help page.
QString UserGroupUrl();
QString DonateUrl();
QString OfficialSiteUrl();
QString ForumUrl();

// The help page that comes with the program, as a file: address. Needs the application
// object (it knows the program's directory).
QString HelpPageUrl();

}  // namespace BuiltinAddresses
