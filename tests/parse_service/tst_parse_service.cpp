// qinglan-parse with the real yt-dlp against pages on a loopback server of the test's own.

#include "resolver/answer_reading.h"
#include "tests/support/media_fixtures.h"
#include "tests/support/parse_service_process.h"
#include "tests/support/test_http_server.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <future>
#include <memory>
#include <utility>

namespace {

// A short bound, so the page that never answers costs seconds, not twenty.
constexpr char TestTimeoutSeconds[] = "3";

// Builds a page whose only video names the clip in its own src attribute; the title "clip" is what
// the title checks further down expect to see at the start of the answer's title.
QByteArray VideoPage(const QString &clip)
{
    return QStringLiteral("<!doctype html><html><head><title>clip</title></head><body>"
                          "<video controls src=\"%1\"></video></body></html>").arg(clip).toUtf8();
}

// Same page, but the address sits in a nested <source> element, so the service must read the
// video's children and not just its src attribute.
QByteArray SourcePage(const QString &media)
{
    return QStringLiteral("<!doctype html><html><head><title>clip</title></head><body>"
                          "<video controls><source src=\"%1\"></video></body></html>").arg(media).toUtf8();
}

// Every file of a stream's folder, below /<name>/.
void ServeFolder(TestHttpServer &server, const QString &name, const QString &folder)
{
    for (const QString &file : QDir(folder).entryList(QDir::Files))
        server.serveFile(QStringLiteral("/%1/%2").arg(name, file).toUtf8(), folder + '/' + file);
}

// A site's extractor installed as a yt-dlp plugin in a home folder of the test's own.
QProcessEnvironment WithPlugin(const QTemporaryDir &home, const QByteArray &source)
{
    // Follows yt-dlp's plugin layout below the config folder:
    // plugins/<package>/yt_dlp_plugins/extractor. The package name is arbitrary, but the two inner
    // folder names are the ones yt-dlp looks for.
    const QString folder = home.filePath("config/yt-dlp/plugins/qinglan_test/yt_dlp_plugins/extractor");
    QDir().mkpath(folder);
    QFile plugin(folder + "/qinglan_test.py");
    // If the file cannot be written, nothing is reported here; the service then starts without the
    // extractor, and the plugin tests fail on their answers instead.
    if (plugin.open(QIODevice::WriteOnly))
        plugin.write(source);
    // Starts from the whole system environment so PATH still finds yt-dlp and Python; only HOME
    // and XDG_CONFIG_HOME are pointed at the temporary folder, which makes yt-dlp read its config,
    // and so the plugin, from there.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
    return environment;
}

// An empty or malformed body gives an empty object, so the lookups that follow return empty
// strings instead of failing; an empty answer therefore compares equal to an expected empty url or
// audio.
QJsonObject AnswerObject(const QByteArray &body)
{
    return QJsonDocument::fromJson(body).object();
}

}  // namespace

