// The library as a unit: its two exports, who owns the results, loading and unloading.

#include "tests/resolver/large_blocks.h"
#include "tests/resolver/resolver_library.h"
#include "tests/support/test_http_server.h"

#include <QMutex>
#include <QProcess>
#include <QTest>

#include <dlfcn.h>

#include <barrier>
#include <semaphore>
#include <thread>
#include <vector>

namespace {

constexpr qsizetype LargeAddressBytes = 1 << 20;

// The stand-in service names a media file after the page: "one" gives
// "http://media.example/one.flv"; "none" gives no address, "large" one of over 1 MiB.
TestHttpServer::Response MediaAnswerFor(const TestHttpServer::Request &request)
{
    TestHttpServer::Response response;
    const QByteArray page = request.query().mid(4);
    if (page == "none")
        response.body = "no media here";
    else if (page == "zero")
        response.body = QByteArray(R"({"url":"http://media.example/zero.mp4"})") + '\0' + "after";
    else if (page == "error")
        response.status = 500;
    else if (page == "large")
        response.body = "flv http://media.example/" + QByteArray(LargeAddressBytes, 'a');
    else
        response.body = R"({"flv":"http://media.example/)" + page + R"(.flv"})";
    return response;
}

QByteArray MediaAddressFor(const QByteArray &page)
{
    return "http://media.example/" + page + ".flv";
}

// The copied result of a call made on a thread that has ended by the time this returns.
QByteArray ResolveOnThread(const ResolverLibrary &library, const char *pageAddress)
{
    QByteArray result;
    std::thread([&] { result = library.resolve(pageAddress); }).join();
    return result;
}

bool IsLoaded(const char *path)
{
    void *handle = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

}  // namespace

// The unloading tests come first: a thread that has called the library keeps it loaded until
// the thread ends, and for this test thread that is the end of the process.
class ResolverLibraryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void exportsOnlyItsRoutines_data();
    void exportsOnlyItsRoutines();
    void answerRoutineGivesTheWholeAnswer_data();
    void answerRoutineGivesTheWholeAnswer();
    void reloadedLibraryWorks();
    void callerThreadOutlivesUnloading();
    void resultLastsUntilTheThreadsNextCall();
    void threadsCallingAtOnceKeepTheirOwnResults();
    void nextCallReleasesThePreviousResult();

private:
    TestHttpServer m_service{TestServicePort};
};

void ResolverLibraryTest::initTestCase()
{
    QCOMPARE(m_service.port(), TestServicePort);
    m_service.route("/getFlv.php", MediaAnswerFor);
}

void ResolverLibraryTest::init()
{
    m_service.clearRequests();
}

void ResolverLibraryTest::exportsOnlyItsRoutines_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("shipped") << QStringLiteral(QINGLAN_SHIPPED_LIBRARY);
    QTest::newRow("test build") << QStringLiteral(QINGLAN_TEST_LIBRARY);
}

void ResolverLibraryTest::exportsOnlyItsRoutines()
{
    QFETCH(QString, path);
    QVERIFY2(QFile::exists(path), qPrintable(path));
    QProcess nm;
    nm.start("nm", {"-D", "--defined-only", "--format=posix", path});
    QVERIFY(nm.waitForFinished());
    QCOMPARE(nm.exitCode(), 0);
    QStringList names;
    for (const QByteArray &line : nm.readAllStandardOutput().split('\n'))
        if (!line.isEmpty())
            names << QString::fromLatin1(line.split(' ').first());
    QCOMPARE(names, QStringList({"qinglan", "qinglan_answer"}));

    ResolverLibrary library(path);
    QVERIFY2(library.isLoaded(), qPrintable(library.error()));
}

void ResolverLibraryTest::answerRoutineGivesTheWholeAnswer_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("mediaAddress");  // what qinglan gives for the same page
    QTest::newRow("media answer") << QByteArray("one") << QByteArray(R"({"flv":"http://media.example/one.flv"})")
                                  << MediaAddressFor("one");
    QTest::newRow("answer without media") << QByteArray("none") << QByteArray("no media here") << QByteArray();
    QTest::newRow("cut at a zero byte") << QByteArray("zero") << QByteArray(R"({"url":"http://media.example/zero.mp4"})")
                                        << QByteArray("http://media.example/zero.mp4");
    QTest::newRow("error status") << QByteArray("error") << QByteArray() << QByteArray();
}

void ResolverLibraryTest::answerRoutineGivesTheWholeAnswer()
{
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, mediaAddress);
    ResolverLibrary library;
    QVERIFY2(library.isLoaded(), qPrintable(library.error()));
    QByteArray whole, address;
    std::thread([&] {
        whole = library.answer(page.constData());
        address = library.resolve(page.constData());
    }).join();
    QCOMPARE(whole, answer);
    QCOMPARE(address, mediaAddress);
}

