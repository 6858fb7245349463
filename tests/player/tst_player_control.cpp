// The player control running movies: replies to outside calls, movie variables, files
// that are no movie, pictures, and movies fetched over HTTP.

#include "platform/ax_host.h"
#include "player/flash_control.h"
#include "player/player_control.h"
#include "test_movies.h"
#include "../support/test_http_server.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

namespace {

// Builds a request with single-quoted attributes and no arguments.
QString Invoke(const QString &name)
{
    return QStringLiteral("<invoke name='%1' returntype='xml'></invoke>").arg(name);
}

// A picture made with ffmpeg (animated GIF, PNG), of one colour per frame.
QString MakePicture(const QString &dir, const QString &name, const QString &colours)
{
    const QString path = QDir(dir).filePath(name);
    QStringList args{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")};
    for (const QString &colour : colours.split(u','))
        args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
             << QStringLiteral("color=c=%1:s=64x48:d=0.2:r=5").arg(colour);
    // Counts the inputs as the commas plus one. For example, "red,blue" gives 2 and the filter
    // "[0:v][1:v]concat=n=2:v=1[v]".
    const int inputs = int(colours.count(u',')) + 1;
    QString concat;
    for (int i = 0; i < inputs; ++i)
        concat += QStringLiteral("[%1:v]").arg(i);
    args << QStringLiteral("-filter_complex") << concat + QStringLiteral("concat=n=%1:v=1[v]").arg(inputs)
         << QStringLiteral("-map") << QStringLiteral("[v]");
    // A PNG keeps only the first frame.
    if (name.endsWith(QStringLiteral(".png")))
        args << QStringLiteral("-frames:v") << QStringLiteral("1");
    args << path;
    // An empty path tells the caller that ffmpeg failed or could not be started.
    return QProcess::execute(QStringLiteral("ffmpeg"), args) == 0 ? path : QString();
}

// The GIF palette ffmpeg makes shifts the colours a little.
bool IsReddish(QRgb pixel)
{
    // Loose thresholds, so the palette shift of a GIF or PNG made by ffmpeg still counts as red.
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QObject *watched) { watched->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        // Returning false lets the paint event still reach the widget, so counting does not change
        // what is drawn.
        return false;
    }
};

enum class OutOfSight { Minimised, Hidden, Collapsed, Covered };

}  // namespace

// The declaration is needed so OutOfSight can be a QTest data column.
Q_DECLARE_METATYPE(OutOfSight)

class PlayerControlTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QWidget m_window;
    // The control is shared by the slots, which run in order, so the bridge movie loaded in
    // initTestCase serves the reply and variable tests.
    FlashControl m_control;

