// The address tests of the hand-off and the mobile browser: media markers and the mobile
// stream formats, all case-sensitive and found anywhere in the text, and the schemes web
// content may make the player open.

#include "windows/media_address.h"
#include "windows/mobile_link_filter.h"
#include "windows/same_video_page.h"
#include "windows/this_machine_address.h"

#include <QSignalSpy>
#include <QTest>

// Registers MobileLinkAction with Qt's meta-type system, which QTest::addColumn and QFETCH need
// before the enum can be a data column in the format-filter test.
Q_DECLARE_METATYPE(MobileLinkAction)

class LinkTests : public QObject {
    Q_OBJECT
private slots:
    // The rows fix the matching rules: a marker counts in the host as well as in the path or
    // query, only lowercase matches ("CLIP.FLV" and "clip.Mp4" are not media), "3gphd" alone is no
    // media marker here, and the space in "fl v" shows that the marker must be unbroken text.
    void mediaMarkerAnywhereMakesMediaAddress_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("media");
        QTest::newRow("flv file") << "http://127.0.0.1/a/clip.flv" << true;
        QTest::newRow("mp4 in query") << "http://h/get?f=mp4&id=3" << true;
        QTest::newRow("pfv") << "http://h/v.pfv" << true;
        QTest::newRow("f4v") << "http://h/v.f4v" << true;
        QTest::newRow("flv?key") << "http://h/play.flv?key=abc" << true;
        QTest::newRow("marker in host") << "http://flv.example/video" << true;
        QTest::newRow("capitals only") << "http://h/CLIP.FLV" << false;
        QTest::newRow("mixed case") << "http://h/clip.Mp4" << false;
        QTest::newRow("no marker") << "http://h/page.html" << false;
        QTest::newRow("3gphd is not media here") << "http://h/v?format=3gphd" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("split marker") << "fl v" << false;
    }
    void mediaMarkerAnywhereMakesMediaAddress()
    {
        QFETCH(QString, text);
        QFETCH(bool, media);
        // The function gets the raw text, so the empty row checks the answer on an empty string
        // rather than on a parsed address.
        QCOMPARE(IsMediaAddress(text), media);
    }

    // The rows set the order of the checks. "3gphd" over http or https plays, even when "3gp" is
    // also in the path. "3gphd" under a file or av scheme is refused. "3gp" without "3gphd" is
    // ignored. Capitals match neither marker, so those rows fall through to Navigate, as an
    // ordinary page and empty text do.
    void mobileLinkFilterChoosesByFormat_data()
    {
        QTest::addColumn<QString>("statusText");
        QTest::addColumn<MobileLinkAction>("action");
        QTest::newRow("3gphd plays") << "http://m.h/pvs?id=1&format=3gphd" << MobileLinkAction::Play;
        QTest::newRow("3gphd over https plays") << "https://m.h/pvs?format=3gphd" << MobileLinkAction::Play;
        QTest::newRow("3gphd local file is refused") << "file:///tmp/v.3gphd.mp4" << MobileLinkAction::Refuse;
        QTest::newRow("3gphd synthetic input is refused") << "av://lavfi:sine?3gphd" << MobileLinkAction::Refuse;
        QTest::newRow("3gphd wins over 3gp") << "http://m.h/3gp/v?format=3gphd" << MobileLinkAction::Play;
        QTest::newRow("3gp only is ignored") << "http://m.h/pvs?id=1&format=3gp" << MobileLinkAction::Ignore;
        QTest::newRow("3GPHD in capitals is 3gp-free") << "http://m.h/pvs?format=3GPHD" << MobileLinkAction::Navigate;
        QTest::newRow("3GP in capitals navigates") << "http://m.h/v.3GP" << MobileLinkAction::Navigate;
        QTest::newRow("ordinary page") << "http://m.h/list.html" << MobileLinkAction::Navigate;
        QTest::newRow("empty status text") << "" << MobileLinkAction::Navigate;
    }
    void mobileLinkFilterChoosesByFormat()
    {
        QFETCH(QString, statusText);
        QFETCH(MobileLinkAction, action);
        // Only the returned action is checked; the filter gets the status text as a plain string,
        // with no viewer involved.
        QCOMPARE(MobileLinkFilter(statusText), action);
    }

    // Addresses from web content reach the player only over http or https.
    void onlyHttpAddressesAreWebStreams_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("web");
        QTest::newRow("http") << "http://127.0.0.1:8080/clip.flv" << true;
        QTest::newRow("https, capital scheme") << "HTTPS://cdn.example/v.mp4?format=3gphd" << true;
        QTest::newRow("file") << "file:///etc/passwd?x.flv" << false;
        QTest::newRow("bare path") << "/home/user/clip.mp4" << false;
        QTest::newRow("lavfi device") << "av://lavfi:testsrc" << false;
        QTest::newRow("edit list") << "edl://http://h/a.mp4,0,5;file:///x.mp4" << false;
        QTest::newRow("memory") << "memory://flv" << false;
        QTest::newRow("ftp") << "ftp://h/clip.flv" << false;
        QTest::newRow("http without host") << "http:///clip.flv" << false;
        QTest::newRow("http prefix only") << "http://" << false;
        QTest::newRow("space in host") << "http://ho st/clip.flv" << false;
        QTest::newRow("empty") << "" << false;
    }
    void onlyHttpAddressesAreWebStreams()
    {
        QFETCH(QString, address);
        QFETCH(bool, web);
        QCOMPARE(IsWebStreamAddress(address), web);
    }

    // A single-page site's own address change after a click: a time to start at or a
    // fragment stays on the video; anything else names another page.
    void sameVideoPageAllowsOnlyTimesAndFragments_data()
    {
        // Only t, start and time_continue in the query, or the fragment, may differ. The "a time
        // changed" row also reorders the query items, so order does not matter. A different v or p
        // value, path or host names another page, and an empty "from" never matches.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("same");
        QTest::newRow("a time added") << "https://v.example/watch?v=a1" << "https://v.example/watch?v=a1&t=120" << true;
        QTest::newRow("a time changed") << "https://v.example/watch?t=60&v=a1" << "https://v.example/watch?v=a1&t=120s" << true;
        QTest::newRow("a start time on a path") << "https://v.example/video/7" << "https://v.example/video/7?start=90" << true;
        QTest::newRow("time_continue") << "https://v.example/watch?v=a1" << "https://v.example/watch?v=a1&time_continue=5" << true;
        QTest::newRow("a fragment") << "https://v.example/video/7" << "https://v.example/video/7#comments" << true;
        QTest::newRow("another video by its query") << "https://v.example/watch?v=a1" << "https://v.example/watch?v=b2" << false;
        QTest::newRow("another part") << "https://v.example/video/7?p=1" << "https://v.example/video/7?p=2" << false;
        QTest::newRow("another path") << "https://v.example/video/7" << "https://v.example/video/8?t=3" << false;
        QTest::newRow("another host") << "https://v.example/video/7" << "https://w.example/video/7" << false;
        QTest::newRow("nothing before") << "" << "https://v.example/video/7" << false;
    }
    void sameVideoPageAllowsOnlyTimesAndFragments()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, same);
        // QUrl("") is an empty URL, so the last row checks an empty starting address.
        QCOMPARE(IsSameVideoPage(QUrl(from), QUrl(to)), same);
    }

    // A page must not make the player fetch from the user's own machine, however the host is
    // spelt; the intranet stays reachable, as for the parse service.
    void webAddressOnThisMachineIsFound_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("local");
        QTest::newRow("127.0.0.1") << "http://127.0.0.1:8080/admin?x=1&fmt=mp4" << true;
        QTest::newRow("another loopback") << "http://127.0.0.2/clip.mp4" << true;
        QTest::newRow("short form") << "http://127.1/clip.mp4" << true;
        QTest::newRow("one number") << "http://2130706433/clip.mp4" << true;
        QTest::newRow("hexadecimal") << "http://0x7f000001/clip.mp4" << true;
        QTest::newRow("octal") << "http://0177.0.0.1/clip.mp4" << true;
        QTest::newRow("hexadecimal parts") << "http://0x7f.0.0.1/clip.mp4" << true;
        QTest::newRow("IPv6 loopback") << "http://[::1]:9/clip.mp4" << true;
        QTest::newRow("IPv4 inside IPv6") << "http://[::ffff:127.0.0.1]/clip.mp4" << true;
        QTest::newRow("IPv4 inside IPv6, hex") << "https://[::ffff:7f00:1]/clip.mp4" << true;
        QTest::newRow("unspecified") << "http://0.0.0.0:8000/clip.mp4" << true;
        QTest::newRow("unspecified, short") << "http://0/clip.mp4" << true;
        QTest::newRow("IPv6 unspecified") << "http://[::]/clip.mp4" << true;
        QTest::newRow("link-local") << "http://169.254.169.254/latest/meta-data" << true;
        QTest::newRow("IPv6 link-local") << "http://[fe80::1]/clip.mp4" << true;
        QTest::newRow("name resolving to loopback") << "http://localhost:8080/clip.mp4" << true;
        QTest::newRow("name in capitals") << "http://LOCALHOST/clip.mp4" << true;
        QTest::newRow("user info before the host") << "http://cdn.example@127.0.0.1/clip.mp4" << true;
        QTest::newRow("intranet 10/8") << "http://10.1.2.3/clip.mp4" << false;
        QTest::newRow("intranet 192.168/16") << "http://192.168.1.20:8080/clip.mp4" << false;
        QTest::newRow("intranet 172.16/12") << "http://172.16.0.5/clip.mp4" << false;
        QTest::newRow("public address") << "https://203.0.113.7/clip.mp4" << false;
        QTest::newRow("public IPv6") << "https://[2001:db8::7]/clip.mp4" << false;
        QTest::newRow("loopback in the path only") << "http://10.1.2.3/127.0.0.1/clip.mp4" << false;
        QTest::newRow("name that does not resolve") << "http://media.invalid/clip.mp4" << false;
    }
    void webAddressOnThisMachineIsFound()
    {
        QFETCH(QString, address);
        QFETCH(bool, local);
        // The synchronous answer comes first; the asynchronous call below must agree with it for
        // every row.
        QCOMPARE(WebAddressReachesThisMachine(address), local);
        // The same answer on the UI thread, a name looked up off it.
        std::optional<bool> checked;
        QObject context;
        // The callback gets the answer through the context object; the 10 s wait leaves room for a
        // name lookup in rows such as localhost.
        CheckWebAddressReachesThisMachine(address, &context, [&](bool reaches) { checked = reaches; });
        QTRY_VERIFY_WITH_TIMEOUT(checked.has_value(), 10000);
        QCOMPARE(*checked, local);
        // Tests that serve media on loopback allow it.
        SetLoopbackMediaAllowed(true);
        const bool allowed = !WebAddressReachesThisMachine(address);
        SetLoopbackMediaAllowed(false);
        QVERIFY(allowed);
    }

    // An answer for a context that is gone is dropped, not delivered to it.
    void lookupForDestroyedContextIsDropped()
    {
        bool called = false;
        auto context = std::make_unique<QObject>();
        // localhost is a name rather than an address literal, so the answer is not available at
        // once and is still pending when the context is destroyed.
        CheckWebAddressReachesThisMachine("http://localhost/clip.mp4", context.get(), [&](bool) { called = true; });
        context.reset();
        // Half a second of event processing gives a pending answer time to arrive; called staying
        // false shows it was dropped.
        QTest::qWait(500);
        QVERIFY(!called);
    }
};

// Runs with a QCoreApplication and no widgets; the event loop is still there for the QTRY waits
// and qWait above.
QTEST_GUILESS_MAIN(LinkTests)
#include "tst_link_tests.moc"