// All cases share one page server and two long-lived services, one reading any page by the generic
// extractor and one that only knows the test plugin; several tests start a service of their own
// for a different command line or environment.
class ParseServiceTests : public QObject {
    Q_OBJECT
private slots:
    // Runs once before every test, so every route and both services are ready before the first
    // ask.
    void initTestCase()
    {
        const QString clip = MediaFixtures::Mp4(2);
        QVERIFY(!clip.isEmpty());
        m_pages.serveFile("/media/clip.mp4", clip, "video/mp4");
        // Four addresses serve the same video page because the service keeps answers per address;
        // each test that must see yt-dlp read a page asks for an address no earlier test has used.
        for (const char *page : {"/video.html", "/video-again.html", "/video-after.html", "/video-other.html"})
            m_pages.serveText(page, VideoPage(m_pages.url("/media/clip.mp4")));
        using Stream = std::pair<const char *, QString>;
        // Each stream folder is served under its name, so the rows of
        // pagesOfEveryKindGiveWhatPlays reach /hls/index.m3u8, /dash/manifest.mpd and
        // /split/manifest.mpd.
        for (const auto &[name, folder] : {Stream{"hls", MediaFixtures::Hls(2)}, Stream{"dash", MediaFixtures::Dash(2)},
                                           Stream{"split", MediaFixtures::SplitDash(2)}}) {
            QVERIFY2(!folder.isEmpty(), name);
            ServeFolder(m_pages, name, folder);
        }
        m_pages.serveText("/plain.html", "<!doctype html><html><body><p>no video here</p></body></html>");
        // A response marked silent is the page that never answers; it makes the service's own time
        // bound end the ask in silentPageHitsTheBoundAndTheNextRequestWorks.
        m_pages.route("/silent.html", [](const TestHttpServer::Request &) {
            TestHttpServer::Response response;
            response.silent = true;
            return response;
        });
        QVERIFY2(m_service.Start({QStringLiteral("--generic"), QStringLiteral("--allow-loopback-pages"),
                                  QStringLiteral("--resolve-timeout"), QString::fromLatin1(TestTimeoutSeconds)}),
                 qPrintable(m_service.Log()));
        // QFINDTESTDATA looks for the plugin source beside the test's sources, so the test runs
        // from any build folder.
        QFile formats(QFINDTESTDATA("listed_formats_plugin.py"));
        QVERIFY(formats.open(QIODevice::ReadOnly));
        // No --generic here: only the plugin's extractor claims pages, and every address this
        // service is asked for is one of its plugin.example cases.
        QVERIFY2(m_pluginService.Start({}, WithPlugin(m_pluginHome, formats.readAll())), qPrintable(m_pluginService.Log()));
    }

    void videoPageGivesTheClipAsTheLibraryReadsIt()
    {
        // The reply must begin with type and then url in that order, since the prefix is compared
        // byte for byte; the answer reader must also return the same address.
        const ParseServiceProcess::Reply reply = m_service.Ask(m_pages.url("/video.html"));
        QCOMPARE(reply.status, 200);
        const QString clip = m_pages.url("/media/clip.mp4");
        QVERIFY2(reply.body.startsWith(QStringLiteral("{\"type\":\"mp4\",\"url\":\"%1\",").arg(clip).toUtf8()),
                 reply.body.constData());
        QCOMPARE(QString::fromStdString(Resolver::ReadAnswer(reply.body.toStdString())), clip);
        // Nothing downloaded: yt-dlp read the page, never the clip.
        QCOMPARE(m_pages.requestCount("/media/clip.mp4"), 0);
        // QTRY_ retries for up to a few seconds because the service's log line may arrive after
        // its reply.
        QTRY_VERIFY2(m_service.Log().contains(m_pages.url("/video.html") + " mp4 file"), qPrintable(m_service.Log()));
    }

    // As a browser shows a link: spaces and Chinese unescaped.
    void addressWrittenAsShownIsRead()
    {
        // The address goes out with a raw space and Chinese characters; the answer still has to
        // name the clip from the page.
        const ParseServiceProcess::Reply reply = m_service.Ask(m_pages.url("/video.html?name=青岚 播放"));
        QVERIFY2(reply.body.contains("clip.mp4"), reply.body.constData());
    }

