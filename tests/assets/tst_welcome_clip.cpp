/*
 * Checks the welcome clip that ships with the program. DefaultVideoUrl must name the copy beside
 * the executable, and that copy must match the committed source byte for byte. ffprobe must find
 * five to six seconds of h264 picture near 16:10 and aac sound. The clip must not be a compiled-in
 * resource, and WelcomeClipPath must prefer the program's folder to the install share folder.
 * Probe, Contents and Touch are small helpers for reading media, reading bytes and making empty
 * files under a temporary prefix.
 */
#include "assets/builtin_addresses.h"
#include "assets/welcome_clip.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// ffprobe's view of a media file: the container and its streams.
QJsonObject Probe(const QString &path)
{
    QProcess ffprobe;
    // Runs ffprobe from the PATH and asks, as JSON, only for the container's duration and each
    // stream's type, codec, size and duration.
    ffprobe.start(QStringLiteral("ffprobe"),
                  {"-v", "error", "-show_entries",
                   "format=duration:stream=codec_type,codec_name,width,height,duration", "-of", "json",
                   path});
    // A run that does not finish within 30 s, or that exits nonzero, gives an empty object, which
    // the caller tests with isEmpty.
    if (!ffprobe.waitForFinished(30000) || ffprobe.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(ffprobe.readAllStandardOutput()).object();
}

// Reads the whole file, or gives an empty array if it cannot be opened, so a missing committed
// source fails the isEmpty check instead of matching a missing copy.
QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes the parent folders first, then creates an empty file; the result is true only if both
// steps succeed.
bool Touch(const QString &path)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly);
}

}  // namespace

class WelcomeClipTest : public QObject {
    Q_OBJECT

private slots:
    void defaultVideoIsTheClipBesideTheProgram()
    {
        const QString beside =
            QCoreApplication::applicationDirPath() + QStringLiteral("/qinglan-welcome.mp4");
        // An exact string comparison, so the result must be this plain absolute path and not a
        // file: URL.
        QCOMPARE(BuiltinAddresses::DefaultVideoUrl(), beside);
        QVERIFY(QFileInfo(beside).isAbsolute());
        // The committed clip, not a stale copy.
        const QByteArray committed = Contents(QStringLiteral(QINGLAN_WELCOME_CLIP_SOURCE));
        QVERIFY(!committed.isEmpty());
        QCOMPARE(Contents(beside), committed);
    }

    void clipIsAFewSecondsOfPictureAndSound()
    {
        const QString clip = BuiltinAddresses::DefaultVideoUrl();
        QVERIFY2(QFileInfo(clip).size() < 500 * 1024, "small enough to ship with the program");
        const QJsonObject probe = Probe(clip);
        QVERIFY2(!probe.isEmpty(), "ffprobe reads the clip");
        // Five whole seconds: the status line shows 00:05.
        const double duration =
            probe[QStringLiteral("format")][QStringLiteral("duration")].toString().toDouble();
        QVERIFY2(duration >= 5.0 && duration < 6.0, qPrintable(QString::number(duration)));

        QStringList kinds;
        for (const QJsonValue &stream : probe[QStringLiteral("streams")].toArray()) {
            const QString kind = stream[QStringLiteral("codec_type")].toString();
            const QString codec = stream[QStringLiteral("codec_name")].toString();
            kinds << kind;
            // Every stream must last at least 4.9 s, so neither the sound nor the picture ends
            // early.
            QVERIFY(stream[QStringLiteral("duration")].toString().toDouble() >= 4.9);
            if (kind == QLatin1String("video")) {
                QCOMPARE(codec, QStringLiteral("h264"));
                // The video area's shape, as the logo: 16:10 give or take a pixel.
                const int width = stream[QStringLiteral("width")].toInt();
                const int height = stream[QStringLiteral("height")].toInt();
                QVERIFY(width >= 320 && height > 0);
                // 681/426 is about 1.599; for example, 640x400 gives 1.6, which is within the 0.01
                // allowed.
                QVERIFY(qAbs(double(width) / height - 681.0 / 426) < 0.01);
            } else {
                QCOMPARE(codec, QStringLiteral("aac"));
            }
        }
        kinds.sort();
        // Sorting makes stream order irrelevant, and the exact list allows one audio and one video
        // stream and nothing more.
        QCOMPARE(kinds, (QStringList{"audio", "video"}));
    }

    // Not compiled in: the program would carry it twice, and libmpv cannot open qrc: paths.
    void clipIsNoResource()
    {
        // The logo's presence shows the resources are compiled in at all, so the clip's absence is
        // meaningful.
        QVERIFY(QFile::exists(QStringLiteral(":/assets/logo/logo.gif")));
        QVERIFY(!QFile::exists(QStringLiteral(":/assets/welcome/qinglan-welcome.mp4")));
    }

    void clipIsFoundBesideTheProgramThenWhereInstalled_data()
    {
        QTest::addColumn<QStringList>("present");  // relative to a prefix; the program is in bin
        QTest::addColumn<QString>("found");
        const QString beside = QStringLiteral("bin/qinglan-welcome.mp4");
        const QString installed = QStringLiteral("share/qinglan-player/qinglan-welcome.mp4");
        QTest::newRow("beside") << QStringList{beside} << beside;
        QTest::newRow("installed") << QStringList{installed} << installed;
        QTest::newRow("both: beside wins") << QStringList{beside, installed} << beside;
        // With neither file present, the path beside the program is still returned rather than an
        // empty string.
        QTest::newRow("neither: beside, not found") << QStringList{} << beside;
    }

    void clipIsFoundBesideTheProgramThenWhereInstalled()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, found);
        QTemporaryDir prefix;
        QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
        for (const QString &file : present)
            QVERIFY(Touch(prefix.filePath(file)));
        QCOMPARE(WelcomeClipPath(prefix.filePath(QStringLiteral("bin"))), prefix.filePath(found));
    }
};

QTEST_GUILESS_MAIN(WelcomeClipTest)
#include "tst_welcome_clip.moc"
