// qinglan-parse with the real yt-dlp against pages on a loopback server of the test's own.

#include "resolver/answer_reading.h"
#include "tests/support/media_fixtures.h"
#include "tests/support/parse_service_process.h"
#include "tests/support/test_http_server.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <future>
#include <memory>

namespace {

// A short bound, so the page that never answers costs seconds, not twenty.
constexpr char TestTimeoutSeconds[] = "3";

QByteArray VideoPage(const QString &clip)
{
    return QStringLiteral("<!doctype html><html><head><title>clip</title></head><body>"
                          "<video controls src=\"%1\"></video></body></html>").arg(clip).toUtf8();
}

}  // namespace

class ParseServiceTests : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const QString clip = MediaFixtures::Mp4(2);
        QVERIFY(!clip.isEmpty());
        m_pages.serveFile("/media/clip.mp4", clip, "video/mp4");
        for (const char *page : {"/video.html", "/video-again.html", "/video-after.html", "/video-other.html"})
            m_pages.serveText(page, VideoPage(m_pages.url("/media/clip.mp4")));
        m_pages.serveText("/plain.html", "<!doctype html><html><body><p>no video here</p></body></html>");
        m_pages.route("/silent.html", [](const TestHttpServer::Request &) {
            TestHttpServer::Response response;
            response.silent = true;
            return response;
        });
        QVERIFY2(m_service.Start({QStringLiteral("--generic"), QStringLiteral("--allow-loopback-pages"),
                                  QStringLiteral("--resolve-timeout"), QString::fromLatin1(TestTimeoutSeconds)}),
                 qPrintable(m_service.Log()));
    }

    void videoPageGivesTheClipAsTheLibraryReadsIt()
    {
        const ParseServiceProcess::Reply reply = m_service.Ask(m_pages.url("/video.html"));
        QCOMPARE(reply.status, 200);
        const QString clip = m_pages.url("/media/clip.mp4");
        QCOMPARE(reply.body, QStringLiteral("{\"type\":\"mp4\",\"url\":\"%1\"}").arg(clip).toUtf8());
        QCOMPARE(QString::fromStdString(Resolver::ReadAnswer(reply.body.toStdString())), clip);
        // Nothing downloaded: yt-dlp read the page, never the clip.
        QCOMPARE(m_pages.requestCount("/media/clip.mp4"), 0);
        QTRY_VERIFY2(m_service.Log().contains(m_pages.url("/video.html") + " mp4 file"), qPrintable(m_service.Log()));
    }

    // As a browser shows a link: spaces and Chinese unescaped.
    void addressWrittenAsShownIsRead()
    {
        const ParseServiceProcess::Reply reply = m_service.Ask(m_pages.url("/video.html?name=青岚 播放"));
        QVERIFY2(reply.body.contains("clip.mp4"), reply.body.constData());
    }

    void keptAnswerIsServedWithoutYtDlp()
    {
        const QString page = m_pages.url("/video-again.html");
        const ParseServiceProcess::Reply first = m_service.Ask(page);
        QVERIFY(first.body.contains("clip.mp4"));
        const int pageRequests = m_pages.requestCount("/video-again.html");
        const ParseServiceProcess::Reply again = m_service.Ask(page);
        QCOMPARE(again.body, first.body);
        QCOMPARE(m_pages.requestCount("/video-again.html"), pageRequests);
        QTRY_VERIFY(m_service.Log().contains(page + " kept mp4 file"));
    }

    // A failure that may pass is asked again the next time; a page without video is not.
    void onlyLastingAnswersAreKept_data()
    {
        QTest::addColumn<QString>("firstTime");  // how the page answers yt-dlp the first time
        QTest::addColumn<bool>("kept");
        QTest::newRow("server error") << "500" << false;
        QTest::newRow("answer cut off") << "cut" << false;
        QTest::newRow("page without video") << "plain" << true;
        QTest::newRow("page not found") << "404" << true;
    }
    void onlyLastingAnswersAreKept()
    {
        QFETCH(QString, firstTime);
        QFETCH(bool, kept);
        const QByteArray path = "/first-" + firstTime.toLatin1() + ".html";
        const QByteArray video = VideoPage(m_pages.url("/media/clip.mp4"));
        auto served = std::make_shared<std::atomic<int>>(0);
        m_pages.route(path, [firstTime, video, served](const TestHttpServer::Request &) {
            const bool first = served->fetch_add(1) == 0;
            TestHttpServer::Response response;
            response.body = video;
            if (firstTime == "plain") {
                response.body = "<!doctype html><html><body><p>no video here</p></body></html>";
            } else if (first && (firstTime == "500" || firstTime == "404")) {
                response.status = firstTime.toInt();
            } else if (first && firstTime == "cut") {
                response.breakOffAfter = 20;
                response.closeAtBreak = true;
            }
            return response;
        });
        const QString page = m_pages.url(QString::fromLatin1(path));
        QCOMPARE(m_service.Ask(page).body, QByteArray());
        const int readFirstTime = m_pages.requestCount(path);
        const ParseServiceProcess::Reply again = m_service.Ask(page);
        if (kept) {
            QCOMPARE(m_pages.requestCount(path), readFirstTime);
            QTRY_VERIFY(m_service.Log().contains(page + " kept nothing to play"));
        } else {
            QVERIFY2(again.body.contains("clip.mp4"), qPrintable(m_service.Log()));
        }
    }

    void emptyAnswers_data()
    {
        QTest::addColumn<QString>("pageAddress");
        QTest::addColumn<QString>("outcome");  // as logged
        QTest::newRow("page without video") << "/plain.html" << "nothing to play";
        QTest::newRow("file address") << "file:///etc/passwd" << "not a web page";
        QTest::newRow("data address") << "data:text/html,<video src=x.mp4>" << "not a web page";
        QTest::newRow("empty address") << "" << "not a web page";
        QTest::newRow("address over 8 KiB") << "/plain.html?" + QString(8200, 'a') << "address too long";
    }
    void emptyAnswers()
    {
        QFETCH(QString, pageAddress);
        QFETCH(QString, outcome);
        if (pageAddress.startsWith('/'))
            pageAddress = m_pages.url(pageAddress);
        m_pages.clearRequests();
        const ParseServiceProcess::Reply reply = m_service.Ask(pageAddress);
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.body, QByteArray());
        QTRY_VERIFY2(m_service.Log().contains(pageAddress.left(300) + ' ' + outcome), qPrintable(m_service.Log()));
        // Refused addresses never reach yt-dlp, so no page is fetched for them.
        if (outcome != "nothing to play")
            QCOMPARE(m_pages.requests().size(), 0);
    }

    void otherPathsAreNotFound_data()
    {
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("root") << QByteArray("/");
        QTest::newRow("other page") << QByteArray("/getflv.php?url=http://a.example/");
        QTest::newRow("path below") << QByteArray("/getFlv.php/x?url=http://a.example/");
    }
    void otherPathsAreNotFound()
    {
        QFETCH(QByteArray, target);
        QCOMPARE(m_service.Get(target).status, 404);
    }

    void twoRequestsAtOnceBothAnswer()
    {
        const ParseServiceProcess &service = m_service;
        auto video = std::async(std::launch::async, [&service, page = m_pages.url("/video-other.html")] {
            return service.Ask(page);
        });
        auto plain = std::async(std::launch::async, [&service, page = m_pages.url("/plain.html?at-once")] {
            return service.Ask(page);
        });
        const ParseServiceProcess::Reply videoReply = video.get();
        const ParseServiceProcess::Reply plainReply = plain.get();
        QCOMPARE(videoReply.status, 200);
        QVERIFY(videoReply.body.contains(m_pages.url("/media/clip.mp4").toUtf8()));
        QCOMPARE(plainReply.status, 200);
        QCOMPARE(plainReply.body, QByteArray());
    }

    void silentPageHitsTheBoundAndTheNextRequestWorks()
    {
        const ParseServiceProcess::Reply silent = m_service.Ask(m_pages.url("/silent.html"));
        QCOMPARE(silent.status, 200);
        QCOMPARE(silent.body, QByteArray());
        QVERIFY2(silent.milliseconds >= 2900 && silent.milliseconds < 8000, qPrintable(QString::number(silent.milliseconds)));
        QTRY_VERIFY2(m_service.Log().contains(m_pages.url("/silent.html") + " timed out"), qPrintable(m_service.Log()));
        const ParseServiceProcess::Reply next = m_service.Ask(m_pages.url("/video-after.html"));
        QVERIFY2(next.body.contains("clip.mp4"), next.body.constData());
    }

    void withoutGenericAnUnclaimedPageIsAnsweredAtOnce()
    {
        ParseServiceProcess service;
        QVERIFY2(service.Start({}), qPrintable(service.Log()));
        m_pages.clearRequests();
        const ParseServiceProcess::Reply reply = service.Ask(m_pages.url("/video.html"));
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.body, QByteArray());
        QTRY_VERIFY(service.Log().contains(m_pages.url("/video.html") + " no extractor"));
        QCOMPARE(m_pages.requests().size(), 0);
    }

    // As for every program built on yt-dlp: an extractor the user installed as a plugin in
    // yt-dlp's folder claims its pages.
    void pluginTheUserInstalledForYtDlpClaimsItsPages()
    {
        QTemporaryDir home;
        const QString folder = home.filePath("config/yt-dlp/plugins/qinglan_test/yt_dlp_plugins/extractor");
        QVERIFY(QDir().mkpath(folder));
        QFile plugin(folder + "/qinglan_test.py");
        QVERIFY(plugin.open(QIODevice::WriteOnly));
        plugin.write("from yt_dlp.extractor.common import InfoExtractor\n\n\n"
                     "class QinglanTestIE(InfoExtractor):\n"
                     "    _VALID_URL = r'https?://plugin\\.example/watch/(?P<id>\\w+)'\n\n"
                     "    def _real_extract(self, url):\n"
                     "        video_id = self._match_id(url)\n"
                     "        return {'id': video_id, 'title': video_id, 'ext': 'mp4',\n"
                     "                'url': 'http://media.example/' + video_id + '.mp4'}\n");
        plugin.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home.path());
        environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
        ParseServiceProcess service;
        QVERIFY2(service.Start({}, environment), qPrintable(service.Log()));
        const ParseServiceProcess::Reply reply = service.Ask("http://plugin.example/watch/abc");
        QCOMPARE(reply.body, QByteArray("{\"type\":\"mp4\",\"url\":\"http://media.example/abc.mp4\"}"));
    }

    void withoutYtDlpTheAnswerIsEmptyAndWhyIsSaidOnce()
    {
        QTemporaryDir emptyPath;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("PATH", emptyPath.path());
        ParseServiceProcess service;
        QVERIFY2(service.Start({QStringLiteral("--generic")}, environment), qPrintable(service.Log()));
        for (const char *page : {"/video.html", "/plain.html"}) {
            const ParseServiceProcess::Reply reply = service.Ask(m_pages.url(page));
            QCOMPARE(reply.status, 200);
            QCOMPARE(reply.body, QByteArray());
        }
        QTRY_VERIFY(service.Log().count(" no worker") >= 2);
        const QString log = service.Log();
        QCOMPARE(log.count("yt-dlp is not on the path"), 1);
        QVERIFY2(log.contains("apt install yt-dlp"), qPrintable(log));
    }

private:
    TestHttpServer m_pages;
    ParseServiceProcess m_service;
};

QTEST_GUILESS_MAIN(ParseServiceTests)
#include "tst_parse_service.moc"