    // Each kind of page a site serves: the media address first (as the library's first
    // routine reads it), the separate sound, the headers the media servers expect, the title.
    void pagesOfEveryKindGiveWhatPlays_data()
    {
        QTest::addColumn<QString>("media");  // in the page's <video>
        QTest::addColumn<QString>("url");    // answered
        QTest::addColumn<QString>("audio");
        QTest::newRow("progressive file") << "/media/clip.mp4" << "/media/clip.mp4" << "";
        QTest::newRow("HLS") << "/hls/index.m3u8" << "/hls/index.m3u8" << "";
        QTest::newRow("segmented DASH") << "/dash/manifest.mpd" << "/dash/manifest.mpd" << "";
        QTest::newRow("picture and sound files") << "/split/manifest.mpd" << "/split/picture.mp4" << "/split/sound.m4a";
    }
    void pagesOfEveryKindGiveWhatPlays()
    {
        QFETCH(QString, media);
        QFETCH(QString, url);
        QFETCH(QString, audio);
        // The query makes every row's page address distinct, so an answer the service kept for an
        // earlier row cannot stand in for this one, although the path is the same.
        const QString page = m_pages.url("/source.html?" + media);
        // The route is replaced on each row, so /source.html always holds the current row's media
        // address.
        m_pages.serveText("/source.html", SourcePage(m_pages.url(media)));
        const ParseServiceProcess::Reply reply = m_service.Ask(page);
        // No trailing comma in the prefix here, unlike the first test, so the url may be followed
        // by any field or by the end of the object.
        QVERIFY2(reply.body.startsWith(QStringLiteral("{\"type\":\"mp4\",\"url\":\"%1\"").arg(m_pages.url(url)).toUtf8()),
                 reply.body.constData());
        QCOMPARE(QString::fromStdString(Resolver::ReadAnswer(reply.body.toStdString())), m_pages.url(url));
        const QJsonObject answer = AnswerObject(reply.body);
        // A missing audio field reads as an empty string, which matches QString() for rows that
        // have no separate sound.
        QCOMPARE(answer.value("audio").toString(), audio.isEmpty() ? QString() : m_pages.url(audio));
        const QJsonObject headers = answer.value("headers").toObject();
        // The Referer is the asked page address with its query, as it was asked.
        QCOMPARE(headers.value("Referer").toString(), page);
        QVERIFY(headers.value("User-Agent").toString().startsWith("Mozilla/"));
        // Every header in the answer must be one of these five; any extra header yt-dlp sent fails
        // the row with its name shown.
        for (const QString &name : headers.keys())
            QVERIFY2(QStringList({"User-Agent", "Referer", "Origin", "Cookie", "Accept-Language"}).contains(name),
                     qPrintable(name));
        QVERIFY2(answer.value("title").toString().startsWith("clip"), reply.body.constData());
        // The logged wording tells the two cases apart: " mp4 file " for one address, " mp4 file
        // and sound " when a separate audio file goes with it.
        QVERIFY2(m_service.Log().contains(page + (audio.isEmpty() ? " mp4 file " : " mp4 file and sound ")),
                 qPrintable(m_service.Log()));
    }

    // A page with several videos: the first plays.
    void pageWithSeveralVideosGivesTheFirst()
    {
        // The first video is HLS, given by a nested <source>; the second is the plain mp4 in a src
        // attribute, so the answer shows that document order wins over the easier-to-read
        // attribute.
        m_pages.serveText("/two-videos.html",
                          QStringLiteral("<!doctype html><html><head><title>two</title></head><body>"
                                         "<video controls><source src=\"%1\"></video><video controls src=\"%2\"></video>"
                                         "</body></html>")
                              .arg(m_pages.url("/hls/index.m3u8"), m_pages.url("/media/clip.mp4"))
                              .toUtf8());
        const ParseServiceProcess::Reply reply = m_service.Ask(m_pages.url("/two-videos.html"));
        QCOMPARE(AnswerObject(reply.body).value("url").toString(), m_pages.url("/hls/index.m3u8"));
    }

    // What a site lists: the best picture up to 1080 lines with the best sound, else the best
    // file with both; never a DRM-marked format, one libmpv cannot open or a non-web address.
    void formatsAreChosenAsTheyPlay_data()
    {
        QTest::addColumn<QString>("video");  // the plugin's case
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("audio");
        QTest::newRow("separate beat joined") << "split" << "http://m.example/v1080.mp4" << "http://m.example/a128.m4a";
        QTest::newRow("above 1080 only") << "tall" << "http://m.example/v1440.mp4" << "http://m.example/a.m4a";
        QTest::newRow("joined when no sound file") << "nosound" << "http://m.example/both480.mp4" << "";
        QTest::newRow("DRM and other protocols skipped") << "drmmix" << "http://m.example/plain.mp4" << "";
        QTest::newRow("only DRM") << "drm" << "" << "";
        QTest::newRow("only other protocols") << "other" << "" << "";
        QTest::newRow("sound from a file address") << "filesound" << "http://m.example/both.mp4" << "";
    }
    void formatsAreChosenAsTheyPlay()
    {
        QFETCH(QString, video);
        QFETCH(QString, url);
        QFETCH(QString, audio);
        const ParseServiceProcess::Reply reply = m_pluginService.Ask("http://plugin.example/watch/" + video);
        // An empty expected url means nothing in the list may play, and then the reply body is
        // empty instead of a JSON object.
        if (url.isEmpty()) {
            QCOMPARE(reply.body, QByteArray());
            return;
        }
        const QJsonObject answer = AnswerObject(reply.body);
        QCOMPARE(answer.value("url").toString(), url);
        QCOMPARE(answer.value("audio").toString(), audio);
    }

