// Per kind of video page (progressive file, HLS, segmented DASH, separate picture and sound
// files): the time from a link's resolution to the player's first picture, the page resolved
// for the first time (a fresh address each run) by the real service with --generic, beside
// mpv opening the same page through its own yt-dlp hook in the same run.

#include "bench/player/bench_player_window.h"
#include "bench/player/mpv_cli_run.h"
#include "player/media_extras.h"
#include "player/open_with_extras.h"
#include "tests/support/media_fixtures.h"
#include "tests/support/parse_service_process.h"
#include "tests/support/test_http_server.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <memory>

namespace {

constexpr int Runs = 5;

void ServeFolder(TestHttpServer &server, const QString &name, const QString &folder)
{
    for (const QString &file : QDir(folder).entryList(QDir::Files))
        server.serveFile(QStringLiteral("/%1/%2").arg(name, file).toUtf8(), folder + '/' + file);
}

// The service's answer played as the site browser plays it; milliseconds from the question
// to State 1 (playing with a full buffer), -1 on failure.
double OursMilliseconds(const ParseServiceProcess &service, const QString &page)
{
    QElapsedTimer clock;
    clock.start();
    const QJsonObject answer = QJsonDocument::fromJson(service.Ask(page).body).object();
    const QString address = answer.value("url").toString();
    if (address.isEmpty())
        return -1;
    MediaExtras extras;
    extras.soundAddress = answer.value("audio").toString();
    const QJsonObject headers = answer.value("headers").toObject();
    for (auto it = headers.begin(); it != headers.end(); ++it)
        extras.headers.append({it.key().toUtf8(), it.value().toString().toUtf8()});
    auto player = std::make_unique<BenchPlayerWindow>();
    OpenWithExtras(player->host(), address, extras);
    return player->waitForState(1) < 0 ? -1 : clock.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString clip = MediaFixtures::Mp4(10), hls = MediaFixtures::Hls(10), dash = MediaFixtures::Dash(10),
                  split = MediaFixtures::SplitDash(10);
    if (clip.isEmpty() || hls.isEmpty() || dash.isEmpty() || split.isEmpty()) {
        std::fprintf(stderr, "ffmpeg could not make the media\n");
        return 1;
    }
    TestHttpServer pages;
    pages.serveFile("/media/clip.mp4", clip, "video/mp4");
    ServeFolder(pages, "hls", hls);
    ServeFolder(pages, "dash", dash);
    ServeFolder(pages, "split", split);
    // "/<kind>.html?run=N": a page whose <video> holds the kind's media.
    const QList<QPair<QString, QString>> kinds{{"progressive", "/media/clip.mp4"},
                                               {"hls", "/hls/index.m3u8"},
                                               {"dash", "/dash/manifest.mpd"},
                                               {"split", "/split/manifest.mpd"}};
    for (const auto &[kind, media] : kinds)
        pages.serveText(QStringLiteral("/%1.html").arg(kind).toUtf8(),
                        QStringLiteral("<!doctype html><html><head><title>%1</title></head><body>"
                                       "<video controls><source src=\"%2\"></video></body></html>")
                            .arg(kind, pages.url(media))
                            .toUtf8());
    ParseServiceProcess service;
    if (!service.Start({QStringLiteral("--generic"), QStringLiteral("--allow-loopback-pages")})) {
        std::fprintf(stderr, "qinglan-parse did not start: %s\n", qPrintable(service.Log()));
        return 1;
    }
    service.Ask(pages.url("/progressive.html?warm-up"));

    std::printf("page to first picture, first resolution included (median of %d)\n", Runs);
    std::printf("ours: service + player to State 1; mpv: mpv <page> with its yt-dlp hook to its first playback restart\n");
    std::printf("%-12s %12s %12s %8s\n", "page kind", "ours ms", "mpv ms", "ratio");
    const QStringList mpvOptions{QStringLiteral("--ytdl-raw-options=force-generic-extractor=")};
    int run = 0;
    for (const auto &[kind, media] : kinds) {
        QList<double> ours, mpv;
        for (int i = 0; i < Runs; ++i) {
            ours << OursMilliseconds(service, pages.url(QStringLiteral("/%1.html?run=%2").arg(kind).arg(++run)));
            mpv << MpvCli::StartMilliseconds(pages.url(QStringLiteral("/%1.html?run=%2").arg(kind).arg(++run)), mpvOptions);
        }
        const double oursMedian = Median(ours), mpvMedian = Median(mpv);
        std::printf("%-12s %12.1f %12.1f %8.2f (goal: at most 0.5)\n", qPrintable(kind), oursMedian, mpvMedian,
                    mpvMedian > 0 ? oursMedian / mpvMedian : 0.0);
        std::fflush(stdout);
    }
    return 0;
}
