// The binding of libqinglan.so and the one worker that calls it.

#include "tests/windows/parse_service_stand_in.h"
#include "windows/qinglan_library.h"
#include "windows/resolve_worker.h"

#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <optional>

namespace {

// Answers of the service, hostile ones among them, and what is kept of each.
void AddAnswerRows()
{
    // Shared prefix for several rows: an object still open after type and url, to which each row
    // appends its own fields and the closing brace.
    const QByteArray url = "{\"type\":\"mp4\",\"url\":\"http://cdn/v.mp4\"";
    // Referer and User-Agent both survive, and a comma inside a header value is kept as is.
    QTest::newRow("picture, sound, headers, title")
        << url + ",\"audio\":\"https://cdn/a.m4a\",\"headers\":{\"User-Agent\":\"UA, 1\",\"Referer\":\"http://site/\"},\"title\":\"Clip\"}"
        << "http://cdn/v.mp4" << "https://cdn/a.m4a" << QStringList{"Referer: http://site/", "User-Agent: UA, 1"}
        << "Clip";
    // A manifest address is kept as the address, with no sound, headers or title.
    QTest::newRow("manifest") << QByteArray("{\"type\":\"mp4\",\"url\":\"http://cdn/index.m3u8\"}")
                              << "http://cdn/index.m3u8" << "" << QStringList{} << "";
    // A sound address with the file scheme is dropped while the media address stays. The edl row
    // below expects the same.
    QTest::newRow("file sound") << url + ",\"audio\":\"file:///etc/passwd\"}" << "http://cdn/v.mp4" << ""
                                << QStringList{} << "";
    QTest::newRow("edl sound") << url + ",\"audio\":\"edl://%0%/etc/passwd\"}" << "http://cdn/v.mp4" << ""
                               << QStringList{} << "";
    // Of four headers only cookie survives, and the expected list writes its name as Cookie.
    QTest::newRow("headers outside the list")
        << url + ",\"headers\":{\"Host\":\"evil\",\"X-Forwarded-For\":\"1.2.3.4\",\"cookie\":\"a=1\",\"Range\":\"bytes=9-\"}}"
        << "http://cdn/v.mp4" << "" << QStringList{"Cookie: a=1"} << "";
    // Values carrying CR or LF are dropped whole rather than trimmed: Referer and Origin vanish,
    // while User-Agent stays.
    QTest::newRow("line breaks in values")
        << url + ",\"headers\":{\"Referer\":\"http://site/\\r\\nX-Evil: 1\",\"Origin\":\"http://o/\\n\",\"User-Agent\":\"UA\"}}"
        << "http://cdn/v.mp4" << "" << QStringList{"User-Agent: UA"} << "";
    // Tab and newline become spaces, and the 1 MiB title comes back as "a b c " followed by 250 x,
    // 256 characters in all.
    QTest::newRow("1 MiB title") << url + ",\"title\":\"a\\tb\\nc " + QByteArray(1 << 20, 'x') + "\"}"
                                 << "http://cdn/v.mp4" << "" << QStringList{} << "a b c " + QString(250, 'x');
    // The escaped surrogate pair must join into one character. The BEL control character becomes a
    // space, and characters beyond the first plane survive.
    QTest::newRow("title beyond the first plane") << url + ",\"title\":\"\\ud83c\\udfac 片\\u0007😀\"}"
                                                  << "http://cdn/v.mp4" << "" << QStringList{} << "\U0001F3AC 片 \U0001F600";
    // 255 x, a space and "yz" make 259 characters; the expected title stops before the space,
    // leaving exactly the 255 x.
    QTest::newRow("title cut at a space") << url + ",\"title\":\"" + QByteArray(255, 'x') + " yz\"}"
                                          << "http://cdn/v.mp4" << "" << QStringList{} << QString(255, 'x');
    QTest::newRow("not the service's object") << QByteArray("flv http://cdn/1.flv") << "http://cdn/1.flv" << ""
                                              << QStringList{} << "";
}

// Whether an answer names media: the service answers with a type only what it found as the
// page's video, so any web address it gives is media, whatever the type.
void AddMediaTypeRows()
{
    // Rows expecting true carry a type and an http or https address. The one exception is the file
    // address with a type, which still expects true.
    QTest::newRow("mp4") << QByteArray("{\"type\":\"mp4\",\"url\":\"http://cdn/v.mp4\"}") << true;
    QTest::newRow("webm") << QByteArray("{\"type\":\"webm\",\"url\":\"https://cdn/v?id=7\"}") << true;
    QTest::newRow("HLS") << QByteArray("{\"type\":\"m3u8\",\"url\":\"https://cdn/hls/index\"}") << true;
    QTest::newRow("any other type") << QByteArray("{\"type\":\"html\",\"url\":\"http://site/page\"}") << true;
    // Without a type field the answer is not media, even with a format naming a video kind.
    QTest::newRow("no type, no marker") << QByteArray("{\"format\":\"webm\",\"url\":\"http://cdn/v\"}") << false;
    // A type with an ftp address is rejected, unlike the file address in the next row.
    QTest::newRow("no web address") << QByteArray("{\"type\":\"webm\",\"url\":\"ftp://cdn/v.webm\"}") << false;
    QTest::newRow("marker, no web address") << QByteArray("{\"type\":\"mp4\",\"url\":\"file:///v\"}") << true;
    QTest::newRow("plain text without a marker") << QByteArray("webm http://cdn/v.webm") << false;
}

}  // namespace

