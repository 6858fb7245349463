// Time from request to answer of qinglan-parse: a page no extractor claims (median of 50),
// and a loopback page with an HTML5 video through the generic extractor (median of 10),
// beside "yt-dlp -J" run as a command on the same page in the same run.

#include "tests/support/media_fixtures.h"
#include "tests/support/parse_service_process.h"
#include "tests/support/test_http_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Serves a made MP4 clip and a page holding it from a local HTTP server, starts two parse
// services, and times each against that server. The plain service answers 50 distinct addresses no
// extractor claims. The generic one answers 10 video pages, and after each answer "yt-dlp -J" runs
// on the same page. Each service gets one uncounted warm-up question first. A missing clip in an
// answer or a failing yt-dlp ends the run with 1.
constexpr int UnclaimedRuns = 50;
constexpr int VideoRuns = 10;

// Sorts its copy; an even count averages the two middle values, so the 10 video runs give the mean
// of the 5th and 6th fastest. Both callers' vectors hold 50 or 10 values.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString clip = MediaFixtures::Mp4(5);
    if (clip.isEmpty()) {
        std::fprintf(stderr, "ffmpeg could not make the clip\n");
        return 1;
    }
    TestHttpServer pages;
    pages.serveFile("/media/clip.mp4", clip, "video/mp4");
    // The page every other address gets: an HTML5 video whose src is the served clip's absolute
    // address.
    pages.route("", [&pages](const TestHttpServer::Request &) {
        TestHttpServer::Response response;
        response.body = QStringLiteral("<!doctype html><html><body><video controls src=\"%1\"></video></body></html>")
                            .arg(pages.url("/media/clip.mp4"))
                            .toUtf8();
        return response;
    });

    ParseServiceProcess plain;
    ParseServiceProcess generic;
    // The plain service gets no options, so nothing claims the pages. The generic one needs
    // --allow-loopback-pages because the pages sit on the loopback server.
    if (!plain.Start({}) || !generic.Start({QStringLiteral("--generic"), QStringLiteral("--allow-loopback-pages")})) {
        std::fprintf(stderr, "qinglan-parse did not start: %s\n", qPrintable(plain.Log() + generic.Log()));
        return 1;
    }

    // A distinct address each time, so no answer is served from the service's memory.
    std::vector<double> unclaimed;
    plain.Ask(pages.url("/warm-up.html"));
    for (int i = 0; i < UnclaimedRuns; ++i)
        unclaimed.push_back(static_cast<double>(plain.Ask(pages.url(QStringLiteral("/page/%1.html").arg(i))).milliseconds));

    std::vector<double> service;
    std::vector<double> command;
    generic.Ask(pages.url("/video.html?warm-up"));
    for (int i = 0; i < VideoRuns; ++i) {
        const QString page = pages.url(QStringLiteral("/video.html?run=%1").arg(i));
        const ParseServiceProcess::Reply reply = generic.Ask(page);
        // An answer without the clip would time a failed lookup as if it had worked.
        if (!reply.body.contains("clip.mp4")) {
            std::fprintf(stderr, "no clip in the answer for %s: %s\n", qPrintable(page), reply.body.constData());
            return 1;
        }
        service.push_back(static_cast<double>(reply.milliseconds));

        // The clock covers the whole command, process start included; a run past 60 s or a
        // non-zero exit fails.
        QElapsedTimer clock;
        clock.start();
        QProcess ytDlp;
        ytDlp.start(QStringLiteral("yt-dlp"), {QStringLiteral("-J"), QStringLiteral("--no-warnings"), page});
        if (!ytDlp.waitForFinished(60000) || ytDlp.exitCode() != 0) {
            std::fprintf(stderr, "yt-dlp -J failed on %s\n", qPrintable(page));
            return 1;
        }
        command.push_back(static_cast<double>(clock.elapsed()));
    }

    const double videoMedian = Median(service);
    const double commandMedian = Median(command);
    std::printf("page no extractor claims, request to answer: median %.1f ms of %d (goal: under 20 ms)\n",
                Median(unclaimed), UnclaimedRuns);
    std::printf("loopback video page, --generic:              median %.1f ms of %d\n", videoMedian, VideoRuns);
    std::printf("yt-dlp -J on the same page (anchor):         median %.1f ms of %d\n", commandMedian, VideoRuns);
    // The goal is met at 0.5 or below, e.g. 40 ms beside 100 ms gives 0.40x; the exit code stays 0
    // either way.
    std::printf("service / command: %.2fx (goal: at most 0.5x)\n", videoMedian / commandMedian);
    return 0;
}
