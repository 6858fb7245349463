// Reading a loaded file's facts without blocking, over a real mpv handle and real files:
// every reply lands in its place, an item the file lacks keeps its default, and a newer
// ask (or a cancel) makes the replies to the earlier one count for nothing.

#include "player/stream_info_request.h"
#include "tests/support/media_fixtures.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QtTest>
#include <memory>
#include <utility>
#include <mpv/client.h>

namespace {

struct MpvDeleter {
    void operator()(mpv_handle *mpv) const { mpv_terminate_destroy(mpv); }
};
using Mpv = std::unique_ptr<mpv_handle, MpvDeleter>;

// A handle with the file loaded (paused at its start, no outputs); null on failure.
Mpv LoadedMpv(const QString &path)
{
    Mpv mpv(mpv_create());
    if (!mpv)
        return {};
    const std::pair<const char *, const char *> options[] = {
        {"config", "no"}, {"vo", "null"}, {"ao", "null"}, {"pause", "yes"}, {"load-scripts", "no"},
        {"demuxer-lavf-o", "flv_full_metadata=1"}};  // as the player has it
    for (auto [name, value] : options)
        mpv_set_option_string(mpv.get(), name, value);
    if (mpv_initialize(mpv.get()) < 0)
        return {};
    const QByteArray file = path.toUtf8();
    const char *command[] = {"loadfile", file.constData(), nullptr};
    if (mpv_command(mpv.get(), command) < 0)
        return {};
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000) {
        const mpv_event *event = mpv_wait_event(mpv.get(), 0.1);
        if (event->event_id == MPV_EVENT_FILE_LOADED)
            return mpv;
        if (event->event_id == MPV_EVENT_END_FILE)
            return {};
    }
    return {};
}

// Feeds every event to request until none has come for a while. Returns, for each reply
// that completed an ask, its place among all the replies that came (1 for the first).
QList<int> Drain(mpv_handle *mpv, StreamInfoRequest &request)
{
    QList<int> completedAt;
    int replies = 0;
    for (;;) {
        const mpv_event *event = mpv_wait_event(mpv, 1);
        if (event->event_id == MPV_EVENT_NONE)
            return completedAt;
        if (event->event_id == MPV_EVENT_GET_PROPERTY_REPLY)
            ++replies;
        if (request.take(*event))
            completedAt << replies;
    }
}

constexpr int ItemsAsked = 7;

QString AudioOnlyFile()
{
    return MediaFixtures::Make(QStringLiteral("tone-5s.m4a"), 5,
                               {"-vn", "-c:a", "aac", "-b:a", "64k", "-f", "ipod"});
}

}  // namespace

class StreamInfoRequestTest : public QObject {
    Q_OBJECT

private slots:
    void repliesFillTheInfo_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("declared");
        QTest::addColumn<qint64>("width");
        QTest::newRow("flv declares its duration") << MediaFixtures::Flv() << "flv" << "5" << qint64(320);
        QTest::newRow("mp4") << MediaFixtures::Mp4() << "mp4" << "" << qint64(320);
        QTest::newRow("no picture: no size") << AudioOnlyFile() << "mp4" << "" << qint64(0);
    }

    void repliesFillTheInfo()
    {
        QFETCH(QString, path);
        QFETCH(QString, format);
        QFETCH(QString, declared);
        QFETCH(qint64, width);
        QVERIFY(!path.isEmpty());
        Mpv mpv = LoadedMpv(path);
        QVERIFY(mpv);

        StreamInfoRequest request;
        request.ask(mpv.get());
        QVERIFY(request.pending());
        QCOMPARE(Drain(mpv.get(), request), QList<int>{ItemsAsked});
        QVERIFY(!request.pending());

        const StreamInfo &info = request.info();
        QVERIFY2(qAbs(info.duration - 5) < 0.2, qPrintable(QString::number(info.duration)));
        QCOMPARE(info.fileSize, QFileInfo(path).size());
        QVERIFY(info.fileFormat.contains(format));
        QCOMPARE(info.declaredDuration.left(1), declared);
        QCOMPARE(info.width, width);
        QCOMPARE(info.height, width ? qint64(240) : qint64(0));
    }

    void newerAskOutdatesTheEarlierReplies()
    {
        Mpv mpv = LoadedMpv(MediaFixtures::Flv());
        QVERIFY(mpv);
        StreamInfoRequest request;
        request.ask(mpv.get());
        request.ask(mpv.get());
        // Only the second ask completes, with the last of its own replies.
        QCOMPARE(Drain(mpv.get(), request), QList<int>{2 * ItemsAsked});
        QCOMPARE(request.info().height, qint64(240));
        QCOMPARE(request.info().fileFormat, QStringLiteral("flv"));
    }

    void cancelledAskCompletesNothing()
    {
        Mpv mpv = LoadedMpv(MediaFixtures::Flv());
        QVERIFY(mpv);
        StreamInfoRequest request;
        request.ask(mpv.get());
        request.cancel();
        QVERIFY(!request.pending());
        QCOMPARE(Drain(mpv.get(), request), QList<int>{});
        QCOMPARE(request.info().fileSize, qint64(0));
    }

    void noHandleAsksNothing()
    {
        StreamInfoRequest request;
        request.ask(nullptr);
        QVERIFY(!request.pending());
        QCOMPARE(request.info().duration, -1.0);
    }
};

QTEST_GUILESS_MAIN(StreamInfoRequestTest)
#include "tst_stream_info_request.moc"