// The failures come first: once a libqinglan.so is loaded in the process, the loader
// answers the bare name with it.
class QinglanLibraryTests : public QObject {
    Q_OBJECT
private slots:
    // An empty directory column means the temporary empty directory, so the library file itself is
    // missing. The other row points at a directory whose library lacks the routine, and the
    // message must name qinglan.
    void failureNamesTheLibraryOrTheRoutine_data()
    {
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("named");
        QTest::newRow("no library file") << QString() << "libqinglan.so";
        QTest::newRow("no routine") << QString(QINGLAN_WINDOWS_NO_ROUTINE_DIR) << "qinglan";
    }
    void failureNamesTheLibraryOrTheRoutine()
    {
        QFETCH(QString, directory);
        QFETCH(QString, named);
        QTemporaryDir empty;
        QinglanLibrary library;
        library.SetSearchDirectory(directory.isEmpty() ? empty.path() : directory);
        QString failure;
        QVERIFY(!library.Bind(&failure));
        QVERIFY(!library.IsBound());
        QVERIFY2(failure.contains(named), qPrintable(failure));
        // Unbound, a call asks nobody and answers nothing.
        QCOMPARE(library.ResolveMediaAddress("http://site/watch/1"), QString());
    }

    // A failed Bind is not remembered: after the directory changes, the next Bind succeeds.
    void failedBindingIsTriedAgain()
    {
        QinglanLibrary library;
        library.SetSearchDirectory(QINGLAN_WINDOWS_NO_ROUTINE_DIR);
        QVERIFY(!library.Bind());
        library.SetSearchDirectory(QINGLAN_WINDOWS_TEST_LIBRARY_DIR);
        QVERIFY(library.Bind());
    }

    // An older library has no qinglan_answer: its address plays, without extras.
    void olderLibraryGivesTheAddressAlone()
    {
        QinglanLibrary library;
        library.SetSearchDirectory(QINGLAN_WINDOWS_OLDER_DIR);
        QString failure;
        QVERIFY2(library.Bind(&failure), qPrintable(failure));
        // The address alone counts as media, with empty extras.
        const WebMedia media = library.ResolveMedia("http://site/watch/1");
        QCOMPARE(media.address, QStringLiteral("http://cdn/older.mp4"));
        QVERIFY(media.named);
        QVERIFY(media.extras.IsEmpty());
    }

    void bindsFromSearchDirectoryAndCopiesAnswer()
    {
        ParseServiceStandIn service;
        service.answer("http://site/watch/1", MediaAnswer("flv", "http://cdn/1.flv"));
        QinglanLibrary library;
        library.SetSearchDirectory(QINGLAN_WINDOWS_TEST_LIBRARY_DIR);
        QString failure;
        QVERIFY2(library.Bind(&failure), qPrintable(failure));
        QVERIFY(library.IsBound());
        QCOMPARE(library.ResolveMediaAddress("http://site/watch/1"), QString("http://cdn/1.flv"));
        QCOMPARE(library.ResolveMediaAddress("http://site/other"), QString());
        QCOMPARE(service.askedAddresses(), QStringList({"http://site/watch/1", "http://site/other"}));
    }

