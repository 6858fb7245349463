// The maker's places as a build sets them: the welcome line names only what was set, and
// each about link opens what was set, else the help page that comes with the player. Built
// once with nothing set (the default build) and once with every place set.

#include "app/greeting_line.h"
#include "assets/builtin_addresses.h"
#include "assets/help_page.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

class MakerAddressesTest : public QObject {
    Q_OBJECT

private slots:
    void welcomeLineNamesOnlyWhatTheBuildSet()
    {
        QCOMPARE(GreetingLine(), QStringLiteral(EXPECTED_GREETING));
    }

    void linksOpenWhatTheBuildSetElseTheHelpPage_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("expected");
        QTest::newRow("group") << BuiltinAddresses::UserGroupUrl() << QStringLiteral(QINGLAN_SUPPORT_GROUP_URL);
        QTest::newRow("donate") << BuiltinAddresses::DonateUrl() << QStringLiteral(QINGLAN_DONATE_URL);
        QTest::newRow("site") << BuiltinAddresses::OfficialSiteUrl() << QStringLiteral(QINGLAN_MAKER_SITE);
        QTest::newRow("forum") << BuiltinAddresses::ForumUrl() << QStringLiteral(QINGLAN_FORUM_URL);
    }

    void linksOpenWhatTheBuildSetElseTheHelpPage()
    {
        QFETCH(QString, target);
        QFETCH(QString, expected);
        QCOMPARE(target, expected.isEmpty() ? BuiltinAddresses::HelpPageUrl() : expected);
    }

    void helpPageIsTheShippedPage()
    {
        const QUrl page(BuiltinAddresses::HelpPageUrl());
        QVERIFY(page.isLocalFile());
        QCOMPARE(page.toLocalFile(), QCoreApplication::applicationDirPath() + QStringLiteral("/qinglan-help.html"));
        QFile file(page.toLocalFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        QVERIFY(html.contains(QStringLiteral("<html")));
        QVERIFY(html.contains(QStringLiteral("What you get")));
        QVERIFY(html.contains(QStringLiteral("Command line")));
        QVERIFY(!html.contains(QStringLiteral("## ")));
        QVERIFY(!html.contains(QStringLiteral("cmake --install")));  // a builder's section, not the user's
    }

    void helpPageIsFoundWhereAnInstallPutsIt()
    {
        QTemporaryDir prefix;
        const QString installed = prefix.filePath(QStringLiteral("share/doc/qinglan-player/qinglan-help.html"));
        QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
        QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("share/doc/qinglan-player")));
        QFile page(installed);
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.close();
        QCOMPARE(HelpPagePath(prefix.filePath(QStringLiteral("bin"))), installed);
    }
};

QTEST_GUILESS_MAIN(MakerAddressesTest)
#include "tst_maker_addresses.moc"