private slots:
    void initTestCase()
    {
        m_window.resize(400, 300);
        m_window.show();
        QVERIFY(m_control.Create(&m_window, 0, 0, 400, 300));
        const QString movie = TestMovies::WriteFile(m_dir.path(), QStringLiteral("bridge.qml"),
                                                    TestMovies::BridgeMovie());
        QVERIFY(m_control.SetMovie(movie));
        // Ready state 4 right after SetMovie shows that a local movie is loaded by the time the
        // call returns.
        QCOMPARE(m_control.GetReadyState(), 4);
    }

    void replyForms_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("reply");
        // The markup characters in the returned string come back as entities.
        QTest::newRow("string, escaped") << Invoke("text") << "<string>a&lt;&amp;&gt;b</string>";
        QTest::newRow("number") << Invoke("number") << "<number>12.5</number>";
        QTest::newRow("undefined") << Invoke("nothing") << "<undefined/>";
        QTest::newRow("null") << Invoke("empty") << "<null/>";
        QTest::newRow("true") << Invoke("yes") << "<true/>";
        QTest::newRow("false") << Invoke("no") << "<false/>";
        // The movie registers this name twice, and the reply comes from the later registration.
        QTest::newRow("later registration wins") << Invoke("replaced") << "<string>new</string>";
        // The stage matches the 400 × 300 size given in initTestCase. rootFillsTheControl resizes
        // the control but puts that size back.
        QTest::newRow("stage is the control's size") << Invoke("stage") << "<string>400x300</string>";
        // Double-quoted attributes are accepted too. Entities in arguments are decoded and
        // re-escaped in the reply, and the number 3 is written without a fraction.
        QTest::newRow("string and number arguments")
            << "<invoke name=\"echo\" returntype=\"xml\"><arguments><string>x&amp;y</string>"
               "<number>3</number></arguments></invoke>"
            << "<string>x&amp;y|3</string>";
        QTest::newRow("constant arguments")
            << "<invoke name='echo' returntype='xml'><arguments><true/><null/></arguments></invoke>"
            << "<string>true|null</string>";
        // echo joins two arguments, and a missing one shows as undefined.
        QTest::newRow("missing arguments are undefined")
            << "<invoke name='echo' returntype='xml'><arguments><false/></arguments></invoke>"
            << "<string>false|undefined</string>";
        // Every failure below, whether an unknown or throwing function or a malformed request,
        // replies with an empty string rather than an error reply.
        QTest::newRow("unknown function") << Invoke("nosuch") << "";
        QTest::newRow("function that throws") << Invoke("throws") << "";
        QTest::newRow("unclosed invoke") << "<invoke name='text' returntype='xml'>" << "";
        QTest::newRow("not xml") << "qbfzt" << "";
        QTest::newRow("other root element") << "<call name='text'/>" << "";
        QTest::newRow("no name") << "<invoke returntype='xml'></invoke>" << "";
        QTest::newRow("unknown argument type")
            << "<invoke name='echo'><arguments><date>1</date></arguments></invoke>" << "";
        QTest::newRow("number argument that is no number")
            << "<invoke name='echo'><arguments><number>abc</number></arguments></invoke>" << "";
        QTest::newRow("empty request") << "" << "";
    }

    void replyForms()
    {
        QFETCH(QString, request);
        QFETCH(QString, reply);
        QCOMPARE(m_control.CallFunction(request), reply);
    }

    void commandSetterRunsOnEveryAssignment()
    {
        const QString before = m_control.CallFunction(Invoke("calls"));
        // Strips the 8-character "<string>" and the 9-character "</string>". For example,
        // "<string>4</string>" has size 18, so mid(8, 1) gives "4".
        const int calls = before.mid(8, before.size() - 17).toInt();
        for (int i = 0; i < 3; ++i)
            QVERIFY(m_control.SetVariable(QStringLiteral("command"), QStringLiteral("same")));
        QCOMPARE(m_control.CallFunction(Invoke("calls")),
                 QStringLiteral("<string>%1</string>").arg(calls + 3));
        QCOMPARE(m_control.CallFunction(Invoke("last")), QStringLiteral("<string>same</string>"));
        // The command is handed to the setter and does not read back as a stored value.
        QCOMPARE(m_control.GetVariable(QStringLiteral("command")), QString());
    }

    void plainVariablesReadBack()
    {
        QCOMPARE(m_control.GetVariable(QStringLiteral("flavour")), QString());
        // A non-ASCII value reads back unchanged.
        QVERIFY(m_control.SetVariable(QStringLiteral("flavour"), QStringLiteral("青兰")));
        QCOMPARE(m_control.GetVariable(QStringLiteral("flavour")), QStringLiteral("青兰"));
    }

    void rootPropertyTakesItsVariable()
    {
        // For a loaded movie, GetObject gives the PlayerControl whose root item carries the
        // movie's properties.
        auto *player = qobject_cast<PlayerControl *>(m_control.GetObject());
        QVERIFY(m_control.SetVariable(QStringLiteral("title"), QStringLiteral("renamed")));
        QCOMPARE(player->rootItem()->property("title").toString(), QStringLiteral("renamed"));
        QCOMPARE(m_control.GetVariable(QStringLiteral("title")), QStringLiteral("renamed"));
    }

    void rootFillsTheControl()
    {
        auto *player = qobject_cast<PlayerControl *>(m_control.GetObject());
        m_control.Move(10, 10, 200, 150);
        // The root item follows the new size after the call returns, hence QTRY. Its height is
        // then checked directly.
        QTRY_COMPARE(player->rootItem()->width(), 200.0);
        QCOMPARE(player->rootItem()->height(), 150.0);
        // As the comparisons show, index 8 gives the width and 9 the height, both for "/" and for
        // "_root". An unknown path gives an empty string.
        QCOMPARE(m_control.TGetPropertyNum(QStringLiteral("/"), 8), 200.0);
        QCOMPARE(m_control.TGetProperty(QStringLiteral("_root"), 9), QStringLiteral("150"));
        QCOMPARE(m_control.TGetProperty(QStringLiteral("/nosuch"), 8), QString());
        // Puts back the size the stage row and later tests rely on.
        m_control.Move(0, 0, 400, 300);
    }

    void fileThatIsNoMovieLeavesEveryQueryEmpty_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("plain text") << QByteArray("this is no movie at all");
        // A QML document cut off in the middle, which cannot be parsed.
        QTest::newRow("broken document") << QByteArray("import QtQuick\nRectangle { width: ");
        // A valid document whose root is not an item.
        QTest::newRow("root is no item") << QByteArray("import QtQml\nQtObject { property int x: 1 }");
        QTest::newRow("empty file") << QByteArray();
    }

    void fileThatIsNoMovieLeavesEveryQueryEmpty()
    {
        QFETCH(QByteArray, bytes);
        QWidget window;
        FlashControl control;
        // The test uses its own control, so the shared one keeps its loaded movie.
        QVERIFY(control.Create(&window, 0, 0, 100, 100));
        const QString path = TestMovies::WriteFile(m_dir.path(), QStringLiteral("nomovie.qml"), bytes);
        QVERIFY(control.SetMovie(path));
        // The movie path is kept even though nothing could be loaded from it.
        QCOMPARE(control.GetMovie(), path);
        QCOMPARE(control.GetReadyState(), 0);
        QCOMPARE(control.GetTotalFrames(), 0);
        QCOMPARE(control.PercentLoaded(), 0);
        QVERIFY(!control.IsPlaying());
        QVERIFY(!control.FrameLoaded(0));
        QCOMPARE(control.CallFunction(Invoke("qbfzt")), QString());
        QCOMPARE(control.GetVariable(QStringLiteral("filename")), QString());
        // With no movie, setting a variable fails.
        QVERIFY(!control.SetVariable(QStringLiteral("flvurl"), QStringLiteral("x")));
        QCOMPARE(control.TGetProperty(QStringLiteral("/"), 8), QString());
    }

    void movieMayBeDeletedRightAfterLoading()
    {
        QWidget window;
        FlashControl control;
        QVERIFY(control.Create(&window, 0, 0, 100, 100));
        const QString path = TestMovies::WriteFile(m_dir.path(), QStringLiteral("gone.qml"),
                                                   TestMovies::BridgeMovie());
        QVERIFY(control.SetMovie(path));
        // Calls keep working after the file is gone, so the movie no longer depends on the file
        // once SetMovie has returned.
        QVERIFY(QFile::remove(path));
        QCOMPARE(control.CallFunction(Invoke("text")), QStringLiteral("<string>a&lt;&amp;&gt;b</string>"));
    }

    void resourceMovieLoads()
    {
        QWidget window;
        FlashControl control;
        QVERIFY(control.Create(&window, 0, 0, 100, 100));
        QVERIFY(control.SetMovie(QStringLiteral("qrc:/assets/movie/player_movie.qml")));
        QCOMPARE(control.GetReadyState(), 4);
        QCOMPARE(control.GetTotalFrames(), 1);
    }

    void pictureIsShownScaledIntoTheControl()
    {
        const QString png = MakePicture(m_dir.path(), QStringLiteral("red.png"), QStringLiteral("red"));
        QVERIFY2(!png.isEmpty(), "ffmpeg could not make the picture");
        QWidget window;
        window.resize(300, 200);
        FlashControl control;
        QVERIFY(control.Create(&window, 0, 0, 300, 200));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(control.SetMovie(png));
        // A still picture counts as fully loaded too.
        QCOMPARE(control.GetReadyState(), 4);

        // 64 x 48 shown whole in 300 x 200: 266 x 200, centred, black at the sides.
        QImage shot = control.HostWindow()->grab().toImage();
        QVERIFY(IsReddish(shot.pixel(150, 100)));
        // 200/48 makes the picture about 266 wide, centred with about 17 pixels of black on each
        // side, so x = 20 lies inside the picture and x = 5 in the margin.
        QVERIFY(IsReddish(shot.pixel(20, 5)));
        QCOMPARE(shot.pixel(5, 100), qRgb(0, 0, 0));

        QVERIFY(control.SetScale(QStringLiteral("ExactFit")));
        shot = control.HostWindow()->grab().toImage();
        // ExactFit stretches the picture over the whole width, so x = 2 is red as well.
        QVERIFY(IsReddish(shot.pixel(2, 100)));
    }

    void builtInLogoIsShown()
    {
        if (!QFile::exists(QStringLiteral(":/assets/logo/logo.gif")))
            QSKIP("the program's logo is not among the assets");
        QWidget window;
        FlashControl control;
        QVERIFY(control.Create(&window, 0, 0, 200, 150));
        QVERIFY(control.SetMovie(QStringLiteral("qrc:/assets/logo/logo.gif")));
        QCOMPARE(control.GetReadyState(), 4);
        QVERIFY(control.GetTotalFrames() >= 1);
    }

    void animatedPictureFromTheNetworkPlays()
    {
        const QString gif = MakePicture(m_dir.path(), QStringLiteral("anim.gif"),
                                        QStringLiteral("red,blue"));
        QVERIFY2(!gif.isEmpty(), "ffmpeg could not make the picture");
        TestHttpServer server;
        // The red-then-blue GIF is served by a local HTTP server.
        server.serveFile("/logo.gif", gif, "image/gif");
        QWidget window;
        window.resize(64, 48);
        FlashControl control;
        QVERIFY(control.Create(&window, 0, 0, 64, 48));
        window.show();
        QVERIFY(control.SetMovie(server.url(QStringLiteral("/logo.gif"))));
        // Fetching over the network completes later, so the ready state is polled.
        QTRY_COMPARE(control.GetReadyState(), 4);
        QVERIFY(control.GetTotalFrames() > 1);
        QVERIFY(control.IsPlaying());

        bool sawRed = false, sawBlue = false;
        // The flags outlive each retry, so red and blue each need to be seen only once within the
        // ten seconds, in either order.
        QTRY_VERIFY_WITH_TIMEOUT((([&] {
            const QRgb pixel = control.HostWindow()->grab().toImage().pixel(32, 24);
            sawRed = sawRed || IsReddish(pixel);
            sawBlue = sawBlue || (qBlue(pixel) > 150 && qRed(pixel) < 60);
            return sawRed && sawBlue;
        })()), 10000);

        QVERIFY(control.SetPlaying(false));
        QVERIFY(!control.IsPlaying());
    }

    // The logo over the video area moves only while it can be seen: with its window
    // minimised, hidden or covered whole by another, or the control collapsed, it neither
    // repaints nor steps on; back in sight it moves again from the frame it stood on.
    void animatedPictureRestsOutOfSight_data()
    {
        QTest::addColumn<OutOfSight>("how");
        QTest::newRow("window minimised") << OutOfSight::Minimised;
        QTest::newRow("window hidden") << OutOfSight::Hidden;
        QTest::newRow("control collapsed") << OutOfSight::Collapsed;
        QTest::newRow("window covered by another") << OutOfSight::Covered;
    }
    void animatedPictureRestsOutOfSight()
    {
        QFETCH(OutOfSight, how);
        if (!QFile::exists(QStringLiteral(":/assets/logo/logo.gif")))
            QSKIP("the program's logo is not among the assets");
        QWidget window;
        window.resize(340, 220);
        FlashControl control;
        QVERIFY(control.Create(&window, 0, 0, 340, 220));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(control.SetMovie(QStringLiteral("qrc:/assets/logo/logo.gif")));
        // For a picture, GetObject gives the widget that draws it, so its paint events can be
        // counted.
        auto *shown = qobject_cast<QWidget *>(control.GetObject());
        QVERIFY(shown);
        PaintCounter paints(shown);
        // At least three paints show the logo is animating before it is taken out of sight.
        QTRY_VERIFY(paints.count >= 3);

        QWidget cover;
        // The cover is 20 larger on every side than the window and bypasses the window manager, so
        // on X11 it is placed exactly over the window.
        cover.setWindowFlag(Qt::X11BypassWindowManagerHint);
        cover.setGeometry(window.geometry().adjusted(-20, -20, 20, 20));
        switch (how) {
        case OutOfSight::Minimised:
            window.showMinimized();
            break;
        case OutOfSight::Hidden:
            window.hide();
            break;
        case OutOfSight::Collapsed:
            // A zero size collapses the control while its window stays shown.
            control.Move(0, 0, 0, 0);
            break;
        case OutOfSight::Covered:
            cover.show();
            QVERIFY(QTest::qWaitForWindowExposed(&cover));
            break;
        }
        QTest::qWait(150);  // a frame already on its way is drawn
        const int stood = control.CurrentFrame();
        // Paints counted before this point belong to the time the logo was still in sight.
        paints.count = 0;
        QTest::qWait(600);  // more than eight frames of the logo
        QCOMPARE(paints.count, 0);
        QCOMPARE(control.CurrentFrame(), stood);
        // The control still reports playing while out of sight; it only rests.
        QVERIFY(control.IsPlaying());

        // Each way of going out of sight is undone in its own matching way.
        if (how == OutOfSight::Collapsed)
            control.Move(0, 0, 340, 220);
        else if (how == OutOfSight::Covered)
            cover.hide();
        else
            window.showNormal();
        QTRY_VERIFY(paints.count >= 3);
        // Showing three new paints and a changed frame proves the animation moves again once back
        // in sight.
        QTRY_VERIFY(control.CurrentFrame() != stood);
    }

    void movieFromTheNetworkLoads()
    {
        TestHttpServer server;
        server.serveText("/movie.qml", TestMovies::BridgeMovie(), "text/plain");
        QWidget window;
        FlashControl control;
        QVERIFY(control.Create(&window, 0, 0, 100, 100));
        QVERIFY(control.SetMovie(server.url(QStringLiteral("/movie.qml"))));
        // A movie fetched over HTTP is ready only after the download, so the ready state is
        // polled.
        QTRY_COMPARE(control.GetReadyState(), 4);
        QCOMPARE(control.CallFunction(Invoke("yes")), QStringLiteral("<true/>"));
    }

    void missingNetworkMovieLeavesTheControlEmpty()
    {
        TestHttpServer server;
        QWidget window;
        FlashControl control;
        QVERIFY(control.Create(&window, 0, 0, 100, 100));
        QVERIFY(control.SetMovie(server.url(QStringLiteral("/missing.qml"))));
        // One request shows the fetch reached the server. The wait that follows gives the failed
        // reply time to be handled.
        QTRY_COMPARE(server.requestCount("/missing.qml"), 1);
        QTest::qWait(200);
        QCOMPARE(control.GetReadyState(), 0);
        QCOMPARE(control.CallFunction(Invoke("yes")), QString());
    }

    void flashVarsBecomeMovieVariables()
    {
        QWidget window;
        FlashControl control;
        QVERIFY(control.Create(&window, 0, 0, 100, 100));
        // FlashVars are set before the movie. Pairs are split at "&", and "%20" is decoded to a
        // space.
        QVERIFY(control.SetFlashVars(QStringLiteral("title=from%20vars&extra=1")));
        const QString path = TestMovies::WriteFile(m_dir.path(), QStringLiteral("vars.qml"),
                                                   TestMovies::BridgeMovie());
        QVERIFY(control.SetMovie(path));
        QCOMPARE(control.GetVariable(QStringLiteral("title")), QStringLiteral("from vars"));
        QCOMPARE(control.GetVariable(QStringLiteral("extra")), QStringLiteral("1"));
    }
};

QTEST_MAIN(PlayerControlTest)
#include "tst_player_control.moc"