    // The service's whole answer is web content: only what the rules let through is kept.
    void wholeAnswerIsReadUnderTheWebRules_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("sound");
        QTest::addColumn<QStringList>("headers");  // "Name: value", as kept
        QTest::addColumn<QString>("title");
        AddAnswerRows();
    }
    void wholeAnswerIsReadUnderTheWebRules()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, address);
        QFETCH(QString, sound);
        QFETCH(QStringList, headers);
        QFETCH(QString, title);
        ParseServiceStandIn service;
        service.answer("http://site/watch/1", answer);
        QinglanLibrary library;
        library.SetSearchDirectory(QINGLAN_WINDOWS_TEST_LIBRARY_DIR);
        QVERIFY(library.Bind());
        const WebMedia media = library.ResolveMedia("http://site/watch/1");
        QCOMPARE(media.address, address);
        QVERIFY(media.named);
        QCOMPARE(media.extras.soundAddress, sound);
        // Headers are turned into "Name: value" strings and sorted, so the comparison does not
        // depend on the order the extras keep them in.
        QStringList kept;
        for (const auto &[name, value] : media.extras.headers)
            kept << QString::fromUtf8(name + ": " + value);
        kept.sort();
        QCOMPARE(kept, headers);
        QCOMPARE(media.extras.title, title);
    }

    void anyWebAddressAnsweredIsMedia_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("named");
        AddMediaTypeRows();
    }
    void anyWebAddressAnsweredIsMedia()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, named);
        ParseServiceStandIn service;
        service.answer("http://site/watch/1", answer);
        QinglanLibrary library;
        library.SetSearchDirectory(QINGLAN_WINDOWS_TEST_LIBRARY_DIR);
        QVERIFY(library.Bind());
        QCOMPARE(library.ResolveMedia("http://site/watch/1").named, named);
    }

    // Media or sound on the user's own machine is marked by the worker, which looks names up
    // off the UI thread; intranet addresses are not.
    void workerMarksMediaOnThisMachine_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("local");
        QTest::newRow("media on loopback") << MediaAnswer("mp4", "http://127.0.0.2:8080/admin?x=1&fmt=mp4") << true;
        QTest::newRow("media by name") << MediaAnswer("webm", "http://localhost/v.webm") << true;
        // The media address is in the intranet, but the sound address with a single-number host
        // must still mark the answer as this machine.
        QTest::newRow("sound on loopback")
            << QByteArray("{\"type\":\"mp4\",\"url\":\"http://10.0.0.9/v.mp4\",\"audio\":\"http://2130706433/a.m4a\"}") << true;
        // Both addresses are private intranet ones, and neither counts as this machine.
        QTest::newRow("media in the intranet")
            << QByteArray("{\"type\":\"mp4\",\"url\":\"http://10.0.0.9/v.mp4\",\"audio\":\"http://192.168.0.9/a.m4a\"}") << false;
    }
    void workerMarksMediaOnThisMachine()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, local);
        ParseServiceStandIn service;
        service.answer("http://site/watch/1", answer);
        QinglanLibrary library;
        library.SetSearchDirectory(QINGLAN_WINDOWS_TEST_LIBRARY_DIR);
        QVERIFY(library.Bind());
        ResolveWorker worker;
        QObject context;
        std::optional<WebMedia> media;
        // Resolve takes the library, the page, a context object and a callback. The callback fills
        // the optional, which QTRY polls while it runs the event loop.
        worker.Resolve(library, "http://site/watch/1", &context, [&](const WebMedia &answered) { media = answered; });
        QTRY_VERIFY_WITH_TIMEOUT(media.has_value(), 15000);
        QVERIFY(media->named);
        QCOMPARE(media->reachesThisMachine, local);
    }

    void workerAnswersInOrderOnTheCallersThread()
    {
        ParseServiceStandIn service;
        QinglanLibrary library;
        library.SetSearchDirectory(QINGLAN_WINDOWS_TEST_LIBRARY_DIR);
        QVERIFY(library.Bind());
        QStringList pages, answers;
        for (int i = 0; i < 5; ++i) {
            pages << QStringLiteral("http://site/watch/%1").arg(i);
            service.answer(pages.last(), MediaAnswer("mp4", QStringLiteral("http://cdn/%1.mp4").arg(i)));
        }
        ResolveWorker worker;
        QObject context;
        QThread *callerThread = QThread::currentThread();
        bool onCallersThread = true;
        // Five requests are queued back to back before any answer. Answers must come in that
        // order, and the service must have been asked in that order too.
        for (const QString &page : pages)
            worker.Resolve(library, page, &context, [&](const WebMedia &answer) {
                // Kept as a running AND, so a single callback off the caller's thread leaves it
                // false.
                onCallersThread = onCallersThread && QThread::currentThread() == callerThread;
                answers << answer.address;
            });
        QTRY_COMPARE_WITH_TIMEOUT(answers.size(), pages.size(), 15000);
        QVERIFY(onCallersThread);
        for (int i = 0; i < pages.size(); ++i)
            QCOMPARE(answers.at(i), QStringLiteral("http://cdn/%1.mp4").arg(i));
        QCOMPARE(service.askedAddresses(), pages);
    }

    void answerForDestroyedContextIsDropped()
    {
        ParseServiceStandIn service;
        QinglanLibrary library;
        library.SetSearchDirectory(QINGLAN_WINDOWS_TEST_LIBRARY_DIR);
        QVERIFY(library.Bind());
        ResolveWorker worker;
        int calls = 0;
        auto gone = std::make_unique<QObject>();
        QObject kept;
        // The context is destroyed right after its request is queued. The second request, whose
        // context lives, marks the point where the first answer would already have come, since
        // answers keep their order.
        worker.Resolve(library, "http://site/a", gone.get(), [&](const WebMedia &) { ++calls; });
        gone.reset();
        bool keptAnswered = false;
        worker.Resolve(library, "http://site/b", &kept, [&](const WebMedia &) { keptAnswered = true; });
        QTRY_VERIFY_WITH_TIMEOUT(keptAnswered, 15000);
        QCOMPARE(calls, 0);
    }
};

// No GUI is needed: the library and the worker run without windows.
QTEST_GUILESS_MAIN(QinglanLibraryTests)
#include "tst_qinglan_library.moc"