void ResolverLibraryTest::reloadedLibraryWorks()
{
    {
        ResolverLibrary library;
        QVERIFY2(library.isLoaded(), qPrintable(library.error()));
        QCOMPARE(ResolveOnThread(library, "a"), MediaAddressFor("a"));
        QVERIFY(library.unload());
    }
    // Really gone (its unload routine ran), then loaded anew.
    QVERIFY(!IsLoaded(QINGLAN_TEST_LIBRARY));
    ResolverLibrary again;
    QVERIFY2(again.isLoaded(), qPrintable(again.error()));
    QCOMPARE(ResolveOnThread(again, "b"), MediaAddressFor("b"));
    QCOMPARE(m_service.requestCount("/getFlv.php"), 2);
}

void ResolverLibraryTest::callerThreadOutlivesUnloading()
{
    ResolverLibrary library;
    QVERIFY2(library.isLoaded(), qPrintable(library.error()));
    std::binary_semaphore called(0), unloaded(0);
    QByteArray readAfterUnloading;
    std::thread caller([&] {
        const char *result = library.call("kept");
        called.release();
        unloaded.acquire();
        readAfterUnloading = result;
    });  // as it ends, its result is released by the library's code
    called.acquire();
    const bool closed = library.unload();
    // The C library defers the unloading while the caller's result lives.
    const bool keptLoaded = IsLoaded(QINGLAN_TEST_LIBRARY);
    unloaded.release();
    caller.join();
    QVERIFY(closed);
    QVERIFY(keptLoaded);
    QCOMPARE(readAfterUnloading, MediaAddressFor("kept"));

    {
        ResolverLibrary again;
        QVERIFY2(again.isLoaded(), qPrintable(again.error()));
        QCOMPARE(ResolveOnThread(again, "again"), MediaAddressFor("again"));
    }
    QVERIFY(!IsLoaded(QINGLAN_TEST_LIBRARY));
}

void ResolverLibraryTest::resultLastsUntilTheThreadsNextCall()
{
    ResolverLibrary library;
    QVERIFY2(library.isLoaded(), qPrintable(library.error()));
    const char *first = library.call("one");
    QCOMPARE(QByteArray(first), MediaAddressFor("one"));
    // Another thread's call leaves this thread's result as it was.
    QCOMPARE(ResolveOnThread(library, "two"), MediaAddressFor("two"));
    QCOMPARE(QByteArray(first), MediaAddressFor("one"));
    QCOMPARE(library.resolve("three"), MediaAddressFor("three"));
    const char *empty = library.call("none");
    QVERIFY(empty != nullptr);
    QCOMPARE(QByteArray(empty), QByteArray());
    QCOMPARE(m_service.requestCount("/getFlv.php"), 4);
}

void ResolverLibraryTest::threadsCallingAtOnceKeepTheirOwnResults()
{
    constexpr int Threads = 6;
    constexpr int Rounds = 4;
    ResolverLibrary library;
    QVERIFY2(library.isLoaded(), qPrintable(library.error()));
    std::barrier allReturned(Threads);
    QMutex failuresMutex;
    QStringList failures;
    std::vector<std::thread> callers;
    for (int t = 0; t < Threads; ++t) {
        callers.emplace_back([&, t] {
            for (int round = 0; round < Rounds; ++round) {
                const QByteArray page = QByteArray("thread") + QByteArray::number(t) + "-round" + QByteArray::number(round);
                const char *result = library.call(page.constData());
                // Read once every thread's call of this round has returned, and before the next.
                allReturned.arrive_and_wait();
                const QByteArray text(result);
                allReturned.arrive_and_wait();
                if (text != MediaAddressFor(page)) {
                    const QMutexLocker lock(&failuresMutex);
                    failures << QString::fromLatin1(page + " read \"" + text + '"');
                }
            }
        });
    }
    for (std::thread &caller : callers)
        caller.join();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    QCOMPARE(m_service.requestCount("/getFlv.php"), Threads * Rounds);
}

void ResolverLibraryTest::nextCallReleasesThePreviousResult()
{
    ResolverLibrary library;
    QVERIFY2(library.isLoaded(), qPrintable(library.error()));
    const qsizetype before = LargeBlocksInUse();
    QCOMPARE(library.resolve("large"), "http://media.example/" + QByteArray(LargeAddressBytes, 'a'));
    // The count sees the library's allocations: the result is the one large block left.
    QCOMPARE(LargeBlocksInUse(), before + 1);
    QCOMPARE(library.resolve("none"), QByteArray());
    QCOMPARE(LargeBlocksInUse(), before);

    // A thread's last result goes when the thread ends.
    qsizetype whileThreadLived = -1;
    std::thread([&] {
        library.resolve("large");
        whileThreadLived = LargeBlocksInUse();
    }).join();
    QCOMPARE(whileThreadLived, before + 1);
    QCOMPARE(LargeBlocksInUse(), before);
}

QTEST_GUILESS_MAIN(ResolverLibraryTest)
#include "tst_resolver_library.moc"