    // Only the listed request headers travel, and none whose value would split a request.
    void headersAndTitleAreKeptToTheRules()
    {
        // The plugin's "hostile" case lists headers and a title that the service has to trim to
        // its rules.
        const ParseServiceProcess::Reply reply = m_pluginService.Ask("http://plugin.example/watch/hostile");
        const QJsonObject answer = AnswerObject(reply.body);
        QCOMPARE(answer.value("url").toString(), QStringLiteral("http://m.example/both.mp4"));
        const QJsonObject headers = answer.value("headers").toObject();
        QCOMPARE(headers.value("Referer").toString(), QStringLiteral("http://plugin.example/"));
        QCOMPARE(headers.value("Cookie").toString(), QStringLiteral("session=1"));
        QVERIFY(!headers.contains("X-Forwarded-For"));
        QVERIFY(!headers.contains("Origin"));  // its value held a line break
        const QString title = answer.value("title").toString();
        // The title is cut to 256 characters, and its start reads "a b c".
        QCOMPARE(title.size(), 256);
        QVERIFY(title.startsWith("a b c"));
    }

    // A cookie goes only to the host it belongs to: the one of the format that carries it, or
    // the one the site set it for. The answer's Cookie is for the host of "url" alone.
    void cookieGoesOnlyWithTheMediaHost_data()
    {
        QTest::addColumn<QString>("video");  // the plugin's case
        QTest::addColumn<QString>("cookie");  // in the answer's headers, empty for none
        QTest::newRow("the picture's own") << "cookiepicture" << "picture=1";
        QTest::newRow("the sound's, on another host") << "cookieelsewhere" << "";
        QTest::newRow("the sound's, on the picture's host") << "cookiesamehost" << "sound=1";
        QTest::newRow("set by the site for each host") << "cookiejar" << "media=1";
    }
    void cookieGoesOnlyWithTheMediaHost()
    {
        QFETCH(QString, video);
        QFETCH(QString, cookie);
        const ParseServiceProcess::Reply reply = m_pluginService.Ask("http://plugin.example/watch/" + video);
        const QJsonObject answer = AnswerObject(reply.body);
        QCOMPARE(answer.value("url").toString(), QStringLiteral("http://m.example/v720.mp4"));
        QVERIFY(!answer.value("audio").toString().isEmpty());
        const QJsonObject headers = answer.value("headers").toObject();
        QCOMPARE(headers.value("Cookie").toString(), cookie);
        // Also checked separately, so an answer carrying an empty Cookie header fails the rows
        // that expect none.
        QCOMPARE(headers.contains("Cookie"), !cookie.isEmpty());
    }

    void keptAnswerIsServedWithoutYtDlp()
    {
        const QString page = m_pages.url("/video-again.html");
        const ParseServiceProcess::Reply first = m_service.Ask(page);
        QVERIFY(first.body.contains("clip.mp4"));
        // Counted after the first ask so that only requests made by the second ask would change
        // the number.
        const int pageRequests = m_pages.requestCount("/video-again.html");
        const ParseServiceProcess::Reply again = m_service.Ask(page);
        QCOMPARE(again.body, first.body);
        QCOMPARE(m_pages.requestCount("/video-again.html"), pageRequests);
        // The " kept " log line marks an answer served from the service's store rather than from
        // yt-dlp.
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
        // A path per row keeps one row's kept answer from reaching the next row.
        const QByteArray path = "/first-" + firstTime.toLatin1() + ".html";
        const QByteArray video = VideoPage(m_pages.url("/media/clip.mp4"));
        // Held through shared_ptr so every copy of the handler counts into one place and the
        // counter outlives this function, since the route keeps the handler for later requests.
        auto served = std::make_shared<std::atomic<int>>(0);
        m_pages.route(path, [firstTime, video, served](const TestHttpServer::Request &) {
            // fetch_add returns the previous count, so only the very first request sees 0. In the
            // "500" row, the first request gets status 500 and the count becomes 1; the second ask
            // is served the video page.
            const bool first = served->fetch_add(1) == 0;
            TestHttpServer::Response response;
            response.body = video;
            if (firstTime == "plain") {
                response.body = "<!doctype html><html><body><p>no video here</p></body></html>";
            } else if (first && (firstTime == "500" || firstTime == "404")) {
                response.status = firstTime.toInt();
            } else if (first && firstTime == "cut") {
                // The body stops after 20 bytes and the connection closes, which yt-dlp sees as a
                // cut-off answer.
                response.breakOffAfter = 20;
                response.closeAtBreak = true;
            }
            return response;
        });
        const QString page = m_pages.url(QString::fromLatin1(path));
        // Every row's first ask answers empty, whether the failure is passing or lasting.
        QCOMPARE(m_service.Ask(page).body, QByteArray());
        const int readFirstTime = m_pages.requestCount(path);
        const ParseServiceProcess::Reply again = m_service.Ask(page);
        if (kept) {
            // For kept rows the second ask must not reach the page at all; in the 404 row the page
            // would now hold a video, so an unchanged count shows the stored empty answer was
            // used.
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
        // Rows that begin with a slash are paths on the page server; the others are sent exactly
        // as written.
        if (pageAddress.startsWith('/'))
            pageAddress = m_pages.url(pageAddress);
        m_pages.clearRequests();
        const ParseServiceProcess::Reply reply = m_service.Ask(pageAddress);
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.body, QByteArray());
        // The log line holds the address cut to its first 300 characters, which covers the
        // 8200-character row; shorter addresses appear whole.
        QTRY_VERIFY2(m_service.Log().contains(pageAddress.left(300) + ' ' + outcome), qPrintable(m_service.Log()));
        // Refused addresses never reach yt-dlp, so no page is fetched for them.
        if (outcome != "nothing to play")
            QCOMPARE(m_pages.requests().size(), 0);
    }

    // An address is logged as it was asked: what looks like a placeholder stays, control and
    // invisible formatting characters are escaped (a backslash doubled), and the entry is one
    // line that no address can end or forge.
    void addressIsLoggedAsItIs()
    {
        // The placeholders have no .arg, so they stay literal; the query also carries a
        // right-to-left override, an escape sequence, CR LF and a trailing backslash.
        const QString query = QStringLiteral("a=%1&b=%2&c=%3 青岚\u202egpj.exe\x1b[2J\r\nqinglan-parse: forged\\");
        const QString page = m_pages.url("/plain.html?" + query);
        const QString logged = m_pages.url("/plain.html?")
                               + QStringLiteral("a=%1&b=%2&c=%3 青岚\\u{202e}gpj.exe\\x1b[2J\\x0d\\x0aqinglan-parse: forged\\\\");
        QCOMPARE(m_service.Ask(page).status, 200);
        // The escaped address followed by a space must stand in one entry after "qinglan-parse: ".
        QTRY_VERIFY2(m_service.Log().contains("qinglan-parse: " + logged + QLatin1Char(' ')), qPrintable(m_service.Log()));
        QVERIFY(!m_service.Log().contains("\nqinglan-parse: forged"));
        // Refusals show what came as it came, too.
        const auto refused = m_service.Send("GET /getFlv.php?url=x HTTP/1.0\r\nHost: %1 %2\x7f\r\n\r\n");
        QCOMPARE(refused.status, 403);
        QTRY_VERIFY2(m_service.Log().contains("refused: Host \"%1 %2\\x7f\" is not this service"), qPrintable(m_service.Log()));
    }

    void otherPathsAreNotFound_data()
    {
        QTest::addColumn<QByteArray>("target");
        // Only the exact, case-sensitive path /getFlv.php is served: the root, a lower-case
        // spelling and a deeper path all answer 404.
        QTest::newRow("root") << QByteArray("/");
        QTest::newRow("other page") << QByteArray("/getflv.php?url=http://a.example/");
        QTest::newRow("path below") << QByteArray("/getFlv.php/x?url=http://a.example/");
    }
    void otherPathsAreNotFound()
    {
        QFETCH(QByteArray, target);
        QCOMPARE(m_service.Get(target).status, 404);
    }

    // Both asks run at the same time on their own threads through a const reference; the plain
    // page gets its own query so that an answer kept by emptyAnswers is not reused.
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
        // The lower bound is just under the three-second timeout; the upper bound leaves room for
        // yt-dlp starting and the answer coming back.
        QVERIFY2(silent.milliseconds >= 2900 && silent.milliseconds < 8000, qPrintable(QString::number(silent.milliseconds)));
        QTRY_VERIFY2(m_service.Log().contains(m_pages.url("/silent.html") + " timed out"), qPrintable(m_service.Log()));
        // A fresh address, so a working answer here shows the service still reads pages after the
        // timeout.
        const ParseServiceProcess::Reply next = m_service.Ask(m_pages.url("/video-after.html"));
        QVERIFY2(next.body.contains("clip.mp4"), next.body.constData());
    }

    void withoutGenericAnUnclaimedPageIsAnsweredAtOnce()
    {
        // Started without --generic, so nothing claims an ordinary page and the page server must
        // see no request at all.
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
        // The temporary home outlives the service, which is declared after it and so is destroyed
        // first.
        QTemporaryDir home;
        const QProcessEnvironment environment = WithPlugin(home, "from yt_dlp.extractor.common import InfoExtractor\n\n\n"
                     "class QinglanTestIE(InfoExtractor):\n"
                     "    _VALID_URL = r'https?://plugin\\.example/watch/(?P<id>\\w+)'\n\n"
                     "    def _real_extract(self, url):\n"
                     "        video_id = self._match_id(url)\n"
                     "        return {'id': video_id, 'title': video_id, 'ext': 'mp4',\n"
                     "                'url': 'http://media.example/' + video_id + '.mp4'}\n");
        ParseServiceProcess service;
        QVERIFY2(service.Start({}, environment), qPrintable(service.Log()));
        const ParseServiceProcess::Reply reply = service.Ask("http://plugin.example/watch/abc");
        QVERIFY2(reply.body.startsWith("{\"type\":\"mp4\",\"url\":\"http://media.example/abc.mp4\","), reply.body.constData());
    }

    void withoutYtDlpTheAnswerIsEmptyAndWhyIsSaidOnce()
    {
        QTemporaryDir emptyPath;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // PATH names only an empty folder, so no yt-dlp can be found and each ask is answered with
        // nothing.
        environment.insert("PATH", emptyPath.path());
        ParseServiceProcess service;
        QVERIFY2(service.Start({QStringLiteral("--generic")}, environment), qPrintable(service.Log()));
        for (const char *page : {"/video.html", "/plain.html"}) {
            const ParseServiceProcess::Reply reply = service.Ask(m_pages.url(page));
            QCOMPARE(reply.status, 200);
            QCOMPARE(reply.body, QByteArray());
        }
        // Each ask logs " no worker", yet the explanation that yt-dlp is missing, with its install
        // hint, appears only once.
        QTRY_VERIFY(service.Log().count(" no worker") >= 2);
        const QString log = service.Log();
        QCOMPARE(log.count("yt-dlp is not on the path"), 1);
        QVERIFY2(log.contains("apt install yt-dlp"), qPrintable(log));
    }

private:
    TestHttpServer m_pages;
    ParseServiceProcess m_service;
    // Declared before m_pluginService, so the plugin's folder is removed only after that service
    // has been destroyed.
    QTemporaryDir m_pluginHome;
    ParseServiceProcess m_pluginService;  // with a site extractor that lists formats by case
};

QTEST_GUILESS_MAIN(ParseServiceTests)
#include "tst_parse_service.moc"
